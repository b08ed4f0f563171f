#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace ravnobor {

struct AppState;
struct FileDialogRequest;
struct ProgramPaths;
class Clock;
class UserDialogs;
namespace store {
class TDataModule1;
}
namespace casefiles {
class CaseFileStamp;
class CaseLock;
class WorkingCopy;
} // namespace casefiles

// The case the program has open, and what may happen to it: start, open, save, save as,
// recovery after a crash, and the questions they ask on the way. The case lives in the
// working copy; the case file is locked while it is loaded and stamped as last read or
// written. The main window gives the commands and shows the result.
class CaseSession final : public QObject {
    Q_OBJECT
public:
    CaseSession(store::TDataModule1& data, AppState& state, const ProgramPaths& paths, UserDialogs& dialogs,
                const Clock& clock);
    ~CaseSession() override;

    // The window the questions stand over; none in tests.
    void setDialogParent(QWidget* parent) { m_dialogParent = parent; }

    // Start-up: the documents folder (with the example, on the first start) and the working copy.
    void start();
    // The case file named on the command line, for the next load.
    void takeCommandLine(const QStringList& arguments);
    // Unsaved changes of a program that was killed are waiting in the working copy.
    bool hasLeftBehind() const;
    // Offers them once; true when they were taken.
    bool offerRecovery();
    // Loads the case AppState names; failing that, the case before, else the template, else an empty case.
    void loadNamedCase();

    // The commands. Each asks what it must; false when the user cancelled or nothing changed.
    bool createCase(); // "Создать": the template, the parties' names reset
    bool openCase();   // "Открыть"
    void save();
    void saveAs();
    // Closing the program: true when the case may go (saved, saved now, or the user chose not
    // to); the case file is let go then.
    bool closeCase();

    // What follows the case as it changes (the recovery record follows the case's history itself).
    void recountRecords();
    void loadHeadings(); // the grid's headings, from the case
    void saveHeadings();

signals:
    // Another case is in the working copy: the board shows it.
    void caseInstalled();

private:
    // A case file another running program holds open (CaseLock): the user's answer.
    enum class HeldFileAnswer { Open, OpenCopy, Cancel };

    void followWriter();
    void writeRecoveryRecord(bool unsaved);
    bool mayBeReplaced();
    bool loadCase(const QString& path);
    void loadEmptyCase();
    void installPrepared(const QString& caseFileName, bool saved = true);
    void warnLoadFailed(const QString& reason);
    HeldFileAnswer askWhenHeldElsewhere(const QString& caseFile);
    void holdCaseFile(const QString& caseFileName);
    void releaseCaseFile();
    FileDialogRequest caseFileDialog(const QString& caption, const QString& fileName) const;
    QString askSaveFileName(const QString& proposed);
    // A case read from a Windows file is saved in our own format: where, the user says.
    bool chooseTargetForWindowsCase();
    // The file a Save writes, once the user has answered for a case file that another
    // program wrote since this one read or wrote it; nothing when the Save is cancelled.
    std::optional<QString> confirmedSaveTarget(const QString& target);
    void saveTo(const QString& target);

    store::TDataModule1& m_data;
    AppState& m_state;
    const ProgramPaths& m_paths;
    UserDialogs& m_dialogs;
    const Clock& m_clock; // the time the lock says the case was opened
    QWidget* m_dialogParent = nullptr;

    std::unique_ptr<casefiles::WorkingCopy> m_workingCopy;
    std::unique_ptr<casefiles::CaseLock> m_caseLock;       // beside the loaded case file
    std::unique_ptr<casefiles::CaseFileStamp> m_caseStamp; // the case file as last read or written
    QString m_loadedCaseFileName;    // the case now in the working copy; empty before the first load
    bool m_saveTargetChosen = false; // Save as: the user named the file, a Windows file included
};

} // namespace ravnobor

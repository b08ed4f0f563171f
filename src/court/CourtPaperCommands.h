#pragma once

#include <QObject>

class QWidget;

namespace ravnobor {

struct AppState;
struct ProgramPaths;
class UserDialogs;
class DesktopOpener;
class FormClaim;
class MainWindowCommands;
namespace store {
class Database;
class TDataModule1;
} // namespace store
namespace documents {
class DocumentWriter;
}
namespace court {
class MissingFacts;
struct CourtCase;
} // namespace court

// "Исковое заявление о разделе имущества" and "Мировое соглашение": drafted from the case for
// the plaintiff the user names, written as new files and handed to the desktop; the facts the
// case lacks are named once.
class CourtPaperCommands final : public QObject {
    Q_OBJECT
public:
    // The claim window's plaintiff is the answer the question offers first.
    CourtPaperCommands(MainWindowCommands& commands, store::TDataModule1& data, const AppState& state,
                       UserDialogs& dialogs, const ProgramPaths& paths, DesktopOpener& desktop, QWidget& owner,
                       const FormClaim& formClaim);

    void Doc_StatementClick();
    void Doc_SettlementClick();

private:
    using Writer = void (*)(documents::DocumentWriter&, const court::CourtCase&, court::MissingFacts&);
    // 1 or 2; 0 when the user cancels.
    int askPlaintiff();
    // Asks for the plaintiff, writes the document and names what it left blank.
    void draft(Writer write, const QString& documentName);

    store::Database& m_db;
    const AppState& m_state;
    UserDialogs& m_dialogs;
    const ProgramPaths& m_paths;
    DesktopOpener& m_desktop;
    QWidget& m_owner;
    const FormClaim& m_formClaim;
};

} // namespace ravnobor

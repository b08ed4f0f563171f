#pragma once

#include "compare/CompareModel.h"
#include "services/HelpBook.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace ravnobor {

class MainWindowCommands;
struct AppState;
struct ProgramPaths;
class UserDialogs;
class DesktopOpener;
namespace store {
class TDataModule1;
struct CaseChange;
} // namespace store

// "Сравнение вариантов": where the two variants agree and what they dispute, the summary,
// a compromise written into one variant and the comparison document. Modeless; it follows
// every change of the case through the writer's announcements while it is shown.
class TFormCompare final : public QDialog {
    Q_OBJECT
public:
    TFormCompare(MainWindowCommands& commands, store::TDataModule1& data, const AppState& state,
                 const ProgramPaths& paths, UserDialogs& dialogs, DesktopOpener& desktop, QWidget* parent);

    // The command of "Сервис": shows the window over the case as it stands.
    void Serv_CompareClick();
    void ButtonCompromiseClick();
    void ButtonCompareDocClick();
    // The parties' names changed: the table and the summary name them anew.
    void showPartyNames();

    int priceBasis() const;
    compare::CompareModel& model() { return *m_model; }

    QTableView* GridCompare = nullptr;
    QButtonGroup* RadioCompareBasis = nullptr; // 0 "цена стороны 1", 1 "цена стороны 2", 2 "согласованная"
    QComboBox* ComboCompareFilter = nullptr; // "все", "согласованные", "спорные"
    QPlainTextEdit* EditCompareSummary = nullptr;
    QPushButton* ButtonCompromise = nullptr;
    QPushButton* ButtonCompareDoc = nullptr;

signals:
    // The user asked to see this item on the board.
    void itemChosen(qint64 key);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void reload();
    void followChange(const store::CaseChange& change);
    void showSummary();
    QStringList summary() const;
    QString basisText() const;
    HelpBook help() const { return {m_paths, m_dialogs, m_desktop}; }
    // The case's file, or nothing for a case never saved.
    QString savedCaseFile() const;
    template <typename Command> void guarded(Command command);

    store::TDataModule1& m_data;
    const AppState& m_state;
    const ProgramPaths& m_paths;
    UserDialogs& m_dialogs;
    DesktopOpener& m_desktop;
    compare::CompareModel* m_model = nullptr;
    compare::CompareFilterModel* m_filter = nullptr;
    bool m_stale = true; // the case changed while the window was hidden
};

} // namespace ravnobor

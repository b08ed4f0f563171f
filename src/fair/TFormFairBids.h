#pragma once

#include "services/HelpBook.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace ravnobor {

class DesktopOpener;
class MainWindowCommands;
class RadioGroup;
class UserDialogs;
struct AppState;
struct ProgramPaths;
namespace store {
class TDataModule1;
}
namespace fair {
class FairBidsModel;
}

// "Раздел по ценам сторон": a division of the current variant in which each party, counted
// by its own prices, receives at least its share; shown before anything is written, applied
// to the variant as one step, and written into a document.
class TFormFairBids final : public QDialog {
    Q_OBJECT
public:
    TFormFairBids(MainWindowCommands& commands, store::TDataModule1& data, const AppState& state,
                  const ProgramPaths& paths, UserDialogs& dialogs, DesktopOpener& desktop, HelpBook help,
                  QWidget* parent);

    // The command of "Сервис".
    void Serv_FairBidsClick();
    // Divides the loaded items by the chosen method and shows the result.
    void RadioFairMethodClick();
    void ButtonFairDocClick();

    RadioGroup* RadioFairMethod = nullptr; // 0 with money, 1 without, one item in shares
    QTableView* GridFairBids = nullptr;
    QPlainTextEdit* EditFairSummary = nullptr;
    QPushButton* ButtonFairApply = nullptr; // "Применить к варианту"
    QPushButton* ButtonFairDoc = nullptr;   // "Документ"
    QPushButton* ButtonClose = nullptr;     // "Закрыть"

    fair::FairBidsModel& model() const { return *m_model; }

private:
    void buildWindow(HelpBook help);
    void apply();
    // The case file's name for the document; empty for a case never saved.
    QString savedCaseFile() const;

    MainWindowCommands& m_commands;
    store::TDataModule1& m_data;
    const AppState& m_state;
    const ProgramPaths& m_paths;
    UserDialogs& m_dialogs;
    DesktopOpener& m_desktop;
    fair::FairBidsModel* m_model = nullptr;
};

} // namespace ravnobor

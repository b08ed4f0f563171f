#pragma once

#include "services/HelpBook.h"
#include "sheets/SheetData.h"

#include <QObject>

class QWidget;

namespace ravnobor {

class MainWindowCommands;
class UserDialogs;
struct AppState;
namespace store {
class TDataModule1;
}

namespace sheets {

// The commands that bring a property list in from a table and take the division out:
// "Импорт списка имущества…", "Экспорт списка имущества…", and Ctrl+V of copied cells
// in the property list window.
class SheetCommands final : public QObject {
    Q_OBJECT
public:
    // Connects the two menu commands; a child of the main window, which owns the dialogs.
    SheetCommands(MainWindowCommands& commands, store::TDataModule1& data, const AppState& state, UserDialogs& dialogs,
                  HelpBook help, QWidget& mainWindow);

    void File_ImportClick();
    void File_ExportClick();
    // Opens the import on cells copied from a spreadsheet.
    void pasteCells(const QString& text, QWidget* owner);

private:
    void openImport(Workbook workbook, bool chooseSheet, QWidget* owner);
    QString exportFileName() const;

    store::TDataModule1& m_data;
    const AppState& m_state;
    UserDialogs& m_dialogs;
    const HelpBook m_help;
    QWidget& m_mainWindow;
};

} // namespace sheets
} // namespace ravnobor

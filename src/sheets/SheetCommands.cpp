/*
 * Wires the import and export menu commands to file dialogs and to the spreadsheet readers and
 * writers. An import, from a file or from pasted cells, becomes a Workbook, which the TFormImport
 * dialog turns into a plan; only an accepted plan with items reaches writeImport. An export
 * gathers the case's items from the data module and its settings from the application state into
 * an ExportCase, then writes it as CSV or xlsx according to the chosen suffix.
 */
#include "sheets/SheetCommands.h"

#include "services/AppState.h"
#include "services/MainWindowCommands.h"
#include "services/UserDialogs.h"
#include "sheets/CsvExport.h"
#include "sheets/DelimitedText.h"
#include "sheets/ExportCase.h"
#include "sheets/ImportPlan.h"
#include "sheets/SpreadsheetFile.h"
#include "sheets/TFormImport.h"
#include "sheets/XlsxExport.h"
#include "store/TDataModule1.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ravnobor::sheets {

SheetCommands::SheetCommands(MainWindowCommands& commands, store::TDataModule1& data, const AppState& state,
                             const ProgramPaths& paths, UserDialogs& dialogs, HelpBook help, QWidget& mainWindow)
    : QObject(&mainWindow), m_data(data), m_state(state), m_paths(paths), m_dialogs(dialogs), m_help(help),
      m_mainWindow(mainWindow) {
    commands.onTriggered(CommandId::File_Import, [this] { File_ImportClick(); });
    commands.onTriggered(CommandId::File_Export, [this] { File_ExportClick(); });
}

void SheetCommands::File_ImportClick() {
    FileDialogRequest request;
    request.caption = QStringLiteral("Импорт списка имущества");
    request.filters = {QStringLiteral("Таблицы (*.xlsx *.ods *.csv *.txt)"), QStringLiteral("Все файлы (*)")};
    const QString path = m_dialogs.openFileName(&m_mainWindow, request);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // Only xlsx and ods files can hold several sheets, so only they get the sheet chooser.
    openImport(readSpreadsheet(path), !isDelimitedTextFile(path), &m_mainWindow);
}

void SheetCommands::pasteCells(const QString& text, QWidget* owner) {
    Workbook workbook;
    // Copied cells arrive tab-separated and become one sheet, with no chooser.
    workbook.sheets.push_back(readDelimited(text, u'\t'));
    openImport(std::move(workbook), false, owner);
}

void SheetCommands::openImport(Workbook workbook, bool chooseSheet, QWidget* owner) {
    TFormImport dialog(std::move(workbook), chooseSheet, m_state.party1Name, m_state.party2Name, m_help, owner);
    if (m_dialogs.exec(dialog) != QDialog::Accepted || dialog.plan().items.empty())
        return;
    writeImport(m_data.writer(), dialog.plan().items);
}

QString SheetCommands::exportFileName() const {
    const QString caseFile = m_state.caseFileName;
    // With no case file, or one that neverSaved reports, a bare name is offered; otherwise the
    // case's own name is used beside it, so a case file "Дело.rav" suggests "Дело.xlsx" in the
    // same folder.
    if (caseFile.isEmpty() || neverSaved(caseFile, m_paths))
        return QStringLiteral("Имущество.xlsx");
    const QFileInfo info(caseFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".xlsx"));
}

void SheetCommands::File_ExportClick() {
    FileDialogRequest request;
    request.caption = QStringLiteral("Экспорт списка имущества");
    request.filters = {QStringLiteral("Книга Excel (*.xlsx)"), QStringLiteral("Текст CSV (*.csv)")};
    request.fileName = exportFileName();
    request.defaultSuffix = QStringLiteral("xlsx");
    QString path = m_dialogs.saveFileName(&m_mainWindow, request);
    if (path.isEmpty())
        return;
    // A name typed without a suffix is written as xlsx.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xlsx");
    ExportCase data;
    data.items = readExportItems(m_data.connection());
    std::copy(m_state.headings.begin(), m_state.headings.end(), data.headings.begin());
    data.party1 = m_state.party1Name;
    data.party2 = m_state.party2Name;
    data.currencySuffix = m_state.currencySuffix;
    data.share = m_state.share;
    // Only a csv suffix, in any letter case, gives CSV; every other suffix gets an xlsx book.
    if (QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0)
        exportCsv(data, path);
    else
        exportXlsx(data, path);
}

} // namespace ravnobor::sheets

// The import of a property list through the real windows: the menu, the dialog, the
// paste into the list window, one undo step, and nothing written on cancel or failure.
#include "support/DataFiles.h"
#include "support/Strings.h"
#include "support/TestProgram.h"
#include "support/Values.h"

#include "editor/DBGridEh3.h"
#include "editor/TFormPT.h"
#include "shell/TFormMain.h"
#include "store/CaseWriter.h"
#include "store/Database.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace ravnobor;
using namespace ravnobor::test;

namespace {

// Every stored row of the working copy, in table order: name, the three prices,
// valuation, notes, and the two variants' allocations.
QList<QVariantList> storedRows(Program& program) {
    // The query runs on the running program's own connection, so it also sees rows that are not
    // saved yet. ORDER BY rowid gives insertion order, which puts the case's original item first
    // and imported rows after it.
    store::Statement select = program.dataModule().connection().prepare(
        u8("SELECT \"Наименование\", \"Цена 1\", \"Цена 2\", \"Согласованная цена\", \"Оценка\", \"Заметки\", "
           "\"1_ц1\", \"2_ц1\" FROM \"Таблица\" ORDER BY rowid"));
    // Each entry holds exactly eight values, one per selected column, in the order of the SELECT.
    QList<QVariantList> rows;
    while (select.step()) {
        QVariantList row;
        // The bound 8 must match the number of columns in the SELECT. A column added there without
        // raising it would silently drop out of every comparison.
        for (int i = 0; i < 8; ++i)
            row << select.value(i);
        rows << row;
    }
    return rows;
}

// Reads the six column-mapping combos in a fixed order: name, price 1, price 2, agreed price,
// valuation, notes. The expected lists in the tests are written in the same order.
QStringList comboTexts(QDialog& dialog) {
    QStringList texts;
    for (const char* name :
         {"ComboName", "ComboPrice1", "ComboPrice2", "ComboPriceAgreed", "ComboValuation", "ComboNotes"})
        texts << dialog.findChild<QComboBox*>(QString::fromLatin1(name))->currentText();
    return texts;
}

// Collects the item texts in list order. The tests use it for the skipped-row reasons the import
// dialog shows.
QStringList listTexts(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Finds a dialog child by object name and stops the whole run with qFatal, naming the widget, when
// it is absent, so a renamed widget is reported by name.
template <typename T> T* child(QDialog& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("missing %s", name);
    return found;
}

// A case with one item already in it.
struct ImportCase {
    // Each test gets its own TestProgram and a case file with a single item, and starts the
    // program with that file as its only command-line argument. The item's 1 and -1 come back as
    // the two variant allocations in OldRow.
    ImportCase() {
        const QString path = tp.path(QStringLiteral("case.rvb"));
        makeCase(path, {{QStringLiteral("Старое"), 10.0, Null, Null, 1, -1}});
        program = &tp.start({path});
    }
    // Looks up a main-window action by its object name, the same way the tests trigger menu
    // commands.
    QAction* action(const char* name) { return program->formMain().action(QString::fromLatin1(name)); }
    // The writer keeps the undo history. The tests read its step count and the name of the step
    // that would be undone.
    store::CaseWriter& writer() { return program->dataModule().writer(); }
    TestProgram tp;
    // Points into tp, so it is valid only as long as this ImportCase lives.
    Program* program = nullptr;
};

// What storedRows returns for the case's single item before any import. Valuation and notes are
// null because makeCase was not given them.
const QVariantList OldRow = {u8("Старое"), 10.0, Null, Null, Null, Null, 1, -1};

} // namespace

class TestSheetsImport : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so parsing and formatting use the same default locale
    // whatever the machine's own setting is.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("ru_RU"))); }
    void fileMenuOrder();
    void importFromXlsxIsOneUndoStep();
    void chosenSheetAndColumns();
    void cancelWritesNothing();
    void refusedFileWritesNothing_data();
    void refusedFileWritesNothing();
    void pasteOpensTheImport();
};

// Separators are recorded as "|", so the expected list checks both the order of the entries and
// where the groups break.
void TestSheetsImport::fileMenuOrder() {
    ImportCase c;
    QStringList texts;
    for (QAction* a : c.program->formMain().findChild<QMenu*>(QStringLiteral("MenuFile"))->actions())
        texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
    QCOMPARE(texts, strings({"Новый", "Открыть", "|", "Сохранить", "Сохранить как", "|", "Импорт списка имущества…",
                             "Экспорт списка имущества…", "|", "Выход"}));
    // The command table must hold the very same action objects that are found by name, so a change
    // to either one shows up here.
    QCOMPARE(c.program->formMain().commands().File_Import, c.action("File_Import"));
    QCOMPARE(c.program->formMain().commands().File_Export, c.action("File_Export"));
}

void TestSheetsImport::importFromXlsxIsOneUndoStep() {
    ImportCase c;
    // The scripted file dialog will answer the next request with this spreadsheet.
    c.tp.dialogs.nextFileNames.push_back(dataFile("sheets-openpyxl.xlsx"));
    QStringList combos;
    QString count;
    QStringList skipped;
    bool sheetShown = false;
    bool header = false;
    QString caption;
    int previewRows = 0;
    // Everything is read before the Import click, because the click ends the dialog. The handler
    // returns dialog.result() as the dialog's exec() value, so the program sees the accepted
    // state.
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) -> int {
        caption = dialog.windowTitle();
        sheetShown = !child<QComboBox>(dialog, "ComboSheet")->isHidden();
        header = child<QCheckBox>(dialog, "CheckHeader")->isChecked();
        combos = comboTexts(dialog);
        count = child<QLabel>(dialog, "LabelCount")->text();
        skipped = listTexts(child<QListWidget>(dialog, "ListSkipped"));
        previewRows = child<QTableView>(dialog, "TableImport")->model()->rowCount();
        QTest::mouseClick(child<QPushButton>(dialog, "ButtonImport"), Qt::LeftButton);
        return dialog.result();
    });
    // The trigger runs the file dialog, then the import dialog and the write, all synchronously,
    // so the captured values are filled in when it returns.
    c.action("File_Import")->trigger();
    QCOMPARE(c.tp.dialogs.fileRequests.size(), 1);
    QCOMPARE(c.tp.dialogs.fileRequests[0].filters, strings({"Таблицы (*.xlsx *.ods *.csv *.txt)", "Все файлы (*)"}));
    QCOMPARE(c.tp.dialogs.dialogsShown, QStringList{QStringLiteral("FormImport")});
    QCOMPARE(caption, u8("Импорт списка имущества"));
    QCOMPARE(previewRows, 7);
    QVERIFY(sheetShown);
    QVERIFY(header);
    QCOMPARE(combos, strings({"A: Наименование", "B: Цена 1 стороны", "C: Цена 2 стороны", "D: Согласованная",
                              "E: Оценка", "F: Примечание"}));
    // The summary line gives both counts. The skipped list below explains each row that was left
    // out: one row has a non-number in a price column, one has no name.
    QCOMPARE(count, u8("Будет добавлено: 3. Пропущено: 2."));
    QCOMPARE(skipped, strings({"Строка 4: в поле «Цена 2» не число: «12 тыс.»", "Строка 6: нет наименования"}));

    // Four rows: the old item plus the three imported ones appended after it. Imported rows get 0
    // in both allocation columns, unlike the old item's 1 and -1.
    const QList<QVariantList> rows = storedRows(*c.program);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], OldRow);
    QCOMPARE(rows[1], (QVariantList{u8("Квартира"), 1250000.5, 1300000.0, Null, u8("Отчёт №5"), u8("ипотека"), 0, 0}));
    QCOMPARE(rows[2], (QVariantList{u8("Гараж"), Null, 100.0, Null, Null, Null, 0, 0}));
    QCOMPARE(rows[3], (QVariantList{u8("Дача"), Null, 0.1, Null, Null, u8("01.02.2020"), 0, 0}));
    // The import leaves the case unsaved and adds exactly one undo step, named with the number of
    // rows imported.
    QVERIFY(!c.program->state.caseSaved);
    QCOMPARE(c.writer().stepCount(), 1);
    QCOMPARE(c.writer().undoName(), u8("импорт (3)"));
    QCOMPARE(c.program->state.totalRecords, 4);
    QCOMPARE(c.program->formMain().boardCount(0), 3); // undistributed on the board
    // Board 1 holds one item, which matches the old item, whose first allocation is 1.
    QCOMPARE(c.program->formMain().boardCount(1), 1);

    // One undo removes all three imported rows together. Because that was the only step, the case
    // counts as saved again.
    c.action("Edit_Undo")->trigger();
    QCOMPARE(storedRows(*c.program), QList<QVariantList>{OldRow});
    QVERIFY(c.program->state.caseSaved);
    QCOMPARE(c.program->state.totalRecords, 1);
    QCOMPARE(c.program->formMain().boardCount(0), 0);

    // Redo writes back the same values; they are compared with the rows captured before the undo.
    c.action("Edit_Redo")->trigger();
    QCOMPARE(storedRows(*c.program), rows);
    QCOMPARE(c.program->formMain().boardCount(0), 3);
}

void TestSheetsImport::chosenSheetAndColumns() {
    ImportCase c;
    c.tp.dialogs.nextFileNames.push_back(dataFile("sheets-openpyxl.xlsx"));
    QStringList combos;
    QStringList plainCombos;
    bool disabledWithoutName = false;
    QString count;
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) -> int {
        // Choosing the second sheet makes the dialog guess the columns again from that sheet's
        // headings. Only name and price 1 are recognised; the other combos show the dash
        // placeholder.
        child<QComboBox>(dialog, "ComboSheet")->setCurrentIndex(1);
        combos = comboTexts(dialog);
        // Without headings nothing is guessed, and nothing can be imported without a name column.
        child<QCheckBox>(dialog, "CheckHeader")->setChecked(false);
        plainCombos = comboTexts(dialog);
        // With headings off and no name column chosen, the Import button must be disabled.
        disabledWithoutName = !child<QPushButton>(dialog, "ButtonImport")->isEnabled();
        // Index 0 of each combo is the dash placeholder. Index 1 maps column A to the name and
        // index 2 maps column B to price 2, which is why 1500 lands in "Цена 2".
        child<QComboBox>(dialog, "ComboName")->setCurrentIndex(1);
        child<QComboBox>(dialog, "ComboPrice2")->setCurrentIndex(2);
        count = child<QLabel>(dialog, "LabelCount")->text();
        QTest::mouseClick(child<QPushButton>(dialog, "ButtonImport"), Qt::LeftButton);
        return dialog.result();
    });
    c.action("File_Import")->trigger();
    QCOMPARE(combos, strings({"A: Предмет", "B: Цена 1", "—", "—", "—", "—"}));
    QCOMPARE(plainCombos, strings({"—", "—", "—", "—", "—", "—"}));
    QVERIFY(disabledWithoutName);
    QCOMPARE(count, u8("Будет добавлено: 2. Пропущено: 1.")); // the heading row is now a row: no number
    // Three rows: the old item plus the two rows that carry a number in column B.
    const QList<QVariantList> rows = storedRows(*c.program);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1], (QVariantList{u8("Стол"), Null, 1500.0, Null, Null, Null, 0, 0}));
    QCOMPARE(rows[2], (QVariantList{u8("Стул"), Null, 1250.5, Null, Null, Null, 0, 0}));
}

// The loop covers both ways to leave the import dialog: how 0 clicks Cancel, how 1 closes the
// window. A third trigger then cancels the file dialog itself with an empty name.
void TestSheetsImport::cancelWritesNothing() {
    ImportCase c;
    for (int how = 0; how < 2; ++how) {
        c.tp.dialogs.nextFileNames.push_back(dataFile("sheets-odfpy.ods"));
        c.tp.dialogs.nextDialogs.push_back([how](QDialog& dialog) -> int {
            if (how == 0)
                QTest::mouseClick(child<QPushButton>(dialog, "ButtonCancel"), Qt::LeftButton);
            else
                dialog.close();
            return dialog.result();
        });
        c.action("File_Import")->trigger();
    }
    c.tp.dialogs.nextFileNames.push_back(QString()); // the file dialog cancelled
    c.action("File_Import")->trigger();
    // Only the two import dialogs from the loop were shown. The empty file name stopped the third
    // trigger before any dialog opened.
    QCOMPARE(c.tp.dialogs.dialogsShown.size(), 2);
    QCOMPARE(storedRows(*c.program), QList<QVariantList>{OldRow});
    // No undo step was recorded and the case still counts as saved, so neither kind of cancel
    // touched the data.
    QCOMPARE(c.writer().stepCount(), 0);
    QVERIFY(c.program->state.caseSaved);
}

// Each row gives the file name to write, its raw bytes and the exact error text. A %1 in the text
// stands for the file's full path.
void TestSheetsImport::refusedFileWritesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // %1: the file's path
    // The bytes are semicolon-separated text, but the extension claims a workbook, so the file is
    // rejected by its extension.
    QTest::newRow("text named xlsx") << u8("fake.xlsx") << QByteArray("Наименование;Цена 1\nДом;5\n")
                                     << u8("Файл «%1» не удалось прочитать: это не книга Excel (.xlsx).");
    // A file made only of line breaks counts as having no rows at all.
    QTest::newRow("empty file") << u8("empty.csv") << QByteArray("\n\n") << u8("Файл пуст: в нём нет ни одной строки.");
    QTest::newRow("quote never closed")
        << u8("quote.csv") << QByteArray("Наименование;Цена 1\n\"Дом;5\nСад;6\n")
        << u8("Кавычка, открытая в строке 2, нигде не закрыта: такую таблицу программа не читает.");
}

void TestSheetsImport::refusedFileWritesNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    ImportCase c;
    // The file is written into the test's own folder, so its path is known for the expected
    // message.
    const QString path = c.tp.path(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    c.tp.dialogs.nextFileNames.push_back(path);
    c.action("File_Import")->trigger();
    // The refusal comes before the import dialog: no FormImport is shown, just one critical
    // message box.
    QVERIFY(c.tp.dialogs.dialogsShown.isEmpty());
    QCOMPARE(c.tp.dialogs.shown.size(), 1);
    QCOMPARE(c.tp.dialogs.shown[0].icon, QMessageBox::Critical);
    // Only messages that contain the %1 placeholder get the path put in; the others are compared
    // as written.
    QCOMPARE(c.tp.dialogs.shown[0].text, message.contains(u8("%1")) ? message.arg(path) : message);
    QCOMPARE(storedRows(*c.program), QList<QVariantList>{OldRow});
    QCOMPARE(c.writer().stepCount(), 0);
}

// Serv_SI opens the list window first. The first handler pastes into its grid with Ctrl+V, and
// that opens the import dialog, which the second handler answers while the first is still running.
void TestSheetsImport::pasteOpensTheImport() {
    ImportCase c;
    QString count;
    bool sheetHidden = false;
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) -> int {
        // The cast is valid because the first dialog shown is FormPT, as the dialogsShown check
        // below confirms.
        auto& form = static_cast<TFormPT&>(dialog);
        // The form is shown and the grid focused so that the Ctrl+V key click reaches the grid.
        form.show();
        form.DBGridEh3->setFocus();
        // Tab-separated text with a heading row. "1 500" has a blank as thousands separator and
        // "2,5" a decimal comma. The quoted name keeps its line break inside one cell. These come
        // out as 1500.0, 2.5 and "Шкаф\nкупе".
        QApplication::clipboard()->setText(u8("Наименование\tЦена 1 стороны\nСтол\t1 500\n\"Шкаф\nкупе\"\t2,5\n"));
        QTest::keyClick(form.DBGridEh3, Qt::Key_V, Qt::ControlModifier);
        form.close();
        // The list window is closed and reported as rejected. The import has already written its
        // rows by then.
        return int(QDialog::Rejected);
    });
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) -> int {
        // For pasted text the sheet chooser is hidden.
        sheetHidden = child<QComboBox>(dialog, "ComboSheet")->isHidden();
        count = child<QLabel>(dialog, "LabelCount")->text();
        QTest::mouseClick(child<QPushButton>(dialog, "ButtonImport"), Qt::LeftButton);
        return dialog.result();
    });
    c.action("Serv_SI")->trigger();
    QCOMPARE(c.tp.dialogs.dialogsShown, strings({"FormPT", "FormImport"}));
    QVERIFY(sheetHidden);
    // The first pasted line is taken as headings, which leaves two data rows and no skipped ones.
    QCOMPARE(count, u8("Будет добавлено: 2. Пропущено: 0."));
    const QList<QVariantList> rows = storedRows(*c.program);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1], (QVariantList{u8("Стол"), 1500.0, Null, Null, Null, Null, 0, 0}));
    QCOMPARE(rows[2], (QVariantList{u8("Шкаф\nкупе"), 2.5, Null, Null, Null, Null, 0, 0}));
    // The undo step name carries the count, 2 here, just as a file import does.
    QCOMPARE(c.writer().undoName(), u8("импорт (2)"));
}

QTEST_MAIN(TestSheetsImport)
#include "tst_sheets_import.moc"

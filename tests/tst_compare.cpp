// The comparison window on the shown main window: the table, the filter, the summary,
// following the board and the history, the compromise and the document.
#include "board/BoardColumnModel.h"
#include "board/BoardListView.h"
#include "compare/TFormCompare.h"
#include "shell/TFormMain.h"
#include "store/CaseWriter.h"
#include "store/TDataModule1.h"
#include "support/BoardCase.h"
#include "support/Strings.h"
#include "support/Values.h"
#include "tst_documents_reader.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace ravnobor;
using namespace ravnobor::test;

namespace {

// Turns a UTF-8 literal into a QString, so the Cyrillic names and expected texts in this file are
// compared as Unicode text.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Дом disputed (party 1 vs party 2), Машина agreed with party 2, Дача disputed (undistributed vs party 1),
// Гараж agreed undistributed.
QList<ItemRow> fourItems() {
    // Each row holds the name, party 1's price, party 2's price, the agreed price, then variant
    // 1's and variant 2's allocation, where 1 is party 1, -1 is party 2 and 0 is undistributed.
    // The agreed prices 95, 35, 55 and 10 are the values the window shows at first.
    return {{text("Дом"), d(100), d(90), d(95), i(1), i(-1)},
            {text("Машина"), d(30), d(40), d(35), i(-1), i(-1)},
            {text("Дача"), d(60), d(50), d(55), i(0), i(1)},
            {text("Гараж"), d(10), d(10), d(10), i(0), i(0)}};
}

// Builds the four-item case on the board, runs the Serv_Compare command and finds the window it
// opened by its object name, so every test here starts from a visible comparison window.
struct Fixture : BoardCase {
    explicit Fixture(const QList<ItemRow>& rows = fourItems()) : BoardCase(rows) {
        trigger("Serv_Compare");
        window = form().findChild<TFormCompare*>(QStringLiteral("FormCompare"));
        QVERIFY(window);
        QVERIFY(window->isVisible());
    }
    // The table's model, which the filter combo narrows, so the row numbers used here are rows
    // shown and not item numbers.
    QAbstractItemModel* grid() { return window->GridCompare->model(); }
    // Collects the display text of column c over the rows currently shown, in view order.
    QStringList column(int c) {
        QStringList out;
        for (int row = 0; row < grid()->rowCount(); ++row)
            out << grid()->index(row, c).data().toString();
        return out;
    }
    // The summary box split into lines: first() is the line of counts and last() the amount in
    // dispute.
    QStringList summary() { return window->EditCompareSummary->toPlainText().split(u'\n'); }
    // Position of the named item in the given board list, or -1 when that list does not hold it.
    int boardRowOf(board::BoardListView* view, const char* name) { return int(names(view).indexOf(text(name))); }
    TFormCompare* window = nullptr;
};

} // namespace

class TestCompare : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: the Russian locale gives the decimal comma, as in "95,00", that the
    // expected texts use.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void windowShowsBothVariants();
    void filterAndBasis();
    void followsMoveAndUndo();
    void doubleClickSelectsOnBoard();
    void compromiseWrittenAndUndone();
    void compromiseCancelledOrNotNeeded();
    void documentWrittenAndOpened();
};

void TestCompare::windowShowsBothVariants() {
    Fixture f;
    QCOMPARE(f.window->windowTitle(), text("Сравнение вариантов"));
    QAction* command = f.form().action(QStringLiteral("Serv_Compare"));
    QCOMPARE(command->text(), text("Сравнить варианты…"));
    QVERIFY(f.form().findChild<QMenu*>(QStringLiteral("MenuServ"))->actions().contains(command));
    QStringList headings;
    for (int c = 0; c < f.grid()->columnCount(); ++c)
        headings << f.grid()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings, strings({"№", "Имущество", "Вариант 1", "Вариант 2", "Статус", "Стоимость"}));
    const QString p1 = f.program().state.party1Name;
    const QString p2 = f.program().state.party2Name;
    QCOMPARE(f.column(1), strings({"Дом", "Машина", "Дача", "Гараж"}));
    // The placement columns show the party names from the program state, and allocation 0 reads
    // "не распределено".
    QCOMPARE(f.column(2), QStringList({p1, p2, text("не распределено"), text("не распределено")}));
    QCOMPARE(f.column(3), QStringList({p2, p2, p1, text("не распределено")}));
    QCOMPARE(f.column(4), strings({"спорно", "согласовано", "спорно", "согласовано"}));
    QCOMPARE(f.column(5), strings({"95,00", "35,00", "55,00", "10,00"}));
    // The price basis starts on the agreed price.
    QCOMPARE(f.window->RadioCompareBasis->checkedButton()->text(), text("согласованная"));
    QVERIFY(f.window->EditCompareSummary->isReadOnly());
    // The tester is attached before the move and undo below, so it checks every signal the model
    // emits while following them.
    QAbstractItemModelTester tester(&f.window->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A move of Дача and its undo leave the case as it was. The summary must then show the
    // starting counts again, 2 agreed and 2 disputed, and 95 + 55 = 150 in dispute on the agreed
    // price.
    f.select(f.centre(), f.boardRowOf(f.centre(), "Дача"));
    f.trigger("SpeedButton1Action");
    f.trigger("Edit_Undo");
    QCOMPARE(f.summary().first(), text("Согласованных предметов: 2, спорных: 2"));
    QCOMPARE(f.summary().last(), text("Спор идёт о 150,00 руб."));
}

void TestCompare::filterAndBasis() {
    Fixture f;
    QComboBox* filter = f.window->ComboCompareFilter;
    QCOMPARE(filter->count(), 3);
    QCOMPARE(filter->itemText(0), text("все"));
    // Index 2 keeps the disputed items and index 1 the agreed ones.
    filter->setCurrentIndex(2);
    QCOMPARE(filter->currentText(), text("спорные"));
    QCOMPARE(f.column(1), strings({"Дом", "Дача"}));
    QCOMPARE(f.column(0), strings({"1", "3"})); // the items keep their numbers
    filter->setCurrentIndex(1);
    QCOMPARE(f.column(1), strings({"Машина", "Гараж"}));
    // Party 2's price: the values and the summary on that basis.
    f.window->RadioCompareBasis->button(1)->click();
    QCOMPARE(f.column(5), strings({"40,00", "10,00"}));
    QCOMPARE(f.summary().last(), text("Спор идёт о 140,00 руб."));
    // With all rows shown again, the chosen basis stays, so every value is now party 2's price.
    filter->setCurrentIndex(0);
    QCOMPARE(f.column(5), strings({"90,00", "40,00", "50,00", "10,00"}));
}

void TestCompare::followsMoveAndUndo() {
    Fixture f;
    f.window->ComboCompareFilter->setCurrentIndex(2); // "спорные"
    // Variant 1 on the board: Дача goes to party 1 as in variant 2, and is agreed.
    f.select(f.centre(), f.boardRowOf(f.centre(), "Дача"));
    // Moving Дача leaves only Дом disputed, so the filtered table loses a row and the dispute
    // falls to Дом's 95.
    f.trigger("SpeedButton1Action");
    QCOMPARE(f.column(1), strings({"Дом"}));
    QCOMPARE(f.summary().first(), text("Согласованных предметов: 3, спорных: 1"));
    QCOMPARE(f.summary().last(), text("Спор идёт о 95,00 руб."));
    // Undo and redo each refresh the window: Дача comes back into the disputed rows and goes out
    // again.
    f.trigger("Edit_Undo");
    QCOMPARE(f.column(1), strings({"Дом", "Дача"}));
    QCOMPARE(f.summary().last(), text("Спор идёт о 150,00 руб."));
    f.trigger("Edit_Redo");
    QCOMPARE(f.column(1), strings({"Дом"}));
    // A new case in the main window: the window shows it.
    f.tp.dialogs.nextAnswers.push_back(QMessageBox::No); // the move is not saved
    // Creating a new empty case empties the table and sets both counts to zero.
    f.trigger("File_Create");
    QCOMPARE(f.grid()->rowCount(), 0);
    QCOMPARE(f.summary().first(), text("Согласованных предметов: 0, спорных: 0"));
}

void TestCompare::doubleClickSelectsOnBoard() {
    Fixture f;
    QTableView* grid = f.window->GridCompare;
    // The window is sized and must be exposed before visualRect gives the on-screen cell that the
    // mouse events hit.
    f.window->resize(900, 500);
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    const QRect cell = grid->visualRect(grid->model()->index(2, 1)); // Дача
    QSignalSpy chosen(f.window, &TFormCompare::itemChosen);
    // A single click comes first, and the spy then shows that the double click emits itemChosen
    // exactly once.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(chosen.size(), 1);
    // The main window's selected board key must name the row stored as Дача, and the centre list
    // must have that row selected.
    const std::optional<qint64> key = f.form().selectedBoardKey();
    QVERIFY(key);
    QCOMPARE(f.stored(*key, "Наименование").toString(), text("Дача"));
    QCOMPARE(f.centre()->selectedRow(), f.boardRowOf(f.centre(), "Дача"));
}

void TestCompare::compromiseWrittenAndUndone() {
    // Variant 1 into which the compromise goes: the agreed Машина (35) with party 2 stays; Дом (95)
    // and Дача (55) are disputed. Party 1 comes nearest to half of 185 with Дом: 95 against 90.
    Fixture f;
    const QString p1 = f.program().state.party1Name;
    const QString p2 = f.program().state.party2Name;
    // The choice box lists both variants with the party names, then Отмена. The first queued
    // answer picks variant 1.
    const QStringList buttons = {text("Вариант 1 (") + p1 + u')', text("Вариант 2 (") + p2 + u')', text("Отмена")};
    f.tp.dialogs.nextChoices.push_back(buttons[0]);
    QStringList preview;
    // The preview dialog is answered by this callback, which records the four labels and accepts,
    // so the plan is written.
    f.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        for (const char* name : {"LabelParty1", "LabelParty2", "LabelPayment", "LabelQuality"})
            preview << dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
        return int(QDialog::Accepted);
    });
    f.window->ButtonCompromise->click();
    // One choice box, whose text names both variants, then exactly one dialog, FormCompromise.
    QCOMPARE(f.tp.dialogs.shown.size(), 1);
    QCOMPARE(f.tp.dialogs.shown[0].buttonTexts, buttons);
    QVERIFY(f.tp.dialogs.shown[0].text.contains(buttons[0]));
    QVERIFY(f.tp.dialogs.shown[0].text.contains(buttons[1]));
    QCOMPARE(f.tp.dialogs.dialogsShown, QStringList({text("FormCompromise")}));
    // Variant 1 gives party 1 Дом (95) and party 2 Машина and Дача (35 + 55 = 90). Half the
    // difference, (95 − 90) / 2, is the 2,50 party 1 pays.
    QCOMPARE(preview, QStringList({p1 + text(": предметов 1, по выбранной цене на сумму 95,00 руб."),
                                   p2 + text(": предметов 2, по выбранной цене на сумму 90,00 руб."),
                                   text("Доплата 2,50 руб.: платит ") + p1 + text(", получает ") + p2,
                                   text("Это наименьшая возможная доплата.")}));
    // The board shows variant 1 as written, without a reload of the case.
    QCOMPARE(f.names(f.left()), strings({"Дом"}));
    // Гараж stays undistributed in the centre, while Дача moves from the centre to party 2.
    QCOMPARE(f.names(f.centre()), strings({"Гараж"}));
    QCOMPARE(f.names(f.right()), strings({"Машина", "Дача"}));
    // The compromise is a single undo step named "компромисс".
    QCOMPARE(f.form().action(QStringLiteral("Edit_Undo"))->text(), text("Отменить: компромисс"));
    // Variant 2 still disputes both: only the variant's totals change.
    QCOMPARE(f.summary().first(), text("Согласованных предметов: 2, спорных: 2"));
    QCOMPARE(f.summary()[4], text("Вариант 1: ") + p1 + text(" — 95,00 руб., ") + p2 +
                                 text(" — 90,00 руб.; доплата 2,50 руб.: платит ") + p1 + text(", получает ") + p2);
    f.trigger("Edit_Undo");
    // After the undo, variant 1 again leaves Дача undistributed, so party 2 holds only Машина and
    // party 1 pays (95 − 35) / 2 = 30,00.
    QCOMPARE(f.names(f.centre()), strings({"Гараж", "Дача"})); // back at the end, as after a move
    QCOMPARE(f.names(f.right()), strings({"Машина"}));
    QCOMPARE(f.summary()[4], text("Вариант 1: ") + p1 + text(" — 95,00 руб., ") + p2 +
                                 text(" — 35,00 руб.; доплата 30,00 руб.: платит ") + p1 + text(", получает ") + p2);
}

void TestCompare::compromiseCancelledOrNotNeeded() {
    Fixture f;
    f.window->ButtonCompromise->click(); // no answer queued: "Отмена"
    QCOMPARE(f.tp.dialogs.shown.size(), 1);
    QCOMPARE(f.tp.dialogs.shown[0].buttonTexts.last(), text("Отмена"));
    // No preview dialog was opened and there is no undo step, so nothing was written.
    QVERIFY(f.tp.dialogs.dialogsShown.isEmpty());
    QVERIFY(!f.program().dataModule().writer().canUndo());
    // The preview cancelled: nothing written either.
    f.tp.dialogs.nextChoices.push_back(f.tp.dialogs.shown[0].buttonTexts[1]);
    f.window->ButtonCompromise->click();
    QCOMPARE(f.tp.dialogs.dialogsShown.size(), 1);
    QVERIFY(!f.program().dataModule().writer().canUndo());

    // A single item that both variants give to party 1, so nothing is disputed. The button then
    // only shows a message with no buttons and writes nothing.
    Fixture agreed({{text("Дом"), d(100), d(90), d(95), i(1), i(1)}});
    agreed.window->ButtonCompromise->click();
    QCOMPARE(agreed.tp.dialogs.shown.size(), 1);
    QVERIFY(agreed.tp.dialogs.shown[0].buttonTexts.isEmpty());
    QCOMPARE(agreed.tp.dialogs.shown[0].text,
             text("Спорных предметов нет: оба варианта размещают всё имущество одинаково."));
    QVERIFY(!agreed.program().dataModule().writer().canUndo());
}

void TestCompare::documentWrittenAndOpened() {
    Fixture f;
    f.window->ButtonCompareDoc->click();
    // The document is written without any question, then opened once through the desktop service
    // at a path in the documents folder.
    QCOMPARE(f.tp.dialogs.shown.size(), 0);
    const QString path = f.program().state.documentsFolder + text("/Дело — Сравнение вариантов.docx");
    QCOMPARE(f.tp.desktop.opened, QList<QUrl>({QUrl::fromLocalFile(path)}));
    const DocxReader reader = DocxReader::fromFile(path);
    QVERIFY(reader.parsed());
    const std::vector<QStringList> rows = reader.rows();
    // One header row plus one row per item.
    QCOMPARE(rows.size(), size_t(5));
    // Row 1 is Дом: its name, then its status and value, leaving out the number and both
    // placements.
    QCOMPARE(rows[1].mid(1, 1) + rows[1].mid(4), strings({"Дом", "спорно", "95,00"}));
    // The disputed Дом is bold and the agreed Машина is not.
    QVERIFY(cellIsBold(reader.cell(1, 1)));
    QVERIFY(!cellIsBold(reader.cell(2, 1)));
    const QStringList paragraphs = reader.paragraphs();
    QCOMPARE(paragraphs.mid(0, 1), strings({"Сравнение вариантов"}));
    QCOMPARE(paragraphs.mid(3, 1), strings({"Цена: согласованная"}));
    // From index 4 on, the paragraphs are exactly the window's summary lines.
    QCOMPARE(paragraphs.mid(4), f.summary());
}

QTEST_MAIN(TestCompare)
#include "tst_compare.moc"

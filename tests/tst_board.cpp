// The division board through the real main window: loading, moves by toolbar, popup
// and drop, gathering, the totals panel and the layout.
#include "support/BoardCase.h"
#include "support/DefaultLocale.h"
#include "support/Strings.h"
#include "support/TestProgram.h"
#include "support/Values.h"

#include "board/Board.h"
#include "board/BoardColumnModel.h"
#include "board/BoardListView.h"
#include "board/ShareBar.h"
#include "board/ShareChart.h"
#include "board/TotalsPanel.h"
#include "shell/TFormMain.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/TDataModule1.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTest>

using namespace ravnobor;
using board::BoardListView;
using test::d;
using test::i;
using test::ItemRow;
using test::Null;
using test::strings;

namespace {

// A program started on a case made from these rows.
struct Fixture : test::BoardCase {
    using BoardCase::BoardCase;
    // The name must belong to a QLineEdit or a QLabel on the form; line edits are looked up first.
    QString text(const char* name) {
        const QString n = QString::fromLatin1(name);
        if (auto* edit = form().findChild<QLineEdit*>(n))
            return edit->text();
        return form().findChild<QLabel*>(n)->text();
    }
    // Column 1 is the price as the list shows it, so a null price reads as an empty string.
    QStringList prices(BoardListView* view) {
        QStringList out;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            out << view->model()->index(r, 1).data().toString();
        return out;
    }
    // A drag that enters the target with `entering` and drops `dropped` there, as the
    // platform delivers it: the drop reaches only a list that accepted the drag.
    bool drop(BoardListView* target, QMimeData* dropped, int overRow = -1, QMimeData* entering = nullptr) {
        // Without a row, the point is 5 pixels in from the viewport's bottom left, which lies
        // below the rows when the list is short.
        const QPoint at = overRow >= 0 ? target->visualRect(target->model()->index(overRow, 0)).center()
                                       : QPoint(5, target->viewport()->height() - 5);
        // The enter event can carry other data than the drop, so a test can have a list accept one
        // payload and then drop another.
        QDragEnterEvent enter(at, Qt::MoveAction, entering ? entering : dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target->viewport(), &enter);
        QDropEvent event(QPointF(at), Qt::MoveAction, dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target->viewport(), &event);
        // The result is whether the enter was accepted; the drop event's own outcome is read from
        // the board afterwards.
        return enter.isAccepted();
    }
    // The model returns a new QMimeData that the caller owns; the tests hold it in a unique_ptr.
    QMimeData* dragData(BoardListView* source, int row) {
        return source->model()->mimeData({source->model()->index(row, 0)});
    }
};

} // namespace

// QTest runs each private slot as a test. Every function whose name ends in _data supplies the
// rows of cases for the slot of the same name without the suffix.
class TestBoard : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function. The Russian locale gives the decimal comma in the expected
    // texts, such as 1234,5.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void loadPlacesBySignAndShowsPlainPrices();
    void loadWithPointLocale();
    void variantAndBasisSwitch();
    void emptyTable();
    void noConnectionLeavesBoard();
    void failedLoadLeavesBoard();
    void totalsBeforeFirstComputation();
    void totalsPanel();
    void longPartyNameIsElided();
    void toolbarMovesStoreTheTag();
    void moveClearsCaseSavedOnlyOnChange();
    void moveToOwnListGoesToTheEnd();
    void sameNamesMoveIndependently();
    void nameWithQuotes();
    void removedRowIsNotReselected();
    void moveShowsEveryListAsRepainted_data();
    void moveShowsEveryListAsRepainted();
    void popupCommands();
    void popupCaptionsNameTheParties();
    void dropMovesSelectedItemToTheEnd();
    void dropFromElsewhereIsRefused();
    void plainClickStartsNoMove();
    void failedMoveLeavesBoard();
    void gatherUnderSecondVariant();
    void layoutWidths_data();
    void layoutWidths();
    void listsLookAsDesigned();
    void boardItemsForDocuments();
    void moveKeysInTooltips();
    void keyMoves_data();
    void keyMoves();
    void keyMovesOneAfterAnother();
    void keyMoveNeedsASelection();
    void tabGoesRoundTheLists();
    void menuKeyOpensPopupAtSelection_data();
    void menuKeyOpensPopupAtSelection();
    void shareBarGeometry_data();
    void shareBarGeometry();
    void chartFollowsTheTotals();
    void shareBelowZero_data();
    void shareBelowZero();
    void chartOfNegativeShareSaysSo();
};

// The tag's sign picks the list: 5 and 1 go left, -3 goes right, and a null tag or 0 goes to the
// centre. Prices show without grouping or trailing zeros (1e6 as 1000000), while the totals show
// two decimals. The left sum is 1500 + 0 = 1500, and the centre sum is 1000000 + 0.1.
void TestBoard::loadPlacesBySignAndShowsPlainPrices() {
    Fixture f({{QStringLiteral("Пять"), d(1500), Null, Null, i(5), Null},
               {QStringLiteral("Минус три"), d(1234.5), Null, Null, i(-3), Null},
               {QStringLiteral("Пусто"), d(1e6), Null, Null, Null, Null},
               {QStringLiteral("Ноль"), d(0.1), Null, Null, i(0), Null},
               {QStringLiteral("Без цены"), Null, Null, Null, i(1), Null}});
    QCOMPARE(f.names(f.left()), (strings({"Пять", "Без цены"})));
    QCOMPARE(f.names(f.centre()), (strings({"Пусто", "Ноль"})));
    QCOMPARE(f.names(f.right()), (strings({"Минус три"})));
    QCOMPARE(f.prices(f.left()), (strings({"1500", ""})));
    QCOMPARE(f.prices(f.centre()), (strings({"1000000", "0,1"})));
    QCOMPARE(f.prices(f.right()), (strings({"1234,5"})));
    // The empty price counts as 0; everything else is summed.
    QCOMPARE(f.text("Edit16"), QStringLiteral("1500,00 руб.  "));
    QCOMPARE(f.text("Edit19"), QStringLiteral("1000000,10 руб."));
    QCOMPARE(f.form().boardCount(1), 2);
    QCOMPARE(f.form().boardCount(0), 2);
    QCOMPARE(f.form().boardCount(-1), 1);
    QCOMPARE(f.program().state.totalRecords, 5);
}

// Under the English locale the lists and totals use the decimal point; 1234.5 + 1234567.25 =
// 1235801.75. The guard restores the Russian default when the test ends.
void TestBoard::loadWithPointLocale() {
    const test::DefaultLocale point(QLocale(QLocale::English, QLocale::UnitedStates));
    Fixture f({{QStringLiteral("Стол"), d(1234.5), Null, Null, Null, Null},
               {QStringLiteral("Стул"), d(1234567.25), Null, Null, Null, Null}});
    QCOMPARE(f.prices(f.centre()), (strings({"1234.5", "1234567.25"})));
    QCOMPARE(f.text("Edit17"), QStringLiteral("1235801.75 руб."));
}

// Variant 1 reads the second variant's column: А has -1 and goes right, Б has null and stays
// centre. Price basis 2 shows the agreed prices: 30 for А, and an empty price for Б that counts as
// 0 in the total of 30,00.
void TestBoard::variantAndBasisSwitch() {
    Fixture f({{QStringLiteral("А"), d(10), d(20), d(30), i(1), i(-1)},
               {QStringLiteral("Б"), d(1), d(2), Null, i(-1), Null}});
    AppState& state = f.program().state;
    state.divisionVariant = 1;
    f.form().InsertDann();
    QCOMPARE(f.names(f.right()), (strings({"А"})));
    QCOMPARE(f.names(f.centre()), (strings({"Б"})));
    state.priceBasis = 2;
    f.form().InsertDann();
    QCOMPARE(f.names(f.right()), (strings({"А"})));
    QCOMPARE(f.prices(f.right()), (strings({"30"})));
    QCOMPARE(f.prices(f.centre()), (strings({""})));
    QCOMPARE(f.text("Edit17"), QStringLiteral("30,00 руб."));
    state.divisionVariant = 0;
    f.form().InsertDann();
    QCOMPARE(f.names(f.left()), (strings({"А"})));
    QCOMPARE(f.names(f.right()), (strings({"Б"})));
}

// With no connection, a reload leaves the lists as the last load showed them and shows no message.
void TestBoard::noConnectionLeavesBoard() {
    Fixture f({{QStringLiteral("А"), d(1), Null, Null, Null, Null}});
    f.program().dataModule().disconnect();
    f.form().InsertDann();
    QCOMPARE(f.names(f.centre()), (strings({"А"})));
    QVERIFY(f.tp.dialogs.shown.isEmpty());
}

// On empty lists every popup and toolbar command, and the gather button, does nothing and shows
// nothing. A zero surplus gives party 1 the pay-up line and party 2 the subtract line.
void TestBoard::emptyTable() {
    Fixture f(QList<ItemRow>{});
    for (BoardListView* view : {f.left(), f.centre(), f.right()})
        QCOMPARE(view->model()->rowCount(), 0);
    for (const char* item : {"N21", "N1", "MenuItem1", "MenuItem2", "MenuItem4", "MenuItem6", "SpeedButton1Action",
                             "SpeedButton2Action", "SpeedButton3Action"})
        f.trigger(item);
    QCOMPARE(f.text("Edit17"), QStringLiteral("0,00 руб."));
    QCOMPARE(f.text("Edit12"), QStringLiteral("Доплатить до равенства  0,00 руб."));
    QCOMPARE(f.text("Edit10"), QStringLiteral("Вычесть до равенства  0,00 руб."));
    f.trigger("SpeedButton4Action");
    QVERIFY(f.tp.dialogs.shown.isEmpty());
}

// A text in a price column of row 2 makes the load throw. Run as a command, the error becomes one
// message that quotes the item's name. The lists and the 100 + 50 total stay as they were before
// the failed load.
void TestBoard::failedLoadLeavesBoard() {
    Fixture f({{QStringLiteral("Стол"), d(100), Null, Null, i(1), Null},
               {QStringLiteral("Шкаф"), d(50), Null, Null, Null, Null}});
    f.program().dataModule().connection().execute(
        QStringLiteral("UPDATE \"Таблица\" SET \"Цена 1\" = 'дорого' WHERE \"Код\" = 2"));
    QVERIFY_THROWS_EXCEPTION(Error, f.form().InsertDann());
    f.form().runCommand([&] { f.form().InsertDann(); });
    QCOMPARE(f.tp.dialogs.shown.size(), 1);
    QVERIFY2(f.tp.dialogs.shown[0].text.contains(QStringLiteral("«Шкаф»")), qPrintable(f.tp.dialogs.shown[0].text));
    QCOMPARE(f.names(f.left()), (strings({"Стол"})));
    QCOMPARE(f.names(f.centre()), (strings({"Шкаф"})));
    QCOMPARE(f.text("Edit17"), QStringLiteral("150,00 руб."));
}

// A panel built on its own, before any computation, shows 0.00 with a point even under the Russian
// locale that init sets. The party labels carry two leading spaces.
void TestBoard::totalsBeforeFirstComputation() {
    QFrame panel;
    board::TotalsPanel totals(panel, QStringLiteral("Сторона1"), QStringLiteral("Сторона2"));
    for (const char* name : {"Edit17", "Edit18", "Edit19", "Edit20"})
        QCOMPARE(panel.findChild<QLineEdit*>(QString::fromLatin1(name))->text(), QStringLiteral("0.00 руб."));
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("Label14"))->text(), QStringLiteral("  Сторона1"));
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("Label8"))->text(), QStringLiteral("  Сторона2"));
    const QStringList hints{panel.findChild<QLabel*>(QStringLiteral("LabelHint1"))->text(),
                            panel.findChild<QLabel*>(QStringLiteral("LabelHint2"))->text(),
                            panel.findChild<QLabel*>(QStringLiteral("LabelHint3"))->text()};
    QCOMPARE(hints, (strings({"Перенос имущества из колонки в колонку", "можно производить с помощью ",
                              "перетаскивания \"мышью\""})));
    QVERIFY(panel.findChild<QWidget*>(QStringLiteral("ToolBar4")));
    QVERIFY(panel.findChild<QWidget*>(QStringLiteral("ToolBar2")));
}

// At the narrow window width, the overlong party 1 name is cut with an ellipsis and kept whole in
// the tooltip, while party 2's short template name gets no tooltip.
void TestBoard::longPartyNameIsElided() {
    Fixture f({{QStringLiteral("Дом"), d(1000), Null, Null, i(1), Null}});
    f.form().resize(670, f.form().height());
    QCoreApplication::processEvents();
    const QString longName = QStringLiteral("Общество с ограниченной ответственностью «Очень длинное название "
                                            "предприятия, которое не помещается в строку итогов»");
    f.program().state.party1Name = longName;
    f.form().SummStr();
    QCoreApplication::processEvents(); // the rows are laid out
    auto* label = f.form().findChild<QLabel*>(QStringLiteral("Label14"));
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(label->text().startsWith(QStringLiteral("  Общество")));
    QCOMPARE(label->toolTip(), longName);
    // The sums and the equalising line's text stay inside the row; only the field's
    // empty end may reach past it.
    auto* row = f.form().findChild<QWidget*>(QStringLiteral("ToolBar4"));
    auto* equalising = f.form().findChild<QLineEdit*>(QStringLiteral("Edit12"));
    QVERIFY(!equalising->text().isEmpty());
    QVERIFY(equalising->x() + equalising->fontMetrics().horizontalAdvance(equalising->text()) <= row->width());
    QCOMPARE(f.text("Label8"), QStringLiteral("   . ."));
    QVERIFY(f.form().findChild<QLabel*>(QStringLiteral("Label8"))->toolTip().isEmpty());
}

// Edit17 is everything (1000 + 400 + 250 = 1650), Edit18 the distributed 1400, Edit19 the
// undistributed 250, and Edit20 party 1's target, half of 1400 = 700. Party 1's 1000 lies 300
// above the target, so Edit12 tells it to subtract 300 and Edit10 tells party 2 to pay up 300.
void TestBoard::totalsPanel() {
    Fixture f({{QStringLiteral("Дом"), d(1000), Null, Null, i(1), Null},
               {QStringLiteral("Машина"), d(400), Null, Null, i(-1), Null},
               {QStringLiteral("Гараж"), d(250), Null, Null, Null, Null}});
    QCOMPARE(f.text("Edit17"), QStringLiteral("1650,00 руб."));
    QCOMPARE(f.text("Edit18"), QStringLiteral("1400,00 руб."));
    QCOMPARE(f.text("Edit19"), QStringLiteral("250,00 руб."));
    QCOMPARE(f.text("Edit20"), QStringLiteral("700,00 руб."));
    QCOMPARE(f.text("Edit16"), QStringLiteral("1000,00 руб.  "));
    QCOMPARE(f.text("Edit9"), QStringLiteral("400,00 руб.  "));
    QCOMPARE(f.text("Edit12"), QStringLiteral("Вычесть до равенства  300,00 руб."));
    QCOMPARE(f.text("Edit10"), QStringLiteral("Доплатить до равенства  300,00 руб."));
    QCOMPARE(f.text("Label15"), QStringLiteral(" ,   сумма имущества  "));
    QCOMPARE(f.text("Label13"), QStringLiteral(" ,   сумма имущества  "));
    for (const char* name : {"Edit17", "Edit16", "Edit12"}) {
        auto* edit = f.form().findChild<QLineEdit*>(QString::fromLatin1(name));
        QVERIFY(edit->isReadOnly());
        QVERIFY(!edit->hasFrame());
    }
    QCOMPARE(f.program().state.share1Total, Money::fromDecimalText(u"1000"));
    QCOMPARE(f.program().state.share2Total, Money::fromDecimalText(u"400"));
    QCOMPARE(f.program().state.undistributedTotal, Money::fromDecimalText(u"250"));

    // Names and currency show at the next computation, and only then.
    AppState& state = f.program().state;
    state.party1Name = QStringLiteral("Иванов И. И.");
    state.currencySuffix = QStringLiteral("долл.США");
    // The template's parties are natural persons with empty names: " . .".
    QCOMPARE(f.text("Label14"), QStringLiteral("   . ."));
    f.form().SummStr();
    QCOMPARE(f.text("Label14"), QStringLiteral("  Иванов И. И."));
    QCOMPARE(f.text("Label8"), QStringLiteral("   . ."));
    QCOMPARE(f.text("Edit17"), QStringLiteral("1650,00 долл.США"));
    for (BoardListView* view : {f.left(), f.centre(), f.right()})
        QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Цена, долл.США"));

    // A move recomputes at once: 100.25 against 0 halves to 50.13.
    f.trigger("SpeedButton4Action");
    // The currency set back here shows because the reload recomputes the totals.
    state.currencySuffix = QStringLiteral("руб.");
    f.program().dataModule().connection().execute(
        QStringLiteral("UPDATE \"Таблица\" SET \"Цена 1\" = 100.25 WHERE \"Код\" = 1"));
    f.form().InsertDann();
    f.select(f.centre(), 0);
    f.trigger("SpeedButton1Action");
    // The exact target 50.125 is shown rounded to 50,13, and the payment 100.25 − 50.125 is the
    // same amount.
    QCOMPARE(f.text("Edit20"), QStringLiteral("50,13 руб."));
    QCOMPARE(f.text("Edit12"), QStringLiteral("Вычесть до равенства  50,13 руб."));
    QCOMPARE(f.text("Edit10"), QStringLiteral("Доплатить до равенства  50,13 руб."));
}

// Keys follow the order of the rows: Пять is 1, Минус три 2, Пусто 3. Each button stores the
// canonical tag (1, 0 or -1) in the current variant's column, replacing the 5 and the -3. Edit16
// is then Пусто's 4, and Edit9 is Пять's 1.
void TestBoard::toolbarMovesStoreTheTag() {
    Fixture f({{QStringLiteral("Пять"), d(1), Null, Null, i(5), Null},
               {QStringLiteral("Минус три"), d(2), Null, Null, i(-3), Null},
               {QStringLiteral("Пусто"), d(4), Null, Null, Null, Null}});
    f.select(f.left(), 0);
    f.trigger("SpeedButton3Action"); // Направо
    QCOMPARE(f.stored(1), i(-1));
    f.select(f.right(), 0);
    f.trigger("SpeedButton2Action"); // Нераспределенное: "Минус три"
    QCOMPARE(f.stored(2), i(0));
    f.select(f.centre(), 0);
    f.trigger("SpeedButton1Action"); // Налево: "Пусто"
    QCOMPARE(f.stored(3), i(1));
    QCOMPARE(f.names(f.left()), (strings({"Пусто"})));
    QCOMPARE(f.names(f.centre()), (strings({"Минус три"})));
    QCOMPARE(f.names(f.right()), (strings({"Пять"})));
    QCOMPARE(f.text("Edit16"), QStringLiteral("4,00 руб.  "));
    QCOMPARE(f.text("Edit9"), QStringLiteral("1,00 руб.  "));
    // The other variant's column was never touched.
    QCOMPARE(f.stored(1, "2_ц1"), Null);

    // Nothing selected any more: the buttons do nothing, though ItemSelected is still set.
    f.trigger("SpeedButton3Action");
    f.trigger("SpeedButton2Action");
    QCOMPARE(f.names(f.left()), (strings({"Пусто"})));
    QCOMPARE(f.stored(3), i(1));
    QVERIFY(f.tp.dialogs.shown.isEmpty());
}

// Re-tagging an item with its own tag still moves it to the end of its list but keeps the case
// saved. A null tag becoming 0 counts as a change, as does 5 becoming 1.
void TestBoard::moveClearsCaseSavedOnlyOnChange() {
    Fixture f({{QStringLiteral("Один"), d(1), Null, Null, i(1), Null},
               {QStringLiteral("Пять"), d(1), Null, Null, i(5), Null},
               {QStringLiteral("Пусто"), d(1), Null, Null, Null, Null}});
    AppState& state = f.program().state;
    QVERIFY(state.caseSaved);
    f.select(f.left(), 0);
    f.trigger("SpeedButton1Action"); // 1 stays 1
    QVERIFY(state.caseSaved);
    QCOMPARE(f.names(f.left()), (strings({"Пять", "Один"})));
    f.select(f.centre(), 0);
    f.trigger("SpeedButton2Action"); // empty becomes 0
    QCOMPARE(f.stored(3), i(0));
    QVERIFY(!state.caseSaved);
    state.caseSaved = true;
    f.select(f.left(), 0);
    f.trigger("SpeedButton1Action"); // 5 becomes 1
    QCOMPARE(f.stored(2), i(1));
    QVERIFY(!state.caseSaved);

    // The close query now offers to save.
    f.tp.dialogs.nextAnswers.push_back(QMessageBox::Cancel);
    // The queued Cancel answers the save question, so the window stays open and close() returns
    // false.
    QVERIFY(!f.form().close());
    QCOMPARE(f.tp.dialogs.shown.last().text, QStringLiteral("Сохранить файл?"));
}

// Moving an item to its own list appends it after the others; its tag and the sum 1 + 2 + 3 = 6
// stay as they were.
void TestBoard::moveToOwnListGoesToTheEnd() {
    Fixture f({{QStringLiteral("А"), d(1), Null, Null, i(1), Null},
               {QStringLiteral("Б"), d(2), Null, Null, i(1), Null},
               {QStringLiteral("В"), d(3), Null, Null, i(1), Null}});
    f.select(f.left(), 0);
    f.trigger("SpeedButton1Action");
    QCOMPARE(f.names(f.left()), (strings({"Б", "В", "А"})));
    QCOMPARE(f.stored(1), i(1));
    QCOMPARE(f.text("Edit16"), QStringLiteral("6,00 руб.  "));
}

// Items are told apart by key, not by name: only the second Стул, key 2, changes, and a reload
// keeps it on the right.
void TestBoard::sameNamesMoveIndependently() {
    Fixture f({{QStringLiteral("Стул"), d(10), Null, Null, Null, Null},
               {QStringLiteral("Стул"), d(20), Null, Null, Null, Null}});
    f.select(f.centre(), 1);
    f.trigger("SpeedButton3Action");
    QCOMPARE(f.stored(1), Null);
    QCOMPARE(f.stored(2), i(-1));
    QCOMPARE(f.prices(f.right()), (strings({"20"})));
    QCOMPARE(f.prices(f.centre()), (strings({"10"})));
    f.form().InsertDann();
    QCOMPARE(f.prices(f.right()), (strings({"20"})));
}

// Quotes, brackets, a semicolon and a double dash pass through storage and display unchanged.
void TestBoard::nameWithQuotes() {
    const QString name = QStringLiteral("Телевизор \"Samsung\" 55\", [б/у] ' ) ; --");
    Fixture f({{name, d(42000), Null, Null, Null, Null}});
    f.select(f.centre(), 0);
    f.trigger("SpeedButton1Action");
    QCOMPARE(f.stored(1), i(1));
    QCOMPARE(f.names(f.left()), QStringList{name});
}

// After a move, the source list has neither a selection nor a newly selected neighbour, even with
// the focus and a current index set beforehand.
void TestBoard::removedRowIsNotReselected() {
    Fixture f({{QStringLiteral("А"), d(1), Null, Null, Null, Null},
               {QStringLiteral("Б"), d(2), Null, Null, Null, Null},
               {QStringLiteral("В"), d(3), Null, Null, Null, Null}});
    f.centre()->setFocus();
    f.select(f.centre(), 0);
    f.centre()->setCurrentIndex(f.centre()->model()->index(0, 0));
    f.trigger("SpeedButton1Action");
    QCOMPARE(f.centre()->selectedRow(), -1);
    QVERIFY(!f.centre()->selectionModel()->hasSelection());
    // A second "Налево" does nothing: the next row was not selected by the removal.
    f.trigger("SpeedButton1Action");
    QCOMPARE(f.names(f.left()), (strings({"А"})));
    QCOMPARE(f.names(f.centre()), (strings({"Б", "В"})));
    QCOMPARE(f.stored(2), Null);

    // Neither a move nor a reload touches the latest selection change.
    auto* board = f.form().findChild<board::Board*>(QStringLiteral("Board"));
    // The board remembers the list of the latest selection change, which here is the centre before
    // the move. Only later selection changes, not moves or reloads, replace it.
    QVERIFY(board->itemSelected());
    QCOMPARE(board->selectedList(), f.centre());
    f.select(f.right(), 0);
    f.select(f.left(), 0);
    f.form().InsertDann();
    QVERIFY(board->itemSelected());
    QCOMPARE(board->selectedList(), f.left());
    QCOMPARE(f.left()->selectedRow(), -1);
    // The board still reports a selection in the left list, but the list itself has no selected
    // row, so nothing goes right.
    f.trigger("SpeedButton3Action");
    QCOMPARE(f.form().boardCount(-1), 0);
    // Deselecting is a selection change too.
    f.select(f.centre(), 1);
    f.centre()->clearSelection();
    QVERIFY(!board->itemSelected());
    QCOMPARE(board->selectedList(), f.centre());
}

// The case below puts 60 items in the centre, 37 on the left and 3 on the right. Each row scrolls
// its source list, then moves the given row twice with the given button.
void TestBoard::moveShowsEveryListAsRepainted_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("scrollTo"); // the row the source list is scrolled to first
    QTest::addColumn<int>("row");      // the row moved, counted from the end when negative
    QTest::addColumn<QString>("action");
    QTest::newRow("top to the end of a long list, out of sight") << "ListView1" << 0 << 0 << "SpeedButton1Action";
    QTest::newRow("last row of a scrolled list") << "ListView2" << 39 << -1 << "SpeedButton2Action";
    QTest::newRow("middle row to a short list, in sight") << "ListView1" << 30 << 33 << "SpeedButton3Action";
    QTest::newRow("above the rows in sight") << "ListView2" << 25 << 2 << "SpeedButton3Action";
}

// A move repaints only the rows that moved; what the window shows afterwards must
// be what a list painted afresh shows.
void TestBoard::moveShowsEveryListAsRepainted() {
    // Both moves take a row out of the source list, so it ends two rows shorter.
    QFETCH(QString, source);
    QFETCH(int, scrollTo);
    QFETCH(int, row);
    QFETCH(QString, action);
    QList<ItemRow> rows;
    for (int n = 0; n < 100; ++n)
        rows.append({QStringLiteral("Предмет %1").arg(n), d(100 + n), Null, Null,
                     n < 60 ? i(0) : (n < 97 ? i(1) : i(-1)), Null});
    Fixture f(rows);
    BoardListView* from = f.list(source.toLatin1().constData());
    const int count = from->model()->rowCount();
    from->scrollTo(from->model()->index(scrollTo, 0), QAbstractItemView::PositionAtTop);
    // Twice: the first move after a load lays the lists out in full.
    for (int move = 0; move < 2; ++move) {
        // A negative row is recomputed on each pass from the current count, because the first move
        // has already shortened the list.
        f.select(from, row < 0 ? from->model()->rowCount() + row : row);
        QTest::qWait(50); // the lists lay themselves out on a timer, then repaint
        f.trigger(action.toLatin1().constData());
        QTest::qWait(50);
    }
    QCOMPARE(from->model()->rowCount(), count - 2);
    for (BoardListView* view : {f.left(), f.centre(), f.right()}) {
        QWidget* viewport = view->viewport();
        const QPoint at = viewport->mapTo(&f.form(), QPoint(0, 0));
        // grabWindow reads what the window actually shows, while grab() paints the viewport
        // afresh. Both are converted to RGB32 so that only the pixels are compared.
        const QImage shown = f.form()
                                 .screen()
                                 ->grabWindow(f.form().winId(), at.x(), at.y(), viewport->width(), viewport->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage repainted = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(shown == repainted, qPrintable(view->objectName()));
    }
}

// The moves below show the popup pairs: N21 and N1 move from the left list, MenuItem1 and
// MenuItem2 from the centre, MenuItem4 and MenuItem6 from the right. Each pair sends the item to
// one of the other two lists.
void TestBoard::popupCommands() {
    Fixture f({{QStringLiteral("Лево"), d(1), Null, Null, i(1), Null},
               {QStringLiteral("Центр"), d(2), Null, Null, i(0), Null},
               {QStringLiteral("Право"), d(4), Null, Null, i(-1), Null}});
    // Before any selection nothing moves.
    for (const char* item : {"N21", "N1", "MenuItem1", "MenuItem2", "MenuItem4", "MenuItem6"})
        f.trigger(item);
    QCOMPARE(f.form().boardCount(1), 1);
    QCOMPARE(f.form().boardCount(0), 1);
    QCOMPARE(f.form().boardCount(-1), 1);

    f.select(f.left(), 0);
    f.trigger("N21"); // Лево -> right
    QCOMPARE(f.stored(1), i(-1));
    f.select(f.right(), 0);
    f.trigger("MenuItem6"); // Право -> centre
    QCOMPARE(f.stored(3), i(0));
    f.select(f.centre(), 0);
    f.trigger("MenuItem1"); // Центр -> left
    QCOMPARE(f.stored(2), i(1));
    f.select(f.centre(), 0);
    f.trigger("MenuItem2"); // Право -> right
    QCOMPARE(f.stored(3), i(-1));
    f.select(f.right(), 0);
    f.trigger("MenuItem4"); // Лево -> left
    QCOMPARE(f.stored(1), i(1));
    f.select(f.left(), 0);
    f.trigger("N1"); // Центр -> centre
    QCOMPARE(f.stored(2), i(0));
    QCOMPARE(f.names(f.left()), (strings({"Лево"})));
    QCOMPARE(f.names(f.centre()), (strings({"Центр"})));
    QCOMPARE(f.names(f.right()), (strings({"Право"})));

    // Each menu belongs to its list and pops up there.
    QVERIFY(f.form().findChild<QMenu*>(QStringLiteral("PopupMenu1"))->findChild<QAction*>(QStringLiteral("N21")) ||
            f.form()
                .findChild<QMenu*>(QStringLiteral("PopupMenu1"))
                ->actions()
                .contains(f.form().findChild<QAction*>(QStringLiteral("N21"))));
    QCOMPARE(f.left()->contextMenuPolicy(), Qt::CustomContextMenu);
}

// N21 and MenuItem2 carry party 2's name, and MenuItem1 and MenuItem4 party 1's. An ampersand is
// doubled so that the menu shows it instead of taking it as a shortcut mark.
void TestBoard::popupCaptionsNameTheParties() {
    Fixture f(QList<ItemRow>{});
    const auto caption = [&](const char* name) {
        return f.form().findChild<QAction*>(QString::fromLatin1(name))->text();
    };
    // Start-up names the parties of the template's case: natural persons with empty names.
    QCOMPARE(caption("N21"), QStringLiteral(" . ."));
    QCOMPARE(caption("N1"), QStringLiteral("Нераспределенное"));
    QCOMPARE(caption("MenuItem1"), QStringLiteral(" . ."));
    f.program().state.party1Name = QStringLiteral("Иванов");
    f.program().state.party2Name = QStringLiteral("ООО \"Рога & Копыта\"");
    f.form().showPartyNames();
    QCOMPARE(caption("N21"), QStringLiteral("ООО \"Рога && Копыта\""));
    QCOMPARE(caption("MenuItem1"), QStringLiteral("Иванов"));
    QCOMPARE(caption("MenuItem2"), QStringLiteral("ООО \"Рога && Копыта\""));
    QCOMPARE(caption("MenuItem4"), QStringLiteral("Иванов"));
    QCOMPARE(caption("MenuItem6"), QStringLiteral("Нераспределенное"));
}

void TestBoard::dropMovesSelectedItemToTheEnd() {
    Fixture f({{QStringLiteral("А"), d(1), Null, Null, Null, Null},
               {QStringLiteral("Б"), d(2), Null, Null, Null, Null},
               {QStringLiteral("В"), d(3), Null, Null, i(1), Null}});
    // Each model is checked by QAbstractItemModelTester through every change the drops make, with
    // failures reported as test failures.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (BoardListView* view : {f.left(), f.centre(), f.right()})
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    f.select(f.centre(), 0);
    std::unique_ptr<QMimeData> mime(f.dragData(f.centre(), 0));
    QVERIFY(f.drop(f.left(), mime.get(), 0)); // over the item "В": still appended
    QCOMPARE(f.names(f.left()), (strings({"В", "А"})));
    QCOMPARE(f.stored(1), i(1));
    // The left sum is В's 3 plus А's 1.
    QCOMPARE(f.text("Edit16"), QStringLiteral("4,00 руб.  "));

    // Onto its own list: to the end.
    f.select(f.left(), 0);
    mime.reset(f.dragData(f.left(), 0));
    f.drop(f.left(), mime.get());
    QCOMPARE(f.names(f.left()), (strings({"А", "В"})));
    QCOMPARE(f.stored(3), i(1));

    f.select(f.centre(), 0);
    mime.reset(f.dragData(f.centre(), 0));
    f.drop(f.right(), mime.get());
    QCOMPARE(f.names(f.right()), (strings({"Б"})));
    QCOMPARE(f.stored(2), i(-1));
    QVERIFY(f.tp.dialogs.shown.isEmpty());
}

// Plain text and board data under another window's token are refused when they enter. The drop
// also checks its data again: with the enter made with the list's own data, a foreign or stale
// drop moves nothing, which the counts and the null tag confirm.
void TestBoard::dropFromElsewhereIsRefused() {
    Fixture f({{QStringLiteral("А"), d(1), Null, Null, Null, Null}});
    f.select(f.centre(), 0);
    QMimeData text;
    text.setText(QStringLiteral("А"));
    QVERIFY(!f.drop(f.left(), &text));
    // Another window's board: the same data under another token.
    QMimeData foreign;
    foreign.setData(board::BoardColumnModel::MimeType,
                    board::encodeBoardDrag({"another-window", 0, f.centre()->columnModel().row(0).key}));
    QVERIFY(!f.drop(f.left(), &foreign));
    std::unique_ptr<QMimeData> own(f.dragData(f.centre(), 0));
    // The drop itself checks again: data that changed after the drag was accepted.
    QVERIFY(f.drop(f.left(), &foreign, -1, own.get()));
    QMimeData stale;
    const auto parts = own->data(board::BoardColumnModel::MimeType).split('\n');
    // parts[0] is this window's token from the newline-separated drag data, paired here with a
    // key, 999, that no row has.
    stale.setData(board::BoardColumnModel::MimeType, board::encodeBoardDrag({parts[0], 0, 999}));
    QVERIFY(!f.drop(f.left(), &stale));
    QVERIFY(f.drop(f.left(), &stale, -1, own.get()));
    QCOMPARE(f.form().boardCount(1), 0);
    QCOMPARE(f.form().boardCount(0), 1);
    QCOMPARE(f.stored(1), Null);
    // With nothing selected in the source there is nothing to drag.
    f.centre()->clearSelection();
    // Once the source list has nothing selected, even the list's own drag data is refused.
    QVERIFY(!f.drop(f.left(), own.get()));
    QCOMPARE(f.form().boardCount(1), 0);
}

// A plain click only selects. A drag released without reaching another list leaves the names and
// tags unchanged. A later button move takes the clicked item.
void TestBoard::plainClickStartsNoMove() {
    Fixture f(
        {{QStringLiteral("А"), d(1), Null, Null, Null, Null}, {QStringLiteral("Б"), d(2), Null, Null, Null, Null}});
    QApplication::processEvents();
    const QPoint at = f.centre()->visualRect(f.centre()->model()->index(1, 0)).center();
    QTest::mouseClick(f.centre()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(f.centre()->selectedRow(), 1);
    QCOMPARE(f.names(f.centre()), (strings({"А", "Б"})));
    QCOMPARE(f.stored(2), Null);
    // A drag that no list receives moves nothing either.
    const QPoint first = f.centre()->visualRect(f.centre()->model()->index(0, 0)).center();
    QTest::mousePress(f.centre()->viewport(), Qt::LeftButton, {}, first);
    // The first move makes the view ready to drag, the next one beyond the distance starts it.
    QTest::mouseMove(f.centre()->viewport(), first + QPoint(0, 1));
    QTest::mouseMove(f.centre()->viewport(), first + QPoint(0, 3 * QApplication::startDragDistance()));
    QTest::mouseRelease(f.centre()->viewport(), Qt::LeftButton, {},
                        first + QPoint(0, 3 * QApplication::startDragDistance()));
    QCOMPARE(f.names(f.centre()), (strings({"А", "Б"})));
    QCOMPARE(f.stored(1), Null);
    f.select(f.centre(), 1);
    // The clicked item is the one the buttons move.
    f.trigger("SpeedButton3Action");
    QCOMPARE(f.names(f.right()), (strings({"Б"})));
    QCOMPARE(f.stored(2), i(-1));
}

// A row deleted behind the board makes the move fail with one critical message quoting the item.
// The lists, the centre sum of 1 + 2 and the saved state stay as they were.
void TestBoard::failedMoveLeavesBoard() {
    Fixture f(
        {{QStringLiteral("А"), d(1), Null, Null, Null, Null}, {QStringLiteral("Б"), d(2), Null, Null, Null, Null}});
    // The row is gone behind the board's back.
    f.program().dataModule().connection().execute(QStringLiteral("DELETE FROM \"Таблица\" WHERE \"Код\" = 1"));
    f.select(f.centre(), 0);
    f.trigger("SpeedButton1Action");
    QCOMPARE(f.tp.dialogs.shown.size(), 1);
    QCOMPARE(f.tp.dialogs.shown[0].icon, QMessageBox::Critical);
    QVERIFY2(f.tp.dialogs.shown[0].text.contains(QStringLiteral("«А»")), qPrintable(f.tp.dialogs.shown[0].text));
    QCOMPARE(f.names(f.centre()), (strings({"А", "Б"})));
    QCOMPARE(f.form().boardCount(1), 0);
    QCOMPARE(f.text("Edit19"), QStringLiteral("3,00 руб."));
    QVERIFY(f.program().state.caseSaved);

    // A store that cannot be written at all.
    f.program().dataModule().disconnect();
    f.select(f.centre(), 1);
    f.trigger("SpeedButton1Action");
    QCOMPARE(f.tp.dialogs.shown.size(), 2);
    QCOMPARE(f.names(f.centre()), (strings({"А", "Б"})));
}

// Under variant 1, А (-1) is on the right, Б (5) on the left, and В (null) and Г (0) in the
// centre. Gathering sets every row's variant 2 tag to 0, including В's null, and leaves the
// variant 1 tags alone. It also marks the case unsaved and reloads the centre in table order,
// summing 1 + 2 + 3 + 4 = 10.
void TestBoard::gatherUnderSecondVariant() {
    Fixture f({{QStringLiteral("А"), d(1), Null, Null, i(1), i(-1)},
               {QStringLiteral("Б"), d(2), Null, Null, i(-1), i(5)},
               {QStringLiteral("В"), d(3), Null, Null, Null, Null},
               {QStringLiteral("Г"), d(4), Null, Null, i(1), i(0)}});
    AppState& state = f.program().state;
    state.divisionVariant = 1;
    f.form().InsertDann();
    // Moves reorder the lists; gathering reloads them in table order.
    f.select(f.right(), 0);
    f.trigger("SpeedButton2Action");
    QCOMPARE(f.names(f.centre()), (strings({"В", "Г", "А"})));
    state.caseSaved = true;
    f.trigger("SpeedButton4Action");
    QVERIFY(!state.caseSaved);
    for (qint64 key = 1; key <= 4; ++key)
        QCOMPARE(f.stored(key, "2_ц1"), i(0));
    QCOMPARE(f.stored(1), i(1));
    QCOMPARE(f.stored(2), i(-1));
    QCOMPARE(f.stored(3), Null);
    QCOMPARE(f.stored(4), i(1));
    QCOMPARE(f.names(f.centre()), (strings({"А", "Б", "В", "Г"})));
    QCOMPARE(f.form().boardCount(1), 0);
    QCOMPARE(f.form().boardCount(-1), 0);
    QCOMPARE(f.text("Edit19"), QStringLiteral("10,00 руб."));
}

void TestBoard::layoutWidths_data() {
    QTest::addColumn<int>("client");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("panel0");
    QTest::newRow("outer 678") << 670 << 226 << 232;
    QTest::newRow("outer 679") << 671 << 226 << 233;
    QTest::newRow("outer 680") << 672 << 227 << 234;
    QTest::newRow("outer 900") << 892 << 300 << 454;
}

// The centre takes what the two side lists leave. In each list the name column fills the width
// left after the price column and 25 pixels, and the party captions sit 5 pixels inside their side
// list on each side.
void TestBoard::layoutWidths() {
    QFETCH(int, client);
    QFETCH(int, side);
    QFETCH(int, panel0);
    Fixture f({{QStringLiteral("А"), d(1), Null, Null, Null, Null}});
    f.form().resize(client, 500);
    QApplication::processEvents();
    f.form().FormResize();
    QApplication::processEvents();
    QCOMPARE(f.form().width(), client);
    QCOMPARE(f.left()->width(), side);
    QCOMPARE(f.right()->width(), side);
    QCOMPARE(f.centre()->width(), client - 2 * side);
    QCOMPARE(f.right()->x(), client - side);
    for (BoardListView* view : {f.left(), f.centre(), f.right()})
        QCOMPARE(view->horizontalHeader()->sectionSize(0),
                 view->width() - view->horizontalHeader()->sectionSize(1) - 25);
    QCOMPARE(f.form().Label1->x(), 5);
    QCOMPARE(f.form().Label1->width(), side - 10);
    QCOMPARE(f.form().Label2->x(), client - side + 5);
    QCOMPARE(f.form().Label2->width(), side - 10);
    QCOMPARE(f.form().statusPanels[0]->maximumWidth(), panel0);
}

// The side lists have a light blue base and the centre a white one. All three lists share the
// headers, single selection, no editing and a width of at least 155.
void TestBoard::listsLookAsDesigned() {
    Fixture f(QList<ItemRow>{});
    const QColor side(167, 191, 237);
    QCOMPARE(f.left()->palette().color(QPalette::Base), side);
    QCOMPARE(f.right()->palette().color(QPalette::Base), side);
    QCOMPARE(f.centre()->palette().color(QPalette::Base), QColor(Qt::white));
    for (BoardListView* view : {f.left(), f.centre(), f.right()}) {
        QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Имущество"));
        QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Цена, руб."));
        QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(view->width() >= 155);
    }
    // The selection shows only in the list that has the focus.
    const auto highlighted = [](BoardListView* view) {
        return view->palette().color(QPalette::Active, QPalette::Highlight) !=
               view->palette().color(QPalette::Active, QPalette::Base);
    };
    QVERIFY(!highlighted(f.centre()));
    // Focus reaches a list only in the active window, so the window is activated and the focus
    // waited for.
    f.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.form()));
    f.centre()->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(f.centre()->hasFocus());
    QVERIFY(highlighted(f.centre()));
    f.left()->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(f.left()->hasFocus());
    QVERIFY(highlighted(f.left()));
    QVERIFY(!highlighted(f.centre()));
    QVERIFY(f.left()->x() < f.centre()->x());
    QVERIFY(f.centre()->x() < f.right()->x());
    // Each of the four totals fields must exist on the form.
    for (const char* name : {"Edit17", "Edit18", "Edit19", "Edit20"}) {
        TFormMain& fresh = f.form();
        QVERIFY(fresh.findChild<QLineEdit*>(QString::fromLatin1(name)));
    }
}

// boardItems gives a list's names with their prices as locale text: 1.5 shows as 1,5, and a null
// price as an empty string. Here the centre list is empty.
void TestBoard::boardItemsForDocuments() {
    Fixture f({{QStringLiteral("А"), d(1.5), Null, Null, i(1), Null},
               {QStringLiteral("Б"), Null, Null, Null, i(1), Null},
               {QStringLiteral("В"), d(3), Null, Null, i(-1), Null}});
    const auto left = f.form().boardItems(1);
    QCOMPARE(left.size(), size_t(2));
    QCOMPARE(left[0].name, QStringLiteral("А"));
    QCOMPARE(left[0].price, QStringLiteral("1,5"));
    QCOMPARE(left[1].price, QString());
    QCOMPARE(f.form().boardItems(-1).at(0).name, QStringLiteral("В"));
    QVERIFY(f.form().boardItems(0).empty());
}

namespace {

// Five items: three undistributed, one with each party.
QList<ItemRow> keyboardCase() {
    return {{QStringLiteral("А"), d(1), Null, Null, Null, Null},
            {QStringLiteral("Б"), d(2), Null, Null, Null, Null},
            {QStringLiteral("В"), d(3), Null, Null, Null, Null},
            {QStringLiteral("Лево"), d(4), Null, Null, i(1), Null},
            {QStringLiteral("Право"), d(5), Null, Null, i(-1), Null}};
}

// Key events reach the lists only in the active window; the result tells whether it became active
// in time.
bool activate(Fixture& f) {
    f.form().activateWindow();
    return QTest::qWaitForWindowActive(&f.form());
}

} // namespace

// The tooltip adds the shortcut in parentheses, and the status tip is the text before " (".
void TestBoard::moveKeysInTooltips() {
    Fixture f(QList<ItemRow>{});
    const std::pair<const char*, const char*> expected[] = {{"SpeedButton1Action", "Налево (Ctrl+Left)"},
                                                            {"SpeedButton2Action", "Нераспределенное (Ctrl+Down)"},
                                                            {"SpeedButton3Action", "Направо (Ctrl+Right)"}};
    for (const auto& [name, tip] : expected) {
        QAction* act = f.form().findChild<QAction*>(QString::fromLatin1(name));
        QCOMPARE(act->toolTip(), QString::fromUtf8(tip));
        QCOMPARE(act->statusTip(), QString::fromUtf8(tip).section(QStringLiteral(" ("), 0, 0));
    }
}

// Source 0 is the centre, 1 the left and -1 the right list; Down sends an item to the centre.
// After a move out of the centre, the row at the same index is selected again, so it shows the
// next item. A side list emptied by the move has nothing left to select.
void TestBoard::keyMoves_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("centre");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<int>("selectedAfter"); // in the source list; -1 for none
    QTest::newRow("centre to party 1") << 0 << 1 << int(Qt::Key_Left) << strings({"Лево", "Б"}) << strings({"А", "В"})
                                       << strings({"Право"}) << 1;
    QTest::newRow("centre to party 2, last row")
        << 0 << 2 << int(Qt::Key_Right) << strings({"Лево"}) << strings({"А", "Б"}) << strings({"Право", "В"}) << 1;
    QTest::newRow("centre to its own end")
        << 0 << 0 << int(Qt::Key_Down) << strings({"Лево"}) << strings({"Б", "В", "А"}) << strings({"Право"}) << 0;
    QTest::newRow("party 1 to undistributed")
        << 1 << 0 << int(Qt::Key_Down) << strings({}) << strings({"А", "Б", "В", "Лево"}) << strings({"Право"}) << -1;
    QTest::newRow("party 2 to party 1") << -1 << 0 << int(Qt::Key_Left) << strings({"Лево", "Право"})
                                        << strings({"А", "Б", "В"}) << strings({}) << -1;
    QTest::newRow("party 1 to party 2") << 1 << 0 << int(Qt::Key_Right) << strings({}) << strings({"А", "Б", "В"})
                                        << strings({"Право", "Лево"}) << -1;
}

// The keys follow keyboardCase's order: centre row r is key r + 1, Лево is 4 and Право is 5. The
// stored tag is 1 for Left, -1 for Right and 0 for Down, and the focus stays on the source list.
void TestBoard::keyMoves() {
    QFETCH(int, source);
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(QStringList, left);
    QFETCH(QStringList, centre);
    QFETCH(QStringList, right);
    QFETCH(int, selectedAfter);
    Fixture f(keyboardCase());
    QVERIFY(activate(f));
    BoardListView& from = source == 0 ? *f.centre() : (source > 0 ? *f.left() : *f.right());
    from.setFocus();
    f.select(&from, row);
    QTest::keyClick(&from, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(f.names(f.left()), left);
    QCOMPARE(f.names(f.centre()), centre);
    QCOMPARE(f.names(f.right()), right);
    QCOMPARE(from.selectedRow(), selectedAfter);
    QVERIFY(from.hasFocus());
    if (selectedAfter >= 0)
        QCOMPARE(from.currentIndex().row(), selectedAfter);
    const qint64 movedKey = source == 0 ? row + 1 : (source > 0 ? 4 : 5);
    const int target = key == Qt::Key_Left ? 1 : (key == Qt::Key_Right ? -1 : 0);
    QCOMPARE(f.stored(movedKey).toLongLong(), qint64(target));
}

// Each key move leaves the next centre row selected, so three presses send А, Б and В left in
// turn. The left sum becomes 4 + 1 + 2 + 3 = 10.
void TestBoard::keyMovesOneAfterAnother() {
    Fixture f(keyboardCase());
    QVERIFY(activate(f));
    f.centre()->setFocus();
    f.select(f.centre(), 0);
    for (int n = 0; n < 3; ++n)
        QTest::keyClick(f.centre(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(f.names(f.left()), (strings({"Лево", "А", "Б", "В"})));
    QVERIFY(f.names(f.centre()).isEmpty());
    QCOMPARE(f.text("Edit16"), QStringLiteral("10,00 руб.  "));
    // A move by the toolbar button leaves nothing selected, as before.
    f.select(f.left(), 0);
    f.trigger("SpeedButton3Action");
    QCOMPARE(f.names(f.right()), (strings({"Право", "Лево"})));
    QCOMPARE(f.left()->selectedRow(), -1);
}

// With the focus on the centre list but nothing selected, Ctrl+Left moves nothing and the case
// stays saved.
void TestBoard::keyMoveNeedsASelection() {
    Fixture f(keyboardCase());
    QVERIFY(activate(f));
    f.centre()->setFocus();
    f.centre()->clearSelection();
    QTest::keyClick(f.centre(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(f.names(f.left()), (strings({"Лево"})));
    QCOMPARE(f.names(f.centre()), (strings({"А", "Б", "В"})));
    QVERIFY(f.program().state.caseSaved);
}

// Tab goes left, centre, right and back to left; Shift+Tab goes the other way. A list that gains
// the focus shows its current row 0 as selected, which lets the last Ctrl+Right move А.
void TestBoard::tabGoesRoundTheLists() {
    Fixture f(keyboardCase());
    QVERIFY(activate(f));
    f.left()->setFocus();
    const std::pair<bool, BoardListView*> steps[] = {
        {true, f.centre()}, {true, f.right()}, {true, f.left()}, {false, f.right()}, {false, f.centre()}};
    for (const auto& [forward, expected] : steps) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), expected);
        QCOMPARE(expected->selectedRow(), 0); // the focused list shows its current row
    }
    // A move by key from the list Tab reached.
    QTest::keyClick(f.centre(), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(f.names(f.right()), (strings({"Право", "А"})));
}

void TestBoard::menuKeyOpensPopupAtSelection_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

// Both keys open the centre's menu, PopupMenu2, with its corner at the centre of the selected row
// in global coordinates; the left list's PopupMenu1 stays hidden. The menu is hidden afterwards so
// it does not outlast the test.
void TestBoard::menuKeyOpensPopupAtSelection() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture f(keyboardCase());
    QVERIFY(activate(f));
    f.centre()->setFocus();
    f.select(f.centre(), 2);
    QTest::keyClick(f.centre(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    auto* menu = f.form().findChild<QMenu*>(QStringLiteral("PopupMenu2"));
    QTRY_VERIFY(menu->isVisible());
    const QRect item = f.centre()->visualRect(f.centre()->model()->index(2, 0));
    QCOMPARE(menu->pos(), f.centre()->viewport()->mapToGlobal(item.center()));
    menu->hide();
    QVERIFY(!f.form().findChild<QMenu*>(QStringLiteral("PopupMenu1"))->isVisible());
}

// Widths and marks are measured on a 300-pixel bar, and an empty share text puts the mark at the
// middle, 150. In the 50 % row: 100 of the distributed 200 fills 150 pixels, and 200 undistributed
// of 400 is 50 %. In the share 1/3 row: 100 of 300 fills 100 pixels, the mark sits at 300/3 = 100,
// and 0.01 of 300.01 shows as 0,0 %. With nothing distributed the bar is empty and the party
// labels are blank.
void TestBoard::shareBarGeometry_data() {
    QTest::addColumn<QString>("share1");
    QTest::addColumn<QString>("share2");
    QTest::addColumn<QString>("undistributed");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("party1Width"); // of 300 pixels
    QTest::addColumn<int>("targetX");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("0 %") << "0"
                         << "250.5"
                         << "0"
                         << "" << false << 0 << 150
                         << strings({"Иванов 0,0 %", "Петрова 100,0 %", "Не распределено: 0,0 %"});
    QTest::newRow("50 %") << "100"
                          << "100"
                          << "200"
                          << "" << false << 150 << 150
                          << strings({"Иванов 50,0 %", "Петрова 50,0 %", "Не распределено: 50,0 %"});
    QTest::newRow("share 1/3") << "100"
                               << "200"
                               << "0.01"
                               << "1/3" << false << 100 << 100
                               << strings({"Иванов 33,3 %", "Петрова 66,7 %", "Не распределено: 0,0 %"});
    QTest::newRow("empty") << "0"
                           << "0"
                           << "12"
                           << "" << true << 0 << 150 << strings({"", "", "Не распределено: 100,0 %"});
    QTest::newRow("nothing at all") << "0"
                                    << "0"
                                    << "0"
                                    << "" << true << 0 << 150 << strings({"", "", ""});
}

// The bar's figures and labels are computed from sums and a share alone, without a window.
void TestBoard::shareBarGeometry() {
    QFETCH(QString, share1);
    QFETCH(QString, share2);
    QFETCH(QString, undistributed);
    QFETCH(QString, target);
    QFETCH(bool, empty);
    QFETCH(int, party1Width);
    QFETCH(int, targetX);
    QFETCH(QStringList, labels);
    const board::ShareBar bar = board::shareBar({Money::fromDecimalText(share1), Money::fromDecimalText(share2),
                                                 Money::fromDecimalText(undistributed), Share::parse(target),
                                                 QStringLiteral("Иванов"), QStringLiteral("Петрова")});
    QCOMPARE(bar.empty, empty);
    QCOMPARE(bar.party1Width(300), party1Width);
    QCOMPARE(bar.targetX(300), targetX);
    QCOMPARE(QStringList({bar.party1Label, bar.party2Label, bar.undistributedLabel}), labels);
}

namespace {

// Widget grabs on a high-DPI screen carry more pixels than logical points, so the point is scaled
// by the image's device pixel ratio.
QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(QPoint(x, y) * image.devicePixelRatio());
}

} // namespace

// Дом (100) is party 1's, Машина (300) party 2's, and Гараж (100) undistributed. Party 1 holds 100
// of the distributed 400 = 25 %, and 100 of the total 500 = 20 % is undistributed. The labels use
// the template's party name " . .".
void TestBoard::chartFollowsTheTotals() {
    Fixture f({{QStringLiteral("Дом"), d(100), Null, Null, i(1), Null},
               {QStringLiteral("Машина"), d(300), Null, Null, i(-1), Null},
               {QStringLiteral("Гараж"), d(100), Null, Null, Null, Null}});
    // At the designed width the instructions keep all their room.
    f.form().resize(670, f.form().height());
    QCoreApplication::processEvents();
    for (const char* name : {"LabelHint1", "LabelHint2", "LabelHint3"}) {
        auto* hint = f.form().findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(hint->width() >= hint->sizeHint().width(), name);
    }
    // A wider window gives the bar the room to the right of them.
    f.form().resize(900, f.form().height());
    QCoreApplication::processEvents();
    auto* chart = f.form().findChild<board::ShareChart*>(QStringLiteral("ChartShares"));
    QVERIFY(chart);
    QVERIFY(chart->isVisible());
    QVERIFY2(chart->width() >= 150, qPrintable(QString::number(chart->width())));
    QCOMPARE(chart->bar().party1Label, QStringLiteral(" . . 25,0 %"));
    QCOMPARE(chart->bar().undistributedLabel, QStringLiteral("Не распределено: 20,0 %"));

    // A quarter in the left list's colour, the rest in the darker blue, the mark at the middle.
    QImage image = chart->grab().toImage();
    QRect bar = chart->barRect();
    const int y = bar.center().y();
    const int quarter = bar.left() + bar.width() / 4;
    QCOMPARE(pixel(image, bar.left() + bar.width() / 8, y), board::Party1BarColour);
    QCOMPARE(pixel(image, quarter + bar.width() / 8, y), board::Party2BarColour);
    QCOMPARE(pixel(image, bar.right() - 3, y), board::Party2BarColour);
    // The mark is drawn at the bar's left edge plus the target offset, in the window text colour.
    const int mark = bar.left() + chart->bar().targetX(bar.width());
    QCOMPARE(pixel(image, mark, y), chart->palette().color(QPalette::WindowText));

    // A move redraws it from the new sums: all distributed property with party 2.
    f.select(f.left(), 0);
    // Moving Дом right leaves party 1 with 0 of 400, so even the bar's left end shows party 2's
    // colour; the bar rectangle from before the move is still used.
    f.trigger("SpeedButton3Action");
    QCOMPARE(chart->bar().party1Label, QStringLiteral(" . . 0,0 %"));
    image = chart->grab().toImage();
    QCOMPARE(pixel(image, bar.left() + 3, y), board::Party2BarColour);

    // Nothing distributed: an empty frame that says so.
    f.form().ClearDann();
    QVERIFY(chart->bar().empty);
    image = chart->grab().toImage();
    const QColor background = chart->palette().color(QPalette::Window);
    QCOMPARE(pixel(image, bar.left() + 3, y), background);
    QCOMPARE(pixel(image, bar.right() - 3, y), background);
}

// Debts of party 2: 2000000 and -500000 make 1500000 distributed, so party 1 holds 133,3 % and
// party 2 -33,3 %. With party 1 below zero, the party labels drop their percents, and the total
// -100 + 100 + 50 = 50 is all undistributed, 100 %. With both below zero, the undistributed label
// is empty too, and the note names both shares instead of one party.
void TestBoard::shareBelowZero_data() {
    QTest::addColumn<QString>("share1");
    QTest::addColumn<QString>("share2");
    QTest::addColumn<QString>("undistributed");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("debts of party 2 above its property")
        << "2000000"
        << "-500000"
        << "0" << QStringLiteral("Петрова: доля ниже нуля, долги больше имущества")
        << strings({"Иванов 133,3 %", "Петрова -33,3 %", "Не распределено: 0,0 %"});
    QTest::newRow("party 1 below zero, nothing distributed in sum")
        << "-100"
        << "100"
        << "50" << QStringLiteral("Иванов: доля ниже нуля, долги больше имущества")
        << strings({"Иванов", "Петрова", "Не распределено: 100,0 %"});
    QTest::newRow("both below zero") << "-100"
                                     << "-300"
                                     << "50" << QStringLiteral("Обе доли ниже нуля: долги больше имущества")
                                     << strings({"Иванов", "Петрова", ""});
}

// A share below zero still gives a bar that is not empty, carries the note and draws no party 1
// split.
void TestBoard::shareBelowZero() {
    QFETCH(QString, share1);
    QFETCH(QString, share2);
    QFETCH(QString, undistributed);
    QFETCH(QString, note);
    QFETCH(QStringList, labels);
    const board::ShareBar bar = board::shareBar({Money::fromDecimalText(share1), Money::fromDecimalText(share2),
                                                 Money::fromDecimalText(undistributed), Share::parse(QString()),
                                                 QStringLiteral("Иванов"), QStringLiteral("Петрова")});
    QVERIFY(!bar.empty);
    QCOMPARE(bar.negativeNote, note);
    QCOMPARE(bar.party1Width(300), 0);
    QCOMPARE(QStringList({bar.party1Label, bar.party2Label, bar.undistributedLabel}), labels);
}

// A flat whose mortgage party 1 takes with it, a loan with party 2: the totals panel's bar
// neither denies the division nor draws a split it cannot have.
void TestBoard::chartOfNegativeShareSaysSo() {
    // The loan of -500000 puts party 2 below zero, and the note uses the template's party name " .
    // .". Sampled every 4 pixels, 2 pixels inside each end, the bar shows neither party's colour.
    Fixture f({{QStringLiteral("Квартира"), d(2000000), Null, Null, i(1), Null},
               {QStringLiteral("Кредит"), d(-500000), Null, Null, i(-1), Null}});
    f.form().resize(900, f.form().height());
    QCoreApplication::processEvents();
    auto* chart = f.form().findChild<board::ShareChart*>(QStringLiteral("ChartShares"));
    QVERIFY(chart);
    QVERIFY(!chart->bar().empty);
    QCOMPARE(chart->bar().negativeNote, QStringLiteral(" . .: доля ниже нуля, долги больше имущества"));
    QCOMPARE(chart->bar().party1Label, QStringLiteral(" . . 133,3 %"));
    QCOMPARE(chart->bar().undistributedLabel, QStringLiteral("Не распределено: 0,0 %"));
    const QImage image = chart->grab().toImage();
    const QRect bar = chart->barRect();
    for (int x = bar.left() + 2; x < bar.right() - 1; x += 4) {
        QVERIFY(pixel(image, x, bar.center().y()) != board::Party1BarColour);
        QVERIFY(pixel(image, x, bar.center().y()) != board::Party2BarColour);
    }
}

// Creates the application and runs every TestBoard slot, with its _data rows, in QTest's order.
QTEST_MAIN(TestBoard)
#include "tst_board.moc"

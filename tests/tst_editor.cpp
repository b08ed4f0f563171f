// The property list window and the record dialog, driven through the real windows.
#include "board/BoardListView.h"
#include "editor/BandedHeader.h"
#include "editor/DBGridEh3.h"
#include "editor/GridColumns.h"
#include "editor/PropertyListModel.h"
#include "editor/TFormNewZap.h"
#include "editor/TFormPT.h"
#include "editor/TOKBottomDlg.h"
#include "shell/TFormMain.h"
#include "store/CaseWriter.h"
#include "store/Database.h"
#include "store/Layout.h"
#include "store/TDataModule1.h"
#include "support/DefaultLocale.h"
#include "support/LaidOut.h"
#include "support/TestProgram.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace ravnobor;
using editor::GridColumnCount;
using test::ItemRow;

namespace {

// Null QVariant used in an ItemRow where a cell is to stay NULL. Машина has no agreed price, so
// the agreed footer later sums only three rows. Гараж has neither allocation, so its 1_ц1 is still
// null after a refused entry.
const QVariant None;

// The six fields of each row are name, first price, second price, agreed price, then the values
// later read back as 1_ц1 and 2_ц1. The footers the tests expect follow from these rows. First
// price: 1000,5 + 300 + 200 + 50,25 = 1550,75. Second price: 900 + 200 + 300 + 40 = 1440. Agreed
// price: 950 + 250 + 45 = 1245, because Машина's null adds nothing.
QList<ItemRow> fourItems() {
    return {{QStringLiteral("Дом"), 1000.5, 900.0, 950.0, 0, 0},
            {QStringLiteral("Машина"), 300.0, 200.0, None, 1, -1},
            {QStringLiteral("Гараж"), 200.0, 300.0, 250.0, None, None},
            {QStringLiteral("Лодка"), 50.25, 40.0, 45.0, -1, 1}};
}

// Types as a keyboard would, Cyrillic included (QTest::keyClicks takes only ASCII).
void typeText(QWidget* to, const QString& text) {
    // Each QChar becomes one press and one release with key code 0 and the character as the event
    // text. The receiving line edit therefore inserts the text itself, with no key mapping
    // involved.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(to, &press);
        // The release follows each press so the widget sees a whole keystroke, as it would from a
        // keyboard.
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(to, &release);
    }
}

// QTest::keyClick sends the press and the release straight to the widget, so it needs no focus or
// active window.
void sendKey(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(to, key, modifiers);
}

// A whole program over a case made in code, with the list window at hand.
struct ListCase {
    // Owns the temporary files and the running program that every test works against.
    test::TestProgram tp;
    // Set from the reference that tp.start returns in the constructor. Every accessor below goes
    // through it.
    Program* program = nullptr;

    // Writes a case file from the given rows into tp's folder, starts the program on that one
    // path, then watches the list model.
    explicit ListCase(const QList<ItemRow>& rows) {
        const QString path = tp.path(QStringLiteral("case.rvb"));
        test::makeCase(path, rows);
        program = &tp.start({path});
        // The model tester is parented to the form so it lives as long as the form does. In QtTest
        // mode, any break of the item-model contract during a test becomes a test failure.
        new QAbstractItemModelTester(&model(), QAbstractItemModelTester::FailureReportingMode::QtTest, &form());
    }
    TFormPT& form() { return program->formPT(); }
    // Dereferences the form's grid pointer, so this may only be called while the form holds a
    // grid.
    editor::DBGridEh3& grid() { return *form().DBGridEh3; }
    editor::PropertyListModel& model() { return form().listModel(); }
    AppState& state() { return program->state; }

    // Opens the window the way FormActivate does and shows it, active.
    bool open() {
        // FormActivate comes first so the list is open before the window shows. The wait then
        // returns false if the window never becomes active, and callers wrap open() in QVERIFY.
        form().FormActivate();
        form().show();
        form().activateWindow();
        return QTest::qWaitForWindowActive(&form());
    }
    void close() {
        // Mirrors open() in reverse: the form's deactivation runs before it is hidden, so a test
        // can reopen it or check the stored data afterwards.
        form().FormDeactivate();
        form().hide();
    }
    QLineEdit* editCell(int row, int column) {
        // Makes the cell current with its whole row selected. It then focuses the grid and asks
        // for an editor, so the returned line edit stands on that cell. The result can be null,
        // which callers check.
        grid().selectionModel()->setCurrentIndex(model().index(row, column),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grid().setFocus();
        grid().ensureEditor();
        return grid().openEditor();
    }
    void typeInto(int row, int column, const QString& text) {
        QLineEdit* editor = editCell(row, column);
        // QVERIFY inside a void helper returns from the helper only. The calling test goes on, so
        // its later checks report any missing editor.
        QVERIFY(editor);
        // Selecting everything first makes the typed text replace the cell's value rather than
        // append to it. The text stays uncommitted in the editor until some action commits it.
        editor->selectAll();
        typeText(editor, text);
    }
    void click(const char* button) {
        // Looks up the tool button by object name among the toolbar's children. The test tells the
        // buttons apart only by these names.
        auto* tool = form().ToolBar1->findChild<QToolButton*>(QString::fromLatin1(button));
        QVERIFY(tool);
        tool->click();
    }
    QString cell(int row, int column) { return model().index(row, column).data().toString(); }
    // The footer model has a single row of per-column totals, so row 0 is always read.
    QString footer(int column) { return form().footerModel().index(0, column).data().toString(); }
    QStringList names() {
        QStringList all;
        // Goes in the model's row order, which may differ from the stored rowid order that
        // storedNames gives.
        for (int row = 0; row < model().rowCount(); ++row)
            all << cell(row, editor::GridName);
        return all;
    }

    // What the working copy holds, read apart from the program's own connection.
    QVariant stored(const QString& name, const QString& column) {
        // A read-only connection of its own reads what actually reached the working copy, not what
        // the model shows.
        store::Database db(state().workingCopyPath, store::Database::Mode::ReadOnly);
        // The column name cannot be bound as a parameter, so it is inserted into the quoted
        // identifier. The item name is bound as value 1.
        store::Statement select =
            db.prepare(QStringLiteral("SELECT \"%1\" FROM \"Таблица\" WHERE \"Наименование\" = ?").arg(column));
        select.bind(1, name);
        // Reads the first matching row only. A missing item gives the text "<no row>" instead of a
        // null, so a null check can tell "no value" from "no item".
        return select.step() ? select.value(0) : QVariant(QStringLiteral("<no row>"));
    }
    QStringList storedNames() {
        store::Database db(state().workingCopyPath, store::Database::Mode::ReadOnly);
        // Ordering by rowid gives insertion order, so added items appear last. Expected lists
        // depend on this.
        store::Statement select = db.prepare(QStringLiteral("SELECT \"Наименование\" FROM \"Таблица\" ORDER BY rowid"));
        QStringList all;
        while (select.step())
            all << select.text(0);
        return all;
    }
};

// "<caption> <price>" of the item wherever it stands on the board.
QString boardLine(ListCase& c, const QString& name) {
    // Looks through the three board lists in this order and takes the first row whose caption
    // starts with the name. The caption may carry a suffix, as in "ListView2 Машина (60 %) 180".
    for (const char* list : {"ListView1", "ListView2", "ListView3"}) {
        auto* view = c.program->formMain().findChild<board::BoardListView*>(QString::fromLatin1(list));
        // A list that is not found gives a null view, and the loop condition then skips it.
        for (int r = 0; view && r < view->model()->rowCount(); ++r) {
            const QString caption = view->model()->index(r, 0).data().toString();
            if (caption.startsWith(name))
                return QString::fromLatin1(list) + u' ' + caption + u' ' + view->model()->index(r, 1).data().toString();
        }
    }
    // Returned when no list holds the item, so a comparison fails with readable text.
    return QStringLiteral("<not on the board>");
}

// Chooses in the ownership cell's combo box with a key, as a user would.
void chooseOwnership(ListCase& c, int row, Qt::Key key) {
    // Makes the ownership cell current with its row selected, so ensureEditor opens the combo box
    // on that cell.
    c.grid().selectionModel()->setCurrentIndex(c.model().index(row, editor::GridOwnership),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    c.grid().setFocus();
    c.grid().ensureEditor();
    QComboBox* combo = nullptr; // editors closed before wait hidden for their deletion
    // The loop keeps the last visible match. Hidden combos left over from earlier cells are passed
    // over.
    for (auto* each : c.grid().findChildren<QComboBox*>(QStringLiteral("OwnershipCombo")))
        if (each->isVisible())
            combo = each;
    QVERIFY(combo);
    // The key goes to the combo itself. End picks the last choice, and Up moves one choice back.
    sendKey(combo, key);
}

void undoInList(ListCase& c) {
    // Undo is found as an action on the list window by object name, so it runs whatever the grid's
    // focus state.
    auto* undo = c.form().findChild<QAction*>(QStringLiteral("PT_Undo"));
    // As in the other helpers, a failed QVERIFY here ends only this helper.
    QVERIFY(undo);
    undo->trigger();
}

bool listViewShown(editor::DBGridEh3& grid) {
    // Every grid column must match the list view's rule, shown or hidden. One mismatch in either
    // direction gives false.
    for (int c = 0; c < GridColumnCount; ++c)
        if (grid.isColumnShown(c) != editor::shownInListView(c))
            return false;
    return true;
}

} // namespace

class TestEditor : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function. The Russian locale makes numbers read and print with a
    // decimal comma, as in "1550,75". pointLocaleInCells overrides it within its own scope.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void windowLayout();
    void footerSumsFollowEditAndDelete();
    void typedValueCommittedBefore_data();
    void typedValueCommittedBefore();
    void listWindowFromTheMainWindow();
    void mainWindowClosedOverListWindow_data();
    void mainWindowClosedOverListWindow();
    void badPriceInCellIsRefused();
    void summaryAllocationAcceptsOnlyIntegers();
    void pointLocaleInCells();
    void renameHeading_data();
    void renameHeading();
    void renameCancelled();
    void firstAllocationHasNoTitleButton();
    void viewKey_data();
    void viewKey();
    void viewKeptAcrossOpeningsAndCases();
    void contextMenuEnabling();
    void insertedRowCancelledOrPosted();
    void deleteButtonDeletesOnlyCurrentRow();
    void ctrlDeleteAsks_data();
    void ctrlDeleteAsks();
    void emptyListCommandsDoNothing();
    void valuationPopupWritesPartyNames();
    void positionBox();
    void lawColumnsAfterTheTwelve();
    void lawCellsWriteOneStepEach();
    void badLawCellIsRefused_data();
    void badLawCellIsRefused();

    void recordDialogLayout();
    void addFromListWindow();
    void editCurrentRow();
    void emptyNameAsksAgain();
    void cancelAndCloseBoxDiscard();
    void clearingNameOnEditChangesNothing();
    void badPriceKeepsTypedValues();
    void typedValuationStoredAsTyped();
    void enterAndEscapeDoNotClose();
    void helpKeepsValues();
    void addFromMainWindow();
};

void TestEditor::windowLayout() {
    // Checks the window's title, size, layout, toolbar order, footer and column widths.
    ListCase c(fourItems());
    QVERIFY(c.open());
    QCOMPARE(c.form().windowTitle(), QStringLiteral("Список имущества"));
    // Opened large enough for what it holds, every element whole and apart.
    const QSize least = c.form().minimumSizeHint();
    // Both dimensions must reach the size hint, so no element is squeezed below its minimum.
    QVERIFY(c.form().width() >= least.width() && c.form().height() >= least.height());
    const QString problem = test::layoutProblem(c.form(), test::directElements(c.form()));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The window must offer a maximize button, so it can be enlarged beyond its opening size.
    QVERIFY(c.form().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QStringList captions;
    for (QAction* act : c.form().ToolBar1->actions())
        captions << (act->isSeparator() ? QStringLiteral("|") : act->text());
    QCOMPARE(captions,
             (QStringList{QStringLiteral("Добавить"), QStringLiteral("Редактировать"), QStringLiteral("Удалить"),
                          QStringLiteral("|"), QStringLiteral("Первая"), QStringLiteral("Последняя")}));
    QVERIFY(c.form().Edit1->isReadOnly());
    auto* ok = c.form().findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    // The OK button is the default, so Enter in the window presses it.
    QVERIFY(ok && ok->isDefault());
    QVERIFY(listViewShown(c.grid()));
    // The header is exactly as tall as its heading area.
    QCOMPARE(c.grid().bandedHeader()->height(), c.grid().bandedHeader()->headingHeight());
    // The header is at least four text lines high, so multi-line headings fit.
    QVERIFY(c.grid().bandedHeader()->height() >= 4 * c.grid().fontMetrics().height());
    // Widths follow the client width in proportion to the design widths.
    const int client = c.grid().viewport()->width();
    int total = 0;
    for (int col = 0; col < GridColumnCount; ++col)
        total += c.grid().isColumnShown(col) ? c.grid().columnWidth(col) : 0;
    // The widths of the shown columns add up to exactly the viewport width. No pixel is left over
    // or cut off by rounding.
    QCOMPARE(total, client);
    // Compared as integer percentages: 131 * 100 / 720 = 18 by integer division. The first column
    // must therefore be 18 % of the client width, both now and after a resize.
    QCOMPARE(c.grid().columnWidth(0) * 100 / client, 131 * 100 / 720);
    // The footer stands under the same columns, in bold.
    for (int col = 0; col < GridColumnCount; ++col) {
        // The footer hides the same columns and gives each shown column the same width, so every
        // total sits under its column.
        QCOMPARE(c.grid().footer()->isColumnHidden(col), c.grid().isColumnHidden(col));
        if (!c.grid().isColumnHidden(col))
            QCOMPARE(c.grid().footer()->columnWidth(col), c.grid().columnWidth(col));
    }
    QVERIFY(c.grid().footer()->font().bold());
    QCOMPARE(c.footer(editor::GridName), QStringLiteral("Всего:"));
    // These are the sums from fourItems: 1550,75, 1440,00 and 1245,00, printed with two decimals
    // and a comma.
    QCOMPARE(c.footer(editor::GridPrice1), QStringLiteral("1550,75"));
    QCOMPARE(c.footer(editor::GridPrice2), QStringLiteral("1440,00"));
    QCOMPARE(c.footer(editor::GridAgreed), QStringLiteral("1245,00"));
    // The valuation column holds text, so its footer stays empty.
    QCOMPARE(c.footer(editor::GridValuation), QString());
    // The editor stands on the current cell.
    QVERIFY(c.grid().openEditor());
    // On opening, the editor already stands on the first row's name.
    QCOMPARE(c.grid().openEditor()->text(), QStringLiteral("Дом"));
    c.form().resize(900, 480);
    // The one-millisecond wait lets the pending resize and layout events run before the width
    // proportion is checked again.
    QTest::qWait(1);
    QCOMPARE(c.grid().columnWidth(0) * 100 / c.grid().viewport()->width(), 131 * 100 / 720);
    c.close();
}

void TestEditor::footerSumsFollowEditAndDelete() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    // Гараж's first price goes from 200 to 1200,5. The footer becomes 1550,75 − 200 + 1200,5 =
    // 2551,25.
    c.typeInto(2, editor::GridPrice1, QStringLiteral("1200,5"));
    // Tab commits the typed value and moves to the next column of the same row.
    sendKey(c.grid().openEditor(), Qt::Key_Tab);
    QCOMPARE(c.footer(editor::GridPrice1), QStringLiteral("2551,25"));
    QCOMPARE(c.stored(QStringLiteral("Гараж"), QStringLiteral("Цена 1")).toDouble(), 1200.5);
    // Writing a cell marks the case as changed.
    QVERIFY(!c.state().caseSaved);
    QCOMPARE(c.grid().currentIndex(), c.model().index(2, editor::GridPrice2)); // Tab went on

    // The case is marked saved again so the check after the delete shows that the delete alone
    // clears the mark.
    c.state().caseSaved = true;
    c.grid().setCurrentIndex(c.model().index(0, editor::GridName));
    // Queues the answer Yes for the confirmation that the delete button asks.
    c.tp.dialogs.nextAnswers.push_back(QMessageBox::Yes);
    c.click("SpeedButton3");
    QCOMPARE(c.names(), (QStringList{QStringLiteral("Машина"), QStringLiteral("Гараж"), QStringLiteral("Лодка")}));
    // With Дом gone, each footer loses its value. First price: 2551,25 − 1000,5 = 1550,75. Second
    // price: 1440 − 900 = 540. Agreed price: 1245 − 950 = 295.
    QCOMPARE(c.footer(editor::GridPrice1), QStringLiteral("1550,75"));
    QCOMPARE(c.footer(editor::GridPrice2), QStringLiteral("540,00"));
    QCOMPARE(c.footer(editor::GridAgreed), QStringLiteral("295,00"));
    QVERIFY(!c.state().caseSaved);
    c.close();
}

void TestEditor::typedValueCommittedBefore_data() {
    // Each row names one way of leaving a cell while typed text is still in its editor.
    QTest::addColumn<QString>("how");
    for (const char* how : {"first", "last", "ok", "close box", "escape", "insert row", "ctrl+delete cancelled",
                            "rename", "view key", "valuation popup"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void TestEditor::typedValueCommittedBefore() {
    QFETCH(QString, how);
    ListCase c(fourItems());
    QVERIFY(c.open());
    // The note typed for Машина sits uncommitted in the editor before the chosen action runs.
    c.typeInto(1, editor::GridNotes, QStringLiteral("с прицепом"));
    QLineEdit* editor = c.grid().openEditor();
    if (how == u"first")
        c.click("SpeedButton4");
    else if (how == u"last")
        c.click("SpeedButton5");
    else if (how == u"ok")
        c.form().findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    else if (how == u"close box")
        c.form().close();
    else if (how == u"escape")
        sendKey(editor, Qt::Key_Escape);
    else if (how == u"insert row")
        c.form().N1Click();
    else if (how == u"ctrl+delete cancelled")
        sendKey(editor, Qt::Key_Delete, Qt::ControlModifier);
    else if (how == u"rename")
        c.form().DBGridEh3TitleBtnClick(editor::GridName);
    else if (how == u"view key")
        sendKey(editor, Qt::Key_S, Qt::AltModifier);
    else if (how == u"valuation popup") {
        // The fourth entry of the valuation popup, the one after the two party names and the first
        // fixed entry.
        c.form().valuationPopup()->actions().at(3)->trigger();
    }
    // Whatever the action, the typed note has reached the working copy.
    QCOMPARE(c.stored(QStringLiteral("Машина"), QStringLiteral("Заметки")).toString(), QStringLiteral("с прицепом"));
    // No action added or removed a stored row. This includes an untouched inserted row and a
    // Ctrl+Delete with no confirming answer queued.
    QCOMPARE(c.storedNames().size(), 4);
    // Only OK, the close box and Escape end with the window hidden. Every other action leaves it
    // open.
    QCOMPARE(c.form().isVisible(), !(how == u"ok" || how == u"close box" || how == u"escape"));
    c.close();
}

void TestEditor::listWindowFromTheMainWindow() {
    ListCase c(fourItems());
    // The main window's action opens the list window as a dialog. The queued handler below runs in
    // its place, and its return value becomes the dialog's result.
    QAction* open = c.program->formMain().action(QStringLiteral("Serv_SI"));
    QVERIFY(open->isEnabled());
    QString shownBox;
    bool listOpenWhileShown = false;
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& form = static_cast<TFormPT&>(dialog);
        form.show();
        // The list must already be open while the dialog is shown, not only after activation.
        listOpenWhileShown = form.isListOpen();
        form.updatePositionBox();
        shownBox = form.Edit1->text();
        // Row 3 is Лодка. Its second price is set to 41, then Tab commits it.
        form.DBGridEh3->setCurrentIndex(form.listModel().index(3, editor::GridPrice2));
        form.DBGridEh3->setFocus();
        form.DBGridEh3->ensureEditor();
        // setText replaces the editor's text without key events, unlike typeInto.
        form.DBGridEh3->openEditor()->setText(QStringLiteral("41"));
        sendKey(form.DBGridEh3->openEditor(), Qt::Key_Tab);
        form.DBGridEh3->setCurrentIndex(form.listModel().index(3, editor::GridName));
        form.DBGridEh3->ensureEditor();
        // The new name is left in the editor so that pressing OK must commit it before the window
        // closes.
        form.DBGridEh3->openEditor()->setText(QStringLiteral("Лодка с мотором"));
        form.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        return form.result();
    });
    open->trigger();
    QCOMPARE(c.tp.dialogs.dialogsShown, QStringList{QStringLiteral("FormPT")});
    QVERIFY(listOpenWhileShown);
    // When shown, the position box counts from the first row of four.
    QCOMPARE(shownBox, QStringLiteral("Запись: 1 из 4"));
    // The action is checkable, and opening the list window leaves it checked.
    QVERIFY(open->isChecked());
    // After the dialog returns, the list is closed and the window hidden.
    QVERIFY(!c.form().isListOpen());
    QVERIFY(!c.form().isVisible());
    QCOMPARE(c.stored(QStringLiteral("Лодка с мотором"), QStringLiteral("Цена 2")).toDouble(), 41.0);
    // The record count the main window keeps is refreshed to the four stored rows.
    QCOMPARE(c.state().totalRecords, 4);
    // The board was reloaded: party 2's column shows the new name.
    QStringList party2;
    // The list boardItems returns for -1 holds only the boat row, and now under its new name.
    for (const auto& item : c.program->formMain().boardItems(-1))
        party2 << item.name;
    QCOMPARE(party2, QStringList{QStringLiteral("Лодка с мотором")});
    open->trigger(); // the mark flips at every use
    QVERIFY(!open->isChecked());
}

void TestEditor::mainWindowClosedOverListWindow_data() {
    // The answer given to the question whether to save the file.
    QTest::addColumn<int>("answer"); // to "Сохранить файл?"
    // Whether the main window is expected to accept its close.
    QTest::addColumn<bool>("closed");
    QTest::newRow("not saved") << int(QMessageBox::No) << true;
    QTest::newRow("cancelled") << int(QMessageBox::Cancel) << false;
}

void TestEditor::mainWindowClosedOverListWindow() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    ListCase c(fourItems());
    TFormMain& main = c.program->formMain();
    main.show();
    // The queued answer is given to the save question that closing the main window asks.
    c.tp.dialogs.nextAnswers.push_back(QMessageBox::StandardButton(answer));
    bool mainClosed = false;
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& form = static_cast<TFormPT&>(dialog);
        // Application modality makes the list window behave as it would in the modal loop.
        form.setWindowModality(Qt::ApplicationModal); // as the modal loop would
        form.show();
        form.DBGridEh3->setCurrentIndex(form.listModel().index(0, editor::GridName));
        form.DBGridEh3->setFocus();
        form.DBGridEh3->ensureEditor();
        // The name is left uncommitted in the editor when the main window is asked to close.
        form.DBGridEh3->openEditor()->setText(QStringLiteral("Дом с участком"));
        mainClosed = main.close(); // the session ends while the list window is open
        return form.result();
    });
    main.action(QStringLiteral("Serv_SI"))->trigger();
    // With No, the main window closes without saving. With Cancel, it refuses to close and stays
    // visible.
    QCOMPARE(mainClosed, closed);
    QVERIFY(!c.form().isVisible());
    QCOMPARE(main.isVisible(), !closed);
    // Exactly one message is shown, the save question. Neither the commit nor closing the list
    // asks anything else.
    QCOMPARE(c.tp.dialogs.shown.size(), 1);
    QCOMPARE(c.tp.dialogs.shown.first().text, QStringLiteral("Сохранить файл?"));
    // The typed name was committed before the case was let go.
    QCOMPARE(c.stored(QStringLiteral("Дом с участком"), QStringLiteral("Цена 1")).toDouble(), 1000.5);
}

void TestEditor::badPriceInCellIsRefused() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    // The case is marked saved so the end can show that a refused value changed nothing.
    c.state().caseSaved = true;
    c.typeInto(0, editor::GridPrice2, QStringLiteral("девятьсот"));
    c.click("SpeedButton5"); // the refusal stops the command
    QCOMPARE(c.tp.dialogs.shown.size(), 1);
    // A refused number is reported as a critical message naming the field and echoing the typed
    // text.
    QCOMPARE(c.tp.dialogs.shown.last().icon, QMessageBox::Critical);
    QCOMPARE(c.tp.dialogs.shown.last().text,
             QStringLiteral("В поле «Цена 2» должно быть число (не больше 10^15 по модулю), а введено «девятьсот»."));
    // The refusal keeps the row current and puts the stored value back in the editor. A stored 900
    // is shown as "900", without decimals.
    QCOMPARE(c.grid().currentIndex().row(), 0);
    QCOMPARE(c.grid().openEditor()->text(), QStringLiteral("900"));
    QCOMPARE(c.stored(QStringLiteral("Дом"), QStringLiteral("Цена 2")).toDouble(), 900.0);
    // The footer and the stored value are untouched, and the case stays marked saved.
    QCOMPARE(c.footer(editor::GridPrice2), QStringLiteral("1440,00"));
    QVERIFY(c.state().caseSaved);

    // Leaving the cell with Tab: told once the commit is over; the name typed before stays.
    c.typeInto(0, editor::GridName, QStringLiteral("Дом у реки"));
    // Tab commits the new name first, so that row change is stored before the next cell is tried.
    sendKey(c.grid().openEditor(), Qt::Key_Tab);
    c.typeInto(0, editor::GridPrice2, QStringLiteral("1e400"));
    // 1e400 is beyond the limit of 10^15 in absolute value that the message states, so it is
    // refused like a word.
    sendKey(c.grid().openEditor(), Qt::Key_Tab);
    // The message comes only after the commit is over, so the count is polled until it reaches
    // two.
    QTRY_COMPARE(c.tp.dialogs.shown.size(), 2);
    QVERIFY(c.tp.dialogs.shown.last().text.contains(QStringLiteral("«1e400»")));
    // The earlier name stays, and only the refused price returns to the stored 900.
    QCOMPARE(c.cell(0, editor::GridName), QStringLiteral("Дом у реки"));
    QCOMPARE(c.cell(0, editor::GridPrice2), QStringLiteral("900"));

    // Closing with a refused value keeps the window open; the next close goes through.
    c.typeInto(1, editor::GridPrice1, QStringLiteral("x"));
    // OK with a refused value pending shows the third message and keeps the window open.
    c.form().findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    QCOMPARE(c.tp.dialogs.shown.size(), 3);
    QVERIFY(c.form().isVisible());
    // The refused text is no longer in the editor, so the second OK closes the window.
    c.form().findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    QVERIFY(!c.form().isVisible());
    // Машина's first price is still the 300 from fourItems.
    QCOMPARE(c.stored(QStringLiteral("Машина"), QStringLiteral("Цена 1")).toDouble(), 300.0);
    c.close();
}

void TestEditor::summaryAllocationAcceptsOnlyIntegers() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    // Alt+S switches the list to the summary view, where the allocation columns can be edited.
    sendKey(&c.grid(), Qt::Key_S, Qt::AltModifier);
    QVERIFY(c.form().isSummaryView());
    c.typeInto(2, editor::GridFirstAllocation, QStringLiteral("1,5"));
    // The move to the first row commits the cell first, and "1,5" is refused because allocations
    // must be whole numbers.
    c.click("SpeedButton4");
    QCOMPARE(c.tp.dialogs.shown.size(), 1);
    QCOMPARE(c.tp.dialogs.shown.last().text, QStringLiteral("В поле «1_ц1» должно быть целое число, а введено «1,5»."));
    // Гараж's allocation started as NULL and stays NULL after the refusal.
    QVERIFY(c.stored(QStringLiteral("Гараж"), QStringLiteral("1_ц1")).isNull());
    c.typeInto(2, editor::GridFirstAllocation, QStringLiteral("-1"));
    c.click("SpeedButton4");
    // A negative whole number is accepted and stored as an integer.
    QCOMPARE(c.stored(QStringLiteral("Гараж"), QStringLiteral("1_ц1")).toLongLong(), -1);
    // The accepted value shows no message, so the count is still one.
    QCOMPARE(c.tp.dialogs.shown.size(), 1);
    c.close();
}

void TestEditor::pointLocaleInCells() {
    // The guard sets a default locale with a decimal point for this test, overriding the Russian
    // one set in init().
    const test::DefaultLocale point(QLocale(QLocale::English, QLocale::UnitedStates));
    ListCase c(fourItems());
    QVERIFY(c.open());
    // Cells and footer now print with a point, and typed values must use a point too.
    QCOMPARE(c.cell(0, editor::GridPrice1), QStringLiteral("1000.5"));
    QCOMPARE(c.footer(editor::GridPrice1), QStringLiteral("1550.75"));
    c.typeInto(3, editor::GridPrice1, QStringLiteral("0.75"));
    c.click("SpeedButton4");
    QCOMPARE(c.stored(QStringLiteral("Лодка"), QStringLiteral("Цена 1")).toDouble(), 0.75);
    // Лодка's first price changes from 50,25 to 0,75. The footer becomes 1550,75 − 50,25 + 0,75 =
    // 1501,25.
    QCOMPARE(c.footer(editor::GridPrice1), QStringLiteral("1501.25"));
    c.close();
}

void TestEditor::renameHeading_data() {
    // Index of the column whose heading is renamed.
    QTest::addColumn<int>("column");
    // The text entered in the rename dialog. It may contain "|", be empty, or carry blanks.
    QTest::addColumn<QString>("typed");
    QTest::newRow("without bar") << 1 << "Цена первой";
    QTest::newRow("with bar") << 0 << "Имущество|Наименование";
    QTest::newRow("empty") << 11 << "";
    QTest::newRow("blanks kept") << 4 << " Оценка  ";
}

void TestEditor::renameHeading() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    ListCase c(fourItems());
    QVERIFY(c.open());
    // The current heading text, which the dialog must offer unchanged.
    const QString before = c.state().headings[size_t(column)];
    editor::BandedHeader* header = c.grid().bandedHeader();
    QString offered;
    QColor colourWhileOpen;
    // Starts at −2, a value that is neither a column nor −1, so the check shows the handler
    // actually ran.
    int highlightedWhileOpen = -2;
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& heading = static_cast<TOKBottomDlg&>(dialog);
        offered = heading.Edit1->text();
        // Read while the dialog is open, to check that the column is highlighted only for the
        // dialog's lifetime.
        colourWhileOpen = header->sectionColour(column);
        highlightedWhileOpen = header->highlightedSection();
        heading.Edit1->setText(typed);
        return int(QDialog::Accepted);
    });
    // A click on the heading is the title button.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() - 5));
    QCOMPARE(c.tp.dialogs.dialogsShown, QStringList{QStringLiteral("OKBottomDlg")});
    QCOMPARE(offered, before);
    // While the dialog is open, the section has this colour and is reported as the highlighted
    // one.
    QCOMPARE(colourWhileOpen, QColor(167, 191, 237));
    QCOMPARE(highlightedWhileOpen, column);
    // Once the dialog closes, no section is highlighted and the colour returns to the palette's
    // button colour.
    QCOMPARE(header->highlightedSection(), -1);
    QCOMPARE(header->sectionColour(column), c.grid().palette().color(QPalette::Button));
    // State and model header hold exactly the typed text: blanks are not trimmed and an empty
    // heading is allowed.
    QCOMPARE(c.state().headings[size_t(column)], typed);
    QCOMPARE(c.model().headerData(column, Qt::Horizontal).toString(), typed);
    // Renaming a heading marks the case as changed.
    QVERIFY(!c.state().caseSaved);

    // The heading travels with the case: saved, loaded again, the same text.
    c.close();
    const QString saved = c.tp.path(QStringLiteral("saved.rvb"));
    // Setting both names lets File_SaveClick write to this path without asking for one.
    c.state().saveDialogFileName = saved;
    c.state().caseFileName = saved;
    c.program->formMain().File_SaveClick();
    // The headings are reset to the design ones so the reload below must bring the renamed heading
    // back from the file.
    c.state().headings = layout::DesignHeadings;
    c.program->formMain().NewFile();
    QCOMPARE(c.state().headings[size_t(column)], typed);
}

void TestEditor::renameCancelled() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    editor::BandedHeader* header = c.grid().bandedHeader();
    QColor colourWhileOpen;
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        // The section is highlighted while the dialog is open, even if it is then cancelled.
        colourWhileOpen = header->sectionColour(2);
        static_cast<TOKBottomDlg&>(dialog).Edit1->setText(QStringLiteral("другое"));
        // Rejecting the dialog drops the text typed into it.
        return int(QDialog::Rejected);
    });
    c.form().DBGridEh3TitleBtnClick(2);
    QCOMPARE(colourWhileOpen, QColor(167, 191, 237));
    QCOMPARE(header->sectionColour(2), c.grid().palette().color(QPalette::Button));
    // Column 2 keeps its design heading, and the case stays marked saved.
    QCOMPARE(c.state().headings[2], QStringLiteral("Цена|2 стороны"));
    QVERIFY(c.state().caseSaved);
    c.close();
}

void TestEditor::firstAllocationHasNoTitleButton() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    // The first allocation column is reachable only in the summary view.
    sendKey(&c.grid(), Qt::Key_S, Qt::AltModifier);
    editor::BandedHeader* header = c.grid().bandedHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(editor::GridFirstAllocation) + 5, 10));
    QVERIFY(c.tp.dialogs.dialogsShown.isEmpty());
    // Heading 5 keeps its name, and the case is not marked changed.
    QCOMPARE(c.state().headings[5], QStringLiteral("1_ц1"));
    QVERIFY(c.state().caseSaved);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(editor::GridFirstAllocation + 1) + 5, 10));
    QCOMPARE(c.tp.dialogs.dialogsShown, QStringList{QStringLiteral("OKBottomDlg")});
    c.close();
}

void TestEditor::viewKey_data() {
    QTest::addColumn<int>("modifiers");
    // Whether the key combination switches to the summary view.
    QTest::addColumn<bool>("switches");
    // Only plain Alt+S switches. Every other modifier set, Alt+Shift and Ctrl+Alt included, leaves
    // the view as it is.
    QTest::newRow("Alt+S") << int(Qt::AltModifier) << true;
    QTest::newRow("Ctrl+S") << int(Qt::ControlModifier) << false;
    QTest::newRow("Shift+S") << int(Qt::ShiftModifier) << false;
    QTest::newRow("Alt+Shift+S") << int(Qt::AltModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Alt+S") << int(Qt::AltModifier | Qt::ControlModifier) << false;
}

void TestEditor::viewKey() {
    QFETCH(int, modifiers);
    QFETCH(bool, switches);
    ListCase c(fourItems());
    QVERIFY(c.open());
    QVERIFY(listViewShown(c.grid()));
    c.state().caseSaved = false; // a Save would set it
    // The key goes to the open cell editor, so the view switch must work even while a cell is
    // being edited.
    sendKey(c.grid().openEditor(), Qt::Key_S, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(c.form().isSummaryView(), switches);
    if (switches) {
        for (int col = 0; col < GridColumnCount; ++col)
            QCOMPARE(c.grid().isColumnShown(col), col != editor::GridNotes);
        int total = 0;
        for (int col = 0; col < GridColumnCount; ++col)
            total += c.grid().isColumnShown(col) ? c.grid().columnWidth(col) : 0;
        // In the summary view, too, the shown column widths fill the viewport exactly.
        QCOMPARE(total, c.grid().viewport()->width());
        // A second Alt+S returns to the list view, so both cases end in the list view checked
        // below.
        sendKey(c.grid().openEditor(), Qt::Key_S, Qt::KeyboardModifiers(modifiers));
    }
    QVERIFY(listViewShown(c.grid()));
    QVERIFY(c.tp.dialogs.shown.isEmpty()); // Ctrl+S saves nothing here
    // No message, no file request and no saved mark: Ctrl+S in this window saves nothing.
    QVERIFY(c.tp.dialogs.fileRequests.isEmpty());
    QVERIFY(!c.state().caseSaved);
    QCOMPARE(c.storedNames().size(), 4);
    c.close();
}

void TestEditor::viewKeptAcrossOpeningsAndCases() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    // The view chosen here must survive a reopening and the creation of a new case.
    sendKey(&c.grid(), Qt::Key_S, Qt::AltModifier);
    c.close();
    QVERIFY(c.open());
    QVERIFY(c.form().isSummaryView());
    c.close();
    // A new case is created while the list window is closed, and it opens with no rows.
    c.program->formMain().File_CreateClick();
    QVERIFY(c.open());
    QVERIFY(c.form().isSummaryView());
    QCOMPARE(c.model().rowCount(), 0);
    c.close();
}

void TestEditor::contextMenuEnabling() {
    // Starts with an empty case, so the menu opens over a grid with no rows.
    ListCase c({});
    QVERIFY(c.open());
    // The event carries both the position in the viewport and the matching global position, as a
    // real right-click would.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), c.grid().viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(c.grid().viewport(), &event);
    QMenu* menu = c.form().PopupMenu1;
    // Polled, because the menu may show after the event has returned.
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("N1"))->isEnabled());
    // On an empty list, inserting is allowed and deleting is not.
    QVERIFY(!menu->findChild<QAction*>(QStringLiteral("N2"))->isEnabled());
    menu->findChild<QAction*>(QStringLiteral("N1"))->trigger();
    menu->close();
    QCOMPARE(c.model().rowCount(), 1);
    // The new row is not yet stored, so its row header shows "*".
    QCOMPARE(c.model().headerData(0, Qt::Vertical).toString(), QStringLiteral("*"));
    c.form().updatePositionBox();
    // A row that is not yet stored counts as no record. The text begins with a blank.
    QCOMPARE(c.form().Edit1->text(), QStringLiteral(" нет записей"));
    // An untouched new row is no row to delete: the menu still offers no delete.
    c.form().PopupMenu1Popup();
    QVERIFY(!menu->findChild<QAction*>(QStringLiteral("N2"))->isEnabled());

    c.typeInto(0, editor::GridName, QStringLiteral("Стол"));
    c.form().PopupMenu1Popup();
    QVERIFY(!menu->findChild<QAction*>(QStringLiteral("N2"))->isEnabled()); // not posted yet
    // Moving to the first row posts the typed row, and only then can it be deleted.
    c.click("SpeedButton4");
    c.form().PopupMenu1Popup();
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("N2"))->isEnabled());
    QCOMPARE(c.storedNames(), QStringList{QStringLiteral("Стол")});
    c.tp.dialogs.nextAnswers.push_back(QMessageBox::Ok);
    menu->findChild<QAction*>(QStringLiteral("N2"))->trigger();
    // The menu's delete asks in its own words with OK and Cancel, unlike the toolbar's Yes/No
    // question.
    QCOMPARE(c.tp.dialogs.shown.last().text, QStringLiteral("Delete record?"));
    QCOMPARE(c.tp.dialogs.shown.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QVERIFY(c.storedNames().isEmpty());
    c.close();
}

void TestEditor::insertedRowCancelledOrPosted() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    // Row 1 is current, but the inserted row is added at the end, becoming row 4.
    c.grid().setCurrentIndex(c.model().index(1, editor::GridName));
    c.form().N1Click();
    QCOMPARE(c.model().rowCount(), 5);
    QCOMPARE(c.grid().currentIndex().row(), 4);
    QVERIFY(c.grid().openEditor());
    // Leaving an untouched new row cancels it. Nothing is stored and the case stays marked saved.
    c.grid().setCurrentIndex(c.model().index(0, editor::GridName)); // leaving it untouched cancels it
    QCOMPARE(c.model().rowCount(), 4);
    QCOMPARE(c.storedNames().size(), 4);
    QVERIFY(c.state().caseSaved);

    c.form().N1Click();
    c.typeInto(4, editor::GridName, QStringLiteral("Сарай"));
    // Tab posts the name and moves on to the first price of the same new row.
    sendKey(c.grid().openEditor(), Qt::Key_Tab);
    // Typed without selectAll, the text lands in the new row's empty first price.
    typeText(c.grid().openEditor(), QStringLiteral("12,5"));
    // Moving up commits the price and posts the row, so both reach the file. The footer becomes
    // 1550,75 + 12,5 = 1563,25.
    sendKey(c.grid().openEditor(), Qt::Key_Up);
    QCOMPARE(c.storedNames().last(), QStringLiteral("Сарай"));
    QCOMPARE(c.stored(QStringLiteral("Сарай"), QStringLiteral("Цена 1")).toDouble(), 12.5);
    QCOMPARE(c.footer(editor::GridPrice1), QStringLiteral("1563,25"));
    QVERIFY(!c.state().caseSaved);

    // A new row typed into and then closed with the window is kept.
    c.form().N1Click();
    c.typeInto(5, editor::GridName, QStringLiteral("Баня"));
    // Escape closes the window. A new row that has been typed into is posted, not dropped.
    sendKey(c.grid().openEditor(), Qt::Key_Escape);
    QCOMPARE(c.storedNames().last(), QStringLiteral("Баня"));
    c.close();
}

void TestEditor::deleteButtonDeletesOnlyCurrentRow() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    QItemSelectionModel* selection = c.grid().selectionModel();
    // Row 1 is current, and rows 0 and 3 are added to the selection, so three rows are selected.
    selection->setCurrentIndex(c.model().index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->select(c.model().index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(c.model().index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(selection->selectedRows().size(), 3);
    // The No answer is queued first, so the first press must delete nothing.
    c.tp.dialogs.nextAnswers.push_back(QMessageBox::No);
    c.click("SpeedButton3");
    // The toolbar's delete asks its own question with Yes and No.
    QCOMPARE(c.tp.dialogs.shown.last().caption, QStringLiteral("Вопрос"));
    QCOMPARE(c.tp.dialogs.shown.last().icon, QMessageBox::Question);
    QCOMPARE(c.tp.dialogs.shown.last().text, QStringLiteral("Вы действительно хотите удалить запись из таблицы?"));
    QCOMPARE(c.tp.dialogs.shown.last().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(c.storedNames().size(), 4);
    c.tp.dialogs.nextAnswers.push_back(QMessageBox::Yes);
    c.click("SpeedButton3");
    // Yes removes only the current row, Машина. The other selected rows stay.
    QCOMPARE(c.storedNames(), (QStringList{QStringLiteral("Дом"), QStringLiteral("Гараж"), QStringLiteral("Лодка")}));
    QCOMPARE(c.names(), c.storedNames());
    c.close();
}

void TestEditor::ctrlDeleteAsks_data() {
    // Rows to select. The first becomes the current row, with its editor open.
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("left");
    const QStringList all = {QStringLiteral("Дом"), QStringLiteral("Машина"), QStringLiteral("Гараж"),
                             QStringLiteral("Лодка")};
    QTest::newRow("one, OK") << QList<int>{2} << true << "Delete record?" << QStringList{all[0], all[1], all[3]};
    QTest::newRow("one, Cancel") << QList<int>{2} << false << "Delete record?" << all;
    // Deleting rows 2, 0 and 3 together leaves only Машина.
    QTest::newRow("three, OK") << QList<int>{2, 0, 3} << true << "Delete all selected records?" << QStringList{all[1]};
    QTest::newRow("three, Cancel") << QList<int>{2, 0, 3} << false << "Delete all selected records?" << all;
}

void TestEditor::ctrlDeleteAsks() {
    QFETCH(QList<int>, selected);
    QFETCH(bool, confirm);
    QFETCH(QString, question);
    QFETCH(QStringList, left);
    ListCase c(fourItems());
    QVERIFY(c.open());
    // Opens the editor on the first selected row, making it current.
    QLineEdit* editor = c.editCell(selected.first(), editor::GridName);
    QItemSelectionModel* selection = c.grid().selectionModel();
    // Adds the listed rows to the selection. The current row is already selected, so selecting it
    // again changes nothing.
    for (int row : selected)
        selection->select(c.model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    c.tp.dialogs.nextAnswers.push_back(confirm ? QMessageBox::Ok : QMessageBox::Cancel);
    // The editor's text before the key, to show that a cancelled Ctrl+Delete removed no word from
    // it.
    const QString typed = editor->text();
    sendKey(editor, Qt::Key_Delete, Qt::ControlModifier); // not the line edit's "delete word"
    // One question, whose text depends on whether one row or several are selected.
    QCOMPARE(c.tp.dialogs.shown.size(), 1);
    QCOMPARE(c.tp.dialogs.shown.last().text, question);
    QCOMPARE(c.tp.dialogs.shown.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(c.storedNames(), left);
    QCOMPARE(c.names(), left);
    if (!confirm)
        QCOMPARE(editor->text(), typed);
    c.close();
}

void TestEditor::emptyListCommandsDoNothing() {
    ListCase c({});
    QVERIFY(c.open());
    // Edit, delete, first and last on an empty list, then the menu's delete and Ctrl+Delete on the
    // grid.
    c.click("SpeedButton2");
    c.click("SpeedButton3");
    c.click("SpeedButton4");
    c.click("SpeedButton5");
    c.form().N2Click();
    sendKey(&c.grid(), Qt::Key_Delete, Qt::ControlModifier);
    // The same commands are tried again over a blank new row, which counts as no row.
    c.form().N1Click(); // a blank new row is no row either
    c.click("SpeedButton2");
    c.click("SpeedButton3");
    sendKey(c.grid().openEditor(), Qt::Key_Delete, Qt::ControlModifier);
    // None of them shows a message or a dialog, stores anything, or marks the case changed.
    QVERIFY(c.tp.dialogs.shown.isEmpty());
    QVERIFY(c.tp.dialogs.dialogsShown.isEmpty());
    QVERIFY(c.storedNames().isEmpty());
    QVERIFY(c.state().caseSaved);
    c.close();
    // Closing the window drops the blank row, so the model is empty again.
    QCOMPARE(c.model().rowCount(), 0);
}

void TestEditor::valuationPopupWritesPartyNames() {
    ListCase c(fourItems());
    // The names are set before opening, so the valuation popup lists them. The second name
    // contains "&".
    c.form().setPartyNames(QStringLiteral("Иванов И. И."), QStringLiteral("ООО «Рога & копыта»"));
    QVERIFY(c.open());
    QLineEdit* editor = c.editCell(1, editor::GridValuation);
    QVERIFY(editor);
    // The drop-down is an action on the valuation editor, found by object name.
    auto* dropDown = editor->findChild<QAction*>(QStringLiteral("ValuationDropDown"));
    QVERIFY(dropDown);
    QMenu* popup = c.form().valuationPopup();
    // The test fixes the popup's object name.
    QCOMPARE(popup->objectName(), QStringLiteral("PopupMenu1"));
    dropDown->trigger();
    QTRY_VERIFY(popup->isVisible());
    QStringList captions;
    for (QAction* item : popup->actions())
        captions << item->text();
    // In the caption, "&" is doubled so Qt shows it as a literal ampersand rather than a shortcut
    // mark. The stored text keeps a single "&".
    QCOMPARE(captions, (QStringList{QStringLiteral("Иванов И. И."), QStringLiteral("ООО «Рога && копыта»"),
                                    QStringLiteral("Риэлтер"), QStringLiteral("Эксперт")}));
    // Choosing an entry writes it at once to row 1's valuation, to the file, to the cell and to
    // the open editor.
    popup->actions().at(0)->trigger();
    popup->close();
    QCOMPARE(c.stored(QStringLiteral("Машина"), QStringLiteral("Оценка")).toString(), QStringLiteral("Иванов И. И."));
    QCOMPARE(c.cell(1, editor::GridValuation), QStringLiteral("Иванов И. И."));
    QCOMPARE(c.grid().openEditor()->text(), QStringLiteral("Иванов И. И."));
    // Writing from the popup marks the case as changed.
    QVERIFY(!c.state().caseSaved);
    popup->actions().at(1)->trigger();
    QCOMPARE(c.stored(QStringLiteral("Машина"), QStringLiteral("Оценка")).toString(),
             QStringLiteral("ООО «Рога & копыта»"));
    c.close();
}

void TestEditor::lawColumnsAfterTheTwelve() {
    ListCase c(fourItems());
    c.form().setPartyNames(QStringLiteral("Иванов И. И."), QStringLiteral("Петрова А. Ю."));
    QVERIFY(c.open());
    // Beyond the base grid columns, the model has four more: ownership, lien, the part that is not
    // divided, and creditor.
    QCOMPARE(c.model().columnCount(), GridColumnCount + 4);
    QStringList captions;
    // The loop relies on these four columns being contiguous from GridOwnership to GridCreditor.
    for (int col = editor::GridOwnership; col <= editor::GridCreditor; ++col) {
        captions << c.model().headerData(col, Qt::Horizontal).toString();
        QVERIFY(c.grid().isColumnShown(col));
        // None of the four columns has a footer sum.
        QCOMPARE(c.footer(col), QString());
    }
    QCOMPARE(captions, (QStringList{QStringLiteral("Принадлежность"), QStringLiteral("Обременение"),
                                    QStringLiteral("Не делится"), QStringLiteral("Кредитор")}));
    // Дом has no stored ownership, so it shows the first choice, "общее".
    QCOMPARE(c.cell(0, editor::GridOwnership), QStringLiteral("общее"));
    QCOMPARE(c.cell(0, editor::GridLien), QString());
    // The choices are the common one, then one personal choice for each party in order.
    // chooseOwnership's End and Up rely on this order.
    QCOMPARE(c.model().ownershipChoices(), (QStringList{QStringLiteral("общее"), QStringLiteral("личное Иванов И. И."),
                                                        QStringLiteral("личное Петрова А. Ю.")}));
    // A fixed caption is no heading to rename.
    c.grid().bandedHeader()->sectionClicked(editor::GridLien);
    QVERIFY(c.tp.dialogs.dialogsShown.isEmpty());
    // The four captions never enter the headings, so the list keeps GridColumnCount entries.
    QCOMPARE(c.state().headings.size(), size_t(GridColumnCount));
    c.close();
}

void TestEditor::lawCellsWriteOneStepEach() {
    ListCase c(fourItems());
    c.form().setPartyNames(QStringLiteral("Иванов И. И."), QStringLiteral("Петрова А. Ю."));
    QVERIFY(c.open());
    const QString house = QStringLiteral("Дом");
    const QString before = boardLine(c, house);
    // Before any change, Дом stands on the first list at its first price of 1000,5.
    QCOMPARE(before, QStringLiteral("ListView1 Дом 1000,5"));

    // A lien of 100,5 lowers the board value to 1000,5 − 100,5 = 900.
    c.typeInto(0, editor::GridLien, QStringLiteral("100,5"));
    sendKey(c.grid().openEditor(), Qt::Key_Tab);
    QCOMPARE(c.stored(house, QStringLiteral("Обременение")).toDouble(), 100.5);
    QCOMPARE(c.cell(0, editor::GridLien), QStringLiteral("100,5"));
    QCOMPARE(boardLine(c, house), QStringLiteral("ListView1 Дом 900"));
    QVERIFY(!c.state().caseSaved);

    // A tenth that is not divided brings the board to 799,95. That is 1000,5 − 100,5 − 100,05, so
    // the tenth is taken of the full 1000,5, not of the 900.
    c.typeInto(0, editor::GridNotDivided, QStringLiteral("1/10"));
    sendKey(c.grid().openEditor(), Qt::Key_Tab);
    QCOMPARE(c.stored(house, QStringLiteral("Не делится")).toString(), QStringLiteral("1/10"));
    QCOMPARE(boardLine(c, house), QStringLiteral("ListView1 Дом 799,95"));

    // The creditor is text as typed, trimmed; it changes no value.
    c.typeInto(0, editor::GridCreditor, QStringLiteral(" ПАО Банк, договор 7 "));
    sendKey(c.grid().openEditor(), Qt::Key_Tab);
    QCOMPARE(c.stored(house, QStringLiteral("Кредитор")).toString(), QStringLiteral("ПАО Банк, договор 7"));
    QCOMPARE(c.cell(0, editor::GridCreditor), QStringLiteral("ПАО Банк, договор 7"));
    QCOMPARE(boardLine(c, house), QStringLiteral("ListView1 Дом 799,95"));
    // Each undo reverses one cell's commit, the latest first: here the creditor, then the part,
    // then the lien.
    undoInList(c);
    QVERIFY(c.stored(house, QStringLiteral("Кредитор")).isNull());

    undoInList(c);
    QVERIFY(c.stored(house, QStringLiteral("Не делится")).isNull());
    QCOMPARE(c.cell(0, editor::GridNotDivided), QString());
    QCOMPARE(c.stored(house, QStringLiteral("Обременение")).toDouble(), 100.5);
    undoInList(c);
    QVERIFY(c.stored(house, QStringLiteral("Обременение")).isNull());
    QCOMPARE(c.cell(0, editor::GridLien), QString());
    // After three undos, the board line is back to what it was before the changes.
    QCOMPARE(boardLine(c, house), before);

    // Made personal, the item leaves the division in both variants in the same step.
    const QString car = QStringLiteral("Машина");
    QCOMPARE(boardLine(c, car), QStringLiteral("ListView2 Машина 300"));
    // Stores a share of 60 for Машина straight through the data writer, without the grid. The undo
    // at the end must restore it.
    c.program->dataModule().writer().update(store::CaseTable::Property, 2,
                                            {{QStringLiteral("1_доля"), QStringLiteral("60")}});
    // End picks the last choice, the second party's personal ownership. That is stored as 2,
    // clears the share, and sets both allocations to 0.
    chooseOwnership(c, 1, Qt::Key_End);
    QVERIFY(c.stored(car, QStringLiteral("1_доля")).isNull());
    QCOMPARE(c.stored(car, QStringLiteral("Принадлежность")).toLongLong(), 2);
    QCOMPARE(c.stored(car, QStringLiteral("1_ц1")).toLongLong(), 0);
    QCOMPARE(c.stored(car, QStringLiteral("2_ц1")).toLongLong(), 0);
    QCOMPARE(c.cell(1, editor::GridOwnership), QStringLiteral("личное Петрова А. Ю."));
    // Personal ownership moves the item to the third list with "(личное)" in its caption.
    QCOMPARE(boardLine(c, car), QStringLiteral("ListView3 Машина (личное) 300"));
    // Up moves one choice back to the first party's personal ownership, stored as 1, and the item
    // moves to the second list.
    chooseOwnership(c, 1, Qt::Key_Up);
    QCOMPARE(c.stored(car, QStringLiteral("Принадлежность")).toLongLong(), 1);
    QCOMPARE(boardLine(c, car), QStringLiteral("ListView2 Машина (личное) 300"));
    undoInList(c);
    QCOMPARE(c.stored(car, QStringLiteral("Принадлежность")).toLongLong(), 2);
    // One undo brings back the common ownership together with both allocations and the share, all
    // in one step.
    undoInList(c);
    QVERIFY(c.stored(car, QStringLiteral("Принадлежность")).isNull());
    QCOMPARE(c.stored(car, QStringLiteral("1_ц1")).toLongLong(), 1);
    QCOMPARE(c.stored(car, QStringLiteral("2_ц1")).toLongLong(), -1);
    QCOMPARE(c.stored(car, QStringLiteral("1_доля")).toString(), QStringLiteral("60"));
    QCOMPARE(c.cell(1, editor::GridOwnership), QStringLiteral("общее"));
    // With a 60 % share, the board shows 300 × 0,6 = 180.
    QCOMPARE(boardLine(c, car), QStringLiteral("ListView2 Машина (60 %) 180"));
    // None of these law cells showed a message.
    QVERIFY(c.tp.dialogs.shown.isEmpty());
    c.close();
}

void TestEditor::badLawCellIsRefused_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // A lien that is not a number is refused with the same message as the prices.
    QTest::newRow("lien not a number")
        << int(editor::GridLien) << QStringLiteral("abc")
        << QStringLiteral("В поле «Обременение» должно быть число (не больше 10^15 по модулю), а введено «abc».");
    // A negative lien is refused with a message of its own.
    QTest::newRow("negative lien") << int(editor::GridLien) << QStringLiteral("-5")
                                   << QStringLiteral("Обременение не может быть отрицательным: «-5».");
    // A part equal to the whole is refused: the part must be greater than 0 and less than the
    // whole.
    QTest::newRow("whole part") << int(editor::GridNotDivided) << QStringLiteral("1/1")
                                << QStringLiteral("«1/1» не годится для поля «Не делится»: введите часть имущества, "
                                                  "которая не делится, процентом (например, 12,5) или дробью "
                                                  "(например, 1/10), больше 0 и меньше целого.");
}

void TestEditor::badLawCellIsRefused() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ListCase c(fourItems());
    QVERIFY(c.open());
    // The case is marked saved so the end can show that the refusal changed nothing.
    c.state().caseSaved = true;
    // Row 2 is Гараж, which has neither a lien nor an undivided part.
    c.typeInto(2, column, typed);
    c.click("SpeedButton5"); // the refusal stops the command
    QCOMPARE(c.tp.dialogs.shown.size(), 1);
    QCOMPARE(c.tp.dialogs.shown.last().icon, QMessageBox::Critical);
    QCOMPARE(c.tp.dialogs.shown.last().text, message);
    QCOMPARE(c.grid().currentIndex().row(), 2);
    // After the refusal, the editor goes back to the stored value, which is empty here.
    QCOMPARE(c.grid().openEditor()->text(), QString());
    const QString garage = QStringLiteral("Гараж");
    QVERIFY(c.stored(garage, QStringLiteral("Обременение")).isNull());
    QVERIFY(c.stored(garage, QStringLiteral("Не делится")).isNull());
    // Гараж's board value stays its first price of 200.
    QCOMPARE(boardLine(c, garage), QStringLiteral("ListView1 Гараж 200"));
    QVERIFY(c.state().caseSaved);
    c.close();
}

void TestEditor::positionBox() {
    ListCase c(fourItems());
    c.form().updatePositionBox(); // list closed: nothing to write
    QCOMPARE(c.form().Edit1->text(), QString());
    QVERIFY(c.open());
    c.grid().setCurrentIndex(c.model().index(3, 1));
    // The count is zeroed so the check shows the main window's timer tick recomputes it.
    c.state().totalRecords = 0;
    c.program->formMain().Timer1Timer(); // the tick writes the box
    // The fourth of four rows is current.
    QCOMPARE(c.form().Edit1->text(), QStringLiteral("Запись: 4 из 4"));
    QCOMPARE(c.state().totalRecords, 4);
    c.grid().setCurrentIndex(c.model().index(1, 1));
    c.form().updatePositionBox();
    QCOMPARE(c.form().Edit1->text(), QStringLiteral("Запись: 2 из 4"));
    // While the current row is a new, unposted row, the box shows the no-record text.
    c.form().N1Click();
    c.form().updatePositionBox();
    QCOMPARE(c.form().Edit1->text(), QStringLiteral(" нет записей"));
    c.close();
    // A second program over an empty case. The box shows the same text there, and the count is 0.
    ListCase empty({});
    QVERIFY(empty.open());
    empty.form().updatePositionBox();
    QCOMPARE(empty.form().Edit1->text(), QStringLiteral(" нет записей"));
    QCOMPARE(empty.state().totalRecords, 0);
    empty.close();
}

void TestEditor::recordDialogLayout() {
    ListCase c(fourItems());
    TFormNewZap& zap = c.program->formNewZap();
    // Equal minimum and maximum sizes keep the record dialog at a fixed size.
    QCOMPARE(zap.minimumSize(), zap.maximumSize());
    // The text fields are limited to the lengths the store layout defines.
    QCOMPARE(zap.Edit_Naim->maxLength(), layout::NameLength);
    QCOMPARE(zap.Edit_Zam->maxLength(), layout::LongTextLength);
    QStringList entries;
    for (int i = 0; i < zap.ComboBox_Oc->count(); ++i)
        entries << zap.ComboBox_Oc->itemText(i);
    // Start-up has named the parties of the case: natural persons with empty names.
    QCOMPARE(entries, (QStringList{QStringLiteral(" . ."), QStringLiteral(" . ."), QStringLiteral("Риэлтер"),
                                   QStringLiteral("Эксперт")}));
    // Party names replace the first two valuation entries, and the fixed entries after them stay.
    zap.setPartyNames(QStringLiteral("Петров"), QStringLiteral("Сидорова"));
    QCOMPARE(zap.ComboBox_Oc->itemText(0), QStringLiteral("Петров"));
    QCOMPARE(zap.ComboBox_Oc->itemText(1), QStringLiteral("Сидорова"));
    // The valuation combo is editable, so free text can be stored as typed.
    QVERIFY(zap.ComboBox_Oc->isEditable());
    // No button is a default or auto-default button, so Enter presses none of them.
    for (QPushButton* button : {zap.Button1, zap.Button2, zap.Button3})
        QVERIFY(!button->isDefault() && !button->autoDefault());

    zap.show();
    QVERIFY(QTest::qWaitForWindowActive(&zap));
    const QString problem = test::layoutProblem(zap, test::directElements(zap));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    zap.Edit_Naim->setFocus();
    // Eight Tabs from the name field must visit the fields in this order.
    QList<QWidget*> order{zap.Edit_Naim};
    for (int i = 0; i < 8; ++i) {
        sendKey(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // Focus lands on the combo's inner line edit, which is recorded as the combo itself.
        order << (focus == zap.ComboBox_Oc->lineEdit() ? zap.ComboBox_Oc : focus);
    }
    QCOMPARE(order, (QList<QWidget*>{zap.Edit_Naim, zap.Edit_Zam, zap.Button1, zap.Button2, zap.Edit_C1, zap.Edit_C2,
                                     zap.Edit_CS, zap.ComboBox_Oc, zap.Button3}));
    zap.hide();
}

void TestEditor::addFromListWindow() {
    ListCase c(fourItems());
    // Set before the dialog opens. The labels read it each time the dialog is shown.
    c.state().currencySuffix = QStringLiteral("ЕВРО");
    QVERIFY(c.open());
    c.state().caseSaved = true;
    editor::ItemFields prepared;
    QString caption;
    QStringList currency;
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& zap = static_cast<TFormNewZap&>(dialog);
        // A new record starts with an empty name, prices of "0", the valuation "Эксперт" and empty
        // notes.
        prepared = zap.fields();
        caption = zap.windowTitle();
        currency = {zap.Lab1->text(), zap.Lab2->text(), zap.Lab3->text()};
        zap.Edit_Naim->setText(QStringLiteral("Дача"));
        // Only the name is filled in before OK, so the other fields keep their prepared values.
        zap.Button1->click();
        return zap.result();
    });
    c.click("SpeedButton1");
    QCOMPARE(caption, QStringLiteral("Введите новую запись"));
    QCOMPARE(prepared, (editor::ItemFields{QString(), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("Эксперт"), QString()}));
    QCOMPARE(currency, (QStringList{QStringLiteral("ЕВРО"), QStringLiteral("ЕВРО"), QStringLiteral("ЕВРО")}));
    QCOMPARE(c.storedNames().last(), QStringLiteral("Дача"));
    // The prices are stored as the number 0.0 itself, not as text.
    for (const char* price : {"Цена 1", "Цена 2", "Согласованная цена"})
        QCOMPARE(c.stored(QStringLiteral("Дача"), QString::fromUtf8(price)), QVariant(0.0));
    QCOMPARE(c.stored(QStringLiteral("Дача"), QStringLiteral("Оценка")).toString(), QStringLiteral("Эксперт"));
    QCOMPARE(c.stored(QStringLiteral("Дача"), QStringLiteral("Заметки")).toString(), QString());
    // Adding through the dialog leaves both allocations NULL.
    QVERIFY(c.stored(QStringLiteral("Дача"), QStringLiteral("1_ц1")).isNull());
    QVERIFY(c.stored(QStringLiteral("Дача"), QStringLiteral("2_ц1")).isNull());
    // The new row is made current at the end, as row 4, right after the dialog.
    QCOMPARE(c.grid().currentIndex().row(), 4); // the grid shows the row at once
    QCOMPARE(c.cell(4, editor::GridName), QStringLiteral("Дача"));
    QVERIFY(!c.state().caseSaved);

    // The currency labels follow a later change of currency.
    c.state().currencySuffix = QStringLiteral("грн.");
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        currency = {static_cast<TFormNewZap&>(dialog).Lab3->text()};
        // A rejected dialog adds nothing, so there are still five stored rows.
        return int(QDialog::Rejected);
    });
    c.click("SpeedButton1");
    QCOMPARE(currency, QStringList{QStringLiteral("грн.")});
    QCOMPARE(c.storedNames().size(), 5);
    c.close();
}

void TestEditor::editCurrentRow() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    // The current cell is in row 0, so the dialog edits Дом.
    c.grid().setCurrentIndex(c.model().index(0, editor::GridPrice1));
    editor::ItemFields shown;
    QString caption;
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& zap = static_cast<TFormNewZap&>(dialog);
        shown = zap.fields();
        caption = zap.windowTitle();
        zap.Edit_C2->setText(QStringLiteral("950,5"));
        zap.Edit_Zam->setText(QStringLiteral("два этажа"));
        zap.Button1->click();
        return zap.result();
    });
    c.click("SpeedButton2");
    QCOMPARE(caption, QStringLiteral("Редактирование записи"));
    // Stored prices are shown in the locale's format: 1000,5, 900 and 950. The valuation and notes
    // are empty.
    QCOMPARE(shown, (editor::ItemFields{QStringLiteral("Дом"), QStringLiteral("1000,5"), QStringLiteral("900"),
                                        QStringLiteral("950"), QString(), QString()}));
    QCOMPARE(c.stored(QStringLiteral("Дом"), QStringLiteral("Цена 2")).toDouble(), 950.5);
    QCOMPARE(c.stored(QStringLiteral("Дом"), QStringLiteral("Цена 1")).toDouble(), 1000.5);
    QCOMPARE(c.stored(QStringLiteral("Дом"), QStringLiteral("Заметки")).toString(), QStringLiteral("два этажа"));
    QCOMPARE(c.stored(QStringLiteral("Дом"), QStringLiteral("1_ц1")).toLongLong(), 0); // no allocation written
    // Only the second price changed: 1440 − 900 + 950,5 = 1490,5.
    QCOMPARE(c.footer(editor::GridPrice2), QStringLiteral("1490,50"));
    QCOMPARE(c.cell(0, editor::GridNotes), QStringLiteral("два этажа"));
    QCOMPARE(c.storedNames().size(), 4);
    c.close();
}

void TestEditor::emptyNameAsksAgain() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    editor::ItemFields second;
    // The first handler presses OK with an empty name. The second receives the dialog when it
    // comes back.
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& zap = static_cast<TFormNewZap&>(dialog);
        zap.Edit_C1->setText(QStringLiteral("12"));
        zap.Edit_Zam->setText(QStringLiteral("без имени"));
        zap.Button1->click();
        return zap.result();
    });
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        second = static_cast<TFormNewZap&>(dialog).fields();
        return int(QDialog::Rejected);
    });
    // The warning reopens the dialog with the values typed before, and the second handler then
    // cancels it.
    c.click("SpeedButton1");
    QCOMPARE(c.tp.dialogs.shown.size(), 1);
    QCOMPARE(c.tp.dialogs.shown.first().text, QStringLiteral("Введите наименование имущества"));
    QCOMPARE(c.tp.dialogs.shown.first().icon, QMessageBox::Warning);
    QCOMPARE(second, (editor::ItemFields{QString(), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("0"),
                                         QStringLiteral("Эксперт"), QStringLiteral("без имени")}));
    QCOMPARE(c.tp.dialogs.dialogsShown.size(), 2);
    QCOMPARE(c.storedNames().size(), 4);
    // Nothing is stored, and the case stays marked saved.
    QVERIFY(c.state().caseSaved);
    c.close();
}

void TestEditor::cancelAndCloseBoxDiscard() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    for (const char* how : {"Отмена", "close box"}) {
        // The C string is captured by value. The comparison through string_view compares the text,
        // not the pointer.
        c.tp.dialogs.nextDialogs.push_back([how](QDialog& dialog) {
            auto& zap = static_cast<TFormNewZap&>(dialog);
            zap.show();
            zap.Edit_Naim->setText(QStringLiteral("Дача"));
            if (how == std::string_view("close box"))
                zap.close();
            else
                zap.Button2->click();
            return zap.result();
        });
        c.click("SpeedButton1");
    }
    // Both the Cancel button and the close box discard the typed name without asking anything.
    QCOMPARE(c.tp.dialogs.dialogsShown.size(), 2);
    QVERIFY(c.tp.dialogs.shown.isEmpty());
    QCOMPARE(c.storedNames().size(), 4);
    QVERIFY(c.state().caseSaved);
    c.close();
}

void TestEditor::clearingNameOnEditChangesNothing() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    // Row 2 is Гараж, which the dialog will edit.
    c.grid().setCurrentIndex(c.model().index(2, 0));
    c.tp.dialogs.nextDialogs.push_back([](QDialog& dialog) {
        auto& zap = static_cast<TFormNewZap&>(dialog);
        // An emptied name is refused on edit just as on add.
        zap.Edit_Naim->clear();
        zap.Edit_C1->setText(QStringLiteral("1"));
        zap.Button1->click();
        return zap.result();
    });
    c.click("SpeedButton2"); // no second answer queued: the dialog comes back and is closed
    QCOMPARE(c.tp.dialogs.shown.size(), 1);
    QCOMPARE(c.tp.dialogs.shown.first().text, QStringLiteral("Введите наименование имущества"));
    // Neither the price typed in the refused dialog nor any other change reaches Гараж.
    QCOMPARE(c.stored(QStringLiteral("Гараж"), QStringLiteral("Цена 1")).toDouble(), 200.0);
    QCOMPARE(c.cell(2, editor::GridName), QStringLiteral("Гараж"));
    QVERIFY(c.state().caseSaved);
    c.close();
}

void TestEditor::badPriceKeepsTypedValues() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    editor::ItemFields second;
    // The first attempt has a second price that is not a number and a valuation typed freely.
    c.tp.dialogs.nextDialogs.push_back([](QDialog& dialog) {
        auto& zap = static_cast<TFormNewZap&>(dialog);
        zap.Edit_Naim->setText(QStringLiteral("Дача"));
        zap.Edit_C2->setText(QStringLiteral("дорого"));
        zap.ComboBox_Oc->setEditText(QStringLiteral("оценщик"));
        zap.Edit_Zam->setText(QStringLiteral("у реки"));
        zap.Button1->click();
        return zap.result();
    });
    // The dialog comes back showing every value as typed, the bad price included. Here it is
    // corrected.
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& zap = static_cast<TFormNewZap&>(dialog);
        second = zap.fields();
        zap.Edit_C2->setText(QStringLiteral("5,5"));
        zap.Button1->click();
        return zap.result();
    });
    c.click("SpeedButton1");
    QCOMPARE(c.tp.dialogs.shown.size(), 1);
    // The message names the field by its label in the dialog, "Вторая сторона", not by its column
    // name.
    QCOMPARE(
        c.tp.dialogs.shown.first().text,
        QStringLiteral("В поле «Вторая сторона» должно быть число (не больше 10^15 по модулю), а введено «дорого»."));
    QCOMPARE(second, (editor::ItemFields{QStringLiteral("Дача"), QStringLiteral("0"), QStringLiteral("дорого"),
                                         QStringLiteral("0"), QStringLiteral("оценщик"), QStringLiteral("у реки")}));
    QCOMPARE(c.storedNames().size(), 5); // only the corrected entry, once
    // The corrected second price is stored, and the model gains one row.
    QCOMPARE(c.stored(QStringLiteral("Дача"), QStringLiteral("Цена 2")).toDouble(), 5.5);
    QCOMPARE(c.model().rowCount(), 5);
    c.close();
}

void TestEditor::typedValuationStoredAsTyped() {
    ListCase c(fourItems());
    c.program->formNewZap().setPartyNames(QStringLiteral("Петров П. П."), QStringLiteral("Сидорова С. С."));
    QVERIFY(c.open());
    // Two entries: one picks a party name from the list, the other is typed text with blanks
    // around it.
    for (const QString& valuation : {QStringLiteral("Петров П. П."), QStringLiteral("  соседи  ")}) {
        c.tp.dialogs.nextDialogs.push_back([valuation](QDialog& dialog) {
            auto& zap = static_cast<TFormNewZap&>(dialog);
            // The name is built from the trimmed valuation so the stored row can be found by it.
            zap.Edit_Naim->setText(QStringLiteral("Вещь ") + valuation.trimmed());
            if (valuation == zap.ComboBox_Oc->itemText(0))
                zap.ComboBox_Oc->setCurrentIndex(0);
            else
                zap.ComboBox_Oc->setEditText(valuation);
            zap.Button1->click();
            return zap.result();
        });
        c.click("SpeedButton1");
        // The valuation is stored exactly as typed or chosen, blanks included.
        QCOMPARE(c.stored(QStringLiteral("Вещь ") + valuation.trimmed(), QStringLiteral("Оценка")).toString(),
                 valuation);
    }
    c.close();
}

void TestEditor::enterAndEscapeDoNotClose() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    bool visibleAfterKeys = false;
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& zap = static_cast<TFormNewZap&>(dialog);
        // −1 is neither Accepted nor Rejected, so any accept or reject would change the result.
        zap.setResult(-1);
        zap.show();
        zap.activateWindow();
        // If the dialog cannot be made active, the handler rejects it, and visibleAfterKeys stays
        // false so the test fails.
        if (!QTest::qWaitForWindowActive(&zap))
            return int(QDialog::Rejected);
        zap.Edit_Naim->setText(QStringLiteral("Дача"));
        // Return, Enter and Escape go to the name field, the OK button and the combo's line edit.
        for (QWidget* at : {static_cast<QWidget*>(zap.Edit_Naim), static_cast<QWidget*>(zap.Button1),
                            static_cast<QWidget*>(zap.ComboBox_Oc->lineEdit())}) {
            at->setFocus();
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                sendKey(at, key);
        }
        // After all nine keys, the dialog is still visible with its result untouched.
        visibleAfterKeys = zap.isVisible() && zap.result() == -1;
        // The close box then ends the dialog, and nothing is stored.
        zap.close();
        return zap.result();
    });
    c.click("SpeedButton1");
    QVERIFY(visibleAfterKeys);
    QCOMPARE(c.storedNames().size(), 4);
    c.close();
}

void TestEditor::helpKeepsValues() {
    ListCase c(fourItems());
    QVERIFY(c.open());
    editor::ItemFields afterHelp;
    c.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& zap = static_cast<TFormNewZap&>(dialog);
        zap.Edit_Naim->setText(QStringLiteral("Дача"));
        zap.Edit_C1->setText(QStringLiteral("7"));
        // The help button opens a page under the application folder and leaves the dialog and its
        // values as they were.
        zap.Button3->click();
        afterHelp = zap.fields();
        return int(QDialog::Rejected);
    });
    c.click("SpeedButton1");
    // The page is opened as a local file through the desktop service, and only once.
    QCOMPARE(c.tp.desktop.opened, QList<QUrl>{QUrl::fromLocalFile(c.tp.appDir() + QStringLiteral("/help/780.html"))});
    QCOMPARE(afterHelp.name, QStringLiteral("Дача"));
    QCOMPARE(afterHelp.price1, QStringLiteral("7"));
    c.close();
}

void TestEditor::addFromMainWindow() {
    ListCase c(fourItems());
    TFormMain& main = c.program->formMain();
    QAction* menuItem = main.action(QStringLiteral("Edit_NewItem"));
    QVERIFY(menuItem->isEnabled());
    QVERIFY(main.action(QStringLiteral("SB_NewAction"))->isEnabled());
    // One handler is queued for each way of adding, the menu item and the toolbar button, in the
    // order they are used.
    for (const QString& name : {QStringLiteral("Дача"), QStringLiteral("Яхта")}) {
        c.tp.dialogs.nextDialogs.push_back([name](QDialog& dialog) {
            auto& zap = static_cast<TFormNewZap&>(dialog);
            zap.Edit_Naim->setText(name);
            // Clearing the agreed price stores NULL rather than 0.
            zap.Edit_CS->setText(QString());
            zap.Button1->click();
            return zap.result();
        });
    }
    menuItem->trigger();
    main.toolButton(QStringLiteral("SB_New"))->click();
    QCOMPARE(c.storedNames(), (QStringList{QStringLiteral("Дом"), QStringLiteral("Машина"), QStringLiteral("Гараж"),
                                           QStringLiteral("Лодка"), QStringLiteral("Дача"), QStringLiteral("Яхта")}));
    QVERIFY(c.stored(QStringLiteral("Яхта"), QStringLiteral("Согласованная цена")).isNull());
    // After adding from the main window, the data set is left closed.
    QVERIFY(!c.program->dataModule().ADODataSet1().isOpen());
    // The main window's record count now includes both added items.
    QCOMPARE(c.state().totalRecords, 6);
    QStringList undistributed; // the board was reloaded after each
    // The board is reloaded after each addition, so both new items appear among those boardItems
    // returns for 0.
    for (const auto& item : main.boardItems(0))
        undistributed << item.name;
    QVERIFY2(undistributed.contains(QStringLiteral("Дача")) && undistributed.contains(QStringLiteral("Яхта")),
             qPrintable(undistributed.join(u',')));
    QVERIFY(!c.state().caseSaved);
}

// Creates the application object and runs every private slot above as a test, with init() before
// each one.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"

// Items split between the parties in shares: storage, the board's rows and totals,
// moves out of a split, the dialog with its balancing, undo and the case file.
#include "support/BoardCase.h"
#include "support/Strings.h"
#include "support/TestProgram.h"
#include "tst_documents_reader.h"

#include "board/BoardColumnModel.h"
#include "board/BoardListView.h"
#include "board/BoardRows.h"
#include "shell/TFormMain.h"
#include "split/ShareBalance.h"
#include "split/SplitStore.h"
#include "split/TFormItemShare.h"
#include "store/Database.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace ravnobor;
using board::BoardListView;
using test::DocxReader;
using test::ItemRow;
using test::strings;

namespace {

// An empty QVariant, used in item rows for a field with no value.
const QVariant Null;

QVariant d(double v) {
    return QVariant(v);
}

// The case file gains the share columns and these shares of variant 1 by row key.
void storeShares(const QString& path, const QList<std::pair<qint64, QString>>& shares) {
    // Adds 1_доля and 2_доля as TEXT columns, so the file must not already have them, then writes
    // each share into 1_доля of the row whose Код equals its key; 2_доля stays null.
    store::Database db(path);
    for (const char* column : {"1_доля", "2_доля"})
        db.execute(QStringLiteral("ALTER TABLE \"Таблица\" ADD COLUMN \"%1\" TEXT").arg(QString::fromUtf8(column)));
    for (const auto& [key, text] : shares) {
        store::Statement update = db.prepare(QStringLiteral("UPDATE \"Таблица\" SET \"1_доля\" = ? WHERE \"Код\" = ?"));
        update.bind(1, text).bind(2, key);
        update.run();
    }
}

// Column names in declaration order; mid(13, 2) on this list is how the tests check that the two
// share columns follow the 13 columns an older case has.
QStringList tableColumns(store::Database& db) {
    QStringList names;
    store::Statement info = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info('Таблица')"));
    while (info.step())
        names << info.text(0);
    return names;
}

// The hook given to BoardCase writes the shares into the case file only when some are given, so a
// fixture without shares keeps an older case's columns.
struct Fixture : test::BoardCase {
    explicit Fixture(const QList<ItemRow>& rows, const QList<std::pair<qint64, QString>>& shares = {})
        : BoardCase(rows, [&shares](const QString& path) {
              if (!shares.isEmpty())
                  storeShares(path, shares);
          }) {}
    // Finds a QLineEdit by object name on the main form; the name must exist there.
    QString text(const char* name) { return form().findChild<QLineEdit*>(QString::fromLatin1(name))->text(); }
    // The text in the given column of every row of a board list, top to bottom.
    QStringList shown(BoardListView* view, int column) {
        QStringList out;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            out << view->model()->index(r, column).data().toString();
        return out;
    }
    QStringList captions(BoardListView* view) { return shown(view, 0); }
    QStringList prices(BoardListView* view) { return shown(view, 1); }
    // Opens "Разделить в долях" on the selected item; `answer` acts in it and says how it ends.
    void shareDialog(const std::function<void(TFormItemShare&)>& answer) {
        // Queues a handler for the next dialog; the handler acts on the share window and returns
        // its result as the dialog's outcome. Then it triggers the command that opens the dialog.
        tp.dialogs.nextDialogs.push_back([answer](QDialog& dialog) {
            auto& window = dynamic_cast<TFormItemShare&>(dialog);
            answer(window);
            return window.result();
        });
        trigger("Edit_ShareItem");
    }
};

QString money(const char* text) {
    return Money::fromDecimalText(QString::fromUtf8(text)).toPlainText(QLocale());
}

} // namespace

class TestItemShares : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void captionsAndParts_data();
    void captionsAndParts();
    void exactTotals_data();
    void exactTotals();
    void movesOutOfSplit_data();
    void movesOutOfSplit();
    void gatherClearsOnlyThisVariant();
    void dialogStoresOneUndoStep();
    void dialogRefusesNoShare();
    void balance_data();
    void balance();
    void savedAndOpenedAgain();
    void olderCaseOpensUnchanged();
    void badStoredShareFailsLoad();
    void reportAndPartyList();
    void splitStandsInTableOrder();
    void rowsInKeyOrder();
    void suggestedDivision_data();
    void suggestedDivision();
};

void TestItemShares::captionsAndParts_data() {
    QTest::addColumn<QString>("share");
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<QString>("leftCaption");
    QTest::addColumn<QString>("leftPrice");
    QTest::addColumn<QString>("rightCaption");
    QTest::addColumn<QString>("rightPrice");
    // Party 1's part is the price times the share, and party 2 gets the remainder. A third of
    // 9800000 is 3266666,666…, shown as 3266666,67, and two thirds as 6533333,33, which together
    // still make 9800000.
    QTest::newRow("half") << "1/2" << d(9800000) << "Дом (1/2)"
                          << "4900000"
                          << "Дом (1/2)"
                          << "4900000";
    QTest::newRow("third") << "1/3" << d(9800000) << "Дом (1/3)"
                           << "3266666,67"
                           << "Дом (2/3)"
                           << "6533333,33";
    QTest::newRow("percent") << "60" << d(100) << "Дом (60 %)"
                             << "60"
                             << "Дом (40 %)"
                             << "40";
    // Percents with decimals: 33,33 % of 1000 is 333,3, and the other side gets 66,67 %, which is
    // 666,7.
    QTest::newRow("percent with decimals") << "33,33" << d(1000) << "Дом (33,33 %)"
                                           << "333,3"
                                           << "Дом (66,67 %)"
                                           << "666,7";
    // A negative price is divided the same way. money formats the expected text through the
    // locale, so its minus sign matches the board's.
    QTest::newRow("debt") << "1/3" << d(-90000) << "Дом (1/3)" << money("-30000") << "Дом (2/3)" << money("-60000");
    QTest::newRow("no price") << "1/2" << Null << "Дом (1/2)"
                              << ""
                              << "Дом (1/2)"
                              << "";
}

void TestItemShares::captionsAndParts() {
    QFETCH(QString, share);
    QFETCH(QVariant, price);
    QFETCH(QString, leftCaption);
    QFETCH(QString, leftPrice);
    QFETCH(QString, rightCaption);
    QFETCH(QString, rightPrice);
    // The fifth field places the item: rows with 1 appear on the left and with -1 on the right.
    // The 0 row is split by its stored share of key 2, so it appears on both sides.
    Fixture f({{QStringLiteral("Стол"), d(10), Null, Null, d(1), Null},
               {QStringLiteral("Дом"), price, Null, Null, d(0), Null},
               {QStringLiteral("Шкаф"), d(20), Null, Null, d(-1), Null},
               {QStringLiteral("Стул"), d(5), Null, Null, d(1), Null}},
              {{2, share}});
    // In table order among the others, once in each side list.
    QCOMPARE(f.captions(f.left()), (QStringList{QStringLiteral("Стол"), leftCaption, QStringLiteral("Стул")}));
    QCOMPARE(f.prices(f.left()), (QStringList{QStringLiteral("10"), leftPrice, QStringLiteral("5")}));
    QCOMPARE(f.captions(f.right()), (QStringList{rightCaption, QStringLiteral("Шкаф")}));
    QCOMPARE(f.prices(f.right()), (QStringList{rightPrice, QStringLiteral("20")}));
    QCOMPARE(f.captions(f.centre()), QStringList());
    // Both rows carry the item's key; the status line counts it once in each side list.
    QCOMPARE(f.left()->columnModel().row(1).key, 2);
    QCOMPARE(f.right()->columnModel().row(0).key, 2);
    // Timer1Timer refreshes the status line. There are 4 items, and 3/0/2 counts the split Дом
    // once on the left and once on the right.
    f.form().Timer1Timer();
    QCOMPARE(f.form().statusPanels[1]->text(), QStringLiteral("  Всего записей: 4     Записи распределены: 3/0/2"));
    // The party lists of the documents show the board's captions and parts.
    QCOMPARE(f.form().boardItems(-1).front().name, rightCaption);
    QCOMPARE(f.form().boardItems(-1).front().price, rightPrice);
}

// The expected texts of the total fields. Edit20 is half of the divided sum, and Edit12 and Edit10
// both show half minus party 1's total, for example 50,00 − 33,33 = 16,67.
void TestItemShares::exactTotals_data() {
    QTest::addColumn<QStringList>("shares");
    QTest::addColumn<QString>("edit16");
    QTest::addColumn<QString>("edit9");
    QTest::addColumn<QString>("edit20");
    QTest::addColumn<QString>("edit12");
    QTest::addColumn<QString>("edit10");
    QTest::newRow("one third of 100") << strings({"1/3"}) << "33,33 руб.  "
                                      << "66,67 руб.  "
                                      << "50,00 руб."
                                      << "Доплатить до равенства  16,67 руб."
                                      << "Вычесть до равенства  16,67 руб.";
    // Three thirds of 100 are 100 exactly, not 3 × 33,33.
    QTest::newRow("three thirds") << strings({"1/3", "1/3", "1/3"}) << "100,00 руб.  "
                                  << "200,00 руб.  "
                                  << "150,00 руб."
                                  << "Доплатить до равенства  50,00 руб."
                                  << "Вычесть до равенства  50,00 руб.";
}

void TestItemShares::exactTotals() {
    QFETCH(QStringList, shares);
    QFETCH(QString, edit16);
    QFETCH(QString, edit9);
    QFETCH(QString, edit20);
    QFETCH(QString, edit12);
    QFETCH(QString, edit10);
    QList<ItemRow> rows;
    QList<std::pair<qint64, QString>> stored;
    // Row keys run from 1 in insertion order, so share k goes to Вещь k+1's key, k + 1.
    for (qsizetype k = 0; k < shares.size(); ++k) {
        rows.append({QStringLiteral("Вещь %1").arg(k + 1), d(100), Null, Null, d(0), Null});
        stored.append({k + 1, shares[k]});
    }
    // An unsplit centre item of 7 that must show as undistributed in Edit19 and nowhere else.
    rows.append({QStringLiteral("Шкаф"), d(7), Null, Null, d(0), Null});
    Fixture f(rows, stored);
    QCOMPARE(f.text("Edit16"), edit16);
    QCOMPARE(f.text("Edit9"), edit9);
    QCOMPARE(f.text("Edit19"), QStringLiteral("7,00 руб.")); // split items are not undistributed
    QCOMPARE(f.text("Edit20"), edit20);
    QCOMPARE(f.text("Edit12"), edit12);
    QCOMPARE(f.text("Edit10"), edit10);
}

// tag is the place expected in 1_ц1 after the move: 0 for the centre, -1 for the right and 1 for
// the left. Moving a split item onto its own side makes it whole there.
void TestItemShares::movesOutOfSplit_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("tag");
    QTest::newRow("left to the centre") << "ListView2"
                                        << "SpeedButton2Action" << 0;
    QTest::newRow("right to the centre") << "ListView3"
                                         << "SpeedButton2Action" << 0;
    QTest::newRow("left to the other side") << "ListView2"
                                            << "SpeedButton3Action" << -1;
    QTest::newRow("right onto its own list") << "ListView3"
                                             << "SpeedButton3Action" << -1;
    QTest::newRow("left onto its own list") << "ListView2"
                                            << "SpeedButton1Action" << 1;
}

void TestItemShares::movesOutOfSplit() {
    QFETCH(QString, from);
    QFETCH(QString, command);
    QFETCH(int, tag);
    Fixture f({{QStringLiteral("Стол"), d(10), Null, Null, d(1), Null},
               {QStringLiteral("Дом"), d(90), Null, Null, d(0), Null}},
              {{2, QStringLiteral("1/3")}});
    BoardListView* source = from == QStringLiteral("ListView2") ? f.left() : f.right();
    // The last row is the split Дом in both lists: after Стол on the left, and alone on the right.
    f.select(source, source->model()->rowCount() - 1);
    f.trigger(command.toLatin1().constData());
    // The move stores the item whole in the chosen place and clears its share.
    QCOMPARE(f.stored(2, "1_ц1"), QVariant(qint64(tag)));
    QVERIFY(f.stored(2, "1_доля").isNull());
    const QStringList whole{QStringLiteral("Дом")};
    QCOMPARE(f.captions(f.left()), tag > 0 ? (QStringList{QStringLiteral("Стол"), QStringLiteral("Дом")})
                                           : QStringList{QStringLiteral("Стол")});
    QCOMPARE(f.captions(f.centre()), tag == 0 ? whole : QStringList());
    QCOMPARE(f.captions(f.right()), tag < 0 ? whole : QStringList());
    // The 10 and 90 together still make the 100,00 total, whatever the move.
    QCOMPARE(f.text("Edit17"), QStringLiteral("100,00 руб."));
    // One step undoes the move and brings the split back.
    QCOMPARE(f.program().dataModule().writer().undoName(), QStringLiteral("перенос «Дом»"));
    f.trigger("Edit_Undo");
    QCOMPARE(f.stored(2, "1_доля"), QVariant(QStringLiteral("1/3")));
    QCOMPARE(f.captions(f.left()).last(), QStringLiteral("Дом (1/3)"));
    QCOMPARE(f.captions(f.right()), QStringList{QStringLiteral("Дом (2/3)")});
    // After undo the left total is 10 plus a third of 90, which gives 40.
    QCOMPARE(f.text("Edit16"), QStringLiteral("40,00 руб.  "));
}

void TestItemShares::gatherClearsOnlyThisVariant() {
    Fixture f({{QStringLiteral("Дом"), d(90), Null, Null, d(0), d(1)},
               {QStringLiteral("Стол"), d(10), Null, Null, d(1), Null}},
              {{1, QStringLiteral("1/3")}});
    // Variant 2 gets its own share directly in the working copy, so the gather below can be shown
    // to leave it untouched.
    f.program().dataModule().connection().execute(QStringLiteral("UPDATE \"Таблица\" SET \"2_доля\" = '60'"));
    // Gathering moves everything to the centre, clears variant 1's share and sets its place to 0,
    // all in one undo step named собрать.
    f.trigger("SpeedButton4Action");
    QVERIFY(f.stored(1, "1_доля").isNull());
    QCOMPARE(f.stored(1, "2_доля"), QVariant(QStringLiteral("60")));
    QCOMPARE(f.stored(1, "1_ц1"), QVariant(qint64(0)));
    QCOMPARE(f.captions(f.centre()), (strings({"Дом", "Стол"})));
    QCOMPARE(f.captions(f.left()), QStringList());
    QCOMPARE(f.program().dataModule().writer().undoName(), QStringLiteral("собрать"));
    f.trigger("Edit_Undo");
    QCOMPARE(f.stored(1, "1_доля"), QVariant(QStringLiteral("1/3")));
    QCOMPARE(f.captions(f.left()), (strings({"Дом (1/3)", "Стол"})));
}

void TestItemShares::dialogStoresOneUndoStep() {
    Fixture f({{QStringLiteral("Квартира"), d(9800000), Null, Null, d(1), Null},
               {QStringLiteral("Стол"), d(10), Null, Null, d(0), Null}});
    QVERIFY(f.tp.program().state.caseSaved);
    f.select(f.left(), 0);
    QString part1;
    QString other;
    f.shareDialog([&](TFormItemShare& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Разделить в долях"));
        QCOMPARE(w.LabelItemName->text(), QStringLiteral("Квартира"));
        QCOMPARE(w.EditItemShare1->text(), QString());
        // Typed key by key, so the dialog updates as it would for a user: the second field shows
        // the remainder 2/3, and LabelPart1 shows a third of 9800000, 3266666,67 руб.
        QTest::keyClicks(w.EditItemShare1, QStringLiteral("1/3"));
        other = w.EditItemShare2->text();
        part1 = w.LabelPart1->text();
        w.ButtonOK->click();
    });
    QCOMPARE(other, QStringLiteral("2/3"));
    QCOMPARE(part1, QStringLiteral("3266666,67 руб."));
    QCOMPARE(f.stored(1, "1_доля"), QVariant(QStringLiteral("1/3")));
    // Storing a share also sets the item's place from 1 to 0, and the undo below brings back 1.
    QCOMPARE(f.stored(1, "1_ц1"), QVariant(qint64(0)));
    QVERIFY(!f.tp.program().state.caseSaved);
    QCOMPARE(f.captions(f.left()), strings({"Квартира (1/3)"}));
    QCOMPARE(f.captions(f.right()), strings({"Квартира (2/3)"}));
    QCOMPARE(f.program().dataModule().writer().undoName(), QStringLiteral("доли «Квартира»"));
    // A split item opens the dialog with its share; "Отмена" stores nothing.
    f.select(f.right(), 0);
    QString shownShare;
    f.shareDialog([&](TFormItemShare& w) {
        shownShare = w.EditItemShare1->text();
        w.EditItemShare1->setText(QStringLiteral("50"));
        // Cancelling discards the typed 50 and adds no undo step, so the next undo reverts the
        // share itself.
        w.ButtonCancel->click();
    });
    QCOMPARE(shownShare, QStringLiteral("1/3"));
    QCOMPARE(f.stored(1, "1_доля"), QVariant(QStringLiteral("1/3")));
    f.trigger("Edit_Undo");
    QCOMPARE(f.stored(1, "1_ц1"), QVariant(qint64(1)));
    QVERIFY(f.stored(1, "1_доля").isNull());
    // Undoing the only change brings caseSaved back to true.
    QVERIFY(f.tp.program().state.caseSaved);
    QCOMPARE(f.captions(f.left()), strings({"Квартира"}));
    QCOMPARE(f.captions(f.right()), QStringList());
    f.trigger("Edit_Redo");
    QCOMPARE(f.captions(f.right()), strings({"Квартира (2/3)"}));
    // The command sits in "Правка" after "Добавить новое имущество" and last in each popup menu.
    QMenu* edit = f.form().commands().MenuEdit;
    const QList<QAction*> items = edit->actions();
    const qsizetype at = items.indexOf(f.form().commands().Edit_NewItem);
    QCOMPARE(items.value(at + 1)->objectName(), QStringLiteral("Edit_ShareItem"));
    QCOMPARE(items.value(at + 1)->text(), QStringLiteral("Разделить в долях…"));
    for (const char* menu : {"PopupMenu1", "PopupMenu2", "PopupMenu3"})
        QCOMPARE(f.form().findChild<QMenu*>(QString::fromLatin1(menu))->actions().last()->objectName(),
                 QStringLiteral("Edit_ShareItem"));
}

// A share of 100 % is the whole item, so it is refused. The dialog stays open with the text kept
// and one message shown, and the handler then cancels because the dialog was not accepted.
void TestItemShares::dialogRefusesNoShare() {
    Fixture f({{QStringLiteral("Квартира"), d(100), Null, Null, d(1), Null}});
    f.select(f.left(), 0);
    QString kept;
    f.shareDialog([&](TFormItemShare& w) {
        w.EditItemShare1->setText(QStringLiteral("100"));
        w.ButtonOK->click();
        kept = w.EditItemShare1->text();
        if (w.result() != QDialog::Accepted)
            w.ButtonCancel->click();
    });
    QCOMPARE(kept, QStringLiteral("100"));
    QCOMPARE(f.tp.dialogs.shown.size(), 1);
    QCOMPARE(f.tp.dialogs.shown[0].text,
             QStringLiteral("Доля стороны 1 «100» не годится: доля должна быть больше 0 и меньше 100 % (дробью — "
                            "больше 0 и меньше 1)."));
    QVERIFY(f.stored(1, "1_доля").isNull());
    QCOMPARE(f.stored(1, "1_ц1"), QVariant(qint64(1)));
    // Nothing was stored, so neither the share nor the place changed and the case still counts as
    // saved.
    QVERIFY(f.tp.program().state.caseSaved);
}

void TestItemShares::balance_data() {
    QTest::addColumn<QString>("caseShare");
    QTest::addColumn<double>("other1");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("edit12");
    // Party 1 holds 100 and party 2 300 elsewhere: 400 of a 600 flat brings both to 500.
    QTest::newRow("fraction") << "" << 100.0 << 600.0 << "2/3"
                              << ""
                              << "Доплатить до равенства  0,00 руб.";
    // A third of 1200 for party 1: 400 of 900.
    QTest::newRow("unequal case share") << "1/3" << 0.0 << 900.0 << "4/9"
                                        << ""
                                        << "Доплатить до установленной доли  0,00 руб.";
    // 3000201/6000002 of the item: a denominator beyond a million, so a percent and a remainder.
    QTest::newRow("percent") << "" << 100.0 << 3000001.0 << "50,0033"
                             << "Остаётся доплата 1,00 руб."
                             << "Доплатить до равенства  1,00 руб.";
    // Party 1 has 0 against 300, so reaching half of 400 would take 200 of an item worth 100. The
    // note says so, the typed 1/4 stays, and the handler cancels.
    QTest::newRow("too small") << "" << 0.0 << 100.0 << ""
                               << "Этим предметом доли не уравнять: нужно 200,00 руб. из 100,00 руб."
                               << "";
}

void TestItemShares::balance() {
    QFETCH(QString, caseShare);
    QFETCH(double, other1);
    QFETCH(double, price);
    QFETCH(QString, share);
    QFETCH(QString, note);
    QFETCH(QString, edit12);
    Fixture f({{QStringLiteral("Машина"), d(other1), Null, Null, d(1), Null},
               {QStringLiteral("Гараж"), d(300), Null, Null, d(-1), Null},
               {QStringLiteral("Квартира"), d(price), Null, Null, d(0), Null}});
    // A case share other than half is set and SummStr recalculates the totals before the dialog
    // opens.
    if (!caseShare.isEmpty()) {
        f.program().state.share = Share::parse(caseShare);
        f.form().SummStr();
    }
    // The flat is the only centre item, so row 0 of the centre list is it.
    f.select(f.centre(), 0);
    QString shownNote;
    QString typed;
    f.shareDialog([&](TFormItemShare& w) {
        w.EditItemShare1->setText(QStringLiteral("1/4"));
        // Balance replaces the typed 1/4 with the share that evens the sides, or leaves it and
        // writes a note in LabelBalance.
        w.ButtonBalance->click();
        typed = w.EditItemShare1->text();
        shownNote = w.LabelBalance->text();
        if (!share.isEmpty())
            w.ButtonOK->click();
        else
            w.ButtonCancel->click();
    });
    QCOMPARE(shownNote, note);
    QCOMPARE(typed, share.isEmpty() ? QStringLiteral("1/4") : share);
    if (!edit12.isEmpty())
        QCOMPARE(f.text("Edit12"), edit12);
    // The share is stored in the text the Balance button put in the field, or nothing when the
    // dialog was cancelled.
    QCOMPARE(f.stored(3, "1_доля"), share.isEmpty() ? QVariant() : QVariant(share));
}

void TestItemShares::savedAndOpenedAgain() {
    test::TestProgram again;
    const QString path = again.path(QStringLiteral("Дело.rvb"));
    {
        Fixture f({{QStringLiteral("Дача"), d(100), Null, Null, d(0), Null}});
        f.select(f.centre(), 0);
        f.shareDialog([](TFormItemShare& w) {
            w.EditItemShare1->setText(QStringLiteral("60"));
            w.ButtonOK->click();
        });
        // Variant 2 keeps its own places.
        QCOMPARE(f.stored(1, "2_доля"), QVariant());
        f.trigger("File_Save");
        QVERIFY(f.tp.program().state.caseSaved);
        // The saved case is copied into the second program's folder while the fixture still holds
        // it.
        QVERIFY(QFile::copy(f.path, path));
        store::Database db(path, store::Database::Mode::ReadOnly);
        // The share columns stand right after the 13 columns of an older case, at positions 13 and
        // 14.
        QCOMPARE(tableColumns(db).mid(13, 2), (strings({"1_доля", "2_доля"})));
        store::Statement s = db.prepare(QStringLiteral("SELECT \"1_доля\", \"1_ц1\" FROM \"Таблица\""));
        QVERIFY(s.step());
        QCOMPARE(s.value(0), QVariant(QStringLiteral("60")));
        QCOMPARE(s.value(1), QVariant(qint64(0)));
        // The form is closed before the fixture goes out of scope at the end of the block.
        f.form().close();
    }
    // Opened again, the stored 60 comes back as 60 % on the left and its remainder, 40 %, on the
    // right.
    again.start({path});
    auto* left = again.program().formMain().findChild<BoardListView*>(QStringLiteral("ListView2"));
    auto* right = again.program().formMain().findChild<BoardListView*>(QStringLiteral("ListView3"));
    QCOMPARE(left->model()->index(0, 0).data().toString(), QStringLiteral("Дача (60 %)"));
    QCOMPARE(right->model()->index(0, 0).data().toString(), QStringLiteral("Дача (40 %)"));
}

// No shares are given, so the case file keeps only an older case's columns.
void TestItemShares::olderCaseOpensUnchanged() {
    Fixture f({{QStringLiteral("Стол"), d(10), Null, Null, d(1), Null}});
    // The working copy gains the columns; the case file and CaseSaved stay as they were.
    QCOMPARE(tableColumns(f.program().dataModule().connection()).mid(13, 2), (strings({"1_доля", "2_доля"})));
    QVERIFY(f.tp.program().state.caseSaved);
    // Adding the columns to the working copy leaves no undo step behind.
    QVERIFY(!f.program().dataModule().writer().canUndo());
    store::Database db(f.path, store::Database::Mode::ReadOnly);
    QCOMPARE(tableColumns(db).size(), 13);
    QCOMPARE(f.captions(f.left()), strings({"Стол"}));
}

// An unreadable share refuses the whole case when it is loaded: one message naming the row, the
// item and the column, and the program does not take the case's name.
void TestItemShares::badStoredShareFailsLoad() {
    test::TestProgram tp;
    const QString path = tp.path(QStringLiteral("Дело.rvb"));
    test::makeCase(path, {{QStringLiteral("Стол"), d(10), Null, Null, d(1), Null},
                          {QStringLiteral("Дача"), d(10), Null, Null, d(0), Null}});
    storeShares(path, {{2, QStringLiteral("половина")}});
    tp.start({path});
    QCOMPARE(tp.dialogs.shown.size(), 1);
    const QString text = tp.dialogs.shown[0].text;
    QVERIFY2(text.contains(QStringLiteral("В строке 2 («Дача») таблицы «Таблица» в поле «1_доля» не доля: «половина»")),
             qPrintable(text));
    QVERIFY(tp.program().state.caseFileName != path);
}

void TestItemShares::suggestedDivision_data() {
    QTest::addColumn<bool>("keepPlaced");
    QTest::addColumn<int>("count1");
    QTest::addColumn<QString>("share1");
    // Kept in place the house gives party 1 30 of 90: with the table (60) that is 90 of a target of 95.
    QTest::newRow("split kept in place") << true << 2 << "90,00";
    // Placed again, 90 or 100 of 190 are equally near: which one the search takes is its own affair.
    QTest::newRow("everything placed again") << false << -1 << "";
}

void TestItemShares::suggestedDivision() {
    QFETCH(bool, keepPlaced);
    QFETCH(int, count1);
    QFETCH(QString, share1);
    Fixture f({{QStringLiteral("Дом"), d(90), Null, Null, d(0), Null},
               {QStringLiteral("Стол"), d(60), Null, Null, d(0), Null},
               {QStringLiteral("Шкаф"), d(40), Null, Null, d(0), Null}},
              {{1, QStringLiteral("1/3")}});
    store::Database& db = f.program().dataModule().connection();
    // items[0] is Дом, the only item with a share.
    const std::vector<split::SplitItem> items = split::loadSplitItems(db, 0, 0);
    QVERIFY(items[0].share.has_value());
    const split::SplitPlan plan = split::planMinimalPayment(items, Share(), keepPlaced);
    if (count1 >= 0) {
        QCOMPARE(plan.count1, count1);
        QCOMPARE(plan.share1.toText(), share1);
    }
    // Both outcomes leave a payment of 5: |90 − 95| and |100 − 95|.
    QCOMPARE(plan.payment.abs().toText(), QStringLiteral("5,00"));
    // The plan is applied through the writer, so the single undo below restores Дом's share.
    split::applySplitPlan(f.program().dataModule().writer(), 0, items, plan);
    // Kept in place the split stays; placed again the item goes whole, its share cleared in the same step.
    QCOMPARE(f.stored(1, "1_доля"), keepPlaced ? QVariant(QStringLiteral("1/3")) : QVariant());
    // Placed again, Дом goes whole to one side, so its place becomes nonzero.
    QCOMPARE(f.stored(1, "1_ц1").toLongLong() != 0, !keepPlaced);
    QCOMPARE(f.captions(f.right()).contains(QStringLiteral("Дом (2/3)")), keepPlaced);
    f.trigger("Edit_Undo");
    QCOMPARE(f.stored(1, "1_доля"), QVariant(QStringLiteral("1/3")));
}

void TestItemShares::reportAndPartyList() {
    Fixture f({{QStringLiteral("Квартира"), d(100), Null, Null, d(0), Null},
               {QStringLiteral("Стол"), d(10), Null, Null, d(1), Null}},
              {{1, QStringLiteral("1/3")}});
    // Both commands must produce the documents without showing any dialog.
    f.trigger("ToolButton14");
    f.trigger("N22");
    QCOMPARE(f.tp.dialogs.shown.size(), 0);
    const QString folder = f.program().state.documentsFolder;
    const DocxReader report = DocxReader::fromFile(folder + QStringLiteral("/Дело — Вариант раздела имущества.docx"));
    const auto rows = report.rows();
    // Two header rows, one row per item and the totals row.
    QCOMPARE(int(rows.size()), 2 + 2 + 1);
    // A split item takes one row on both sides, each with its own caption and its part rounded to
    // two decimals.
    QCOMPARE(rows[2], (strings({"1", "Квартира (1/3)", "33,33", "", "1", "Квартира (2/3)", "66,67"})));
    QCOMPARE(rows[3], (strings({"2", "Стол", "10", "", "", "", ""})));
    // Exact sums: 33,333… + 10 and 66,666…; half of 110 is 55, so party 1 pays up 11,67.
    QCOMPARE(rows[4], (strings({"", "ИТОГО", "43,33 руб.", "", "", "ИТОГО", "66,67 руб."})));
    QVERIFY2(report.text().contains(QStringLiteral("11,67 руб.")), qPrintable(report.text()));
    const QStringList party2 =
        DocxReader::fromFile(folder + QStringLiteral("/Дело — Список имущества стороны 2.docx")).paragraphs();
    QCOMPARE(party2, (QStringList{QStringLiteral("Имущество, передаваемое стороне ") + f.program().state.party2Name,
                                  QStringLiteral("Квартира (2/3)\t66,67 руб."), QStringLiteral("Итого: 66,67 руб.")}));
}

// Shares a centre item between the two sides through the dialog and checks where the halves stand.
void TestItemShares::splitStandsInTableOrder() {
    Fixture f({{QStringLiteral("Стол"), d(10), Null, Null, d(1), Null},
               {QStringLiteral("Дом"), d(100), Null, Null, d(0), Null},
               {QStringLiteral("Стул"), d(5), Null, Null, d(1), Null},
               {QStringLiteral("Шкаф"), d(20), Null, Null, d(-1), Null}});
    f.select(f.centre(), 0);
    f.shareDialog([](TFormItemShare& w) {
        w.EditItemShare1->setText(QStringLiteral("1/2"));
        w.ButtonOK->click();
    });
    // Each half stands at the item's table position: Дом between Стол and Стул on the left, and
    // before Шкаф on the right.
    QCOMPARE(f.captions(f.left()), (strings({"Стол", "Дом (1/2)", "Стул"})));
    QCOMPARE(f.captions(f.right()), (strings({"Дом (1/2)", "Шкаф"})));
    QCOMPARE(f.captions(f.centre()), QStringList());
    // The left total is 10 + 50 + 5 = 65; after undo it falls back to 10 + 5 = 15.
    QCOMPARE(f.text("Edit16"), QStringLiteral("65,00 руб.  "));
    f.trigger("Edit_Undo");
    QCOMPARE(f.captions(f.left()), (strings({"Стол", "Стул"})));
    QCOMPARE(f.captions(f.centre()), strings({"Дом"}));
    QCOMPARE(f.text("Edit16"), QStringLiteral("15,00 руб.  "));
}

void TestItemShares::rowsInKeyOrder() {
    // Even keys in blocks, then every odd key put in its place: blocks grow past their
    // size and part, and every item is found where it stands.
    board::BoardRows rows;
    std::vector<store::BoardRow> even;
    for (qint64 key = 0; key < 3000; key += 2)
        even.push_back({key, QString(), std::nullopt});
    // Loads the 1500 even keys from 0 to 2998 in order.
    rows.assign(std::move(even));
    for (qint64 key = 1; key < 3000; key += 2)
        rows.insert(rows.keyOrderRow(key), {key, QString(), std::nullopt});
    QCOMPARE(rows.size(), 3000);
    for (int row = 0; row < rows.size(); ++row)
        QCOMPARE(rows[row].key, qint64(row));
    // find must return each key's row, at both ends as well as in between.
    for (qint64 key : {0, 1, 511, 512, 1024, 2999})
        QCOMPARE(rows.find(key), int(key));
    // A key greater than every key belongs after the last row, at 3000.
    QCOMPARE(rows.keyOrderRow(5000), 3000);
}

QTEST_MAIN(TestItemShares)
#include "tst_item_shares.moc"

// What the law divides, on the board: values after liens and parts that are not common,
// personal items in their owner's list out of every sum, and the commands that change them.
#include "board/BoardColumnModel.h"
#include "board/BoardListView.h"
#include "editor/TFormMaternity.h"
#include "editor/TFormNewZap.h"
#include "sheets/CsvExport.h"
#include "sheets/DelimitedText.h"
#include "sheets/ExportCase.h"
#include "sheets/ExportTotals.h"
#include "sheets/ImportPlan.h"
#include "shell/TFormMain.h"
#include "split/DebtShares.h"
#include "split/LawCommands.h"
#include "split/SplitStore.h"
#include "split/TFormOwnership.h"
#include "store/CaseWriter.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/ItemLaw.h"
#include "store/ItemLawWrites.h"
#include "store/TDataModule1.h"
#include "support/BoardCase.h"
#include "support/Strings.h"
#include "support/Values.h"
#include "tst_documents_reader.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <cmath>

using namespace ravnobor;
using namespace ravnobor::test;
using namespace Qt::StringLiterals;
using board::BoardListView;

namespace {

// Keys in table order: 1 Квартира (lien and a part), 2 Машина (a loan above its price),
// 3 Дача (personal property of party 1), 4 Гараж (plain), 5 Часы (personal of party 2).
const QList<ItemRow> Items = {
    {u"Квартира"_s, d(9800000), d(9000000), d(9500000), i(1), i(-1)},
    {u"Машина"_s, d(500000), d(600000), d(550000), i(-1), i(1)},
    {u"Дача"_s, d(1000000), d(1200000), d(1100000), i(1), i(-1)},
    {u"Гараж"_s, d(200000), d(200000), d(200000), i(0), i(1)},
    {u"Часы"_s, d(30000), Null, d(25000), Null, Null},
};

// Passed to BoardCase as the case's setup. It opens the case file at path for writing, adds the
// five law columns and gives Квартира a lien of 3200000 and a non-divided part of 1/10. It gives
// Машина a lien of 800000, above its 500000 price, makes Дача personal to owner 1 and Часы to
// owner 2, and names both parties.
void setLaw(const QString& path) {
    store::Database db(path, store::Database::Mode::ReadWrite);
    // The statements run in list order, and each UPDATE names columns that only the ALTER TABLE
    // statements before it create.
    for (const char* sql :
         {"ALTER TABLE \"Таблица\" ADD COLUMN \"1_доля\" TEXT", "ALTER TABLE \"Таблица\" ADD COLUMN \"2_доля\" TEXT",
          "ALTER TABLE \"Таблица\" ADD COLUMN \"Принадлежность\" INTEGER",
          "ALTER TABLE \"Таблица\" ADD COLUMN \"Обременение\" REAL",
          "ALTER TABLE \"Таблица\" ADD COLUMN \"Не делится\" TEXT",
          "UPDATE \"Таблица\" SET \"Обременение\" = 3200000, \"Не делится\" = '1/10' WHERE \"Код\" = 1",
          "UPDATE \"Таблица\" SET \"Обременение\" = 800000 WHERE \"Код\" = 2",
          "UPDATE \"Таблица\" SET \"Принадлежность\" = 1 WHERE \"Код\" = 3",
          "UPDATE \"Таблица\" SET \"Принадлежность\" = 2 WHERE \"Код\" = 5",
          "UPDATE \"Поля\" SET \"Фамилия 1\" = 'Иванов', \"Имя 1\" = 'Иван', \"Отчество 1\" = 'Ильич', "
          "\"Фамилия 2\" = 'Петрова', \"Имя 2\" = 'Анна', \"Отчество 2\" = 'Юрьевна'"})
        db.execute(QString::fromUtf8(sql));
}

// Builds a board case from Items with the law of setLaw, and adds readers for the main form's
// fields and lists.
struct Fixture : BoardCase {
    Fixture() : BoardCase(Items, setLaw) {}
    // Reads a named field of the main form: the line edit of that name if there is one, otherwise
    // the label of that name.
    QString text(const char* name) {
        const QString n = QString::fromLatin1(name);
        if (auto* edit = form().findChild<QLineEdit*>(n))
            return edit->text();
        return form().findChild<QLabel*>(n)->text();
    }
    // Each row is its name column and its value column joined by a space, e.g. "Квартира 5620000";
    // a personal item's name column also carries "(личное)".
    QStringList captions(BoardListView* view) {
        QStringList out;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            out << view->model()->index(r, 0).data().toString() + u' ' + view->model()->index(r, 1).data().toString();
        return out;
    }
    // Writes the division variant and price basis into the program state, and InsertDann then
    // refills the board from them. Both numbers count from zero, so show(0, 2) is variant 1 with
    // the agreed price.
    void show(int variant, int basis) {
        program().state.divisionVariant = variant;
        program().state.priceBasis = basis;
        form().InsertDann();
    }
    // The undo history of the open case; tests compare its stepCount before and after a command to
    // show how many undoable steps it took.
    store::CaseWriter& writer() { return program().dataModule().writer(); }
};

// Types the share into the parties window and closes it with OK.
void typeShare(Fixture& f, const QString& share) {
    // The handler is queued before the action fires, and the dialog that Serv_Nastr opens takes
    // it; its return value stands for the dialog's result.
    f.tp.dialogs.nextDialogs.push_back([share](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(u"EditShare1"_s);
        // Selecting all and deleting first makes the typed share replace the one already shown
        // instead of adding to it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, share);
        QTest::mouseClick(dialog.findChild<QPushButton*>(u"Button1"_s), Qt::LeftButton);
        return dialog.result();
    });
    f.form().action(u"Serv_Nastr"_s)->trigger();
}

// The contrast of a cell's darkest pixel with the list's colour, as accessibility reckons it.
double darkestContrast(QTableView& list, const QModelIndex& cell) {
    // Grabs the rendered viewport and scans only the part of the cell's rectangle that lies on the
    // image, keeping the lowest relative luminance. The ratio (Lbase + 0.05) / (Ldarkest + 0.05)
    // is the WCAG contrast ratio, e.g. black on white gives 1.05 / 0.05 = 21.
    const QImage shot = list.viewport()->grab().toImage();
    const auto luminance = [](QColor c) {
        // sRGB linearisation: channel values up to 0.03928 are divided by 12.92, larger ones go
        // through the 2.4 power curve; the weights on the next line are the standard luminance
        // coefficients.
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // Starts at white's luminance of 1, so a cell with no pixel on the image gives the list
    // colour's contrast against white.
    double darkest = 1;
    const QRect rect = list.visualRect(cell).intersected(shot.rect());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            darkest = std::min(darkest, luminance(shot.pixelColor(x, y)));
    return (luminance(list.palette().color(QPalette::Base)) + 0.05) / (darkest + 0.05);
}

} // namespace

// Each test builds its own Fixture, so every test starts from the same five items with the law of
// setLaw.
class TestLawBoard : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test; the expected texts use the Russian number format, with a comma before
    // the kopecks as in "5620000,00 руб.", and the dialogs are typed with commas too.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void valuesAndTotals_data();
    void valuesAndTotals();
    void workingInTooltipPersonalGrey();
    void personalItemRefusesToMove();
    void personalItemStaysOutOfGatherAndSplit();
    void ownershipCommandIsOneStep();
    void sharesLeftOnPersonalItemAreCleared();
    void debtsByCaseShares();
    void debtsFollowTheCaseShare();
    void recordDialogCarriesTheLaw();
    void recordDialogRefusesBadValues_data();
    void recordDialogRefusesBadValues();
    void maternityCapitalFillsThePart();
    void documentsShowValuesAndPersonalProperty();
    void exportWritesTheColumnsAndDivisionSums();
    void exportAndImportRoundTrip();
    void savedAndOpenedAgainKeepsEveryValue();
};

// A value is the price less the non-divided part, less the lien. For variant 1, price 1, Квартира
// is 9800000 − 980000 − 3200000 = 5620000 and Машина is 500000 − 800000 = −300000. The total adds
// Гараж from the centre: 5620000 − 300000 + 200000 = 5520000, and the personal Дача and Часы are
// in no sum.
void TestLawBoard::valuesAndTotals_data() {
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("basis");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("centre");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<QString>("share1");
    QTest::addColumn<QString>("share2");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("personal");
    QTest::newRow("variant 1, price 1")
        << 0 << 0 << strings({"Квартира 5620000", "Дача (личное) 1000000"}) << strings({"Гараж 200000"})
        << strings({"Машина -300000", "Часы (личное) 30000"}) << u"5620000,00 руб.  "_s << u"-300000,00 руб.  "_s
        << u"5520000,00 руб."_s
        << u"  Личное имущество, в раздел не входит: Иванов И. И. 1000000,00 руб., Петрова А. Ю. 30000,00 руб."_s;
    // Price 2: Квартира is 9000000 − 900000 − 3200000 = 4900000 and goes right. Машина (600000 −
    // 800000 = −200000) and Гараж (200000) go left and cancel to 0. Часы has no second price, so
    // its caption ends in a space and its owner's personal sum is 0,00.
    QTest::newRow("variant 2, price 2")
        << 1 << 1 << strings({"Машина -200000", "Гараж 200000", "Дача (личное) 1200000"}) << strings({})
        << strings({"Квартира 4900000", "Часы (личное) "}) << u"0,00 руб.  "_s << u"4900000,00 руб.  "_s
        << u"4900000,00 руб."_s
        << u"  Личное имущество, в раздел не входит: Иванов И. И. 1200000,00 руб., Петрова А. Ю. 0,00 руб."_s;
    // Agreed price: 9500000 − 950000 − 3200000 = 5350000 and 550000 − 800000 = −250000, so the
    // total is 5350000 − 250000 + 200000 = 5300000.
    QTest::newRow("variant 1, agreed")
        << 0 << 2 << strings({"Квартира 5350000", "Дача (личное) 1100000"}) << strings({"Гараж 200000"})
        << strings({"Машина -250000", "Часы (личное) 25000"}) << u"5350000,00 руб.  "_s << u"-250000,00 руб.  "_s
        << u"5300000,00 руб."_s
        << u"  Личное имущество, в раздел не входит: Иванов И. И. 1100000,00 руб., Петрова А. Ю. 25000,00 руб."_s;
}

void TestLawBoard::valuesAndTotals() {
    QFETCH(int, variant);
    QFETCH(int, basis);
    Fixture f;
    f.show(variant, basis);
    // QTEST compares each reading with the column of the same name in the current data row.
    QTEST(f.captions(f.left()), "left");
    QTEST(f.captions(f.centre()), "centre");
    QTEST(f.captions(f.right()), "right");
    QTEST(f.text("Edit16"), "share1");
    QTEST(f.text("Edit9"), "share2");
    QTEST(f.text("Edit17"), "total");
    QTEST(f.text("LabelPersonal"), "personal");
    // The status line counts the divided items only.
    QCOMPARE(f.form().boardCount(1) + f.form().boardCount(-1) + f.form().boardCount(0), 3);
}

void TestLawBoard::workingInTooltipPersonalGrey() {
    Fixture f;
    // The three columns stand after the item shares, the creditor after them.
    QStringList columns;
    store::Statement info = f.program().dataModule().connection().prepare(
        u"SELECT name FROM pragma_table_info('Таблица') WHERE cid >= 13"_s);
    while (info.step())
        columns << info.text(0);
    QCOMPARE(columns, strings({"1_доля", "2_доля", "Принадлежность", "Обременение", "Не делится", "Кредитор"}));
    const QModelIndex flat = f.left()->model()->index(0, 1);
    // The tooltip spells out how the first left row's value is reached: price, less the 1/10 part,
    // less the lien, which equals the caption's 5620000.
    QCOMPARE(flat.data(Qt::ToolTipRole).toString(), u"9800000 − 1/10 не делится − ипотека 3200000 = 5620000"_s);
    QVERIFY(!flat.data(board::BoardColumnModel::PersonalRole).toBool());
    const QModelIndex dacha = f.left()->model()->index(1, 0);
    QVERIFY(dacha.data(board::BoardColumnModel::PersonalRole).toBool());
    QVERIFY(dacha.data(Qt::ToolTipRole).isNull());
    // Greyed apart from the divided items, yet readable on the list's colour.
    const double divided = darkestContrast(*f.left(), flat.siblingAtColumn(0));
    const double personal = darkestContrast(*f.left(), dacha);
    // 4.5 is the WCAG minimum contrast for normal text; the personal row must reach it and still
    // be paler than the divided row.
    QVERIFY2(personal >= 4.5 && personal < divided, qPrintable(u"contrast %1 against %2"_s.arg(personal).arg(divided)));
    // No personal property, no line.
    store::setOwnership(f.writer(), 3, 0, u"Дача"_s);
    store::setOwnership(f.writer(), 5, 0, u"Часы"_s);
    QVERIFY(!f.form().findChild<QLabel*>(u"LabelPersonal"_s)->isVisibleTo(&f.form()));
    // Common again, each stands where its allocation says.
    QCOMPARE(f.captions(f.left()), strings({"Квартира 5620000", "Дача 1000000"}));
    // Часы has Null allocations in Items, so as a common item it lands in the centre.
    QCOMPARE(f.captions(f.centre()), strings({"Гараж 200000", "Часы 30000"}));
}

void TestLawBoard::personalItemRefusesToMove() {
    Fixture f;
    // The step count is taken first so the refusal can be shown to leave no undoable step.
    const int steps = f.writer().stepCount();
    // Row 1 of the left list is Дача, after Квартира.
    f.select(f.left(), 1);
    f.trigger("SpeedButton2Action");
    QCOMPARE(f.tp.dialogs.shown.size(), 1);
    QCOMPARE(f.tp.dialogs.shown[0].text,
             u"«Дача» — личное имущество стороны Иванов И. И. и в раздел не входит. Изменить "
             "это можно командой «Принадлежность…»."_s);
    QCOMPARE(f.writer().stepCount(), steps);
    QCOMPARE(f.names(f.left()), strings({"Квартира", "Дача"}));
    // A moved common item lands before the personal ones.
    f.select(f.centre(), 0);
    f.trigger("SpeedButton1Action");
    QCOMPARE(f.names(f.left()), strings({"Квартира", "Гараж", "Дача"}));
    // Гараж now counts for party 1: 5620000 + 200000 = 5820000.
    QCOMPARE(f.text("Edit16"), u"5820000,00 руб.  "_s);
}

void TestLawBoard::personalItemStaysOutOfGatherAndSplit() {
    Fixture f;
    f.trigger("SpeedButton4Action"); // Собрать
    // Gathering moves the three divided items to the centre, and each personal item stays in its
    // owner's list.
    QCOMPARE(f.names(f.left()), strings({"Дача"}));
    QCOMPARE(f.names(f.right()), strings({"Часы"}));
    QCOMPARE(f.names(f.centre()), strings({"Квартира", "Машина", "Гараж"}));
    // The suggested division sees the divided items only, by their values.
    const std::vector<split::SplitItem> items = split::loadSplitItems(f.program().dataModule().connection(), 0, 0);
    QCOMPARE(items.size(), size_t(3));
    QCOMPARE(items[0].price.toPlainText(QLocale::c()), u"5620000"_s);
    QCOMPARE(items[1].price2.toPlainText(QLocale::c()), u"-200000"_s);
    // Дача's stored 1_ц1 is 0 after the gather, yet it still shows on the left, so its place comes
    // from its owner and not from that column.
    QCOMPARE(f.stored(3, "1_ц1"), i(0));
}

void TestLawBoard::ownershipCommandIsOneStep() {
    Fixture f;
    f.select(f.centre(), 0); // Гараж
    // The handler checks the ownership window's starting state, then picks party 2's personal
    // choice and accepts.
    f.tp.dialogs.nextDialogs.push_back([](QDialog& dialog) {
        auto* window = qobject_cast<TFormOwnership*>(&dialog);
        // QVERIFY and QCOMPARE return from the function they stand in. Each is wrapped in a void
        // lambda that is called at once, so a failure ends only that lambda and the handler can
        // still return an int.
        [&] { QVERIFY(window); }();
        // Without the expected window the handler rejects, so the command changes nothing.
        if (!window)
            return int(QDialog::Rejected);
        [&] { QCOMPARE(window->RadioPersonal2->text(), u"личное Петрова А. Ю."_s); }();
        [&] { QVERIFY(window->RadioCommon->isChecked()); }();
        window->RadioPersonal2->setChecked(true);
        return int(QDialog::Accepted);
    });
    f.trigger("Edit_Ownership");
    QCOMPARE(f.tp.dialogs.dialogsShown.join(u','), u"FormOwnership"_s);
    // Гараж, made personal to party 2, joins the right list after the items already there.
    QCOMPARE(f.names(f.right()), strings({"Машина", "Часы", "Гараж"}));
    // Made personal where it stands, it goes after the others; a moved item lands before it.
    store::setOwnership(f.writer(), 2, 2, u"Машина"_s);
    QCOMPARE(f.names(f.right()), strings({"Часы", "Гараж", "Машина"}));
    // The first undo takes back only Машина's ownership; the second takes back the whole Гараж
    // command.
    f.trigger("Edit_Undo");
    QCOMPARE(f.names(f.right()), strings({"Машина", "Часы", "Гараж"}));
    QCOMPARE(f.stored(4, "Принадлежность"), i(2));
    // The ownership command also set Гараж's 2_ц1 to 0 in the same step; the next undo restores
    // the 1 it had in Items.
    QCOMPARE(f.stored(4, "2_ц1"), i(0));
    QCOMPARE(f.text("Edit19"), u"0,00 руб."_s);
    f.trigger("Edit_Undo");
    QCOMPARE(f.names(f.centre()), strings({"Гараж"}));
    QCOMPARE(f.stored(4, "Принадлежность"), QVariant());
    QCOMPARE(f.stored(4, "2_ц1"), i(1));
}

// Another program left item shares on personal items: they are cleared in the working copy,
// so an item made common again stands undivided where its allocation says.
void TestLawBoard::sharesLeftOnPersonalItemAreCleared() {
    // Builds its own BoardCase so the setup can apply setLaw and then put shares on both personal
    // items (3, 5) and on the common Гараж (4).
    BoardCase f(Items, [](const QString& path) {
        setLaw(path);
        store::Database db(path, store::Database::Mode::ReadWrite);
        db.execute(u"UPDATE \"Таблица\" SET \"1_доля\" = '1/3', \"2_доля\" = '1/4' WHERE \"Код\" IN (3, 5)"_s);
        db.execute(u"UPDATE \"Таблица\" SET \"1_доля\" = '1/2' WHERE \"Код\" = 4"_s);
    });
    // Opening the case cleared the shares of both personal items.
    for (const qint64 key : {3, 5}) {
        QCOMPARE(f.stored(key, "1_доля"), QVariant());
        QCOMPARE(f.stored(key, "2_доля"), QVariant());
    }
    QCOMPARE(f.stored(4, "1_доля"), QVariant(u"1/2"_s)); // a common item keeps its share
    // The clearing leaves caseSaved true.
    QVERIFY(f.program().state.caseSaved);
    store::setOwnership(f.program().dataModule().writer(), 5, 0, u"Часы"_s);
    store::setOwnership(f.program().dataModule().writer(), 3, 0, u"Дача"_s);
    // Часы, with no allocation, goes to the centre, and Дача goes by its allocation to the end of
    // the left list.
    QCOMPARE(f.names(f.centre()), strings({"Часы"}));
    QCOMPARE(f.names(f.left()).last(), u"Дача"_s);
    const auto* left = f.left()->model();
    QCOMPARE(left->index(left->rowCount() - 1, 1).data().toString(), u"1000000"_s); // whole, not a third
    // The case file itself is as it was until the user saves.
    store::Database file(f.path);
    store::Statement shares = file.prepare(u"SELECT \"1_доля\", \"2_доля\" FROM \"Таблица\" WHERE \"Код\" = 5"_s);
    QVERIFY(shares.step());
    QCOMPARE(shares.text(0), u"1/3"_s);
    QCOMPARE(shares.text(1), u"1/4"_s);
}

void TestLawBoard::debtsByCaseShares() {
    Fixture f;
    // Sets the case share text to 60.
    split::storeShareText(f.writer(), u"60"_s);
    // The message counts one divided debt, and Машина, the one item whose value is below zero, is
    // the one changed.
    f.trigger("Edit_DebtsByShares");
    QCOMPARE(f.tp.dialogs.shown.last().text, u"Разделено долгов по долям дела: 1."_s);
    QCOMPARE(f.stored(2, "1_доля"), QVariant(u"60"_s));
    QCOMPARE(f.stored(2, "2_доля"), QVariant());
    // Машина now shows in party 1's list with its share, 60 % of −300000 = −180000, placed before
    // the personal Дача.
    QCOMPARE(f.captions(f.left()), strings({"Квартира 5620000", "Машина (60 %) -180000", "Дача (личное) 1000000"}));
    f.trigger("Edit_Undo");
    QCOMPARE(f.stored(2, "1_доля"), QVariant());
    // After the undo, Машина is back on the right by its allocation.
    QCOMPARE(f.names(f.right()), strings({"Машина", "Часы"}));
}

void TestLawBoard::debtsFollowTheCaseShare() {
    Fixture f;
    f.trigger("Edit_DebtsByShares"); // equal shares: 1/2
    QCOMPARE(f.stored(2, "1_доля"), QVariant(u"1/2"_s));
    // Steps are counted after the first split so the share change and the new debt split can be
    // shown to be one step.
    const int steps = f.writer().stepCount();
    // Asked when the share changes; yes splits the debt by the new share in the same step.
    f.tp.dialogs.nextAnswers.push_back(QMessageBox::Yes);
    typeShare(f, u"60"_s);
    QCOMPARE(f.tp.dialogs.shown.last().text, u"Долги разделены по прежним долям дела. Разделить их по новым долям?"_s);
    QCOMPARE(f.stored(2, "1_доля"), QVariant(u"60"_s));
    // The new case share and the re-split debt make a single undoable step.
    QCOMPARE(f.writer().stepCount(), steps + 1);
    f.trigger("Edit_Undo");
    QCOMPARE(f.stored(2, "1_доля"), QVariant(u"1/2"_s));
    // No: the share changes, the debt keeps its old split.
    f.tp.dialogs.nextAnswers.push_back(QMessageBox::No);
    typeShare(f, u"70"_s);
    QCOMPARE(f.stored(2, "1_доля"), QVariant(u"1/2"_s));
    QCOMPARE(split::storedShareText(f.program().dataModule().connection()), u"70"_s);
}

void TestLawBoard::recordDialogCarriesTheLaw() {
    Fixture f;
    const int steps = f.writer().stepCount();
    QStringList owners;
    // The handler records the owner choices, then enters a boat with price 100000, a lien of
    // 150000,5 and a non-divided part of 12,5 percent.
    f.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& zap = static_cast<TFormNewZap&>(dialog);
        for (int i = 0; i < zap.ComboBox_Own->count(); ++i)
            owners << zap.ComboBox_Own->itemText(i);
        zap.Edit_Naim->setText(u"Лодка"_s);
        zap.Edit_C1->setText(u"100000"_s);
        zap.Edit_Lien->setText(u"150000,5"_s);
        zap.Edit_NotDiv->setText(u"12,5"_s);
        zap.Button1->click();
        return zap.result();
    });
    f.trigger("Edit_NewItem");
    QCOMPARE(owners, strings({"общее", "личное Иванов И. И.", "личное Петрова А. Ю."}));
    QCOMPARE(f.writer().stepCount(), steps + 1);
    // The lien is stored as a number and the part as the text typed.
    QCOMPARE(f.stored(6, "Обременение"), d(150000.5));
    QCOMPARE(f.stored(6, "Не делится"), QVariant(u"12,5"_s));
    QCOMPARE(f.stored(6, "Принадлежность"), QVariant());
    // Лодка has no allocation, so it goes to the centre at 100000 − 12500 − 150000,5 = −62500,5.
    QCOMPARE(f.captions(f.centre()), strings({"Гараж 200000", "Лодка -62500,5"}));
    // Personal through the dialog: out of the division at once, and one step back.
    f.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& zap = static_cast<TFormNewZap&>(dialog);
        zap.Edit_Naim->setText(u"Шуба"_s);
        // Index 2 is "личное Петрова А. Ю.", party 2.
        zap.ComboBox_Own->setCurrentIndex(2);
        zap.Button1->click();
        return zap.result();
    });
    f.trigger("Edit_NewItem");
    QCOMPARE(f.stored(7, "Принадлежность"), i(2));
    QCOMPARE(f.names(f.right()), strings({"Машина", "Часы", "Шуба"}));
    f.trigger("Edit_Undo");
    QCOMPARE(f.names(f.right()), strings({"Машина", "Часы"}));
}

void TestLawBoard::recordDialogRefusesBadValues_data() {
    QTest::addColumn<QString>("lien");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("message");
    // Each row puts one fault in the lien or the part, and the rest of the record is valid.
    QTest::newRow("negative lien") << u"-5"_s << QString() << u"Обременение не может быть отрицательным: «-5»."_s;
    QTest::newRow("lien no number") << u"много"_s << QString()
                                    << u"В поле «Обременение» должно быть число (не больше 10^15 по модулю), а "
                                       "введено «много»."_s;
    // 3/2 is more than the whole; the message names both forms the field takes.
    QTest::newRow("part above whole") << QString() << u"3/2"_s
                                      << u"«3/2» не годится для поля «Не делится»: введите часть имущества, которая не "
                                         "делится, процентом (например, 12,5) или дробью (например, 1/10), больше 0 и "
                                         "меньше целого."_s;
}

void TestLawBoard::recordDialogRefusesBadValues() {
    QFETCH(QString, lien);
    QFETCH(QString, part);
    Fixture f;
    const int steps = f.writer().stepCount();
    f.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& zap = static_cast<TFormNewZap&>(dialog);
        zap.Edit_Naim->setText(u"Лодка"_s);
        zap.Edit_Lien->setText(lien);
        zap.Edit_NotDiv->setText(part);
        zap.Button1->click();
        return zap.result();
    });
    f.trigger("Edit_NewItem");
    // There is exactly one message and no step, and stored() gives нет строки for key 6 because no
    // row was written.
    QCOMPARE(f.tp.dialogs.shown.size(), 1);
    QTEST(f.tp.dialogs.shown[0].text, "message");
    QCOMPARE(f.writer().stepCount(), steps);
    QCOMPARE(f.stored(6, "Наименование"), QVariant(u"нет строки"_s));
}

void TestLawBoard::maternityCapitalFillsThePart() {
    Fixture f;
    QString part, meaning, caption;
    // The record window's handler queues the maternity window's handler before pressing its
    // button, so the nested dialog takes that one.
    f.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& zap = static_cast<TFormNewZap&>(dialog);
        f.tp.dialogs.nextDialogs.push_back([&](QDialog& maternity) {
            auto& window = static_cast<TFormMaternity&>(maternity);
            caption = window.windowTitle();
            // 341000 of a 3700000 purchase is 341000/3700000, which reduces by 1000 to the
            // 341/3700 put into the part field.
            window.Edit_Capital->setText(u"341000"_s);
            window.Edit_PurchasePrice->setText(u"3700000"_s);
            // The meaning label is read after both amounts are typed and shows the unreduced
            // amounts.
            meaning = window.LabelMeaning->text();
            window.ButtonOK->click();
            return window.result();
        });
        zap.Button_Maternity->click();
        part = zap.Edit_NotDiv->text();
        zap.Button2->click();
        return zap.result();
    });
    f.trigger("Edit_NewItem");
    QCOMPARE(f.tp.dialogs.dialogsShown, strings({"FormNewZap", "FormMaternity"}));
    QCOMPARE(caption, u"Материнский капитал"_s);
    QCOMPARE(part, u"341/3700"_s);
    QCOMPARE(meaning, u"на средства материнского капитала приобретено 341000/3700000 квартиры; эта часть делится "
                      "поровну между всеми членами семьи и не входит в раздел"_s);
    // The fraction is exact and refused when it cannot be a part.
    const auto partOf = [](const char* amount, const char* price) {
        // maternityPart reduces capital over price: 450000/2500000 reduces by 50000 to 9/50.
        return store::maternityPart(Money::fromDecimalText(QString::fromLatin1(amount)),
                                    Money::fromDecimalText(QString::fromLatin1(price)));
    };
    QCOMPARE(partOf("450000", "2500000"), u"9/50"_s);
    QVERIFY_THROWS_EXCEPTION(Error, partOf("341000.5", "3700000")); // 682001/7400000: finer than a part is kept
    // 5 of 5 is the whole item, not a part, so it throws.
    QVERIFY_THROWS_EXCEPTION(Error, partOf("5", "5"));
}

void TestLawBoard::documentsShowValuesAndPersonalProperty() {
    Fixture f;
    f.trigger("ToolButton14");
    f.trigger("N11");
    const QString folder = f.program().state.documentsFolder;
    // After the two commands, the division document is read from documentsFolder.
    const auto rows = DocxReader::fromFile(folder + u"/Дело — Вариант раздела имущества.docx"_s).rows();
    // Two heading rows, then three body rows (Квартира beside Машина, the personal heading, Дача
    // beside Часы), then the totals row.
    QCOMPARE(int(rows.size()), 2 + 3 + 1);
    QCOMPARE(rows[2], strings({"1", "Квартира\nцена 9800000 руб., ипотека 3200000 руб., не делится 1/10", "5620000", "",
                               "1", "Машина\nцена 500000 руб., ипотека 800000 руб.", "-300000"}));
    QCOMPARE(rows[3], strings({"", "Личное имущество стороны (в раздел не входит)", "", "", "",
                               "Личное имущество стороны (в раздел не входит)", ""}));
    QCOMPARE(rows[4], strings({"3", "Дача (личное)", "1000000", "", "3", "Часы (личное)", "30000"}));
    // The totals hold only the divided values, 5620000 and −300000, without Дача's 1000000 or
    // Часы's 30000.
    QCOMPARE(rows[5], strings({"", "ИТОГО", "5620000,00 руб.", "", "", "ИТОГО", "-300000,00 руб."}));
    // The general list names what the law changes under the item's name, for the items it changes.
    f.trigger("Doc_im");
    const auto general = DocxReader::fromFile(folder + u"/Дело — Общий список имущества.docx"_s).rows();
    QStringList names;
    // Only rows with a second cell add a name.
    for (const QStringList& row : general)
        if (row.size() > 1)
            names << row[1];
    QVERIFY2(names.contains(u"Квартира\nобременение 3200000 руб.; не делится 1/10"_s), qPrintable(names.join(u'|')));
    QVERIFY2(names.contains(u"Дача\nличное Иванов И. И."_s), qPrintable(names.join(u'|')));
    QVERIFY2(names.contains(u"Гараж"_s), qPrintable(names.join(u'|')));
    const QStringList party1 = DocxReader::fromFile(folder + u"/Дело — Список имущества стороны 1.docx"_s).paragraphs();
    QCOMPARE(party1, strings({"Имущество, передаваемое стороне Иванов И. И.", "Квартира\t5620000 руб.",
                              "цена 9800000 руб., ипотека 3200000 руб., не делится 1/10", "",
                              "Личное имущество стороны (в раздел не входит)", "Дача (личное)\t1000000 руб.",
                              "Итого: 5620000,00 руб."}));
}

void TestLawBoard::exportWritesTheColumnsAndDivisionSums() {
    Fixture f;
    sheets::ExportCase data;
    data.items = sheets::readExportItems(f.program().dataModule().connection());
    // The export case is filled from the open case and the program state.
    std::copy(f.program().state.headings.begin(), f.program().state.headings.end(), data.headings.begin());
    data.party1 = f.program().state.party1Name;
    data.party2 = f.program().state.party2Name;
    data.currencySuffix = f.program().state.currencySuffix;
    // csvText returns bytes; the first three are dropped before the text is split into CRLF lines.
    const QStringList lines = QString::fromUtf8(sheets::csvText(data, QLocale::c()).mid(3)).split(u"\r\n"_s);
    QVERIFY2(lines[0].endsWith(u",Принадлежность,Обременение,Не делится"_s), qPrintable(lines[0]));
    QVERIFY2(lines[1].endsWith(u",общее,3200000,1/10"_s), qPrintable(lines[1]));
    // For Дача, the ownership column and the two columns before it all name its owner, and the
    // lien and part are empty.
    QVERIFY2(lines[3].endsWith(u",личное Иванов И. И.,личное Иванов И. И.,личное Иванов И. И.,,"_s),
             qPrintable(lines[3]));
    // The totals are the board's: values in the division, personal items in no sum.
    const std::vector<sheets::TotalsRow> totals = sheets::totalsRows(data, QLocale::c());
    QCOMPARE(totals[0].sums[3].toPlainText(QLocale::c()), u"5620000"_s); // variant 1, price 1, party 1
    QCOMPARE(totals[0].sums[4].toPlainText(QLocale::c()), u"-300000"_s);
    // Index 0 is the total: 5620000 − 300000 + 200000 = 5520000.
    QCOMPARE(totals[0].sums[0].toPlainText(QLocale::c()), u"5520000"_s);
}

void TestLawBoard::exportAndImportRoundTrip() {
    Fixture f;
    sheets::ExportCase data;
    data.items = sheets::readExportItems(f.program().dataModule().connection());
    std::copy(f.program().state.headings.begin(), f.program().state.headings.end(), data.headings.begin());
    data.party1 = f.program().state.party1Name;
    data.party2 = f.program().state.party2Name;
    const QString csv = QString::fromUtf8(sheets::csvText(data, QLocale::c()).mid(3));
    const sheets::Sheet sheet = sheets::readDelimited(csv, u',');
    // guessMapping finds the three law columns by their headers at positions 9 to 11.
    const sheets::ImportMapping mapping = sheets::guessMapping(sheet, true, data.party1, data.party2);
    QCOMPARE(mapping.column[sheets::FieldOwnership], 9);
    QCOMPARE(mapping.column[sheets::FieldLien], 10);
    QCOMPARE(mapping.column[sheets::FieldNotDivided], 11);
    const sheets::ImportPlan plan = sheets::planImport(sheet, mapping);
    QCOMPARE(int(plan.items.size()), 5);
    QCOMPARE(int(plan.skipped.size()), 1); // the totals line has no name
    const int steps = f.writer().stepCount();
    // All five imported items are written in a single step.
    sheets::writeImport(f.writer(), plan.items);
    QCOMPARE(f.writer().stepCount(), steps + 1);
    // Rows 6..10 repeat rows 1..5 with the same law.
    for (qint64 key = 1; key <= 5; ++key)
        for (const char* column : {"Принадлежность", "Обременение", "Не делится"})
            QCOMPARE(f.stored(key + 5, column), f.stored(key, column));
    // A bad value is refused with its reason, the row skipped.
    sheets::Sheet bad;
    // Each field after the name and price holds one fault: a negative lien, an unknown owner and a
    // part above the whole.
    bad.rows = {{u"Лодка"_s, u"5"_s, u"-1"_s, u"чужое"_s, u"2/1"_s}};
    sheets::ImportMapping columns;
    columns.column[sheets::FieldName] = 0;
    columns.column[sheets::FieldPrice1] = 1;
    columns.column[sheets::FieldLien] = 2;
    columns.column[sheets::FieldOwnership] = 3;
    columns.column[sheets::FieldNotDivided] = 4;
    const sheets::ImportPlan refused = sheets::planImport(bad, columns);
    QCOMPARE(int(refused.items.size()), 0);
    // All faults of a row are joined into one reason, in the order ownership, lien, part.
    QCOMPARE(refused.skipped[0].reason,
             u"в поле «Принадлежность» не «общее» и не «личное» стороны: «чужое»; в поле «Обременение» число меньше 0 "
             "или больше 10^15: «-1»; в поле «Не делится» не часть: «2/1»"_s);
}

void TestLawBoard::savedAndOpenedAgainKeepsEveryValue() {
    // A second program, started only after the first case is closed, opens a copy of the saved
    // file.
    TestProgram again;
    const QString path = again.path(u"Дело.rvb"_s);
    {
        // The inner block ends this Fixture before the second program starts.
        Fixture f;
        store::setOwnership(f.writer(), 4, 1, u"Гараж"_s); // a change of ours, saved with the rest
        f.trigger("File_Save");
        QVERIFY(f.program().state.caseSaved);
        // The saved case file is copied to the path the second program opens.
        QVERIFY(QFile::copy(f.path, path));
        f.form().close();
    }
    again.start({path});
    auto* left = again.program().formMain().findChild<BoardListView*>(u"ListView2"_s);
    QStringList shown;
    for (int r = 0; r < left->model()->rowCount(); ++r)
        shown << left->model()->index(r, 0).data().toString() + u' ' + left->model()->index(r, 1).data().toString();
    // Гараж, made personal to party 1 before saving, is still personal and last, and the law
    // values come back from the file.
    QCOMPARE(shown, strings({"Квартира 5620000", "Дача (личное) 1000000", "Гараж (личное) 200000"}));
    QCOMPARE(left->model()->index(0, 1).data(Qt::ToolTipRole).toString(),
             u"9800000 − 1/10 не делится − ипотека 3200000 = 5620000"_s);
}

QTEST_MAIN(TestLawBoard)
#include "tst_law_board.moc"

// The grid's columns, heading bands and list model, and the record write, without windows.
#include "editor/GridColumns.h"
#include "editor/ItemRecord.h"
#include "editor/PropertyListModel.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/Error.h"
#include "store/Layout.h"
#include "support/CaseFixtures.h"
#include "support/DefaultLocale.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ravnobor;
using namespace ravnobor::editor;
using test::ItemRow;

namespace {

// A null QVariant that ItemRow data uses for cells with no value; such cells come back as empty
// text or as a null stored value.
const QVariant None;

// A case file, its connection, the list dataset and the model over them.
struct ListFixture {
    QTemporaryDir dir;
    std::unique_ptr<store::Database> db;
    std::unique_ptr<store::CaseWriter> writer;
    std::unique_ptr<store::Dataset> list;
    // Declared before model, so it is built before the model that takes it and destroyed after it.
    PropertyListModel::Headings headings = layout::DesignHeadings;
    std::unique_ptr<PropertyListModel> model;
    std::unique_ptr<PropertyFooterModel> footer;
    // In QtTest mode the tester turns any inconsistent signal or index from the model into a test
    // failure. It watches every change the test makes.
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<QAbstractItemModelTester> footerTester;
    // Counted by the dataset hooks set in the constructor, so a test can tell whether a row
    // reached the file.
    int posts = 0;
    int deletes = 0;

    // The order matters: the file is filled before the connection opens. The hooks and both
    // testers are in place before open(), so the rows loaded at opening are also checked by the
    // testers.
    explicit ListFixture(const QList<ItemRow>& rows) {
        const QString path = dir.filePath(QStringLiteral("case.rvb"));
        test::makeCase(path, rows);
        db = std::make_unique<store::Database>(path);
        writer = std::make_unique<store::CaseWriter>(*db);
        list = std::make_unique<store::Dataset>(*db, *writer, store::CaseTable::Property);
        list->setAfterPost([this] { ++posts; });
        list->setAfterDelete([this] { ++deletes; });
        model = std::make_unique<PropertyListModel>(*list, headings);
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        footer = std::make_unique<PropertyFooterModel>(*model);
        footerTester = std::make_unique<QAbstractItemModelTester>(
            footer.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        model->open();
    }
    // Reads the display text through index() and data(), as a view would.
    QString text(int row, int column) const { return model->index(row, column).data().toString(); }
    // What the database file holds, read apart from the dataset.
    QVariant storedValue(const QString& name, const QString& column) const {
        // The column name is spliced into the quoted identifier, and the item name is bound as a
        // parameter. When no row matches, the result is the non-null string "<no row>", so an
        // isNull check fails instead of passing by accident.
        store::Statement select =
            db->prepare(QStringLiteral("SELECT \"%1\" FROM \"Таблица\" WHERE \"Наименование\" = ?").arg(column));
        select.bind(1, name);
        return select.step() ? select.value(0) : QVariant(QStringLiteral("<no row>"));
    }
    int storedCount() const {
        store::Statement count = db->prepare(QStringLiteral("SELECT count(*) FROM \"Таблица\""));
        count.step();
        return int(count.integer(0));
    }
};

// Footer sums for these rows: first price 1000,5 + 0,1 + 200 = 1200,60; second 900 + 0,2 + 300 =
// 1200,20; agreed 950,25 + (null) + 250 = 1200,25.
QList<ItemRow> threeItems() {
    return {{QStringLiteral("Дом"), 1000.5, 900.0, 950.25, 0, 0},
            {QStringLiteral("Машина"), 0.1, 0.2, None, 1, -1},
            {QStringLiteral("Гараж"), 200.0, 300.0, 250.0, None, None}};
}

} // namespace

// Checks the grid helpers and the list model with no windows. Each test builds its own case file
// in a temporary directory.
class TestEditorModel : public QObject {
    Q_OBJECT
private slots:
    // initTestCase sets the Russian locale before the first data function runs, and init sets it
    // again before each test, because some tests switch the default.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void fittedWidths_data();
    void fittedWidths();
    void bands_data();
    void bands();

    void showsItemsAndSums();
    void footerUsesTheLocaleSeparator_data();
    void footerUsesTheLocaleSeparator();
    void editUpdatesSumsWithoutReSumming();
    void sameTextWritesNothing();
    void badPriceIsRefused_data();
    void badPriceIsRefused();
    void allocationAcceptsOnlyIntegers_data();
    void allocationAcceptsOnlyIntegers();
    void removeLowersSums();
    void newRowPostedWhenTouchedCancelledOtherwise();
    void valuationPostsTheRow();
    void untrustedPricesCountAsZero();

    void readItemGivesBoardTexts_data();
    void readItemGivesBoardTexts();
    void writeBackUnchangedKeepsValues();
    void badPriceWritesNothing();
    void addItemStoresDialogTexts();
    void emptyPriceStoredEmpty();
};

// In the half row each design width is halved with the fraction dropped (131 → 65, 83 → 41). The
// last column takes what is left: 360 − (65+41+42+61+50) = 101, not 100.
void TestEditorModel::fittedWidths_data() {
    QTest::addColumn<int>("client");
    QTest::addColumn<bool>("summary");
    QTest::addColumn<QList<int>>("expected");
    // List view design widths sum to 720.
    QTest::newRow("design width") << 720 << false << QList<int>{131, 83, 84, 122, 100, 0, 0, 0, 0, 0, 0, 200};
    QTest::newRow("half") << 360 << false << QList<int>{65, 41, 42, 61, 50, 0, 0, 0, 0, 0, 0, 101};
    QTest::newRow("wide clamps at 200") << 2160 << false << QList<int>{200, 200, 200, 200, 300, 0, 0, 0, 0, 0, 0, 600};
    QTest::newRow("narrow clamps at 10") << 36 << false << QList<int>{10, 10, 10, 10, 5, 0, 0, 0, 0, 0, 0, 11};
    // Summary view: 131+83+84+122+100 + 6*64 = 904.
    QTest::newRow("summary") << 904 << true << QList<int>{131, 83, 84, 122, 100, 64, 64, 64, 64, 64, 64, 0};
}

void TestEditorModel::fittedWidths() {
    QFETCH(int, client);
    QFETCH(bool, summary);
    QFETCH(QList<int>, expected);
    // Value-initialised, so every column starts hidden until the loop sets it.
    ColumnFlags shown{};
    for (int c = 0; c < GridColumnCount; ++c)
        shown[size_t(c)] = summary ? c != GridNotes : shownInListView(c);
    const ColumnWidths widths = editor::fittedWidths(client, shown);
    QCOMPARE(QList<int>(widths.begin(), widths.end()), expected);
}

// A heading is split at '|' into levels, with level 0 at the top. A band covers the adjacent
// columns whose heading has the same text at that level, and first = last = −1 means there is no
// band.
void TestEditorModel::bands_data() {
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    const QStringList design = {QStringLiteral("Наименование"), QStringLiteral("Цена|1 стороны"),
                                QStringLiteral("Цена|2 стороны"), QStringLiteral("Цена|Согласованная"),
                                QStringLiteral("Оценка")};
    QTest::newRow("band over three prices") << design << 2 << 0 << 1 << 3;
    QTest::newRow("single level has no band") << design << 0 << 0 << -1 << -1;
    QTest::newRow("bottom level is the column's own") << design << 1 << 1 << -1 << -1;
    QStringList renamed = design;
    renamed[1] = QStringLiteral("Цена первой");
    // Once column 1 has a single level, the "Цена" band covers only columns 2 and 3.
    QTest::newRow("renamed without bar leaves the band") << renamed << 2 << 0 << 2 << 3;
    QTest::newRow("renamed column has no band") << renamed << 1 << 0 << -1 << -1;
    QStringList split = design;
    split[2] = QStringLiteral("Стоимость|2 стороны");
    // Column 2 now starts with "Стоимость", so column 3 is left with a band of its own, from 3 to
    // 3.
    QTest::newRow("different upper level splits the band") << split << 3 << 0 << 3 << 3;
    const QStringList deep = {QStringLiteral("А|Б|В"), QStringLiteral("А|Б|Г"), QStringLiteral("А|Д")};
    // Columns 0 and 1 share "А|Б", so level 1 of column 0 spans 0..1. All three share "А" at level
    // 0.
    QTest::newRow("two levels shared") << deep << 0 << 1 << 0 << 1;
    QTest::newRow("top level shared by three") << deep << 1 << 0 << 0 << 2;
}

void TestEditorModel::bands() {
    QFETCH(QStringList, headings);
    QFETCH(int, column);
    QFETCH(int, level);
    QFETCH(int, first);
    QFETCH(int, last);
    std::vector<QStringList> levels;
    for (const QString& heading : headings)
        levels.push_back(headingLevels(heading));
    // bandAt takes the levels of all columns, because a band's ends depend on the neighbours of
    // the column being asked about.
    const BandSpan span = bandAt(levels, column, level);
    QCOMPARE(span.first, first);
    QCOMPARE(span.last, last);
}

void TestEditorModel::showsItemsAndSums() {
    ListFixture f(threeItems());
    QCOMPARE(f.model->rowCount(), 3);
    QCOMPARE(f.model->columnCount(), 16); // the twelve, the three law columns and the creditor after them
    QCOMPARE(f.text(0, GridName), QStringLiteral("Дом"));
    QCOMPARE(f.text(0, GridPrice1), QStringLiteral("1000,5"));
    // The agreed price of row 1 is null, so its cell shows empty text, not 0.
    QCOMPARE(f.text(1, GridAgreed), QString());
    QCOMPARE(f.text(1, GridFirstAllocation), QStringLiteral("1"));
    QCOMPARE(f.text(1, GridFirstAllocation + 3), QStringLiteral("-1"));
    QCOMPARE(f.model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Цена|1 стороны"));
    QCOMPARE(f.model->footerText(GridName), QStringLiteral("Всего:"));
    // Footer sums carry two decimals, while a cell shows the number as it is stored (1000,5).
    QCOMPARE(f.model->footerText(GridPrice1), QStringLiteral("1200,60"));
    QCOMPARE(f.model->footerText(GridPrice2), QStringLiteral("1200,20"));
    QCOMPARE(f.model->footerText(GridAgreed), QStringLiteral("1200,25"));
    QCOMPARE(f.model->footerText(GridValuation), QString());
    // The footer model has a single row that repeats footerText for each column.
    QCOMPARE(f.footer->index(0, GridAgreed).data().toString(), QStringLiteral("1200,25"));
    QCOMPARE(f.footer->index(0, GridName).data().toString(), QStringLiteral("Всего:"));
}

// The typed text uses the locale's own decimal separator. Replacing 0,1 with 0,3 gives 0,3 + 0,2 =
// 0,5.
void TestEditorModel::footerUsesTheLocaleSeparator_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sum");
    QTest::newRow("comma") << QLocale(QLocale::Russian, QLocale::Russia) << "0,3"
                           << "0,50";
    QTest::newRow("point") << QLocale(QLocale::English, QLocale::UnitedStates) << "0.3"
                           << "0.50";
}

void TestEditorModel::footerUsesTheLocaleSeparator() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, sum);
    // The row's locale is made the default before the fixture is built, so both parsing and footer
    // formatting use it.
    const test::DefaultLocale chosen(locale);
    ListFixture f(
        {{QStringLiteral("А"), 0.1, None, None, None, None}, {QStringLiteral("Б"), 0.2, None, None, None, None}});
    f.model->setCellText(0, GridPrice1, typed); // 0.1 + 0.2 would not be 0.3 in floating point
    QCOMPARE(f.model->footerText(GridPrice1), sum);
    // The sum is compared as Money parsed from decimal text, so it must be exactly 0.5 and not a
    // nearby double.
    QCOMPARE(f.model->priceSum(GridPrice1), Money::fromDecimalText(u"0.5"));
    QCOMPARE(f.text(0, GridPrice1), typed);
}

void TestEditorModel::editUpdatesSumsWithoutReSumming() {
    ListFixture f(threeItems());
    QSignalSpy sums(f.model.get(), &PropertyListModel::sumsChanged);
    // Footer: 1200,20 − 300 + 1300,75 = 2200,95. One sumsChanged signal and one post follow.
    f.model->setCellText(2, GridPrice2, QStringLiteral("1300,75"));
    QCOMPARE(sums.count(), 1);
    QCOMPARE(f.model->footerText(GridPrice2), QStringLiteral("2200,95"));
    QCOMPARE(f.storedValue(QStringLiteral("Гараж"), QStringLiteral("Цена 2")).toDouble(), 1300.75);
    QCOMPARE(f.posts, 1);
    f.model->setCellText(1, GridName, QStringLiteral("Автомобиль"));
    QCOMPARE(sums.count(), 1); // a name is no price
    // The row is now found under its new name, and its price is untouched.
    QCOMPARE(f.storedValue(QStringLiteral("Автомобиль"), QStringLiteral("Цена 1")).toDouble(), 0.1);
    // Clearing a price stores NULL. The footer drops to 1200,60 − 1000,5 = 200,10.
    f.model->setCellText(0, GridPrice1, QString());
    QCOMPARE(f.model->footerText(GridPrice1), QStringLiteral("200,10"));
    QVERIFY(f.storedValue(QStringLiteral("Дом"), QStringLiteral("Цена 1")).isNull());
}

// Text equal to what the cell already shows counts as no change. Empty text over a null value is
// also equal, so none of these four edits posts.
void TestEditorModel::sameTextWritesNothing() {
    ListFixture f(threeItems());
    f.model->setCellText(0, GridPrice1, QStringLiteral("1000,5"));
    f.model->setCellText(1, GridAgreed, QString());
    f.model->setCellText(2, GridNotes, QString()); // empty over a null note
    f.model->setCellText(1, GridFirstAllocation, QStringLiteral("1"));
    QCOMPARE(f.posts, 0);
}

void TestEditorModel::badPriceIsRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << "abc";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("not a number") << "nan";
    // 1e300 is beyond the 10^15 bound named in the refusal message in badPriceWritesNothing.
    QTest::newRow("too large") << "1e300";
    QTest::newRow("two separators") << "1,2,3";
}

void TestEditorModel::badPriceIsRefused() {
    QFETCH(QString, typed);
    ListFixture f(threeItems());
    QSignalSpy refused(f.model.get(), &PropertyListModel::valueRefused);
    // A refused value makes setData return false. It also emits valueRefused once, with the
    // message as the first argument, naming the column and the typed text in «».
    QVERIFY(!f.model->setData(f.model->index(0, GridPrice1), typed));
    QCOMPARE(refused.count(), 1);
    const QString message = refused.at(0).at(0).toString();
    QVERIFY2(message.contains(QStringLiteral("«Цена 1»")) && message.contains(u'«' + typed + u'»'),
             qPrintable(message));
    // The cell, the file and the footer all keep their old values, and nothing is posted.
    QCOMPARE(f.text(0, GridPrice1), QStringLiteral("1000,5"));
    QCOMPARE(f.storedValue(QStringLiteral("Дом"), QStringLiteral("Цена 1")).toDouble(), 1000.5);
    QCOMPARE(f.model->footerText(GridPrice1), QStringLiteral("1200,60"));
    QCOMPARE(f.posts, 0);
}

void TestEditorModel::allocationAcceptsOnlyIntegers_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("integer") << int(GridFirstAllocation) << "-1" << true;
    // Empty text is accepted in an allocation column, just as it is for prices.
    QTest::newRow("empty") << int(GridFirstAllocation + 3) << "" << true;
    // "0,5" is refused even though it is a valid number in this locale, because allocations must
    // be whole.
    QTest::newRow("fraction") << int(GridFirstAllocation) << "0,5" << false;
    QTest::newRow("text") << int(GridLastAllocation) << "да" << false;
}

void TestEditorModel::allocationAcceptsOnlyIntegers() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    ListFixture f(threeItems());
    QSignalSpy refused(f.model.get(), &PropertyListModel::valueRefused);
    QCOMPARE(f.model->setData(f.model->index(1, column), typed), accepted);
    QCOMPARE(refused.count(), accepted ? 0 : 1);
    if (!accepted)
        QVERIFY(refused.at(0).at(0).toString().contains(QStringLiteral("целое число")));
    const QString stored = f.text(1, column);
    QCOMPARE(stored, accepted ? typed : f.model->index(1, column).data().toString());
}

void TestEditorModel::removeLowersSums() {
    ListFixture f(threeItems());
    // The current row is moved away from the one removed. The file, the dataset's delete hook and
    // the sums must all follow the removal.
    f.model->setCurrentRow(2);
    f.model->removeItem(0);
    QCOMPARE(f.model->rowCount(), 2);
    QCOMPARE(f.deletes, 1);
    QCOMPARE(f.storedCount(), 2);
    QCOMPARE(f.model->footerText(GridPrice1), QStringLiteral("200,10"));
    // Only the garage's 250 is left: the car's agreed price is null.
    QCOMPARE(f.model->footerText(GridAgreed), QStringLiteral("250,00"));
    f.model->removeItem(0);
    f.model->removeItem(0);
    QCOMPARE(f.model->rowCount(), 0);
    // With no rows the sum shows as 0,00, not as empty text.
    QCOMPARE(f.model->footerText(GridPrice1), QStringLiteral("0,00"));
    // This is the fourth call, but deletes stays at 3.
    f.model->removeItem(0); // nothing left: nothing happens
    QCOMPARE(f.deletes, 3);
}

void TestEditorModel::newRowPostedWhenTouchedCancelledOtherwise() {
    ListFixture f(threeItems());
    // The new row is shown as the fourth row, marked "*". The dataset is on no stored record, so
    // recNo is −1.
    f.model->startNewRow();
    QCOMPARE(f.model->rowCount(), 4);
    QCOMPARE(f.model->headerData(3, Qt::Vertical).toString(), QStringLiteral("*"));
    QCOMPARE(f.list->recNo(), -1);
    f.model->setCurrentRow(0); // leaving an untouched new row cancels it
    QCOMPARE(f.model->rowCount(), 3);
    QCOMPARE(f.storedCount(), 3);
    QCOMPARE(f.posts, 0);

    f.model->startNewRow();
    f.model->setCellText(3, GridName, QStringLiteral("Дача"));
    f.model->setCellText(3, GridPrice1, QStringLiteral("10,5"));
    // While the new row is being edited, its price is left out of the footer.
    QCOMPARE(f.storedCount(), 3); // typed into the row, not yet posted
    QCOMPARE(f.model->footerText(GridPrice1), QStringLiteral("1200,60"));
    // Moving away posts the touched row. Footer: 1200,60 + 10,5 = 1211,10, and the row loses its
    // "*" mark.
    f.model->setCurrentRow(1);
    QCOMPARE(f.model->rowCount(), 4);
    QCOMPARE(f.storedCount(), 4);
    QCOMPARE(f.posts, 1);
    QCOMPARE(f.storedValue(QStringLiteral("Дача"), QStringLiteral("Цена 1")).toDouble(), 10.5);
    QCOMPARE(f.model->footerText(GridPrice1), QStringLiteral("1211,10"));
    QCOMPARE(f.model->headerData(3, Qt::Vertical).toString(), QString());

    f.model->startNewRow();
    // The untouched new row is dropped, so the file still holds four rows. The model empties and
    // the dataset closes.
    f.model->close(); // closing settles it too
    QCOMPARE(f.storedCount(), 4);
    QCOMPARE(f.model->rowCount(), 0);
    QVERIFY(!f.list->isOpen());
}

void TestEditorModel::valuationPostsTheRow() {
    ListFixture f(threeItems());
    // The valuation text is stored as given, "&" included, with one post.
    f.model->writeValuation(1, QStringLiteral("Иванов & сын"));
    QCOMPARE(f.posts, 1);
    QCOMPARE(f.storedValue(QStringLiteral("Машина"), QStringLiteral("Оценка")).toString(),
             QStringLiteral("Иванов & сын"));
    f.model->startNewRow();
    // Writing a valuation into the new row (index 3) posts it: the file gets a fourth row and the
    // model has no pending new row.
    f.model->writeValuation(3, QStringLiteral("Эксперт"));
    QCOMPARE(f.storedCount(), 4);
    QVERIFY(!f.model->hasNewRow());
}

void TestEditorModel::untrustedPricesCountAsZero() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.rvb"));
    test::makeCase(path, {{QStringLiteral("А"), 5.0, None, None, None, None}});
    {
        store::Database db(path);
        db.execute(QStringLiteral("INSERT INTO \"Таблица\" (\"Наименование\", \"Цена 1\") VALUES ('Б', 'много')"));
        db.execute(QStringLiteral("INSERT INTO \"Таблица\" (\"Наименование\", \"Цена 1\") VALUES ('В', 1e300)"));
    }
    store::Database db(path);
    store::CaseWriter writer(db);
    store::Dataset list(db, writer, store::CaseTable::Property);
    PropertyListModel::Headings headings = layout::DesignHeadings;
    PropertyListModel model(list, headings);
    model.open();
    QCOMPARE(model.rowCount(), 3);
    // Neither the text 'много' nor 1e300 adds anything to the sum, so only the 5 of row "А" is
    // counted.
    QCOMPARE(model.footerText(GridPrice1), QStringLiteral("5,00"));
    // The text that cannot be read as a price is still shown as it was stored.
    QCOMPARE(model.index(1, GridPrice1).data().toString(), QStringLiteral("много"));
}

void TestEditorModel::readItemGivesBoardTexts_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("price");
    QTest::newRow("comma") << QLocale(QLocale::Russian, QLocale::Russia) << "1234,5";
    QTest::newRow("point") << QLocale(QLocale::English, QLocale::UnitedStates) << "1234.5";
}

void TestEditorModel::readItemGivesBoardTexts() {
    QFETCH(QLocale, locale);
    QFETCH(QString, price);
    const test::DefaultLocale chosen(locale);
    ListFixture f({{QStringLiteral("Дом"), 1234.5, 1500.0, None, None, None}});
    // readItem formats the prices for the locale it is given. 1500.0 comes out as "1500" with no
    // decimals, and null fields come out empty.
    const ItemFields item = readItem(*f.list, 0, locale);
    QCOMPARE(item.name, QStringLiteral("Дом"));
    QCOMPARE(item.price1, price);
    QCOMPARE(item.price2, QStringLiteral("1500"));
    QCOMPARE(item.agreedPrice, QString());
    QCOMPARE(item.valuation, QString());
}

// Reading an item and writing it back must not change any value under either separator. 0.1 and
// 1e15 test exactness and the upper bound.
void TestEditorModel::writeBackUnchangedKeepsValues() {
    // Chosen once outside the loop and switched with set() on each pass.
    test::DefaultLocale chosen(QLocale(QLocale::Russian, QLocale::Russia));
    for (const QLocale& locale :
         {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        chosen.set(locale);
        ListFixture f({{QStringLiteral("Дом"), 1234.5, 0.1, 1e15, None, None}});
        f.model->updateItem(0, f.model->item(0));
        QCOMPARE(f.storedValue(QStringLiteral("Дом"), QStringLiteral("Цена 1")).toDouble(), 1234.5);
        QCOMPARE(f.storedValue(QStringLiteral("Дом"), QStringLiteral("Цена 2")).toDouble(), 0.1);
        QCOMPARE(f.storedValue(QStringLiteral("Дом"), QStringLiteral("Согласованная цена")).toDouble(), 1e15);
        // updateItem posts even when nothing changed, unlike setCellText with the same text.
        QCOMPARE(f.posts, 1);
    }
}

void TestEditorModel::badPriceWritesNothing() {
    ListFixture f(threeItems());
    // itemForAdding supplies the starting fields, and only the name and the second price are
    // filled in.
    ItemFields item = itemForAdding();
    item.name = QStringLiteral("Дача");
    item.price2 = QStringLiteral("дорого");
    try {
        f.model->addItem(item);
        QFAIL("a bad price must be refused");
    } catch (const Error& e) {
        // The message names the field by its label, «Вторая сторона», and quotes the typed text.
        QCOMPARE(e.message(),
                 QStringLiteral(
                     "В поле «Вторая сторона» должно быть число (не больше 10^15 по модулю), а введено «дорого»"));
    }
    QCOMPARE(f.model->rowCount(), 3);
    QCOMPARE(f.storedCount(), 3);
    // After the refusal the dataset is back in Browse, not left in the middle of an insert.
    QCOMPARE(f.list->state(), store::Dataset::State::Browse);

    ItemFields edited = f.model->item(0);
    edited.name = QStringLiteral("Новый дом");
    edited.agreedPrice = QStringLiteral("12x");
    // The bad agreed price makes the whole update fail. The name set earlier in the same item is
    // not written either, and nothing is posted.
    QVERIFY_THROWS_EXCEPTION(Error, f.model->updateItem(0, edited));
    QCOMPARE(f.text(0, GridName), QStringLiteral("Дом"));
    QCOMPARE(f.storedValue(QStringLiteral("Дом"), QStringLiteral("Цена 1")).toDouble(), 1000.5);
    QCOMPARE(f.model->footerText(GridAgreed), QStringLiteral("1200,25"));
    QCOMPARE(f.posts, 0);
}

void TestEditorModel::addItemStoresDialogTexts() {
    ListFixture f(threeItems());
    ItemFields item{QStringLiteral("Дача"), QStringLiteral("100,5"),         QStringLiteral("0"),
                    QStringLiteral("0"),    QStringLiteral("сосед по даче"), QStringLiteral("у реки")};
    // addItem returns the index of the appended row, 3.
    QCOMPARE(f.model->addItem(item), 3);
    QCOMPARE(f.model->rowCount(), 4);
    QCOMPARE(f.storedValue(QStringLiteral("Дача"), QStringLiteral("Цена 1")).toDouble(), 100.5);
    QCOMPARE(f.storedValue(QStringLiteral("Дача"), QStringLiteral("Оценка")).toString(),
             QStringLiteral("сосед по даче"));
    QCOMPARE(f.storedValue(QStringLiteral("Дача"), QStringLiteral("Заметки")).toString(), QStringLiteral("у реки"));
    // The item does not fill this column, so it stays null.
    QVERIFY(f.storedValue(QStringLiteral("Дача"), QStringLiteral("1_ц1")).isNull());
    // 1200,60 + 100,5 = 1301,10.
    QCOMPARE(f.model->footerText(GridPrice1), QStringLiteral("1301,10"));
    // Reading the row back gives the same texts that were entered, "100,5" and "0" included.
    QCOMPARE(f.model->item(3), item);
}

void TestEditorModel::emptyPriceStoredEmpty() {
    ListFixture f(threeItems());
    ItemFields item = f.model->item(0);
    item.price1.clear();
    f.model->updateItem(0, item);
    QVERIFY(f.storedValue(QStringLiteral("Дом"), QStringLiteral("Цена 1")).isNull());
    // The cleared price is stored as NULL and drops out of the sum: 1200,60 − 1000,5 = 200,10.
    QCOMPARE(f.model->footerText(GridPrice1), QStringLiteral("200,10"));
}

// Runs the tests with no GUI application, since none of them opens a window.
QTEST_GUILESS_MAIN(TestEditorModel)
#include "tst_editor_model.moc"

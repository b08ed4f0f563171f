// The comparison of the two variants without windows: agreed and disputed, the summary,
// the compromise, the document.
#include "compare/CompareDocument.h"
#include "compare/CompareItems.h"
#include "compare/CompareTotals.h"
#include "compare/Compromise.h"
#include "documents/DocumentKit.h"
#include "documents/WordDocument.h"
#include "store/CaseSchema.h"
#include "store/CaseWriter.h"
#include "store/Database.h"
#include "store/Layout.h"
#include "support/CaseFixtures.h"
#include "support/Strings.h"
#include "support/Values.h"
#include "tst_documents_reader.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace ravnobor;
using namespace ravnobor::test;
using compare::CompareItem;

namespace {

// The Russian locale used for every amount below, giving the decimal comma and the space grouping
// of thousands.
const QLocale Ru(QLocale::Russian, QLocale::Russia);
// Party names that appear verbatim in placement texts, summaries and document rows.
const QString Party1 = QStringLiteral("Иванов С. П.");
const QString Party2 = QStringLiteral("Иванова М. А.");

// A row of a case with item shares: the allocations and shares of both variants.
struct SharedRow {
    ItemRow row;
    QVariant share1; // party 1's share of the item in variant 1, as typed
    // Party 1's share of the item in variant 2, also as typed. An empty QVariant leaves the column
    // null.
    QVariant share2;
};

// A case file in a folder of its own, opened.
class CaseFixture {
public:
    // Writes the plain rows into a new case file and opens it, then stores each row's two share
    // texts by rowid, with row i of the list matching the i-th rowid.
    explicit CaseFixture(const QList<SharedRow>& rows) {
        const QString path = m_dir.filePath(QStringLiteral("case.rvb"));
        QList<ItemRow> plain;
        for (const SharedRow& r : rows)
            plain << r.row;
        makeCase(path, plain);
        db = store::Database(path);
        // Runs before the update that writes "1_доля" and "2_доля".
        store::schema::addTrailingColumns(db);
        store::Statement update =
            db.prepare(QStringLiteral("UPDATE \"Таблица\" SET \"1_доля\" = ?1, \"2_доля\" = ?2 WHERE rowid = ?3"));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            update.bind(1, rows[i].share1).bind(2, rows[i].share2).bind(3, keyOf(int(i)));
            update.run();
            // reset lets the one prepared statement be bound and run again for the next row.
            update.reset();
        }
    }
    // The rowid of the row-th row in rowid order, found by stepping a fresh query. Returns -1 when
    // the table has fewer rows.
    qint64 keyOf(int row) {
        store::Statement select = db.prepare(QStringLiteral("SELECT rowid FROM \"Таблица\" ORDER BY rowid"));
        for (int i = 0; select.step(); ++i)
            if (i == row)
                return select.integer(0);
        return -1;
    }
    // Reads one column of one row. The column name is put into the SQL in double quotes, and a
    // missing row gives an invalid QVariant.
    QVariant stored(qint64 key, const QString& column) {
        store::Statement select =
            db.prepare(QStringLiteral("SELECT \"%1\" FROM \"Таблица\" WHERE rowid = ?1").arg(column));
        select.bind(1, key);
        return select.step() ? select.value(0) : QVariant();
    }

    store::Database db;

private:
    // Holds case.rvb, and the folder is removed together with the fixture.
    QTemporaryDir m_dir;
};

// One price goes into all three price columns, so the chosen basis changes no amount. The shares
// default to empty.
SharedRow item(const char* name, const QVariant& price, const QVariant& alloc1, const QVariant& alloc2,
               const QVariant& share1 = {}, const QVariant& share2 = {}) {
    return {{QString::fromUtf8(name), price, price, price, alloc1, alloc2}, share1, share2};
}

// Three distinct prices (party 1's, party 2's, agreed) and whole allocations without shares, for
// the tests that compare bases.
SharedRow priced(const char* name, double p1, double p2, double agreed, int alloc1, int alloc2) {
    return {{QString::fromUtf8(name), d(p1), d(p2), d(agreed), i(alloc1), i(alloc2)}, {}, {}};
}

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

class TestCompareCore : public QObject {
    Q_OBJECT
private slots:
    void pdfHoldsEveryHeadingAndAmountWhole();
    void agreedAndDisputed_data();
    void agreedAndDisputed();
    void summaryOnEachBasis_data();
    void summaryOnEachBasis();
    void totalsFollowOneItem();
    void compromiseOfAKnownCase();
    void compromiseOfFortyDisputedItems();
    void documentHoldsTheTableAndTheSummary();
};

void TestCompareCore::agreedAndDisputed_data() {
    QTest::addColumn<QVariant>("alloc1");
    QTest::addColumn<QVariant>("share1");
    QTest::addColumn<QVariant>("alloc2");
    QTest::addColumn<QVariant>("share2");
    QTest::addColumn<QString>("variant1");
    QTest::addColumn<QString>("variant2");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<int>("owner"); // layout::Ownership of the item
    // A 1/2 share in a variant shows both parties' halves.
    const QString split = Party1 + text(" 1/2, ") + Party2 + text(" 1/2");
    QTest::newRow("both left") << i(1) << QVariant() << i(1) << QVariant() << Party1 << Party1 << true << 0;
    QTest::newRow("both right") << i(-1) << QVariant() << i(-1) << QVariant() << Party2 << Party2 << true << 0;
    // A null allocation reads as undistributed, the same as 0, so the item is agreed.
    QTest::newRow("both undistributed, one empty")
        << i(0) << QVariant() << Null << QVariant() << text("не распределено") << text("не распределено") << true << 0;
    QTest::newRow("left vs right") << i(1) << QVariant() << i(-1) << QVariant() << Party1 << Party2 << false << 0;
    QTest::newRow("left vs undistributed")
        << i(1) << QVariant() << i(0) << QVariant() << Party1 << text("не распределено") << false << 0;
    QTest::newRow("the same split") << i(0) << QVariant(text("1/2")) << i(0) << QVariant(text("1/2")) << split << split
                                    << true << 0;
    // 2/6 and 1/3 are the same share, so the item is agreed. Each variant still shows its share as
    // typed, with party 2 getting the rest: 4/6 and 2/3.
    QTest::newRow("the same share typed otherwise") << i(0) << QVariant(text("2/6")) << i(0) << QVariant(text("1/3"))
                                                    << Party1 + text(" 2/6, ") + Party2 + text(" 4/6")
                                                    << Party1 + text(" 1/3, ") + Party2 + text(" 2/3") << true << 0;
    // A share typed as a plain number reads as a percentage, so 60 leaves party 2 the remaining 40
    // %.
    QTest::newRow("different splits") << i(0) << QVariant(text("1/2")) << i(0) << QVariant(text("60")) << split
                                      << Party1 + text(" 60 %, ") + Party2 + text(" 40 %") << false << 0;
    // Half in variant 1 against the whole item to party 1 in variant 2 is a different placement,
    // so the item is disputed.
    QTest::newRow("split vs whole") << i(0) << QVariant(text("1/2")) << i(1) << QVariant() << split << Party1 << false
                                    << 0;
    // With owner 2 the item reads as party 2's in both variants and is agreed, although the
    // allocations 1 and 0 differ.
    QTest::newRow("personal of party 2, placed apart")
        << i(1) << QVariant() << i(0) << QVariant() << Party2 << Party2 << true << 2;
}

void TestCompareCore::agreedAndDisputed() {
    QFETCH(QVariant, alloc1);
    QFETCH(QVariant, share1);
    QFETCH(QVariant, alloc2);
    QFETCH(QVariant, share2);
    QFETCH(QString, variant1);
    QFETCH(QString, variant2);
    QFETCH(bool, agreed);
    QFETCH(int, owner);
    // Дом sits between an agreed item and a disputed one, so the checks show that its row does not
    // change its neighbours' status.
    CaseFixture fixture({item("Прежде", d(10), i(1), i(1)), item("Дом", d(300), alloc1, alloc2, share1, share2),
                         item("После", d(20), i(-1), i(1))});
    // The owner is written into "Принадлежность" after the fixture is built. Owner 0 leaves Дом
    // shared property.
    fixture.db.execute(
        QStringLiteral("UPDATE \"Таблица\" SET \"Принадлежность\" = %1 WHERE \"Наименование\" = 'Дом'").arg(owner));
    // Basis 2 reads the agreed price.
    const std::vector<CompareItem> items = compare::loadCompareItems(fixture.db, 2);
    QCOMPARE(items.size(), size_t(3));
    const CompareItem& house = items[1];
    QCOMPARE(house.name, text("Дом"));
    // placement[0] is variant 1 and placement[1] is variant 2.
    QCOMPARE(compare::placementText(house.placement[0], Party1, Party2), variant1);
    QCOMPARE(compare::placementText(house.placement[1], Party1, Party2), variant2);
    QCOMPARE(house.agreed, agreed);
    // Прежде stays agreed and После stays disputed whatever Дом's row holds.
    QVERIFY(items[0].agreed);
    QVERIFY(!items[2].agreed);
    if (owner != 0) {
        // Personal property is in no sum of the comparison and left alone by the compromise.
        QVERIFY(house.personal);
        const compare::CompareTotals totals = compare::compareTotals(items);
        // Only Прежде's 10 counts, for party 1, and nothing counts for party 2: Дом's 300 is left
        // out of both.
        QCOMPARE(totals.agreed1.toText(Ru), text("10,00"));
        QCOMPARE(totals.agreed2.toText(Ru), text("0,00"));
        // The compromise planned into variant 1 with the default share must not hold Дом among its
        // items.
        const compare::Compromise compromise = compare::planCompromise(items, 0, Share());
        for (const split::SplitItem& planned : compromise.items)
            QVERIFY(planned.key != house.key);
    }
    // The one item read alone is the same as in the whole load.
    const std::optional<CompareItem> alone = compare::loadCompareItem(fixture.db, house.key, 2);
    QVERIFY(alone);
    QCOMPARE(alone->agreed, agreed);
    QCOMPARE(compare::placementText(alone->placement[1], Party1, Party2), variant2);
}

void TestCompareCore::summaryOnEachBasis_data() {
    QTest::addColumn<int>("basis");
    // On party 1's prices, party 1 has Дача 100 plus a third of Гараж's 100, 133,33, and party 2
    // the other 66,67. Машина 300,5 and Лодка 0,5 are disputed, 301. Variant 1 adds both to party
    // 1, giving 434,33 against 66,67, so party 1 pays half the difference, 183,83. Variant 2 gives
    // Машина to party 2 and leaves Лодка out, so party 2 pays (367,17 − 133,33) / 2 = 116,92.
    QTest::addColumn<QStringList>("lines");
    // Agreed: Дача with party 1, Гараж split 1/3 : 2/3; disputed: Машина (1 vs 2), Лодка (1 vs undistributed).
    QTest::newRow("party 1's price") << 0
                                     << strings({"Согласованных предметов: 2, спорных: 2",
                                                 "Оба варианта дают Стороне 1 (Иванов С. П.): 133,33 руб.",
                                                 "Оба варианта дают Стороне 2 (Иванова М. А.): 66,67 руб.",
                                                 "Стоимость спорного имущества: 301,00 руб.",
                                                 "Вариант 1: Иванов С. П. — 434,33 руб., Иванова М. А. — 66,67 руб.; "
                                                 "доплата 183,83 руб.: платит Иванов С. П., получает Иванова М. А.",
                                                 "Вариант 2: Иванов С. П. — 133,33 руб., Иванова М. А. — 367,17 руб.; "
                                                 "доплата 116,92 руб.: платит Иванова М. А., получает Иванов С. П.",
                                                 "Спор идёт о 301,00 руб."});
    // On party 2's prices, party 1 has 200 + 100, party 2 has 200, and 80 + 20 are disputed.
    // Variant 2 adds only the 80 to party 2, so party 1 pays (300 − 280) / 2 = 10,00.
    QTest::newRow("party 2's price") << 1
                                     << strings({"Согласованных предметов: 2, спорных: 2",
                                                 "Оба варианта дают Стороне 1 (Иванов С. П.): 300,00 руб.",
                                                 "Оба варианта дают Стороне 2 (Иванова М. А.): 200,00 руб.",
                                                 "Стоимость спорного имущества: 100,00 руб.",
                                                 "Вариант 1: Иванов С. П. — 400,00 руб., Иванова М. А. — 200,00 руб.; "
                                                 "доплата 100,00 руб.: платит Иванов С. П., получает Иванова М. А.",
                                                 "Вариант 2: Иванов С. П. — 300,00 руб., Иванова М. А. — 280,00 руб.; "
                                                 "доплата 10,00 руб.: платит Иванов С. П., получает Иванова М. А.",
                                                 "Спор идёт о 100,00 руб."});
    // On agreed prices Гараж is worth 0 and the dispute is 0,03 + 0,02 = 0,05. The half-cent
    // payments 75,025 and 74,985 come out as 75,03 and 74,99.
    QTest::newRow("agreed price") << 2
                                  << strings({"Согласованных предметов: 2, спорных: 2",
                                              "Оба варианта дают Стороне 1 (Иванов С. П.): 150,00 руб.",
                                              "Оба варианта дают Стороне 2 (Иванова М. А.): 0,00 руб.",
                                              "Стоимость спорного имущества: 0,05 руб.",
                                              "Вариант 1: Иванов С. П. — 150,05 руб., Иванова М. А. — 0,00 руб.; "
                                              "доплата 75,03 руб.: платит Иванов С. П., получает Иванова М. А.",
                                              "Вариант 2: Иванов С. П. — 150,00 руб., Иванова М. А. — 0,03 руб.; "
                                              "доплата 74,99 руб.: платит Иванов С. П., получает Иванова М. А.",
                                              "Спор идёт о 0,05 руб."});
}

void TestCompareCore::summaryOnEachBasis() {
    QFETCH(int, basis);
    QFETCH(QStringList, lines);
    // Гараж is written as a full row rather than through priced, so it can carry the 1/3 share in
    // both variants.
    CaseFixture fixture(
        {priced("Дача", 100, 200, 150, 1, 1),
         {{text("Гараж"), d(100), d(300), d(0), i(0), i(0)}, QVariant(text("1/3")), QVariant(text("1/3"))},
         priced("Машина", 300.5, 80, 0.03, 1, -1),
         priced("Лодка", 0.5, 20, 0.02, 1, 0)});
    const std::vector<CompareItem> items = compare::loadCompareItems(fixture.db, basis);
    const compare::CompareTotals totals = compare::compareTotals(items);
    // The third entry is the currency word printed after each amount. With Share(), the payments
    // above are half the difference between the parties.
    QCOMPARE(compare::summaryLines(totals, Share(), {Party1, Party2, text("руб.")}, Ru), lines);
}

void TestCompareCore::totalsFollowOneItem() {
    // Машина starts disputed, party 1 against party 2, and Гараж is agreed with a 1/3 share.
    CaseFixture fixture({item("Дача", d(100), i(1), i(1)), item("Машина", d(30), i(1), i(-1), {}, {}),
                         item("Гараж", d(70), i(0), i(0), text("1/3"), text("1/3"))});
    std::vector<CompareItem> items = compare::loadCompareItems(fixture.db, 2);
    compare::CompareTotals totals = compare::compareTotals(items);
    // Variant 2 now splits the car as variant 1 gives it whole: taken away and added again.
    fixture.db.execute(QStringLiteral("UPDATE \"Таблица\" SET \"2_ц1\" = 1 WHERE \"Наименование\" = 'Машина'"));
    // Only Машина is read again. Its old entry is taken out of the totals and the new one added,
    // which must equal the totals of a full reload.
    const std::optional<CompareItem> car = compare::loadCompareItem(fixture.db, items[1].key, 2);
    totals.add(items[1], -1);
    totals.add(*car, 1);
    items[1] = *car;
    QVERIFY(totals == compare::compareTotals(compare::loadCompareItems(fixture.db, 2)));
    // All three items are now agreed, and party 1 has 100 + 30 + 70 / 3 = 153,33.
    QCOMPARE(totals.agreed, 3);
    QCOMPARE(totals.disputed, 0);
    QCOMPARE(totals.agreed1.toText(Ru), text("153,33"));
}

void TestCompareCore::compromiseOfAKnownCase() {
    // Agreed: А with party 1 (100), Б with party 2 (50), Г split 1/3 (90: 30 and 60), Е undistributed (1000).
    // Disputed: В 70, Д 40, Ж 25. The sum placed is 375, party 1's half 187,5; party 1 has 130 and
    // comes nearest with Д and Ж (195): party 1 pays 7,50. No other choice comes as near.
    CaseFixture fixture({item("А", d(100), i(1), i(1)), item("Б", d(50), i(-1), i(-1)), item("В", d(70), i(1), i(-1)),
                         item("Г", d(90), i(0), i(0), text("1/3"), text("1/3")), item("Д", d(40), i(-1), i(1)),
                         item("Е", d(1000), i(0), i(0)), item("Ж", d(25), i(0), i(1), {}, {})});
    // Ж is split in variant 2: the compromise gives it whole.
    fixture.db.execute(QStringLiteral("UPDATE \"Таблица\" SET \"2_доля\" = '1/2', \"2_ц1\" = 0 WHERE "
                                      "\"Наименование\" = 'Ж'"));
    // Read on the agreed price, which item() makes the same as the others.
    const std::vector<CompareItem> items = compare::loadCompareItems(fixture.db, 2);
    // Either variant gets the same 7,50 payment. Party 1 takes Д and Ж, 130 + 40 + 25 = 195; party
    // 2 takes Б 50, Г 60 and В 70, 180; and (195 − 180) / 2 = 7,50. Only the number of changed
    // items differs.
    for (int variant = 0; variant < 2; ++variant) {
        const compare::Compromise compromise = compare::planCompromise(items, variant, Share());
        QCOMPARE(compromise.plan.payment, store::ExactAmount(Money::fromDecimalText(u"7.5")));
        QVERIFY(compromise.plan.proven);
        // Variant 1 moves В, Д and Ж; variant 2 only makes the split Ж whole.
        QCOMPARE(compromise.plan.changed, variant == 0 ? 3 : 1);
    }
    // The writer works on the fixture's database and records the undo step.
    store::CaseWriter writer(fixture.db);
    const compare::Compromise compromise = compare::planCompromise(items, 1, Share());
    // Writes the plan into variant 2, index 1.
    QCOMPARE(compare::applyCompromise(writer, compromise), 3);
    QCOMPARE(writer.undoName(), text("компромисс"));
    // The undo step records the variant it changed, here the second.
    QCOMPARE(writer.undoVariant(), 1);
    const QStringList names = strings({"А", "Б", "В", "Г", "Д", "Е", "Ж"});
    // Variant 2 after the compromise: В stays with party 2, Д and Ж go to party 1, and the agreed
    // items keep their places.
    const QList<QVariant> expected = {i(1), i(-1), i(-1), i(0), i(1), i(0), i(1)};
    for (int k = 0; k < names.size(); ++k)
        QCOMPARE(fixture.stored(items[size_t(k)].key, text("2_ц1")).toLongLong(), expected[k].toLongLong());
    QCOMPARE(fixture.stored(items[3].key, text("2_доля")).toString(), text("1/3")); // the agreed split stays
    // Ж, now whole, loses its 1/2 share.
    QVERIFY(fixture.stored(items[6].key, text("2_доля")).isNull());
    // Variant 1 is untouched, and the undo gives variant 2 back as it was.
    QCOMPARE(fixture.stored(items[2].key, text("1_ц1")).toLongLong(), 1);
    // Undo restores both Ж's allocation and its typed share, and the totals then match those
    // before the write.
    writer.undo();
    QCOMPARE(fixture.stored(items[6].key, text("2_ц1")).toLongLong(), 0);
    QCOMPARE(fixture.stored(items[6].key, text("2_доля")).toString(), text("1/2"));
    const std::vector<CompareItem> after = compare::loadCompareItems(fixture.db, 2);
    QVERIFY(compare::compareTotals(after) == compare::compareTotals(items));
}

void TestCompareCore::compromiseOfFortyDisputedItems() {
    // Forty disputed items and a few agreed ones, with party 2's share 2/3: the compromise's
    // payment is the least that any of the 2^40 choices gives, found here by halves.
    QRandomGenerator random(20261213);
    QList<SharedRow> rows;
    for (int k = 0; k < 40; ++k)
        rows << item("спорное", d(double(random.bounded(1, 2000000)) / 100), i(1), i(-1));
    rows << item("согласованное 1", d(12345.67), i(1), i(1)) << item("согласованное 2", d(7654.32), i(-1), i(-1))
         << item("ничьё", d(99999), i(0), i(0));
    CaseFixture fixture(rows);
    const std::vector<CompareItem> items = compare::loadCompareItems(fixture.db, 2);
    // The check below takes party 1's target as a third of the sum placed.
    const Share share = Share::parse(text("1/3"));
    const compare::Compromise compromise = compare::planCompromise(items, 0, share);

    // In cents: minimise |3·(fixed1 + chosen) − (all placed)|.
    std::vector<qint64> values;
    qint64 total = 0;
    for (const CompareItem& item : items) {
        // Each value in cents: its units divided by the units of 0,01.
        const qint64 cents = qint64(item.value->units() / (Money::fromDecimalText(u"0.01").units()));
        if (!item.agreed)
            values.push_back(cents);
        // The sum placed holds the disputed items and the agreed ones that variant 1 places.
        // ничьё, agreed with tag 0, stays out.
        if (item.placement[0].tag != 0 || !item.agreed)
            total += cents;
    }
    // 12 345,67 in cents, the agreed item party 1 holds.
    const qint64 fixed1 = 1234567;
    // Every subset sum of the given values, doubling the list for each value. Twenty values give
    // 2^20 sums, whereas the 2^40 sums of all forty could not be listed.
    const auto sums = [](const std::vector<qint64>& half) {
        std::vector<qint64> out{0};
        for (qint64 v : half) {
            const size_t n = out.size();
            for (size_t k = 0; k < n; ++k)
                out.push_back(out[k] + v);
        }
        return out;
    };
    // Split into two halves of 20; the high sums are sorted for the binary search.
    const std::vector<qint64> low = sums({values.begin(), values.begin() + 20});
    std::vector<qint64> high = sums({values.begin() + 20, values.end()});
    std::sort(high.begin(), high.end());
    // Party 1's target is total / 3; look for 3·(fixed1 + a + b) nearest to total.
    qint64 best = std::numeric_limits<qint64>::max();
    for (qint64 a : low) {
        // What the high half should add for party 1 to reach exactly a third. It is truncated to
        // qint64 for lower_bound, so the nearest sum may lie just below, at or just above that
        // point, and the loop checks those neighbours.
        const double want = double(total) / 3 - double(fixed1 + a);
        const auto at = std::lower_bound(high.begin(), high.end(), qint64(want));
        for (auto it = at == high.begin() ? at : at - 1; it != high.end() && it <= at + 1; ++it)
            best = std::min(best, std::abs(3 * (fixed1 + a + *it) - total));
    }
    const store::ExactAmount bestPayment =
        store::ExactAmount::ratio(Int128(best) * Money::fromDecimalText(u"0.01").units(), 3);
    // abs() drops the sign of the planned payment, since the search here finds only its size.
    QCOMPARE(compromise.plan.payment.abs(), bestPayment);
    QVERIFY(compromise.plan.proven);
    // Every agreed placement stays.
    for (size_t k = 0; k < compromise.items.size(); ++k)
        if (compromise.items[k].key == items[40].key || compromise.items[k].key == items[41].key)
            QCOMPARE(compromise.plan.allocation[k], compromise.items[k].allocation);
    QCOMPARE(compromise.items.size(), size_t(42)); // the agreed undistributed item stays out
}

void TestCompareCore::documentHoldsTheTableAndTheSummary() {
    // Лодка has no price, and Гараж has the same 1/3 share in both variants.
    CaseFixture fixture({item("Дача", d(150), i(1), i(1)), item("Машина", d(300.5), i(1), i(-1)),
                         item("Лодка", Null, i(0), i(-1)), item("Гараж", d(90), i(0), i(0), text("1/3"), text("1/3"))});
    const std::vector<CompareItem> items = compare::loadCompareItems(fixture.db, 2);
    // Party names, the price basis name, a pointer to the items and the summary lines, which the
    // document prints unchanged after the heading paragraphs.
    compare::CompareDocumentData data{Party1, Party2, text("согласованная"), &items, strings({"Строка 1", "Строка 2"})};
    // Builds the document text, turns it into a Word document and its DOCX bytes, then parses them
    // back.
    const DocxReader reader(compare::compareDocumentText(data).toWordDocument().toDocx());
    QVERIFY(reader.parsed());
    QCOMPARE(reader.paragraphs(), strings({"Сравнение вариантов", "Сторона 1: Иванов С. П.", "Сторона 2: Иванова М. А.",
                                           "Цена: согласованная", "Строка 1", "Строка 2"}));
    const std::vector<QStringList> rows = reader.rows();
    QCOMPARE(rows.size(), size_t(5));
    QCOMPARE(rows[0], strings({"№", "Имущество", "Вариант 1", "Вариант 2", "Статус", "Стоимость"}));
    QCOMPARE(rows[1], strings({"1", "Дача", "Иванов С. П.", "Иванов С. П.", "согласовано", "150,00"}));
    QCOMPARE(rows[2], strings({"2", "Машина", "Иванов С. П.", "Иванова М. А.", "спорно", "300,50"}));
    // A missing price gives an empty value cell.
    QCOMPARE(rows[3], strings({"3", "Лодка", "не распределено", "Иванова М. А.", "спорно", ""}));
    QCOMPARE(rows[4], strings({"4", "Гараж", "Иванов С. П. 1/3, Иванова М. А. 2/3",
                               "Иванов С. П. 1/3, Иванова М. А. 2/3", "согласовано", "90,00"}));
    // Disputed rows are bold in every cell and agreed rows in none. Лодка's empty value cell is
    // not checked.
    for (int column = 0; column < 6; ++column) {
        QVERIFY(!cellIsBold(reader.cell(1, column)));
        QVERIFY(cellIsBold(reader.cell(2, column)));
        QVERIFY(column == 5 || cellIsBold(reader.cell(3, column))); // no price, no text
        QVERIFY(!cellIsBold(reader.cell(4, column)));
    }
}

// LibreOffice lays the comparison table out and prints it; a heading, a status or an amount
// that broke over two lines would not stand whole in the PDF's text.
void TestCompareCore::pdfHoldsEveryHeadingAndAmountWhole() {
    // Both tools are looked up on the search path. If either is missing the test is skipped,
    // except under CI=true, where it fails.
    const QString soffice = QStandardPaths::findExecutable(text("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(text("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty()) {
        if (qEnvironmentVariable("CI") == text("true"))
            QFAIL("LibreOffice (soffice) or pdftotext is missing: ./test.sh installs them");
        QSKIP("LibreOffice (soffice) or pdftotext (poppler-utils) is not installed");
    }
    // Three items built in memory, with amounts long enough for thousands grouping to appear in
    // the table. Each gives a key, a name, a value, the two placements, then two flags.
    const std::vector<CompareItem> items = {
        {1,
         text("Квартира"),
         Money::fromDecimalText(u"5620000"),
         {compare::Placement{1, nullptr}, compare::Placement{1, nullptr}},
         false,
         true},
        {2,
         text("Автомобиль"),
         Money::fromDecimalText(u"1234567.89"),
         {compare::Placement{1, nullptr}, compare::Placement{-1, nullptr}},
         false,
         false},
        {3,
         text("Дача"),
         Money::fromDecimalText(u"99999999.99"),
         {compare::Placement{-1, nullptr}, compare::Placement{0, nullptr}},
         false,
         false},
    };
    const compare::CompareDocumentData data{Party1, Party2, text("согласованная"), &items, strings({"Строка"})};
    QTemporaryDir dir;
    const QString docx = dir.filePath(text("compare.docx"));
    {
        QFile file(docx);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(compare::compareDocumentText(data).toWordDocument().toDocx());
    }
    QProcess convert;
    convert.setWorkingDirectory(dir.path());
    // A user profile inside the temporary folder keeps the conversion apart from any LibreOffice
    // profile on the machine. The PDF is written as compare.pdf in the same folder.
    convert.start(soffice, {text("-env:UserInstallation=file://") + dir.filePath(text("profile")), text("--headless"),
                            text("--convert-to"), text("pdf"), text("--outdir"), dir.path(), docx});
    // Allows up to 180 s for the conversion and 60 s for the text extraction.
    QVERIFY(convert.waitForFinished(180000));
    QProcess read;
    // -layout keeps the page layout in the text, and "-" sends the text to standard output.
    read.start(pdftotext, {text("-layout"), dir.filePath(text("compare.pdf")), text("-")});
    QVERIFY(read.waitForFinished(60000));
    QString pdf = QString::fromUtf8(read.readAllStandardOutput());
    // No-break spaces, which the grouping of the amounts may hold, become plain spaces to match
    // the expected texts.
    pdf.replace(QChar(0x00A0), u' ');
    QVERIFY2(!pdf.isEmpty(), "no text came out of the PDF");
    // Each text must appear unbroken. A failure prints the text searched for and the whole PDF
    // text.
    for (const QString& whole :
         strings({"Сравнение вариантов", "Имущество", "Вариант 1", "Вариант 2", "Статус", "Стоимость", "согласовано",
                  "спорно", "5 620 000,00", "1 234 567,89", "99 999 999,99"}))
        QVERIFY2(pdf.contains(whole), qPrintable(whole + text("\n---\n") + pdf));
}

QTEST_MAIN(TestCompareCore)
#include "tst_compare_core.moc"

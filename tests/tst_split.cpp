/*
 * Qt Test cases for the splitting code: parsing and refusing shares, the share totals shown to
 * each party, exact-amount arithmetic, and the two planners that place items with party 1 or party
 * 2. Each data-driven slot pairs an X_data method that adds named rows with a method X that
 * QFETCHes them, so each row runs as its own case. The minimal-payment planner and the subset
 * search are checked against a brute-force enumeration of every subset on random cases. Those
 * cases come from fixed seeds, so any failure repeats. The own-prices planner and the exact sums
 * are checked on small worked examples.
 */
#include "split/SplitPlan.h"
#include "split/SubsetSearch.h"
#include "store/Error.h"
#include "store/ExactAmount.h"
#include "store/Layout.h"
#include "store/Money.h"
#include "store/Share.h"
#include "store/ShareTotals.h"

#include <QTest>

#include <random>

using namespace ravnobor;
using namespace ravnobor::split;

namespace {

// Builds Money from a Latin-1 decimal literal; the tests always write amounts here with a point,
// as in "100.005".
Money rub(const char* text) {
    return Money::fromDecimalText(QString::fromLatin1(text));
}

// The shared price and party 1's own price are both price1, so the minimal-payment planner and the
// own-prices planner see the same numbers for party 1. An allocation of 0 leaves the item free, 1
// places it with party 1 and -1 with party 2, as the tests below use them.
SplitItem item(const char* price1, const char* price2, int allocation = 0) {
    SplitItem out;
    out.price = rub(price1);
    out.price1 = rub(price1);
    out.price2 = rub(price2);
    out.allocation = allocation;
    return out;
}

// Currency label that shareTotals and toAmountText put after the number, as in "15,00 руб.".
const QString Rub = QStringLiteral("руб.");

} // namespace

// Qt Test runs every private slot as a test, and a slot named X_data supplies the rows for slot X.
class TestSplit : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs slots in declaration order, so the two exact-sum checks run first.
    void sumsOfUnrelatedSharesStayRight();
    void sumsOfUnrelatedSharesAreExact();
    void shareParser_data();
    void shareParser();
    void shareRefused_data();
    void shareRefused();
    void shareTotals_data();
    void shareTotals();
    void minimalPaymentAgainstBruteForce_data();
    void minimalPaymentAgainstBruteForce();
    void searchBeyondExhaustiveLimit_data();
    void searchBeyondExhaustiveLimit();
    void minimalPaymentReachesSmallestStep_data();
    void minimalPaymentReachesSmallestStep();
    void minimalPaymentKeepsPlacedItems();
    void ownPricesExample();
    void ownPricesTiesAndUnequalShare();
};

// Each row gives the typed text, the reduced fraction it must parse to, and whether it counts as
// the equal split. It also gives the text kept for display and the complement's text. A comma and
// a point both work, and surrounding blanks are trimmed. A fraction is reduced but shown as typed,
// and 50 % or empty input is the equal 1/2. Extra trailing zeros pass the four-decimal limit.
void TestSplit::shareParser_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("other");
    // 60 % is 60/100, reduced to 3/5.
    QTest::newRow("percent") << "60" << 3LL << 5LL << false << "60"
                             << "40";
    QTest::newRow("percent with comma") << "33,33" << 3333LL << 10000LL << false << "33,33"
                                        << "66,67";
    QTest::newRow("percent with point") << "33.33" << 3333LL << 10000LL << false << "33.33"
                                        << "66.67";
    // The percent sign stays in the kept text, but the complement is written without the space;
    // 12,5 % is 125/1000 = 1/8.
    QTest::newRow("percent sign") << "12,5 %" << 1LL << 8LL << false << "12,5 %"
                                  << "87,5%";
    QTest::newRow("one third") << "1/3" << 1LL << 3LL << false << "1/3"
                               << "2/3";
    QTest::newRow("two thirds") << "2/3" << 2LL << 3LL << false << "2/3"
                                << "1/3";
    QTest::newRow("blanks ignored") << "  1 / 3 " << 1LL << 3LL << false << "1 / 3"
                                    << "2/3";
    // The complement keeps the typed denominator: 6 − 2 = 4 gives 4/6, while the fraction itself
    // reduces to 1/3.
    QTest::newRow("unreduced fraction") << "2/6" << 1LL << 3LL << false << "2/6"
                                        << "4/6";
    // Empty input still parses, as 1/2 flagged equal, with both texts empty.
    QTest::newRow("empty is equal") << "" << 1LL << 2LL << true << ""
                                    << "";
    QTest::newRow("blanks are equal") << "   " << 1LL << 2LL << true << ""
                                      << "";
    QTest::newRow("fifty percent is equal") << "50" << 1LL << 2LL << true << "50"
                                            << "50";
    QTest::newRow("trailing zeros") << "25,000000" << 1LL << 4LL << false << "25,000000"
                                    << "75";
    // The smallest step that four decimals allow: 0,0001 % is 1/1000000.
    QTest::newRow("tiny percent") << "0,0001" << 1LL << 1000000LL << false << "0,0001"
                                  << "99,9999";
}

void TestSplit::shareParser() {
    QFETCH(QString, typed);
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(bool, equal);
    QFETCH(QString, text);
    QFETCH(QString, other);
    // Every row must pass isValid as well as parse, so the two accept the same inputs.
    QVERIFY(Share::isValid(typed));
    const Share share = Share::parse(typed);
    // The fraction is compared reduced, so 2/6 must come back as 1/3.
    QCOMPARE(qint64(share.numerator()), numerator);
    QCOMPARE(qint64(share.denominator()), denominator);
    QCOMPARE(share.isEqual(), equal);
    QCOMPARE(share.text(), text);
    QCOMPARE(share.otherText(), other);
}

// Out-of-range values share one message: 0, 100 %, negatives, and whole or improper fractions. A
// zero denominator has its own message. So does a fraction with a denominator above 1000000, and
// so does a percent with more than four decimals. Anything else gets the format hint. A digit
// string too long for any integer still gets the range message.
void TestSplit::shareRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString range = QStringLiteral("доля должна быть больше 0 и меньше 100 % (дробью — больше 0 и меньше 1).");
    const QString unrecognised = QStringLiteral("введите процент (например, 60 или 33,33) или дробь (например, 1/3).");
    QTest::newRow("zero") << "0" << range;
    QTest::newRow("zero with decimals") << "0,00" << range;
    QTest::newRow("hundred") << "100" << range;
    QTest::newRow("above hundred") << "250" << range;
    QTest::newRow("negative") << "-5" << range;
    QTest::newRow("negative fraction") << "-1/3" << range;
    QTest::newRow("whole fraction") << "3/3" << range;
    QTest::newRow("improper fraction") << "4/3" << range;
    QTest::newRow("zero numerator") << "0/3" << range;
    QTest::newRow("zero denominator") << "1/0" << QStringLiteral("знаменатель дроби не может быть нулём.");
    QTest::newRow("letters") << "abc" << unrecognised;
    QTest::newRow("two separators") << "1,2,3" << unrecognised;
    QTest::newRow("separator alone") << "," << unrecognised;
    QTest::newRow("half a fraction") << "1/" << unrecognised;
    QTest::newRow("decimal fraction") << "1,5/3" << unrecognised;
    QTest::newRow("too precise") << "33,33333" << QStringLiteral("у процента не больше 4 знаков после запятой.");
    QTest::newRow("huge denominator") << "1/2000001" << QStringLiteral("знаменатель дроби не больше 1000000.");
    QTest::newRow("endless digits") << "99999999999999999999999" << range;
}

void TestSplit::shareRefused() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // The prefix quotes the input trimmed, so surrounding blanks never reach the message.
    const QString expected = QStringLiteral("Доля стороны 1 «%1» не годится: %2").arg(typed.trimmed(), message);
    QString error;
    // isValid and parse must agree: the same text is expected from the error out-parameter and
    // from the thrown Error.
    QVERIFY(!Share::isValid(typed, &error));
    QCOMPARE(error, expected);
    try {
        Share::parse(typed);
        // Reached only if parse returned instead of throwing.
        QFAIL("accepted");
    } catch (const Error& e) {
        QCOMPARE(e.message(), expected);
    }
}

// Each row gives a locale, the typed share, S1 and S2 as point decimals, and the expected caption,
// target text and both parties' lines. The target is share × (S1 + S2), rounded to cents. Party
// 1's line shows |S1 − target|, worded as pay-up when S1 is at or below the target and as deduct
// when above. Party 2's line has the opposite wording and the same amount. Two spaces separate
// wording and amount. An equal share switches to the equality caption and wording.
void TestSplit::shareTotals_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("s1");
    QTest::addColumn<QString>("s2");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    const QString third = QStringLiteral("Доля стороны 1 (1/3) от суммы распределенного имущества");
    const QString half = QStringLiteral("Половина от суммы распределенного имущества");
    // 1/3 of 100 is 33.333...: shown 33,33; S1 = 0 must pay up all of it.
    QTest::newRow("third, nothing with party 1") << "ru_RU"
                                                 << "1/3"
                                                 << "0"
                                                 << "100" << third << "33,33 руб."
                                                 << "Доплатить до установленной доли  33,33 руб."
                                                 << "Вычесть до установленной доли  33,33 руб.";
    // 1/3 of 100.005 is exactly 33.335: half a cent rounds away from zero; 100.005 − 33.335 = 66.67.
    QTest::newRow("third, half a cent") << "ru_RU"
                                        << "1/3"
                                        << "100.005"
                                        << "0" << third << "33,34 руб."
                                        << "Вычесть до установленной доли  66,67 руб."
                                        << "Доплатить до установленной доли  66,67 руб.";
    // 1/3 of 200 is 66.666...; 100 − 66.666... = 33.333...
    QTest::newRow("third, point locale") << "en_US"
                                         << "1/3"
                                         << "100"
                                         << "100" << third << "66.67 руб."
                                         << "Вычесть до установленной доли  33.33 руб."
                                         << "Доплатить до установленной доли  33.33 руб.";
    // 1/3 of 300 is exactly 100, so both lines show zero; at zero, party 1 gets the pay-up
    // wording.
    QTest::newRow("third, on target") << "ru_RU"
                                      << "1/3"
                                      << "100"
                                      << "200" << third << "100,00 руб."
                                      << "Доплатить до установленной доли  0,00 руб."
                                      << "Вычесть до установленной доли  0,00 руб.";
    // A debt with party 1: the target is negative too.
    QTest::newRow("third, debts") << "ru_RU"
                                  << "1/3"
                                  << "-30"
                                  << "0" << third << "-10,00 руб."
                                  << "Доплатить до установленной доли  20,00 руб."
                                  << "Вычесть до установленной доли  20,00 руб.";
    // The caption quotes the typed percent without its blanks; 33,33 % of 1 is 0,3333, shown as
    // 0,33.
    QTest::newRow("percent as typed") << "ru_RU"
                                      << " 33,33 "
                                      << "0"
                                      << "1"
                                      << QStringLiteral("Доля стороны 1 (33,33) от суммы распределенного имущества")
                                      << "0,33 руб."
                                      << "Доплатить до установленной доли  0,33 руб."
                                      << "Вычесть до установленной доли  0,33 руб.";
    // Half of 1400 is 700: party 1 has 1000 − 700 = 300 deducted and party 2 is paid up 300.
    QTest::newRow("equal, party 1 larger") << "ru_RU"
                                           << ""
                                           << "1000"
                                           << "400" << half << "700,00 руб."
                                           << "Вычесть до равенства  300,00 руб."
                                           << "Доплатить до равенства  300,00 руб.";
    QTest::newRow("equal, nothing placed") << "ru_RU"
                                           << ""
                                           << "0"
                                           << "0" << half << "0,00 руб."
                                           << "Доплатить до равенства  0,00 руб."
                                           << "Вычесть до равенства  0,00 руб.";
    QTest::newRow("equal, same shares") << "en_US"
                                        << ""
                                        << "500"
                                        << "500" << half << "500.00 руб."
                                        << "Доплатить до равенства  0.00 руб."
                                        << "Вычесть до равенства  0.00 руб.";
    // Half of 100,25 is 50,125, which rounds to 50,13; both lines carry that rounded amount.
    QTest::newRow("equal, half a cent") << "ru_RU"
                                        << ""
                                        << "100.25"
                                        << "0" << half << "50,13 руб."
                                        << "Вычесть до равенства  50,13 руб."
                                        << "Доплатить до равенства  50,13 руб.";
    // Typing 50 yields the equality caption and wording, not the share ones.
    QTest::newRow("fifty percent is equal") << "ru_RU"
                                            << "50"
                                            << "0"
                                            << "10" << half << "5,00 руб."
                                            << "Доплатить до равенства  5,00 руб."
                                            << "Вычесть до равенства  5,00 руб.";
}

void TestSplit::shareTotals() {
    QFETCH(QString, locale);
    QFETCH(QString, share);
    QFETCH(QString, s1);
    QFETCH(QString, s2);
    QFETCH(QString, caption);
    QFETCH(QString, target);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    // S1 and S2 are always read from point decimals; only the output follows the locale, as the
    // en_US rows show.
    const store::ShareTotals totals = store::shareTotals(Money::fromDecimalText(s1), Money::fromDecimalText(s2),
                                                         Share::parse(share), Rub, QLocale(locale));
    QCOMPARE(totals.targetCaption, caption);
    QCOMPARE(totals.targetText, target);
    QCOMPARE(totals.party1Line, line1);
    QCOMPARE(totals.party2Line, line2);
}

namespace {

// A random little case: prices with cents, debts and weightless items, some placed.
std::vector<SplitItem> randomCase(std::mt19937_64& random, int count) {
    std::vector<SplitItem> items(static_cast<size_t>(count));
    for (SplitItem& it : items) {
        // Cents run from 0 to 200000, and one draw in five is shifted down by 150000 so the price
        // may be negative. Scaling cents by 10^6 units matches the 10^8 units per rouble used in
        // minimalPaymentReachesSmallestStep.
        const qint64 cents = qint64(random() % 200001) - (random() % 5 == 0 ? 150000 : 0);
        // About one price in nine is a default Money, the weightless item; party 2's own price is
        // drawn separately.
        it.price = random() % 9 == 0 ? Money() : Money::fromUnits(Int128(cents) * 1000000);
        it.price1 = it.price;
        it.price2 = Money::fromUnits(Int128(random() % 100000) * 1000000);
        // Half the items stay free (0), a quarter go to party 1, and a quarter get -5. The test
        // checks the planner's value for a -5 item against layout::allocationTag(-5).
        const int place = int(random() % 4);
        it.allocation = place == 0 ? 1 : (place == 1 ? -5 : 0);
    }
    return items;
}

// The smallest |S1 − share × (S1 + S2)| over every placement of the free items.
store::ExactAmount bruteForcePayment(const std::vector<SplitItem>& items, const Share& share, bool keepPlaced) {
    // Indices of the items the enumeration may move; with keepPlaced off, every item is free.
    std::vector<size_t> free;
    Money placed1;
    Money total;
    // The total takes every price, placed or not, so the target is the share of the whole.
    for (size_t i = 0; i < items.size(); ++i) {
        total += items[i].price;
        if (keepPlaced && items[i].allocation != 0) {
            // Placed items with a tag of 0 or below add nothing to S1; they count for party 2.
            if (items[i].allocation > 0)
                placed1 += items[i].price;
        } else {
            free.push_back(i);
        }
    }
    const store::ExactAmount target = store::ExactAmount::partOf(share, total);
    store::ExactAmount best;
    // Bit k of the mask puts free item k with party 1; with at most 16 free items here, that is at
    // most 65536 masks.
    for (quint32 mask = 0; mask < (1u << free.size()); ++mask) {
        Money s1 = placed1;
        for (size_t k = 0; k < free.size(); ++k)
            if (mask & (1u << k))
                s1 += items[free[k]].price;
        const store::ExactAmount payment = (store::ExactAmount(s1) - target).abs();
        // Mask 0 seeds best, so the default ExactAmount never has to stand for "no result yet".
        if (mask == 0 || payment < best)
            best = payment;
    }
    return best;
}

} // namespace

// Sixteen fixed seeds, so each random case can be replayed from its row name.
void TestSplit::minimalPaymentAgainstBruteForce_data() {
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestSplit::minimalPaymentAgainstBruteForce() {
    QFETCH(quint64, seed);
    std::mt19937_64 random(seed);
    // The empty string parses as the equal share, so the equal share is one of the five drawn.
    const QStringList shares = {QString(), QStringLiteral("1/3"), QStringLiteral("2/5"), QStringLiteral("33,33"),
                                QStringLiteral("7/9")};
    for (int round = 0; round < 12; ++round) {
        // 1 to 16 items keeps the brute force at 65536 masks or fewer.
        const std::vector<SplitItem> items = randomCase(random, 1 + int(random() % 16));
        const Share share = Share::parse(shares[int(random() % shares.size())]);
        // About two rounds in three keep placed items.
        const bool keepPlaced = random() % 3 != 0;
        const SplitPlan plan = planMinimalPayment(items, share, keepPlaced);
        // On these sizes the planner must report its answer as optimal.
        QVERIFY(plan.proven);
        // The brute force tracks |S1 − target|, so only the magnitude is compared here; the signed
        // value is checked below.
        QCOMPARE(plan.payment.abs(), bruteForcePayment(items, share, keepPlaced));
        // Placed items stay; every free one now has a party.
        for (size_t i = 0; i < items.size(); ++i) {
            if (keepPlaced && items[i].allocation != 0)
                QCOMPARE(plan.allocation[i], layout::allocationTag(items[i].allocation));
            else
                QVERIFY(plan.allocation[i] == 1 || plan.allocation[i] == -1);
        }
        // The payment is what the shares of the new placement say.
        Money s1;
        Money s2;
        for (size_t i = 0; i < items.size(); ++i)
            (plan.allocation[i] > 0 ? s1 : s2) += items[i].price;
        QCOMPARE(plan.share1, s1);
        QCOMPARE(plan.share2, s2);
        // The payment is signed: positive when party 1 holds more than its part, since it is S1 −
        // share × (S1 + S2).
        QCOMPARE(plan.payment, store::ExactAmount(s1) - store::ExactAmount::partOf(share, s1 + s2));
    }
}

// Reuses the sixteen seeds of the brute-force test.
void TestSplit::searchBeyondExhaustiveLimit_data() {
    minimalPaymentAgainstBruteForce_data();
}

// The large-case search on small cases: never better than the optimum, proven only when it is one,
// and at the optimum once a group holds every value.
void TestSplit::searchBeyondExhaustiveLimit() {
    QFETCH(quint64, seed);
    std::mt19937_64 random(seed);
    for (int round = 0; round < 12; ++round) {
        const int count = 1 + int(random() % 16);
        // Values lie in −700..1300 and the target in −2000..6000, so with few items the target can
        // lie beyond every subset sum.
        std::vector<Int128> values;
        for (int i = 0; i < count; ++i)
            values.push_back(Int128(random() % 2001) - 700);
        const Int128 target = Int128(random() % 8001) - 2000;
        // −1 means no subset has been seen yet, since distances are never negative; mask 0, the
        // empty subset, replaces it at once.
        Int128 best = -1;
        for (quint32 mask = 0; mask < (1u << count); ++mask) {
            Int128 sum = 0;
            for (int k = 0; k < count; ++k)
                if (mask & (1u << k))
                    sum += values[size_t(k)];
            const Int128 d = sum > target ? sum - target : target - sum;
            if (best < 0 || d < best)
                best = d;
        }
        // Group size 3 splits even small cases into several groups, while 28 takes every case here
        // (at most 16 values) in one group.
        for (int groupSize : {3, 28}) {
            SubsetSearchOptions options;
            // An exhaustive limit of 0 forces the large-case path even for one value, and the 2 ms
            // limit can stop it before it proves anything.
            options.exhaustiveLimit = 0;
            options.groupSize = groupSize;
            options.timeLimit = std::chrono::milliseconds(2);
            const SubsetChoice choice = closestSubset(values, target, options);
            Int128 sum = 0;
            for (int k = 0; k < count; ++k)
                if (choice.chosen[size_t(k)])
                    sum += values[size_t(k)];
            // The reported sum must match the chosen flags.
            QVERIFY(sum == choice.sum);
            // The search can never beat the true optimum, and its lower bound can never exceed it.
            QVERIFY(choice.distance >= best);
            QVERIFY(choice.lowerBound <= best);
            if (choice.proven)
                QVERIFY(choice.distance == best);
            // Once one group holds every value, the search must reach and prove the optimum within
            // the time limit.
            if (groupSize >= count) {
                QVERIFY(choice.proven);
                QVERIFY(choice.distance == best);
            }
        }
    }
}

void TestSplit::minimalPaymentReachesSmallestStep_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("oddTotal");
    // Each size runs once with an even rouble total and once with an odd one.
    QTest::newRow("41 items, even") << 41 << false;
    QTest::newRow("41 items, odd") << 41 << true;
    QTest::newRow("1000 items, even") << 1000 << false;
    QTest::newRow("1000 items, odd") << 1000 << true;
}

// Whole roubles from 1,000 to 1,000,000: the payment reaches 0,00, or 0,50 when the total is odd.
void TestSplit::minimalPaymentReachesSmallestStep() {
    QFETCH(int, count);
    QFETCH(bool, oddTotal);
    // Seeding by count fixes the prices for each size.
    std::mt19937_64 random(static_cast<quint64>(count));
    std::vector<SplitItem> items(static_cast<size_t>(count));
    qint64 total = 0;
    for (SplitItem& it : items) {
        // Whole roubles from 1000 to 1000000, at 10^8 units per rouble.
        const qint64 roubles = 1000 + qint64(random() % 999001);
        it.price = Money::fromUnits(Int128(roubles) * 100000000);
        total += roubles;
    }
    // Adding one rouble to the first item flips the total's parity whenever it differs from the
    // row's flag.
    if ((total % 2 == 1) != oddTotal) {
        items[0].price += Money::fromUnits(100000000);
        total += 1;
    }
    // The equal share applies to default-built items that carry only a price. With whole roubles,
    // S1 − total/2 is whole for an even total and ends in ,50 for an odd one. So 0,00 or 0,50 is
    // the smallest payment possible.
    const SplitPlan plan = planMinimalPayment(items, Share(), true);
    QVERIFY(plan.proven);
    QCOMPARE(plan.payment.abs().toText(QLocale(QStringLiteral("ru_RU"))),
             oddTotal ? QStringLiteral("0,50") : QStringLiteral("0,00"));
    // Every item must end up with one of the two parties.
    QCOMPARE(plan.count1 + plan.count2, count);
}

void TestSplit::minimalPaymentKeepsPlacedItems() {
    // Party 1 holds 100 already; of 10, 20 and 30 free, 1/3 of 160 = 53.33.. is nearest with 100 alone.
    std::vector<SplitItem> items = {item("100", "0", 1), item("10", "0"), item("20", "0"), item("30", "0")};
    const Share third = Share::parse(QStringLiteral("1/3"));
    SplitPlan kept = planMinimalPayment(items, third, true);
    // All three free items go to party 2; adding even the 10 would give 110 − 53,33 = 56,67,
    // farther than 46,67.
    QCOMPARE(kept.allocation, (std::vector<int>{1, -1, -1, -1}));
    QCOMPARE(kept.payment.toText(QLocale(QStringLiteral("ru_RU"))), QStringLiteral("46,67"));
    QVERIFY(kept.proven);
    QCOMPARE(kept.count1, 1);
    QCOMPARE(kept.count2, 3);
    // changed counts items whose allocation differs from the input: the three free ones, not the
    // kept 100.
    QCOMPARE(kept.changed, 3);
    // Unticked, everything is placed again: 20 + 30 = 50 is nearest to 53.33.
    SplitPlan again = planMinimalPayment(items, third, false);
    // The nearest alternatives are 60 (6,67 away) and 30 (23,33 away), so 20 + 30 at 3,33 wins.
    QCOMPARE(again.allocation, (std::vector<int>{-1, -1, 1, 1}));
    // Signed: 50 − 53,33 = −3,33, since party 1 ends below its part.
    QCOMPARE(again.payment.toText(QLocale(QStringLiteral("ru_RU"))), QStringLiteral("-3,33"));
    // Moving the 100 from party 1 to party 2 counts as a change too.
    QCOMPARE(again.changed, 4);
}

void TestSplit::ownPricesExample() {
    const std::vector<SplitItem> items = {item("100", "80"), item("60", "90"), item("20", "10")};
    const SplitPlan plan = planByOwnPrices(items, Share(), true);
    // Each free item goes to the party that prices it higher: 100 > 80, 60 < 90, 20 > 10.
    QCOMPARE(plan.allocation, (std::vector<int>{1, -1, 1}));
    QCOMPARE(plan.count1, 2);
    QCOMPARE(plan.count2, 1);
    // own1 adds party 1's prices of its items, 100 + 20; own2 is party 2's price of its item, 90.
    QCOMPARE(plan.own1, rub("120"));
    QCOMPARE(plan.own2, rub("90"));
    // Both price lists sum to 180, so at the equal share each fair value is 90.
    QCOMPARE(plan.fair1, store::ExactAmount(rub("90")));
    QCOMPARE(plan.fair2, store::ExactAmount(rub("90")));
    // Party 1 is 30 above its fair value and party 2 is on it, so half the gap, 15, is paid,
    // leaving each 15 above.
    QCOMPARE(plan.payment, store::ExactAmount(rub("15")));
    QCOMPARE(plan.result1, store::ExactAmount(rub("15")));
    QCOMPARE(plan.result2, store::ExactAmount(rub("15")));
    QCOMPARE(plan.payment.toAmountText(Rub, QLocale(QStringLiteral("ru_RU"))), QStringLiteral("15,00 руб."));
}

void TestSplit::ownPricesTiesAndUnequalShare() {
    // Party 2 already holds B (it counts in V2); the tie D goes where it shrinks the payment.
    std::vector<SplitItem> items = {item("100", "80"), item("60", "90", -1), item("20", "10"), item("40", "40")};
    // Without D party 1 would pay ((120 − 110) − (90 − 110)) / 2 = 15; D to party 2 makes it −5.
    SplitPlan plan = planByOwnPrices(items, Share(), true);
    // B keeps its placement with party 2 and D goes to party 2; A and C go to party 1 as in
    // ownPricesExample.
    QCOMPARE(plan.allocation, (std::vector<int>{1, -1, 1, -1}));
    // With D at party 1 the payment would be ((160 − 110) − (90 − 110)) / 2 = 35, so party 2 gives
    // the smaller magnitude.
    QCOMPARE(plan.payment, store::ExactAmount(rub("-5")));
    // After the payment, both parties end the same amount above their fair values.
    QCOMPARE(plan.result1, plan.result2);
    // Party 1 holding 1/3: F1 = 220/3, F2 = 2/3 × 220; the same each way above the fair share.
    const Share third = Share::parse(QStringLiteral("1/3"));
    plan = planByOwnPrices(items, third, true);
    // Both price lists sum to 220, so the fair values are exact thirds of 220's unit count, one
    // for party 1 and two for party 2.
    QCOMPARE(plan.fair1, store::ExactAmount::ratio(rub("220").units(), 3));
    QCOMPARE(plan.fair2, store::ExactAmount::ratio(rub("440").units(), 3));
    QCOMPARE(plan.result1, plan.result2);
    // Between them, the two results account for all value above the fair shares.
    QCOMPARE(plan.result1 + plan.result2, store::ExactAmount(plan.own1 + plan.own2) - plan.fair1 - plan.fair2);
    // An item that both price at nothing still gets a party.
    items.push_back(item("0", "0"));
    plan = planByOwnPrices(items, Share(), true);
    // Neither party prices it above the other, yet it must not keep a tag of 0.
    QVERIFY(plan.allocation.back() != 0);
}

void TestSplit::sumsOfUnrelatedSharesStayRight() {
    // Four large prime denominators and prices near the limit: the exact denominator no
    // longer fits, so the sum is kept to a millionth of a unit and still rounds right.
    store::ExactAmount sum;
    // A price with fifteen integer digits and cents, so each 1/p part is about 10^9 roubles.
    const Money price = Money::fromDecimalText(QStringLiteral("999999999999999.99"));
    for (const char* share : {"1/999983", "1/999979", "1/999961", "1/999959"})
        sum = sum + store::ExactAmount::partOf(Share::parse(QString::fromLatin1(share)), price);
    // Plain text in the Russian locale uses a comma before the cents and no digit grouping.
    QCOMPARE(sum.roundedToCents().toPlainText(QLocale(QLocale::Russian)),
             QStringLiteral("4000118003,93")); // the exact sum, rounded
}

// Seven items of 0,01 split by large prime shares: each party's sum outgrows 128 bits, and
// what is exactly half a cent is still rounded up.
void TestSplit::sumsOfUnrelatedSharesAreExact() {
    const Money cent = Money::fromDecimalText(QStringLiteral("0.01"));
    store::ExactAmount party1;
    store::ExactAmount party2;
    // Seven distinct primes near 10^6, each taken as 1/p of a single cent for party 1 and as the
    // complement for party 2.
    for (const char* prime : {"999983", "999979", "999961", "999959", "999953", "999931", "999917"}) {
        const Share share = Share::parse(QStringLiteral("1/") + QString::fromLatin1(prime));
        party1 = party1 + store::ExactAmount::partOf(share, cent);
        party2 = party2 + store::ExactAmount::otherPartOf(share, cent);
    }
    // The parts add back to exactly 0,07, and a value minus itself is exactly zero, despite the
    // huge common denominator.
    QCOMPARE(party1 + party2, store::ExactAmount(Money::fromDecimalText(QStringLiteral("0.07"))));
    QCOMPARE(party1 - party1, store::ExactAmount());
    // Party 1 holds the sum of 1/p cents, far below party 2's share.
    QVERIFY(party1 < party2);
    // Party 1 receives up to half: its part and the payment, 0,035 exactly.
    const store::ExactAmount payment = (party2 - party1).halved();
    QCOMPARE((party1 + payment).roundedToCents().toPlainText(QLocale(QLocale::Russian)), QStringLiteral("0,04"));
    // party1 + (party2 − party1)/2 equals (party1 + party2)/2, exactly seven cents' units over 2,
    // so halving loses nothing.
    QCOMPARE(party1 + payment, store::ExactAmount::ratio(Money::fromDecimalText(QStringLiteral("0.07")).units(), 2));
    // Party 2 falls short of 0,07 only by party 1's tiny part, so it rounds to 0,07. Party 1
    // rounds to zero, which plain text shows as 0 without cents.
    QCOMPARE(party2.roundedToCents().toPlainText(QLocale(QLocale::Russian)), QStringLiteral("0,07"));
    QCOMPARE(party1.roundedToCents().toPlainText(QLocale(QLocale::Russian)), QStringLiteral("0"));
    // A share of such a sum stays exact too.
    QCOMPARE((party1 + party2).times(Share::parse(QStringLiteral("1/3"))),
             store::ExactAmount::ratio(Money::fromDecimalText(QStringLiteral("0.07")).units(), 3));
}

// Runs every slot without creating a GUI application; the moc include supplies the Q_OBJECT code
// for the class defined in this .cpp.
QTEST_GUILESS_MAIN(TestSplit)
#include "tst_split.moc"

// The court fee scale, the fee's rounding and cap, the part returned on a settlement,
// the notary's fee and the typed claim price.
#include "court/CourtFees.h"

#include <QTest>

using namespace ravnobor;
using namespace ravnobor::court;
using namespace Qt::StringLiterals;

namespace {

// Reads the literal with Money::fromDecimalText, the same reader that parses the data rows'
// strings, so a negative text such as "-100" gives a negative amount.
Money rub(const char* text) {
    return Money::fromDecimalText(QString::fromLatin1(text));
}

// All fee calls get this locale, so the working text uses a decimal comma and "руб."; the rounded
// row shows "23456,78" for the price 123456.78.
const QLocale Ru(u"ru_RU"_s);

} // namespace

// QTest runs each _data slot first, then its namesake once for every row it added. QFETCH pulls
// the row's cells by column name.
class TestCourtFees : public QObject {
    Q_OBJECT
private slots:
    void feeScale_data();
    void feeScale();
    void workingText_data();
    void workingText();
    void noFeeForNothingClaimed();
    void scaleTookEffectOnItsDay();
    void returnedOnSettlement_data();
    void returnedOnSettlement();
    void notaryFee_data();
    void notaryFee();
    void typedClaimPrice_data();
    void typedClaimPrice();
};

// Each bracket bound appears exactly and then a kopeck above, which shows that the next rate
// applies only to the part above the bound. At 100000.01 the 3 % on 0.01 adds 0.0003 rubles, and
// rounding removes it, so the fee stays 4000.
void TestCourtFees::feeScale_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("fee");
    // The row is named by its price string, so a failure reports the price that caused it.
    const auto row = [](const char* price, const char* fee) {
        QTest::newRow(price) << QString::fromLatin1(price) << QString::fromLatin1(fee);
    };
    row("0.01", "4000");
    row("100000", "4000");
    row("100000.01", "4000");
    row("200000", "7000");
    row("250000", "8500");
    // 4000 + 3 % of 23456.78 = 4703.7034, which rounds to the ruble as 4704. The working-text row
    // below prints this same sum.
    row("123456.78", "4704");
    row("300000", "10000");
    row("300000.01", "10000");
    row("400000", "12500");
    row("500000", "15000");
    row("500000.01", "15000");
    row("500024.5", "15000"); // 15000,49: the kopecks are dropped
    row("500025", "15001");   // 15000,50: a full ruble
    row("700000", "19000");
    row("1000000", "25000");
    row("1000000.01", "25000");
    row("1500000", "30000");
    row("3000000", "45000");
    row("3000000.01", "45000");
    row("5000000", "59000");
    row("8000000", "80000");
    row("8000000.01", "80000");
    row("10000000", "87000");
    row("24000000", "136000");
    row("24000000.01", "136000");
    row("30000000", "154000");
    row("50000000", "214000");
    row("50000000.01", "214000");
    row("70000000", "254000");
    row("100000000", "314000");
    row("100000000.01", "314000");
    row("200000000", "464000");
    row("490666666.67", "900000"); // 900000,000005 rounds to the cap itself
    row("490666000", "899999");    // a ruble below the cap
    row("700000000", "900000");
    // 10^15 is the largest price that readClaimPrice accepts, so the largest typed claim still
    // gives the cap.
    row("1000000000000000", "900000");
}

// Only the rounded fee is compared here; the working text has its own test.
void TestCourtFees::feeScale() {
    QFETCH(QString, price);
    QFETCH(QString, fee);
    const std::optional<CourtFee> computed = courtFee(Money::fromDecimalText(price), Ru);
    // Every price in these rows is positive, so a fee must exist before it is dereferenced.
    QVERIFY(computed);
    QCOMPARE(computed->rounded, Money::fromDecimalText(fee));
}

// The working text shows the bracket's base sum, its rate and the part of the price above the
// bracket's floor. It adds "округлённо" only when rounding changed the sum and "но не более" when
// the cap applied. The fractional row gives 80000 + 0.35 % of 2000000 = 7000, so 87000.
void TestCourtFees::workingText_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("working");
    QTest::newRow("first bracket") << u"99999.99"_s << u"4000 руб."_s;
    QTest::newRow("whole") << u"1500000"_s << u"25000 руб. + 1 % от 500000 руб. = 30000 руб."_s;
    QTest::newRow("rounded") << u"123456.78"_s
                             << u"4000 руб. + 3 % от 23456,78 руб. = 4703,7034 руб., округлённо 4704 руб."_s;
    QTest::newRow("fractional rate") << u"10000000"_s << u"80000 руб. + 0,35 % от 2000000 руб. = 87000 руб."_s;
    QTest::newRow("half a percent step") << u"400000"_s << u"10000 руб. + 2,5 % от 100000 руб. = 12500 руб."_s;
    QTest::newRow("cap") << u"700000000"_s
                         << u"314000 руб. + 0,15 % от 600000000 руб. = 1214000 руб., но не более 900000 руб."_s;
}

void TestCourtFees::workingText() {
    QFETCH(QString, price);
    QFETCH(QString, working);
    // Every price in these rows is positive, so the optional is dereferenced without a check.
    QCOMPARE(courtFee(Money::fromDecimalText(price), Ru)->working, working);
}

// Zero and negative prices give no fee at all (an empty optional), not a fee of zero.
void TestCourtFees::noFeeForNothingClaimed() {
    QVERIFY(!courtFee(Money(), Ru));
    QVERIFY(!courtFee(rub("-100"), Ru));
}

// The date the scale came into force must also appear, written day.month.year, in the law text
// shown beside it.
void TestCourtFees::scaleTookEffectOnItsDay() {
    QCOMPARE(courtFeeScale().inForce, QDate(2024, 9, 8));
    QCOMPARE(courtFeeScale().brackets.size(), size_t(10));
    QCOMPARE(courtFeeScale().capRubles, qint64(900000));
    QVERIFY(feeLawText().contains(u"08.09.2024"_s));
}

// 70 % of the paid fee comes back, kept to the kopeck and not rounded to rubles: 4001 × 0.7 =
// 2800.70.
void TestCourtFees::returnedOnSettlement_data() {
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("returned");
    QTest::newRow("30000") << u"30000"_s << u"21000,00 руб."_s;
    QTest::newRow("4001") << u"4001"_s << u"2800,70 руб."_s;
    QTest::newRow("cap") << u"900000"_s << u"630000,00 руб."_s;
}

void TestCourtFees::returnedOnSettlement() {
    QFETCH(QString, fee);
    QFETCH(QString, returned);
    // toAmountText always prints two kopeck digits after a comma, so 21000 reads "21000,00 руб.".
    QCOMPARE(court::returnedOnSettlement(Money::fromDecimalText(fee)).toAmountText(Rubles, Ru), returned);
}

// The rows fit 0.5 % of the value with a floor of 300 and a cap of 20000: 1000000 gives 5000.
// Kopecks round half up: 60099.8 gives 300.499, which becomes 300, and 60100 gives 300.50, which
// becomes 301.
void TestCourtFees::notaryFee_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("fee");
    QTest::newRow("nothing") << u"0"_s << u"300"_s;
    QTest::newRow("below the floor") << u"50000"_s << u"300"_s;
    QTest::newRow("at the floor") << u"60000"_s << u"300"_s;
    QTest::newRow("49 kopecks") << u"60099.8"_s << u"300"_s; // 300,499
    QTest::newRow("50 kopecks") << u"60100"_s << u"301"_s;   // 300,50
    QTest::newRow("inside") << u"1000000"_s << u"5000"_s;
    QTest::newRow("at the cap") << u"4000000"_s << u"20000"_s;
    QTest::newRow("above the cap") << u"5000000"_s << u"20000"_s;
}

void TestCourtFees::notaryFee() {
    QFETCH(QString, value);
    QFETCH(QString, fee);
    // Both sides are Money, so "300" and a computed 300.00 compare equal.
    QCOMPARE(court::notaryFee(Money::fromDecimalText(value)), Money::fromDecimalText(fee));
}

// Blanks are removed, including those that group thousands. A comma or a point may separate the
// kopecks. The value must be above zero and at most 10^15 and have at most two decimals. Leading
// zeros are stripped before the size check, so a long run of them alone is not "too large".
void TestCourtFees::typedClaimPrice_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("price"); // empty when refused
    QTest::addColumn<QString>("problem");
    // One message covers text that is not a number at all: letters, a second separator, or a
    // separator with no digits after it.
    const QString format = u"Цена иска — это сумма цифрами, например 1500000 или 1500000,50"_s;
    QTest::newRow("whole") << u"1500000"_s << u"1500000"_s << QString();
    QTest::newRow("comma") << u"1500000,5"_s << u"1500000.5"_s << QString();
    QTest::newRow("point") << u"123456.78"_s << u"123456.78"_s << QString();
    QTest::newRow("blanks") << u" 1 500 000,50 "_s << u"1500000.5"_s << QString();
    QTest::newRow("empty") << u"  "_s << QString() << u"Введите цену иска"_s;
    QTest::newRow("zero") << u"0,00"_s << QString() << PriceNotPositive;
    QTest::newRow("negative") << u"-5"_s << QString() << PriceNotPositive;
    QTest::newRow("three decimals") << u"12,345"_s << QString() << u"В цене иска не больше двух знаков после запятой"_s;
    QTest::newRow("letters") << u"сто"_s << QString() << format;
    QTest::newRow("two separators") << u"1,2,3"_s << QString() << format;
    QTest::newRow("separator alone") << u"5,"_s << QString() << format;
    QTest::newRow("too large") << u"10000000000000000"_s << QString() << u"Цена иска не может быть больше 10^15"_s;
    QTest::newRow("leading zeros") << u"0000000000000000000001"_s << u"1"_s << QString();
    QTest::newRow("leading zeros before a fraction") << u"000000000000000000,50"_s << u"0.5"_s << QString();
    // With its zeros stripped the number is 1000000000000000.01, a kopeck over 10^15, so it is
    // refused.
    QTest::newRow("too large after leading zeros")
        << u"0001000000000000000,01"_s << QString() << u"Цена иска не может быть больше 10^15"_s;
}

// The problem text is compared even when empty, so an accepted price must carry no message.
void TestCourtFees::typedClaimPrice() {
    QFETCH(QString, text);
    QFETCH(QString, price);
    QFETCH(QString, problem);
    const ClaimPriceInput input = readClaimPrice(text);
    QCOMPARE(input.problem, problem);
    // A refusal must leave no price, and an acceptance must leave one.
    QCOMPARE(input.price.has_value(), !price.isEmpty());
    if (input.price)
        QCOMPARE(*input.price, Money::fromDecimalText(price));
}

// QTEST_MAIN builds main() to run every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCourtFees)
#include "tst_court_fees.moc"

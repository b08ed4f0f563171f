/*
 * Computes the court fee, the settlement refund and the notary fee in exact Money units (10^-8
 * ruble) held in Int128, rounding to whole rubles only at the end, halves up on the magnitude.
 * courtFee finds the bracket of the static scale for a claim price, forms the fee times 10000 so
 * basis-point rates stay integer, rounds it, applies the cap and builds the working text shown to
 * the user. readClaimPrice turns typed text into a positive Money value or a Russian message,
 * checking format, decimals and size before the sign.
 */
#include "court/CourtFees.h"

#include "store/Layout.h"

namespace ravnobor::court {

namespace {

constexpr Int128 UnitsPerRuble = 100000000; // Money keeps 10^-8
constexpr Int128 BasisPointsPerWhole = 10000;

// Whole rubles to Money units: 300 becomes 300·10^8.
Money rubles(qint64 whole) {
    return Money::fromUnits(Int128(whole) * UnitsPerRuble);
}

// Rounds a count of 1/`scale` Money units to whole rubles the Tax Code's way.
Money taxRoundedScaled(Int128 scaledUnits, Int128 scale) {
    // With scale 1, 1234,50 rubles is 123450000000 units; adding half of 10^8 and dividing by 10^8
    // gives 1235, while 1234,49 gives 1234.
    const Int128 perRuble = UnitsPerRuble * scale;
    const bool negative = scaledUnits < 0;
    // Rounding the magnitude mirrors negatives: -1234,50 becomes -1235.
    const Int128 magnitude = negative ? -scaledUnits : scaledUnits;
    const Int128 whole = (magnitude + perRuble / 2) / perRuble;
    return Money::fromUnits((negative ? -whole : whole) * UnitsPerRuble);
}

QString rateText(int basisPoints, const QLocale& locale) {
    // 250 basis points become 250·10^8/100 units, that is 2,5, printed with " %".
    return Money::fromUnits(Int128(basisPoints) * UnitsPerRuble / 100).toPlainText(locale) + QStringLiteral(" %");
}

const FeeBracket& bracketFor(Money price) {
    const std::vector<FeeBracket>& brackets = courtFeeScale().brackets;
    size_t i = 0;
    // Moves on only while the price is strictly above the next bracket's start, so a boundary
    // price stays below: 300000 gives 4000 + 3 % of 200000 = 10000, the next bracket's base.
    while (i + 1 < brackets.size() && price > rubles(brackets[i + 1].fromRubles))
        ++i;
    return brackets[i];
}

} // namespace

// Brackets ascend by start, the first at 0 with a flat fee and no rate; the last number is the cap
// in rubles.
const CourtFeeScale& courtFeeScale() {
    // Tax Code art. 333.19 p. 1 subp. 1, as amended by the law of 08.08.2024 No. 259-FZ.
    static const CourtFeeScale scale{QDate(2024, 9, 8),
                                     {
                                         {0, 4000, 0},
                                         {100000, 4000, 300},
                                         {300000, 10000, 250},
                                         {500000, 15000, 200},
                                         {1000000, 25000, 100},
                                         {3000000, 45000, 70},
                                         {8000000, 80000, 35},
                                         {24000000, 136000, 30},
                                         {50000000, 214000, 20},
                                         {100000000, 314000, 15},
                                     },
                                     900000};
    return scale;
}

QString feeLawText() {
    return QStringLiteral("Госпошлина — пп. 1 п. 1 ст. 333.19 НК РФ в редакции, действующей с %1; возврат 70 % — "
                          "пп. 3 п. 1 ст. 333.40 НК РФ; нотариальное соглашение — пп. 5 п. 1 ст. 333.24 НК РФ")
        .arg(courtFeeScale().inForce.toString(QStringLiteral("dd.MM.yyyy")));
}

Money taxRounded(Money amount) {
    return taxRoundedScaled(amount.units(), 1);
}

std::optional<CourtFee> courtFee(Money claimPrice, const QLocale& locale) {
    if (claimPrice <= Money())
        return std::nullopt;
    const FeeBracket& bracket = bracketFor(claimPrice);
    const Money excess = claimPrice - rubles(bracket.fromRubles);
    // Fee × 10000 in Money units: exact for any price.
    const Int128 scaled =
        rubles(bracket.baseRubles).units() * BasisPointsPerWhole + excess.units() * bracket.rateBasisPoints;
    // For a price of 1500000 the bracket starts at 1000000 with base 25000 and 100 points, so
    // scaled/10000 is 25000 + 1 % of 500000 = 30000.
    CourtFee fee;
    // The exact fee drops any remainder below one Money unit.
    fee.exact = Money::fromUnits(scaled / BasisPointsPerWhole);
    // Rounded from the scaled value itself, so the truncation in exact does not affect it.
    fee.rounded = taxRoundedScaled(scaled, BasisPointsPerWhole);
    const Money cap = rubles(courtFeeScale().capRubles);
    const auto text = [&](Money m) -> QString { return rublesText(m, locale) + u' ' + Rubles; };
    fee.working = text(rubles(bracket.baseRubles));
    // The first bracket has no rate, so its working is the base fee alone.
    if (bracket.rateBasisPoints != 0) {
        fee.working += QStringLiteral(" + %1 от %2 = %3")
                           .arg(rateText(bracket.rateBasisPoints, locale), text(excess), text(fee.exact));
        // "округлённо" is added only when rounding changed the sum and the cap will not replace
        // it.
        if (fee.rounded != fee.exact && fee.rounded <= cap)
            fee.working += QStringLiteral(", округлённо %1").arg(text(fee.rounded));
    }
    // A price of 600000000 gives 314000 + 0,15 % of 500000000 = 1064000, above 900000, so the cap
    // is taken and named.
    if (fee.rounded > cap) {
        fee.rounded = cap;
        fee.working += QStringLiteral(", но не более %1").arg(text(cap));
    }
    return fee;
}

Money returnedOnSettlement(Money fee) {
    // 70 % with the remainder below one unit dropped: 30000 gives 21000.
    return Money::fromUnits(fee.units() * 7 / 10);
}

Money notaryFee(Money divisionValue) {
    // units·5/1000 is 0,5 %, rounded once: 2000000 gives 10000; 40000 gives 200, raised to 300;
    // 5000000 gives 25000, lowered to 20000.
    const Money fee = taxRoundedScaled(divisionValue.units() * 5, 1000);
    return std::clamp(fee, rubles(300), rubles(20000));
}

QString rublesText(Money amount, const QLocale& locale) {
    // Whole rubles are printed as plain text with no decimals.
    if (amount.units() % UnitsPerRuble == 0)
        return amount.toPlainText(locale);
    const QString plain = amount.toPlainText(locale);
    const qsizetype point = plain.indexOf(locale.decimalPoint());
    // Plain text with fewer than two digits after the decimal point is replaced by toText; two or
    // more, or no point found, keep the plain text.
    return point >= 0 && plain.size() - point - 1 < 2 ? amount.toText(locale) : plain;
}

ClaimPriceInput readClaimPrice(const QString& text) {
    QString compact;
    // Every whitespace character is dropped: "1 500 000,50" becomes "1500000,50".
    for (QChar c : text)
        if (!c.isSpace())
            compact += c;
    if (compact.isEmpty())
        return {std::nullopt, QStringLiteral("Введите цену иска")};
    bool negative = false;
    // Both the hyphen and the minus sign are accepted; the sign is only checked after the format
    // checks, so "-12" gets PriceNotPositive while "-1a" gets the format message.
    if (compact.startsWith(u'-') || compact.startsWith(u'−')) {
        negative = true;
        compact.remove(0, 1);
    }
    // Only the first point splits the text; a second one lands in the fraction and fails the digit
    // check.
    compact.replace(u',', u'.');
    const qsizetype point = compact.indexOf(u'.');
    QString whole = point < 0 ? compact : compact.left(point);
    const QString fraction = point < 0 ? QString() : compact.mid(point + 1);
    const auto digitsOnly = [](const QString& s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // Rejects ",50" (no whole part), "12." (point with nothing after it) and any character other
    // than a digit.
    if (whole.isEmpty() || !digitsOnly(whole) || !digitsOnly(fraction) || (point >= 0 && fraction.isEmpty()))
        return {std::nullopt, QStringLiteral("Цена иска — это сумма цифрами, например 1500000 или 1500000,50")};
    if (fraction.size() > 2)
        return {std::nullopt, QStringLiteral("В цене иска не больше двух знаков после запятой")};
    // Only the digits after the leading zeros count: "000001" is one rouble.
    qsizetype firstDigit = 0;
    // The last digit is always kept, so "000" becomes "0", not an empty string.
    while (firstDigit + 1 < whole.size() && whole.at(firstDigit) == u'0')
        ++firstDigit;
    whole = whole.mid(firstDigit);
    compact = point < 0 ? whole : whole + u'.' + fraction;
    // More than 16 whole digits, or a value above layout::PriceLimit, is refused before the value
    // is kept.
    if (whole.size() > 16 || Money::fromDecimalText(compact) > Money::fromDouble(layout::PriceLimit))
        return {std::nullopt, QStringLiteral("Цена иска не может быть больше 10^15")};
    const Money price = Money::fromDecimalText(compact);
    // "0,00" passes every format check and is refused here as not positive.
    if (negative || price.isZero())
        return {std::nullopt, PriceNotPositive};
    return {price, QString()};
}

} // namespace ravnobor::court

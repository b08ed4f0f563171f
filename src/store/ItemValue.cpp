/*
 * Turns an item's price and its law into its division value, both exact and as Money. It also
 * builds the tooltip and document texts that show how that value arises. Both texts stay empty
 * unless a lien or a not-divided part is set.
 */
#include "store/ItemValue.h"

#include <QStringList>

namespace ravnobor::store {

std::optional<ExactAmount> divisionValue(const std::optional<Money>& price, const ItemLaw& law) {
    if (!price)
        return std::nullopt;
    // The not-divided part comes off the price before the lien is subtracted, and the lien is
    // never reduced by the part. For example, 9800000 with 1/10 not divided and a lien of 3200000
    // gives 8820000 − 3200000 = 5620000.
    ExactAmount value = law.notDivided ? ExactAmount::otherPartOf(*law.notDivided, *price) : ExactAmount(*price);
    if (law.lien)
        value = value - ExactAmount(*law.lien);
    return value;
}

Money moneyOf(const ExactAmount& value) {
    // Rounds to Money units: one unit is added away from zero when twice the absolute remainder
    // reaches the denominator. For example, 7/2 gives 3 + 1 = 4 units, and 5/4 stays at 1.
    const Int128 whole = value.numerator() / value.denominator();
    const Int128 rest = value.numerator() % value.denominator();
    const Int128 twice = 2 * (rest < 0 ? -rest : rest);
    const Int128 away = twice >= value.denominator() ? (value.numerator() < 0 ? -1 : 1) : 0;
    return Money::fromUnits(whole + away);
}

std::optional<Money> divisionValueMoney(const std::optional<Money>& price, const ItemLaw& law) {
    // A price the law leaves alone is returned as it is, so no rounding touches it.
    if (!law.changesValue())
        return price;
    const std::optional<ExactAmount> value = divisionValue(price, law);
    if (!value)
        return std::nullopt;
    return moneyOf(*value);
}

QString partLabel(const Share& part) {
    // A fraction is shown as typed. A percent loses any trailing "%" and gets " %", so "12,5%"
    // becomes "12,5 %".
    QString text = part.text();
    if (!part.isPercent())
        return text;
    if (text.endsWith(u'%'))
        text.chop(1);
    return text.trimmed() + QStringLiteral(" %");
}

QString valueWorking(const std::optional<Money>& price, const ItemLaw& law, const QLocale& locale) {
    const std::optional<ExactAmount> value = divisionValue(price, law);
    if (!value || !law.changesValue())
        return {};
    QString text = price->toPlainText(locale);
    if (law.notDivided)
        text += QStringLiteral(" − ") + partLabel(*law.notDivided) + QStringLiteral(" не делится");
    if (law.lien)
        text += QStringLiteral(" − ипотека ") + law.lien->toPlainText(locale);
    const Money exact = moneyOf(*value);
    // Prints the exact Money when it equals the value; otherwise the value rounded to cents.
    const QString result =
        ExactAmount(exact) == *value ? exact.toPlainText(locale) : value->roundedToCents().toPlainText(locale);
    return text + QStringLiteral(" = ") + result;
}

QString valueDetail(const std::optional<Money>& price, const ItemLaw& law, const QString& currencySuffix,
                    const QLocale& locale) {
    if (!price || !law.changesValue())
        return {};
    // Lists the lien before the part, the reverse of the order in the working line.
    QStringList parts{QStringLiteral("цена ") + price->toPlainText(locale) + u' ' + currencySuffix};
    if (law.lien)
        parts << QStringLiteral("ипотека ") + law.lien->toPlainText(locale) + u' ' + currencySuffix;
    if (law.notDivided)
        parts << QStringLiteral("не делится ") + partLabel(*law.notDivided);
    return parts.join(QStringLiteral(", "));
}

} // namespace ravnobor::store

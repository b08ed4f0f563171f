/*
 * Keeps the running sums of the comparison and turns them into the summary lines. add applies one
 * item with a sign. compareTotals uses it to build the totals from nothing, and CompareModel uses
 * it to adjust them by one item. given holds each variant's division of value between the parties,
 * agreed1 and agreed2 what both variants give, and disputedValue the value in dispute.
 * summaryLines reads these sums and, for each variant, asks store::variantCompensation for the
 * equalising payment.
 */
#include "compare/CompareTotals.h"

#include "store/Compensation.h"
#include "store/Layout.h"
#include "store/ShareTotals.h"

namespace ravnobor::compare {

using store::ExactAmount;

namespace {

ExactAmount signedAmount(const ExactAmount& amount, int sign) {
    return sign < 0 ? -amount : amount;
}

// The parts of the value the placement gives party 1 and party 2.
std::array<ExactAmount, 2> partsOf(const Placement& placement, Money value) {
    // A split item gives party 1 its part by the share and party 2 the other part, both as exact
    // amounts. An undistributed item gives neither party anything: the default pair.
    if (placement.isSplit())
        return {ExactAmount::partOf(*placement.share, value), ExactAmount::otherPartOf(*placement.share, value)};
    if (placement.tag == layout::ToParty1)
        return {ExactAmount(value), ExactAmount()};
    if (placement.tag == layout::ToParty2)
        return {ExactAmount(), ExactAmount(value)};
    return {};
}

QString paymentText(const ExactAmount& party1, const ExactAmount& party2, const Share& share, const SummaryNames& names,
                    const QLocale& locale, const std::optional<Money>& agreed) {
    // The variant's agreed compensation, when there is one, goes in beside the computed sums. The
    // result's agreed flag then picks the wording.
    const store::VariantCompensation compensation = store::variantCompensation(agreed, party1, party2, share);
    // Only the size of the payment, rounded to cents, is printed. party1Pays gives its direction,
    // so a payment that rounds to zero cents reads as none.
    const Money payment = compensation.amount.abs().roundedToCents();
    if (payment.isZero())
        return compensation.agreed ? QStringLiteral("по соглашению без компенсации")
                                   : QStringLiteral("доплата не нужна");
    return QStringLiteral("%1 %2: платит %3, получает %4")
        .arg(compensation.agreed ? QStringLiteral("компенсация по соглашению") : QStringLiteral("доплата"),
             payment.toAmountText(names.currencySuffix, locale),
             compensation.party1Pays() ? names.party1Name : names.party2Name,
             compensation.party1Pays() ? names.party2Name : names.party1Name);
}

} // namespace

void CompareTotals::add(const CompareItem& item, int sign) {
    // Personal property is agreed by law and divided by neither variant.
    const Money value = item.personal ? Money() : item.value.value_or(Money());
    for (int variant = 0; variant < 2; ++variant) {
        const auto parts = partsOf(item.placement[size_t(variant)], value);
        for (int party = 0; party < 2; ++party)
            given[size_t(variant)][size_t(party)] =
                given[size_t(variant)][size_t(party)] + signedAmount(parts[size_t(party)], sign);
    }
    // An agreed item places the same in both variants, so variant 1's parts stand for both. A
    // personal item's value is zero here, so its placements add nothing.
    if (item.agreed) {
        agreed += sign;
        const auto parts = partsOf(item.placement[0], value);
        agreed1 = agreed1 + signedAmount(parts[0], sign);
        agreed2 = agreed2 + signedAmount(parts[1], sign);
    } else {
        disputed += sign;
        // The disputed value is the item's whole value, whichever variant gives it to whom.
        disputedValue = disputedValue + signedAmount(ExactAmount(value), sign);
    }
}

bool CompareTotals::operator==(const CompareTotals& other) const {
    return agreed == other.agreed && disputed == other.disputed && agreed1 == other.agreed1 &&
           agreed2 == other.agreed2 && disputedValue == other.disputedValue && given[0][0] == other.given[0][0] &&
           given[0][1] == other.given[0][1] && given[1][0] == other.given[1][0] && given[1][1] == other.given[1][1];
}

CompareTotals compareTotals(const std::vector<CompareItem>& items) {
    CompareTotals totals;
    for (const CompareItem& item : items)
        totals.add(item, 1);
    return totals;
}

QString variantCaption(int variant) {
    return QStringLiteral("Вариант %1").arg(variant + 1);
}

// Each variant's payment uses the case share, not an equal half, and that variant's entry in
// agreed, which is empty by default.
QStringList summaryLines(const CompareTotals& totals, const Share& share, const SummaryNames& names,
                         const QLocale& locale, const std::array<std::optional<Money>, 2>& agreed) {
    const auto amount = [&](const ExactAmount& a) { return a.toAmountText(names.currencySuffix, locale); };
    QStringList lines;
    lines << QStringLiteral("Согласованных предметов: %1, спорных: %2").arg(totals.agreed).arg(totals.disputed);
    lines << QStringLiteral("Оба варианта дают стороне %1: %2").arg(names.party1Name, amount(totals.agreed1));
    lines << QStringLiteral("Оба варианта дают стороне %1: %2").arg(names.party2Name, amount(totals.agreed2));
    lines << QStringLiteral("Стоимость спорного имущества: %1").arg(amount(totals.disputedValue));
    for (int variant = 0; variant < 2; ++variant) {
        // given[0] is what the variant gives party 1 and given[1] what it gives party 2.
        const auto& given = totals.given[size_t(variant)];
        // One pass over the line: a name that holds "%2" must not take the amount.
        lines << QStringLiteral("%1: %2 — %3, %4 — %5; %6")
                     .arg(variantCaption(variant), names.party1Name, amount(given[0]), names.party2Name,
                          amount(given[1]),
                          paymentText(given[0], given[1], share, names, locale, agreed[size_t(variant)]));
    }
    // The disputed value appears twice: among the sums and again as the closing line.
    lines << QStringLiteral("Спор идёт о %1").arg(amount(totals.disputedValue));
    return lines;
}

} // namespace ravnobor::compare

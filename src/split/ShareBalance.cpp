/*
 * Computes the share of one item that party 1 would need for the parties' sums to meet the case
 * share. balanceShare finds party 1's exact needed part. It turns needed ÷ price into a fraction
 * when the denominator is small enough, and otherwise into a percent rounded to millionths,
 * reporting the payment that rounding leaves. unbalancedText words the case where no share works.
 */
#include "split/ShareBalance.h"

namespace ravnobor::split {

namespace {

constexpr std::int64_t PercentScale = 1000000; // a share in millionths: a percent with 4 decimals

store::ExactAmount scaled(const store::ExactAmount& amount, const Share& share) {
    return amount.times(share);
}

// n/d rounded to the nearest whole, halves away from zero; d > 0.
Int128 roundedRatio(Int128 n, Int128 d) {
    // Adding d before halving rounds halves away from zero. For example, n=5, d=2: twice = 12,
    // 12/4 = 3, so 2.5 becomes 3; n=−5 gives −3.
    const Int128 twice = 2 * (n < 0 ? -n : n) + d;
    const Int128 whole = twice / (2 * d);
    return n < 0 ? -whole : whole;
}

QString percentText(Int128 millionths) {
    const auto units = std::int64_t(millionths);
    // The whole percent is units/10000 and the four decimals are the remainder, zero-padded. For
    // example, 125000 millionths becomes "12,5000".
    return QStringLiteral("%1,%2").arg(units / 10000).arg(units % 10000, 4, 10, QChar(u'0'));
}

} // namespace

ShareBalance balanceShare(const store::ExactAmount& share1Without, const store::ExactAmount& share2Without,
                          const std::optional<Money>& price, const Share& caseShare) {
    const Money whole = price.value_or(Money());
    // Party 1's target is the case share of everything: both sums without the item plus the item's
    // price.
    const store::ExactAmount target = scaled(share1Without + share2Without + whole, caseShare);
    ShareBalance out;
    out.needed = target - share1Without;
    // With no or zero price, only needed is filled in and possible stays false.
    if (whole.isZero())
        return out;
    // The share is needed ÷ price, kept as a reduced ratio.
    const store::ExactAmount share =
        store::ExactAmount::ratio(out.needed.numerator(), out.needed.denominator() * whole.units());
    // The share must lie strictly between 0 and 1. A needed part of zero or less, or of the whole
    // price or more, cannot be given by this item.
    if (share.sign() <= 0 || share.numerator() >= share.denominator())
        return out;
    if (share.denominator() <= Share::MaxDenominator) {
        out.shareText = QStringLiteral("%1/%2").arg(qint64(share.numerator())).arg(qint64(share.denominator()));
    } else {
        const Int128 millionths = roundedRatio(share.numerator() * PercentScale, share.denominator());
        // A percent that rounds to 0,0000 or 100,0000 is not offered.
        if (millionths <= 0 || millionths >= PercentScale)
            return out;
        out.shareText = percentText(millionths);
    }
    const Share chosen = Share::parse(out.shareText);
    // The remainder is how far party 1's sum with the chosen share of the item misses the target,
    // taken as a positive amount.
    out.remainder = (share1Without + store::ExactAmount::partOf(chosen, whole) - target).abs();
    out.possible = true;
    return out;
}

QString unbalancedText(const ShareBalance& balance, const std::optional<Money>& price, const QString& currencySuffix,
                       const QLocale& locale) {
    return QStringLiteral("Этим предметом доли не уравнять: нужно %1 из %2")
        .arg(balance.needed.toAmountText(currencySuffix, locale),
             price.value_or(Money()).toAmountText(currencySuffix, locale));
}

} // namespace ravnobor::split

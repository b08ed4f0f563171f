/*
 * Builds every text the totals panel shows from the exact sums of the three lists: all property,
 * distributed, undistributed, half or target, each party's sum and each party's equalising line.
 * The sums stay exact until toAmountText formats them with the currency suffix and the locale.
 */
#include "board/TotalsText.h"

#include "store/ShareTotals.h"

namespace ravnobor::board {

TotalsTexts totalsTexts(const TotalsInput& in, const QLocale& locale) {
    // Callers without a share get a default-constructed split::Share.
    return totalsTexts(in, split::Share(), locale);
}

TotalsTexts totalsTexts(const TotalsInput& in, const split::Share& share, const QLocale& locale) {
    const auto amount = [&](const store::ExactAmount& m) { return m.toAmountText(in.currencySuffix, locale); };
    const store::ExactAmount distributed = in.share1 + in.share2;
    TotalsTexts t;
    t.edit17 = amount(in.undistributed + distributed);
    t.edit18 = amount(distributed);
    t.edit19 = amount(in.undistributed);
    t.edit20 = amount(distributed.halved());
    t.label14 = QStringLiteral("  ") + in.party1Name;
    t.label8 = QStringLiteral("  ") + in.party2Name;
    t.edit16 = amount(in.share1) + QStringLiteral("  ");
    t.edit9 = amount(in.share2) + QStringLiteral("  ");
    // Half the difference; halving the difference itself keeps the amount exact to
    // the last kept digit, so its rounding to cents is that of the true value.
    if (in.share1 > in.share2) {
        // Sums of 100 and 40 give 30 on both lines: party 1's line subtracts it and party 2's pays
        // it up.
        const QString d = amount((in.share1 - in.share2).halved());
        t.edit12 = SubtractText + d;
        t.edit10 = PayUpText + d;
    } else {
        // Equal sums land here, so party 2 gets SubtractText with a zero amount.
        const QString d = amount((in.share2 - in.share1).halved());
        t.edit10 = SubtractText + d;
        t.edit12 = PayUpText + d;
    }
    // An unequal share measures party 1 against its target, share × (S1 + S2), instead of half.
    t.halfCaption = store::shareCaption(share);
    // For an unequal share, shareTotals supplies the target sum and both equalising lines in place
    // of the half-based texts; the caption comes from shareCaption either way.
    if (!share.isEqual()) {
        const store::ShareTotals shares = store::shareTotals(in.share1, in.share2, share, in.currencySuffix, locale);
        t.edit20 = shares.targetText;
        t.edit12 = shares.party1Line;
        t.edit10 = shares.party2Line;
    }
    t.priceCaption = QStringLiteral("Цена, ") + in.currencySuffix;
    return t;
}

QString personalLine(const BoardColumnModel& party1, const BoardColumnModel& party2, const QString& currencySuffix,
                     const QString& party1Name, const QString& party2Name, const QLocale& locale) {
    // No line when each column's count equals its common count; otherwise both parties' personal
    // sums are shown together.
    if (party1.count() == party1.commonCount() && party2.count() == party2.commonCount())
        return {};
    return QStringLiteral("Личное имущество, в раздел не входит: %1 %2, %3 %4")
        .arg(party1Name, party1.personalSum().toAmountText(currencySuffix, locale), party2Name,
             party2.personalSum().toAmountText(currencySuffix, locale));
}

} // namespace ravnobor::board

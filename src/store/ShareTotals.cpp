/*
 * Turns the two parties' share sums into the totals panel's figures and texts. The target is the
 * share times the distributed sum. The payment is how far party 1's sum lies from that target, and
 * the sign of that distance picks who subtracts and who pays up. Equal shares take the to-equality
 * wordings, any other share the to-share ones.
 */
#include "store/ShareTotals.h"

namespace ravnobor::store {

QString shareCaption(const Share& share) {
    if (share.isEqual())
        return HalfCaption;
    return QStringLiteral("Доля стороны 1 (%1) от суммы распределенного имущества").arg(share.text());
}

ShareTotals shareTotals(const ExactAmount& share1Total, const ExactAmount& share2Total, const Share& share,
                        const QString& currencySuffix, const QLocale& locale) {
    ShareTotals out;
    const ExactAmount distributed = share1Total + share2Total;
    out.target = distributed.times(share);
    // With equal shares, S1 = 1000 and S2 = 400 give target 700 and surplus +300, so party 1 is
    // told to subtract 300 and party 2 to pay up 300; a zero surplus is not above zero, so party 1
    // gets the pay-up line with 0.
    const ExactAmount surplus = share1Total - out.target;
    out.payment = surplus.abs();
    out.party1Pays = surplus.sign() > 0;
    out.targetCaption = shareCaption(share);
    out.targetText = out.target.toAmountText(currencySuffix, locale);
    const QString amount = out.payment.toAmountText(currencySuffix, locale);
    const QString& subtract = share.isEqual() ? SubtractToEqual : SubtractToShare;
    const QString& payUp = share.isEqual() ? PayUpToEqual : PayUpToShare;
    out.party1Line = (out.party1Pays ? subtract : payUp) + amount;
    out.party2Line = (out.party1Pays ? payUp : subtract) + amount;
    return out;
}

} // namespace ravnobor::store

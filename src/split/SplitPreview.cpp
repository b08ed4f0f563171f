/*
 * Turns a SplitPlan into the seven text lines of the preview that is shown before anything is
 * written. splitPreview fills a SplitPreview with each party's item count and share, the payment
 * rounded to cents with who pays whom, a line per party only for the own-prices method, a line on
 * how good the result is, and the count of items that move. previewLines flattens the struct in
 * the fixed order that PreviewLineNames and the dialog's labels use. All amounts go through
 * toAmountText with the caller's currency suffix and locale.
 */
#include "split/SplitPreview.h"

namespace ravnobor::split {

namespace {

// The result is rounded to cents before it is judged, so a result that rounds to zero cents reads
// as exactly the fair share. Otherwise its sign picks "больше" or "меньше" and its absolute value
// is shown; a result of −12.30 reads as 12.30 less than the share.
QString ownPriceLine(const QString& name, const store::ExactAmount& result, const store::ExactAmount& fair,
                     const PreviewNames& names, const QLocale& locale) {
    const QString fairText = fair.toAmountText(names.currencySuffix, locale);
    const Money rounded = result.roundedToCents();
    if (rounded.isZero())
        return QStringLiteral("%1: по своим ценам получает ровно свою долю %2").arg(name, fairText);
    return QStringLiteral("%1: по своим ценам получает на %2 %3 своей доли %4")
        .arg(name, rounded.abs().toAmountText(names.currencySuffix, locale),
             rounded > Money() ? QStringLiteral("больше") : QStringLiteral("меньше"), fairText);
}

} // namespace

SplitPreview splitPreview(const SplitPlan& plan, const PreviewNames& names, const QLocale& locale) {
    SplitPreview out;
    const auto amount = [&](const store::ExactAmount& a) { return a.toAmountText(names.currencySuffix, locale); };
    const QString partyLine = QStringLiteral("%1: предметов %2, по выбранной цене на сумму %3");
    // One pass over the line: a name that holds "%2" must not take the count.
    out.party1 = partyLine.arg(names.party1Name, QString::number(plan.count1), amount(plan.share1));
    out.party2 = partyLine.arg(names.party2Name, QString::number(plan.count2), amount(plan.share2));

    // A positive payment means party 1 pays party 2. For example, 1500 names party 1 as payer and
    // party 2 as receiver, and −1500 swaps them; the amount shown is always the absolute value.
    const Money payment = plan.payment.roundedToCents();
    if (payment.isZero()) {
        out.payment = QStringLiteral("Доплата не нужна: %1").arg(amount(payment));
    } else {
        const bool party1Pays = payment > Money();
        out.payment = QStringLiteral("Доплата %1: платит %2, получает %3")
                          .arg(amount(payment.abs()), party1Pays ? names.party1Name : names.party2Name,
                               party1Pays ? names.party2Name : names.party1Name);
    }

    // For the minimal-payment method own1 and own2 stay empty strings, so their labels show blank
    // lines.
    if (plan.method == SplitMethod::OwnPrices) {
        out.own1 = ownPriceLine(names.party1Name, plan.result1, plan.fair1, names, locale);
        out.own2 = ownPriceLine(names.party2Name, plan.result2, plan.fair2, names, locale);
    }

    // The order of the checks matters: with no free items that message wins over either method,
    // and plan.proven is consulted only for the minimal-payment method.
    if (plan.freeItems == 0)
        out.quality = QStringLiteral("Нераспределённого имущества нет: раздел не изменится.");
    else if (plan.method == SplitMethod::OwnPrices)
        out.quality = QStringLiteral("Каждая сторона по своим ценам получает сверх своей доли одну и ту же сумму.");
    else if (plan.proven)
        out.quality = QStringLiteral("Это наименьшая возможная доплата.");
    else
        out.quality = QStringLiteral("Это наименьшая доплата, найденная за отведённое время (1 с); "
                                     "меньшая возможна.");
    out.changed = QStringLiteral("Предметов меняют место: %1").arg(plan.changed);
    return out;
}

// The order here must match PreviewLineNames, because TFormSplit binds its labels to the preview
// lines by index.
QStringList previewLines(const SplitPreview& preview) {
    return {preview.party1, preview.party2,  preview.payment, preview.own1,
            preview.own2,   preview.quality, preview.changed};
}

} // namespace ravnobor::split

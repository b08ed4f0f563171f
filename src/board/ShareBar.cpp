/*
 * Turns the kept sums into the texts and fractions the share bar is drawn from, rounding every
 * integer ratio through scaled. shareBar fills a ShareBar once from the input; party1Width and
 * targetX then scale its kept fractions to whatever pixel width the bar gets.
 */
#include "board/ShareBar.h"

namespace ravnobor::board {

namespace {

// round(numerator * scale / denominator), half up; every argument non-negative.
Int128 scaled(Int128 numerator, Int128 scale, Int128 denominator) {
    // Adding half the denominator before dividing rounds half up: 1 × 1000 / 3 gives (2000 + 3) /
    // 6 = 333, and 2 × 1000 / 3 gives 667. The denominator must be above zero.
    return (2 * numerator * scale + denominator) / (2 * denominator);
}

} // namespace

QString negativeShareNote(const QString& partyName) {
    return QStringLiteral("%1: доля ниже нуля, долги больше имущества").arg(partyName);
}

QString percentText(Money part, Money whole, const QLocale& locale) {
    if (whole.units() <= 0)
        return {};
    // Rounding the magnitude and then restoring the sign rounds halves away from zero. The sign is
    // dropped when the percent rounds to zero, so no minus zero shows. A part larger than the
    // whole gives more than 100, e.g. 150 of 100 gives 1500 tenths, shown as 150 % with one
    // decimal.
    const Int128 magnitude = part.units() < 0 ? -part.units() : part.units();
    const auto tenths = qint64(scaled(magnitude, 1000, whole.units()));
    const QString sign = part.units() < 0 && tenths > 0 ? locale.negativeSign() : QString();
    return sign + locale.toString(tenths / 10) + locale.decimalPoint() + QString::number(tenths % 10) +
           QStringLiteral(" %");
}

int ShareBar::party1Width(int width) const {
    // Past this check both shares are non-negative and not both zero, so the distributed total is
    // above zero. For example, 60 of 100 in 250 pixels gives 150.
    if (empty || !negativeNote.isEmpty() || width <= 0)
        return 0;
    return int(scaled(share1.units(), width, distributed.units()));
}

int ShareBar::targetX(int width) const {
    if (width <= 0)
        return 0;
    return int(scaled(target.numerator(), width, target.denominator()));
}

namespace {

QString labelOf(const QString& name, const QString& percent) {
    return percent.isEmpty() ? name : name + u' ' + percent;
}

QString negativeNoteOf(const ShareBarInput& in) {
    const bool below1 = in.share1.units() < 0;
    const bool below2 = in.share2.units() < 0;
    if (below1 && below2)
        return BothSharesNegativeText;
    if (below1 || below2)
        return negativeShareNote(below1 ? in.party1Name : in.party2Name);
    return {};
}

} // namespace

ShareBar shareBar(const ShareBarInput& in, const QLocale& locale) {
    ShareBar bar;
    bar.target = in.target;
    bar.share1 = in.share1;
    bar.distributed = in.share1 + in.share2;
    // Debts larger than a party's property make its share negative: that is a division
    // too, and the bar says what it is instead of denying it.
    bar.empty = in.share1.isZero() && in.share2.isZero();
    // Shares of 5 and -5 are not empty but distribute 0: the negative note is set, and both
    // percents stay empty because the whole is not above zero, so each label is just the name.
    if (!bar.empty) {
        bar.negativeNote = negativeNoteOf(in);
        bar.party1Name = in.party1Name;
        bar.party2Name = in.party2Name;
        bar.party1Percent = percentText(in.share1, bar.distributed, locale);
        bar.party2Percent = percentText(in.share2, bar.distributed, locale);
        bar.party1Label = labelOf(in.party1Name, bar.party1Percent);
        bar.party2Label = labelOf(in.party2Name, bar.party2Percent);
    }
    // Of all property, undistributed included.
    const Money all = bar.distributed + in.undistributed;
    // This line is filled even for an empty bar. For example, 80 distributed and 20 undistributed
    // give 20 % with one decimal.
    if (all.units() > 0 && in.undistributed.units() >= 0)
        bar.undistributedLabel = QStringLiteral("Не распределено: %1").arg(percentText(in.undistributed, all, locale));
    return bar;
}

} // namespace ravnobor::board

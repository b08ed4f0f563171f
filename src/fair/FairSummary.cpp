/*
 * Turns a fair-division result into the words shown to the user: amounts, per cents, the parts of
 * a divided item, who receives each item, the method in words and the summary lines. Every amount
 * and per cent goes through one helper that rounds the exact fraction half away from zero before
 * it becomes Money, so all shown figures are rounded the same way. summaryLines reads the result's
 * places by the same index as the items, so the result must hold a place for every item it is
 * given.
 */
#include "fair/FairSummary.h"

namespace ravnobor::fair {

namespace {

// Rounded half away from zero to `decimals` places, as Money.
Money roundedTo(const Fraction& amount, int decimals) {
    // Whole steps of 10^-decimals, then back into Money's units.
    mpz_class scale = 1;
    // scale is 10^decimals: 2 decimals give 100, 4 give 10000.
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    // Rounds the absolute value, so integer division truncates toward zero and the sign is put
    // back afterwards. Example: 1/8 to 2 decimals gives scaled 100, whole 12 and remainder 4;
    // since 2*4 >= 8, whole becomes 13, so the result is 0.13. For -1/8 it is -0.13.
    const mpz_class scaled = abs(amount.get_num()) * scale;
    mpz_class whole = scaled / amount.get_den();
    if (2 * (scaled - whole * amount.get_den()) >= amount.get_den())
        ++whole;
    // Restoring the sign only after rounding makes negatives round away from zero exactly as
    // positives do.
    const Fraction rounded(amount < 0 ? mpz_class(-whole) : whole, scale);
    return moneyOf(rounded);
}

QString quoted(const QString& name) {
    return QStringLiteral("«%1»").arg(name);
}

QString partyLine(const QString& name, const Fraction& fair, const Fraction& share, const Fraction& result,
                  const std::optional<Fraction>& proportion, const FairNames& names, const QLocale& locale) {
    QString line = QStringLiteral("%1: справедливая доля %2 (%3 своей оценки), получает по своим ценам %4")
                       .arg(name, amountText(fair, names.currencySuffix, locale), percentText(share, locale),
                            amountText(result, names.currencySuffix, locale));
    if (proportion)
        line += QStringLiteral(" (%1)").arg(percentText(*proportion, locale));
    return line;
}

QString compensationLine(const FairResult& r, const FairNames& names, const QLocale& locale) {
    // A with-money result whose compensation comes to zero as Money is worded the same as the
    // method without money.
    if (r.method == FairMethod::WithoutMoney || moneyOf(r.compensation).isZero())
        return QStringLiteral("Компенсация: без компенсации");
    // A positive compensation means party 1 pays party 2. The amount shown is always the absolute
    // value.
    const bool party1Pays = r.compensation > 0;
    return QStringLiteral("Компенсация: платит %1, получает %2, %3")
        .arg(party1Pays ? names.party1 : names.party2, party1Pays ? names.party2 : names.party1,
             amountText(abs(r.compensation), names.currencySuffix, locale));
}

} // namespace

QString amountText(const Fraction& amount, const QString& currencySuffix, const QLocale& locale) {
    return roundedTo(amount, 2).toAmountText(currencySuffix, locale);
}

QString percentText(const Fraction& proportion, const QLocale& locale) {
    // Example: proportion 0.534912 becomes 53.4912, rounds to 53.49 and is shown with " %"
    // appended.
    return roundedTo(Fraction(proportion * 100), 2).toText(locale) + QStringLiteral(" %");
}

QString partLabel(const Fraction& part, const QLocale& locale) {
    // Denominators up to one million print as the exact numerator/denominator, for example
    // 687/2030. Larger ones fall back to a per cent with four decimals.
    if (part.get_den() <= 1000000)
        return QStringLiteral("%1/%2").arg(QString::fromStdString(part.get_num().get_str()),
                                           QString::fromStdString(part.get_den().get_str()));
    return roundedTo(Fraction(part * 100), 4).toPlainText(locale) + QStringLiteral(" %");
}

QString receiverText(const FairPlace& place, const FairNames& names, const QLocale& locale) {
    switch (place.kind) {
    case FairPlace::Party1:
        return names.party1;
    case FairPlace::Party2:
        return names.party2;
    case FairPlace::Divided:
        // Party 2's part is the complement 1 − part1, so the two labels always describe parts that
        // add up to the whole item.
        return QStringLiteral("%1 %2, %3 %4")
            .arg(names.party1, partLabel(place.part1, locale), names.party2,
                 partLabel(Fraction(1 - place.part1), locale));
    case FairPlace::LeftPersonal:
        return QStringLiteral("личное имущество, не делится");
    case FairPlace::LeftUnpriced:
        return QStringLiteral("нет цены, не распределено");
    }
    // Reached only for a kind outside the listed cases, and then gives an empty text.
    return {};
}

QString methodText(FairMethod method) {
    if (method == FairMethod::WithMoney)
        return QStringLiteral("С денежной компенсацией: каждая вещь достаётся стороне, которая ценит её выше; "
                              "излишек над справедливыми долями делится по долям дела, одна сторона "
                              "выплачивает другой компенсацию.");
    return QStringLiteral("Без компенсации: цены каждой стороны берутся как доли от её собственной оценки всего "
                          "имущества; вещи переходят от стороны, получившей больше, пока обе не получат поровну "
                          "по своей оценке; одна вещь делится в долях, долги делятся по долям дела.");
}

bool applicable(const FairResult& result) {
    // A non-zero nothingValuedBy (1 or 2 in summaryLines) marks the party with no price above
    // zero. Such a result is not applied.
    return result.nothingValuedBy == 0;
}

QStringList summaryLines(const std::vector<FairItem>& items, const FairResult& r, const FairNames& names,
                         const QLocale& locale) {
    QStringList lines;
    // In that case the summary is this single explanation. No shares or places are read.
    if (r.nothingValuedBy != 0) {
        lines << QStringLiteral("Без компенсации раздел невозможен: у стороны %1 нет ни одной цены выше нуля.")
                     .arg(r.nothingValuedBy == 1 ? names.party1 : names.party2);
        return lines;
    }
    // The fair amount as a share of the party's own total of prices: a fair1 of 500 against a
    // total1 of 1000 gives 50 %. A zero total gives a zero share instead of dividing by zero.
    const Fraction share1 = r.total1 != 0 ? Fraction(r.fair1 / r.total1) : Fraction(0);
    const Fraction share2 = r.total2 != 0 ? Fraction(r.fair2 / r.total2) : Fraction(0);
    lines << partyLine(names.party1, r.fair1, share1, r.result1, r.proportion1, names, locale);
    lines << partyLine(names.party2, r.fair2, share2, r.result2, r.proportion2, names, locale);
    // A surplus exists only in the with-money method, so only that method gets this line.
    if (r.method == FairMethod::WithMoney)
        lines << QStringLiteral("Излишек: %1, делится по долям дела")
                     .arg(amountText(r.surplus, names.currencySuffix, locale));
    lines << compensationLine(r, names, locale);
    QStringList divided;
    QStringList debts;
    QStringList leftOut;
    // places[i] belongs to items[i]. Items given whole to one party add no line here.
    for (size_t i = 0; i < items.size(); ++i) {
        const FairPlace& place = r.places[i];
        // A divided place goes to the debts group if its debt flag is set, otherwise to the
        // divided group.
        if (place.kind == FairPlace::Divided)
            (place.debt ? debts : divided)
                << quoted(items[i].name) + QStringLiteral(" — ") + receiverText(place, names, locale);
        else if (place.kind == FairPlace::LeftPersonal)
            leftOut << quoted(items[i].name) + QStringLiteral(" — личное имущество");
        else if (place.kind == FairPlace::LeftUnpriced)
            leftOut << quoted(items[i].name) + QStringLiteral(" — нет цены");
    }
    // Each group gets a line only when it has at least one item.
    if (!divided.isEmpty())
        lines << QStringLiteral("Делится в долях: ") + divided.join(QStringLiteral("; "));
    if (!debts.isEmpty())
        lines << QStringLiteral("Долги разделены по долям дела: ") + debts.join(QStringLiteral("; "));
    if (!leftOut.isEmpty())
        lines << QStringLiteral("Не участвуют в разделе: ") + leftOut.join(QStringLiteral("; "));
    return lines;
}

} // namespace ravnobor::fair

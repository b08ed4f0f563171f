#pragma once

#include "fair/FairDivision.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

// What the fair division says in words: who receives each item and the summary lines.
namespace ravnobor::fair {

struct FairNames {
    QString party1;
    QString party2;
    QString currencySuffix;
};

// An exact amount rounded half away from zero to the cent, as every amount is shown.
QString amountText(const Fraction& amount, const QString& currencySuffix, const QLocale& locale = QLocale());
// A proportion as a per cent with two decimals: "53,49 %".
QString percentText(const Fraction& proportion, const QLocale& locale = QLocale());
// A part as a fraction while its denominator is small, else as a per cent: "687/2030".
QString partLabel(const Fraction& part, const QLocale& locale = QLocale());

// Who receives the item: a party's name, both names with their parts, or why it is left out.
QString receiverText(const FairPlace& place, const FairNames& names, const QLocale& locale = QLocale());

// The method in plain words, as the window and the document state it.
QString methodText(FairMethod method);

// The summary: each party's fair share and result by its own prices, the surplus, the
// compensation and who pays it, the divided item, the debts and the items left out.
QStringList summaryLines(const std::vector<FairItem>& items, const FairResult& result, const FairNames& names,
                         const QLocale& locale = QLocale());

// Whether the result can be applied to the variant.
bool applicable(const FairResult& result);

} // namespace ravnobor::fair

#pragma once

#include "store/Money.h"

#include <QString>

namespace ravnobor::documents {

// An amount written out as Russian legal documents write it: the whole units in words
// in the currency's forms, the hundredths in two digits ("четыре миллиона двести семь
// тысяч восемьсот двадцать четыре рубля 63 копейки"). The currency is named by the
// program's suffix (руб., долл.США, ЕВРО, грн.); another suffix follows the words as
// it stands. The amount is rounded to hundredths, half away from zero; its sign is dropped.
QString amountInWords(Money amount, const QString& currencySuffix);

// The non-breaking space that groups digits and joins an amount to its currency.
inline constexpr QChar NoBreakSpace = QChar(0x00A0);

// An amount in running text: "9 800 000,00 руб.", digits grouped by threes and the suffix
// joined by non-breaking spaces, a comma before the hundredths (rounded half away from
// zero, never "-0,00"), whatever the user's locale.
QString documentAmount(Money amount, const QString& currencySuffix);
// Digits alone, grouped the same way: "9 800 000,00".
QString documentNumber(Money amount);

// A legal sum: the whole units in figures and in words, then the currency and the
// hundredths: "9 800 000 (девять миллионов восемьсот тысяч) рублей 00 копеек". The sign
// is dropped.
QString amountWithWords(Money amount, const QString& currencySuffix);

} // namespace ravnobor::documents

#pragma once

#include "store/Money.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

// The state fees a lawyer pays before going to court or to a notary with a division,
// computed exactly from the tables of the Tax Code.
namespace ravnobor::court {

// One step of the court fee scale: above `fromRubles` the fee is `baseRubles` plus
// the rate of the part of the claim price above `fromRubles`.
struct FeeBracket {
    qint64 fromRubles;
    qint64 baseRubles;
    int rateBasisPoints; // hundredths of a percent: 250 is 2,5 %
};

// The scale of the fee for a property claim in a court of general jurisdiction, as one
// table with the day it took effect: the next change of the law is one edit here.
struct CourtFeeScale {
    QDate inForce;
    std::vector<FeeBracket> brackets; // ascending; the first starts at 0
    qint64 capRubles;
};
const CourtFeeScale& courtFeeScale();

// What the window and the document show under the fees.
QString feeLawText();

struct CourtFee {
    Money exact;   // before rounding
    Money rounded; // whole rubles, capped
    // "25000 руб. + 1 % от 500000 руб. = 30000 руб."
    QString working;
};
// None for a claim price of 0 or less.
std::optional<CourtFee> courtFee(Money claimPrice, const QLocale& locale = QLocale());

// Whole rubles as the Tax Code rounds a fee: less than 50 kopecks is dropped, 50 and
// more make a full ruble (negative amounts are mirrored).
Money taxRounded(Money amount);

// The part of the fee returned when the parties settle before the first-instance decision.
Money returnedOnSettlement(Money fee);

// The fee for a notarised division agreement on the whole value of the divided property:
// 0,5 % of it, at least 300 and at most 20000 rubles.
Money notaryFee(Money divisionValue);

// Rubles in a working text: whole rubles without decimals, anything else with two, rounded.
QString rublesText(Money amount, const QLocale& locale = QLocale());

// A typed claim price: comma or point, at most two decimals, blanks ignored. The value,
// or the Russian line that says what is wrong with the text.
struct ClaimPriceInput {
    std::optional<Money> price;
    QString problem;
};
ClaimPriceInput readClaimPrice(const QString& text);

inline const QString Rubles = QStringLiteral("руб.");
inline const QString PriceNotPositive = QStringLiteral("Цена иска должна быть больше нуля");

} // namespace ravnobor::court

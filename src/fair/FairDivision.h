#pragma once

#include "store/Money.h"
#include "store/Share.h"

#include <QString>
#include <QtGlobal>

#include <gmpxx.h>

#include <optional>
#include <vector>

// A fair division by both parties' own prices. Two proven procedures for two parties who
// value the same things differently: with money (sealed bids), every item goes to the
// party that values it higher and a compensation shares the surplus in the case's shares;
// without money (adjusted winner), each party's prices count as proportions of its own
// total and at most one item is divided so that both end equally well off by their own
// measure. All arithmetic is on exact fractions.
namespace ravnobor::fair {

using Fraction = mpq_class;

// One item as the procedures see it: its value in the division by each party's own price.
struct FairItem {
    qint64 key = 0;
    QString name;
    // None for an item without any price; a missing price of one party is the agreed one.
    std::optional<Money> value1;
    std::optional<Money> value2;
    bool personal = false;
    int allocation = 0; // where it lies now: 1, 0 or −1 (a split item: 0)
    bool split = false; // split between the parties now; a procedure places it whole
    bool priced() const { return value1.has_value() && value2.has_value(); }
};

enum class FairMethod { WithMoney, WithoutMoney };

// Where a procedure puts an item.
struct FairPlace {
    enum Kind { Party1, Party2, Divided, LeftPersonal, LeftUnpriced };
    Kind kind = LeftUnpriced;
    Fraction part1 = 0; // party 1's part of a divided item (a debt without money is divided too)
    bool debt = false;  // a debt divided by the case's shares
    bool leftOut() const { return kind == LeftPersonal || kind == LeftUnpriced; }
};

struct FairResult {
    FairMethod method = FairMethod::WithMoney;
    std::vector<FairPlace> places; // one per item, in the order given
    Fraction total1 = 0;           // V1, party 1's prices of every item divided
    Fraction total2 = 0;
    Fraction fair1 = 0; // s1 × V1
    Fraction fair2 = 0;
    Fraction received1 = 0; // party 1's prices of what it receives, before any compensation
    Fraction received2 = 0;
    Fraction surplus = 0;      // with money: E1 + E2, never negative
    Fraction compensation = 0; // with money: what party 1 pays party 2 (negative: party 2 pays)
    Fraction result1 = 0;      // what party 1 holds by its own prices after the compensation
    Fraction result2 = 0;
    // Without money: what each receives as a proportion of its own total of the items that
    // are not debts; with money: its result over its own total. None when that total is not positive.
    std::optional<Fraction> proportion1;
    std::optional<Fraction> proportion2;
    int divided = -1; // without money: the index of the item divided in shares, −1 for none
    // Without money the procedure cannot weigh a party that values nothing: its name's number, else 0.
    int nothingValuedBy = 0;
};

// With money: the higher price takes the item; items both price the same go where they make
// the compensation smallest (the least-payment search decides).
FairResult divideWithMoney(const std::vector<FairItem>& items, const Share& share);
// Without money: adjusted winner, debts divided by the case's shares.
FairResult divideWithoutMoney(const std::vector<FairItem>& items, const Share& share);
FairResult divide(FairMethod method, const std::vector<FairItem>& items, const Share& share);

// Exact conversions: Money units into a fraction of currency units, and back rounded half
// away from zero to Money's own decimals.
Fraction fractionOf(Money money);
Money moneyOf(const Fraction& amount);
// The nearest fraction whose denominator is at most `maxDenominator` (continued fractions).
Fraction closestFraction(const Fraction& value, long maxDenominator);

} // namespace ravnobor::fair

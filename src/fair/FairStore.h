#pragma once

#include "fair/FairDivision.h"

#include <vector>

namespace ravnobor::store {
class CaseWriter;
class Database;
} // namespace ravnobor::store

// Where the fair division meets the case: its items and the writing of its result.
namespace ravnobor::fair {

// Every item of the property table in table order, valued by each party's own price as the
// board values it (a part that is not common and a lien taken off); a missing price of one
// party is the agreed price, or else the other party's. Placed by the variant.
std::vector<FairItem> loadFairItems(store::Database& db, int divisionVariant);

// Places every item as the result shows it in the variant and sets the variant's agreed
// compensation (cleared without money), as one step of the history. Personal items stay;
// items without a price become undistributed. Returns how many items were written.
int applyFairResult(store::Database& db, store::CaseWriter& writer, int divisionVariant,
                    const std::vector<FairItem>& items, const FairResult& result);

// Party 1's part of a divided item as an item's share is kept: the fraction itself, or the
// nearest one the share allows ("687/2030").
QString partText(const Fraction& part1);

} // namespace ravnobor::fair

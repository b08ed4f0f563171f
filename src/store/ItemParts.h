#pragma once

#include "store/ExactAmount.h"
#include "store/Money.h"
#include "store/Share.h"

namespace ravnobor::store {

// What an item's value in the division adds to each column of the board, exact (nothing is
// rounded here: sums of parts are rounded once, where they are shown). A split item gives
// party 1 its share of the value and party 2 the rest; any other item gives its whole value
// to the column of its placement tag (above 0 party 1, below 0 party 2, 0 undistributed).
struct ItemParts {
    ExactAmount party1;
    ExactAmount party2;
    ExactAmount undistributed;
    // The part of the column of that tag.
    const ExactAmount& forTag(int tag) const { return tag > 0 ? party1 : (tag < 0 ? party2 : undistributed); }
};

// `share` is party 1's share of a split item, null for an item that is not split.
ItemParts itemParts(Money value, int tag, const Share* share);

} // namespace ravnobor::store

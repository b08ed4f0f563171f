/*
 * Splits an item's division value exactly into party 1, party 2 and undistributed amounts.
 */
#include "store/ItemParts.h"

namespace ravnobor::store {

ItemParts itemParts(Money value, int tag, const Share* share) {
    ItemParts parts;
    if (share) {
        parts.party1 = ExactAmount::partOf(*share, value);
        parts.party2 = ExactAmount::otherPartOf(*share, value);
    } else {
        (tag > 0 ? parts.party1 : (tag < 0 ? parts.party2 : parts.undistributed)) = value;
    }
    return parts;
}

} // namespace ravnobor::store

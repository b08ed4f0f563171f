#pragma once

#include "compare/CompareItems.h"
#include "split/SplitPlan.h"

#include <vector>

namespace ravnobor::store {
class CaseWriter;
}

namespace ravnobor::compare {

// A compromise written into one variant: the agreed placements stay, the disputed items
// are placed by the suggested division's least payment, the agreed ones counting as placed.
struct Compromise {
    int variant = 0;
    std::vector<split::SplitItem> items; // what the suggested division weighed
    split::SplitPlan plan;               // over items; plan.changed counts the variant's changes
};

// An agreed item left undistributed by both variants stays out of the division.
Compromise planCompromise(const std::vector<CompareItem>& items, int variant, const Share& share,
                          const split::SubsetSearchOptions& options = {});

// Writes the disputed items' new places into the variant as one undo step "компромисс";
// returns how many items were given.
int applyCompromise(store::CaseWriter& writer, const Compromise& compromise);

inline const QString CompromiseStepName = QStringLiteral("компромисс");

} // namespace ravnobor::compare

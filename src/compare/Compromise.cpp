/*
 * Plans a compromise for one variant and writes it. planCompromise gives the split search every
 * item in dispute or placed by both variants. Agreed places are fixed and disputed items are left
 * free. It then counts the plan's changes against the variant's current places rather than the
 * search's own count. applyCompromise writes only the free items' new places, as one undo step.
 */
#include "compare/Compromise.h"

#include "store/CaseWriter.h"
#include "store/Layout.h"

namespace ravnobor::compare {

namespace {

// All three prices are the item's single value on the chosen basis, so the search sees no price
// difference between the parties. An agreed item takes the variant's tag and share; a disputed one
// keeps the SplitItem defaults.
split::SplitItem splitItemOf(const CompareItem& item, int variant) {
    split::SplitItem out;
    out.key = item.key;
    out.price = item.value.value_or(Money());
    out.price1 = out.price;
    out.price2 = out.price;
    if (item.agreed) {
        const Placement& placement = item.placement[size_t(variant)];
        out.allocation = placement.tag;
        if (placement.isSplit())
            out.share = *placement.share;
    }
    // A disputed item is undistributed to the search, so it is free to place.
    return out;
}

} // namespace

Compromise planCompromise(const std::vector<CompareItem>& items, int variant, const Share& share,
                          const split::SubsetSearchOptions& options) {
    Compromise compromise;
    compromise.variant = variant;
    std::vector<const Placement*> nowInVariant;
    for (const CompareItem& item : items) {
        const Placement& placement = item.placement[size_t(variant)];
        // Personal property, and what both leave undistributed, stay out of the division.
        if (item.personal || (item.agreed && !placement.isSplit() && placement.tag == layout::Undistributed))
            continue;
        compromise.items.push_back(splitItemOf(item, variant));
        // nowInVariant[i] is the variant's current place of compromise.items[i]. It points into
        // items, which outlives this call.
        nowInVariant.push_back(&placement);
    }
    compromise.plan = split::planMinimalPayment(compromise.items, share, true, options);
    // The search counted changes against its free items; the user sees them against the variant.
    int changed = 0;
    for (size_t i = 0; i < compromise.items.size(); ++i) {
        const Placement& now = *nowInVariant[i];
        // An item given a share or a party is fixed; the others are the free items.
        const bool agreed = compromise.items[i].share || compromise.items[i].allocation != layout::Undistributed;
        if (agreed)
            continue;
        // A free item counts as changed when the variant has it split or under another tag than
        // the plan. For example, with party 1 in the variant and party 2 in the plan, it counts.
        if (now.isSplit() || now.tag != compromise.plan.allocation[i])
            ++changed;
    }
    compromise.plan.changed = changed;
    return compromise;
}

int applyCompromise(store::CaseWriter& writer, const Compromise& compromise) {
    std::vector<std::pair<qint64, int>> placement;
    for (size_t i = 0; i < compromise.items.size(); ++i) {
        const split::SplitItem& item = compromise.items[i];
        // Only free items are written. The fixed ones already stand so in the variant.
        if (!item.share && item.allocation == layout::Undistributed)
            placement.emplace_back(item.key, compromise.plan.allocation[i]);
    }
    // With no free item nothing is written and no undo step is made. The return value is then 0.
    if (!placement.empty())
        writer.placeItems(compromise.variant, placement, CompromiseStepName);
    return int(placement.size());
}

} // namespace ravnobor::compare

/*
 * Loads both division variants of the case and pairs each item's place in variant 1 with its place
 * in variant 2. The store returns each variant's board as three lists. inTableOrder merges them
 * into one list sorted by key and keeps a split item once, since it stands in both side lists.
 * loadCompareItems then walks the two sorted lists in step. compareItemOf turns each pair into a
 * CompareItem, whose agreed flag rests on Placement equality, and placementText renders a
 * placement for the table and the document.
 */
#include "compare/CompareItems.h"

#include "board/BoardColumnModel.h"
#include "store/BoardStore.h"
#include "store/Layout.h"

#include <algorithm>

namespace ravnobor::compare {

namespace {

// A row with a share keeps the Undistributed tag beside its share. isSplit and operator== look at
// the share first, so a split placement's tag is never compared.
Placement placementOf(const store::PlacedBoardRow& placed) {
    return {placed.row.share ? int(layout::Undistributed) : placed.tag, placed.row.share};
}

// The board's three lists of one variant put back into table order; a split item,
// which stands in both side lists, once. A list need not be in table order itself.
std::vector<store::PlacedBoardRow> inTableOrder(store::BoardContent content) {
    std::vector<store::PlacedBoardRow> rows;
    rows.reserve(size_t(content.rowCount) + content.left.size() / 8);
    const std::array<std::pair<std::vector<store::BoardRow>*, int>, 3> lists = {
        {{&content.left, layout::ToParty1},
         {&content.centre, layout::Undistributed},
         {&content.right, layout::ToParty2}}};
    for (const auto& [list, tag] : lists)
        for (store::BoardRow& row : *list) {
            // Both copies of a split item get the same tag here, so whichever copy survives the
            // merge describes it the same way.
            const int placedTag = row.share ? int(layout::Undistributed) : tag;
            // content is taken by value, so its rows can be moved out of it.
            rows.push_back({std::move(row), placedTag});
        }
    // Sorting by key gives table order. The sort is stable, so equal keys keep list order: left,
    // then centre, then right.
    std::stable_sort(rows.begin(), rows.end(), [](const store::PlacedBoardRow& a, const store::PlacedBoardRow& b) {
        return a.row.key < b.row.key;
    });
    // unique keeps the first of each run of equal keys. For a split item that is the left list's
    // copy.
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const store::PlacedBoardRow& a, const store::PlacedBoardRow& b) {
                               return a.row.key == b.row.key;
                           }),
               rows.end());
    return rows;
}

} // namespace

// Placements match when both are split or both are not. Unsplit ones compare by tag. Split ones
// compare by cross-multiplying, so 1/2 and 2/4 match because 1·4 equals 2·2. Int128 keeps these
// products from overflowing 64 bits.
bool Placement::operator==(const Placement& other) const {
    if (isSplit() != other.isSplit())
        return false;
    if (!isSplit())
        return tag == other.tag;
    return Int128(share->numerator()) * other.share->denominator() ==
           Int128(other.share->numerator()) * share->denominator();
}

// Key, name and value come from variant 1. Both loads use the same price column, so variant 2's
// row carries the same price. A personal item counts as agreed whatever its two placements are.
CompareItem compareItemOf(const store::PlacedBoardRow& inVariant1, const store::PlacedBoardRow& inVariant2) {
    CompareItem item;
    item.key = inVariant1.row.key;
    item.name = inVariant1.row.name;
    item.value = inVariant1.row.price;
    item.placement = {placementOf(inVariant1), placementOf(inVariant2)};
    item.personal = inVariant1.row.isPersonal();
    item.agreed = item.personal || item.placement[0] == item.placement[1];
    return item;
}

std::vector<CompareItem> loadCompareItems(store::Database& db, int priceBasis) {
    // The price column follows the basis and the allocation column follows the variant. Both loads
    // therefore read the same prices and differ only in placement.
    const int pricePos = layout::priceColumn(priceBasis);
    const std::vector<store::PlacedBoardRow> first =
        inTableOrder(store::loadBoard(db, pricePos, layout::allocationColumn(0)));
    const std::vector<store::PlacedBoardRow> second =
        inTableOrder(store::loadBoard(db, pricePos, layout::allocationColumn(1)));
    std::vector<CompareItem> items;
    // At most the shorter list's size is pushed, so reserving for the first list is always enough.
    items.reserve(first.size());
    // Both loads read the same rows in the same order, unless the case changed between them.
    for (size_t i = 0; i < first.size() && i < second.size(); ++i)
        if (first[i].row.key == second[i].row.key)
            items.push_back(compareItemOf(first[i], second[i]));
    return items;
}

std::optional<CompareItem> loadCompareItem(store::Database& db, qint64 key, int priceBasis) {
    const int pricePos = layout::priceColumn(priceBasis);
    const auto first = store::loadBoardRow(db, key, pricePos, layout::allocationColumn(0));
    const auto second = store::loadBoardRow(db, key, pricePos, layout::allocationColumn(1));
    // When either variant no longer has the row, the item counts as gone. CompareModel::refresh
    // turns this into a removal.
    if (!first || !second)
        return std::nullopt;
    return compareItemOf(*first, *second);
}

// A split item names both parties, each followed by the share's label: with true after party 1 and
// with false after party 2. Any tag other than the two parties reads as undistributed.
QString placementText(const Placement& placement, const QString& party1Name, const QString& party2Name) {
    if (placement.isSplit())
        return party1Name + u' ' + board::shareLabel(*placement.share, true) + QStringLiteral(", ") + party2Name +
               u' ' + board::shareLabel(*placement.share, false);
    if (placement.tag == layout::ToParty1)
        return party1Name;
    if (placement.tag == layout::ToParty2)
        return party2Name;
    return UndistributedText;
}

} // namespace ravnobor::compare

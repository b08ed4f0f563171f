#pragma once

#include "store/Money.h"
#include "store/Share.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ravnobor::store {
class Database;
struct PlacedBoardRow;
} // namespace ravnobor::store

// The two division variants side by side: where each puts every item.
namespace ravnobor::compare {

// Where one variant puts an item: with a party, undistributed, or split with party 1's share.
struct Placement {
    int tag = 0;                        // ToParty1, Undistributed or ToParty2; 0 for a split item
    std::shared_ptr<const Share> share; // party 1's share of a split item
    bool isSplit() const { return share != nullptr; }
    // The same place, a split item's share compared as a fraction.
    bool operator==(const Placement& other) const;
};

struct CompareItem {
    qint64 key = 0;
    QString name;
    std::optional<Money> value; // the item's value in the division on the chosen basis
    std::array<Placement, 2> placement;
    // Personal property stays with its owner in both variants: agreed, valued in no sum, never moved.
    bool personal = false;
    bool agreed = false; // both variants place it the same way
};

// The one place an item of the comparison is made: from the board's rows of the item in
// variant 1 and in variant 2, so the comparison values and places items as the board does.
CompareItem compareItemOf(const store::PlacedBoardRow& inVariant1, const store::PlacedBoardRow& inVariant2);

// Every item in table order on the price basis (0 party 1's price, 1 party 2's, 2 agreed);
// an Error names an item whose price or share is unusable.
std::vector<CompareItem> loadCompareItems(store::Database& db, int priceBasis);
// One item by key; none when its row is gone.
std::optional<CompareItem> loadCompareItem(store::Database& db, qint64 key, int priceBasis);

// "Иванов С. П.", "не распределено", or "Иванов С. П. 1/2, Иванова М. А. 1/2".
QString placementText(const Placement& placement, const QString& party1Name, const QString& party2Name);

inline const QString AgreedText = QStringLiteral("согласовано");
inline const QString DisputedText = QStringLiteral("спорно");
inline const QString UndistributedText = QStringLiteral("не распределено");

} // namespace ravnobor::compare

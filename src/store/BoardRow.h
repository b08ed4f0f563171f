#pragma once

#include "store/ItemLaw.h"
#include "store/Money.h"
#include "store/Share.h"

#include <QString>

#include <memory>
#include <optional>

namespace ravnobor::store {

// The price basis's price of an item whose value in the division the law changes, with what changes it.
struct ValueWorking {
    std::optional<Money> price;
    ItemLaw law;
};

// One item of a board column: its own row of the property table, its name and its
// value in the division for the chosen basis (none when the stored price is empty). The price's text
// is made when the list shows the row, so a reload formats a screenful, not the list.
struct BoardRow {
    qint64 key = 0;
    QString name;
    std::optional<Money> price;
    // Party 1's share of an item split between the parties: it then stands in both side
    // lists, each showing that party's share and part of the price.
    // Shared by every row with the same share text, so the rows stay small.
    std::shared_ptr<const Share> share = nullptr;
    // layout::Ownership: a personal item stands after the others in its owner's list,
    // counted in no sum and never moved.
    int owner = 0;
    // How the price became the value in the division, shown in the tooltip; none while the
    // value is the price. Only items with a lien or a part have one.
    std::shared_ptr<const ValueWorking> working = nullptr;
    bool isPersonal() const { return owner != 0; }
};

} // namespace ravnobor::store

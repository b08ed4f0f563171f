#pragma once

#include "store/Money.h"
#include "store/Share.h"

#include <QString>

#include <memory>
#include <optional>

namespace ravnobor::board {

// One item of a board column: its own row of the property table, its name and its
// price for the chosen basis (none when the stored price is empty). The price's text
// is made when the list shows the row, so a reload formats a screenful, not the list.
struct BoardRow {
    qint64 key = 0;
    QString name;
    std::optional<Money> price;
    // Party 1's share of an item split between the parties: it then stands in both side
    // lists, each showing that party's share and part of the price.
    // Shared by every row with the same share text, so the rows stay small.
    std::shared_ptr<const Share> share = nullptr;
};

} // namespace ravnobor::board

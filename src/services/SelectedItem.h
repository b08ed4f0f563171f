#pragma once

#include "services/AppState.h"
#include "services/BoardView.h"
#include "store/BoardStore.h"
#include "store/Layout.h"

#include <optional>

namespace ravnobor {

// The item selected on the board, read from the case as the board shows it on the
// current variant and price basis; none when nothing is selected or the row is gone.
inline std::optional<store::PlacedBoardRow> loadSelectedItem(const BoardView& board, store::Database& db,
                                                             const AppState& state) {
    const std::optional<qint64> key = board.selectedBoardKey();
    if (!key)
        return std::nullopt;
    return store::loadBoardRow(db, *key, layout::priceColumn(state.priceBasis),
                               layout::allocationColumn(state.divisionVariant));
}

} // namespace ravnobor

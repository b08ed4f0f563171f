#pragma once

#include "store/CaseWriter.h"

#include <QString>

// The writes of an item's ownership, lien and not-divided part, each one step of the history.
namespace ravnobor::store {

// Makes the item common (layout::Common) or personal property of either party. A personal
// item's allocations hold 0 and its item shares are cleared in both variants, so readers that
// know nothing of ownership see it undistributed. An Error names the item when its row is gone.
void setOwnership(CaseWriter& writer, qint64 key, int owner, const QString& itemName, const void* origin = nullptr);

} // namespace ravnobor::store

#pragma once

#include "store/CaseWriter.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

// The writes of an item's ownership, lien and not-divided part, each one step of the history.
namespace ravnobor::store {

// Makes the item common (layout::Common) or personal property of either party. A personal
// item's allocations hold 0 and its item shares are cleared in both variants, so readers that
// know nothing of ownership see it undistributed. An Error names the item when its row is gone.
// What a personal item's placement becomes: the allocations 0 and the item shares cleared
// in both variants, as column name and value pairs of the property table.
std::vector<std::pair<QString, QVariant>> personalItemPlacement();

void setOwnership(CaseWriter& writer, qint64 key, int owner, const QString& itemName, const void* origin = nullptr);

} // namespace ravnobor::store

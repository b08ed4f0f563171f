/*
 * Holds the comparison items as a Qt table model in key order, with CompareTotals kept alongside,
 * plus a proxy that filters rows by the agreed flag. setItems replaces everything and counts the
 * totals afresh. refresh and remove change one row at a time: they take the old item out of the
 * totals with sign −1 and add the new one with sign 1, so the totals match m_items without a full
 * pass. rowOf's binary search needs m_items sorted by key. loadCompareItems provides that order,
 * and refresh keeps it by inserting at rowOf's position.
 */
#include "compare/CompareModel.h"

#include "compare/CompareDocument.h"

#include <QFont>

#include <algorithm>

namespace ravnobor::compare {

// The names are held by reference and read each time data() paints, so a renamed party shows on
// the next repaint. The strings must outlive the model.
CompareModel::CompareModel(const QString& party1Name, const QString& party2Name, QObject* parent)
    : QAbstractTableModel(parent), m_party1Name(party1Name), m_party2Name(party2Name) {}

void CompareModel::setItems(std::vector<CompareItem> items) {
    beginResetModel();
    m_items = std::move(items);
    m_totals = compareTotals(m_items);
    endResetModel();
}

int CompareModel::rowOf(qint64 key) const {
    // lower_bound needs m_items sorted by key. With keys 3, 7, 9, key 8 gives row 2, and key 10
    // gives 3, which is size(): past the end.
    const auto at = std::lower_bound(m_items.begin(), m_items.end(), key,
                                     [](const CompareItem& item, qint64 k) { return item.key < k; });
    return int(at - m_items.begin());
}

void CompareModel::refresh(store::Database& db, qint64 key, int priceBasis) {
    std::optional<CompareItem> fresh = loadCompareItem(db, key, priceBasis);
    if (!fresh) {
        remove(key);
        return;
    }
    const int row = rowOf(key);
    // Found at its row, the item is replaced in place. The old version leaves the totals and the
    // new one enters them, so an item moved from party 1 to party 2 shifts its value between the
    // sums.
    if (row < int(m_items.size()) && m_items[size_t(row)].key == key) {
        m_totals.add(m_items[size_t(row)], -1);
        m_totals.add(*fresh, 1);
        m_items[size_t(row)] = std::move(*fresh);
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
        return;
    }
    // Not found, the item is inserted where key order puts it. The begin/end calls let the view
    // and the filter proxy follow.
    beginInsertRows({}, row, row);
    m_totals.add(*fresh, 1);
    m_items.insert(m_items.begin() + row, std::move(*fresh));
    endInsertRows();
}

void CompareModel::remove(qint64 key) {
    const int row = rowOf(key);
    // A key that is not in the model is ignored, so removing the same key twice does nothing.
    if (row >= int(m_items.size()) || m_items[size_t(row)].key != key)
        return;
    beginRemoveRows({}, row, row);
    m_totals.add(m_items[size_t(row)], -1);
    m_items.erase(m_items.begin() + row);
    endRemoveRows();
}

int CompareModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_items.size());
}

int CompareModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CompareModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_items.size()))
        return {};
    const CompareItem& item = m_items[size_t(index.row())];
    // A disputed row is bold in every column.
    if (role == Qt::FontRole && !item.agreed) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::TextAlignmentRole && (index.column() == NumberColumn || index.column() == ValueColumn))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case NumberColumn:
        // The number is the source row plus one, not the key. Numbers shift as rows come and go,
        // and through the filter a row keeps its unfiltered number.
        return QString::number(index.row() + 1);
    case NameColumn:
        return item.name;
    case Variant1Column:
        return placementText(item.placement[0], m_party1Name, m_party2Name);
    case Variant2Column:
        return placementText(item.placement[1], m_party1Name, m_party2Name);
    case VerdictColumn:
        return item.agreed ? AgreedText : DisputedText;
    case ValueColumn:
        return item.value ? item.value->toText() : QString();
    default:
        return {};
    }
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    // The same headings as the document's table.
    return compareHeadings().at(section);
}

void CompareFilterModel::setFilter(CompareFilter filter) {
    m_filter = filter;
    // invalidateRowsFilter runs filterAcceptsRow again over every source row.
    invalidateRowsFilter();
}

bool CompareFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (m_filter == CompareFilter::All)
        return true;
    const auto* model = static_cast<const CompareModel*>(sourceModel());
    // The source model must be a CompareModel. Agreed lets agreed rows through and Disputed the
    // rest.
    return model->item(sourceRow).agreed == (m_filter == CompareFilter::Agreed);
}

} // namespace ravnobor::compare

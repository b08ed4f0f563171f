/*
 * Table model and cell text for the fair division. setItems loads the items and names and resets
 * the result to one default place per item. setResult swaps in a computed result and refreshes
 * only the receiver column. data and headerData take their text from fairCells and fairHeadings,
 * the same helpers the printed document uses.
 */
#include "fair/FairBidsModel.h"

namespace ravnobor::fair {

QStringList fairHeadings(const FairNames& names) {
    return {QStringLiteral("Имущество"), QStringLiteral("Цена: ") + names.party1,
            QStringLiteral("Цена: ") + names.party2, QStringLiteral("Получает")};
}

QStringList fairCells(const FairItem& item, const FairPlace& place, const FairNames& names, const QLocale& locale) {
    return {item.value1 ? item.value1->toText(locale) : QString(),
            item.value2 ? item.value2->toText(locale) : QString(), receiverText(place, names, locale)};
}

void FairBidsModel::setItems(std::vector<FairItem> items, const FairNames& names) {
    beginResetModel();
    m_items = std::move(items);
    m_names = names;
    m_result = FairResult();
    // One place per item keeps the places lookup in data within range before any result has been
    // set.
    m_result.places.assign(m_items.size(), FairPlace());
    endResetModel();
}

void FairBidsModel::setResult(FairResult result) {
    m_result = std::move(result);
    if (!m_items.empty())
        emit dataChanged(index(0, ReceiverColumn), index(rowCount() - 1, ReceiverColumn), {Qt::DisplayRole});
}

int FairBidsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_items.size());
}

int FairBidsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FairBidsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == Price1Column || index.column() == Price2Column
                   ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                   : QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const FairItem& item = m_items[size_t(index.row())];
    if (index.column() == NameColumn)
        return item.name;
    // fairCells holds the three columns after the name, so the column number minus one picks the
    // cell: ReceiverColumn 3 reads cell 2.
    return fairCells(item, m_result.places[size_t(index.row())], m_names).at(index.column() - 1);
}

QVariant FairBidsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return fairHeadings(m_names).value(section);
}

} // namespace ravnobor::fair

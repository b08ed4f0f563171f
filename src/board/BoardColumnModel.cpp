/*
 * Keeps one board column's rows together with running totals: whole prices in m_sum, the exact
 * parts of split items in m_partSum, and personal items counted apart in m_personalCount and
 * m_personalSum. replaceRows rebuilds every total inside a model reset. append, insertInKeyOrder,
 * take and replace change one row at a time and pass it through addToSum with the matching sign,
 * so the totals stay in step with the rows. The display roles read caption and priceText. A drag
 * carries three newline-separated fields, built by encodeBoardDrag and checked by decodeBoardDrag.
 */
#include "board/BoardColumnModel.h"

#include "store/ItemValue.h"

#include <QLocale>
#include <QMimeData>

#include <algorithm>
#include <map>

namespace ravnobor::board {

BoardColumnModel::BoardColumnModel(int tag, QObject* parent) : QAbstractTableModel(parent), m_tag(tag) {}

void BoardColumnModel::replaceRows(std::vector<store::BoardRow> rows) {
    // Every total is zeroed before summing, so calling this again replaces the old totals rather
    // than adding to them; a split item without a price adds nothing.
    beginResetModel();
    m_sum = Money();
    m_partSum = store::ExactAmount();
    m_personalCount = 0;
    m_personalSum = Money();
    // Split items are summed share by share: a few exact fractions instead of one per item.
    std::map<std::pair<std::int64_t, std::int64_t>, Money> byShare;
    for (const store::BoardRow& r : rows) {
        if (r.isPersonal()) {
            ++m_personalCount;
            m_personalSum += r.price.value_or(Money());
        } else if (!r.share)
            m_sum += priceOf(r);
        else if (r.price)
            byShare[{r.share->numerator(), r.share->denominator()}] += *r.price;
    }
    for (const auto& [share, prices] : byShare) {
        // The right list (negative tag) takes the rest of each share, the others take the
        // numerator: for share 1/3 with prices 100 and 200, the left gets ratio(300·1, 3) = 100
        // and the right ratio(300·2, 3) = 200, in the Money's units.
        const std::int64_t part = m_tag < 0 ? share.second - share.first : share.first;
        m_partSum = m_partSum + store::ExactAmount::ratio(prices.units() * part, share.second);
    }
    m_rows.assign(std::move(rows));
    endResetModel();
}

// sign is +1 when a row arrives and -1 when it leaves; each row kind changes only its own total,
// the same split replaceRows uses, and a split item without a price changes nothing.
void BoardColumnModel::addToSum(const store::BoardRow& row, int sign) {
    if (row.isPersonal()) {
        m_personalCount += sign;
        m_personalSum += sign > 0 ? row.price.value_or(Money()) : -row.price.value_or(Money());
        return;
    }
    if (!row.share) {
        m_sum += sign > 0 ? priceOf(row) : -priceOf(row);
        return;
    }
    if (row.price)
        m_partSum = sign > 0 ? m_partSum + partOf(row) : m_partSum - partOf(row);
}

// A missing price counts as zero; without a share the whole price is this side's part.
store::ExactAmount BoardColumnModel::partOf(const store::BoardRow& row) const {
    const Money price = row.price.value_or(Money());
    if (!row.share)
        return price;
    return m_tag < 0 ? store::ExactAmount::otherPartOf(*row.share, price)
                     : store::ExactAmount::partOf(*row.share, price);
}

// A percent share ends in a single " %": a trailing '%' is cut and spaces trimmed, so "60%" and
// "60 %" both give "60 %"; party 2 reads otherText.
QString shareLabel(const Share& share, bool party1) {
    QString text = party1 ? share.text() : share.otherText();
    if (!share.isPercent())
        return text;
    if (text.endsWith(u'%'))
        text.chop(1);
    return text.trimmed() + QStringLiteral(" %");
}

QString BoardColumnModel::caption(int row) const {
    const store::BoardRow& item = m_rows[row];
    if (item.isPersonal())
        return item.name + QStringLiteral(" (личное)");
    if (!item.share)
        return item.name;
    // The right list shows party 2's share; the left and centre lists show party 1's.
    return item.name + QStringLiteral(" (") + shareLabel(*item.share, m_tag >= 0) + u')';
}

void BoardColumnModel::append(store::BoardRow row) {
    // The personal items stay the last rows.
    const int at = row.isPersonal() ? count() : commonCount();
    beginInsertRows({}, at, at);
    addToSum(row, 1);
    m_rows.insert(at, std::move(row));
    endInsertRows();
}

void BoardColumnModel::insertInKeyOrder(store::BoardRow row) {
    // The key-order position is capped at commonCount, so the item never lands among the personal
    // rows.
    const int at = std::min(m_rows.keyOrderRow(row.key), commonCount());
    beginInsertRows({}, at, at);
    addToSum(row, 1);
    m_rows.insert(at, std::move(row));
    endInsertRows();
}

store::BoardRow BoardColumnModel::take(int row) {
    beginRemoveRows({}, row, row);
    store::BoardRow taken = m_rows.take(row);
    // The sum is adjusted with the taken row's own values after it has left the list.
    addToSum(taken, -1);
    endRemoveRows();
    return taken;
}

void BoardColumnModel::replace(int row, store::BoardRow item) {
    // The old row's contribution is removed before the new one is added; the row count does not
    // change, so only dataChanged is emitted, across both columns.
    addToSum(m_rows[row], -1);
    addToSum(item, 1);
    m_rows.set(row, std::move(item));
    emit dataChanged(index(row, NameColumn), index(row, PriceColumn));
}

int BoardColumnModel::rowOfKey(qint64 key) const {
    return m_rows.find(key);
}

void BoardColumnModel::setPriceCaption(const QString& caption) {
    // An unchanged caption emits no header signal.
    if (caption == m_priceCaption)
        return;
    m_priceCaption = caption;
    emit headerDataChanged(Qt::Horizontal, PriceColumn, PriceColumn);
}

QString BoardColumnModel::priceText(int row) const {
    const store::BoardRow& item = m_rows[row];
    if (!item.price)
        return {};
    // A split item shows its part rounded to cents while sum() stays exact, so the rounded prices
    // shown in a column need not add up to its total.
    if (item.share)
        return partOf(item).roundedToCents().toPlainText(QLocale());
    return item.price->toPlainText(QLocale());
}

int BoardColumnModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no rows or columns.
    return parent.isValid() ? 0 : count();
}

int BoardColumnModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BoardColumnModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole)
        return index.column() == NameColumn ? caption(index.row()) : priceText(index.row());
    if (role == Qt::TextAlignmentRole && index.column() == PriceColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == PersonalRole)
        return row(index.row()).isPersonal();
    if (role == Qt::ToolTipRole) {
        const store::BoardRow& item = row(index.row());
        if (item.working)
            return store::valueWorking(item.working->price, item.working->law);
    }
    return {};
}

QVariant BoardColumnModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return section == NameColumn ? QStringLiteral("Имущество") : m_priceCaption;
    if (role == Qt::TextAlignmentRole && section == PriceColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags BoardColumnModel::flags(const QModelIndex& index) const {
    // The empty area of the list takes drops, so a drop below the last row or onto an empty list
    // is offered to the view.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QStringList BoardColumnModel::mimeTypes() const {
    return {MimeType};
}

QMimeData* BoardColumnModel::mimeData(const QModelIndexList& indexes) const {
    // Only the first index is used: each drag carries one item.
    if (indexes.isEmpty() || !indexes.first().isValid() || indexes.first().row() >= count())
        return nullptr;
    auto* mime = new QMimeData;
    mime->setData(MimeType, encodeBoardDrag({m_dragToken, m_tag, row(indexes.first().row()).key}));
    return mime;
}

QByteArray encodeBoardDrag(const BoardDrag& drag) {
    // The token must contain no newline, or decodeBoardDrag finds more than three fields and
    // rejects the drag.
    return drag.token + '\n' + QByteArray::number(drag.sourceTag) + '\n' + QByteArray::number(drag.key);
}

// The data is rejected when the format is missing, there are not exactly three fields, the token
// is empty, a number does not parse, or the tag is outside -1..1.
std::optional<BoardDrag> decodeBoardDrag(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(BoardColumnModel::MimeType))
        return std::nullopt;
    const QList<QByteArray> parts = mime->data(BoardColumnModel::MimeType).split('\n');
    if (parts.size() != 3 || parts[0].isEmpty())
        return std::nullopt;
    bool tagOk = false;
    bool keyOk = false;
    BoardDrag drag{parts[0], parts[1].toInt(&tagOk), parts[2].toLongLong(&keyOk)};
    if (!tagOk || !keyOk || drag.sourceTag < -1 || drag.sourceTag > 1)
        return std::nullopt;
    return drag;
}

} // namespace ravnobor::board

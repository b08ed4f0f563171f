/*
 * Presents the list dataset to Qt views as a table of stored rows, plus an optional blank row at
 * the end, and keeps three running price sums that PropertyFooterModel shows under the grid. Reads
 * go straight to the dataset through column positions resolved at open. Edits go through
 * setCellText or setLawText, which convert the text, skip unchanged values, and write either into
 * the pending insert row or directly into a stored row, adjusting the sums by the difference. Item
 * operations, outside changes and closing first settle a pending blank row. m_changingRows makes
 * setCurrentRow and followCurrentRow ignore rows that views report while an insertion or removal
 * is being announced.
 */
#include "editor/PropertyListModel.h"

#include "store/CaseWriter.h"
#include "store/Dataset.h"
#include "store/Error.h"
#include "store/ItemLaw.h"
#include "store/NumberText.h"

namespace ravnobor::editor {

namespace {

// Name and notes are located by these column names when the list opens; the other grid columns
// keep the fixed storedPosition from GridColumns.
const QString NameColumn = QStringLiteral("Наименование");
const QString NotesColumn = QStringLiteral("Заметки");

// A NULL and an empty string both count as blank, so a cleared cell matches a NULL stored value
// and writes nothing.
bool isBlank(const QVariant& v) {
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

bool isNumber(const QVariant& v) {
    const int type = v.typeId();
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
}

// A cell committed with the text it already shows must not count as a change.
bool sameValue(const QVariant& a, const QVariant& b) {
    // A blank equals only another blank: "" matches NULL, but "" does not match 0.
    if (isBlank(a) || isBlank(b))
        return isBlank(a) && isBlank(b);
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    // Anything else must agree in both type and text, so a string "5" differs from an Int 5.
    return a.typeId() == b.typeId() && a.toString() == b.toString();
}

// Prices of an untrusted case may be anything; what is no usable number counts as 0.
Money priceOf(const QVariant& v) {
    if (v.isNull() || !store::isAcceptablePrice(v))
        return {};
    bool ok = false;
    const double value = v.toDouble(&ok);
    return ok ? Money::fromDouble(value) : Money{};
}

// The column's position, or -1 in a working copy made without it.
int optionalColumn(const store::Dataset& list, const QString& name) {
    // A linear search by name is used for the law columns and for the extra columns setLawText
    // writes, any of which may be absent.
    for (int pos = 0; pos < list.columnCount(); ++pos)
        if (list.columnName(pos) == name)
            return pos;
    return -1;
}

} // namespace

// Positions are seeded from GridColumns here so that positionOf has a value before the first open.
PropertyListModel::PropertyListModel(store::Dataset& list, Headings& headings, QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_headings(headings) {
    for (int c = 0; c < GridColumnCount; ++c)
        m_positions[size_t(c)] = GridColumns[size_t(c)].storedPosition;
}

// The fixed positions are reset on each open, then name and notes are looked up by name and each
// law column by optionalColumn. Any position at or past the dataset's column count raises an Error
// naming the table and the number.
void PropertyListModel::resolvePositions() {
    for (int c = 0; c < GridColumnCount; ++c)
        m_positions[size_t(c)] = GridColumns[size_t(c)].storedPosition;
    m_positions[GridName] = m_list.columnIndex(NameColumn);
    m_positions[GridNotes] = m_list.columnIndex(NotesColumn);
    for (size_t i = 0; i < m_lawPositions.size(); ++i)
        m_lawPositions[i] = optionalColumn(m_list, LawGridColumnNames[i]);
    for (int c = 0; c < GridColumnCount; ++c)
        if (m_positions[size_t(c)] >= m_list.columnCount())
            throw Error(
                QStringLiteral("В таблице «%1» нет поля с номером %2").arg(m_list.table()).arg(m_positions[size_t(c)]));
}

// The reset begins before anything else and the state is cleared first. A failure while opening or
// resolving closes the dataset, ends the reset, and emits sumsChanged so the footer shows zero
// sums. It then rethrows, leaving m_open false.
void PropertyListModel::open() {
    beginResetModel();
    m_open = false;
    m_newRow = false;
    m_count = 0;
    m_current = -1;
    m_sums = {};
    try {
        m_list.setLocale(QLocale());
        m_list.open();
        resolvePositions();
    } catch (...) {
        m_list.close();
        endResetModel();
        emit sumsChanged();
        throw;
    }
    m_open = true;
    // The sums are built once here from every stored row; later changes adjust them row by row.
    m_count = m_list.recordCount();
    for (int row = 0; row < m_count; ++row)
        addToSums(row, 1);
    m_current = m_count > 0 ? 0 : -1;
    endResetModel();
    emit sumsChanged();
}

// Only while both the model and the dataset are open, the blank row is posted or cancelled before
// updateBatch, so a touched row is written with the batch. The reset and clearing happen in every
// case.
void PropertyListModel::close() {
    if (m_open && m_list.isOpen()) {
        settleNewRow();
        m_list.updateBatch();
    }
    beginResetModel();
    m_list.close();
    m_open = false;
    m_newRow = false;
    m_count = 0;
    m_current = -1;
    m_sums = {};
    endResetModel();
    emit sumsChanged();
}

// The blank row comes after the stored rows: with m_count 3 and a pending row, the count is 4 and
// the blank row is row 3.
int PropertyListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_count + (m_newRow ? 1 : 0);
}

int PropertyListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GridAllColumnCount;
}

// The blank row is read from the dataset's edit buffer through field() only while the dataset is
// in Insert state; otherwise it shows as empty. Rows outside the stored range are also empty.
QVariant PropertyListModel::stored(int row, int column) const {
    if (m_newRow && row == m_count)
        return m_list.state() == store::Dataset::State::Insert ? m_list.field(positionOf(column)) : QVariant();
    if (!isStoredRow(row))
        return {};
    return m_list.value(row, positionOf(column));
}

QVariant PropertyListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= GridAllColumnCount)
        return {};
    const int column = index.column();
    // The law columns answer only display, edit and alignment roles. Of them, only the lien is
    // numeric and right-aligned.
    if (isLawGridColumn(column)) {
        if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole)
            return {};
        const bool numeric = column == GridLien;
        if (role == Qt::TextAlignmentRole)
            return int((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        const QVariant v = lawValue(index.row(), column);
        // The owner is shown through ownershipText with the current party names, and a NULL owner
        // reaches it as 0. If the list has no ownership column, the cell shows empty text.
        if (column == GridOwnership)
            return lawPosition(column) < 0 ? QString() : store::ownershipText(int(v.toLongLong()), m_party1, m_party2);
        return numeric ? store::plainNumberText(v) : v.toString();
    }
    // Price and allocation columns go through plainNumberText and are right-aligned; every other
    // column is shown as plain text.
    const bool numeric = isPriceGridColumn(column) || isAllocationGridColumn(column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QVariant v = stored(index.row(), column);
        return numeric ? store::plainNumberText(v) : v.toString();
    }
    case Qt::TextAlignmentRole:
        return int((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

// Only EditRole writes. An Error from setCellText becomes valueRefused with its message and a
// false result, so the view keeps the old text; other exceptions are not caught here.
bool PropertyListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    try {
        setCellText(index.row(), index.column(), value.toString());
        return true;
    } catch (const Error& e) {
        emit valueRefused(e.message());
        return false;
    }
}

Qt::ItemFlags PropertyListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A law column that the list lacks (position -1) can be selected but not edited.
    if (isLawGridColumn(index.column()) && lawPosition(index.column()) < 0)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant PropertyListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Law column titles come from LawGridColumnNames, indexed by the offset from GridOwnership.
    // Other horizontal titles come from the shared headings array.
    if (orientation == Qt::Horizontal && isLawGridColumn(section))
        return LawGridColumnNames[size_t(section - GridOwnership)];
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < GridColumnCount ? QVariant(m_headings[size_t(section)]) : QVariant();
    // Vertical headers carry no row numbers; only the blank row is marked with "*".
    return m_newRow && section == m_count ? QVariant(QStringLiteral("*")) : QVariant(QString());
}

void PropertyListModel::setCellText(int row, int column, const QString& text) {
    // The case may have been let go under an open window (the main window closed first).
    if (!m_open || !m_list.isOpen() || row < 0 || row >= rowCount() || column < 0 || column >= GridAllColumnCount)
        return;
    if (isLawGridColumn(column)) {
        setLawText(row, column, text);
        return;
    }
    // Allocation columns must parse as integers, and integerFromText gets the column name for its
    // error. Other columns are converted by the dataset for that column.
    const int pos = positionOf(column);
    const QVariant value = isAllocationGridColumn(column) ? store::integerFromText(text, m_list.columnName(pos))
                                                          : m_list.convertForColumn(pos, text);
    if (sameValue(stored(row, column), value))
        return;
    // In the blank row the value goes into the insert buffer and marks the row touched, so
    // settleNewRow later posts it instead of cancelling it.
    if (m_newRow && row == m_count) {
        m_list.setField(pos, value);
        m_newRowTouched = true;
    } else {
        // The old price is read before the write so the sum moves by the difference: a price
        // changed from 100 to 250 adds 150 to that column's sum.
        const Money before = priceOf(m_list.value(row, pos));
        m_list.setValue(row, pos, value);
        if (isPriceGridColumn(column)) {
            m_sums[size_t(column - GridPrice1)] += priceOf(m_list.value(row, pos)) - before;
            emit sumsChanged();
        }
    }
    emit dataChanged(this->index(row, column), this->index(row, column));
}

// The law columns follow GridOwnership one after another, so their offset from it indexes the
// four-slot array.
int PropertyListModel::lawPosition(int column) const {
    return m_lawPositions[size_t(column - GridOwnership)];
}

QVariant PropertyListModel::lawValue(int row, int column) const {
    const int pos = lawPosition(column);
    if (pos < 0)
        return {};
    if (m_newRow && row == m_count)
        return m_list.state() == store::Dataset::State::Insert ? m_list.field(pos) : QVariant();
    return isStoredRow(row) ? m_list.value(row, pos) : QVariant();
}

QStringList PropertyListModel::ownershipChoices() const {
    QStringList choices;
    // The order Common, PersonalOf1, PersonalOf2 matters: lawValueFromText takes a text's index in
    // this list as the owner number.
    for (int owner : {layout::Common, layout::PersonalOf1, layout::PersonalOf2})
        choices << store::ownershipText(owner, m_party1, m_party2);
    return choices;
}

// Typed as stored: the owner's number (NULL for common), the lien, the part. An Error says
// what was wrong with the text.
QVariant PropertyListModel::lawValueFromText(int column, const QString& text) const {
    if (column == GridLien)
        return store::lienFromText(text);
    if (column == GridNotDivided)
        return store::notDividedFromText(text);
    // Creditor text is trimmed, and blank text is stored as NULL.
    if (column == GridCreditor)
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
    // Ownership text is trimmed and matched against ownershipChoices. A text not in the list
    // throws an Error listing all choices, and a match with Common stores NULL.
    const int owner = int(ownershipChoices().indexOf(text.trimmed()));
    if (owner < 0)
        throw Error(QStringLiteral("Выберите принадлежность из списка: «%1»")
                        .arg(ownershipChoices().join(QStringLiteral("», «"))));
    return owner == layout::Common ? QVariant() : QVariant(qint64(owner));
}

// One write of the row: a personal item also gets its allocations 0 and its item shares
// cleared in both variants, as the ownership command does.
void PropertyListModel::setLawText(int row, int column, const QString& text) {
    const int pos = lawPosition(column);
    if (pos < 0)
        return;
    const QVariant value = lawValueFromText(column, text);
    if (sameValue(lawValue(row, column), value))
        return;
    // Name and value pairs collect every column this write touches. Setting a personal owner also
    // adds both variants' allocations as Undistributed and empty item shares.
    std::vector<std::pair<QString, QVariant>> values{{m_list.columnName(pos), value}};
    if (column == GridOwnership && !value.isNull()) {
        for (int variant = 0; variant < 2; ++variant) {
            values.emplace_back(layout::PropertyColumnNames[size_t(layout::allocationColumn(variant))],
                                QVariant(qint64(layout::Undistributed)));
            values.emplace_back(layout::itemShareColumn(variant), QVariant());
        }
    }
    const bool adding = m_newRow && row == m_count;
    // A stored row is made current and put into edit before writing. The blank row is already in
    // insert state and is not posted here.
    if (!adding) {
        m_list.setCurrentRow(row);
        m_list.edit();
    }
    // Columns the list lacks are skipped. Any failure cancels the edit of a stored row so it is
    // not left half-written, then the exception goes on.
    try {
        for (const auto& [name, v] : values)
            if (optionalColumn(m_list, name) >= 0)
                m_list.setFieldByName(name, v);
        if (!adding)
            m_list.post();
    } catch (...) {
        if (!adding)
            m_list.cancel();
        throw;
    }
    if (adding)
        m_newRowTouched = true;
    // The whole row is refreshed because an ownership change can also change the allocation cells.
    emit dataChanged(index(row, 0), index(row, GridAllColumnCount - 1));
}

// The valuation is written to the fixed layout::ColValuation position. For the blank row it also
// posts that row, which becomes a stored row. No price is touched, so the sums stay as they are.
void PropertyListModel::writeValuation(int row, const QString& text) {
    if (!m_open || row < 0 || row >= rowCount())
        return;
    const int pos = layout::ColValuation;
    if (m_newRow && row == m_count) {
        m_list.setField(pos, text);
        m_newRowTouched = true;
        postNewRow();
    } else {
        m_list.setValue(row, pos, text);
    }
    emit dataChanged(index(row, GridValuation), index(row, GridValuation));
}

// Any earlier blank row is settled first, so at most one exists at a time. The dataset enters
// insert state before the views learn of row m_count.
void PropertyListModel::startNewRow() {
    if (!m_open)
        return;
    settleNewRow();
    m_list.insert();
    // While the insertion is announced, row reports from the views are ignored.
    m_changingRows = true;
    beginInsertRows({}, m_count, m_count);
    m_newRow = true;
    m_newRowTouched = false;
    m_changingRows = false;
    endInsertRows();
}

void PropertyListModel::postNewRow() {
    if (!m_newRow)
        return;
    m_list.post(); // the dataset appends the row where the grid already shows it
    m_newRow = false;
    ++m_count;
    // The posted row keeps the index the grid already gave it, so no insertion is announced. Its
    // prices join the sums, and its vertical header loses the "*".
    addToSums(m_count - 1, 1);
    emit headerDataChanged(Qt::Vertical, m_count - 1, m_count - 1);
    emit dataChanged(index(m_count - 1, 0), index(m_count - 1, GridAllColumnCount - 1));
    emit sumsChanged();
}

// The removal is announced before the dataset cancels the insert.
void PropertyListModel::cancelNewRow() {
    if (!m_newRow)
        return;
    m_changingRows = true;
    beginRemoveRows({}, m_count, m_count);
    m_list.cancel();
    m_newRow = false;
    m_changingRows = false;
    endRemoveRows();
}

// If no blank row is pending, both postNewRow and cancelNewRow return at once.
void PropertyListModel::settleNewRow() {
    if (m_newRowTouched)
        postNewRow();
    else
        cancelNewRow();
}

// The row is read with the default QLocale.
ItemFields PropertyListModel::item(int row) const {
    return readItem(m_list, row);
}

int PropertyListModel::addItem(const ItemFields& fields) {
    // The blank row is settled first, so the dataset is out of insert state before writeItem
    // inserts. If writeItem throws, the model has not changed yet.
    settleNewRow();
    writeItem(m_list, fields, true);
    // The dataset has appended the row; the model shows it from here on.
    beginInsertRows({}, m_count, m_count);
    ++m_count;
    endInsertRows();
    addToSums(m_count - 1, 1);
    emit sumsChanged();
    return m_count - 1;
}

void PropertyListModel::updateItem(int row, const ItemFields& fields) {
    if (!isStoredRow(row))
        return;
    settleNewRow();
    // The row's old prices leave the sums before the write and its new prices join after it: 100
    // changed to 300 gives -100, then +300.
    m_list.setCurrentRow(row);
    addToSums(row, -1);
    try {
        writeItem(m_list, fields, false);
    } catch (...) {
        // When the write fails, the old prices are added back, which leaves the sums as they were
        // before the call.
        addToSums(row, 1);
        throw;
    }
    addToSums(row, 1);
    emit dataChanged(index(row, 0), index(row, GridAllColumnCount - 1));
    emit sumsChanged();
}

void PropertyListModel::removeItem(int row) {
    if (!isStoredRow(row))
        return;
    settleNewRow();
    m_changingRows = true;
    beginRemoveRows({}, row, row);
    // The row's prices leave the sums inside the announced removal.
    addToSums(row, -1);
    try {
        // The views may move the current row while told of the removal; the row to
        // delete is chosen only now.
        m_list.setCurrentRow(row);
        m_list.remove();
    } catch (...) {
        // The row is still there: show the list as it stands.
        addToSums(row, 1);
        m_changingRows = false;
        endRemoveRows();
        beginResetModel();
        m_count = m_list.recordCount();
        endResetModel();
        emit sumsChanged();
        throw;
    }
    --m_count;
    m_changingRows = false;
    endRemoveRows();
    emit sumsChanged();
}

void PropertyListModel::setCurrentRow(int row) {
    // While rows come and go the views report rows by the old numbering; the
    // window tells the current row again once the change is done.
    if (!m_open || m_changingRows)
        return;
    // Moving off the blank row to any other row settles it. The dataset cursor moves only for
    // stored rows, and a row past the end gives -1.
    if (m_newRow && row != m_count)
        settleNewRow();
    if (isStoredRow(row))
        m_list.setCurrentRow(row);
    m_current = row < rowCount() ? row : -1;
}

void PropertyListModel::followCurrentRow(int row) {
    if (!m_open || m_changingRows)
        return;
    m_current = row < rowCount() ? row : -1;
    // Nothing is settled here, and the dataset cursor stays put while a blank row is pending.
    if (isStoredRow(row) && !m_newRow)
        m_list.setCurrentRow(row);
}

void PropertyListModel::follow(const store::CaseChange& change) {
    // Changes made through this dataset and empty changes are ignored. Otherwise a pending blank
    // row is settled before rows shift.
    if (!m_open || change.origin == &m_list || change.rowCount() == 0)
        return;
    settleNewRow();
    // Each key is looked up afresh, so earlier removals cannot leave a stale row number. Keys the
    // list does not hold are skipped.
    for (qint64 key : change.removed) {
        const int row = m_list.rowOfKey(key);
        if (row < 0)
            continue;
        m_changingRows = true;
        beginRemoveRows({}, row, row);
        addToSums(row, -1);
        m_list.eraseRowOfKey(key);
        --m_count;
        m_changingRows = false;
        endRemoveRows();
    }
    for (qint64 key : change.updated) {
        const int row = m_list.rowOfKey(key);
        if (row < 0)
            continue;
        // The row's prices are subtracted before the refresh and added back after it, so the sums
        // take the new values.
        addToSums(row, -1);
        m_list.refreshRow(key);
        addToSums(row, 1);
        emit dataChanged(index(row, 0), index(row, GridAllColumnCount - 1));
    }
    for (qint64 key : change.inserted) {
        // A key the list already holds is skipped. rowForKey gives the position the new row takes,
        // and the insertion is announced there.
        if (m_list.rowOfKey(key) >= 0)
            continue;
        const int row = m_list.rowForKey(key);
        m_changingRows = true;
        beginInsertRows({}, row, row);
        m_list.insertStoredRow(key);
        ++m_count;
        addToSums(row, 1);
        m_changingRows = false;
        endInsertRows();
    }
    // One sumsChanged covers every row this change touched.
    emit sumsChanged();
}

void PropertyListModel::addToSums(int row, int sign) {
    // The three price columns GridPrice1 to GridAgreed are consecutive and map to m_sums[0..2]. A
    // positive sign adds; any other subtracts.
    for (int c = GridPrice1; c <= GridAgreed; ++c) {
        const Money price = priceOf(m_list.value(row, positionOf(c)));
        if (sign > 0)
            m_sums[size_t(c - GridPrice1)] += price;
        else
            m_sums[size_t(c - GridPrice1)] -= price;
    }
}

Money PropertyListModel::priceSum(int gridColumn) const {
    // A non-price column gives a zero Money.
    return isPriceGridColumn(gridColumn) ? m_sums[size_t(gridColumn - GridPrice1)] : Money{};
}

QString PropertyListModel::footerText(int gridColumn) const {
    if (gridColumn == GridName)
        return QStringLiteral("Всего:");
    // The sums are formatted with the current default QLocale.
    if (isPriceGridColumn(gridColumn))
        return priceSum(gridColumn).toText(QLocale());
    return {};
}

void PropertyListModel::headingChanged(int gridColumn) {
    emit headerDataChanged(Qt::Horizontal, gridColumn, gridColumn);
}

void PropertyListModel::setPartyNames(const QString& party1, const QString& party2) {
    m_party1 = party1;
    m_party2 = party2;
    // Only the ownership column shows party names, so only it is refreshed; an empty model emits
    // nothing.
    if (rowCount() > 0)
        emit dataChanged(index(0, GridOwnership), index(rowCount() - 1, GridOwnership));
}

PropertyFooterModel::PropertyFooterModel(PropertyListModel& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list) {
    // Every sumsChanged repaints the whole footer row.
    connect(&m_list, &PropertyListModel::sumsChanged, this,
            [this] { emit dataChanged(index(0, 0), index(0, GridAllColumnCount - 1)); });
}

int PropertyFooterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

int PropertyFooterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GridAllColumnCount;
}

QVariant PropertyFooterModel::data(const QModelIndex& index, int role) const {
    // Only the first GridColumnCount columns carry footer text; the law columns stay blank. The
    // tooltip repeats the displayed text.
    if (!index.isValid() || index.row() != 0 || index.column() >= GridColumnCount)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_list.footerText(index.column());
    if (role == Qt::TextAlignmentRole)
        return int((isPriceGridColumn(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant PropertyFooterModel::headerData(int, Qt::Orientation, int) const {
    return {}; // no row number beside the sums
}

} // namespace ravnobor::editor

/*
 * Gives a cursor-style, in-memory view of one case table. open() reads every visible column of
 * every row in rowid order, and a current row, an edit buffer and a state (Closed, Browse, Edit,
 * Insert) follow a navigate, edit, post cycle. setField converts values to the column's kind, and
 * post sends only the marked columns (or the non-null ones for an insert) through CaseWriter, with
 * the dataset as origin. refreshRow, insertStoredRow and eraseRowOfKey apply announced changes row
 * by row without reopening.
 */
#include "store/Dataset.h"

#include "store/CaseSchema.h"
#include "store/Error.h"
#include "store/NumberText.h"

namespace ravnobor::store {

namespace {

// The declared type is matched by substring, in this order. "BIGINT" gives Integer, "VARCHAR(40)"
// gives Text, "DOUBLE PRECISION" and "NUMERIC" give Real, and "BLOB" or an empty type gives Other.
Dataset::ColumnKind kindOfDeclaredType(const QString& declared) {
    const QString type = declared.toUpper();
    if (type.contains(QStringLiteral("INT")) || type.contains(QStringLiteral("BOOL")))
        return Dataset::ColumnKind::Integer;
    if (type.contains(QStringLiteral("CHAR")) || type.contains(QStringLiteral("TEXT")) ||
        type.contains(QStringLiteral("CLOB")))
        return Dataset::ColumnKind::Text;
    if (type.contains(QStringLiteral("REAL")) || type.contains(QStringLiteral("FLOA")) ||
        type.contains(QStringLiteral("DOUB")) || type.contains(QStringLiteral("NUM")) ||
        type.contains(QStringLiteral("DEC")))
        return Dataset::ColumnKind::Real;
    return Dataset::ColumnKind::Other;
}

} // namespace

Dataset::Dataset(Database& db, CaseWriter& writer, CaseTable table)
    : m_db(&db), m_table(CaseWriter::tableName(table)), m_writer(&writer), m_writerTable(table) {}

QString Dataset::quotedTable() const {
    return quoteIdentifier(m_table);
}
QString Dataset::quotedColumn(int pos) const {
    return quoteIdentifier(m_columns.at(pos));
}

void Dataset::readColumns() {
    m_columns.clear();
    m_kinds.clear();
    for (const schema::Column& column : schema::tableColumns(*m_db, m_table)) {
        // Skipping hidden columns keeps positions in m_columns aligned with the columns that the
        // SELECT * in open() returns.
        if (column.hidden != 0)
            continue; // a select of every column does not read it
        m_columns << column.name;
        m_kinds.push_back(kindOfDeclaredType(column.declaredType));
    }
    // A table with no visible columns is reported as missing.
    if (m_columns.isEmpty())
        throw Error(QStringLiteral("В базе данных нет таблицы «%1»").arg(m_table));
}

void Dataset::open() {
    if (isOpen())
        close();
    readColumns();
    std::vector<std::vector<QVariant>> rows;
    // The rowid order is what lets rowOfKey and rowForKey bisect on the first column.
    Statement select = m_db->prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quotedTable()));
    const int count = select.columnCount();
    while (select.step()) {
        std::vector<QVariant> row;
        row.reserve(size_t(count));
        for (int c = 0; c < count; ++c)
            row.push_back(select.value(c));
        rows.push_back(std::move(row));
    }
    m_rows = std::move(rows);
    m_state = State::Browse;
    // first() leaves the current row at -1 with eof set when the table is empty.
    first();
}

void Dataset::close() {
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_buffer.clear();
    m_current = -1;
    m_eof = true;
    m_state = State::Closed;
}

void Dataset::requireOpen() const {
    if (!isOpen())
        throw Error(QStringLiteral("Набор данных «%1» закрыт").arg(m_table));
}

int Dataset::recNo() const {
    // The number is 1-based. While inserting it is -1, because the buffer is not yet a row.
    if (m_state == State::Insert || m_rows.empty() || m_current < 0)
        return -1;
    return m_current + 1;
}

void Dataset::setCurrentRow(int row) {
    requireOpen();
    // A pending edit or insert is written before moving, so it is not lost.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    if (m_rows.empty()) {
        m_current = -1;
        m_eof = true;
        return;
    }
    // The row is clamped into range: with 10 rows, 15 becomes 9 and -3 becomes 0.
    m_current = std::clamp(row, 0, recordCount() - 1);
    m_eof = false;
}

void Dataset::first() {
    setCurrentRow(0);
}
void Dataset::last() {
    setCurrentRow(recordCount() - 1);
}

void Dataset::next() {
    requireOpen();
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    // At the last row only eof is set. With 3 rows and the current row at 2, the current row stays
    // 2.
    if (m_current + 1 >= recordCount())
        m_eof = true;
    else
        ++m_current;
}

void Dataset::prior() {
    requireOpen();
    // At the first row nothing changes, including eof.
    if (m_current > 0)
        setCurrentRow(m_current - 1);
}

int Dataset::columnIndex(const QString& name) const {
    const int pos = int(m_columns.indexOf(name));
    if (pos < 0)
        throw Error(QStringLiteral("В таблице «%1» нет поля «%2»").arg(m_table, name));
    return pos;
}

QVariant Dataset::field(int pos) const {
    requireOpen();
    if (pos < 0 || pos >= columnCount())
        throw Error(QStringLiteral("В таблице «%1» нет поля с номером %2").arg(m_table).arg(pos));
    // While editing, reads come from the buffer, so unposted values show.
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer[size_t(pos)];
    if (m_current < 0 || m_rows.empty())
        throw Error(QStringLiteral("В таблице «%1» нет записей").arg(m_table));
    return m_rows[size_t(m_current)][size_t(pos)];
}

QVariant Dataset::convertForColumn(int pos, const QVariant& value) const {
    if (value.isNull())
        return QVariant();
    // Text goes through the locale-aware parsers, using the dataset's locale or else the default
    // one. Other values are only range-checked or cast.
    const bool isText = value.typeId() == QMetaType::QString;
    switch (m_kinds.at(pos)) {
    case ColumnKind::Real:
        if (isText)
            return priceFromText(value.toString(), m_columns.at(pos), m_locale.value_or(QLocale()));
        if (!isAcceptablePrice(value))
            throw Error(
                QStringLiteral("В поле «%1» должно быть число (не больше 10^15 по модулю)").arg(m_columns.at(pos)));
        return QVariant(value.toDouble());
    case ColumnKind::Integer:
        if (isText)
            return integerFromText(value.toString(), m_columns.at(pos));
        // A bool is stored as 0 or 1.
        if (value.typeId() == QMetaType::Bool)
            return QVariant(qint64(value.toBool() ? 1 : 0));
        return QVariant(value.toLongLong());
    case ColumnKind::Text:
        return QVariant(value.toString());
    case ColumnKind::Other:
        return value;
    }
    return value;
}

void Dataset::setField(int pos, const QVariant& value) {
    requireOpen();
    if (pos < 0 || pos >= columnCount())
        throw Error(QStringLiteral("В таблице «%1» нет поля с номером %2").arg(m_table).arg(pos));
    const QVariant converted = convertForColumn(pos, value);
    // The first setField in Browse starts an edit, or an insert when there is no current row.
    if (m_state == State::Browse)
        edit();
    m_buffer[size_t(pos)] = converted;
    // Only marked columns are written by post.
    m_changed[size_t(pos)] = true;
}

void Dataset::edit() {
    requireOpen();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    // Editing with no current row starts an insert instead.
    if (m_rows.empty() || m_current < 0) {
        insert();
        return;
    }
    m_buffer = m_rows[size_t(m_current)];
    m_changed.assign(m_buffer.size(), false);
    m_state = State::Edit;
}

void Dataset::insert() {
    requireOpen();
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    // An insert starts from an all-null buffer with no columns marked.
    m_buffer.assign(size_t(columnCount()), QVariant());
    m_changed.assign(m_buffer.size(), false);
    m_state = State::Insert;
}

void Dataset::cancel() {
    if (m_state == State::Edit || m_state == State::Insert)
        m_state = State::Browse;
    m_buffer.clear();
}

void Dataset::writeRow(const std::vector<QVariant>& row, const std::vector<bool>& changed) {
    std::vector<std::pair<QString, QVariant>> values;
    // Column 0 is the key: it is never written and gives the row to update.
    for (int c = 1; c < columnCount(); ++c)
        if (changed[size_t(c)])
            values.emplace_back(m_columns.at(c), row[size_t(c)]);
    // When nothing is marked no write is made, and the writer itself skips values that are already
    // stored.
    if (!values.empty())
        m_writer->update(m_writerTable, row[0].toLongLong(), values, this);
}

qint64 Dataset::insertRow(const std::vector<QVariant>& row) {
    std::vector<std::pair<QString, QVariant>> values;
    // Null columns are left out so that the database's defaults apply, including a new key when
    // column 0 is null.
    for (int c = 0; c < columnCount(); ++c)
        if (!row[size_t(c)].isNull())
            values.emplace_back(m_columns.at(c), row[size_t(c)]);
    return m_writer->insert(m_writerTable, values, this);
}

void Dataset::post() {
    requireOpen();
    if (m_state == State::Edit) {
        writeRow(m_buffer, m_changed);
        // If the write throws, this line is not reached: the state stays Edit and the buffer is
        // kept.
        m_rows[size_t(m_current)] = std::move(m_buffer);
    } else if (m_state == State::Insert) {
        const qint64 key = insertRow(m_buffer);
        // When the key was left null, the key the writer returned fills column 0 of the cached
        // row.
        if (m_buffer[0].isNull())
            m_buffer[0] = QVariant(key);
        m_rows.push_back(std::move(m_buffer));
        m_current = recordCount() - 1;
        m_eof = false;
    } else {
        return;
    }
    m_buffer.clear();
    m_state = State::Browse;
    // The callback runs only after a successful post.
    if (m_afterPost)
        m_afterPost();
}

void Dataset::remove() {
    requireOpen();
    // Removing a row that is still being inserted only discards it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // A pending edit is discarded, not posted, before the delete.
    cancel();
    if (m_rows.empty() || m_current < 0)
        throw Error(QStringLiteral("Нет записи для удаления"));
    m_writer->remove(m_writerTable, rowKey(m_current), this);
    eraseRow(m_current);
    if (m_afterDelete)
        m_afterDelete();
}

void Dataset::updateBatch() {
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

// Writes one cell of a given row directly, without moving the current row or touching the edit
// buffer. The row must be a valid index.
void Dataset::setValue(int row, int pos, const QVariant& value) {
    requireOpen();
    const QVariant converted = convertForColumn(pos, value);
    std::vector<bool> changed(size_t(columnCount()), false);
    changed[size_t(pos)] = true;
    std::vector<QVariant> updated = m_rows[size_t(row)];
    updated[size_t(pos)] = converted;
    writeRow(updated, changed);
    m_rows[size_t(row)] = std::move(updated);
    if (m_afterPost)
        m_afterPost();
}

int Dataset::rowOfKey(qint64 key) const {
    // Rows are kept in rowid order, so the key's row is found by bisection.
    auto it = std::lower_bound(m_rows.begin(), m_rows.end(), key,
                               [](const std::vector<QVariant>& row, qint64 k) { return row[0].toLongLong() < k; });
    // A key that is not cached gives -1.
    if (it != m_rows.end() && (*it)[0].toLongLong() == key)
        return int(it - m_rows.begin());
    return -1;
}

void Dataset::eraseRow(int row) {
    m_rows.erase(m_rows.begin() + row);
    // The current row keeps its record when a row before it goes. With 5 rows and the current row
    // at 4, erasing row 4 moves it to 3, and an emptied table gives -1.
    if (m_current > row || m_current >= recordCount())
        m_current = std::max(m_current - 1, recordCount() > 0 ? 0 : -1);
    m_eof = m_rows.empty();
}

// The key is looked up in the first visible column, and a row that is gone gives none.
std::optional<std::vector<QVariant>> Dataset::readStoredRow(qint64 key) {
    Statement select =
        m_db->prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?1").arg(quotedTable(), quotedColumn(0)));
    select.bind(1, key);
    if (!select.step())
        return std::nullopt;
    std::vector<QVariant> row;
    for (int c = 0; c < select.columnCount(); ++c)
        row.push_back(select.value(c));
    return row;
}

// Gives the position that keeps key order: for keys 1, 3, 7, key 5 gives 2.
int Dataset::rowForKey(qint64 key) const {
    auto at = std::lower_bound(m_rows.begin(), m_rows.end(), key,
                               [](const std::vector<QVariant>& row, qint64 k) { return row[0].toLongLong() < k; });
    return int(at - m_rows.begin());
}

int Dataset::refreshRow(qint64 key) {
    const int row = rowOfKey(key);
    if (row < 0)
        return -1;
    // A row that is no longer stored keeps its cached values.
    if (auto stored = readStoredRow(key))
        m_rows[size_t(row)] = std::move(*stored);
    return row;
}

int Dataset::insertStoredRow(qint64 key) {
    // A key already cached changes nothing and gives -1.
    if (rowOfKey(key) >= 0)
        return -1;
    auto stored = readStoredRow(key);
    if (!stored)
        return -1;
    const int row = rowForKey(key);
    m_rows.insert(m_rows.begin() + row, std::move(*stored));
    // The current row is shifted to keep its record. For keys 1, 3, 7 with the current row at 2,
    // inserting 5 at 2 makes it 3, and no current row becomes 0.
    if (m_current >= row || m_current < 0)
        ++m_current;
    m_eof = false;
    return row;
}

int Dataset::eraseRowOfKey(qint64 key) {
    const int row = rowOfKey(key);
    if (row >= 0)
        eraseRow(row);
    return row;
}

void Dataset::reread() {
    // Rereading is skipped during an edit or insert so the pending buffer is kept. Afterwards the
    // position is restored by index and clamped into range.
    if (m_state != State::Browse)
        return;
    const int current = m_current;
    open();
    if (current >= 0)
        setCurrentRow(current);
}

} // namespace ravnobor::store

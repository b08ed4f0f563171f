/*
 * Turns each write to a case into a history step. A Step object opens a transaction through begin,
 * and the write methods record each change either as a column edit with before and after values or
 * as a whole-row edit. commit hands the step to finish, which commits and records it, or rolls
 * back when the step holds no edit; a Step destroyed without commit is abandoned and rolled back.
 * CaseHistory.cpp replays the same ColumnEdit and RowEdit records for undo and redo. Each write
 * also notes its keys in the open change that is announced on commit, and begin refuses to open a
 * step while one is open.
 */
#include "store/CaseWriter.h"

#include "store/CaseSchema.h"
#include "store/CaseWriterSteps.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/Layout.h"

// The primitive writes and the transaction of each step.
namespace ravnobor::store {

namespace {

// Item names longer than this are cut in step names; e.g. a 50-character name keeps 40 characters
// plus an ellipsis.
constexpr int StepNameLength = 40;

} // namespace

CaseWriter::CaseWriter(Database& db) : m_db(db) {}

CaseWriter::~CaseWriter() = default;

QString CaseWriter::stepName(const QString& what, const QString& itemName) {
    QString name = itemName;
    if (name.size() > StepNameLength)
        name = name.left(StepNameLength) + u'…';
    return what + QStringLiteral(" «") + name + u'»';
}

// ---- steps -----------------------------------------------------------------

CaseWriter::Step::Step(CaseWriter& writer, const QString& name, int variant, const void* origin) : m_writer(writer) {
    // The transaction opens in the constructor, so a constructed Step always has one open.
    m_writer.begin(name, variant, origin);
}

// Leaving a scope without commit, for instance through an exception, abandons the step.
CaseWriter::Step::~Step() {
    if (!m_done)
        m_writer.abandon();
}

void CaseWriter::Step::commit() {
    // m_done is set before finish, so the destructor does not abandon the step again if finish
    // throws; finish rolls back on its own failure.
    m_done = true;
    m_writer.finish();
}

// begin refuses to start while a step is open. origin is carried unchanged into the announced
// change.
void CaseWriter::begin(const QString& name, int variant, const void* origin) {
    if (inStep())
        throw Error(QStringLiteral("Изменение случая уже начато"));
    m_db.execute(QStringLiteral("BEGIN"));
    m_open.emplace();
    m_open->step.name = name;
    m_open->step.variant = variant;
    m_open->change.origin = origin;
    m_open->change.variant = variant;
}

void CaseWriter::abandon() {
    if (!inStep())
        return;
    m_open.reset();
    rollBackQuietly();
}

void CaseWriter::finish() {
    // The open step is moved out and cleared first, so nothing is left open on any path, whether
    // it commits, finds no edit or throws.
    OpenStep open = std::move(*m_open);
    m_open.reset();
    try {
        if (open.step.edits.empty()) {
            m_db.execute(QStringLiteral("ROLLBACK")); // nothing changed: no step
            return;
        }
        commitAndAnnounce(std::move(open.change), m_index + 1, std::move(open.step));
    } catch (...) {
        rollBackQuietly();
        throw;
    }
}

// Used on failure paths, where an error from ROLLBACK itself would hide the first error, so an
// Error from ROLLBACK is swallowed.
void CaseWriter::rollBackQuietly() {
    try {
        m_db.execute(QStringLiteral("ROLLBACK"));
    } catch (const Error&) {
        // The engine has rolled back on its own already.
    }
}

// ---- the tables ------------------------------------------------------------

QString CaseWriter::tableName(CaseTable table) {
    return table == CaseTable::Property ? layout::PropertyTable : layout::SettingsTable;
}

QStringList CaseWriter::columnsOf(CaseTable table) {
    return schema::columnNames(m_db, tableName(table));
}

// The key column is the table's first visible column. It is cached per table until reset, so
// writes do not query the schema each time.
QString CaseWriter::keyColumn(CaseTable table) {
    auto found = m_keyColumns.find(table);
    if (found == m_keyColumns.end())
        found = m_keyColumns.emplace(table, columnsOf(table).first()).first;
    return found->second;
}

// The settings row is the first one by rowid. No row, or a null key, means there is none yet, and
// updateSettings then inserts one.
std::optional<qint64> CaseWriter::settingsRowKey() {
    Statement first =
        m_db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                         .arg(quoteIdentifier(keyColumn(CaseTable::Settings)), quoteIdentifier(layout::SettingsTable)));
    if (!first.step() || first.isNull(0))
        return std::nullopt;
    return first.integer(0);
}

// Returns the listed columns of the row with this key, in the given order, or nothing when no row
// has that key.
std::optional<std::vector<QVariant>> CaseWriter::readRow(CaseTable table, qint64 key, const QStringList& columns) {
    QStringList quoted;
    for (const QString& column : columns)
        quoted << quoteIdentifier(column);
    Statement select =
        m_db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                         .arg(quoted.join(u','), quoteIdentifier(tableName(table)), quoteIdentifier(keyColumn(table))));
    select.bind(1, key);
    if (!select.step())
        return std::nullopt;
    std::vector<QVariant> values;
    values.reserve(size_t(columns.size()));
    for (int i = 0; i < columns.size(); ++i)
        values.push_back(select.value(i));
    return values;
}

// E.g. writing "name" for keys 3 and 7 and then "notes" for key 3 gives two edits; writing "name"
// again afterwards starts a third, because only the last edit is joined.
CaseWriter::ColumnEdit& CaseWriter::columnEdit(CaseTable table, const QString& column) {
    std::vector<Edit>& edits = m_open->step.edits;
    // Writes of one column in a row of writes share one edit, so a gathering stays compact.
    if (!edits.empty() && edits.back().column && edits.back().column->table == table &&
        edits.back().column->column == column)
        return *edits.back().column;
    edits.push_back(Edit{ColumnEdit{table, column, {}, {}, {}}, std::nullopt});
    return *edits.back().column;
}

// A settings change only raises a flag. Property keys go to the inserted, removed or updated list
// by kind.
void CaseWriter::noteChange(CaseTable table, qint64 key, int kind) {
    CaseChange& change = m_open->change;
    if (table == CaseTable::Settings) {
        change.settings = true;
        return;
    }
    (kind == Inserted ? change.inserted : (kind == Removed ? change.removed : change.updated)).push_back(key);
}

// Writes one cell inside the open step; false when the row is gone.
bool CaseWriter::writeCell(CaseTable table, const QString& column, qint64 key, const QVariant& value) {
    // The old value is read first so the edit can be undone; a missing row returns false before
    // anything is written.
    const std::optional<std::vector<QVariant>> before = readRow(table, key, {column});
    if (!before)
        return false;
    // IS NOT skips the write when the same value is already stored, NULL included. changes() is
    // then 0 and no edit is recorded, so writing 100 over 100 leaves the history unchanged.
    Statement update = m_db.prepare(
        QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2 AND %2 IS NOT ?1")
            .arg(quoteIdentifier(tableName(table)), quoteIdentifier(column), quoteIdentifier(keyColumn(table))));
    update.bind(1, value).bind(2, key);
    update.run();
    if (m_db.changes() == 0)
        return true;
    ColumnEdit& edit = columnEdit(table, column);
    edit.keys.push_back(key);
    edit.before.push_back(before->front());
    edit.after.push_back(value);
    noteChange(table, key, Updated);
    return true;
}

void CaseWriter::update(CaseTable table, qint64 key, const std::vector<std::pair<QString, QVariant>>& values,
                        const void* origin) {
    // Settings steps have a fixed name. A property step is named after its item, whose name is
    // read only when no step is open.
    const QString name = table == CaseTable::Settings ? QStringLiteral("исходные данные") : QString();
    QString itemName;
    if (table == CaseTable::Property && !inStep()) {
        const auto stored = readRow(table, key, {layout::PropertyColumnNames[layout::ColName]});
        itemName = stored ? stored->front().toString() : QString();
    }
    // A key with no row throws, so the step is not committed.
    asStep(name.isEmpty() ? stepName(QStringLiteral("изменение"), itemName) : name, -1, origin, [&] {
        for (const auto& [column, value] : values)
            if (!writeCell(table, column, key, value))
                throw Error(QStringLiteral("Запись не найдена в таблице «%1»").arg(tableName(table)));
    });
}

// The item's name comes from the name column among the values, if it is given.
qint64 CaseWriter::insert(CaseTable table, const std::vector<std::pair<QString, QVariant>>& values,
                          const void* origin) {
    QString itemName;
    for (const auto& [column, value] : values)
        if (column == layout::PropertyColumnNames[layout::ColName])
            itemName = value.toString();
    const QString name = table == CaseTable::Settings ? QStringLiteral("исходные данные")
                                                      : stepName(QStringLiteral("новое имущество"), itemName);
    return asStep(name, -1, origin, [&] {
        // Only non-null values are named in the insert, so the other columns take their declared
        // defaults.
        QStringList filled;
        for (const auto& [column, value] : values)
            if (!value.isNull())
                filled << column;
        const QString target = quoteIdentifier(tableName(table));
        Statement insert = m_db.prepare(insertSql(table, filled));
        int i = 1;
        for (const auto& [column, value] : values)
            if (!value.isNull())
                insert.bind(i++, value);
        insert.run();
        // After the insert, the stored row is read back whole, defaults and key included, so undo
        // can delete it and redo can put back exactly what was stored.
        const qint64 rowid = m_db.lastInsertRowId();
        // The key column is the rowid in the property table; the settings row is found by its rowid too.
        Statement keyOf = m_db.prepare(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(quoteIdentifier(keyColumn(table)), target));
        keyOf.bind(1, rowid);
        // Falls back to the rowid when the new row's key column is null.
        const qint64 key = keyOf.step() && !keyOf.isNull(0) ? keyOf.integer(0) : rowid;
        const QStringList columns = columnsOf(table);
        const auto stored = readRow(table, key, columns);
        if (!stored)
            throw Error(QStringLiteral("Новая запись не найдена в таблице «%1»").arg(tableName(table)));
        m_open->step.edits.push_back(Edit{std::nullopt, RowEdit{table, true, key, columns, *stored}});
        noteChange(table, key, Inserted);
        return key;
    });
}

// The row is read whole before it is deleted, so an undo can insert it again with its own key. The
// delete goes through applyRow, the same path a redo takes.
void CaseWriter::remove(CaseTable table, qint64 key, const void* origin) {
    asStep(QStringLiteral("удаление (1)"), -1, origin, [&] {
        const QStringList columns = columnsOf(table);
        const auto stored = readRow(table, key, columns);
        if (!stored)
            throw Error(QStringLiteral("Нет записи для удаления"));
        RowEdit edit{table, false, key, columns, *stored};
        applyRow(edit, true);
        m_open->step.edits.push_back(Edit{std::nullopt, std::move(edit)});
        noteChange(table, key, Removed);
    });
}

// Updates the first settings row, or inserts one when the table has none, all under the one step
// name given.
void CaseWriter::updateSettings(const std::vector<std::pair<QString, QVariant>>& values, const QString& name) {
    asStep(name, -1, nullptr, [&] {
        if (const std::optional<qint64> key = settingsRowKey())
            update(CaseTable::Settings, *key, values);
        else
            insert(CaseTable::Settings, values);
    });
}

// The insert, the key lookup and the read-back are prepared once and reused for every row. Only
// the first columns.size() values of each row are bound.
std::vector<qint64> CaseWriter::insertRows(CaseTable table, const QStringList& columns,
                                           const std::vector<std::vector<QVariant>>& rows, const void* origin) {
    const QString name = QStringLiteral("новые записи (%1)").arg(rows.size());
    return asStep(name, -1, origin, [&] {
        const QString target = quoteIdentifier(tableName(table));
        Statement insert = m_db.prepare(insertSql(table, columns));
        Statement keyOf = m_db.prepare(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(quoteIdentifier(keyColumn(table)), target));
        const QStringList all = columnsOf(table);
        QStringList quoted;
        for (const QString& column : all)
            quoted << quoteIdentifier(column);
        Statement select =
            m_db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(quoted.join(u','), target));
        std::vector<qint64> keys;
        keys.reserve(rows.size());
        for (const std::vector<QVariant>& row : rows) {
            insert.reset();
            for (size_t i = 0; i < row.size() && i < size_t(columns.size()); ++i)
                insert.bind(int(i) + 1, row[i]);
            insert.run();
            const qint64 rowid = m_db.lastInsertRowId();
            keyOf.reset();
            keyOf.bind(1, rowid);
            const qint64 key = keyOf.step() && !keyOf.isNull(0) ? keyOf.integer(0) : rowid;
            // The read-back looks the row up by rowid, since this is the row just inserted.
            select.reset();
            select.bind(1, rowid);
            if (!select.step())
                throw Error(QStringLiteral("Новая запись не найдена в таблице «%1»").arg(tableName(table)));
            std::vector<QVariant> stored;
            stored.reserve(size_t(all.size()));
            for (int i = 0; i < all.size(); ++i)
                stored.push_back(select.value(i));
            m_open->step.edits.push_back(Edit{std::nullopt, RowEdit{table, true, key, all, std::move(stored)}});
            noteChange(table, key, Inserted);
            keys.push_back(key);
        }
        return keys;
    });
}

// Positions count visible columns only, as a select of every column sees them; a position outside
// the table throws.
QString CaseWriter::columnName(CaseTable table, int pos) {
    return schema::columnAt(columnsOf(table), tableName(table), pos);
}

} // namespace ravnobor::store

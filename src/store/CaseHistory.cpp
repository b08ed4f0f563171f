/*
 * Keeps the undo history as a vector of steps, with m_index counting the applied steps and
 * m_cleanIndex holding the saved position (-1 when it lies outside the history). Undo and redo
 * replay a stored step's edits inside a fresh transaction, backwards or forwards, and collect the
 * touched keys into the open change. commitAndAnnounce then commits, moves the index and emits
 * changed, cleanChanged and historyChanged in that order. A new step written through
 * CaseWriter.cpp takes the same commitAndAnnounce path, which cuts off any redoable steps before
 * appending.
 */
#include "store/CaseWriter.h"

#include "store/CaseWriterSteps.h"
#include "store/Database.h"
#include "store/Error.h"

#include <algorithm>

// The history: the clean step, undo and redo, and the announcement of each change.
namespace ravnobor::store {

namespace {

// Sorts the keys and drops duplicates, so a key touched several times in one step is announced
// once; e.g. {5, 2, 5} becomes {2, 5}.
void sortUnique(std::vector<qint64>& keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

} // namespace

// Forgets the open step, the cached key columns and the cached item-share flag, then empties the
// history. clean=true makes the empty history the saved state; false leaves no saved state (-1),
// so the case reads as changed until markClean.
void CaseWriter::reset(bool clean) {
    m_open.reset();
    m_keyColumns.clear();
    m_hasItemShares.reset();
    const bool wasClean = isClean();
    m_history.clear();
    m_index = 0;
    m_cleanIndex = clean ? 0 : -1;
    if (wasClean != isClean())
        emit cleanChanged(isClean());
    emit historyChanged();
}

// Makes the current position the saved one; cleanChanged fires only when the case was not clean
// before.
void CaseWriter::markClean() {
    const bool wasClean = isClean();
    m_cleanIndex = m_index;
    if (!wasClean)
        emit cleanChanged(true);
}

// newIndex is m_index+1 for a new step or a redo and m_index-1 for an undo; newStep is given only
// for a new step.
void CaseWriter::commitAndAnnounce(CaseChange change, int newIndex, std::optional<HistoryStep> newStep) {
    const bool wasClean = isClean();
    // A new step drops the undone steps, and with them a saved state that lay among them.
    const int cleanIndex = newStep && m_cleanIndex > m_index ? -1 : m_cleanIndex;
    // leavingClean is emitted before COMMIT, while the database still holds the clean state;
    // wasClean reflects the state before this change.
    if (wasClean && newIndex != cleanIndex)
        emit leavingClean();
    m_db.execute(QStringLiteral("COMMIT"));
    if (newStep) {
        // Truncates to the applied steps before appending. E.g. with 5 steps and m_index 3, steps
        // 0-2 stay and the new step becomes index 3; a save at index 4 is lost, so cleanIndex is
        // -1.
        m_history.resize(size_t(m_index));
        m_history.push_back(std::move(*newStep));
    }
    m_index = newIndex;
    m_cleanIndex = cleanIndex;
    // Sorted, duplicate-free key lists are what listeners of changed receive.
    sortUnique(change.updated);
    sortUnique(change.inserted);
    sortUnique(change.removed);
    emit changed(change);
    if (wasClean != isClean())
        emit cleanChanged(isClean());
    emit historyChanged();
}

// ---- undo and redo ---------------------------------------------------------

QString CaseWriter::undoName() const {
    // The step to undo is the last applied one, at m_index-1; the step to redo is the first undone
    // one, at m_index. Both give an empty name when there is none.
    return canUndo() ? m_history[size_t(m_index - 1)].name : QString();
}

QString CaseWriter::redoName() const {
    return canRedo() ? m_history[size_t(m_index)].name : QString();
}

int CaseWriter::undoVariant() const {
    // The variant is -1 when there is nothing to undo or redo.
    return canUndo() ? m_history[size_t(m_index - 1)].variant : -1;
}

int CaseWriter::redoVariant() const {
    return canRedo() ? m_history[size_t(m_index)].variant : -1;
}

// Writes one column back for each recorded key, using the after values going forward and the
// before values going back. keys, before and after are parallel vectors; one prepared statement is
// reset and reused for each key.
void CaseWriter::applyColumn(const ColumnEdit& edit, bool forward) {
    Statement update = m_db.prepare(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2")
                                        .arg(quoteIdentifier(tableName(edit.table)), quoteIdentifier(edit.column),
                                             quoteIdentifier(keyColumn(edit.table))));
    const std::vector<QVariant>& values = forward ? edit.after : edit.before;
    for (size_t i = 0; i < edit.keys.size(); ++i) {
        update.bind(1, values[i]).bind(2, edit.keys[i]);
        update.run();
        update.reset();
    }
}

// A row edit records an insert or a removal. Undoing an insert or redoing a removal deletes the
// row by its key; the other two cases insert the row again with every stored column.
void CaseWriter::applyRow(const RowEdit& edit, bool forward) {
    const QString table = quoteIdentifier(tableName(edit.table));
    if (edit.inserted != forward) {
        Statement del = m_db.prepare(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(table, quoteIdentifier(keyColumn(edit.table))));
        del.bind(1, edit.key);
        del.run();
        return;
    }
    // The row comes back whole: its key, so its place in table order, and every value as stored.
    Statement insert = m_db.prepare(insertSql(edit.table, edit.columns));
    for (size_t i = 0; i < edit.values.size(); ++i)
        insert.bind(int(i) + 1, edit.values[i]);
    insert.run();
}

// Edits are applied in recorded order going forward and in reverse order going back, so an insert
// followed by an update of the same row is undone update first.
void CaseWriter::replay(const HistoryStep& step, bool forward) {
    const auto apply = [&](const Edit& edit) {
        CaseChange& change = m_open->change;
        if (edit.column) {
            applyColumn(*edit.column, forward);
            if (edit.column->table == CaseTable::Settings)
                change.settings = true;
            else
                change.updated.insert(change.updated.end(), edit.column->keys.begin(), edit.column->keys.end());
        } else {
            applyRow(*edit.row, forward);
            // inserted == forward means the row exists after this replay, so it is reported as
            // inserted; otherwise it is reported as removed.
            noteChange(edit.row->table, edit.row->key, edit.row->inserted == forward ? Inserted : Removed);
        }
    };
    if (forward)
        std::for_each(step.edits.begin(), step.edits.end(), apply);
    else
        std::for_each(step.edits.rbegin(), step.edits.rend(), apply);
}

// A replay gets its own transaction and is announced with replayed set, but it adds no step. On
// any failure the open state is dropped and the transaction rolled back, leaving m_index
// unchanged.
void CaseWriter::replayStep(int index, bool forward) {
    if (inStep())
        throw Error(QStringLiteral("Изменение случая уже начато"));
    const HistoryStep& step = m_history[size_t(index)];
    m_db.execute(QStringLiteral("BEGIN"));
    // The open state must exist because replay and noteChange write the touched keys into
    // m_open->change.
    m_open.emplace();
    m_open->change.variant = step.variant;
    m_open->change.replayed = true;
    try {
        replay(step, forward);
        CaseChange change = std::move(m_open->change);
        // The change has been moved out; the open state is dropped before the commit and the
        // announcement.
        m_open.reset();
        commitAndAnnounce(std::move(change), forward ? m_index + 1 : m_index - 1, std::nullopt);
    } catch (...) {
        m_open.reset();
        rollBackQuietly();
        throw;
    }
}

// Does nothing when there is no step to undo; redo likewise does nothing when there is none to
// redo.
void CaseWriter::undo() {
    if (canUndo())
        replayStep(m_index - 1, false);
}

void CaseWriter::redo() {
    if (canRedo())
        replayStep(m_index, true);
}

} // namespace ravnobor::store

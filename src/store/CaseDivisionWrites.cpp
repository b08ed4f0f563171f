/*
 * CaseWriter's writes to the allocation and item-share columns of one variant of the property
 * table. Each public method wraps its writes in asStep under a step name. ColumnEdit entries hold
 * each key's value before and after, and m_open->change lists the updated keys. An item's share
 * and its placement exclude each other: setting a share marks the item undistributed, while
 * moving, gathering or placing it clears its share. Without a share column, clearing a share does
 * nothing and setting one fails.
 */
#include "store/CaseWriter.h"

#include "store/CaseWriterSteps.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/Layout.h"
#include "store/Share.h"

#include <optional>

// The division's writes: moves, gathering, placing and the shares of items.
namespace ravnobor::store {

QString CaseWriter::itemShareColumn(int variant) {
    // Asked once, with the first variant's column name; later calls for any variant reuse that
    // answer. An empty name means the table has no share column.
    if (!m_hasItemShares)
        m_hasItemShares = columnsOf(CaseTable::Property).contains(layout::itemShareColumn(variant));
    return *m_hasItemShares ? layout::itemShareColumn(variant) : QString();
}

void CaseWriter::clearItemShare(int variant, qint64 key) {
    const QString column = itemShareColumn(variant);
    // Nothing to clear when the case has no share column.
    if (!column.isEmpty())
        writeCell(CaseTable::Property, column, key, QVariant());
}

void CaseWriter::setItemShare(int variant, qint64 key, const QString& shareText, const QString& itemName,
                              const void* origin) {
    // The parsed share is dropped. The call comes before the column lookup and the step, so its
    // handling of the text happens before any write.
    Share::parse(shareText);
    const QString typed = shareText.trimmed();
    const QString column = itemShareColumn(variant);
    if (column.isEmpty())
        throw Error(QStringLiteral("В таблице «%1» нет поля «%2»")
                        .arg(layout::PropertyTable, layout::itemShareColumn(variant)));
    const QString& allocation = layout::PropertyColumnNames[size_t(layout::allocationColumn(variant))];
    asStep(stepName(QStringLiteral("доли"), itemName), variant, origin, [&] {
        // Blank text stores NULL; other text is stored trimmed. A false result from writeCell is
        // reported as the item not being found.
        if (!writeCell(CaseTable::Property, column, key, typed.isEmpty() ? QVariant() : QVariant(typed)))
            throw Error(QStringLiteral("Имущество «%1» не найдено в списке имущества").arg(itemName));
        // A split item stands in no side column, so its allocation becomes Undistributed.
        writeCell(CaseTable::Property, allocation, key, qint64(layout::Undistributed));
    });
}

void CaseWriter::moveItem(int variant, qint64 key, int tag, const QString& itemName, const void* origin) {
    const QString& column = layout::PropertyColumnNames[size_t(layout::allocationColumn(variant))];
    asStep(stepName(QStringLiteral("перенос"), itemName), variant, origin, [&] {
        // A false result from writeCell means no row with this key, so the step stops with the
        // item's name.
        if (!writeCell(CaseTable::Property, column, key, qint64(tag)))
            throw Error(QStringLiteral("Имущество «%1» не найдено в списке имущества").arg(itemName));
        clearItemShare(variant, key); // a move gives the whole item
    });
}

void CaseWriter::gather(int variant, const void* origin) {
    const QString& column = layout::PropertyColumnNames[size_t(layout::allocationColumn(variant))];
    asStep(QStringLiteral("собрать"), variant, origin, [&] {
        const QString table = quoteIdentifier(layout::PropertyTable);
        const QString quoted = quoteIdentifier(column);
        const QString key = quoteIdentifier(keyColumn(CaseTable::Property));
        // IS NOT 0 also matches NULL, so NULL allocations are recorded and set to 0 as well. The
        // old values are read before the UPDATE, so the edit keeps them.
        Statement select = m_db.prepare(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IS NOT 0 ORDER BY rowid").arg(key, quoted, table));
        ColumnEdit& edit = columnEdit(CaseTable::Property, column);
        while (select.step()) {
            edit.keys.push_back(select.integer(0));
            edit.before.push_back(select.value(1));
            edit.after.push_back(QVariant(qint64(0)));
        }
        // One UPDATE zeroes the column, with the same condition as the select above.
        m_db.prepare(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NOT 0").arg(table, quoted)).run();
        m_open->change.updated = edit.keys;
        // An edit with no keys is removed, leaving no empty entry in the step.
        if (edit.keys.empty())
            m_open->step.edits.pop_back();
        // Gathering also makes every split item whole.
        gatherShares(variant);
    });
}

// Runs inside gather's step and adds to its open edit and its updated keys.
void CaseWriter::gatherShares(int variant) {
    const QString column = itemShareColumn(variant);
    if (column.isEmpty())
        return;
    const QString quoted = quoteIdentifier(column);
    Statement select = m_db.prepare(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IS NOT NULL ORDER BY rowid")
            .arg(quoteIdentifier(keyColumn(CaseTable::Property)), quoted, quoteIdentifier(layout::PropertyTable)));
    std::vector<qint64> keys;
    std::vector<QVariant> before;
    while (select.step()) {
        keys.push_back(select.integer(0));
        before.push_back(select.value(1));
    }
    if (keys.empty())
        return;
    m_db.prepare(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 IS NOT NULL")
                     .arg(quoteIdentifier(layout::PropertyTable), quoted))
        .run();
    ColumnEdit& edit = columnEdit(CaseTable::Property, column);
    edit.keys.insert(edit.keys.end(), keys.begin(), keys.end());
    edit.before.insert(edit.before.end(), before.begin(), before.end());
    // The new keys get default QVariants as their after values, which is NULL.
    edit.after.resize(edit.keys.size());
    std::vector<qint64>& updated = m_open->change.updated;
    updated.insert(updated.end(), keys.begin(), keys.end());
}

void CaseWriter::placeItems(int variant, const std::vector<std::pair<qint64, int>>& placement, const QString& name) {
    const QString& column = layout::PropertyColumnNames[size_t(layout::allocationColumn(variant))];
    const QString shareColumn = itemShareColumn(variant);
    asStep(name, variant, nullptr, [&] {
        // Each statement prepared once: a placement may hold every item of a large case.
        const QString table = quoteIdentifier(layout::PropertyTable);
        const QString key = quoteIdentifier(keyColumn(CaseTable::Property));
        const QString allocation = quoteIdentifier(column);
        // With no share column, the select reads a literal NULL, so shareBefore is always NULL and
        // nothing counts as split.
        const QString share = shareColumn.isEmpty() ? QStringLiteral("NULL") : quoteIdentifier(shareColumn);
        Statement read =
            m_db.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?1").arg(allocation, share, table, key));
        Statement place =
            m_db.prepare(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2").arg(table, allocation, key));
        std::optional<Statement> whole;
        if (!shareColumn.isEmpty())
            whole.emplace(m_db.prepare(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 = ?1").arg(table, share, key)));
        // Edits are collected locally and merged into the open step only after the loop.
        ColumnEdit placed{CaseTable::Property, column, {}, {}, {}};
        ColumnEdit shares{CaseTable::Property, shareColumn, {}, {}, {}};
        for (const auto& [rowKey, tag] : placement) {
            read.reset();
            read.bind(1, rowKey);
            if (!read.step())
                throw Error(QStringLiteral("Имущество не найдено в списке имущества"));
            const QVariant before = read.value(0);
            const QVariant shareBefore = read.value(1);
            // A NULL allocation counts as tag 0. Only an item whose tag changes is written.
            const int storedTag = before.isNull() ? 0 : layout::allocationTag(before.toLongLong());
            const bool moves = storedTag != tag;
            const bool split = whole && !shareBefore.isNull();
            if (moves) {
                place.reset();
                place.bind(1, qint64(tag)).bind(2, rowKey);
                place.run();
                placed.keys.push_back(rowKey);
                placed.before.push_back(before);
                placed.after.push_back(QVariant(qint64(tag)));
            }
            // A placed item that had a share loses it and goes to its tag whole.
            if (split) { // a placed item goes whole
                whole->reset();
                whole->bind(1, rowKey);
                whole->run();
                shares.keys.push_back(rowKey);
                shares.before.push_back(shareBefore);
                shares.after.push_back(QVariant());
            }
            if (moves || split)
                noteChange(CaseTable::Property, rowKey, Updated);
        }
        // Only edits with keys reach columnEdit, so the share edit, with an empty column name when
        // there is no share column, never does.
        for (ColumnEdit* edit : {&placed, &shares}) {
            if (edit->keys.empty())
                continue;
            ColumnEdit& open = columnEdit(CaseTable::Property, edit->column);
            open.keys.insert(open.keys.end(), edit->keys.begin(), edit->keys.end());
            open.before.insert(open.before.end(), edit->before.begin(), edit->before.end());
            open.after.insert(open.after.end(), edit->after.begin(), edit->after.end());
        }
    });
}

} // namespace ravnobor::store

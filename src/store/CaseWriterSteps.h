#pragma once

#include "store/CaseWriter.h"
#include "store/Database.h"

#include <QStringList>

#include <type_traits>

// What the files of the case writer share.
namespace ravnobor::store {

enum ChangeKind { Updated, Inserted, Removed };

// The insert of a row that fills these columns, bound in their order from ?1; a row of
// defaults without columns.
inline QString insertSql(CaseTable table, const QStringList& columns) {
    const QString target = quoteIdentifier(CaseWriter::tableName(table));
    if (columns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target);
    QStringList names;
    QStringList marks;
    for (const QString& column : columns) {
        names << quoteIdentifier(column);
        marks << QStringLiteral("?%1").arg(marks.size() + 1);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(target, names.join(u','), marks.join(u','));
}

template <typename Write> auto CaseWriter::asStep(const QString& name, int variant, const void* origin, Write write) {
    if (inStep())
        return write();
    Step step(*this, name, variant, origin);
    if constexpr (std::is_void_v<decltype(write())>) {
        write();
        step.commit();
    } else {
        auto result = write();
        step.commit();
        return result;
    }
}

} // namespace ravnobor::store

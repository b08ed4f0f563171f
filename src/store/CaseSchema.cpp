#include "store/CaseSchema.h"

#include "store/Database.h"
#include "store/Error.h"
#include "store/Layout.h"

namespace ravnobor::store::schema {

// table_xinfo lists hidden and generated columns too, with hidden set nonzero. An unknown table
// yields no rows and so an empty list.
QList<Column> tableColumns(Database& db, const QString& table) {
    QList<Column> columns;
    Statement info =
        db.prepare(QStringLiteral("SELECT name, type, pk, hidden FROM pragma_table_xinfo(?1) ORDER BY cid"));
    info.bind(1, table);
    while (info.step())
        columns.append({info.text(0), info.text(1), int(info.integer(2)), int(info.integer(3))});
    return columns;
}

QStringList columnNames(Database& db, const QString& table) {
    QStringList names;
    for (const Column& column : tableColumns(db, table))
        if (column.hidden == 0)
            names << column.name;
    // A table with no visible column is treated as missing.
    if (names.isEmpty())
        throw Error(QStringLiteral("В базе данных нет таблицы «%1»").arg(table));
    return names;
}

bool hasColumn(Database& db, const QString& table, const QString& name) {
    for (const Column& column : tableColumns(db, table))
        if (column.name == name && column.hidden == 0)
            return true;
    return false;
}

QString columnAt(const QStringList& names, const QString& table, int pos) {
    if (pos < 0 || pos >= names.size())
        throw Error(QStringLiteral("В таблице «%1» нет поля с номером %2").arg(table).arg(pos));
    return names[pos];
}

void addTrailingColumns(Database& db) {
    // A column already present is left as it is, so a second call adds nothing.
    for (const layout::TrailingColumn& column : layout::TrailingColumns)
        if (!hasColumn(db, column.table, column.name))
            db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                           .arg(quoteIdentifier(column.table), quoteIdentifier(column.name), column.type));
}

Statement selectAllItems(Database& db) {
    Statement select =
        db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoteIdentifier(layout::PropertyTable)));
    // The width is checked before any row is read, so later reads by position stay inside the row.
    if (select.columnCount() < layout::PropertyColumnCount)
        throw Error(QStringLiteral("В таблице «%1» меньше %2 столбцов")
                        .arg(layout::PropertyTable)
                        .arg(layout::PropertyColumnCount));
    return select;
}

} // namespace ravnobor::store::schema

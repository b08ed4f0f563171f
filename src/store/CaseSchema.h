#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ravnobor::store {

class Database;
class Statement;

// What a case's own schema says about its tables. The one place that asks the engine
// for a table's columns; the names and positions the program expects are in Layout.h.
namespace schema {

struct Column {
    QString name;
    QString declaredType;
    int primaryKey = 0; // the column's place in the primary key, 0 outside it
    int hidden = 0;     // generated or hidden columns are not 0
};

// Every column of the table in its order, hidden ones included; empty for no such table.
QList<Column> tableColumns(Database& db, const QString& table);
// The names of the columns a select of every column reads, in their order. A missing
// table throws "В базе данных нет таблицы «…»".
QStringList columnNames(Database& db, const QString& table);
bool hasColumn(Database& db, const QString& table, const QString& name);
// The name at a position; a position beyond the table throws "В таблице «…» нет поля с номером …".
QString columnAt(const QStringList& names, const QString& table, int pos);

// Every column of every item, in the table's order. A table narrower than the positions
// the program reads throws "В таблице «…» меньше N столбцов".
Statement selectAllItems(Database& db);

// Adds each trailing column of Layout.h that the case lacks, its values empty. Only the
// load of a case calls it, before the case becomes the working copy.
void addTrailingColumns(Database& db);

} // namespace schema
} // namespace ravnobor::store

/*
 * Checks a case file in stages. checkHeader looks at the file on disk before the engine reads it;
 * checkLayout compares both tables' schema with the positions and types in Layout.h; checkValues
 * walks every property row once; checkIntegrity runs the engine's quick check; checkIndexes and
 * rebuildIndexes test and rebuild each index. Every failure becomes an Error carrying one sentence
 * for the user. Index errors are reworded by indexFailure, and integrity failures carry the
 * engine's text as details. The checks share no state: each one reads what it needs through its
 * own statements.
 */
#include "store/CaseValidator.h"

#include "store/CaseSchema.h"
#include "store/Compensation.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/ItemLaw.h"
#include "store/Layout.h"
#include "store/QuotedText.h"
#include "store/Share.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <cmath>

#include <sys/stat.h>

namespace ravnobor::store::casecheck {

namespace {

// The first 16 bytes read from the file are compared with this. The explicit length keeps the
// trailing NUL, which a constructor taking only a char pointer would stop before.
const QByteArray SqliteHeader("SQLite format 3\0", 16);

using ColumnInfo = schema::Column;

QList<ColumnInfo> columnsOf(Database& db, const QString& table) {
    return schema::tableColumns(db, table);
}

void checkRealTable(Database& db, const QString& table) {
    Statement list =
        db.prepare(QStringLiteral("SELECT type, wr FROM pragma_table_list WHERE schema = 'main' AND name = ?1"));
    list.bind(1, table);
    if (!list.step())
        throw Error(QStringLiteral("В файле нет таблицы «%1».").arg(table));
    const QString type = list.text(0);
    if (type == QStringLiteral("view"))
        throw Error(QStringLiteral("«%1» в файле — представление, а не таблица.").arg(table));
    if (type != QStringLiteral("table"))
        throw Error(QStringLiteral("«%1» в файле — не обычная таблица (%2).").arg(table, type));
    if (list.integer(1) != 0)
        throw Error(QStringLiteral("Таблица «%1» создана без ключа строк (WITHOUT ROWID).").arg(table));
}

enum class Kind { Integer, Real, Text, Other };

// The tests run in order: INT wins first, then CHAR, CLOB or TEXT, then the real and numeric
// words. E.g. "VARCHAR(20)" is Text, "BIGINT" is Integer, "DECIMAL(10,2)" is Real, and "BLOB" or
// an empty type is Other.
Kind kindOf(const QString& declared) {
    const QString type = declared.toUpper();
    if (type.contains(QStringLiteral("INT")))
        return Kind::Integer;
    if (type.contains(QStringLiteral("CHAR")) || type.contains(QStringLiteral("TEXT")) ||
        type.contains(QStringLiteral("CLOB")))
        return Kind::Text;
    // Numeric affinity (NUMERIC, DECIMAL) holds a price as well as REAL does.
    if (type.contains(QStringLiteral("REAL")) || type.contains(QStringLiteral("FLOA")) ||
        type.contains(QStringLiteral("DOUB")) || type.contains(QStringLiteral("NUM")) ||
        type.contains(QStringLiteral("DEC")))
        return Kind::Real;
    return Kind::Other;
}

// The key and allocation columns must be Integer, price columns Real, and every other column read
// by position Text.
Kind requiredKind(int pos) {
    if (pos == layout::ColKey || layout::isAllocationColumn(pos))
        return Kind::Integer;
    if (layout::isPriceColumn(pos))
        return Kind::Real;
    return Kind::Text;
}

QString kindName(Kind kind) {
    switch (kind) {
    case Kind::Integer:
        return QStringLiteral("INTEGER");
    case Kind::Real:
        return QStringLiteral("REAL");
    default:
        return QStringLiteral("TEXT");
    }
}

// A hidden column is counted in this list but not by a select of every column, so positions taken
// from this list would disagree with the rows read.
void checkNoHiddenColumns(const QList<ColumnInfo>& columns, const QString& table) {
    for (const ColumnInfo& column : columns)
        if (column.hidden != 0)
            throw Error(
                QStringLiteral("В таблице «%1» есть вычисляемое или скрытое поле «%2».").arg(table, column.name));
}

// The first column must be the only primary-key column and must be declared exactly INTEGER in any
// letter case. E.g. "INT PRIMARY KEY" or a two-column key fails.
void checkRowKey(const QList<ColumnInfo>& columns, const QString& table) {
    int keyColumns = 0;
    for (const ColumnInfo& column : columns)
        keyColumns += column.primaryKey != 0 ? 1 : 0;
    const ColumnInfo& first = columns.constFirst();
    if (first.primaryKey != 1 || keyColumns != 1 ||
        first.declaredType.compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive))
        throw Error(QStringLiteral("Первое поле таблицы «%1» («%2») должно быть ключом INTEGER PRIMARY KEY.")
                        .arg(table, first.name));
}

// Each expected name must stand at its position with the wanted kind. Columns after
// PropertyColumnCount are allowed and not checked.
void checkPropertyTable(Database& db) {
    const QString& table = layout::PropertyTable;
    checkRealTable(db, table);
    const QList<ColumnInfo> columns = columnsOf(db, table);
    checkNoHiddenColumns(columns, table);
    for (int pos = 0; pos < layout::PropertyColumnCount; ++pos) {
        const QString& wanted = layout::PropertyColumnNames[size_t(pos)];
        if (pos >= columns.size())
            throw Error(QStringLiteral("В таблице «%1» нет поля «%2».").arg(table, wanted));
        if (columns[pos].name != wanted)
            throw Error(QStringLiteral("В таблице «%1» на месте %2 должно стоять поле «%3», а стоит «%4».")
                            .arg(table)
                            .arg(pos)
                            .arg(wanted, columns[pos].name));
        const Kind kind = requiredKind(pos);
        if (kindOf(columns[pos].declaredType) != kind)
            throw Error(QStringLiteral("Поле «%1» таблицы «%2» должно иметь тип %3, а объявлено «%4».")
                            .arg(wanted, table, kindName(kind), columns[pos].declaredType));
    }
    checkRowKey(columns, table);
}

void checkSettingsTable(Database& db) {
    const QString& table = layout::SettingsTable;
    checkRealTable(db, table);
    const QList<ColumnInfo> columns = columnsOf(db, table);
    checkNoHiddenColumns(columns, table);
    // The headings occupy FirstHeading through FirstHeading+HeadingCount-1, and the named columns
    // must fit after them, which sets the least column count.
    const int needed = layout::FirstHeading + layout::HeadingCount + int(layout::SettingsNamedColumns.size());
    if (columns.size() < needed)
        throw Error(QStringLiteral("В таблице «%1» должно быть не меньше %2 полей, а их %3.")
                        .arg(table)
                        .arg(needed)
                        .arg(columns.size()));
    checkRowKey(columns, table);
    // Named settings columns are found by name, not by position, but none may sit among the
    // heading positions; the first column with a given name is the one taken.
    for (const QString& name : layout::SettingsNamedColumns) {
        int pos = -1;
        for (int i = 0; i < columns.size() && pos < 0; ++i)
            if (columns[i].name == name)
                pos = i;
        if (pos < 0)
            throw Error(QStringLiteral("В таблице «%1» нет поля «%2».").arg(table, name));
        if (pos < layout::FirstHeading + layout::HeadingCount)
            throw Error(
                QStringLiteral("Поле «%1» таблицы «%2» стоит на месте заголовка (%3).").arg(name, table).arg(pos));
    }
}

using Type = Statement::Type;

// Why the value in this column of the current row cannot stand there, or an empty text.
// Types are read as stored, so the walk over every row costs no conversions.
QString badValueReason(const Statement& row, int column, int pos) {
    // NULL passes in every column. A price must be stored as a real or an integer whose magnitude
    // is at most PriceLimit; the negated comparison also rejects a NaN. An allocation must be an
    // integer, and any other checked column may hold anything but a blob.
    const Type type = row.type(column);
    if (type == Type::Null)
        return {};
    if (layout::isPriceColumn(pos)) {
        if (type != Type::Real && type != Type::Integer)
            return QStringLiteral("не число: «%1»").arg(quotedValue(row.value(column)));
        if (!(std::abs(row.real(column)) <= layout::PriceLimit))
            return QStringLiteral("число вне допустимых пределов (±10^15): %1").arg(quotedValue(row.value(column)));
        return {};
    }
    if (layout::isAllocationColumn(pos)) {
        if (type != Type::Integer)
            return QStringLiteral("не целое число: «%1»").arg(quotedValue(row.value(column)));
        return {};
    }
    if (type == Type::Blob)
        return QStringLiteral("двоичные данные вместо текста");
    return {};
}

// Why a stored item share cannot stand, or an empty text. Empty means the item is whole.
QString badShareReason(const Statement& row, int column) {
    // Null, blank text and any text Share::isValid accepts all pass. A number is tested as its
    // text; e.g. an integer 1 is tested as "1".
    const Type type = row.type(column);
    if (type == Type::Null)
        return {};
    if (type == Type::Blob)
        return QStringLiteral("двоичные данные вместо доли");
    const QString text = row.value(column).toString();
    if (text.trimmed().isEmpty() || Share::isValid(text))
        return {};
    return QStringLiteral("не доля: «%1»").arg(quotedText(text));
}

// checkValues walks only these positions: name, notes, valuation, prices and allocations.
bool isCheckedColumn(int pos) {
    return pos == layout::ColName || pos == layout::ColNotes || pos == layout::ColValuation ||
           layout::isPriceColumn(pos) || layout::isAllocationColumn(pos);
}

// Matches the engine's message for a function it does not know. The captured name runs up to the
// first parenthesis; e.g. "no such function: f" gives "f". Any other failure gets the general
// sentence, and the engine's reason is always appended.
QString indexFailure(const QString& index, const DatabaseError& e) {
    static const QRegularExpression unknownFunction(QStringLiteral("^(?:unknown|no such) function: ([^()]+)"));
    const QRegularExpressionMatch function = unknownFunction.match(e.reason());
    const QString sentence =
        function.hasMatch()
            ? QStringLiteral("Индекс «%1» в файле вычисляется функцией «%2», которой нет в этой программе, "
                             "поэтому файл нельзя открыть.")
                  .arg(quotedText(index), quotedText(function.captured(1)))
            : QStringLiteral("Индекс «%1» в файле нельзя построить заново, поэтому файл нельзя открыть.")
                  .arg(quotedText(index));
    return sentence + QStringLiteral("\nПодробности: ") + e.reason();
}

QStringList indexNames(Database& db) {
    QStringList names;
    // Lists indexes sorted by name, so the index reported first is the same on each run.
    Statement list = db.prepare(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name"));
    while (list.step())
        names << list.text(0);
    return names;
}

// The agreed compensations of the first settings row, the one every reader works on.
void checkCompensations(Database& db) {
    // Each compensation column that exists is checked on the first settings row by rowid. An
    // absent column is skipped, and an empty settings table ends the check.
    for (const QString& column : layout::CompensationColumnNames) {
        if (!schema::hasColumn(db, layout::SettingsTable, column))
            continue;
        Statement row = db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                                       .arg(quoteIdentifier(column), quoteIdentifier(layout::SettingsTable)));
        if (!row.step())
            return;
        const QString reason = badCompensationReason(row.value(0));
        if (!reason.isEmpty())
            throw Error(QStringLiteral("В таблице «%1» в поле «%2» %3.").arg(layout::SettingsTable, column, reason));
    }
}

} // namespace

// The details are also kept apart, so a caller can reach the engine's text without the leading
// sentence.
UnreadableFileError::UnreadableFileError(const QString& sentence, const QString& details)
    : Error(sentence + QStringLiteral("\nПодробности: ") + details), m_details(details) {}

namespace {

// A link to itself or a ring of links: the system gives up following them.
bool leadsNowhere(const QString& path) {
    // stat follows links, and ELOOP means too many levels of them. Only a loop counts here; a
    // dangling link does not.
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) != 0 && errno == ELOOP;
}

} // namespace

void checkHeader(const QString& path) {
    const QFileInfo info(path);
    // exists() follows the link, so a loop looks missing. The ELOOP test tells a loop apart from a
    // link to a missing file, which falls through to "not found".
    if (!info.exists() && info.isSymLink() && leadsNowhere(path))
        throw Error(QStringLiteral("Файл «%1» не удалось прочитать: ссылки на него замыкаются в круг.").arg(path));
    if (!info.exists())
        throw Error(QStringLiteral("Файл «%1» не найден.").arg(path));
    if (info.isDir())
        throw Error(QStringLiteral("«%1» — это папка, а не файл.").arg(path));
    // A named pipe would block the program on its first read, and a device never ends.
    if (!info.isFile())
        throw Error(QStringLiteral("«%1» — это не обычный файл (канал, устройство или сокет).").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Файл «%1» не удалось прочитать: %2.").arg(path, file.errorString()));
    // A file shorter than the header reads fewer bytes and also fails this comparison.
    if (file.read(SqliteHeader.size()) != SqliteHeader)
        throw Error(
            QStringLiteral("Файл «%1» не является файлом программы «Равнобор» (это не база данных SQLite).").arg(path));
}

void checkLayout(Database& db) {
    checkPropertyTable(db);
    checkSettingsTable(db);
}

void checkValues(Database& db) {
    // One select is built: rowid first, then the checked columns, then the share columns and law
    // columns that exist. Result column i+1 therefore belongs to names[i], and firstShare and
    // firstLaw split names into the three kinds of check.
    checkCompensations(db);
    QStringList columns{QStringLiteral("rowid")};
    QList<int> positions;
    for (int pos = 0; pos < layout::PropertyColumnCount; ++pos) {
        if (!isCheckedColumn(pos))
            continue;
        positions.append(pos);
        columns << quoteIdentifier(layout::PropertyColumnNames[size_t(pos)]);
    }
    QStringList names;
    for (int pos : positions)
        names << layout::PropertyColumnNames[size_t(pos)];
    const qsizetype firstShare = names.size();
    for (const QString& share : layout::ItemShareColumnNames) {
        if (!schema::hasColumn(db, layout::PropertyTable, share))
            continue;
        names << share;
        columns << quoteIdentifier(share);
    }
    const qsizetype firstLaw = names.size();
    for (const QString& law : layout::LawColumnNames) {
        if (!schema::hasColumn(db, layout::PropertyTable, law))
            continue;
        names << law;
        columns << quoteIdentifier(law);
    }
    Statement rows = db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                    .arg(columns.join(QStringLiteral(", ")), quoteIdentifier(layout::PropertyTable)));
    // number counts rows in rowid order from 1, as the message shows them. The quoted name is
    // result column 1, the first checked column, and only when it holds text.
    qint64 number = 0;
    while (rows.step()) {
        ++number;
        for (int i = 0; i < names.size(); ++i) {
            // Each row is checked column by column in the order of names, and the first reason
            // found stops the whole walk.
            const QString reason = i < firstShare ? badValueReason(rows, i + 1, positions[i])
                                   : i < firstLaw ? badShareReason(rows, i + 1)
                                                  : store::badItemLawReason(names[i], rows.value(i + 1));
            if (reason.isEmpty())
                continue;
            const QString name = rows.type(1) == Type::Text ? quotedText(rows.text(1)) : QString();
            throw Error(QStringLiteral("В строке %1 («%2») таблицы «%3» в поле «%4» %5.")
                            .arg(number)
                            .arg(name, layout::PropertyTable, names[i], reason));
        }
    }
}

void checkIntegrity(Database& db) {
    // quick_check(1) stops at the first problem found. Anything but "ok" is reported as damage,
    // with the engine's message as the details.
    Statement check = db.prepare(QStringLiteral("PRAGMA quick_check(1)"));
    if (!check.step() || check.text(0) != QStringLiteral("ok"))
        throw UnreadableFileError(damagedFileSentence(), check.text(0));
}

void checkIndexes(Database& db) {
    // Compiling the rebuild finds an index on a function the program does not have
    // without writing anything; every later write to its table would fail.
    for (const QString& index : indexNames(db)) {
        try {
            db.prepare(QStringLiteral("EXPLAIN REINDEX %1").arg(quoteIdentifier(index)));
        } catch (const DatabaseError& e) {
            throw Error(indexFailure(index, e));
        }
    }
}

// Unlike checkIndexes, this writes: REINDEX replaces each index's content with one built from its
// table.
void rebuildIndexes(Database& db) {
    for (const QString& index : indexNames(db)) {
        try {
            db.execute(QStringLiteral("REINDEX %1").arg(quoteIdentifier(index)));
        } catch (const DatabaseError& e) {
            throw Error(indexFailure(index, e));
        }
    }
}

QString damagedFileSentence() {
    return QStringLiteral("Файл повреждён: нарушена внутренняя структура базы данных.");
}

// The key column gets the full "INTEGER PRIMARY KEY", which checkRowKey accepts. Other positions
// get INTEGER, REAL or TEXT, as requiredKind decides.
QString requiredColumnType(int pos) {
    return pos == layout::ColKey ? QStringLiteral("INTEGER PRIMARY KEY") : kindName(requiredKind(pos));
}

} // namespace ravnobor::store::casecheck

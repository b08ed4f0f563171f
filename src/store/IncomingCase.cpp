#include "store/IncomingCase.h"

#include "store/CaseSchema.h"
#include "store/CaseValidator.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/Layout.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <exception>
#include <future>

namespace ravnobor::store::incoming {

namespace {

// Gives a settings table without a row its one row, with the design headings.
void ensureSettingsRow(Database& db) {
    const QString table = quoteIdentifier(layout::SettingsTable);
    Statement any = db.prepare(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table));
    if (any.step())
        return;
    const QList<schema::Column> columns = schema::tableColumns(db, layout::SettingsTable);
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < layout::HeadingCount; ++i) {
        names << quoteIdentifier(columns[layout::FirstHeading + i].name);
        values << layout::DesignHeadings[size_t(i)];
    }
    for (const QString& name : layout::SettingsNamedColumns) {
        names << quoteIdentifier(name);
        const bool isFlag = name == layout::Legal1 || name == layout::Legal2;
        values << (isFlag ? QVariant(qint64(0)) : QVariant(QString()));
    }
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?%1").arg(i + 1);
    Statement insert = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    for (int i = 0; i < values.size(); ++i)
        insert.bind(i + 1, values[i]);
    insert.run();
}

// True when the header is SQLite's own but asks for a newer reader (format version at byte
// 19 above 2), rather than being garbage after the first 16 bytes: the payload fractions at
// bytes 21-23 are fixed at 64, 32 and 32 in every format.
bool needsNewerReader(const QString& path) {
    constexpr qint64 HeaderPart = 24;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(HeaderPart);
    return header.size() == HeaderPart && uchar(header[19]) > 2 && header.mid(21, 3) == QByteArray("\x40\x20\x20");
}

casecheck::UnreadableFileError plainEngineReason(const DatabaseError& e, const QString& path) {
    const QString otherFormat = QStringLiteral("Файл записан другой программой в формате, который нельзя прочитать.");
    switch (e.code()) {
    case SQLITE_NOTADB:
        if (needsNewerReader(path))
            return {otherFormat, e.reason()};
        return {QStringLiteral("Файл не является базой данных программы «Равнобор»."), e.reason()};
    case SQLITE_CORRUPT:
        return {casecheck::damagedFileSentence(), e.reason()};
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        return {QStringLiteral("Файл не удалось открыть."), e.reason()};
    default:
        if (e.reason() == QStringLiteral("unsupported file format"))
            return {otherFormat, e.reason()};
        return {QStringLiteral("Файл не удалось прочитать как случай."), e.reason()};
    }
}

// SQLite writes the case anew into a fresh file: its header, pages and free space are
// SQLite's own, none of them taken from the source.
void copyInto(Database& db, const QString& path) {
    Statement vacuum = db.prepare(QStringLiteral("VACUUM INTO ?1"));
    vacuum.bind(1, path);
    vacuum.run();
}

// The first read of the source applies the journal or WAL beside it; only then may a
// second connection read it. The values are checked on that second connection while
// this one checks the structure and copies the file: each is a pass over every row.
// A damaged file is reported as such before anything its damage may have caused.
void copyCheckedSource(const QString& source, const QString& path) {
    Database db(source, Database::Mode::ReadWrite);
    // The copy is made again from the case file whenever it is needed: no waiting on the disk.
    db.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    casecheck::checkLayout(db);
    casecheck::checkIndexes(db);
    auto values = std::async(std::launch::async, [source] {
        Database reader(source, Database::Mode::ReadOnly);
        casecheck::checkValues(reader);
    });
    std::exception_ptr copyFailure;
    try {
        casecheck::checkIntegrity(db);
    } catch (...) {
        values.wait();
        throw;
    }
    try {
        copyInto(db, path);
    } catch (...) {
        copyFailure = std::current_exception();
    }
    values.get();
    if (copyFailure)
        std::rethrow_exception(copyFailure);
}

// A personal item is in no division, so it has no item shares; ones another program left
// on it would come back the moment the item is made common again. Cleared in the working
// copy only: the case file keeps them until the user saves.
void clearSharesOfPersonalItems(Database& db) {
    QStringList cleared;
    QStringList kept;
    for (const QString& share : layout::ItemShareColumnNames) {
        cleared << quoteIdentifier(share) + QStringLiteral(" = NULL");
        kept << quoteIdentifier(share) + QStringLiteral(" IS NOT NULL");
    }
    // The values were checked: a number 0, 1 or 2, whatever type it is stored as.
    db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE CAST(%3 AS REAL) IN (1, 2) AND (%4)")
                   .arg(quoteIdentifier(layout::PropertyTable), cleared.join(QStringLiteral(", ")),
                        quoteIdentifier(layout::OwnershipColumn), kept.join(QStringLiteral(" OR "))));
}

} // namespace

void prepareIncomingCase(const QString& source, const QString& path) {
    casecheck::checkHeader(source);
    QFile::remove(path);
    try {
        copyCheckedSource(source, path);
        Database db(path, Database::Mode::ReadWrite);
        db.execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
        casecheck::rebuildIndexes(db);
        schema::addTrailingColumns(db);
        ensureSettingsRow(db);
        clearSharesOfPersonalItems(db);
    } catch (const DatabaseError& e) {
        QFile::remove(path);
        throw plainEngineReason(e, source);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

void createEmptyCase(const QString& path) {
    QFile::remove(path);
    Database db(path, Database::Mode::Create);
    db.execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
    QStringList property;
    for (int pos = 0; pos < layout::PropertyColumnCount; ++pos) {
        property << quoteIdentifier(layout::PropertyColumnNames[size_t(pos)]) + u' ' +
                        casecheck::requiredColumnType(pos);
    }
    QStringList settings{quoteIdentifier(QStringLiteral("Код")) + QStringLiteral(" INTEGER PRIMARY KEY")};
    for (int i = 1; i <= layout::HeadingCount; ++i)
        settings << quoteIdentifier(QStringLiteral("Заголовок %1").arg(i)) + QStringLiteral(" TEXT");
    for (const QString& name : layout::SettingsNamedColumns) {
        const bool isFlag = name == layout::Legal1 || name == layout::Legal2;
        settings << quoteIdentifier(name) + (isFlag ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
    }
    Transaction transaction(db);
    db.execute(QStringLiteral("CREATE TABLE %1 (%2)")
                   .arg(quoteIdentifier(layout::PropertyTable), property.join(QStringLiteral(", "))));
    db.execute(QStringLiteral("CREATE TABLE %1 (%2)")
                   .arg(quoteIdentifier(layout::SettingsTable), settings.join(QStringLiteral(", "))));
    ensureSettingsRow(db);
    transaction.commit();
}

} // namespace ravnobor::store::incoming

/*
 * Builds case files for core tests: a fresh copy of the template from beside the built executable,
 * filled with the given rows inside one transaction.
 */
#include "support/CaseFixtures.h"

#include "store/Database.h"

#include <QFile>
#include <QTest>

namespace ravnobor::test {

QString builtFile(const QString& name) {
    return QStringLiteral(RAVNOBOR_BIN_DIR) + u'/' + name;
}

void makeCase(const QString& path, const QList<ItemRow>& rows) {
    QFile::remove(path);
    QVERIFY(QFile::copy(builtFile(QStringLiteral("default.mdb")), path));
    // The copy can carry the template's permissions; owner read and write lets the database open
    // it for writing.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    store::Database db(path);
    store::Transaction transaction(db);
    store::Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO \"Таблица\" (\"Наименование\", \"Цена 1\", \"Цена 2\", \"Согласованная цена\", \"1_ц1\", "
        "\"2_ц1\") VALUES (?, ?, ?, ?, ?, ?)"));
    for (const ItemRow& row : rows) {
        insert.bind(1, row.name).bind(2, row.price1).bind(3, row.price2).bind(4, row.agreed);
        insert.bind(5, row.alloc1).bind(6, row.alloc2);
        insert.run();
        // Clears the run so the same prepared statement takes the next row's bindings.
        insert.reset();
    }
    transaction.commit();
}

} // namespace ravnobor::test

// The case store: the layout the template and the example carry, and the dataset's
// cursor, editing and conversions on a fixture made in code.
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/Error.h"
#include "store/Layout.h"
#include "store/SafeFile.h"
#include "store/TDataModule1.h"
#include "support/CaseFixtures.h"
#include "support/DataFiles.h"
#include "support/DefaultLocale.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace ravnobor;
using ravnobor::test::ItemRow;
using ravnobor::test::makeCase;

namespace {

QStringList columnNames(store::Database& db, const QString& table) {
    QStringList names;
    store::Statement info = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    info.bind(1, table);
    while (info.step())
        names << info.text(0);
    return names;
}

// Opens its own read-only connection, so it sees only what the dataset has already written to the
// file and never a pending edit. The column name is spliced into the SQL in double quotes, while
// the key is bound. A missing row gives the text "нет строки" instead of an empty QVariant, so a
// missing row cannot pass for a NULL column.
QVariant storedValue(const QString& path, qint64 key, const QString& column) {
    store::Database db(path, store::Database::Mode::ReadOnly);
    store::Statement select =
        db.prepare(QStringLiteral("SELECT \"%1\" FROM \"Таблица\" WHERE \"Код\" = ?1").arg(column));
    select.bind(1, key);
    return select.step() ? select.value(0) : QVariant(QStringLiteral("нет строки"));
}

} // namespace

// Each slot builds its own case file under m_dir through fixture, and most of them reuse the
// default file name there.
class TestStore : public QObject {
    Q_OBJECT
private slots:
    void shippedFilesHaveTheLayout_data();
    void shippedFilesHaveTheLayout();
    void exampleIsABelievableCase();
    void positionsOfPricesAndAllocations();
    void allocationIsReadBySign_data();
    void allocationIsReadBySign();
    void priceTextIsConverted_data();
    void priceTextIsConverted();
    void cursorWalksRowsInTableOrder();
    void editOnEmptyDatasetStartsANewRow();
    void insertPostAndDelete();
    void updateBatchPostsPendingEdit();
    void fieldsByPositionAndName();
    void nameWithQuotesIsJustText();
    void conversionFollowsTheCurrentLocale();
    void safeFileKeepsOrReplacesWhole();

private:
    // Holds every fixture for the life of the test object; QTemporaryDir removes the folder when
    // it is destroyed.
    QTemporaryDir m_dir;
    QString fixture(const QList<ItemRow>& rows, const QString& name = QStringLiteral("fixture.rvb"));
};

// Writes a case with the given item rows at the name inside m_dir and returns the full path. Each
// row reads as name, price 1, price 2, agreed price, variant 1 allocation, variant 2 allocation:
// {"Стол", 10.5, 20.0, 15.0, 1, -1} is read back as 10.5 at ColPrice1, 15.0 as "Согласованная
// цена" and -1 at allocationColumn(1).
QString TestStore::fixture(const QList<ItemRow>& rows, const QString& name) {
    const QString path = m_dir.filePath(name);
    makeCase(path, rows);
    return path;
}

// One row per shipped file. "trailing" is true exactly when the file already carries at least five
// of the columns added at load.
void TestStore::shippedFilesHaveTheLayout_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("trailing"); // some of the columns every case gains at load are there already
    QTest::newRow("template") << "default.mdb" << false;
    QTest::newRow("example") << "Пример.rvb" << true;
}

// Checks the shipped files against the layout constants, so that code indexing columns by position
// reads the right fields in both files.
void TestStore::shippedFilesHaveTheLayout() {
    QFETCH(QString, file);
    QFETCH(bool, trailing);
    store::Database db(test::builtFile(file), store::Database::Mode::ReadOnly);
    const QStringList property = columnNames(db, layout::PropertyTable);
    // After the thirteen, the first of the columns a case gains at load, in their order; the
    // load adds the rest after them.
    QStringList trailingProperty;
    for (const layout::TrailingColumn& column : layout::TrailingColumns)
        if (column.table == layout::PropertyTable)
            trailingProperty << column.name;
    // Everything past the fixed columns. When a file has only the fixed columns this is empty, and
    // the comparison below passes against an empty prefix.
    const QStringList shipped = property.mid(layout::PropertyColumnCount);
    // Extra columns must match the declared trailing property columns name for name and in the
    // same order. For example, three extras must equal the first three trailing names.
    QCOMPARE(shipped, trailingProperty.mid(0, shipped.size()));
    QCOMPARE(shipped.size() >= 5, trailing); // the example's shares, ownership, lien and part
    // Guards the positional reads below against a file with fewer columns than the layout.
    QVERIFY(property.size() >= int(layout::PropertyColumnCount));
    for (int pos = 0; pos < layout::PropertyColumnCount; ++pos)
        QCOMPARE(property[pos], layout::PropertyColumnNames[size_t(pos)]);
    // The two names look alike on screen, so only the code point tells them apart. A lookup typed
    // with the other letter would not find the column.
    QCOMPARE(property[layout::ColAlloc1c].back(), QChar(0x0063)); // Latin c
    QCOMPARE(property[layout::ColAlloc2c].back(), QChar(0x0441)); // Cyrillic с
    const QStringList settings = columnNames(db, layout::SettingsTable);
    QVERIFY(settings.size() >= 26);
    for (const QString& named : layout::SettingsNamedColumns)
        QVERIFY2(settings.indexOf(named) > layout::HeadingCount, qPrintable(named));
    // WAL is the only SQLite journal mode stored in the file itself. Reading "delete" on a fresh
    // read-only connection therefore shows that the shipped file is not in WAL mode.
    store::Statement mode = db.prepare(QStringLiteral("PRAGMA journal_mode"));
    QVERIFY(mode.step());
    QCOMPARE(mode.text(0), QStringLiteral("delete"));
    // "Поля" must hold exactly one row. Its heading columns, starting at FirstHeading, must equal
    // DesignHeadings in order; the second step must find no row.
    store::Statement row = db.prepare(QStringLiteral("SELECT * FROM \"Поля\""));
    QVERIFY(row.step());
    for (int i = 0; i < layout::HeadingCount; ++i)
        QCOMPARE(row.text(layout::FirstHeading + i), layout::DesignHeadings[size_t(i)]);
    QVERIFY(!row.step());
}

void TestStore::exampleIsABelievableCase() {
    store::Database db(test::builtFile(QStringLiteral("Пример.rvb")), store::Database::Mode::ReadOnly);
    // One aggregate pass gives the row count, the rows whose two prices differ, the rows with an
    // agreed price (count skips NULL), and the number of 1 and -1 allocations in each variant.
    // Each comparison yields 0 or 1, so sum counts the matches.
    store::Statement stats = db.prepare(QStringLiteral(
        "SELECT count(*), sum(\"Цена 1\" <> \"Цена 2\"), count(\"Согласованная цена\"), sum(\"1_ц1\" = 1), "
        "sum(\"1_ц1\" = -1), sum(\"2_ц1\" = 1), sum(\"2_ц1\" = -1) FROM \"Таблица\""));
    QVERIFY(stats.step());
    QVERIFY(stats.integer(0) >= 12 && stats.integer(0) <= 20);
    QVERIFY(stats.integer(1) >= 10); // the parties disagree on most prices
    // Agreed prices are present on some rows, but never on all of them.
    QVERIFY(stats.integer(2) >= 5 && stats.integer(2) < stats.integer(0));
    for (int c = 3; c <= 6; ++c)
        QVERIFY(stats.integer(c) >= 3); // both variants place items with both parties
    store::Statement parties = db.prepare(QStringLiteral(
        "SELECT \"Юр_Л1\", \"Фамилия 1\", \"Имя 1\", \"Отчество 1\", \"Юр_Л2\", \"Фамилия 2\", \"Имя 2\", "
        "\"Отчество 2\", \"Наименование_Полное\" FROM \"Поля\""));
    QVERIFY(parties.step());
    // Both Юр_Л flags are 0. The loop then skips those positions, 0 and 4, and requires text in
    // every name column and the full name.
    QCOMPARE(parties.integer(0), 0);
    QCOMPARE(parties.integer(4), 0);
    for (int c : {1, 2, 3, 5, 6, 7, 8})
        QVERIFY(!parties.text(c).isEmpty());
}

void TestStore::positionsOfPricesAndAllocations() {
    // Prices sit on consecutive columns, with priceColumn(2) at 5. The two allocation variants are
    // three columns apart here, at 7 and 10. The name checks tie these numbers to the layout's
    // name table.
    QCOMPARE(layout::priceColumn(0), 3);
    QCOMPARE(layout::priceColumn(2), 5);
    QCOMPARE(layout::allocationColumn(0), 7);
    QCOMPARE(layout::allocationColumn(1), 10);
    QCOMPARE(layout::PropertyColumnNames[size_t(layout::priceColumn(2))], QStringLiteral("Согласованная цена"));
    QCOMPARE(layout::PropertyColumnNames[size_t(layout::allocationColumn(1))], QStringLiteral("2_ц1"));
}

void TestStore::allocationIsReadBySign_data() {
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("tag");
    QTest::newRow("party 1") << qint64(1) << 1;
    QTest::newRow("five") << qint64(5) << 1;
    QTest::newRow("minus three") << qint64(-3) << -1;
    QTest::newRow("zero") << qint64(0) << 0;
}

// Only the sign of the stored integer counts: 5 reads as party 1, -3 as party 2 and 0 as unplaced.
void TestStore::allocationIsReadBySign() {
    QFETCH(qint64, stored);
    QFETCH(int, tag);
    QCOMPARE(layout::allocationTag(stored), tag);
}

void TestStore::priceTextIsConverted_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // A QVariant of type Nullptr marks text that must be stored as SQL NULL, which is distinct
    // from an invalid QVariant meaning refusal.
    QTest::addColumn<QVariant>("stored"); // invalid: refused, nothing written
    const QVariant refused;
    const QVariant empty(QMetaType(QMetaType::Nullptr));
    QTest::newRow("ru comma") << "ru_RU"
                              << "12,5" << QVariant(12.5);
    QTest::newRow("ru point read as a comma") << "ru_RU"
                                              << "12.50" << QVariant(12.5);
    QTest::newRow("ru blanks around") << "ru_RU"
                                      << "  7,25\t" << QVariant(7.25);
    QTest::newRow("ru negative") << "ru_RU"
                                 << "-3,5" << QVariant(-3.5);
    QTest::newRow("en point") << "en_US"
                              << "1234.75" << QVariant(1234.75);
    QTest::newRow("de comma") << "de_DE"
                              << "12,5" << QVariant(12.5);
    // In de_DE the point is the group separator, so "12.50" is refused. In ru_RU the same text is
    // read as 12,5.
    QTest::newRow("de point is the group separator") << "de_DE"
                                                     << "12.50" << refused;
    QTest::newRow("empty stores nothing") << "ru_RU"
                                          << "" << empty;
    QTest::newRow("only blanks") << "ru_RU"
                                 << "   " << empty;
    // The bound is inclusive: 10^15 is stored, and one more is refused. 1e300, inf and nan are
    // refused on the same magnitude rule.
    QTest::newRow("the limit") << "en_US"
                               << "1000000000000000" << QVariant(1e15);
    QTest::newRow("past the limit") << "en_US"
                                    << "1000000000000001" << refused;
    QTest::newRow("junk") << "ru_RU"
                          << "сто рублей" << refused;
    QTest::newRow("two commas") << "ru_RU"
                                << "1,2,3" << refused;
    QTest::newRow("inf") << "en_US"
                         << "inf" << refused;
    QTest::newRow("nan") << "ru_RU"
                         << "nan" << refused;
    QTest::newRow("1e999") << "en_US"
                           << "1e999" << refused;
    QTest::newRow("1e300") << "ru_RU"
                           << "1e300" << refused;
}

void TestStore::priceTextIsConverted() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QVariant, stored);
    // The single fixture row holds 200 in price 2, so a refusal is visible as that value surviving
    // in the file.
    const QString path = fixture({{QStringLiteral("Шкаф"), 100.0, 200.0, QVariant(), 0, 0}});
    store::Database db(path);
    store::CaseWriter writer(db);
    store::Dataset list(db, writer, store::CaseTable::Property);
    list.setLocale(QLocale(locale));
    list.open();
    if (!stored.isValid()) {
        try {
            list.setField(layout::ColPrice2, text);
            QFAIL("the text was accepted");
        } catch (const Error& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("В поле «Цена 2» должно быть число (не больше 10^15 по модулю), а введено «%1»")
                         .arg(text));
        }
        // The refusal happens before any edit starts, so the dataset stays in Browse. updateBatch
        // then has nothing to write, and the file still holds 200.
        QCOMPARE(list.state(), store::Dataset::State::Browse);
        list.updateBatch();
        QCOMPARE(storedValue(path, 1, QStringLiteral("Цена 2")).toDouble(), 200.0);
        return;
    }
    // setField in Browse opens the edit by itself, so post can follow without an explicit edit().
    list.setField(layout::ColPrice2, text);
    list.post();
    const QVariant value = storedValue(path, 1, QStringLiteral("Цена 2"));
    // Blank text must reach the file as NULL, not as zero.
    if (stored.typeId() == QMetaType::Nullptr)
        QVERIFY(value.isNull());
    else
        QCOMPARE(value.toDouble(), stored.toDouble());
}

void TestStore::cursorWalksRowsInTableOrder() {
    // The names are deliberately out of alphabetical order, so a dataset that sorted by name would
    // fail the order check.
    const QString path = fixture({{QStringLiteral("Б"), 1.0, 1.0, QVariant(), 0, 0},
                                  {QStringLiteral("А"), 2.0, 2.0, QVariant(), 1, 0},
                                  {QStringLiteral("В"), 3.0, 3.0, QVariant(), -1, 0}});
    store::Database db(path);
    store::CaseWriter writer(db);
    store::Dataset list(db, writer, store::CaseTable::Property);
    QVERIFY(!list.isOpen());
    list.open();
    // recNo is 1-based and lands on the first row at open.
    QCOMPARE(list.recordCount(), 3);
    QCOMPARE(list.recNo(), 1);
    QStringList names;
    for (list.first(); !list.eof(); list.next())
        names << list.fieldByName(QStringLiteral("Наименование")).toString();
    QCOMPARE(names, (QStringList{QStringLiteral("Б"), QStringLiteral("А"), QStringLiteral("В")}));
    list.last();
    QCOMPARE(list.recNo(), 3);
    list.prior();
    QCOMPARE(list.recNo(), 2);
    // rowOfKey inverts rowKey, and gives -1 for a key that no row carries.
    QCOMPARE(list.rowOfKey(list.rowKey(2)), 2);
    QCOMPARE(list.rowOfKey(999), -1);
    list.close();
    QVERIFY(!list.isOpen());
}

void TestStore::editOnEmptyDatasetStartsANewRow() {
    const QString path = fixture({});
    store::Database db(path);
    // Removes the only settings row, so the dataset opens with no current row and recNo -1.
    db.execute(QStringLiteral("DELETE FROM \"Поля\""));
    store::CaseWriter writer(db);
    store::Dataset settings(db, writer, store::CaseTable::Settings);
    settings.open();
    QCOMPARE(settings.recordCount(), 0);
    QCOMPARE(settings.recNo(), -1);
    // edit on an empty dataset switches to Insert, since there is no row to change. The new row
    // has no number until it is posted.
    settings.edit();
    QCOMPARE(settings.state(), store::Dataset::State::Insert);
    QCOMPARE(settings.recNo(), -1);
    settings.setField(layout::FirstHeading, QStringLiteral("Имущество|наименование"));
    settings.post();
    QCOMPARE(settings.recordCount(), 1);
    QCOMPARE(settings.recNo(), 1);
    settings.close();
    // Reopening reads the file again, which proves the post reached it and not only the dataset's
    // buffer.
    settings.open();
    QCOMPARE(settings.field(layout::FirstHeading).toString(), QStringLiteral("Имущество|наименование"));
}

void TestStore::insertPostAndDelete() {
    const QString path = fixture({{QStringLiteral("Стол"), 10.0, 20.0, QVariant(), 0, 0}});
    store::Database db(path);
    store::CaseWriter writer(db);
    store::Dataset list(db, writer, store::CaseTable::Property);
    int posts = 0;
    int deletes = 0;
    // The callbacks count completed posts and deletes, so each is checked to fire once per
    // operation.
    list.setAfterPost([&] { ++posts; });
    list.setAfterDelete([&] { ++deletes; });
    list.open();
    list.insert();
    // An inserted row has no row number until it is posted; after posting it becomes row 2, after
    // the fixture's row.
    QCOMPARE(list.recNo(), -1);
    list.setFieldByName(QStringLiteral("Наименование"), QStringLiteral("Стул"));
    // Allocations accept the text "-1" and a bool. Both are stored as integers: -1 and, for true,
    // 1.
    list.setField(layout::ColAlloc1, QStringLiteral("-1"));
    list.setField(layout::ColAlloc2, true);
    list.post();
    QCOMPARE(posts, 1);
    QCOMPARE(list.recordCount(), 2);
    QCOMPARE(list.recNo(), 2);
    const qint64 key = list.field(layout::ColKey).toLongLong();
    QCOMPARE(storedValue(path, key, QStringLiteral("1_ц1")), QVariant(qint64(-1)));
    QCOMPARE(storedValue(path, key, QStringLiteral("2_ц1")), QVariant(qint64(1)));
    // Price columns left unset on an insert are stored as NULL.
    QVERIFY(storedValue(path, key, QStringLiteral("Цена 1")).isNull());
    try {
        list.setField(layout::ColAlloc1, QStringLiteral("налево"));
        QFAIL("accepted");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("В поле «1_ц1» должно быть целое число, а введено «налево»"));
    }
    list.first();
    // Deleting the first row makes the next one, "Стул", current.
    list.remove();
    QCOMPARE(deletes, 1);
    QCOMPARE(list.recordCount(), 1);
    QCOMPARE(list.fieldByName(QStringLiteral("Наименование")).toString(), QStringLiteral("Стул"));
    list.remove();
    // Deleting the last row leaves no current row: recNo is -1 and eof is true. The count through
    // db confirms both deletes reached the file.
    QCOMPARE(list.recNo(), -1);
    QVERIFY(list.eof());
    store::Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM \"Таблица\""));
    QVERIFY(count.step());
    QCOMPARE(count.integer(0), 0);
}

void TestStore::updateBatchPostsPendingEdit() {
    const QString path = fixture({{QStringLiteral("Стол"), 10.0, 20.0, QVariant(), 0, 0}});
    store::Database db(path);
    store::CaseWriter writer(db);
    store::Dataset list(db, writer, store::CaseTable::Property);
    list.open();
    list.edit();
    list.setFieldByName(QStringLiteral("Заметки"), QStringLiteral("дубовый"));
    // The edit is held in the dataset only, so a separate connection still reads NULL.
    QCOMPARE(storedValue(path, 1, QStringLiteral("Заметки")), QVariant());
    // updateBatch writes the pending edit and returns the dataset to Browse, just like post.
    list.updateBatch();
    QCOMPARE(list.state(), store::Dataset::State::Browse);
    QCOMPARE(storedValue(path, 1, QStringLiteral("Заметки")), QVariant(QStringLiteral("дубовый")));
    list.edit();
    list.setFieldByName(QStringLiteral("Заметки"), QStringLiteral("сосновый"));
    // cancel drops the later unposted edit and restores the value last posted.
    list.cancel();
    QCOMPARE(list.fieldByName(QStringLiteral("Заметки")).toString(), QStringLiteral("дубовый"));
}

void TestStore::fieldsByPositionAndName() {
    const QString path = fixture({{QStringLiteral("Стол"), 10.5, 20.0, 15.0, 1, -1}});
    // The data module owns the property dataset and connects it to the case file.
    store::TDataModule1 data;
    data.connectTo(path);
    store::Dataset& list = data.ADODataSet1();
    list.open();
    QCOMPARE(list.columnCount(), int(layout::PropertyColumnCount));
    QCOMPARE(list.field(layout::ColPrice1).toDouble(), 10.5);
    QCOMPARE(list.fieldByName(QStringLiteral("Согласованная цена")).toDouble(), 15.0);
    QCOMPARE(list.field(layout::allocationColumn(1)).toLongLong(), -1);
    QCOMPARE(list.columnName(layout::ColValuation), QStringLiteral("Оценка"));
    try {
        list.fieldByName(QStringLiteral("Цена 3"));
        QFAIL("a missing column was found");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("В таблице «Таблица» нет поля «Цена 3»"));
    }
    try {
        // Positions count from 0, so 13 is one past the last of the thirteen fixed columns and is
        // refused with its own message.
        list.field(13);
        QFAIL("a position beyond the last column was read");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("В таблице «Таблица» нет поля с номером 13"));
    }
    QCOMPARE(data.propertyRowCount(), 1);
    // Disconnecting closes the module's dataset, and the module then reports no rows.
    data.disconnect();
    QVERIFY(!list.isOpen());
    QCOMPARE(data.propertyRowCount(), 0);
}

void TestStore::nameWithQuotesIsJustText() {
    // The name embeds quotes and an SQL statement. It must survive a write and a reread as plain
    // text, with the table still present.
    const QString name = QStringLiteral("Телевизор 55\" \"); DROP TABLE \"Таблица\"; --");
    const QString path = fixture({{name, 1.0, 1.0, QVariant(), 0, 0}});
    store::Database db(path);
    store::CaseWriter writer(db);
    store::Dataset list(db, writer, store::CaseTable::Property);
    list.open();
    list.setFieldByName(QStringLiteral("Заметки"), name);
    list.post();
    list.close();
    list.open();
    QCOMPARE(list.fieldByName(QStringLiteral("Наименование")).toString(), name);
    QCOMPARE(list.fieldByName(QStringLiteral("Заметки")).toString(), name);
}

void TestStore::conversionFollowsTheCurrentLocale() {
    const QString path = fixture({{QStringLiteral("Шкаф"), 1.0, 1.0, QVariant(), 0, 0}});
    store::Database db(path);
    store::CaseWriter writer(db);
    store::Dataset list(db, writer, store::CaseTable::Property);
    list.open();
    // No setLocale here, so parsing follows the process default at the moment of each setField,
    // not the one in force at open. "1234,5" is read under Russian and "99.75" under English.
    test::DefaultLocale chosen(QLocale(QLocale::Russian, QLocale::Russia));
    list.setField(layout::ColPrice1, QStringLiteral("1234,5"));
    list.post();
    chosen.set(QLocale(QLocale::English, QLocale::UnitedStates));
    list.setField(layout::ColPrice2, QStringLiteral("99.75"));
    list.post();
    QCOMPARE(storedValue(path, 1, QStringLiteral("Цена 1")).toDouble(), 1234.5);
    QCOMPARE(storedValue(path, 1, QStringLiteral("Цена 2")).toDouble(), 99.75);
}

namespace {

// Keeps only the permission bits, dropping the file type. Gives 0 when stat fails.
mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

} // namespace

void TestStore::safeFileKeepsOrReplacesWhole() {
    QTemporaryDir dir;
    const QString taken = dir.filePath(QStringLiteral("Список.docx"));
    {
        QFile old(taken);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // 0640 differs from what a usual umask gives a new file, so keeping the mode is told apart
    // from recreating it.
    QVERIFY(QFile::setPermissions(taken, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // POSIX offers no way to read the umask without setting it, so it is set to 0 and then put
    // straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);

    // Kept: a taken name is declined and the content goes whole under a free one, with
    // the mode the user's umask gives a new file.
    store::SafeFile kept(taken, store::SafeFile::Existing::Keep);
    kept.open();
    kept.write("new");
    // commit refuses while the name is taken in Keep mode; commitAs then writes the same content
    // under the free name.
    QVERIFY(!kept.commit());
    const QString free = dir.filePath(QStringLiteral("Список (2).docx"));
    QVERIFY(kept.commitAs(free));
    QCOMPARE(test::fileBytes(taken), QByteArray("old"));
    QCOMPARE(test::fileBytes(free), QByteArray("new"));
    // A new file gets 0666 minus the umask. With umask 022 that is 0644.
    QCOMPARE(modeOf(free), mode_t(0666 & ~mask));

    // Replaced: the file takes the new content whole and keeps its own mode.
    store::SafeFile replaced(taken);
    replaced.open();
    replaced.write("newer");
    QVERIFY(replaced.commit());
    QCOMPARE(test::fileBytes(taken), QByteArray("newer"));
    // Replacing keeps the existing file's 0640 rather than taking the umask default.
    QCOMPARE(modeOf(taken), mode_t(0640));

    // No temporary is left beside them.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"

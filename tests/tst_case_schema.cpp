// The case's schema as the program reads it, and the trailing columns every way into a
// case gives it.
#include "support/Strings.h"
#include "support/TestProgram.h"

#include "shell/Program.h"
#include "store/CaseSchema.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/Layout.h"
#include "store/TDataModule1.h"

#include <QFile>
#include <QTest>

using namespace ravnobor;
using namespace ravnobor::test;

// Checks the store::schema helpers on a real case file, and checks that the program ends up with
// every trailing column from layout::TrailingColumns whichever way a case reaches it.
class TestCaseSchema : public QObject {
    Q_OBJECT
private slots:
    void columnsAsTheCaseHasThem();
    void everyLoadAddsTheTrailingColumns_data();
    void everyLoadAddsTheTrailingColumns();
};

// makeCase writes only the layout's PropertyColumnCount columns of the property table. So the
// lists read here show the case as written, before the program extends it.
void TestCaseSchema::columnsAsTheCaseHasThem() {
    TestProgram tp;
    const QString path = tp.path(QStringLiteral("older.rvb"));
    makeCase(path, {{QStringLiteral("Стол"), 10.0, 20.0, QVariant(), 1, 0}});
    store::Database db(path);
    // This baseline is read before any column is added. The later comparison expects the six
    // trailing names to be appended to exactly this list.
    const QStringList before = store::schema::columnNames(db, layout::PropertyTable);
    QCOMPARE(before.size(), int(layout::PropertyColumnCount));
    // columnAt turns a layout position into the name the list holds at that position; ColPrice2
    // must land on «Цена 2».
    QCOMPARE(store::schema::columnAt(before, layout::PropertyTable, layout::ColPrice2), QStringLiteral("Цена 2"));
    QVERIFY(!store::schema::hasColumn(db, layout::PropertyTable, QStringLiteral("1_доля")));
    try {
        // Position 13 lies past the end of this list, so columnAt throws an Error naming the table
        // and the position instead of returning a name.
        store::schema::columnAt(before, layout::PropertyTable, 13);
        QFAIL("a position beyond the last column was named");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("В таблице «Таблица» нет поля с номером 13"));
    }
    try {
        // A table the database lacks throws an Error naming it; it does not give an empty list.
        store::schema::columnNames(db, QStringLiteral("Нет"));
        QFAIL("a missing table gave columns");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("В базе данных нет таблицы «Нет»"));
    }
    // Added after the columns the table had, empty; a second time adds nothing.
    store::schema::addTrailingColumns(db);
    store::schema::addTrailingColumns(db);
    // The six names follow the old ones in this order. A duplicate added by the second call would
    // lengthen the list and fail the comparison.
    QCOMPARE(store::schema::columnNames(db, layout::PropertyTable),
             before + strings({"1_доля", "2_доля", "Принадлежность", "Обременение", "Не делится", "Кредитор"}));
    // The settings table gets its own trailing columns. Slicing from «Доля 1» checks their order
    // and also checks that nothing follows «Номер дела».
    const QStringList settings = store::schema::columnNames(db, layout::SettingsTable);
    QCOMPARE(settings.mid(settings.indexOf(QStringLiteral("Доля 1"))), strings({"Доля 1",
                                                                                "Компенсация 1",
                                                                                "Компенсация 2",
                                                                                "Пол 1",
                                                                                "Дата рождения 1",
                                                                                "Место рождения 1",
                                                                                "Документ 1",
                                                                                "ОГРН 1",
                                                                                "Пол 2",
                                                                                "Дата рождения 2",
                                                                                "Место рождения 2",
                                                                                "Документ 2",
                                                                                "ОГРН 2",
                                                                                "Дата брака",
                                                                                "Запись о браке",
                                                                                "Дата расторжения брака",
                                                                                "Дата прекращения отношений",
                                                                                "Дети",
                                                                                "Брачный договор",
                                                                                "Место составления",
                                                                                "Суд",
                                                                                "Номер дела"}));
    // The row that existed before the columns were added keeps its name, and both share columns
    // read back as NULL in it.
    store::Statement row =
        db.prepare(QStringLiteral("SELECT \"Наименование\", \"1_доля\", \"2_доля\" FROM \"Таблица\""));
    QVERIFY(row.step());
    QCOMPARE(row.text(0), QStringLiteral("Стол"));
    QVERIFY(row.isNull(1) && row.isNull(2));
}

// Each row is one way a case reaches the program at start-up. The test body turns the word into
// command-line arguments or a removed file.
void TestCaseSchema::everyLoadAddsTheTrailingColumns_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("an older case opened") << "open";
    QTest::newRow("a new case from the template") << "template";
    QTest::newRow("an empty case without the template") << "empty";
    QTest::newRow("the example") << "example";
}

void TestCaseSchema::everyLoadAddsTheTrailingColumns() {
    QFETCH(QString, way);
    TestProgram tp;
    QStringList arguments;
    // An older case, built without the trailing columns, is passed on the command line.
    if (way == u"open") {
        arguments << tp.path(QStringLiteral("older.rvb"));
        makeCase(arguments[0], {{QStringLiteral("Стол"), 10.0, 20.0, QVariant(), 1, 0}});
    } else if (way == u"empty") {
        // With default.mdb removed, the program has no template file, so start-up has to make the
        // empty case another way.
        QVERIFY(QFile::remove(tp.appDir() + QStringLiteral("/default.mdb")));
    } else if (way == u"example") {
        // The example case, taken from the Равнобор folder under the documents root.
        arguments << tp.documentsRoot() + QStringLiteral("/Равнобор/Пример.rvb");
    }
    // The "template" row reaches this point with no arguments and the template in place, so the
    // program starts from the template.
    Program& program = tp.start(arguments);
    store::Database& db = program.dataModule().connection();
    // Every column listed as trailing, in either table, must exist on the connection held by the
    // program's data module.
    for (const layout::TrailingColumn& column : layout::TrailingColumns)
        QVERIFY2(store::schema::hasColumn(db, column.table, column.name), qPrintable(column.name));
    // In the property table the order is checked too: the six names must come right after the
    // PropertyColumnCount columns of the layout.
    QCOMPARE(store::schema::columnNames(db, layout::PropertyTable).mid(layout::PropertyColumnCount),
             strings({"1_доля", "2_доля", "Принадлежность", "Обременение", "Не делится", "Кредитор"}));
}

QTEST_MAIN(TestCaseSchema)
#include "tst_case_schema.moc"

// Numbers written into files keep their formats' own syntax (a point, no grouping) under the
// users' Russian locale. Each check sets the process locale it needs itself (the C library's
// and Qt's default), whatever locale the tests were started under.
#include "support/Strings.h"
#include "support/TestProgram.h"

#include "sheets/ExportCase.h"
#include "sheets/XlsxReader.h"
#include "shell/TFormMain.h"
#include "store/CNumericLocale.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <langinfo.h>
#include <pugixml.hpp>
#include <zip.h>

using namespace ravnobor;
using namespace ravnobor::test;

namespace {

const QVariant Null;

// The C library's locale of the process and Qt's default locale, set for one scope.
class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) : m_previous(std::setlocale(LC_ALL, nullptr)) {
        m_ok = std::setlocale(LC_ALL, name) != nullptr;
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section(u'.', 0, 0)));
    }
    ~ProcessLocale() {
        std::setlocale(LC_ALL, m_previous.c_str());
        QLocale::setDefault(m_previousQt);
    }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;
    bool ok() const { return m_ok; }

private:
    std::string m_previous;
    QLocale m_previousQt;
    bool m_ok = false;
};

constexpr const char* Russian = "ru_RU.UTF-8";
constexpr const char* MissingLocale = "the locale is missing: scripts/setup.sh --tests generates it";

// What the C library's printf makes of a number in the calling thread.
QString printed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return QString::fromLatin1(text);
}

// Party 1's prices 9500000,5; 15000,25; −0,5; 0,01; 999999999999,99, given to party 1,
// party 2, party 1, nobody and party 2 in variant 1.
QList<ItemRow> fractionalItems() {
    return {{u8("Квартира"), 9500000.5, 0.5, Null, 1, 0},
            {u8("Автомобиль"), 15000.25, 1234.56, 0.1, -1, 0},
            {u8("Долг по кредиту"), -0.5, Null, Null, 1, 0},
            {u8("Монета"), 0.01, 7.0, Null, 0, 0},
            {u8("Земля"), 999999999999.99, -0.01, Null, -1, 0}};
}

// Every entry of a zip file with its bytes, read without the program's reader.
std::vector<std::pair<QString, QByteArray>> zipEntries(const QString& path) {
    std::vector<std::pair<QString, QByteArray>> entries;
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_file_t* file = zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0
                               ? zip_fopen_index(archive, zip_uint64_t(i), 0)
                               : nullptr;
        if (!file)
            continue;
        QByteArray data(qsizetype(stat.size), '\0');
        zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        entries.emplace_back(QString::fromUtf8(stat.name), data);
    }
    zip_discard(archive);
    return entries;
}

// A number in the format's own syntax, possibly with a unit.
const QRegularExpression PlainNumber(QString::fromLatin1(R"(^[-+]?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?)"
                                                         R"((pt|mm|cm|in|pc|pi|%)?$)"));
// One written the Russian way: a decimal comma, or digits grouped by a no-break space.
const QRegularExpression
    LocaleNumber(QString::fromLatin1(R"(^[-+]?([0-9]*,[0-9]+|[0-9]{1,3}([\x{00A0}\x{202F}][0-9]{3})+)"
                                     R"((,[0-9]+)?)([eE][-+]?[0-9]+)?(pt|mm|cm|in|pc|pi|%)?$)"));

struct MarkupNumbers {
    int plain = 0;          // numbers in the format's syntax
    QStringList localeMade; // "part element@attribute=value" of each written the user's way
};

void collectNumbers(pugi::xml_node node, const QString& part, MarkupNumbers& numbers) {
    const auto check = [&](const QString& where, const QString& value) {
        if (PlainNumber.match(value).hasMatch())
            ++numbers.plain;
        else if (LocaleNumber.match(value).hasMatch())
            numbers.localeMade << part + u' ' + where + u'=' + value;
    };
    const QString name = QString::fromUtf8(node.name());
    for (const pugi::xml_attribute attribute : node.attributes())
        check(name + u'@' + QString::fromUtf8(attribute.name()), QString::fromUtf8(attribute.value()));
    // The text of a run or a string item is the user's own; any other element's text is markup.
    const QString local = name.section(u':', -1);
    const bool userText = local == u"t" || local == u"instrText" || local == u"delText";
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element)
            collectNumbers(child, part, numbers);
        else if (child.type() == pugi::node_pcdata && !userText)
            check(name, QString::fromUtf8(child.value()).trimmed());
    }
}

// The numbers of every XML part of an Office Open XML package.
MarkupNumbers packageNumbers(const QString& path) {
    MarkupNumbers numbers;
    for (const auto& [name, data] : zipEntries(path)) {
        if (!name.endsWith(u".xml") && !name.endsWith(u".rels"))
            continue;
        pugi::xml_document doc;
        if (!doc.load_buffer(data.constData(), size_t(data.size())))
            numbers.localeMade << name + QStringLiteral(" is no XML");
        collectNumbers(doc.document_element(), name, numbers);
    }
    return numbers;
}

// The numeric cells (formulas as their cached values) and column widths of a book as
// openpyxl reads them: "Sheet!C2=9500000.5", "Sheet!width B=40.7109375". It refuses a
// number that is not in the format's syntax.
const char* StrictReader = R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], data_only=True)
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for cell in row:
            if isinstance(cell.value, (int, float)):
                print(f"{sheet.title}!{cell.coordinate}={cell.value!r}")
    for letter, dimension in sheet.column_dimensions.items():
        print(f"{sheet.title}!width {letter}={dimension.width!r}")
)";

QStringList strictlyRead(const QString& book, QString& failure) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    process.setProcessEnvironment(environment);
    // Debian's interpreter, where python3-openpyxl installs.
    process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(StrictReader), book});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        failure = QString::fromUtf8(process.readAllStandardError()) + process.errorString();
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QAction* mainAction(Program& program, const char* name) {
    return program.formMain().action(QString::fromLatin1(name));
}

// The case of fractionalItems() on the main window, exported through the menu to `target`.
void exportThroughTheMenu(TestProgram& tp, const QString& target) {
    const QString path = tp.path(QStringLiteral("Раздел.rvb"));
    makeCase(path, fractionalItems());
    Program& program = tp.start({path});
    tp.dialogs.nextFileNames.push_back(target);
    mainAction(program, "File_Export")->trigger();
}

} // namespace

class TestFileNumbers : public QObject {
    Q_OBJECT
private slots:
    void guardSwitchesOnlyTheNumbersOfItsThread();
    void bookReaderTakesTheFormatsPoint_data();
    void bookReaderTakesTheFormatsPoint();
    void exportedBookReadByAStrictReader();
    void importGivesBackTheExportedPrices_data();
    void importGivesBackTheExportedPrices();
    void documentsCarryNoLocaleNumbers();
};

void TestFileNumbers::guardSwitchesOnlyTheNumbersOfItsThread() {
    const ProcessLocale russian(Russian);
    QVERIFY2(russian.ok(), MissingLocale);
    QCOMPARE(printed(1.5), u8("1,50")); // what the spreadsheet library would write unguarded
    {
        const store::CNumericLocale numbers;
        QCOMPARE(printed(1.5), u8("1.50"));
        QCOMPARE(std::strtod("2.25", nullptr), 2.25);
        QCOMPARE(QString::fromLatin1(nl_langinfo(CODESET)), u8("UTF-8")); // the text stays the user's
        {
            const store::CNumericLocale nested;
            QCOMPARE(printed(-0.5), u8("-0.50"));
        }
        QCOMPARE(printed(0.01), u8("0.01"));
        QString otherThread;
        std::thread([&otherThread] { otherThread = printed(2.5); }).join();
        QCOMPARE(otherThread, u8("2,50"));
    }
    QCOMPARE(printed(1.5), u8("1,50"));
}

void TestFileNumbers::bookReaderTakesTheFormatsPoint_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("stored"); // a cell's value as the book's XML holds it
    QTest::addColumn<QString>("expected");
    for (const char* locale : {"C.UTF-8", Russian}) {
        const auto row = [locale](const char* stored, const char* expected) {
            QTest::addRow("%s %s", locale, stored) << u8(locale) << QByteArray(stored) << u8(expected);
        };
        row("9500000.5", "9500000.5");
        row("1.5E+3", "1500");
        row("-1E-2", "-0.01");
        row("+2.25", "2.25");
        row("999999999999.99", "999999999999.99");
        row("9500000,5", "9500000,5"); // no number in the format: the text as it stands
        row("1.5.", "1.5.");
        row("+-1", "+-1");
    }
}

void TestFileNumbers::bookReaderTakesTheFormatsPoint() {
    QFETCH(QString, locale);
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);
    const ProcessLocale process(locale.toLatin1().constData());
    QVERIFY2(process.ok(), MissingLocale);
    QCOMPARE(sheets::plainNumber(stored.constData()), expected);
}

void TestFileNumbers::exportedBookReadByAStrictReader() {
    const ProcessLocale russian(Russian);
    QVERIFY2(russian.ok(), MissingLocale);
    TestProgram tp;
    const QString target = tp.path(QStringLiteral("Раздел.xlsx"));
    exportThroughTheMenu(tp, target);
    QCOMPARE(tp.dialogs.shown.size(), 0);

    QString failure;
    const QStringList cells = strictlyRead(target, failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList expected = strings(
        {"Имущество!C2=9500000.5", "Имущество!C3=15000.25", "Имущество!C4=-0.5", "Имущество!C5=0.01",
         "Имущество!C6=999999999999.99",
         // The SUM row's cached value: the exact sum.
         "Имущество!C7=1000009515000.25", "Имущество!D7=1242.05", "Имущество!E7=0.1", "Имущество!width B=40.7109375",
         // Variant 1 on party 1's prices: all, distributed, undistributed, party 1's, party 2's.
         "Итоги!C2=1000009515000.25", "Итоги!D2=1000009515000.24", "Итоги!E2=0.01", "Итоги!F2=9500000",
         "Итоги!G2=1000000015000.24", "Итоги!width C=22.7109375"});
    for (const QString& cell : expected)
        QVERIFY2(cells.contains(cell), qPrintable(cell + u8("\n---\n") + cells.join(u'\n')));

    const MarkupNumbers numbers = packageNumbers(target);
    QVERIFY(numbers.plain > 100);
    QCOMPARE(numbers.localeMade, QStringList());
}

void TestFileNumbers::importGivesBackTheExportedPrices_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << u8("C.UTF-8");
    QTest::newRow("Russian") << u8(Russian);
}

void TestFileNumbers::importGivesBackTheExportedPrices() {
    QFETCH(QString, locale);
    const ProcessLocale process(locale.toLatin1().constData());
    QVERIFY2(process.ok(), MissingLocale);
    TestProgram source;
    const QString book = source.path(QStringLiteral("Раздел.xlsx"));
    exportThroughTheMenu(source, book);

    TestProgram target;
    Program& program = target.start();
    target.dialogs.nextFileNames.push_back(book);
    target.dialogs.nextDialogs.push_back([](QDialog&) { return int(QDialog::Accepted); });
    mainAction(program, "File_Import")->trigger();
    QCOMPARE(target.dialogs.shown.size(), 0);

    const std::vector<sheets::ExportItem> items = sheets::readExportItems(program.dataModule().connection());
    const QList<ItemRow> typed = fractionalItems();
    QCOMPARE(int(items.size()), typed.size());
    for (int i = 0; i < typed.size(); ++i) {
        QCOMPARE(items[size_t(i)].name, typed[i].name);
        QCOMPARE(items[size_t(i)].prices[0], typed[i].price1);
        QCOMPARE(items[size_t(i)].prices[1], typed[i].price2);
        QCOMPARE(items[size_t(i)].prices[2], typed[i].agreed);
    }
}

void TestFileNumbers::documentsCarryNoLocaleNumbers() {
    {
        // The check itself sees what the C library would write under the Russian locale.
        pugi::xml_document sample;
        sample.load_string(
            "<w:p w:w=\"40,7109375\" w:h=\"12\"><v>9500000,5</v><v>1\u00a0234,5</v><w:t>0,5</w:t></w:p>");
        MarkupNumbers numbers;
        collectNumbers(sample.document_element(), u8("sample"), numbers);
        QCOMPARE(numbers.plain, 1);
        QCOMPARE(numbers.localeMade,
                 strings({"sample w:p@w:w=40,7109375", "sample v=9500000,5", "sample v=1\u00a0234,5"}));
    }
    const ProcessLocale russian(Russian);
    QVERIFY2(russian.ok(), MissingLocale);
    TestProgram tp;
    const QString path = tp.path(QStringLiteral("Раздел.rvb"));
    makeCase(path, fractionalItems());
    Program& program = tp.start({path});
    // The division report (with its picture), the general list and each party's list.
    for (const char* name : {"ToolButton14", "Doc_im", "N11", "N22"})
        mainAction(program, name)->trigger();
    QCOMPARE(tp.dialogs.shown.size(), 0);
    QCOMPARE(tp.desktop.opened.size(), 4);
    for (const QUrl& document : tp.desktop.opened) {
        const MarkupNumbers numbers = packageNumbers(document.toLocalFile());
        QVERIFY2(numbers.plain > 10, qPrintable(document.toLocalFile()));
        QCOMPARE(numbers.localeMade, QStringList());
    }
}

QTEST_MAIN(TestFileNumbers)
#include "tst_file_numbers.moc"

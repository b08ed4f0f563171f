// The spreadsheet readers and the import's rules, without windows.
#include "sheets/DelimitedText.h"
#include "sheets/ImportNumber.h"
#include "sheets/ImportPlan.h"
#include "sheets/SpreadsheetFile.h"
#include "sheets/TextDecoding.h"
#include "store/Error.h"
#include "support/DataFiles.h"
#include "support/Strings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

using namespace ravnobor;
using namespace ravnobor::test;
using namespace ravnobor::sheets;

namespace {

// A zip archive made in code from (name, bytes) entries.
void writeZip(const QString& path, const std::vector<std::pair<std::string, QByteArray>>& entries) {
    // ZIP_TRUNCATE empties any archive already at the path, so each call yields exactly the given
    // entries.
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    QVERIFY(archive);
    for (const auto& [name, bytes] : entries) {
        // The buffer source borrows the bytes without taking ownership (last argument 0). libzip
        // reads them at zip_close, so every QByteArray in entries must live until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // ZIP_FL_OVERWRITE lets a repeated name replace the earlier entry instead of failing.
        QVERIFY(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) >= 0);
    }
    // The archive reaches the disk only here; a nonzero result means the file is incomplete.
    QCOMPARE(zip_close(archive), 0);
}

// The smallest workbook part: one sheet "A" whose relationship rId1 RelsXml resolves to
// worksheets/sheet1.xml. The two are always written together.
const QByteArray WorkbookXml = "<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' "
                               "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
                               "<sheets><sheet name='A' sheetId='1' r:id='rId1'/></sheets></workbook>";
const QByteArray RelsXml = "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
                           "<Relationship Id='rId1' Target='worksheets/sheet1.xml'/></Relationships>";

// A book of one sheet "A" with this sheet part.
void writeBook(const QString& path, const QByteArray& sheetXml) {
    writeZip(path, {{"xl/workbook.xml", WorkbookXml},
                    {"xl/_rels/workbook.xml.rels", RelsXml},
                    {"xl/worksheets/sheet1.xml", sheetXml}});
}

// Makes the entry declare that it unpacks to `size` bytes, in its local header and in the
// central directory, as a zip bomb does.
void declareUnpackedSize(const QString& path, const QByteArray& entry, quint32 size) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The whole archive is patched in memory and written back over the same bytes, so the file
    // length never changes.
    QByteArray bytes = file.readAll();
    const auto patch = [&](const QByteArray& signature, int sizeAt, int nameAt) {
        // Every occurrence of the signature is visited, but only a record whose name at nameAt
        // matches entry is patched, so other entries keep their true sizes. The size goes in low
        // byte first: 2048 MiB is 0x80000000, which becomes the bytes 00 00 00 80.
        for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1))
            if (bytes.mid(at + nameAt, entry.size()) == entry)
                for (int i = 0; i < 4; ++i)
                    bytes[at + sizeAt + i] = char((size >> (8 * i)) & 0xff);
    };
    // Zip local file header: the uncompressed size is at offset 22 and the file name at offset 30.
    patch(QByteArray("PK\x03\x04"), 22, 30);
    // Central directory record: the uncompressed size is at offset 24 and the name at offset 46.
    // Patching both keeps the two declarations in agreement, so a reader checking either sees the
    // inflated size.
    patch(QByteArray("PK\x01\x02"), 24, 46);
    QVERIFY(file.seek(0));
    // Seeking to 0 and writing the same number of bytes overwrites in place, so no truncation is
    // needed.
    QCOMPARE(file.write(bytes), bytes.size());
}

// Returns the message of the Error that reading throws, or an empty string when the file reads
// without one. Exceptions of any other type pass on to the test.
QString readError(const QString& path) {
    try {
        readSpreadsheet(path);
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

} // namespace

// For each slot ending in _data, QtTest fills a table and runs the slot of the same name once per
// row.
class TestSheets : public QObject {
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void csvEncodingsAndDelimiters_data();
    void csvEncodingsAndDelimiters();
    void xlsxFromOpenpyxl();
    void xlsxFromXlsxWriter();
    void odsFromOdfpy();
    void hostileFiles_data();
    void hostileFiles();
    void numericCells_data();
    void numericCells();
    void csvQuoteNeverClosed_data();
    void csvQuoteNeverClosed();
    void emptyFile_data();
    void emptyFile();
    void wellPackedSheetIsRead();
    void planSkipsRowsWithReasons();
    void headingsGuessTheColumns();
};

// Text as people type it: grouping by blanks, no-break spaces, apostrophes, commas or points; a
// decimal comma or point; currency words and signs; a minus written as a sign or as parentheses.
void TestSheets::numbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("problem");
    // ok rows expect a double and no problem. bad rows expect a null QVariant and a problem, which
    // is NotNumber unless another is given.
    const auto ok = [](const char* name, const char* text, double value) {
        QTest::newRow(name) << u8(text) << QVariant(value) << int(ImportedNumber::None);
    };
    const auto bad = [](const char* name, const char* text, int problem = ImportedNumber::NotNumber) {
        QTest::newRow(name) << u8(text) << QVariant() << problem;
    };
    ok("blanks and comma", "1 250 000,50", 1250000.5);
    ok("no-break spaces", "1\u00A0250\u00A0000,50", 1250000.5);
    ok("narrow no-break spaces", "1\u202F250\u202F000,50", 1250000.5);
    ok("apostrophes", "1'250'000.50", 1250000.5);
    ok("commas then point", "1,250,000.50", 1250000.5);
    ok("points then comma", "1.250.000,50", 1250000.5);
    ok("point", "0.1", 0.1);
    ok("comma", "12,5", 12.5);
    ok("roubles", "1 500 руб.", 1500);
    ok("r.", "1500 р.", 1500);
    ok("rouble sign", "₽ 1500", 1500);
    ok("dollar", "$1,250.75", 1250.75);
    ok("euro", "99,90 €", 99.9);
    ok("hryvnia", "200 грн.", 200);
    ok("minus", "-300", -300);
    ok("minus sign", "\u2212300", -300);
    ok("parentheses", "(1 500,25)", -1500.25);
    // The magnitude bound is inclusive: 10^15 passes, while 10^15 + 1 below gives OutOfRange
    // rather than NotNumber.
    ok("bound", "1000000000000000", 1e15);
    ok("spreadsheet number", "1250000.5", 1250000.5);
    // Empty and blank text give neither a value nor a problem, so an empty cell never counts as an
    // error.
    QTest::newRow("empty") << QString() << QVariant() << int(ImportedNumber::None);
    QTest::newRow("blank") << u8("  ") << QVariant() << int(ImportedNumber::None);
    bad("thousands word", "12 тыс.");
    // Two commas with no point are refused rather than read as grouping, while a single comma, as
    // in "12,5", is the decimal mark.
    bad("two commas", "1,250,000");
    bad("bad grouping", "1,25,000.5");
    // Groups of two digits between points, as in a date, are refused as grouping.
    bad("date", "01.02.2020");
    bad("letters", "abc");
    bad("stray blank", "12 5,0 0");
    bad("past the bound", "1000000000000001", ImportedNumber::OutOfRange);
    bad("hexadecimal", "0x10");
    // Typed text takes no exponent, whereas stored number cells do (numericCells accepts
    // "1.5E+3").
    bad("exponent written as text", "1e5");
    bad("infinity", "inf");
    bad("not a number", "nan");
}

void TestSheets::numbers() {
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QFETCH(int, problem);
    const ImportedNumber number = importNumber(text);
    QCOMPARE(int(number.problem), problem);
    // Comparing the QVariant also checks that a bad input parsed to no value at all.
    QCOMPARE(number.value, value);
}

// One body in several encodings and delimiters. Its second field is quoted because it holds the
// delimiter, and the third row's first field holds a line break and doubled quotes.
void TestSheets::csvEncodingsAndDelimiters_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray body =
        "Наименование;Цена 1\r\n\"Дом; с садом\";\"1 250 000,50\"\r\n\"Гараж\n\"\"большой\"\"\";7\r\n";
    QTest::newRow("utf-8") << body;
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF" + body);
    // Windows-1251 by hand: ASCII stays as it is, letters from U+0410 on become 0xC0 plus their
    // offset, and U+0401 becomes 0xA8.
    QByteArray cp1251;
    for (const QChar c : QString::fromUtf8(body))
        cp1251 +=
            c.unicode() < 0x80 ? char(c.unicode()) : char(c.unicode() == 0x401 ? 0xA8 : 0xC0 + (c.unicode() - 0x410));
    QTest::newRow("windows-1251") << cp1251;
    QByteArray comma = body;
    // This also replaces the ';' inside the quoted field; the test below adjusts its expected text
    // to match.
    comma.replace(';', ',');
    QTest::newRow("comma") << comma;
    QByteArray tab = body;
    tab.replace(';', '\t');
    QTest::newRow("tab") << tab;
}

void TestSheets::csvEncodingsAndDelimiters() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("список.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const Workbook book = readSpreadsheet(path);
    // No encoding or delimiter is passed, so the reader must detect both from the bytes.
    QCOMPARE(book.sheets.size(), size_t(1));
    const std::vector<QStringList>& rows = book.sheets[0].rows;
    QCOMPARE(rows.size(), size_t(3));
    QCOMPARE(rows[0], test::strings({"Наименование", "Цена 1"}));
    QString expected = u8("Дом; с садом");
    // The byte before the quoted price tells which delimiter this row uses, and the expected first
    // field gets the same replacement.
    if (bytes.contains(",\"1 250"))
        expected.replace(u';', u',');
    if (bytes.contains("\t\"1 250"))
        expected.replace(u';', u'\t');
    QCOMPARE(rows[1], QStringList({expected, u8("1 250 000,50")}));
    // A line break inside quotes stays in the field, and each doubled quote becomes one.
    QCOMPARE(rows[2], test::strings({"Гараж\n\"большой\"", "7"}));
}

void TestSheets::xlsxFromOpenpyxl() {
    const Workbook book = readSpreadsheet(dataFile("sheets-openpyxl.xlsx"));
    QCOMPARE(book.sheets.size(), size_t(2));
    QCOMPARE(book.sheets[0].name, u8("Имущество"));
    QCOMPARE(book.sheets[1].name, u8("Мебель"));
    const std::vector<QStringList>& rows = book.sheets[0].rows;
    QCOMPARE(rows.size(), size_t(7));
    // Numbers come back as plain text with a point, unformatted, and a gap between cells is an
    // empty string.
    QCOMPARE(rows[1], test::strings({"Квартира", "1250000.5", "1300000", "", "Отчёт №5", "ипотека"}));
    // A row without cells stays as an empty list rather than being dropped, so indexes keep
    // matching sheet rows.
    QCOMPARE(rows[2], QStringList()); // the empty row
    // The reader keeps "12 тыс." as text; refusing it is the import's job.
    QCOMPARE(rows[3], test::strings({"Автомобиль", "450000", "12 тыс."}));
    QCOMPARE(rows[4], test::strings({"Гараж", "", "100"})); // merged A5:B5: the value stands in A5
    // A formula without a cached value is empty; a date is its text.
    QCOMPARE(rows[6], test::strings({"Дача", "", "0.1", "", "", "01.02.2020"}));
    QCOMPARE(book.sheets[1].rows[2], test::strings({"Стул", "1 250,50"}));
}

void TestSheets::xlsxFromXlsxWriter() {
    const Workbook book = readSpreadsheet(dataFile("sheets-xlsxwriter.xlsx"));
    QCOMPARE(book.sheets.size(), size_t(1));
    const std::vector<QStringList>& rows = book.sheets[0].rows;
    QCOMPARE(rows.size(), size_t(4));
    QCOMPARE(rows[0], test::strings({"Название", "Цена 1", "Заметки"}));
    // Markup characters, quotes and a character outside the Basic Multilingual Plane all come back
    // unescaped.
    QCOMPARE(rows[1], test::strings({"Телевизор", "0.1", "<Сторона 1> \"кавычки\" 😀"}));
    QCOMPARE(rows[2], test::strings({"Холодильник", "0.3"})); // the cached formula value
    QCOMPARE(rows[3], test::strings({"Телевизор", "-1234567.89"}));
}

void TestSheets::odsFromOdfpy() {
    const Workbook book = readSpreadsheet(dataFile("sheets-odfpy.ods"));
    QCOMPARE(book.sheets.size(), size_t(2));
    QCOMPARE(book.sheets[0].name, u8("Опись"));
    const std::vector<QStringList>& rows = book.sheets[0].rows;
    QCOMPARE(rows.size(), size_t(5));
    // A line break inside a cell is kept.
    QCOMPARE(rows[1], test::strings({"Дом", "3000000.25", "2500000", "две строки\nтекста"}));
    QCOMPARE(rows[2], QStringList());
    QCOMPARE(rows[3], QStringList());
    QCOMPARE(rows[4], test::strings({"Лодка", "", "700"})); // covered cell empty, uncached formula empty
    QCOMPARE(book.sheets[1].name, u8("Второй лист"));
    QCOMPARE(book.sheets[1].rows[1], test::strings({"Картина"}));
}

void TestSheets::hostileFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sheetXml");
    QTest::addColumn<QString>("message");
    // CSV text written under an .xlsx name: the reader judges by content and refuses a
    // non-archive.
    QTest::newRow("not a zip") << u8("a.xlsx") << QString() << u8("это не книга Excel (.xlsx)");
    // An archive whose name claims another format is refused with a message naming the format the
    // name implies.
    QTest::newRow("zip named ods") << u8("a.ods") << u8("<worksheet/>") << u8("это не таблица OpenDocument (.ods)");
    QTest::newRow("zip named csv") << u8("a.csv") << u8("<worksheet/>") << u8("это архив, а не текстовая таблица");
    // The sheet part is 1 MB of blanks that packs small; then its headers are patched to declare 2
    // GB, so the declared size alone must cause the refusal.
    QTest::newRow("zip bomb of 2 GB") << u8("a.xlsx") << u8("bomb") << u8("(возможно, это «zip-бомба»)");
    // A document type declaration with an external entity is refused as a whole rather than
    // resolved.
    QTest::newRow("external entity")
        << u8("a.xlsx")
        << u8("<!DOCTYPE w [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><worksheet><sheetData><row r='1'>"
              "<c r='A1' t='inlineStr'><is><t>&e;</t></is></c></row></sheetData></worksheet>")
        << u8("содержит объявление типа документа, которое программа не читает");
    QTest::newRow("bad xml") << u8("a.xlsx") << u8("<worksheet><sheetData><row>") << u8("не правильный XML");
    // The dimension claims the whole grid and the only cell sits in the last row and column; the
    // refusal speaks of more than 1000000 rows.
    QTest::newRow("huge dimension")
        << u8("a.xlsx")
        << u8("<worksheet><dimension ref='A1:XFD1048576'/><sheetData><row r='1048576'><c r='XFD1048576'>"
              "<v>1</v></c></row></sheetData></worksheet>")
        << u8("больше 1000000 строк");
    // Shared strings declare four billion entries while holding one, and the cell's index points
    // far past that one.
    QTest::newRow("huge shared-string count") << u8("a.xlsx") << u8("sst") << u8("слишком много строк");
}

void TestSheets::hostileFiles() {
    QFETCH(QString, name);
    QFETCH(QString, sheetXml);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // An empty sheetXml marks the non-archive row: plain CSV text goes under the row's file name.
    if (sheetXml.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Наименование;Цена\n");
    } else {
        QByteArray sheet = sheetXml.toUtf8();
        std::vector<std::pair<std::string, QByteArray>> entries{{"xl/workbook.xml", WorkbookXml},
                                                                {"xl/_rels/workbook.xml.rels", RelsXml}};
        if (sheetXml == u8("bomb"))
            sheet = "<worksheet>" + QByteArray(1024 * 1024, ' ') + "</worksheet>";
        if (sheetXml == u8("sst")) {
            sheet =
                "<worksheet><sheetData><row r='1'><c r='A1' t='s'><v>3999999999</v></c></row></sheetData></worksheet>";
            entries.push_back(
                {"xl/sharedStrings.xml", "<sst count='4000000000' uniqueCount='4000000000'><si><t>a</t></si></sst>"});
        }
        entries.push_back({"xl/worksheets/sheet1.xml", sheet});
        writeZip(path, entries);
        if (sheetXml == u8("bomb"))
            declareUnpackedSize(path, "xl/worksheets/sheet1.xml", 2048u * 1024 * 1024);
    }
    QElapsedTimer timer;
    timer.start();
    const QString error = readError(path);
    // Errors about the file carry a prefix with its full path; errors found inside a sheet start
    // with "На листе" instead.
    QVERIFY2(error.startsWith(u8("Файл «") + path + u8("» не удалось прочитать: ")) || error.startsWith(u8("На листе")),
             qPrintable(error));
    QVERIFY2(error.contains(message), qPrintable(error));
    // Five seconds bounds the work: a refusal must come without unpacking or allocating what the
    // file declares.
    QVERIFY(timer.elapsed() < 5000);
}

// Each row gives the text stored in a number cell's <v> and either the price it should become or
// the reason its row is skipped.
void TestSheets::numericCells_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<QString>("reason");
    const auto ok = [](const char* stored, double price) {
        QTest::newRow(stored) << u8(stored) << QVariant(price) << QString();
    };
    const auto bad = [](const char* stored, const char* reason) {
        QTest::newRow(stored) << u8(stored) << QVariant() << u8(reason);
    };
    ok("1250000.5", 1250000.5);
    // Stored values accept exponent forms, unlike typed text in numbers_data.
    ok("1.5E+3", 1500);
    ok("2.5e-1", 0.25);
    // -1E15 sits exactly on the bound and passes.
    ok("-1E15", -1e15);
    ok("0", 0);
    bad("0x10", "в поле «Цена 1» не число: «0x10»");
    bad("inf", "в поле «Цена 1» не число: «inf»");
    bad("nan", "в поле «Цена 1» не число: «nan»");
    // 1e400 overflows a double and 1e-400 underflows; both are refused as not a number.
    bad("1e400", "в поле «Цена 1» не число: «1e400»");
    bad("1e-400", "в поле «Цена 1» не число: «1e-400»");
    // Just past 10^15 is refused, and the message writes the value out in full
    // (1000000000000000.2), not as stored.
    bad("1.0000000000000002E15", "в поле «Цена 1» число больше 10^15 по модулю: «1000000000000000.2»");
    bad("-2e15", "в поле «Цена 1» число больше 10^15 по модулю: «-2000000000000000»");
}

// A number cell's stored value, read from a book and planned as item "Дом"'s first price.
void TestSheets::numericCells() {
    QFETCH(QString, stored);
    QFETCH(QVariant, price);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(u8("a.xlsx"));
    writeBook(path, "<worksheet><sheetData><row r='1'><c r='A1' t='inlineStr'><is><t>Дом</t></is></c><c r='B1'><v>" +
                        stored.toUtf8() + "</v></c></row></sheetData></worksheet>");
    const Workbook book = readSpreadsheet(path);
    ImportMapping mapping;
    // No header is set, so row 1 is data: column A gives the name and column B the first price.
    mapping.column[FieldName] = 0;
    mapping.column[FieldPrice1] = 1;
    const ImportPlan plan = planImport(book.sheets.at(0), mapping);
    if (reason.isEmpty()) {
        QCOMPARE(plan.skipped.size(), size_t(0));
        QCOMPARE(plan.items.at(0).prices[0], price);
    } else {
        QCOMPARE(plan.items.size(), size_t(0));
        QCOMPARE(plan.skipped.at(0).reason, reason);
    }
}

void TestSheets::csvQuoteNeverClosed_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::newRow("third line") << QByteArray("Наименование;Цена\nДом;5\n\"Сад;6\nЛес;7\nПоле;8\n") << 3;
    QTest::newRow("after a field of two lines, CRLF")
        << QByteArray("\"Дом\r\nс садом\";5\r\nЛес;7\r\nПоле;\"8\r\n") << 4;
    QTest::newRow("old Mac line ends") << QByteArray("Дом;5\r\"Лес;7\r") << 2;
}

void TestSheets::csvQuoteNeverClosed() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QTemporaryDir dir;
    const QString path = dir.filePath(u8("a.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QCOMPARE(readError(path),
             u8("Кавычка, открытая в строке %1, нигде не закрыта: такую таблицу программа не читает").arg(line));
}

void TestSheets::emptyFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("nothing") << u8("a.csv") << QByteArray();
    // A byte order mark followed only by line breaks counts as empty, and the .txt name is read as
    // delimited text.
    QTest::newRow("line breaks and a byte order mark") << u8("a.txt") << QByteArray("\xEF\xBB\xBF\r\n\n\n");
    // A book whose only sheet has no cells gives the same message as an empty text file.
    QTest::newRow("book without cells") << u8("a.xlsx") << QByteArray("<worksheet><sheetData/></worksheet>");
}

void TestSheets::emptyFile() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (name.endsWith(u8(".xlsx"))) {
        writeBook(path, content);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QCOMPARE(readError(path), u8("Файл пуст: в нём нет ни одной строки."));
}

void TestSheets::wellPackedSheetIsRead() {
    // 5 MB of rows that repeat themselves pack into a few kilobytes, far past a hundred times.
    const QByteArray row = "<row><c t='inlineStr'><is><t>Стул</t></is></c><c><v>100</v></c></row>";
    // Whole rows only: each row is 73 bytes (8 of them for "Стул" in UTF-8), so 5242880 / 73 gives
    // 71820 rows.
    const int rows = 5 * 1024 * 1024 / int(row.size());
    QTemporaryDir dir;
    const QString path = dir.filePath(u8("a.xlsx"));
    writeBook(path, "<worksheet><sheetData>" + row.repeated(rows) + "</sheetData></worksheet>");
    // The 50 KB bound keeps the ratio above 100 whatever the compressor achieves, so the reader
    // must accept a high ratio when the declared sizes are true.
    QVERIFY(QFileInfo(path).size() < 50 * 1024);
    const Workbook book = readSpreadsheet(path);
    QCOMPARE(book.sheets.at(0).rows.size(), size_t(rows));
    QCOMPARE(book.sheets.at(0).rows.back(), test::strings({"Стул", "100"}));
}

void TestSheets::planSkipsRowsWithReasons() {
    // Reason rows count from 1 with the header as row 1. The blank row is dropped without a
    // reason, the row with only a price is row 4, "12 тыс." is row 5, and the 101-letter name is
    // row 7. A name of exactly 100 letters passes.
    Sheet sheet;
    sheet.rows = {test::strings({"Наименование", "Цена 1", "Оценка"}),
                  test::strings({"Дом", "1 250 000,50", "отчёт"}),
                  {},
                  test::strings({"", "5"}),
                  test::strings({"Машина", "12 тыс."}),
                  test::strings({"Лодка", "", ""}),
                  QStringList{QString(101, u'д'), u8("5")},
                  QStringList{QString(100, u'с'), u8("5")}};
    ImportMapping mapping;
    mapping.header = true;
    mapping.column[FieldName] = 0;
    mapping.column[FieldPrice1] = 1;
    mapping.column[FieldValuation] = 2;
    const ImportPlan plan = planImport(sheet, mapping);
    // Items keep sheet order: Дом, Лодка, then the 100-letter name.
    QCOMPARE(plan.items.size(), size_t(3));
    QCOMPARE(plan.items[2].name, QString(100, u'с'));
    QCOMPARE(plan.items[0].name, u8("Дом"));
    QCOMPARE(plan.items[0].prices[0], QVariant(1250000.5));
    QCOMPARE(plan.items[0].valuation, u8("отчёт"));
    // Лодка's empty price and valuation give a null price and an empty valuation, not a skip.
    QVERIFY(plan.items[1].prices[0].isNull());
    QVERIFY(plan.items[1].valuation.isEmpty());
    QCOMPARE(plan.skipped.size(), size_t(3));
    QCOMPARE(plan.skipped[2].row, 7);
    QCOMPARE(plan.skipped[2].reason, u8("наименование длиннее 100 знаков"));
    QCOMPARE(plan.skipped[0].row, 4);
    QCOMPARE(plan.skipped[0].reason, u8("нет наименования"));
    QCOMPARE(plan.skipped[1].row, 5);
    QCOMPARE(plan.skipped[1].reason, u8("в поле «Цена 1» не число: «12 тыс.»"));
}

void TestSheets::headingsGuessTheColumns() {
    Sheet sheet;
    sheet.rows = {
        test::strings({"№", "Имущество", "Иванов", "Цена|2 стороны", "Согласованная", "Примечание", "Оценка"}),
        test::strings({"1", "Дом", "5", "6", "7", "", ""})};
    QVERIFY(guessHeader(sheet));
    // The first party's name marks its price column through the heading "Иванов"; the second
    // party's name appears in no heading.
    const ImportMapping mapping = guessMapping(sheet, true, u8("Иванов"), u8("Петрова"));
    // Each entry is the sheet column for one field, or -1. "Оценка" (column 6) and "Примечание"
    // (column 5) fill the fifth and sixth fields, the same order the exported headings take in
    // roundTrip, and the last three fields find no heading.
    QCOMPARE(mapping.column, (std::array<int, FieldCount>{1, 2, 3, 4, 6, 5, -1, -1, -1}));
    Sheet plain;
    plain.rows = {test::strings({"Дом", "5"}), test::strings({"Сад", "6"})};
    // Data rows are not taken for headings, and without headings no column is guessed.
    QVERIFY(!guessHeader(plain));
    QCOMPARE(guessMapping(plain, false, {}, {}).column,
             (std::array<int, FieldCount>{-1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

QTEST_GUILESS_MAIN(TestSheets)
#include "tst_sheets.moc"

/*
 * Reads every worksheet of an .xlsx package as text, a sheet for each worksheet part found.
 * readXlsx first maps relationship ids to part paths, then builds one WorkbookContext from the
 * shared strings, the cell styles and the date system. Each worksheet is then read in workbook
 * order: readSheet places every cell by its reference, and cellText turns the cell into text using
 * that shared context. Numbers are normalised by plainNumber, and serials in date-formatted cells
 * become dd.MM.yyyy text.
 */
#include "sheets/XlsxReader.h"

#include "sheets/SafeZip.h"
#include "sheets/SheetBuilder.h"
#include "sheets/XmlPart.h"

#include <QDateTime>
#include <QLocale>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace ravnobor::sheets {

namespace {

QString textOf(const pugi::xml_node node) {
    return QString::fromUtf8(node.text().get());
}

// The text of a string item: its <t>, or the <t> of each run; phonetic runs are not text.
QString stringItemText(const pugi::xml_node item) {
    // A plain item holds one <t>; a rich-text item splits its text over <r> runs, which are joined
    // in order.
    if (const pugi::xml_node t = childElement(item, "t"))
        return textOf(t);
    QString text;
    for (const pugi::xml_node run : item.children())
        if (isElement(run, "r"))
            text += textOf(childElement(run, "t"));
    return text;
}

// Without a shared-strings part the list is empty, so every "s" cell later reads as empty text.
std::vector<QString> sharedStrings(const SafeZip& zip) {
    std::vector<QString> strings;
    if (!zip.contains("xl/sharedStrings.xml"))
        return strings;
    const XmlPart part(zip, "xl/sharedStrings.xml");
    const pugi::xml_node root = part.doc().document_element();
    // The declared count is never used to reserve memory, only to refuse a file that
    // claims more strings than any table the program reads can hold.
    const auto tooMany = [&zip] { zip.fail(QStringLiteral("в таблице строк слишком много строк")); };
    if (root.attribute("count").as_ullong() > MaxCells || root.attribute("uniqueCount").as_ullong() > MaxCells)
        tooMany();
    for (const pugi::xml_node item : root.children()) {
        if (!isElement(item, "si"))
            continue;
        // Checked before each push, so the count never passes MaxCells whatever the declared
        // counts said.
        if (strings.size() >= size_t(MaxCells))
            tooMany();
        strings.push_back(stringItemText(item));
    }
    return strings;
}

// Literal text in quotes and bracketed sections such as colours or locales are skipped. Example:
// "dd.mm.yyyy" gives true; "[Red]0.00" gives false, because the d in Red lies inside brackets. A
// stray ']' cannot drive the depth below zero.
bool isDateFormatCode(const QString& code) {
    bool quoted = false;
    int bracket = 0;
    for (const QChar c : code) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            ++bracket;
        else if (!quoted && c == u']')
            bracket = std::max(0, bracket - 1);
        else if (!quoted && bracket == 0 && QStringView(u"dmyhsДМГдмг").contains(c))
            return true;
    }
    return false;
}

// Built-in format ids in these ranges count as dates, e.g. 14 gives true and 2 gives false.
bool isBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// For each cell style, whether its number format shows a date or a time.
std::vector<bool> dateStyles(const SafeZip& zip) {
    // Indexed like cellXfs, so a cell's "s" attribute picks its entry directly.
    std::vector<bool> dates;
    if (!zip.contains("xl/styles.xml"))
        return dates;
    const XmlPart part(zip, "xl/styles.xml");
    const pugi::xml_node root = part.doc().document_element();
    std::set<int> customDates;
    for (const pugi::xml_node format : childElement(root, "numFmts").children())
        if (isElement(format, "numFmt") && isDateFormatCode(QString::fromUtf8(format.attribute("formatCode").value())))
            customDates.insert(format.attribute("numFmtId").as_int());
    for (const pugi::xml_node xf : childElement(root, "cellXfs").children()) {
        if (!isElement(xf, "xf"))
            continue;
        const int id = xf.attribute("numFmtId").as_int();
        dates.push_back(isBuiltInDateFormat(id) || customDates.count(id) > 0);
    }
    return dates;
}

// Text that is no number, or lies outside 0..2958465, comes back unchanged. Example in the 1900
// system: 1.5 gives 31.12.1899 12:00:00, 0.25 gives the time alone, 06:00:00, and 2 gives
// 01.01.1900.
QString dateText(const QString& plain, bool date1904) {
    bool ok = false;
    const double serial = plain.toDouble(&ok);
    if (!ok || serial < 0 || serial > 2958465)
        return plain;
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const double whole = std::floor(serial);
    const int seconds = int(std::lround((serial - whole) * 86400.0));
    const QDateTime moment = QDateTime(epoch.addDays(qint64(whole)), QTime(0, 0)).addSecs(seconds);
    if (whole == 0 && seconds > 0)
        return moment.time().toString(QStringLiteral("HH:mm:ss"));
    if (seconds == 0)
        return moment.date().toString(QStringLiteral("dd.MM.yyyy"));
    return moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// "BC12" as column 54 and row 11 (from 0); false when it is no cell reference.
bool parseReference(const char* ref, qint64& row, qint64& column) {
    // Letters form a base-26 number with no zero digit: B=2, C=3, 2*26+3=55. Column and row are
    // capped one past their maxima, so a long run of letters or digits cannot overflow. Lowercase
    // letters, row 0 or any trailing character make it false.
    qint64 col = 0;
    const char* p = ref;
    while (*p >= 'A' && *p <= 'Z') {
        col = col * 26 + (*p - 'A' + 1);
        if (col > MaxColumns + 1)
            col = MaxColumns + 1;
        ++p;
    }
    if (p == ref || *p < '0' || *p > '9')
        return false;
    qint64 r = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        r = std::min<qint64>(r * 10 + (*p - '0'), qint64(MaxRows) + 1);
    if (*p != 0 || r == 0)
        return false;
    row = r - 1;
    column = col - 1;
    return true;
}

// Built once per workbook and shared read-only by every sheet.
struct WorkbookContext {
    std::vector<QString> strings;
    std::vector<bool> dates;
    bool date1904 = false;
};

QString cellText(const pugi::xml_node cell, const WorkbookContext& context) {
    const std::string_view type = cell.attribute("t").value();
    if (type == "inlineStr")
        return stringItemText(childElement(cell, "is"));
    const pugi::xml_node value = childElement(cell, "v");
    if (!value)
        return {}; // a formula without a cached value, or an empty styled cell
    const char* raw = value.text().get();
    if (type == "s") {
        // Text that is no number reads as index 0; an index past the table gives empty text.
        const unsigned long long index = std::strtoull(raw, nullptr, 10);
        return index < context.strings.size() ? context.strings[size_t(index)] : QString();
    }
    // Formula strings, errors, booleans ("0"/"1") and ISO dates keep their stored text.
    if (type == "str" || type == "e" || type == "b" || type == "d")
        return QString::fromUtf8(raw);
    const QString plain = plainNumber(raw);
    const unsigned style = cell.attribute("s").as_uint();
    // Without styles, or with a style index past the list, the number stays plain.
    if (style < context.dates.size() && context.dates[style])
        return dateText(plain, context.date1904);
    return plain;
}

Sheet readSheet(const SafeZip& zip, const std::string& partName, const QString& name, const WorkbookContext& context) {
    const XmlPart part(zip, partName);
    SheetBuilder builder(name);
    const pugi::xml_node data = childElement(part.doc().document_element(), "sheetData");
    // Starting at -1 makes a first row without "r" row 0.
    qint64 rowIndex = -1;
    for (const pugi::xml_node row : data.children()) {
        if (!isElement(row, "row"))
            continue;
        const qint64 declared = row.attribute("r").as_llong(0);
        // r="5" gives row 4; a missing or invalid r follows the previous row, and a declared row
        // is capped at MaxRows.
        rowIndex = declared > 0 ? std::min<qint64>(declared - 1, MaxRows) : rowIndex + 1;
        // Reset for each row. A cell without a valid reference takes the column after the previous
        // cell: after C3 it lands in column 3, which is D.
        qint64 column = -1;
        for (const pugi::xml_node cell : row.children()) {
            if (!isElement(cell, "c"))
                continue;
            qint64 refRow = 0;
            qint64 refColumn = 0;
            if (parseReference(cell.attribute("r").value(), refRow, refColumn))
                column = refColumn;
            else
                ++column;
            builder.set(rowIndex, column, cellText(cell, context));
        }
    }
    return builder.take();
}

// "worksheets/sheet1.xml" relative to xl/, or "/xl/worksheets/sheet1.xml" from the root.
std::string partPath(const std::string& target) {
    if (!target.empty() && target.front() == '/')
        return target.substr(1);
    return "xl/" + target;
}

} // namespace

QString plainNumber(const char* text) {
    // Read with the file format's point whatever the user's locale (strtod would follow it).
    std::string_view digits(text);
    // from_chars accepts neither leading blanks nor '+', so both are stripped here. "+-1" keeps
    // its '+' and is returned unchanged.
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front())))
        digits.remove_prefix(1);
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed, so "12 " or "1,5" come back as they stand.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return QString::fromUtf8(text);
    // Fixed notation at the shortest round-trip precision, so no exponent appears: 1e3 gives
    // "1000".
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

Workbook readXlsx(const QString& path) {
    const SafeZip zip(path);
    if (!zip.contains("xl/workbook.xml"))
        zip.fail(QStringLiteral("это не книга Excel (.xlsx)"));
    const XmlPart book(zip, "xl/workbook.xml");
    std::map<std::string, std::string> targets;
    // External relationships are left out, so a sheet pointing outside the package is skipped
    // below.
    if (zip.contains("xl/_rels/workbook.xml.rels")) {
        const XmlPart rels(zip, "xl/_rels/workbook.xml.rels");
        for (const pugi::xml_node rel : rels.doc().document_element().children())
            if (isElement(rel, "Relationship") && std::string_view(rel.attribute("TargetMode").value()) != "External")
                targets[rel.attribute("Id").value()] = rel.attribute("Target").value();
    }
    WorkbookContext context;
    context.strings = sharedStrings(zip);
    context.dates = dateStyles(zip);
    const pugi::xml_node root = book.doc().document_element();
    // A missing workbookPr or attribute reads false, which is the 1900 date system.
    context.date1904 = childElement(root, "workbookPr").attribute("date1904").as_bool();

    Workbook workbook;
    for (const pugi::xml_node sheet : childElement(root, "sheets").children()) {
        if (!isElement(sheet, "sheet"))
            continue;
        // A sheet with no matching relationship holds no part here and is skipped.
        const auto target = targets.find(attributeOf(sheet, "id").value());
        if (target == targets.end())
            continue;
        const std::string part = partPath(target->second);
        if (!zip.contains(part))
            continue; // a chart sheet or a missing part holds no cells
        workbook.sheets.push_back(readSheet(zip, part, QString::fromUtf8(sheet.attribute("name").value()), context));
    }
    // Even a package whose sheets were all skipped ends in fail, not an empty workbook.
    if (workbook.sheets.empty())
        zip.fail(QStringLiteral("в книге нет ни одного листа"));
    return workbook;
}

} // namespace ravnobor::sheets

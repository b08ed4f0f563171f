/*
 * Writes an ExportCase as an xlsx book with two sheets through the xlsxwriter library: the
 * property list with its price totals, and the totals for each division variant. XlsxBook owns the
 * library's workbook and its three cell formats, and keeps the C numeric locale for its whole
 * life. exportXlsx has the library write a temporary file beside the target, then copies its bytes
 * over the target with writeWhole. The temporary file is removed afterwards, and on failure too.
 */
#include "sheets/XlsxExport.h"

#include "sheets/ExportFile.h"
#include "sheets/ExportTotals.h"
#include "store/CNumericLocale.h"
#include "store/Layout.h"

#include <QFile>

#include <xlsxwriter.h>

#include <cerrno>

namespace ravnobor::sheets {

namespace {

// Goes through Money's plain text in the C locale, so the decimal point parses whatever the user's
// locale is.
double moneyValue(Money money) {
    return money.toPlainText(QLocale::c()).toDouble();
}

// The Excel column letter of a column from 0.
std::string columnName(int column) {
    // Uses the same base-26 counting as columnLetters: column 2 gives "C", and column 26 gives
    // "AA".
    std::string letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), char('A' + (n - 1) % 26));
    return letters;
}

// The spreadsheet library prints numbers with the C library, which follows the user's locale:
// the whole life of the book, from its creation to its close, runs under the "C" numbers.
class XlsxBook {
public:
    // Written to `path`; a failure names `shownPath`, the file the user chose.
    XlsxBook(const QString& path, const QString& shownPath) : m_path(shownPath) {
        // With constant_memory off, rows stay in memory until close, so cells need not be written
        // in row order.
        lxw_workbook_options options{};
        options.constant_memory = LXW_FALSE;
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!m_book)
            throw writeFailed(shownPath, QStringLiteral("книгу не удалось создать"));
        money = workbook_add_format(m_book);
        format_set_num_format(money, "#,##0.00");
        bold = workbook_add_format(m_book);
        format_set_bold(bold);
        boldMoney = workbook_add_format(m_book);
        format_set_bold(boldMoney);
        format_set_num_format(boldMoney, "#,##0.00");
    }
    ~XlsxBook() {
        if (m_book)
            workbook_close(m_book); // only after a failure: the file is thrown away
    }
    lxw_worksheet* sheet(const QString& name) { return workbook_add_worksheet(m_book, name.toUtf8().constData()); }
    void close() {
        // errno is cleared before the close and read right after it, so any system error it
        // reports belongs to this close and not to a later call.
        errno = 0;
        const lxw_error result = workbook_close(m_book);
        const int systemError = errno;
        // Cleared before any throw, so the destructor never closes the book a second time.
        m_book = nullptr;
        if (result != LXW_NO_ERROR)
            throw writeFailedBySystem(m_path, systemError, QString::fromUtf8(lxw_strerror(result)));
    }
    lxw_format* money = nullptr;
    lxw_format* bold = nullptr;
    lxw_format* boldMoney = nullptr;

private:
    // Constructed before the constructor body and destroyed after the destructor body, so every
    // library call, including the close in the destructor, runs under it.
    store::CNumericLocale m_numbers; // holds from before the first library call to after the last
    QString m_path;
    lxw_workbook* m_book = nullptr;
};

void writeText(lxw_worksheet* sheet, int row, int column, const QString& text, lxw_format* format = nullptr) {
    // An empty text leaves the cell blank rather than writing an empty string.
    if (!text.isEmpty())
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), format);
}

void writePropertySheet(XlsxBook& book, const ExportCase& data) {
    lxw_worksheet* sheet = book.sheet(QStringLiteral("Имущество"));
    const QStringList headings = propertyHeadings(data);
    for (int c = 0; c < headings.size(); ++c)
        writeText(sheet, 0, c, headings[c], book.bold);
    std::array<Money, 3> sums{};
    const bool law = usesLaw(data);
    int row = 1;
    for (const ExportItem& item : data.items) {
        // Column A numbers the items from 1, matching the sheet row under the heading.
        worksheet_write_number(sheet, lxw_row_t(row), 0, row, nullptr);
        writeText(sheet, row, 1, item.name);
        for (int p = 0; p < 3; ++p) {
            // An empty price leaves its cell blank and adds nothing to the sum.
            if (item.prices[size_t(p)].isNull())
                continue;
            // Sums are kept as Money and turned into a double only when written.
            sums[size_t(p)] += priceMoney(item, p);
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(2 + p), item.prices[size_t(p)].toDouble(),
                                   book.money);
        }
        writeText(sheet, row, 5, item.valuation);
        writeText(sheet, row, 6, item.notes);
        writeText(sheet, row, 7, receiverText(data, item, 0));
        writeText(sheet, row, 8, receiverText(data, item, 1));
        // The ownership, lien and not-divided columns are written only when usesLaw holds.
        if (law) {
            writeText(sheet, row, 9, store::ownershipText(item.law.owner, data.party1, data.party2));
            if (item.law.lien)
                worksheet_write_number(sheet, lxw_row_t(row), 10, moneyValue(*item.law.lien), book.money);
            if (item.law.notDivided)
                writeText(sheet, row, 11, item.law.notDivided->text());
        }
        ++row;
    }
    // The sums as formulas, with their values cached for readers that do not calculate.
    writeText(sheet, row, 0, QStringLiteral("Итого"), book.bold);
    for (int p = 0; p < 3; ++p) {
        // With no items the range would run backwards, C2:C1, so a plain 0 is written instead.
        if (data.items.empty()) {
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(2 + p), 0, book.boldMoney);
            continue;
        }
        const std::string column = columnName(2 + p);
        // Items sit in Excel rows 2 to row, so three items give "=SUM(C2:C4)" in row 5.
        const std::string formula = "=SUM(" + column + "2:" + column + std::to_string(row) + ")";
        worksheet_write_formula_num(sheet, lxw_row_t(row), lxw_col_t(2 + p), formula.c_str(), book.boldMoney,
                                    moneyValue(sums[size_t(p)]));
    }
    worksheet_set_column(sheet, 1, 1, 40, nullptr);
    worksheet_set_column(sheet, 2, 4, 16, nullptr);
    worksheet_set_column(sheet, 5, 8, 20, nullptr);
}

void writeTotalsSheet(XlsxBook& book, const ExportCase& data, const QLocale& locale) {
    lxw_worksheet* sheet = book.sheet(QStringLiteral("Итоги"));
    const std::vector<TotalsRow> rows = totalsRows(data, locale);
    // There are ten columns. The last five hold the two parties' totals, the target caption from
    // the first row, and each party's line, so the party names appear twice.
    const QStringList headings = {QStringLiteral("Вариант раздела"),
                                  QStringLiteral("Цена"),
                                  QStringLiteral("Всего имущества"),
                                  QStringLiteral("Распределено"),
                                  QStringLiteral("Не распределено"),
                                  data.party1,
                                  data.party2,
                                  rows.empty() ? QString() : rows.front().targetCaption,
                                  data.party1,
                                  data.party2};
    for (int c = 0; c < headings.size(); ++c)
        writeText(sheet, 0, c, headings[c], book.bold);
    int r = 1;
    for (const TotalsRow& row : rows) {
        writeText(sheet, r, 0, row.variant);
        writeText(sheet, r, 1, row.basis);
        // The five sums fill columns C to G.
        for (int s = 0; s < 5; ++s)
            worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(2 + s), moneyValue(row.sums[size_t(s)]), book.money);
        writeText(sheet, r, 7, row.target);
        writeText(sheet, r, 8, row.party1Line);
        writeText(sheet, r, 9, row.party2Line);
        ++r;
    }
    worksheet_set_column(sheet, 0, 1, 24, nullptr);
    worksheet_set_column(sheet, 2, 9, 22, nullptr);
}

} // namespace

void exportXlsx(const ExportCase& data, const QString& path, const QLocale& locale) {
    const QString temporary = temporaryBeside(path);
    try {
        // book lives inside the try, so on a throw it is destroyed, and its file closed, before
        // the catch removes the temporary.
        XlsxBook book(temporary, path);
        writePropertySheet(book, data);
        writeTotalsSheet(book, data, locale);
        book.close();
        // The library writes only by a file name: its file is then written whole in place of the target.
        QFile written(temporary);
        if (!written.open(QIODevice::ReadOnly))
            throw writeFailed(path, written.errorString());
        writeWhole(path, written.readAll());
        QFile::remove(temporary);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

} // namespace ravnobor::sheets

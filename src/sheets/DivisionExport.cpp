/*
 * Produces the division export of a case. Items are read from the property table into ExportItem
 * values, then written as an XLSX book with a property sheet and a totals sheet, or as CSV text of
 * the property sheet. Reading checks every price and item share and turns prices into doubles.
 * receiverText, propertyHeadings and totalsRows derive the texts and sums the sheets show, with
 * one totals row per variant and price basis. XlsxBook holds the spreadsheet library's book and a
 * C numeric locale, and every file reaches its target through writeWhole, the XLSX book by way of
 * a temporary file.
 */
#include "sheets/DivisionExport.h"

#include "board/BoardColumnModel.h"
#include "board/TotalsText.h"
#include "settings/PartyNames.h"
#include "store/BoardStore.h"
#include "store/CNumericLocale.h"
#include "store/CaseSchema.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/ExactAmount.h"
#include "store/FileError.h"
#include "store/ItemLaw.h"
#include "store/ItemValue.h"
#include "store/Layout.h"
#include "store/NumberText.h"
#include "store/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>

namespace ravnobor::sheets {

namespace {

// Stored-row positions of price 1, price 2 and the agreed price, indexed by basis 0 to 2.
constexpr std::array<int, 3> PricePositions = {layout::ColPrice1, layout::ColPrice2, layout::ColAgreedPrice};
// Grid heading positions of name, the three prices, valuation and notes.
constexpr std::array<int, 6> HeadingPositions = {0, 1, 2, 3, 4, 11};

// Parts split by '|' are joined with spaces and the whitespace is collapsed: "A||B  C" becomes "A
// B C".
QString headingText(const QString& heading) {
    return heading.split(u'|', Qt::SkipEmptyParts).join(u' ').simplified();
}

// A price that storedPrice gives no value for becomes a default Money.
Money priceMoney(const ExportItem& item, int basis) {
    return store::storedPrice(item.prices[size_t(basis)], {item.name}).value_or(Money{});
}

// The item's value in the division on the basis, as the board sums it.
Money valueMoney(const ExportItem& item, int basis) {
    // divisionValueMoney applies the item's law to the stored price; when there is no value, the
    // result is a default Money.
    return store::divisionValueMoney(store::storedPrice(item.prices[size_t(basis)], {item.name}), item.law)
        .value_or(Money{});
}

// Only a case that uses ownership, liens or parts gets their three columns; others stay as they were.
bool usesLaw(const ExportCase& data) {
    // Returns at the first item that is personal or whose law changes its value; an empty case
    // does not use the law columns.
    for (const ExportItem& item : data.items)
        if (item.law.isPersonal() || item.law.changesValue())
            return true;
    return false;
}

// The law fields in column order: owner text, lien amount or empty, not-divided text or empty.
QStringList lawFields(const ExportCase& data, const ExportItem& item, const QLocale& locale) {
    return {store::ownershipText(item.law.owner, data.party1, data.party2),
            item.law.lien ? item.law.lien->toPlainText(locale) : QString(),
            item.law.notDivided ? item.law.notDivided->text() : QString()};
}

double moneyValue(Money money) {
    return money.toPlainText(QLocale::c()).toDouble();
}

Error writeFailed(const QString& path, const QString& why) {
    return Error(QStringLiteral("Файл «%1» не удалось записать: %2.").arg(path, why));
}

// The system's own cause in plain words (a full disk, no permission, ...) when it left
// one, else what the library said.
Error writeFailedBySystem(const QString& path, int systemError, const QString& otherwise) {
    const QString words = fileSystemReason(systemError);
    return writeFailed(path, words.isEmpty() ? otherwise : words);
}

// The Excel column letter of a column from 0.
std::string columnName(int column) {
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
        // Options start zeroed, so only constant_memory is set explicitly.
        lxw_workbook_options options{};
        options.constant_memory = LXW_FALSE;
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        // A null book means creation failed; the message names the user's file, not the temporary
        // one.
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
        // errno is cleared before the close and read right after it, so the cause reported is this
        // close's.
        errno = 0;
        const lxw_error result = workbook_close(m_book);
        const int systemError = errno;
        // The pointer is cleared whether or not the close succeeded, so the destructor does not
        // close the book a second time.
        m_book = nullptr;
        if (result != LXW_NO_ERROR)
            throw writeFailedBySystem(m_path, systemError, QString::fromUtf8(lxw_strerror(result)));
    }
    lxw_format* money = nullptr;
    lxw_format* bold = nullptr;
    lxw_format* boldMoney = nullptr;

private:
    store::CNumericLocale m_numbers; // holds from before the first library call to after the last
    QString m_path;
    lxw_workbook* m_book = nullptr;
};

// An empty text leaves the cell blank instead of writing an empty string.
void writeText(lxw_worksheet* sheet, int row, int column, const QString& text, lxw_format* format = nullptr) {
    if (!text.isEmpty())
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), format);
}

// Row 0 holds the headings, items follow from row 1, then the total row. Columns: 0 number, 1
// name, 2 to 4 prices, 5 valuation, 6 notes, 7 and 8 the receivers in each variant, and 9 to 11
// the law columns when the case uses them.
void writePropertySheet(XlsxBook& book, const ExportCase& data) {
    lxw_worksheet* sheet = book.sheet(QStringLiteral("Имущество"));
    const QStringList headings = propertyHeadings(data);
    for (int c = 0; c < headings.size(); ++c)
        writeText(sheet, 0, c, headings[c], book.bold);
    std::array<Money, 3> sums{};
    const bool law = usesLaw(data);
    int row = 1;
    for (const ExportItem& item : data.items) {
        // The item number equals the 0-based row, since items start at row 1.
        worksheet_write_number(sheet, lxw_row_t(row), 0, row, nullptr);
        writeText(sheet, row, 1, item.name);
        for (int p = 0; p < 3; ++p) {
            // A missing price leaves its cell blank and adds nothing to the sum.
            if (item.prices[size_t(p)].isNull())
                continue;
            sums[size_t(p)] += priceMoney(item, p);
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(2 + p), item.prices[size_t(p)].toDouble(),
                                   book.money);
        }
        writeText(sheet, row, 5, item.valuation);
        writeText(sheet, row, 6, item.notes);
        writeText(sheet, row, 7, receiverText(data, item, 0));
        writeText(sheet, row, 8, receiverText(data, item, 1));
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
        // With no items there is no row to sum, so a plain 0 is written.
        if (data.items.empty()) {
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(2 + p), 0, book.boldMoney);
            continue;
        }
        const std::string column = columnName(2 + p);
        // Example: three items fill sheet rows 2 to 4, and row is then 4, giving =SUM(C2:C4) for
        // the first price.
        const std::string formula = "=SUM(" + column + "2:" + column + std::to_string(row) + ")";
        worksheet_write_formula_num(sheet, lxw_row_t(row), lxw_col_t(2 + p), formula.c_str(), book.boldMoney,
                                    moneyValue(sums[size_t(p)]));
    }
    worksheet_set_column(sheet, 1, 1, 40, nullptr);
    worksheet_set_column(sheet, 2, 4, 16, nullptr);
    worksheet_set_column(sheet, 5, 8, 20, nullptr);
}

// One sheet row per totals row: columns 2 to 6 hold the five sums as money, and 7 to 9 the target
// and the two parties' texts. Column 7's heading is the first row's caption, or blank when there
// are no rows.
void writeTotalsSheet(XlsxBook& book, const ExportCase& data, const QLocale& locale) {
    lxw_worksheet* sheet = book.sheet(QStringLiteral("Итоги"));
    const std::vector<TotalsRow> rows = totalsRows(data, locale);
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

// Quotes only a field that contains the delimiter, a quote or a line break, and doubles the quotes
// inside it.
QString csvField(const QString& text, QChar delimiter) {
    if (!text.contains(delimiter) && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A temporary file name beside the target.
QString temporaryBeside(const QString& path) {
    // QTemporaryFile replaces XXXXXX with a unique suffix. Auto-remove is off, so the file stays
    // on disk and the library can write to that name.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        throw writeFailed(path, file.errorString());
    return file.fileName();
}

// The file whole or not at all; a refusal names the file the user chose and the cause.
void writeWhole(const QString& path, const QByteArray& content) {
    // A FileWriteError from opening, writing or committing becomes an error that names the target
    // and carries its reason.
    store::SafeFile file(path);
    try {
        file.open();
        file.write(content);
        file.commit();
    } catch (const store::FileWriteError& e) {
        throw writeFailed(path, e.reason());
    }
}

} // namespace

// The position of each variant's item share column; -1 for a case without it.
std::array<int, 2> itemSharePositions(store::Database& db) {
    // indexOf gives -1 for a missing column, which readExportItems takes as no shares for that
    // variant.
    const QStringList names = store::schema::columnNames(db, layout::PropertyTable);
    return {int(names.indexOf(layout::itemShareColumn(0))), int(names.indexOf(layout::itemShareColumn(1)))};
}

// Null or blank text means no share. Any other text must be a valid share, or the error names the
// item and the text.
std::optional<Share> storedItemShare(const QVariant& stored, const QString& itemName) {
    const QString text = stored.isNull() ? QString() : stored.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (!Share::isValid(text))
        throw Error(QStringLiteral("Доля имущества «%1» не доля: «%2»").arg(itemName, text));
    return Share::parse(text);
}

std::vector<ExportItem> readExportItems(store::Database& db) {
    const std::array<int, 2> sharePositions = itemSharePositions(db);
    // Ordering by rowid keeps the stored order, which the export's item numbers follow.
    store::Statement select = db.prepare(
        QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(store::quoteIdentifier(layout::PropertyTable)));
    const store::ItemLawPositions lawPositions = store::itemLawPositions(db);
    std::vector<ExportItem> items;
    while (select.step()) {
        ExportItem item;
        item.name = select.value(layout::ColName).toString();
        item.law = store::readItemLaw(select, lawPositions, item.name);
        for (size_t p = 0; p < PricePositions.size(); ++p) {
            item.prices[p] = select.value(PricePositions[p]);
            store::storedPrice(item.prices[p], {item.name}); // refuses a price that is no number
            // Non-null prices become doubles, so every sheet sees one type; null stays null and
            // means no price.
            if (!item.prices[p].isNull())
                item.prices[p] = QVariant(item.prices[p].toDouble());
        }
        item.valuation = select.value(layout::ColValuation).toString();
        item.notes = select.value(layout::ColNotes).toString();
        for (int v = 0; v < 2; ++v) {
            item.tags[size_t(v)] = layout::allocationTag(select.value(layout::allocationColumn(v)).toLongLong());
            // A case without the share column leaves that variant's share empty.
            if (sharePositions[size_t(v)] >= 0)
                item.shares[size_t(v)] = storedItemShare(select.value(sharePositions[size_t(v)]), item.name);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// №, six grid headings and the two variants make 9 columns; a case that uses the law columns adds
// three, making 12.
QStringList propertyHeadings(const ExportCase& data) {
    QStringList headings{QStringLiteral("№")};
    for (const int pos : HeadingPositions)
        headings << headingText(data.headings[size_t(pos)]);
    headings << QStringLiteral("Вариант 1") << QStringLiteral("Вариант 2");
    if (usesLaw(data))
        headings << layout::OwnershipColumn << layout::LienColumn << layout::NotDividedColumn;
    return headings;
}

// A personal item shows its owner in both variants. Otherwise an item share names both parties
// with their labels. Otherwise the tag picks party 1, party 2 or "не распределено".
QString receiverText(const ExportCase& data, const ExportItem& item, int variant) {
    if (item.law.isPersonal())
        return store::ownershipText(item.law.owner, data.party1, data.party2);
    if (const std::optional<Share>& share = item.shares[size_t(variant)])
        return QStringLiteral("%1 (%2), %3 (%4)")
            .arg(data.party1, board::shareLabel(*share, true), data.party2, board::shareLabel(*share, false));
    const int tag = item.tags[size_t(variant)];
    return tag == layout::ToParty1 ? data.party1
                                   : (tag == layout::ToParty2 ? data.party2 : QStringLiteral("не распределено"));
}

// Six rows: variant 0 with bases 0, 1, 2, then variant 1 the same. Personal items are left out. A
// shared item's value is split exactly between the parties; otherwise a positive tag adds to party
// 1, a negative one to party 2, and zero to undistributed.
std::vector<TotalsRow> totalsRows(const ExportCase& data, const QLocale& locale) {
    std::vector<TotalsRow> rows;
    for (int variant = 0; variant < 2; ++variant) {
        for (int basis = 0; basis < 3; ++basis) {
            board::TotalsInput input;
            input.currencySuffix = data.currencySuffix;
            input.party1Name = data.party1;
            input.party2Name = data.party2;
            for (const ExportItem& item : data.items) {
                if (item.law.isPersonal())
                    continue; // not divided
                const Money price = valueMoney(item, basis);
                if (const std::optional<Share>& share = item.shares[size_t(variant)]) {
                    input.share1 = input.share1 + store::ExactAmount::partOf(*share, price);
                    input.share2 = input.share2 + store::ExactAmount::otherPartOf(*share, price);
                    continue;
                }
                const int tag = item.tags[size_t(variant)];
                store::ExactAmount& sum = tag > 0 ? input.share1 : (tag < 0 ? input.share2 : input.undistributed);
                sum = sum + price;
            }
            const board::TotalsTexts texts = board::totalsTexts(input, data.share, locale);
            // The five sums go in heading order: all property, distributed, undistributed, party
            // 1, party 2, each rounded to cents.
            const store::ExactAmount distributed = input.share1 + input.share2;
            rows.push_back(
                {settings::variantEntry(variant, data.party1, data.party2),
                 settings::priceBasisEntry(basis, data.party1, data.party2),
                 {(distributed + input.undistributed).roundedToCents(), distributed.roundedToCents(),
                  input.undistributed.roundedToCents(), input.share1.roundedToCents(), input.share2.roundedToCents()},
                 texts.halfCaption,
                 texts.edit20.trimmed(),
                 texts.edit12.trimmed(),
                 texts.edit10.trimmed()});
        }
    }
    return rows;
}

void exportXlsx(const ExportCase& data, const QString& path, const QLocale& locale) {
    // The temporary file is created first, so the library writes there and the target is touched
    // only by writeWhole.
    const QString temporary = temporaryBeside(path);
    try {
        XlsxBook book(temporary, path);
        writePropertySheet(book, data);
        writeTotalsSheet(book, data, locale);
        // The close has to succeed before the file is read, because the library writes the book
        // when it closes.
        book.close();
        // The library writes only by a file name: its file is then written whole in place of the target.
        QFile written(temporary);
        if (!written.open(QIODevice::ReadOnly))
            throw writeFailed(path, written.errorString());
        writeWhole(path, written.readAll());
        QFile::remove(temporary);
    } catch (...) {
        // Any failure removes the temporary file; by this point the book's destructor has already
        // run during unwinding.
        QFile::remove(temporary);
        throw;
    }
}

QByteArray csvText(const ExportCase& data, const QLocale& locale) {
    // Same rule as for the CSV text: with a comma decimal point the delimiter is ';', never the
    // comma.
    const QChar delimiter = locale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
    QString text;
    const auto line = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& field : fields)
            quoted << csvField(field, delimiter);
        text += quoted.join(delimiter) + QStringLiteral("\r\n");
    };
    line(propertyHeadings(data));
    const bool law = usesLaw(data);
    std::array<Money, 3> sums{};
    int number = 0;
    for (const ExportItem& item : data.items) {
        QStringList fields{QString::number(++number), item.name};
        for (int p = 0; p < 3; ++p) {
            fields << store::plainNumberText(item.prices[size_t(p)], locale);
            sums[size_t(p)] += priceMoney(item, p);
        }
        fields << item.valuation << item.notes << receiverText(data, item, 0) << receiverText(data, item, 1);
        if (law)
            fields << lawFields(data, item, locale);
        line(fields);
    }
    QStringList total{QStringLiteral("Итого"), QString()};
    for (const Money& sum : sums)
        total << sum.toPlainText(locale);
    line(total);
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

void exportCsv(const ExportCase& data, const QString& path, const QLocale& locale) {
    writeWhole(path, csvText(data, locale));
}

} // namespace ravnobor::sheets

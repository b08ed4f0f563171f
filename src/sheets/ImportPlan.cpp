/*
 * Turns a read sheet into property items for the case, in steps the caller runs in order.
 * guessHeader decides whether the first row holds headings, guessMapping matches those headings to
 * fields, and planImport checks every row under the mapping, keeping good items and listing
 * skipped rows with their reasons. writeImport then inserts the accepted items in a single writer
 * step. Headings are matched by lower-case Russian word stems, and values get the same refusals as
 * when they are typed.
 */
#include "sheets/ImportPlan.h"

#include "sheets/ImportNumber.h"
#include "store/CaseWriter.h"
#include "store/ItemLaw.h"
#include "store/Layout.h"

#include <QStringList>

namespace ravnobor::sheets {

namespace {

constexpr std::array<int, 3> PriceFields = {FieldPrice1, FieldPrice2, FieldAgreed};

// A negative column, such as a field with no column, or one past the row's end, reads as an empty
// cell, so short rows need no padding.
QString cell(const QStringList& row, int column) {
    return column >= 0 && column < row.size() ? row[column] : QString();
}

bool rowIsEmpty(const QStringList& row) {
    for (const QString& text : row)
        if (!text.trimmed().isEmpty())
            return false;
    return true;
}

// Matching is by substring after lower-casing and collapsing blanks, so "Согласованная цена"
// matches the stem "согласованн". A party name counts only when it is not blank; otherwise an
// empty name would match every heading.
bool headingNames(const QString& heading, ImportField field, const QString& party1, const QString& party2) {
    const QString h = heading.simplified().toLower();
    const auto has = [&h](const char16_t* word) { return h.contains(QString::fromUtf16(word)); };
    const auto hasParty = [&h](const QString& name) {
        return !name.trimmed().isEmpty() && h.contains(name.simplified().toLower());
    };
    switch (field) {
    case FieldName:
        return has(u"наименование") || has(u"имущество") || has(u"название") || has(u"предмет");
    case FieldPrice1:
        return has(u"1 стороны") || has(u"цена 1") || hasParty(party1);
    case FieldPrice2:
        return has(u"2 стороны") || has(u"цена 2") || hasParty(party2);
    case FieldAgreed:
        return has(u"согласованн");
    case FieldValuation:
        return has(u"оценка");
    case FieldNotes:
        return has(u"заметки") || has(u"примечание");
    case FieldOwnership:
        return has(u"принадлежн");
    case FieldLien:
        return has(u"обременен") || has(u"ипотек");
    case FieldNotDivided:
        return has(u"не делится");
    default:
        return false;
    }
}

// A row holds a number when at least one non-blank cell parses with no problem; blank cells are
// ignored.
bool holdsNumber(const QStringList& row) {
    for (const QString& text : row)
        if (!text.trimmed().isEmpty() && importNumber(text).problem == ImportedNumber::None)
            return true;
    return false;
}

// The ownership, lien and not-divided part of a row, with the same refusals as typing them.
void readLaw(const QStringList& row, const ImportMapping& mapping, ImportItem& item, QStringList& reasons) {
    const auto& col = mapping.column;
    const QString owner = cell(row, col[FieldOwnership]).simplified();
    const QString lower = owner.toLower();
    // The party number or the ownership text for that party both count; the name is passed as both
    // parties so the text comes out with this party's name whichever side it is.
    const auto names = [&lower](int party, const QString& name) {
        return lower == QString::number(party) ||
               lower == store::ownershipText(party, name, name).toLower().simplified();
    };
    if (names(layout::PersonalOf1, mapping.party1))
        item.owner = qint64(layout::PersonalOf1);
    else if (names(layout::PersonalOf2, mapping.party2))
        item.owner = qint64(layout::PersonalOf2);
    else if (!owner.isEmpty() && lower != QStringLiteral("общее") && lower != QStringLiteral("0"))
        reasons
            << QStringLiteral("в поле «%1» не «общее» и не «личное» стороны: «%2»").arg(layout::OwnershipColumn, owner);
    const QString lienText = cell(row, col[FieldLien]);
    const ImportedNumber lien = importNumber(lienText);
    // Only a lien that is a number, within range and not negative is kept on the item; each
    // refusal adds its reason instead.
    if (lien.problem == ImportedNumber::NotNumber)
        reasons << QStringLiteral("в поле «%1» не число: «%2»").arg(layout::LienColumn, lienText);
    else if (lien.problem == ImportedNumber::OutOfRange || (!lien.value.isNull() && lien.value.toDouble() < 0))
        reasons
            << QStringLiteral("в поле «%1» число меньше 0 или больше 10^15: «%2»").arg(layout::LienColumn, lienText);
    else
        item.lien = lien.value;
    const QString part = cell(row, col[FieldNotDivided]).trimmed();
    if (part.isEmpty())
        return;
    if (Share::isValid(part))
        item.notDivided = part;
    else
        reasons << QStringLiteral("в поле «%1» не часть: «%2»").arg(layout::NotDividedColumn, part);
}

} // namespace

// Notes is also the label for any field past the known ones.
QString fieldLabel(ImportField field) {
    switch (field) {
    case FieldName:
        return layout::PropertyColumnNames[layout::ColName];
    case FieldPrice1:
        return layout::PropertyColumnNames[layout::ColPrice1];
    case FieldPrice2:
        return layout::PropertyColumnNames[layout::ColPrice2];
    case FieldAgreed:
        return layout::PropertyColumnNames[layout::ColAgreedPrice];
    case FieldValuation:
        return layout::PropertyColumnNames[layout::ColValuation];
    case FieldOwnership:
        return layout::OwnershipColumn;
    case FieldLien:
        return layout::LienColumn;
    case FieldNotDivided:
        return layout::NotDividedColumn;
    default:
        return layout::PropertyColumnNames[layout::ColNotes];
    }
}

// The first row is taken as headings when any of its cells holds a heading word, with party names
// left out. Otherwise it counts as headings only when it has no number and the second row has one:
// "Диван;Шкаф" over "1500;2000" is a header. A one-row sheet without heading words is data.
bool guessHeader(const Sheet& sheet) {
    if (sheet.rows.empty())
        return false;
    const QStringList& first = sheet.rows.front();
    for (const QString& text : first)
        for (int field = 0; field < FieldCount; ++field)
            if (headingNames(text, ImportField(field), {}, {}))
                return true;
    return sheet.rows.size() > 1 && !holdsNumber(first) && holdsNumber(sheet.rows[1]);
}

ImportMapping guessMapping(const Sheet& sheet, bool header, const QString& party1, const QString& party2) {
    ImportMapping mapping;
    mapping.header = header;
    mapping.party1 = party1;
    mapping.party2 = party2;
    // Without headings every field keeps the default column of ImportMapping.
    if (!header || sheet.rows.empty())
        return mapping;
    const QStringList& headings = sheet.rows.front();
    std::vector<bool> taken(size_t(headings.size()), false);
    // Prices first: a heading "Цена 1 стороны Иванова" must not become the name.
    for (const int field : {FieldPrice1, FieldPrice2, FieldAgreed, FieldValuation, FieldNotes, FieldOwnership,
                            FieldLien, FieldNotDivided, FieldName}) {
        // Each field takes the first free column that matches, and a column serves one field at
        // most, so a field with no matching heading keeps its default.
        for (int column = 0; column < headings.size(); ++column) {
            if (taken[size_t(column)] || !headingNames(headings[column], ImportField(field), party1, party2))
                continue;
            mapping.column[size_t(field)] = column;
            taken[size_t(column)] = true;
            break;
        }
    }
    return mapping;
}

ImportPlan planImport(const Sheet& sheet, const ImportMapping& mapping) {
    ImportPlan plan;
    const auto& col = mapping.column;
    // The heading row is skipped; the reported row number is r + 1, so it counts from 1 and
    // includes the header, and the first data row under headings is reported as 2.
    for (size_t r = mapping.header ? 1 : 0; r < sheet.rows.size(); ++r) {
        const QStringList& row = sheet.rows[r];
        if (rowIsEmpty(row))
            continue;
        ImportItem item;
        QStringList reasons;
        item.name = cell(row, col[FieldName]);
        if (item.name.trimmed().isEmpty())
            reasons << QStringLiteral("нет наименования");
        else if (item.name.size() > layout::NameLength) // cut, it would name another thing
            reasons << QStringLiteral("наименование длиннее %1 знаков").arg(layout::NameLength);
        for (size_t p = 0; p < PriceFields.size(); ++p) {
            const QString text = cell(row, col[size_t(PriceFields[p])]);
            const ImportedNumber number = importNumber(text);
            const QString label = fieldLabel(ImportField(PriceFields[p]));
            if (number.problem == ImportedNumber::NotNumber)
                reasons << QStringLiteral("в поле «%1» не число: «%2»").arg(label, text);
            else if (number.problem == ImportedNumber::OutOfRange)
                reasons << QStringLiteral("в поле «%1» число больше 10^15 по модулю: «%2»").arg(label, text);
            // The value is set even after a refusal, since a row with any reason is dropped as a
            // whole.
            item.prices[p] = number.value;
        }
        item.valuation = cell(row, col[FieldValuation]);
        item.notes = cell(row, col[FieldNotes]);
        readLaw(row, mapping, item, reasons);
        // Each row with a reason is skipped, with all of its reasons joined by "; ", and none of
        // its values reach the plan.
        if (reasons.isEmpty())
            plan.items.push_back(std::move(item));
        else
            plan.skipped.push_back({int(r) + 1, reasons.join(QStringLiteral("; "))});
    }
    return plan;
}

void writeImport(store::CaseWriter& writer, const std::vector<ImportItem>& items, const void* origin) {
    using store::CaseTable;
    // Column names come from the writer by position, so the insert uses the table's own names for
    // the layout positions.
    const auto column = [&writer](int pos) { return writer.columnName(CaseTable::Property, pos); };
    const QString name = column(layout::ColName);
    const std::array<QString, 3> prices = {column(layout::ColPrice1), column(layout::ColPrice2),
                                           column(layout::ColAgreedPrice)};
    const QString valuation = column(layout::ColValuation);
    const QString notes = column(layout::ColNotes);
    std::vector<QString> allocations;
    for (int pos = layout::ColAlloc1; pos <= layout::ColAlloc2c; ++pos)
        allocations.push_back(column(pos));
    const auto textOrNull = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };

    QStringList columns{name};
    for (const QString& price : prices)
        columns << price;
    columns << valuation << notes;
    for (const QString& allocation : allocations)
        columns << allocation;
    for (const QString& law : layout::LawColumnNames)
        columns << law;
    // Each row must follow the order of columns: name, three prices, valuation, notes, every
    // allocation set to Undistributed, then owner, lien and not-divided part, which must match the
    // order of LawColumnNames.
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(items.size());
    for (const ImportItem& item : items) {
        std::vector<QVariant> row{item.name};
        row.insert(row.end(), item.prices.begin(), item.prices.end());
        row.push_back(textOrNull(item.valuation));
        row.push_back(textOrNull(item.notes));
        row.insert(row.end(), allocations.size(), QVariant(qint64(layout::Undistributed)));
        row.insert(row.end(), {item.owner, item.lien, item.notDivided});
        rows.push_back(std::move(row));
    }
    // The rows are built before the step opens; the step is labelled with the item count and
    // committed only after insertRows returns.
    store::CaseWriter::Step step(writer, QStringLiteral("импорт (%1)").arg(items.size()), -1, origin);
    writer.insertRows(CaseTable::Property, columns, rows, origin);
    step.commit();
}

} // namespace ravnobor::sheets

/*
 * Reads one row of the property-list dataset into ItemFields and writes ItemFields back, finding
 * each column by its stored name. The ownership, lien and not-divided columns are read and written
 * only when the dataset has an ownership column; the creditor column is handled only when it is
 * present. writeItem checks the prices and law values before it starts an insert or an edit, so
 * bad input throws before the dataset changes state. Any failure while fields are set cancels the
 * row and rethrows, and updateBatch runs only after a successful post.
 */
#include "editor/ItemRecord.h"

#include "store/Dataset.h"
#include "store/Error.h"
#include "store/ItemLaw.h"
#include "store/Layout.h"
#include "store/NumberText.h"

#include <array>
#include <utility>

namespace ravnobor::editor {

namespace {

const QString NameColumn = QStringLiteral("Наименование");
const QString Price1Column = QStringLiteral("Цена 1");
const QString Price2Column = QStringLiteral("Цена 2");
const QString AgreedColumn = QStringLiteral("Согласованная цена");
const QString ValuationColumn = QStringLiteral("Оценка");
const QString NotesColumn = QStringLiteral("Заметки");

// Each entry ties a stored column to the ItemFields text it fills and to the field label used in
// the error message.
struct PriceField {
    const QString* column;
    QString ItemFields::*text;
    const char16_t* label;
};

const std::array<PriceField, 3> PriceFields = {{
    {&Price1Column, &ItemFields::price1, u"Первая сторона"},
    {&Price2Column, &ItemFields::price2, u"Вторая сторона"},
    {&AgreedColumn, &ItemFields::agreedPrice, u"Итоговая согласованная цена"},
}};

// The column is looked up by name on every call.
QString textOf(const store::Dataset& list, int row, const QString& column) {
    return list.value(row, list.columnIndex(column)).toString();
}

// The names are scanned one by one. Optional columns are checked this way before they are read or
// written.
bool hasColumn(const store::Dataset& list, const QString& column) {
    for (int pos = 0; pos < list.columnCount(); ++pos)
        if (list.columnName(pos) == column)
            return true;
    return false;
}

// The ownership column stands for all three law columns, which are read and written together.
bool hasLawColumns(const store::Dataset& list) {
    return hasColumn(list, layout::OwnershipColumn);
}

// The three values as stored; an Error names the field for a text that does not fit.
std::array<QVariant, 3> lawValues(const ItemFields& item) {
    // A common item is stored with a null owner. The lien and not-divided texts go through store
    // conversions that throw for bad input.
    return {item.owner == layout::Common ? QVariant() : QVariant(qint64(item.owner)), store::lienFromText(item.lien),
            store::notDividedFromText(item.notDivided)};
}

// A personal item is undistributed and whole in both variants, for readers that know nothing of ownership.
void writeLaw(store::Dataset& list, const ItemFields& item) {
    const std::array<QVariant, 3> values = lawValues(item);
    for (size_t i = 0; i < values.size(); ++i)
        list.setFieldByName(layout::LawColumnNames[i], values[i]);
    // A common item keeps its allocation and shares as they are.
    if (item.owner == layout::Common)
        return;
    // In variant 0 and variant 1 alike, the allocation becomes Undistributed and the item share
    // becomes null.
    for (int variant = 0; variant < 2; ++variant) {
        list.setFieldByName(layout::PropertyColumnNames[size_t(layout::allocationColumn(variant))],
                            QVariant(qint64(layout::Undistributed)));
        list.setFieldByName(layout::itemShareColumn(variant), QVariant());
    }
}

} // namespace

// A new item starts with "0" in all three prices and a preset valuation; its name, notes and
// remaining fields are left empty or at their defaults.
ItemFields itemForAdding() {
    const QString zero = QStringLiteral("0");
    return {QString(), zero, zero, zero, QStringLiteral("Эксперт"), QString()};
}

ItemFields readItem(const store::Dataset& list, int row, const QLocale& locale) {
    ItemFields item;
    item.name = textOf(list, row, NameColumn);
    for (const PriceField& price : PriceFields)
        item.*price.text = store::plainNumberText(list.value(row, list.columnIndex(*price.column)), locale);
    item.valuation = textOf(list, row, ValuationColumn);
    item.notes = textOf(list, row, NotesColumn);
    if (hasLawColumns(list)) {
        // A null owner converts to 0.
        item.owner = int(list.value(row, list.columnIndex(layout::OwnershipColumn)).toLongLong());
        item.lien = store::plainNumberText(list.value(row, list.columnIndex(layout::LienColumn)), locale);
        item.notDivided = textOf(list, row, layout::NotDividedColumn);
    }
    if (hasColumn(list, layout::CreditorColumn))
        item.creditor = textOf(list, row, layout::CreditorColumn);
    return item;
}

void checkItemPrices(const store::Dataset& list, const ItemFields& item) {
    for (const PriceField& price : PriceFields) {
        const QString& text = item.*price.text;
        try {
            // The conversion is run only to check the text; its result is not used. A failure is
            // thrown again with the field's label and the text as typed.
            list.convertForColumn(list.columnIndex(*price.column), text);
        } catch (const Error&) {
            throw Error(QStringLiteral("В поле «%1» должно быть число (не больше 10^15 по модулю), а введено «%2»")
                            .arg(QString::fromUtf16(price.label), text));
        }
    }
    // Called only for its exceptions: a lien or not-divided text that does not fit throws here.
    lawValues(item);
}

void writeItem(store::Dataset& list, const ItemFields& item, bool adding) {
    // The check comes before insert or edit, so a bad value never leaves the dataset mid-edit.
    checkItemPrices(list, item);
    if (adding)
        list.insert();
    else
        list.edit();
    try {
        list.setFieldByName(NameColumn, item.name);
        for (const PriceField& price : PriceFields)
            list.setFieldByName(*price.column, item.*price.text);
        list.setFieldByName(ValuationColumn, item.valuation);
        list.setFieldByName(NotesColumn, item.notes);
        if (hasLawColumns(list))
            writeLaw(list, item);
        if (hasColumn(list, layout::CreditorColumn))
            list.setFieldByName(layout::CreditorColumn,
                                item.creditor.trimmed().isEmpty() ? QVariant() : QVariant(item.creditor.trimmed()));
        list.post();
    } catch (...) {
        // Any failure, including one from post, cancels the insert or edit before the exception
        // goes on.
        list.cancel();
        throw;
    }
    // This runs only once post has succeeded.
    list.updateBatch();
}

} // namespace ravnobor::editor

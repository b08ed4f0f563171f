/*
 * Builds the comparison as a document: a title, the two parties and the price basis as lines, then
 * one table row per item and the summary lines under the table. The cells reuse compareHeadings,
 * placementText and the agreed and disputed texts, so the document reads as the window's table
 * does.
 */
#include "compare/CompareDocument.h"

#include "documents/AmountWords.h"
#include "documents/DocumentKit.h"

namespace ravnobor::compare {

namespace {

// Column widths in twentieths of a point, together the page's text width: a grouped amount
// and "согласовано" each fit one line.
const std::vector<int> ColumnWidths = {450, 1955, 1650, 1650, 1650, 2000};

} // namespace

QStringList compareHeadings() {
    return {QStringLiteral("№"),         QStringLiteral("Имущество"), QStringLiteral("Вариант 1"),
            QStringLiteral("Вариант 2"), QStringLiteral("Статус"),    QStringLiteral("Стоимость")};
}

documents::DocumentWriter compareDocumentText(const CompareDocumentData& data) {
    documents::DocumentWriter text;
    text.title(CompareDocumentName);
    text.line(QStringLiteral("Сторона 1: ") + data.party1Name);
    text.line(QStringLiteral("Сторона 2: ") + data.party2Name);
    text.line(QStringLiteral("Цена: ") + data.basisText);
    std::vector<documents::TableRow> rows;
    // data.items must point at the item list. Rows are numbered by their place in it, 1 for the
    // first, not by key.
    const std::vector<CompareItem>& items = *data.items;
    for (size_t i = 0; i < items.size(); ++i) {
        const CompareItem& item = items[i];
        // The flag after the six cells is true for a disputed item. The header describes such rows
        // as bold. An item with no value gets an empty value cell.
        rows.push_back(
            {{QString::number(i + 1), item.name, placementText(item.placement[0], data.party1Name, data.party2Name),
              placementText(item.placement[1], data.party1Name, data.party2Name),
              item.agreed ? AgreedText : DisputedText, item.value ? documents::documentNumber(*item.value) : QString()},
             !item.agreed});
    }
    // The six widths and six flags follow the six headings in order. Only the last flag, for the
    // value column, is set.
    text.table({compareHeadings(), ColumnWidths, {false, false, false, false, false, true}, true}, rows);
    for (const QString& line : data.summary)
        text.line(line);
    return text;
}

} // namespace ravnobor::compare

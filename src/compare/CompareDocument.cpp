#include "compare/CompareDocument.h"

#include "documents/DocumentKit.h"

namespace ravnobor::compare {

QStringList compareHeadings() {
    return {QStringLiteral("№"),         QStringLiteral("Имущество"), QStringLiteral("Вариант 1"),
            QStringLiteral("Вариант 2"), QStringLiteral("Оценка"),    QStringLiteral("Стоимость")};
}

documents::WordDocument compareDocument() {
    return documents::documentWithTables({{compareHeadings(), {600, 2655, 1900, 1900, 1100, 1200}}});
}

void fillCompareDocument(documents::WordDocument& document, const CompareDocumentData& data, const QLocale& locale) {
    documents::DocumentWriter writer(document);
    writer.boldLine(CompareDocumentName);
    writer.paragraph(QStringLiteral("Сторона 1: ") + data.party1Name);
    writer.paragraph(QStringLiteral("Сторона 2: ") + data.party2Name);
    writer.paragraph(QStringLiteral("Цена: ") + data.basisText);
    const std::vector<CompareItem>& items = *data.items;
    std::vector<documents::TableRow> rows;
    rows.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const CompareItem& item = items[i];
        rows.push_back(
            {{QString::number(i + 1), item.name, placementText(item.placement[0], data.party1Name, data.party2Name),
              placementText(item.placement[1], data.party1Name, data.party2Name),
              item.agreed ? AgreedText : DisputedText, item.value ? item.value->toText(locale) : QString()},
             !item.agreed});
    }
    writer.table(rows);
    for (const QString& line : data.summary)
        writer.paragraph(line);
}

} // namespace ravnobor::compare

#include "fair/FairDocument.h"

#include "documents/DocumentKit.h"
#include "fair/FairBidsModel.h"

namespace ravnobor::fair {

documents::WordDocument fairDocument(const std::vector<FairItem>& items, const FairResult& result,
                                     const FairNames& names, const QLocale& locale) {
    documents::WordDocument document = documents::documentWithTables(
        {{QStringList{QStringLiteral("№")} + fairHeadings(names), {600, 3055, 1700, 1700, 2300}}});
    documents::DocumentWriter writer(document);
    writer.boldLine(FairDocumentName);
    writer.paragraph(QStringLiteral("Сторона 1: ") + names.party1);
    writer.paragraph(QStringLiteral("Сторона 2: ") + names.party2);
    writer.paragraph(QStringLiteral("Способ: ") + methodText(result.method));
    std::vector<documents::TableRow> rows;
    rows.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        rows.push_back({QStringList{QString::number(i + 1), items[i].name} +
                        fairCells(items[i], result.places[i], names, locale)});
    writer.table(rows);
    for (const QString& line : summaryLines(items, result, names, locale))
        writer.paragraph(line);
    return document;
}

} // namespace ravnobor::fair

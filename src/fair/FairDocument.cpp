/*
 * Builds the printable Word document of a fair division: a bold title, the two parties and the
 * method, a numbered table of the items with their cells from fairCells, and the summary lines
 * below it.
 */
#include "fair/FairDocument.h"

#include "documents/DocumentKit.h"
#include "fair/FairBidsModel.h"

namespace ravnobor::fair {

documents::WordDocument fairDocument(const std::vector<FairItem>& items, const FairResult& result,
                                     const FairNames& names, const QLocale& locale) {
    documents::DocumentWriter writer;
    writer.boldLine(FairDocumentName);
    writer.line(QStringLiteral("Сторона 1: ") + names.party1);
    writer.line(QStringLiteral("Сторона 2: ") + names.party2);
    writer.line(QStringLiteral("Способ: ") + methodText(result.method));
    std::vector<documents::TableRow> rows;
    rows.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        rows.push_back({QStringList{QString::number(i + 1), items[i].name} +
                        fairCells(items[i], result.places[i], names, locale)});
    if (rows.empty()) // the table keeps its one empty row, as a table to fill in
        rows.push_back({});
    // Five column widths: one for the number column and one for each of the four headings.
    writer.table({QStringList{QStringLiteral("№")} + fairHeadings(names), {600, 3055, 1700, 1700, 2300}}, rows);
    for (const QString& line : summaryLines(items, result, names, locale))
        writer.line(line);
    return writer.toWordDocument();
}

} // namespace ravnobor::fair

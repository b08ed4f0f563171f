#include "fair/FairDocument.h"

#include "documents/BlankDocument.h"
#include "documents/WordDocument.h"
#include "fair/FairBidsModel.h"

#include <array>

namespace ravnobor::fair {

namespace {

// Column widths in twentieths of a point, together the blank page's text width.
constexpr std::array<int, 5> ColumnWidths = {600, 3055, 1700, 1700, 2300};

QByteArray cellXml(int width, const QString& text) {
    QByteArray run;
    if (!text.isEmpty())
        run = "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">" + text.toHtmlEscaped().toUtf8() + "</w:t></w:r>";
    return "<w:tc><w:tcPr><w:tcW w:w=\"" + QByteArray::number(width) + "\" w:type=\"dxa\"/></w:tcPr><w:p>" + run +
           "</w:p></w:tc>";
}

// The headings in bold and one empty row that the items fill.
QByteArray tableXml(const QStringList& headings) {
    QByteArray grid;
    QByteArray header;
    QByteArray empty;
    for (size_t i = 0; i < ColumnWidths.size(); ++i) {
        grid += "<w:gridCol w:w=\"" + QByteArray::number(ColumnWidths[i]) + "\"/>";
        header += cellXml(ColumnWidths[i], headings[qsizetype(i)]);
        empty += cellXml(ColumnWidths[i], QString());
    }
    const QByteArray border = "w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    return "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders><w:top " + border + "<w:left " + border +
           "<w:bottom " + border + "<w:right " + border + "<w:insideH " + border + "<w:insideV " + border +
           "</w:tblBorders></w:tblPr><w:tblGrid>" + grid + "</w:tblGrid><w:tr><w:trPr><w:tblHeader/></w:trPr>" +
           header + "</w:tr><w:tr>" + empty + "</w:tr></w:tbl>";
}

} // namespace

documents::WordDocument fairDocument(const std::vector<FairItem>& items, const FairResult& result,
                                     const FairNames& names, const QLocale& locale) {
    documents::OoxmlPackage package = documents::blankDocumentPackage();
    QByteArray xml = package.find("word/document.xml")->data;
    const QByteArray body = "<w:body><w:p/>";
    xml.replace(body, QByteArray(body + tableXml(QStringList{QStringLiteral("№")} + fairHeadings(names)) + "<w:p/>"));
    package.put("word/document.xml", xml);
    documents::WordDocument document = documents::WordDocument::fromPackage(std::move(package));

    document.toggleBold();
    document.typeText(FairDocumentName);
    document.toggleBold();
    const QStringList heading = {QStringLiteral("Сторона 1: ") + names.party1,
                                 QStringLiteral("Сторона 2: ") + names.party2,
                                 QStringLiteral("Способ: ") + methodText(result.method)};
    for (const QString& line : heading) {
        document.typeParagraph();
        document.typeText(line);
    }
    document.goToFirstTable();
    for (int i = 0; i < int(ColumnWidths.size()); ++i)
        document.moveRightCell();
    for (size_t i = 0; i < items.size(); ++i) {
        const QStringList cells =
            QStringList{QString::number(i + 1), items[i].name} + fairCells(items[i], result.places[i], names, locale);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            if (i > 0 || c > 0)
                document.moveRightCell();
            document.typeText(cells[c]);
        }
    }
    document.moveDown();
    const QStringList summary = summaryLines(items, result, names, locale);
    for (qsizetype i = 0; i < summary.size(); ++i) {
        if (i > 0)
            document.typeParagraph();
        document.typeText(summary[i]);
    }
    return document;
}

} // namespace ravnobor::fair

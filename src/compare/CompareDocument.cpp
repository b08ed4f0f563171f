#include "compare/CompareDocument.h"

#include "documents/BlankDocument.h"
#include "documents/WordDocument.h"

#include <array>

namespace ravnobor::compare {

namespace {

// Column widths in twentieths of a point, together the blank page's text width.
constexpr std::array<int, 6> ColumnWidths = {600, 2655, 1900, 1900, 1100, 1200};

QByteArray cellXml(int width, const QString& text) {
    QByteArray run;
    if (!text.isEmpty())
        run = "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">" + text.toHtmlEscaped().toUtf8() + "</w:t></w:r>";
    return "<w:tc><w:tcPr><w:tcW w:w=\"" + QByteArray::number(width) + "\" w:type=\"dxa\"/></w:tcPr><w:p>" + run +
           "</w:p></w:tc>";
}

QByteArray tableXml() {
    const QStringList headings = compareHeadings();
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

void typeLine(documents::WordDocument& document, const QString& text) {
    document.typeText(text);
    document.typeParagraph();
}

void typeBold(documents::WordDocument& document, const QString& text) {
    document.toggleBold();
    document.typeText(text);
    document.toggleBold();
}

} // namespace

QStringList compareHeadings() {
    return {QStringLiteral("№"),         QStringLiteral("Имущество"), QStringLiteral("Вариант 1"),
            QStringLiteral("Вариант 2"), QStringLiteral("Оценка"),    QStringLiteral("Стоимость")};
}

documents::WordDocument compareDocument() {
    documents::OoxmlPackage package = documents::blankDocumentPackage();
    QByteArray xml = package.find("word/document.xml")->data;
    const QByteArray body = "<w:body><w:p/>";
    xml.replace(body, QByteArray(body + tableXml() + "<w:p/>"));
    package.put("word/document.xml", xml);
    return documents::WordDocument::fromPackage(std::move(package));
}

void fillCompareDocument(documents::WordDocument& document, const CompareDocumentData& data, const QLocale& locale) {
    typeBold(document, CompareDocumentName);
    document.typeParagraph();
    typeLine(document, QStringLiteral("Сторона 1: ") + data.party1Name);
    typeLine(document, QStringLiteral("Сторона 2: ") + data.party2Name);
    document.typeText(QStringLiteral("Цена: ") + data.basisText);

    document.goToFirstTable();
    for (int i = 0; i < 6; ++i)
        document.moveRightCell();
    const std::vector<CompareItem>& items = *data.items;
    // A new row takes the formatting of the row above, so bold is switched only where it changes.
    bool rowAboveBold = false;
    for (size_t i = 0; i < items.size(); ++i) {
        const CompareItem& item = items[i];
        const bool bold = !item.agreed;
        const QStringList cells = {QString::number(i + 1),
                                   item.name,
                                   placementText(item.placement[0], data.party1Name, data.party2Name),
                                   placementText(item.placement[1], data.party1Name, data.party2Name),
                                   item.agreed ? AgreedText : DisputedText,
                                   item.value ? item.value->toText(locale) : QString()};
        for (qsizetype c = 0; c < cells.size(); ++c) {
            if (i > 0 || c > 0)
                document.moveRightCell();
            if (bold != rowAboveBold)
                document.toggleBold();
            document.typeText(cells[c]);
        }
        rowAboveBold = bold;
    }
    document.moveDown();
    for (qsizetype i = 0; i < data.summary.size(); ++i) {
        if (i > 0)
            document.typeParagraph();
        document.typeText(data.summary[i]);
    }
}

} // namespace ravnobor::compare

/*
 * Writes WordprocessingML for generated documents. DocumentWriter appends paragraph and table XML
 * to m_body and numbers points as it goes; toWordDocument then places that body into the blank
 * document package. Text passes through runXml, which escapes it and turns tabs and line breaks
 * into their elements. paragraphXml, cellXml, rowXml and tablePropertiesXml build the layers above
 * it.
 */
#include "documents/DocumentKit.h"

#include "documents/AmountWords.h"
#include "documents/BlankDocument.h"

namespace ravnobor::documents {

namespace {

// The header block starts at the middle of the text width of an A4 page.
constexpr int HeaderIndent = 4820;

// The text as a run: tabs and line breaks as their elements, characters XML cannot carry dropped.
QByteArray runXml(const QString& text, bool bold) {
    QByteArray xml = bold ? QByteArrayLiteral("<w:r><w:rPr><w:b/></w:rPr>") : QByteArrayLiteral("<w:r>");
    QString pending;
    // Collects the plain characters between tabs and breaks into one escaped text element; the
    // preserve flag keeps leading and trailing spaces.
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        xml += "<w:t xml:space=\"preserve\">" + pending.toHtmlEscaped().toUtf8() + "</w:t>";
        pending.clear();
    };
    for (const QChar c : text) {
        if (c == u'\t' || c == u'\n') {
            flush();
            xml += c == u'\t' ? "<w:tab/>" : "<w:br/>";
        } else if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
            pending += c;
        }
    }
    flush();
    return xml + "</w:r>";
}

struct ParagraphLook {
    const char* alignment = nullptr; // "center", "both", "right"; none: left
    bool bold = false;
    int leftIndent = 0;
    int firstLineIndent = 0;
};

QByteArray paragraphXml(const QString& text, const ParagraphLook& look) {
    QByteArray properties;
    // The indent element is written only when an indent is set; it then always carries left, as 0
    // when only the first line is indented.
    if (look.leftIndent > 0 || look.firstLineIndent > 0) {
        properties += "<w:ind w:left=\"" + QByteArray::number(look.leftIndent) + "\"";
        if (look.firstLineIndent > 0)
            properties += " w:firstLine=\"" + QByteArray::number(look.firstLineIndent) + "\"";
        properties += "/>";
    }
    if (look.alignment)
        properties += "<w:jc w:val=\"" + QByteArray(look.alignment) + "\"/>";
    QByteArray xml = "<w:p>";
    if (!properties.isEmpty())
        xml += "<w:pPr>" + properties + "</w:pPr>";
    // An empty text gives a paragraph with no run, which emptyLine uses as a blank line.
    if (!text.isEmpty())
        xml += runXml(text, look.bold);
    return xml + "</w:p>";
}

QByteArray cellXml(const QString& text, int width, const ParagraphLook& look) {
    return "<w:tc><w:tcPr><w:tcW w:w=\"" + QByteArray::number(width) + "\" w:type=\"dxa\"/></w:tcPr>" +
           paragraphXml(text, look) + "</w:tc>";
}

QByteArray rowXml(const TableShape& shape, const QStringList& cells, bool heading, bool bold) {
    // The heading row is marked to repeat at the top of each page, and its cells are always bold.
    QByteArray xml = heading ? "<w:tr><w:trPr><w:tblHeader/></w:trPr>" : "<w:tr>";
    for (size_t i = 0; i < shape.widths.size(); ++i) {
        ParagraphLook look{nullptr, bold};
        if (heading && shape.centredHeadings)
            look.alignment = "center";
        else if (!heading && i < shape.rightAligned.size() && shape.rightAligned[i])
            look.alignment = "right";
        // Missing cells come out empty and cells beyond the column count are left out, so every
        // row has exactly one cell per width.
        xml += cellXml(cells.value(qsizetype(i)), shape.widths[i], look);
    }
    return xml + "</w:tr>";
}

// Bordered, of fixed column widths, the heading row repeated on every page.
QByteArray tablePropertiesXml(const TableShape& shape) {
    // The table's width is the sum of its columns, so widths 5000 and 2000 give 7000, in
    // twentieths of a point (dxa).
    int width = 0;
    QByteArray grid;
    for (const int column : shape.widths) {
        grid += "<w:gridCol w:w=\"" + QByteArray::number(column) + "\"/>";
        width += column;
    }
    QByteArray borders;
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        borders += "<w:" + QByteArray(side) + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>";
    return "<w:tblPr><w:tblW w:w=\"" + QByteArray::number(width) + "\" w:type=\"dxa\"/><w:tblBorders>" + borders +
           "</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>" + grid + "</w:tblGrid>";
}

} // namespace

QString amountInFiguresAndWords(Money amount, const QString& currencySuffix, const QLocale& locale) {
    // The figures come from Money::toAmountText in the given locale and the words from
    // amountInWords.
    return QStringLiteral("%1 (%2)").arg(amount.toAmountText(currencySuffix, locale),
                                         amountInWords(amount, currencySuffix));
}

void DocumentWriter::addParagraph(const QString& text, Align align, bool bold, int leftIndent, int firstLineIndent) {
    const char* alignment = align == Align::Centre ? "center" : align == Align::Justify ? "both" : nullptr;
    m_body += paragraphXml(text, {alignment, bold, leftIndent, firstLineIndent});
}

void DocumentWriter::title(const QString& text) {
    addParagraph(text, Align::Centre, true);
}

void DocumentWriter::centred(const QString& text) {
    addParagraph(text, Align::Centre, false);
}

void DocumentWriter::paragraph(const QString& text) {
    // A sentence that ends on an abbreviation ("руб.") takes no second full stop.
    const bool doubled = text.endsWith(QStringLiteral("..")) && !text.endsWith(QStringLiteral("..."));
    addParagraph(doubled ? text.chopped(1) : text, Align::Justify, false, 0, m_paragraphIndent);
}

void DocumentWriter::point(const QString& text) {
    // Each point takes the next number, and subPoint reuses the current one, so sub-points written
    // after point 2 read 2.1., 2.2.
    paragraph(QStringLiteral("%1. %2").arg(++m_points).arg(text));
}

void DocumentWriter::subPoint(int number, const QString& text) {
    paragraph(QStringLiteral("%1.%2. %3").arg(m_points).arg(number).arg(text));
}

void DocumentWriter::line(const QString& text, bool bold) {
    addParagraph(text, Align::Left, bold);
}

void DocumentWriter::headerLine(const QString& text, bool bold) {
    addParagraph(text, Align::Left, bold, HeaderIndent);
}

void DocumentWriter::emptyLine() {
    addParagraph(QString(), Align::Left, false);
}

void DocumentWriter::table(const TableShape& shape, const std::vector<TableRow>& rows) {
    m_body += "<w:tbl>" + tablePropertiesXml(shape) + rowXml(shape, shape.headings, true, true);
    for (const TableRow& row : rows)
        m_body += rowXml(shape, row.cells, false, row.bold);
    m_body += "</w:tbl>";
}

void DocumentWriter::signatures(const QStringList& signers) {
    emptyLine();
    line(QStringLiteral("Подписи сторон:"));
    for (const QString& signer : signers)
        line(signer + QStringLiteral(" ____________________"));
}

WordDocument DocumentWriter::toWordDocument() const {
    // The body goes onto the blank page in place of its one empty paragraph; a body never
    // ends with a table, nor is it empty: word processors want a paragraph there.
    const QByteArray emptyPage = "<w:body><w:p/>";
    QByteArray body = "<w:body>" + m_body;
    if (m_body.isEmpty() || m_body.endsWith("</w:tbl>"))
        body += "<w:p/>";
    OoxmlPackage package = blankDocumentPackage();
    QByteArray page = package.find("word/document.xml")->data;
    package.put("word/document.xml", page.replace(emptyPage, body));
    return WordDocument::fromPackage(std::move(package));
}

} // namespace ravnobor::documents

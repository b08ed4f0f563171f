/*
 * Accumulates WordprocessingML body XML as a court paper is written, one paragraph or table per
 * call in call order, and at the end wraps it in a full document part inside a blank package.
 * Paragraph kinds differ only in indents, alignment and boldness, all set through addParagraph.
 * Text passes through runsXml, which escapes it and turns tabs and line breaks into elements. The
 * body only grows, and toWordDocument can be called any number of times.
 */
#include "court/DraftDocument.h"

#include "documents/BlankDocument.h"

namespace ravnobor::court {

namespace {

// The header block starts at the middle of the text width of an A4 page.
constexpr int HeaderIndent = 4820;
constexpr int FirstLineIndent = 709;

// The text as runs: tabs and line breaks as their elements, characters XML cannot carry dropped.
QByteArray runsXml(const QString& text, bool bold) {
    // Bold is the only run property; plain text gets no rPr at all.
    const QByteArray runProperties = bold ? QByteArrayLiteral("<w:rPr><w:b/></w:rPr>") : QByteArray();
    QByteArray xml = "<w:r>" + runProperties;
    QString pending;
    // Text is buffered until a tab, a line break or the end, so each stretch between them becomes
    // one w:t, and xml:space=preserve keeps spaces at its edges. For "a<tab>b" the run holds a
    // text "a", a tab element and a text "b".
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

QByteArray cellXml(const QString& text, int width, bool bold) {
    QByteArray xml = "<w:tc><w:tcPr><w:tcW w:w=\"" + QByteArray::number(width) + "\" w:type=\"dxa\"/></w:tcPr>";
    // An empty cell still gets an empty paragraph, because a table cell must contain one.
    xml += "<w:p>" + (text.isEmpty() ? QByteArray() : runsXml(text, bold)) + "</w:p></w:tc>";
    return xml;
}

// Single borders on every edge and between cells. The fixed layout makes the grid widths hold
// instead of fitting to the content.
const char* const TableProperties = "<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>"
                                    "<w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                                    "<w:left w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                                    "<w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                                    "<w:right w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                                    "<w:insideH w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                                    "<w:insideV w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                                    "</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr>";

} // namespace

void DraftDocument::addParagraph(const QString& text, Align align, bool bold, int leftIndent, int firstLineIndent) {
    QByteArray properties;
    // w:ind is written only when an indent is set, and then left is always given, even as 0.
    if (leftIndent > 0 || firstLineIndent > 0) {
        properties += "<w:ind w:left=\"" + QByteArray::number(leftIndent) + "\"";
        if (firstLineIndent > 0)
            properties += " w:firstLine=\"" + QByteArray::number(firstLineIndent) + "\"";
        properties += "/>";
    }
    // Left alignment is the default and writes no jc.
    if (align == Align::Centre)
        properties += "<w:jc w:val=\"center\"/>";
    else if (align == Align::Justify)
        properties += "<w:jc w:val=\"both\"/>";
    m_body += "<w:p>";
    if (!properties.isEmpty())
        m_body += "<w:pPr>" + properties + "</w:pPr>";
    // Empty text writes no run, so emptyLine gives a bare paragraph.
    if (!text.isEmpty())
        m_body += runsXml(text, bold);
    m_body += "</w:p>";
}

void DraftDocument::headerLine(const QString& text, bool bold) {
    addParagraph(text, Align::Left, bold, HeaderIndent, 0);
}

void DraftDocument::title(const QString& text) {
    addParagraph(text, Align::Centre, true, 0, 0);
}

void DraftDocument::centred(const QString& text) {
    addParagraph(text, Align::Centre, false, 0, 0);
}

void DraftDocument::paragraph(const QString& text) {
    // A sentence that ends on an abbreviation ("руб.") takes no second full stop.
    const bool doubled = text.endsWith(QStringLiteral("..")) && !text.endsWith(QStringLiteral("..."));
    addParagraph(doubled ? text.chopped(1) : text, Align::Justify, false, 0, FirstLineIndent);
}

void DraftDocument::line(const QString& text, bool bold) {
    addParagraph(text, Align::Left, bold, 0, 0);
}

void DraftDocument::emptyLine() {
    addParagraph(QString(), Align::Left, false, 0, 0);
}

void DraftDocument::table(const QStringList& headings, const std::vector<QStringList>& rows,
                          const std::vector<int>& widths) {
    m_body += "<w:tbl>";
    m_body += TableProperties;
    m_body += "<w:tblGrid>";
    for (const int width : widths)
        m_body += "<w:gridCol w:w=\"" + QByteArray::number(width) + "\"/>";
    m_body += "</w:tblGrid>";
    const auto row = [&](const QStringList& cells, bool bold) {
        // The heading row is marked as a table header, so word processors repeat it on each page a
        // long table crosses.
        m_body += bold ? "<w:tr><w:trPr><w:tblHeader/></w:trPr>" : "<w:tr>";
        // Cells follow widths: a short row is padded with empty cells, and cells beyond the widths
        // are dropped.
        for (size_t i = 0; i < widths.size(); ++i)
            m_body += cellXml(i < size_t(cells.size()) ? cells[qsizetype(i)] : QString(), widths[i], bold);
        m_body += "</w:tr>";
    };
    row(headings, true);
    for (const QStringList& cells : rows)
        row(cells, false);
    m_body += "</w:tbl>";
}

documents::WordDocument DraftDocument::toWordDocument() const {
    // Only word/document.xml is replaced; the rest of the package comes from the blank document.
    documents::OoxmlPackage package = documents::blankDocumentPackage();
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>";
    xml += m_body;
    // A table is never the last thing of a body: word processors want a paragraph after it.
    if (m_body.endsWith("</w:tbl>"))
        xml += "<w:p/>";
    // The section properties come last in the body and set the page size and margins.
    xml += "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" w:right=\"850\" "
           "w:bottom=\"1134\" w:left=\"1701\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/></w:sectPr>"
           "</w:body></w:document>";
    package.put("word/document.xml", xml);
    return documents::WordDocument::fromPackage(std::move(package));
}

QString blank(const QString& what) {
    return QStringLiteral("____________ [%1]").arg(what);
}

} // namespace ravnobor::court

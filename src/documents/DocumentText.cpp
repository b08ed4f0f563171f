/*
 * Builds a Word document body as WordprocessingML from the blocks and tables that DocumentText
 * collected, and puts it into a blank document package. The public methods only append blocks;
 * toWordDocument walks them in order, sending each block to writeParagraph with its alignment,
 * bold and indent, or to writeTable, which uses tableRow and borders. The run helper writes the
 * text, turning a line break into a break within the paragraph. The page is A4, and its margins
 * leave 9355 twentieths of a point of text width, the width the table column widths are measured
 * against.
 */
#include "documents/DocumentText.h"

#include "documents/BlankDocument.h"

#include <QXmlStreamWriter>

namespace ravnobor::documents {

namespace {

const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Writes an empty element holding one w:val attribute, such as <w:jc w:val="center"/>.
void valueElement(QXmlStreamWriter& xml, const QString& name, const QString& value) {
    xml.writeEmptyElement(W, name);
    xml.writeAttribute(W, QStringLiteral("val"), value);
}

// Each line becomes its own w:t element, with w:br between lines: "a\nb" gives t(a), br, t(b).
// xml:space="preserve" keeps leading and trailing spaces, which Word would otherwise drop.
void run(QXmlStreamWriter& xml, const QString& text, bool bold) {
    // A line break inside a block is a break in the run, so one block stays one paragraph.
    const QStringList lines = text.split(u'\n');
    xml.writeStartElement(W, QStringLiteral("r"));
    if (bold) {
        xml.writeStartElement(W, QStringLiteral("rPr"));
        xml.writeEmptyElement(W, QStringLiteral("b"));
        xml.writeEndElement();
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            xml.writeEmptyElement(W, QStringLiteral("br"));
        xml.writeStartElement(W, QStringLiteral("t"));
        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml.writeCharacters(lines[i]);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Word's schema puts ind before jc inside pPr, which is why the indent is written first. A
// first-line indent is always 567, whatever the caller wants. Empty text writes no run, so an
// empty line is a paragraph with only its properties.
void writeParagraph(QXmlStreamWriter& xml, const QString& text, const QString& alignment, bool bold, bool indent) {
    xml.writeStartElement(W, QStringLiteral("p"));
    xml.writeStartElement(W, QStringLiteral("pPr"));
    if (indent) {
        xml.writeEmptyElement(W, QStringLiteral("ind"));
        xml.writeAttribute(W, QStringLiteral("firstLine"), QStringLiteral("567"));
    }
    valueElement(xml, QStringLiteral("jc"), alignment);
    xml.writeEndElement();
    if (!text.isEmpty())
        run(xml, text, bold);
    xml.writeEndElement();
}

void borders(QXmlStreamWriter& xml) {
    // All six edges, outer and inner, get a single line of sz 4, in eighths of a point, so half a
    // point wide.
    xml.writeStartElement(W, QStringLiteral("tblBorders"));
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        xml.writeEmptyElement(W, QString::fromLatin1(side));
        xml.writeAttribute(W, QStringLiteral("val"), QStringLiteral("single"));
        xml.writeAttribute(W, QStringLiteral("sz"), QStringLiteral("4"));
        xml.writeAttribute(W, QStringLiteral("space"), QStringLiteral("0"));
        xml.writeAttribute(W, QStringLiteral("color"), QStringLiteral("auto"));
    }
    xml.writeEndElement();
}

// The heading row gets tblHeader, so Word repeats it at the top of each page the table runs onto.
// Cell c takes widths[c]; table() sizes widths from the headings or the first row.
void tableRow(QXmlStreamWriter& xml, const DocumentTable& table, const QStringList& cells, bool heading, bool bold) {
    xml.writeStartElement(W, QStringLiteral("tr"));
    if (heading) {
        xml.writeStartElement(W, QStringLiteral("trPr"));
        xml.writeEmptyElement(W, QStringLiteral("tblHeader"));
        xml.writeEndElement();
    }
    for (qsizetype c = 0; c < cells.size(); ++c) {
        xml.writeStartElement(W, QStringLiteral("tc"));
        xml.writeStartElement(W, QStringLiteral("tcPr"));
        xml.writeEmptyElement(W, QStringLiteral("tcW"));
        xml.writeAttribute(W, QStringLiteral("w"), QString::number(table.widths[size_t(c)]));
        xml.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
        xml.writeEndElement();
        // Only body cells can be right-aligned. A column past the end of numeric stays
        // left-aligned, and headings are always centred and bold.
        const bool right = !heading && size_t(c) < table.numeric.size() && table.numeric[size_t(c)];
        writeParagraph(xml, cells[c],
                       heading ? QStringLiteral("center") : (right ? QStringLiteral("right") : QStringLiteral("left")),
                       heading || bold, false);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// The properties follow the schema order tblW, tblBorders, tblLayout. Fixed layout keeps the given
// widths rather than letting Word fit the columns to their content. The table width is the sum of
// the columns, in dxa (twentieths of a point).
void writeTable(QXmlStreamWriter& xml, const DocumentTable& table) {
    xml.writeStartElement(W, QStringLiteral("tbl"));
    xml.writeStartElement(W, QStringLiteral("tblPr"));
    xml.writeEmptyElement(W, QStringLiteral("tblW"));
    int total = 0;
    for (int width : table.widths)
        total += width;
    xml.writeAttribute(W, QStringLiteral("w"), QString::number(total));
    xml.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
    borders(xml);
    xml.writeEmptyElement(W, QStringLiteral("tblLayout"));
    xml.writeAttribute(W, QStringLiteral("type"), QStringLiteral("fixed"));
    xml.writeEndElement();
    xml.writeStartElement(W, QStringLiteral("tblGrid"));
    for (int width : table.widths) {
        xml.writeEmptyElement(W, QStringLiteral("gridCol"));
        xml.writeAttribute(W, QStringLiteral("w"), QString::number(width));
    }
    xml.writeEndElement();
    // A table without headings writes no header row. A row past the end of boldRows is plain.
    if (!table.headings.isEmpty())
        tableRow(xml, table, table.headings, true, true);
    for (size_t r = 0; r < table.rows.size(); ++r)
        tableRow(xml, table, table.rows[r], false, r < table.boldRows.size() && table.boldRows[r]);
    xml.writeEndElement();
}

} // namespace

void DocumentText::title(const QString& text) {
    m_blocks.push_back({Kind::Title, text});
}
void DocumentText::centred(const QString& text) {
    m_blocks.push_back({Kind::Centred, text});
}
void DocumentText::paragraph(const QString& text) {
    m_blocks.push_back({Kind::Paragraph, text});
}
void DocumentText::line(const QString& text) {
    m_blocks.push_back({Kind::Line, text});
}
void DocumentText::boldLine(const QString& text) {
    m_blocks.push_back({Kind::Bold, text});
}
void DocumentText::rightLine(const QString& text) {
    m_blocks.push_back({Kind::Right, text});
}
void DocumentText::emptyLine() {
    m_blocks.push_back({Kind::Line, QString()});
}
// Brings widths to the column count: headings, or the first row's cells when that is larger. Added
// columns are 1000 wide and surplus widths are dropped. For example, three headings and widths
// {700} become {700, 1000, 1000}. With no headings and no rows, widths becomes empty.
void DocumentText::table(DocumentTable table) {
    table.widths.resize(size_t(std::max(table.headings.size(), table.rows.empty() ? 0 : table.rows[0].size())), 1000);
    // The block stores the table's index, which is m_tables.size() before the push, so it points
    // at the table moved in on the next line.
    m_blocks.push_back({Kind::Table, QString(), int(m_tables.size())});
    m_tables.push_back(std::move(table));
}

// Empty lines come out as empty strings, so the list keeps the positions the reader sees.
QStringList DocumentText::paragraphs() const {
    QStringList texts;
    for (const Block& block : m_blocks)
        if (block.kind != Kind::Table)
            texts << block.text;
    return texts;
}

// The XML declaration is standalone="yes", and every element sits in the w namespace bound once on
// document.
WordDocument DocumentText::toWordDocument() const {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeNamespace(W, QStringLiteral("w"));
    xml.writeStartElement(W, QStringLiteral("document"));
    xml.writeStartElement(W, QStringLiteral("body"));
    for (const Block& block : m_blocks) {
        // The last block is found by address, since blocks are walked by reference.
        const bool last = &block == &m_blocks.back();
        switch (block.kind) {
        case Kind::Title:
            writeParagraph(xml, block.text, QStringLiteral("center"), true, false);
            break;
        case Kind::Centred:
            writeParagraph(xml, block.text, QStringLiteral("center"), false, false);
            break;
        case Kind::Paragraph:
            writeParagraph(xml, block.text, QStringLiteral("both"), false, true);
            break;
        case Kind::Line:
            writeParagraph(xml, block.text, QStringLiteral("left"), false, false);
            break;
        case Kind::Bold:
            writeParagraph(xml, block.text, QStringLiteral("left"), true, false);
            break;
        case Kind::Right:
            writeParagraph(xml, block.text, QStringLiteral("right"), false, false);
            break;
        case Kind::Table:
            writeTable(xml, m_tables[size_t(block.table)]);
            // Word expects a paragraph between a final table and sectPr, so a trailing table gets
            // an empty one.
            if (last) // the body ends with a paragraph
                writeParagraph(xml, QString(), QStringLiteral("left"), false, false);
            break;
        }
    }
    xml.writeStartElement(W, QStringLiteral("sectPr"));
    // 11906 by 16838 twentieths of a point is an A4 sheet in portrait.
    xml.writeEmptyElement(W, QStringLiteral("pgSz"));
    xml.writeAttribute(W, QStringLiteral("w"), QStringLiteral("11906"));
    xml.writeAttribute(W, QStringLiteral("h"), QStringLiteral("16838"));
    // Text width is 11906 − 1701 − 850 = 9355, the full width that table widths are measured
    // against.
    xml.writeEmptyElement(W, QStringLiteral("pgMar"));
    for (const auto& [name, value] : {std::pair{"top", "1134"},
                                      {"right", "850"},
                                      {"bottom", "1134"},
                                      {"left", "1701"},
                                      {"header", "708"},
                                      {"footer", "708"},
                                      {"gutter", "0"}})
        xml.writeAttribute(W, QString::fromLatin1(name), QString::fromLatin1(value));
    xml.writeEndElement(); // sectPr
    xml.writeEndElement(); // body
    xml.writeEndElement(); // document
    xml.writeEndDocument();
    // The blank package supplies the parts besides the body; only word/document.xml is replaced.
    OoxmlPackage package = blankDocumentPackage();
    package.put("word/document.xml", bytes);
    return WordDocument::fromPackage(std::move(package));
}

} // namespace ravnobor::documents

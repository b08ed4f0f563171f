#include "documents/DocumentKit.h"

#include "documents/AmountWords.h"
#include "documents/BlankDocument.h"

namespace ravnobor::documents {

namespace {

QByteArray cellXml(int width, const QString& text) {
    QByteArray run;
    if (!text.isEmpty())
        run = "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">" + text.toHtmlEscaped().toUtf8() + "</w:t></w:r>";
    return "<w:tc><w:tcPr><w:tcW w:w=\"" + QByteArray::number(width) + "\" w:type=\"dxa\"/></w:tcPr><w:p>" + run +
           "</w:p></w:tc>";
}

// Bordered, of fixed column widths, the heading row repeated on every page.
QByteArray tableXml(const TableShape& shape) {
    QByteArray grid;
    QByteArray header;
    QByteArray empty;
    int width = 0;
    for (size_t i = 0; i < shape.widths.size(); ++i) {
        grid += "<w:gridCol w:w=\"" + QByteArray::number(shape.widths[i]) + "\"/>";
        header += cellXml(shape.widths[i], shape.headings.value(qsizetype(i)));
        empty += cellXml(shape.widths[i], QString());
        width += shape.widths[i];
    }
    const QByteArray border = "w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    return "<w:tbl><w:tblPr><w:tblW w:w=\"" + QByteArray::number(width) + "\" w:type=\"dxa\"/><w:tblBorders><w:top " +
           border + "<w:left " + border + "<w:bottom " + border + "<w:right " + border + "<w:insideH " + border +
           "<w:insideV " + border + "</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>" + grid +
           "</w:tblGrid><w:tr><w:trPr><w:tblHeader/></w:trPr>" + header + "</w:tr><w:tr>" + empty + "</w:tr></w:tbl>";
}

} // namespace

WordDocument documentWithTables(const std::vector<TableShape>& tables) {
    OoxmlPackage package = blankDocumentPackage();
    if (tables.empty())
        return WordDocument::fromPackage(std::move(package));
    QByteArray xml = package.find("word/document.xml")->data;
    const QByteArray body = "<w:body><w:p/>";
    QByteArray content = body;
    for (const TableShape& table : tables)
        content += tableXml(table) + "<w:p/>";
    xml.replace(body, content);
    package.put("word/document.xml", xml);
    return WordDocument::fromPackage(std::move(package));
}

QString amountInFiguresAndWords(Money amount, const QString& currencySuffix, const QLocale& locale) {
    return QStringLiteral("%1 (%2)").arg(amount.toAmountText(currencySuffix, locale),
                                         amountInWords(amount, currencySuffix));
}

void DocumentWriter::startParagraph() {
    if (m_paragraphUsed)
        m_document.typeParagraph();
    m_paragraphUsed = true;
    if (m_afterTitle)
        m_document.setCentred(false);
    m_afterTitle = false;
}

void DocumentWriter::typeBold(const QString& text) {
    m_document.toggleBold();
    m_document.typeText(text);
    m_document.toggleBold();
}

void DocumentWriter::title(const QString& text) {
    startParagraph();
    m_document.setCentred(true);
    typeBold(text);
    m_afterTitle = true;
}

void DocumentWriter::paragraph(const QString& text) {
    startParagraph();
    m_document.typeText(text);
}

void DocumentWriter::boldLine(const QString& text) {
    startParagraph();
    typeBold(text);
}

void DocumentWriter::table(const std::vector<TableRow>& rows) {
    m_document.goToNextTable();
    m_document.moveDown(); // to the empty row under the headings
    // A new row takes the formatting of the row above, so bold is switched only where it changes.
    bool rowAboveBold = false;
    for (size_t r = 0; r < rows.size(); ++r) {
        const TableRow& row = rows[r];
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            if (r > 0 || c > 0)
                m_document.moveRightCell();
            if (row.bold != rowAboveBold)
                m_document.toggleBold();
            m_document.typeText(row.cells[c]);
        }
        rowAboveBold = row.bold;
    }
    m_document.moveDown(); // out of the table's last row
    m_paragraphUsed = false;
    m_afterTitle = false;
}

void DocumentWriter::signatures(const QStringList& signers) {
    paragraph(QString());
    paragraph(QStringLiteral("Подписи сторон:"));
    for (const QString& signer : signers)
        paragraph(signer + QStringLiteral(" ____________________"));
}

} // namespace ravnobor::documents

// The document layer: each operation on small documents made in code, and the two templates.
#include "documents/BlankDocument.h"
#include "documents/DocumentKit.h"
#include "documents/WordDocument.h"
#include "services/DocumentFile.h"
#include "store/Error.h"
#include "support/CaseFixtures.h"
#include "support/Strings.h"
#include "tst_documents_reader.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace ravnobor;
using namespace ravnobor::documents;
using ravnobor::test::DocxReader;
using ravnobor::test::strings;
using namespace Qt::StringLiterals;

namespace {

// DocumentHead and DocumentTail wrap every template body: the head has the XML declaration, the
// w:document root with the WordprocessingML namespace bound to the w prefix, and w:body. The tail
// adds an empty w:sectPr and closes both, so a body given to makeTemplate need only be paragraphs
// and tables.
const QByteArray DocumentHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                                "<w:body>";
const QByteArray DocumentTail = "<w:sectPr/></w:body></w:document>";

// A template whose body is the given WordprocessingML.
QString makeTemplate(const QTemporaryDir& dir, const QByteArray& body, const QString& name = QStringLiteral("t.dotx")) {
    // Starts from the blank document package, so every part except word/document.xml (content
    // types, styles, relationships) comes unchanged from the blank document.
    OoxmlPackage package = blankDocumentPackage();
    package.put("word/document.xml", DocumentHead + body + DocumentTail);
    // Every call with the default name writes the same t.dotx in the shared directory, so each
    // test loads a template before making the next one.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(package.toZip());
    return path;
}

// A table of `rows` rows of three plain cells; the first row's middle cell spans two grid columns.
QByteArray threeColumnTable(int rows) {
    // The grid has four equal columns while the header row has three cells. The middle cell's
    // gridSpan of 2 makes the header cover all four columns (1 + 2 + 1), and each data row has
    // four single-column cells.
    QByteArray xml = "<w:tbl><w:tblGrid><w:gridCol w:w=\"1000\"/><w:gridCol w:w=\"1000\"/><w:gridCol "
                     "w:w=\"1000\"/><w:gridCol w:w=\"1000\"/></w:tblGrid>";
    xml += "<w:tr><w:tc><w:p><w:r><w:t>h1</w:t></w:r></w:p></w:tc>"
           "<w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr><w:p><w:r><w:t>h2</w:t></w:r></w:p></w:tc>"
           "<w:tc><w:p><w:r><w:t>h3</w:t></w:r></w:p></w:tc></w:tr>";
    // Data row r holds cells named c<r><c>, so row 0 reads c00 to c03 and row 1 reads c10 to c13.
    // Tests find cells by these texts.
    for (int r = 0; r < rows; ++r) {
        // Row height, grey shading, right alignment and an italic run are set on every data cell.
        // This lets moveRightAppendsRowsWithFormatting check that appended rows copy each level of
        // formatting from the last row.
        xml += "<w:tr><w:trPr><w:trHeight w:val=\"400\"/></w:trPr>";
        for (int c = 0; c < 4; ++c)
            xml += "<w:tc><w:tcPr><w:shd w:val=\"clear\" w:fill=\"EEEEEE\"/></w:tcPr><w:p><w:pPr><w:jc "
                   "w:val=\"right\"/></w:pPr><w:r><w:rPr><w:i/></w:rPr><w:t>c" +
                   QByteArray::number(r) + QByteArray::number(c) + "</w:t></w:r></w:p></w:tc>";
        xml += "</w:tr>";
    }
    return xml + "</w:tbl>";
}

} // namespace

// Each private slot is one Qt Test case, run in declaration order by the main at the end of the
// file. A slot ending in _data supplies the rows for the test of the same name.
class TestDocumentLayer : public QObject {
    Q_OBJECT
private slots:
    void typedTextIsEscapedAndCleaned_data();
    void typedTextIsEscapedAndCleaned();
    void lineBreakAndBackspace();
    void backspaceJoinsParagraphsButNotCells();
    void outputIsTypedAsDocument();
    void replaceFindsPlaceholderSplitOverRuns();
    void replaceNeverMatchesInsertedText();
    void replaceStartsAtInsertionPoint();
    void replaceOfMissingTextChangesNothing();
    void moveRightAppendsRowsWithFormatting();
    void moveLeftAndDownFollowTheGrid();
    void typingReplacesASelectedCellOnlyWhenAsked();
    void boldToggleOnCellAndInsertionPoint();
    void templatesLandOnFirstDataCell_data();
    void templatesLandOnFirstDataCell();
    void missingOrBrokenTemplateIsAClearError();
    void newFilesAreNumberedAndNeverOverwritten();
    void unwritableFolderIsAClearError();
    void kitWritesParagraphsAroundTables();
    void kitStatesAmountsAndSignatures();

private:
    // Shared by the tests that build templates with makeTemplate; its files last as long as the
    // test object.
    QTemporaryDir m_dir;
};

void TestDocumentLayer::typedTextIsEscapedAndCleaned_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("seen");
    QTest::newRow("markup characters") << "A & B <c> \"q\" 'a'"
                                       << "A & B <c> \"q\" 'a'";
    QTest::newRow("blanks kept") << "  two blanks each side  "
                                 << "  two blanks each side  ";
    QTest::newRow("tab") << "name\tprice"
                         << "name\tprice";
    // \x01, \x1F and \x0B are dropped along with U+FFFF, so only a, z and b remain, in that order.
    QTest::newRow("control characters dropped") << QStringLiteral("a\x01z\x1F\x0B") + QChar(0xFFFF) + u'b' << "azb";
    QTest::newRow("lone surrogate dropped") << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") << "xy";
    QTest::newRow("pair kept") << QString::fromUtf8("Кот 🐈") << QString::fromUtf8("Кот 🐈");
}

void TestDocumentLayer::typedTextIsEscapedAndCleaned() {
    QFETCH(QString, typed);
    QFETCH(QString, seen);
    WordDocument doc = WordDocument::blank();
    doc.typeText(typed);
    // Reading back from the zipped output tests the whole chain: unescaped markup would stop the
    // XML from loading, and parsed() would be false.
    const DocxReader reader(doc.toDocx());
    QVERIFY(reader.parsed());
    QCOMPARE(reader.paragraphs().value(0), seen);
    // Also checked on the raw XML, since a control character could survive somewhere the paragraph
    // text does not show.
    QVERIFY(!reader.xml().contains('\x01'));
}

void TestDocumentLayer::lineBreakAndBackspace() {
    WordDocument doc = WordDocument::blank();
    // The trailing CR LF becomes a line break inside the paragraph, seen in the XML as a w:br
    // element.
    doc.typeText(QStringLiteral("Стол\t1500\r\n"));
    QVERIFY(doc.documentXml().contains("<w:br"));
    doc.typeBackspace(); // the CR LF pair is one break
    QVERIFY(!doc.documentXml().contains("<w:br"));
    // With the break gone, this text joins the same paragraph, giving "Стол\t1500 руб.".
    doc.typeText(QStringLiteral(" руб."));
    doc.typeParagraph();
    // A lone CR inside typed text is a paragraph break, not a line break. The first backspace
    // removes "b" and the second joins the paragraphs again, so "c" follows "a" in the paragraph
    // begun by typeParagraph.
    doc.typeText(QStringLiteral("a\rb"));
    doc.typeBackspace();
    doc.typeBackspace(); // the paragraph break typed as a lone CR
    doc.typeText(QStringLiteral("c"));
    QCOMPARE(DocxReader(doc.toDocx()).paragraphs(), strings({"Стол\t1500 руб.", "ac"}));
}

void TestDocumentLayer::backspaceJoinsParagraphsButNotCells() {
    // A paragraph followed by the one-data-row table; the test checks that backspace never reaches
    // across a cell boundary.
    const QString path = makeTemplate(m_dir, "<w:p><w:r><w:t>before</w:t></w:r></w:p>" + threeColumnTable(1));
    WordDocument doc = WordDocument::fromTemplate(path);
    // goToFirstTable puts the insertion point at the start of the first header cell without
    // selecting it, so the backspace below has nothing to delete.
    doc.goToFirstTable();
    doc.typeBackspace(); // at the start of a cell: nothing to delete
    doc.typeText(QStringLiteral("X"));
    doc.typeBackspace();
    // The second backspace is again at the cell start, so like the first it must leave h1 and the
    // paragraph above the table untouched.
    doc.typeBackspace();
    const DocxReader reader(doc.toDocx());
    // The expected list shows that paragraphs() gives only paragraphs outside tables, so cell text
    // is checked through rows().
    QCOMPARE(reader.paragraphs(), strings({"before"}));
    QCOMPARE(reader.rows().at(0), strings({"h1", "h2", "h3"}));
}

void TestDocumentLayer::outputIsTypedAsDocument() {
    // The output of a built template must be declared as a main document in [Content_Types].xml,
    // not as a template. It must also carry a non-empty styles part.
    const QByteArray docx =
        WordDocument::fromTemplate(ravnobor::test::builtFile(QStringLiteral("Отчет.dotx"))).toDocx();
    const DocxReader reader(docx);
    QCOMPARE(reader.mainContentType(),
             u"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"_s);
    QVERIFY(!reader.part("[Content_Types].xml").contains("template.main"));
    QVERIFY(!reader.part("word/styles.xml").isEmpty());
}

void TestDocumentLayer::replaceFindsPlaceholderSplitOverRuns() {
    // The placeholder <Сторона1> is split over three runs (bold, plain, italic) with proofErr
    // markers between them, yet it must be found in the joined text. Each call replaces one
    // occurrence only, which is why the second call below changes the later placeholder.
    const QString path = makeTemplate(
        m_dir, "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Сторона: &lt;Сто</w:t></w:r>"
               "<w:proofErr w:type=\"spellStart\"/><w:r><w:t>рона</w:t></w:r><w:proofErr w:type=\"spellEnd\"/>"
               "<w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">1&gt; и &lt;Сторона1&gt;.</w:t></w:r></w:p>");
    WordDocument doc = WordDocument::fromTemplate(path);
    doc.replaceInDocument(QStringLiteral("<Сторона1>"), QStringLiteral("Иванов"));
    DocxReader reader(doc.toDocx());
    QCOMPARE(reader.paragraphs().value(0), QStringLiteral("Сторона: Иванов и <Сторона1>."));
    // The replacement took the formatting of the placeholder's first character (bold).
    pugi::xml_document xml;
    // parse_ws_pcdata_single keeps a text node made only of whitespace when it is an element's
    // only child, so a run holding a lone blank is still read.
    xml.load_buffer(reader.xml().constData(), size_t(reader.xml().size()),
                    pugi::parse_default | pugi::parse_ws_pcdata_single);
    bool boldName = false;
    // The flag becomes true only if one run holds exactly "Иванов" and is bold. That shows the
    // replacement sits in a single run with its first character's formatting.
    for (pugi::xml_node r : xml.child("w:document").child("w:body").child("w:p").children("w:r"))
        boldName = boldName || (ravnobor::test::runText(r) == QStringLiteral("Иванов") && ravnobor::test::runIsBold(r));
    QVERIFY(boldName);
    doc.replaceInDocument(QStringLiteral("<Сторона1>"), QStringLiteral("Петров"));
    QCOMPARE(DocxReader(doc.toDocx()).paragraphs().value(0), QStringLiteral("Сторона: Иванов и Петров."));
}

void TestDocumentLayer::replaceNeverMatchesInsertedText() {
    // Both search strings occur in the replacement text, so the test checks that inserted text is
    // excluded from later searches. The first call turns the first <A> into x<A>#7#, and the
    // second finds the template's own second <A>. The third replaces the template's #7#, giving
    // "x<A>#7# y z".
    const QString path = makeTemplate(m_dir, "<w:p><w:r><w:t>&lt;A&gt; &lt;A&gt; #7#</w:t></w:r></w:p>");
    WordDocument doc = WordDocument::fromTemplate(path);
    doc.replaceInDocument(QStringLiteral("<A>"), QStringLiteral("x<A>#7#"));
    doc.replaceInDocument(QStringLiteral("<A>"), QStringLiteral("y"));
    doc.replaceInDocument(QStringLiteral("#7#"), QStringLiteral("z"));
    QCOMPARE(DocxReader(doc.toDocx()).paragraphs().value(0), QStringLiteral("x<A>#7# y z"));
    // Text typed by the program is not matched either, nor text that straddles it.
    WordDocument typed = WordDocument::fromTemplate(makeTemplate(m_dir, "<w:p><w:r><w:t>A&gt;</w:t></w:r></w:p>"));
    typed.typeText(QStringLiteral("<"));
    typed.replaceInDocument(QStringLiteral("<A>"), QStringLiteral("!"));
    QCOMPARE(DocxReader(typed.toDocx()).paragraphs().value(0), QStringLiteral("<A>"));
}

void TestDocumentLayer::replaceStartsAtInsertionPoint() {
    // <P> appears once before the table and once after. With the insertion point inside the table,
    // the search begins there, so only the later <P> becomes "after".
    const QString path = makeTemplate(m_dir, "<w:p><w:r><w:t>&lt;P&gt;</w:t></w:r></w:p>" + threeColumnTable(1) +
                                                 "<w:p><w:r><w:t>&lt;P&gt;</w:t></w:r></w:p>");
    WordDocument doc = WordDocument::fromTemplate(path);
    doc.goToFirstTable();
    // moveDown goes from the header's first cell to the data row's first cell (c00), and
    // moveRightCell then selects c01.
    doc.moveDown();
    doc.moveRightCell(); // a selected cell: the search starts at its start
    doc.replaceInDocument(QStringLiteral("<P>"), QStringLiteral("after"));
    // c02 lies after the selection and is replaced. c01, the selected cell itself, is also
    // reached, because the search starts at the selection's start.
    doc.replaceInDocument(QStringLiteral("c02"), QStringLiteral("C"));
    doc.replaceInDocument(QStringLiteral("c01"), QStringLiteral("C")); // the selected cell itself
    doc.typeText(QStringLiteral("typed"));                             // the selection did not move
    const DocxReader reader(doc.toDocx());
    QCOMPARE(reader.paragraphs(), strings({"<P>", "after"}));
    // c01 reads "typed", not "C": after the replacement the cell was still selected, so typing
    // replaced its whole text.
    QCOMPARE(reader.rows().at(1), strings({"c00", "typed", "C", "c03"}));
}

void TestDocumentLayer::replaceOfMissingTextChangesNothing() {
    const QString path = makeTemplate(m_dir, "<w:p><w:r><w:t>text</w:t></w:r></w:p>");
    WordDocument doc = WordDocument::fromTemplate(path);
    // Snapshot of the XML: searching for absent text and for an empty string must each leave it
    // byte for byte equal.
    const QByteArray before = doc.documentXml();
    doc.replaceInDocument(QStringLiteral("#5#"), QStringLiteral("x"));
    doc.replaceInDocument(QString(), QStringLiteral("x"));
    QCOMPARE(doc.documentXml(), before);
}

void TestDocumentLayer::moveRightAppendsRowsWithFormatting() {
    // A table with one data row of four cells; the loop below starts from that row's first cell.
    WordDocument doc = WordDocument::fromTemplate(makeTemplate(m_dir, threeColumnTable(1)));
    doc.goToFirstTable();
    doc.moveDown(); // first cell of row 1
    // Each moveRightCell from a row's last cell appends a row. So eight moves from c00 pass c01 to
    // c03, then the four cells of a new row 2, then the first cell of row 3. "last" lands there,
    // and the table ends with four rows.
    for (int i = 0; i < 4 * 2; ++i) {
        doc.typeText(QStringLiteral("n%1").arg(i));
        doc.moveRightCell();
    }
    doc.typeText(QStringLiteral("last"));
    const DocxReader reader(doc.toDocx());
    const auto rows = reader.rows();
    QCOMPARE(int(rows.size()), 4);
    QCOMPARE(rows[1], strings({"n0c00", "n1", "n2", "n3"})); // typed at the start of the first cell
    QCOMPARE(rows[2], strings({"n4", "n5", "n6", "n7"}));
    QCOMPARE(rows[3], strings({"last", "", "", ""}));
    // The appended rows carry the last row's row, cell, paragraph and run formatting.
    pugi::xml_node appended = reader.cell(3, 0);
    QCOMPARE(QString::fromUtf8(appended.parent().child("w:trPr").child("w:trHeight").attribute("w:val").value()),
             u"400"_s);
    QCOMPARE(QString::fromUtf8(appended.child("w:tcPr").child("w:shd").attribute("w:fill").value()), u"EEEEEE"_s);
    QCOMPARE(QString::fromUtf8(appended.child("w:p").child("w:pPr").child("w:jc").attribute("w:val").value()),
             u"right"_s);
    QVERIFY(appended.child("w:p").child("w:r").child("w:rPr").child("w:i"));
}

void TestDocumentLayer::moveLeftAndDownFollowTheGrid() {
    WordDocument doc =
        WordDocument::fromTemplate(makeTemplate(m_dir, threeColumnTable(2) + "<w:p><w:r><w:t>below</w:t></w:r></w:p>"));
    doc.goToFirstTable();
    doc.moveRightCell(); // h2 spans grid columns 1 and 2: its middle lies on the border of c11 and c12
    // The "[down]c02" expected below shows that moveDown from h2 lands at the start of c02 (grid
    // column 2) without selecting it.
    doc.moveDown();
    doc.typeText(QStringLiteral("[down]"));
    // Three moves left from c02 reach c01, then c00, then wrap to the header's last cell h3.
    // moveLeftCell selects, so "[left]" replaces h3's text.
    doc.moveLeftCell();
    doc.moveLeftCell();
    doc.moveLeftCell(); // from a row's first cell to the previous row's last
    doc.typeText(QStringLiteral("[left]"));
    // From h3 (grid column 3), the three moves go to row 0's last cell, then row 1's, then out of
    // the table to the start of "below", where "[out]" is typed in front.
    doc.moveDown();
    doc.moveDown();
    doc.moveDown(); // out of the table's last row to the paragraph after it
    doc.typeText(QStringLiteral("[out]"));
    const auto rows = DocxReader(doc.toDocx()).rows();
    QCOMPARE(rows[0], strings({"h1", "h2", "[left]"}));
    QCOMPARE(rows[1], strings({"c00", "c01", "[down]c02", "c03"}));
    QCOMPARE(DocxReader(doc.toDocx()).paragraphs(), strings({"[out]below"}));
}

void TestDocumentLayer::typingReplacesASelectedCellOnlyWhenAsked() {
    WordDocument doc = WordDocument::fromTemplate(makeTemplate(m_dir, threeColumnTable(1)));
    doc.goToFirstTable();
    doc.moveRightCell();
    // Replacing is the default: h2 is selected, so this replaces it, and with the selection gone
    // "+more" is appended.
    doc.typeText(QStringLiteral("replaced"));
    doc.typeText(QStringLiteral("+more")); // the selection is gone once typed over
    doc.moveRightCell();
    // With replacing off, typing in the selected h3 is inserted at its start, giving "before h3".
    doc.setReplaceSelection(false);
    doc.typeText(QStringLiteral("before "));
    // moveDown from h3 reaches c03 in data row 0, and the following moveLeftCell selects c02 with
    // replacing back on.
    doc.moveDown();
    doc.setReplaceSelection(true);
    doc.moveLeftCell();  // from under h3 (c03) to c02
    doc.typeBackspace(); // deletes a selected cell's text
    const auto rows = DocxReader(doc.toDocx()).rows();
    QCOMPARE(rows[0], strings({"h1", "replaced+more", "before h3"}));
    QCOMPARE(rows[1], strings({"c00", "c01", "", "c03"}));
}

void TestDocumentLayer::boldToggleOnCellAndInsertionPoint() {
    // An empty paragraph, then a three-column table whose first cell is empty, second bold and
    // third plain.
    const QString path = makeTemplate(
        m_dir, "<w:p/><w:tbl><w:tblGrid><w:gridCol w:w=\"1\"/><w:gridCol w:w=\"1\"/><w:gridCol w:w=\"1\"/></w:tblGrid>"
               "<w:tr><w:tc><w:p/></w:tc><w:tc><w:p><w:r><w:rPr><w:b/></w:rPr><w:t>bold</w:t></w:r></w:p></w:tc>"
               "<w:tc><w:p><w:r><w:t>plain</w:t></w:r></w:p></w:tc></w:tr></w:tbl>");
    WordDocument doc = WordDocument::fromTemplate(path);
    // Toggling at the insertion point affects only the text typed next. "B" gets w:b and w:bCs,
    // and after the second toggle "p" gets both turned off with w:val="0", as the raw-XML checks
    // at the end show.
    doc.toggleBold();
    doc.typeText(QStringLiteral("B"));
    doc.toggleBold();
    doc.typeText(QStringLiteral("p"));
    doc.goToFirstTable();
    // goToFirstTable lands in the empty first cell, and moveRightCell selects the bold cell;
    // toggling a selected cell flips the whole cell's text.
    doc.moveRightCell();
    doc.toggleBold(); // bold text becomes plain
    doc.moveRightCell();
    doc.toggleBold(); // plain text becomes bold, kept when typing replaces it
    doc.typeText(QStringLiteral("new"));
    const DocxReader reader(doc.toDocx());
    QVERIFY(!ravnobor::test::cellIsBold(reader.cell(0, 1)));
    QCOMPARE(ravnobor::test::cellText(reader.cell(0, 1)), u"bold"_s);
    QVERIFY(ravnobor::test::cellIsBold(reader.cell(0, 2)));
    QCOMPARE(ravnobor::test::cellText(reader.cell(0, 2)), u"new"_s);
    QCOMPARE(reader.paragraphs().value(0), u"Bp"_s);
    QVERIFY(reader.xml().contains("<w:b/><w:bCs/></w:rPr><w:t>B</w:t>"));
    QVERIFY(reader.xml().contains("<w:b w:val=\"0\"/><w:bCs w:val=\"0\"/></w:rPr><w:t>p</w:t>"));
}

// Each row names a built template, how many moveDown steps and whether one moveLeftCell lead from
// the first table's first cell to the first data cell, and that data row's index.
void TestDocumentLayer::templatesLandOnFirstDataCell_data() {
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<int>("linesDown");
    QTest::addColumn<bool>("oneCellLeft");
    QTest::addColumn<int>("firstDataRow");
    QTest::newRow("report") << "Отчет.dotx" << 2 << true << 2;
    QTest::newRow("list") << "Список.dotx" << 1 << false << 1;
}

void TestDocumentLayer::templatesLandOnFirstDataCell() {
    QFETCH(QString, templateFile);
    QFETCH(int, linesDown);
    QFETCH(bool, oneCellLeft);
    QFETCH(int, firstDataRow);
    WordDocument doc = WordDocument::fromTemplate(ravnobor::test::builtFile(templateFile));
    doc.goToFirstTable();
    for (int i = 0; i < linesDown; ++i)
        doc.moveDown();
    if (oneCellLeft)
        doc.moveLeftCell();
    doc.typeText(QStringLiteral("X"));
    const DocxReader reader(doc.toDocx());
    const auto rows = reader.rows();
    // The data row must be the table's last row: firstDataRow + 1 rows in all, so typing appended
    // nothing.
    QCOMPARE(int(rows.size()), firstDataRow + 1);
    QCOMPARE(rows[size_t(firstDataRow)], strings({"X", "", "", "", "", "", ""}));
    // No row above the data row may hold "X", which would happen if the moves stopped in a header
    // row.
    for (int r = 0; r < firstDataRow; ++r)
        QVERIFY(!rows[size_t(r)].contains(QStringLiteral("X")));
}

// Three bad templates must each raise Error: a path with no file, a file that is not a zip
// archive, and a package whose document part is broken XML.
void TestDocumentLayer::missingOrBrokenTemplateIsAClearError() {
    const QString missing = m_dir.filePath(QStringLiteral("Нет.dotx"));
    try {
        WordDocument::fromTemplate(missing);
        QFAIL("no error for a missing template");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Не найден шаблон документа «%1»").arg(missing));
    }
    const QString broken = m_dir.filePath(QStringLiteral("broken.dotx"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a zip archive");
    file.close();
    try {
        WordDocument::fromTemplate(broken);
        QFAIL("no error for a broken template");
    } catch (const Error& e) {
        // Only the prefix is compared, since the message goes on after the file name; QVERIFY2
        // prints the whole message on failure.
        QVERIFY2(e.message().startsWith(QStringLiteral("Шаблон документа «%1» не читается").arg(broken)),
                 qPrintable(e.message()));
    }
    OoxmlPackage noDocument = blankDocumentPackage();
    // The w:p element is opened but never closed, so the package reads but the document XML does
    // not parse.
    noDocument.put("word/document.xml", "<w:document xmlns:w=\"x\"><w:body><w:p>");
    const QString badXml = m_dir.filePath(QStringLiteral("badxml.dotx"));
    QFile bad(badXml);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(noDocument.toZip());
    bad.close();
    QVERIFY_THROWS_EXCEPTION(Error, WordDocument::fromTemplate(badXml));
}

void TestDocumentLayer::newFilesAreNumberedAndNeverOverwritten() {
    QTemporaryDir dir;
    // The folder does not exist yet, so the first save must create it.
    const QString folder = dir.filePath(QStringLiteral("Равнобор"));
    const QByteArray docx = WordDocument::blank().toDocx();
    const QString first = saveAsNewDocument(docx, folder, QStringLiteral("Общий список имущества"));
    QCOMPARE(first, folder + QStringLiteral("/Общий список имущества.docx"));
    // A file the user keeps under the next name is left alone.
    QFile kept(folder + QStringLiteral("/Общий список имущества (2).docx"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("the user's own");
    kept.close();
    const QString third = saveAsNewDocument(docx, folder, QStringLiteral("Общий список имущества"));
    QCOMPARE(third, folder + QStringLiteral("/Общий список имущества (3).docx"));
    QCOMPARE(ravnobor::test::fileBytes(kept.fileName()), QByteArray("the user's own"));
    QCOMPARE(ravnobor::test::fileBytes(first), docx);
    // Exactly three files: the first save, the user's file and the third save. Hidden files are
    // counted too, so a leftover temporary file would fail this check.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3); // nothing half-written left
}

void TestDocumentLayer::unwritableFolderIsAClearError() {
    QTemporaryDir dir;
    // A folder that cannot be made: its parent is a file.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = blocker.fileName() + QStringLiteral("/Равнобор");
    try {
        saveAsNewDocument("x", folder, QStringLiteral("Документ"));
        QFAIL("no error for a folder that cannot be made");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Не удалось создать папку документов «%1»").arg(folder));
    }
    // Permissions do not stop the superuser, so the rest of the test is skipped when run as root.
    if (::geteuid() == 0)
        QSKIP("folder permissions do not bind the superuser");
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked));
    // The owner can read and enter the folder but not write to it, so saving a new file there must
    // fail.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY_THROWS_EXCEPTION(Error, saveAsNewDocument("x", locked, QStringLiteral("Документ")));
    // Write permission is restored before listing the folder, which must be empty: the failed save
    // left no partial file.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(QDir(locked).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A title, lines, two tables (one row bold) and text between and after: each piece where it belongs.
void TestDocumentLayer::kitWritesParagraphsAroundTables() {
    DocumentWriter writer;
    writer.title(u"Соглашение"_s);
    writer.paragraph(u"Сторона 1: Иванов"_s);
    // Each table takes a header (cell texts and column widths) and a list of rows. A row whose
    // second field is true is bold, so only "Дача" is bold apart from the header.
    writer.table({strings({"№", "Имущество"}), {700, 8655}},
                 {{strings({"1", "Квартира"})}, {strings({"2", "Дача"}), true}, {strings({"3", "Гараж"})}});
    writer.boldLine(u"Долги:"_s);
    // {{}} is one row with no texts; the reader shows it as two empty cells, one per header
    // column.
    writer.table({strings({"Долг", "Сумма"}), {6000, 3355}}, {{}});
    writer.paragraph(u"Итого"_s);
    const DocxReader reader(writer.toWordDocument().toDocx());
    QVERIFY(reader.parsed());
    QCOMPARE(reader.paragraphs(), strings({"Соглашение", "Сторона 1: Иванов", "Долги:", "Итого"}));
    QCOMPARE(reader.rows(0), (std::vector<QStringList>{strings({"№", "Имущество"}), strings({"1", "Квартира"}),
                                                       strings({"2", "Дача"}), strings({"3", "Гараж"})}));
    QCOMPARE(reader.rows(1), (std::vector<QStringList>{strings({"Долг", "Сумма"}), strings({"", ""})}));
    for (int column = 0; column < 2; ++column) {
        QVERIFY(ravnobor::test::cellIsBold(reader.cell(0, column)));
        QVERIFY(!ravnobor::test::cellIsBold(reader.cell(1, column)));
        QVERIFY(ravnobor::test::cellIsBold(reader.cell(2, column)));
        QVERIFY(!ravnobor::test::cellIsBold(reader.cell(3, column)));
    }
    // Only the title is centred; the bold line is bold and aligned left.
    const pugi::xml_node body = reader.table(0).parent();
    std::vector<QString> centred;
    std::vector<bool> bold;
    for (pugi::xml_node p : body.children("w:p")) {
        if (QString::fromUtf8(p.child("w:pPr").child("w:jc").attribute("w:val").value()) == u"center"_s)
            centred.push_back(ravnobor::test::paragraphText(p));
        // A paragraph counts as bold when its first run is bold. The expected true, false, true,
        // false marks the title and the bold line.
        bold.push_back(p.child("w:r") && ravnobor::test::runIsBold(p.child("w:r")));
    }
    QCOMPARE(centred, std::vector<QString>{u"Соглашение"_s});
    QCOMPARE(bold, (std::vector<bool>{true, false, true, false}));
}

void TestDocumentLayer::kitStatesAmountsAndSignatures() {
    // The expected text shows figures with the ru_RU decimal comma, then the currency label. In
    // brackets, the whole roubles are written in words while the kopecks stay as digits.
    QCOMPARE(amountInFiguresAndWords(Money::fromDecimalText(u"4207824.63"_s), u"руб."_s, QLocale(u"ru_RU"_s)),
             u"4207824,63 руб. (четыре миллиона двести семь тысяч восемьсот двадцать четыре рубля 63 копейки)"_s);
    DocumentWriter writer;
    writer.paragraph(u"Текст"_s);
    // Following the expected list, signatures adds an empty paragraph and a heading line. It then
    // adds one line per name, ending in an underscore line to sign on.
    writer.signatures(strings({"Иванов И. И.", "Иванова А. П."}));
    QCOMPARE(DocxReader(writer.toWordDocument().toDocx()).paragraphs(),
             strings({"Текст", "", "Подписи сторон:", "Иванов И. И. ____________________",
                      "Иванова А. П. ____________________"}));
}

// QTEST_GUILESS_MAIN runs every test slot under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestDocumentLayer)
#include "tst_documents_layer.moc"

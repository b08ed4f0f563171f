#pragma once

#include "documents/WordDocument.h"
#include "store/Money.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

// The pieces every document of ours is made of, so that a document is a page of content:
//
//     DocumentWriter writer;
//     writer.title("Соглашение");
//     writer.paragraph("Стороны договорились о следующем: …");
//     writer.table({{"№", "Имущество"}, {700, 8655}}, {{{"1", "Квартира"}}});
//     writer.line("Итого …");
//     writer.signatures({"Иванов И. И.", "Иванова А. П."});
//     handOverDocument(writer.toWordDocument().toDocx(), …);
//
// A document is written top to bottom, one paragraph or table per call, on an A4 page.
namespace ravnobor::documents {

// A table of a document: the headings, bold in the first row, which repeats at the top of
// each page, and the column widths in twentieths of a point (9355 together fill the page's
// text width).
struct TableShape {
    QStringList headings;
    std::vector<int> widths;
    std::vector<bool> rightAligned = {}; // columns of amounts, by index; the headings stay as they are
    bool centredHeadings = false;
};

// One row of a table: its cells left to right, all bold when the row must stand out.
struct TableRow {
    QStringList cells;
    bool bold = false;
};

// The amount as a legal document states it: "4207824,63 руб. (четыре миллиона двести семь
// тысяч восемьсот двадцать четыре рубля 63 копейки)".
QString amountInFiguresAndWords(Money amount, const QString& currencySuffix, const QLocale& locale = QLocale());

// First-line indents of running text, in twentieths of a point: 1,25 cm as court papers
// have it, 1 cm in the notary's agreement.
constexpr int CourtParagraphIndent = 709;
constexpr int AgreementParagraphIndent = 567;

// Writes a document from its start. A text's tabs and line breaks stay tabs and line
// breaks within its paragraph; characters a document cannot hold are dropped.
class DocumentWriter {
public:
    explicit DocumentWriter(int paragraphIndent = CourtParagraphIndent) : m_paragraphIndent(paragraphIndent) {}

    void title(const QString& text);   // centred, bold
    void centred(const QString& text); // centred, plain
    // Running text: justified with a first-line indent; a full stop after an abbreviation
    // ("руб.") is not doubled.
    void paragraph(const QString& text);
    // Running text numbered as the points of an agreement or a claim: "1. …", and "1.2. …"
    // under the last point.
    void point(const QString& text);
    void subPoint(int number, const QString& text);
    // A line at the left margin, not indented (headings of a part, signature lines).
    void line(const QString& text, bool bold = false);
    void boldLine(const QString& text) { line(text, true); }
    // A line of the header block at the right half of the page (a court paper's addressee and parties).
    void headerLine(const QString& text, bool bold = false);
    void emptyLine();
    // A bordered table of fixed column widths: the headings in bold, then the rows.
    void table(const TableShape& shape, const std::vector<TableRow>& rows);
    // An empty line, "Подписи сторон:" and a line to sign for each signer: "Иванов И. И. ____________________".
    void signatures(const QStringList& signers);

    WordDocument toWordDocument() const;

private:
    enum class Align { Left, Centre, Justify };
    void addParagraph(const QString& text, Align align, bool bold, int leftIndent = 0, int firstLineIndent = 0);

    int m_paragraphIndent;
    int m_points = 0;
    QByteArray m_body;
};

} // namespace ravnobor::documents

#pragma once

#include "documents/WordDocument.h"
#include "store/Money.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

// The pieces every document of ours is made of, so that a document is a page of content:
//
//     WordDocument document = documentWithTables({{{"№", "Имущество"}, {700, 8655}}});
//     DocumentWriter writer(document);
//     writer.title("Соглашение");
//     writer.paragraph("Сторона 1: …");
//     writer.table({{{"1", "Квартира"}}});
//     writer.paragraph("Итого …");
//     writer.signatures({"Иванов И. И.", "Иванова А. П."});
//
// A document is written top to bottom; its tables are laid out on the page beforehand
// (documentWithTables) because typing fills a table but cannot make one.
namespace ravnobor::documents {

// A table of a document: the headings, bold in the first row, which repeats at the top of
// each page, and the column widths in twentieths of a point (9355 together fill the blank
// page's text width).
struct TableShape {
    QStringList headings;
    std::vector<int> widths;
};

// One row of a table as typed: its cells left to right, all bold when the row must stand out.
struct TableRow {
    QStringList cells;
    bool bold = false;
};

// The blank page with these tables in order, each with its headings and one empty row that
// the rows fill, an empty paragraph before each table and after the last. No tables: the blank page.
WordDocument documentWithTables(const std::vector<TableShape>& tables = {});

// The amount as a legal document states it: "4207824,63 руб. (четыре миллиона двести семь
// тысяч восемьсот двадцать четыре рубля 63 копейки)".
QString amountInFiguresAndWords(Money amount, const QString& currencySuffix, const QLocale& locale = QLocale());

// Writes into a document from its start, one paragraph per call: the first call fills the
// page's empty first paragraph, each later one starts a paragraph of its own, so no document
// ends with an empty paragraph. Text written before the first table stands above it.
class DocumentWriter {
public:
    explicit DocumentWriter(WordDocument& document) : m_document(document) {}

    // A centred bold title; the paragraphs after it are aligned left again.
    void title(const QString& text);
    // A plain paragraph; an empty text makes an empty line.
    void paragraph(const QString& text);
    // A paragraph in bold, aligned left.
    void boldLine(const QString& text);
    // The rows into the next table of the page, under its headings; writing goes on below the table.
    void table(const std::vector<TableRow>& rows);
    // An empty line, "Подписи сторон:" and a line to sign for each signer: "Иванов И. И. ____________________".
    void signatures(const QStringList& signers);

private:
    void startParagraph();
    void typeBold(const QString& text);

    WordDocument& m_document;
    bool m_paragraphUsed = false;
    bool m_afterTitle = false;
};

} // namespace ravnobor::documents

#pragma once

#include "documents/WordDocument.h"

#include <QString>
#include <QStringList>

#include <vector>

// A document of our own composed as blocks (a centred title, paragraphs, a table, the
// signatures) and then written as one Word document; the text a test or another document
// reads back is the same as the reader sees.
namespace ravnobor::documents {

struct DocumentTable {
    QStringList headings;
    std::vector<QStringList> rows;
    std::vector<int> widths;    // in twentieths of a point; the page's text width is 9355
    std::vector<bool> numeric;  // right-aligned columns
    std::vector<bool> boldRows; // rows in bold, by index into rows; none when empty
};

class DocumentText {
public:
    void title(const QString& text);     // centred, bold
    void centred(const QString& text);   // centred, plain
    void paragraph(const QString& text); // justified, first line indented
    void line(const QString& text);      // left, no indent
    void boldLine(const QString& text);  // left, bold
    void rightLine(const QString& text); // right-aligned, a header's line
    void emptyLine();
    void table(DocumentTable table);

    // Every paragraph outside tables, in order, as a reader sees it.
    QStringList paragraphs() const;
    const std::vector<DocumentTable>& tables() const { return m_tables; }

    WordDocument toWordDocument() const;

private:
    enum class Kind { Title, Centred, Paragraph, Line, Bold, Right, Table };
    struct Block {
        Kind kind;
        QString text;
        int table = -1;
    };
    std::vector<Block> m_blocks;
    std::vector<DocumentTable> m_tables;
};

} // namespace ravnobor::documents

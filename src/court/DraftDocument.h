#pragma once

#include "documents/WordDocument.h"

#include <QString>
#include <QStringList>

#include <vector>

// A court paper laid out as lawyers lay it out: a header block at the right, centred
// titles, justified paragraphs with a first-line indent, a bordered table. Built whole
// and then handed over as a word-processor document.
namespace ravnobor::court {

class DraftDocument {
public:
    // A line of the header block at the right half of the page.
    void headerLine(const QString& text, bool bold = false);
    void title(const QString& text);   // centred, bold
    void centred(const QString& text); // centred, plain
    // Running text: justified with a first-line indent; a full stop after an abbreviation is dropped.
    void paragraph(const QString& text);
    // A line at the left margin, not indented (headings of a part, signature lines).
    void line(const QString& text, bool bold = false);
    void emptyLine();
    // A bordered table: a bold heading row, then the rows; widths in twentieths of a point.
    void table(const QStringList& headings, const std::vector<QStringList>& rows, const std::vector<int>& widths);

    documents::WordDocument toWordDocument() const;
    // The body's XML, for inspection.
    QByteArray bodyXml() const { return m_body; }

private:
    enum class Align { Left, Centre, Justify };
    void addParagraph(const QString& text, Align align, bool bold, int leftIndent, int firstLineIndent);

    QByteArray m_body;
};

// The blank a lawyer fills by hand, named: "____________ [дата рождения истца]".
QString blank(const QString& what);

} // namespace ravnobor::court

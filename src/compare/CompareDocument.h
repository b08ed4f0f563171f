#pragma once

#include "compare/CompareItems.h"

#include <QLocale>
#include <QStringList>

#include <vector>

namespace ravnobor::documents {
class WordDocument;
}

namespace ravnobor::compare {

inline const QString CompareDocumentName = QStringLiteral("Сравнение вариантов");

// The table's headings, as the window's table has them.
QStringList compareHeadings();

struct CompareDocumentData {
    QString party1Name;
    QString party2Name;
    QString basisText; // "согласованная", "цена стороны 1", ...
    const std::vector<CompareItem>* items = nullptr;
    QStringList summary;
};

// A blank document with the comparison table: the headings and one empty row.
documents::WordDocument compareDocument();

// The title, the parties, the basis, every item in a row of the table (the disputed ones
// in bold) and the summary lines under it.
void fillCompareDocument(documents::WordDocument& document, const CompareDocumentData& data,
                         const QLocale& locale = QLocale());

} // namespace ravnobor::compare

#pragma once

#include "compare/CompareItems.h"

#include <QLocale>
#include <QStringList>

#include <vector>

namespace ravnobor::documents {
class DocumentWriter;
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

// The centred title, the parties, the basis, every item in a row of the table (the disputed
// ones in bold, values grouped as in our documents) and the summary lines under it.
documents::DocumentWriter compareDocumentText(const CompareDocumentData& data);

} // namespace ravnobor::compare

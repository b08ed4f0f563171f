#pragma once

#include "fair/FairDivision.h"
#include "fair/FairSummary.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace ravnobor::documents {
class WordDocument;
}

namespace ravnobor::fair {

inline const QString FairDocumentName = QStringLiteral("Раздел по ценам сторон");

// The title, the parties, the method in plain words, every item in a row of the table
// (both values and who receives it) and the summary under it.
documents::WordDocument fairDocument(const std::vector<FairItem>& items, const FairResult& result,
                                     const FairNames& names, const QLocale& locale = QLocale());

} // namespace ravnobor::fair

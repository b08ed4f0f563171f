#pragma once

#include "court/CourtCase.h"
#include "documents/DocumentKit.h"

// The statement of claim for the division of common property, drafted from the case for
// the chosen plaintiff and the current variant.
namespace ravnobor::court {

// Writes the statement into the document; what the case lacks is left blank and named in `missing`.
void writeStatementOfClaim(documents::DocumentWriter& document, const CourtCase& courtCase, MissingFacts& missing);

inline const QString StatementName = QStringLiteral("Исковое заявление");

} // namespace ravnobor::court

#pragma once

#include "court/CourtCase.h"
#include "documents/DocumentKit.h"

// The settlement the parties put before the court: the division of the variant as its terms.
namespace ravnobor::court {

void writeSettlement(documents::DocumentWriter& document, const CourtCase& courtCase, MissingFacts& missing);

inline const QString SettlementName = QStringLiteral("Мировое соглашение");

} // namespace ravnobor::court

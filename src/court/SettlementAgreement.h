#pragma once

#include "court/CourtCase.h"
#include "court/DraftDocument.h"

// The settlement the parties put before the court: the division of the variant as its terms.
namespace ravnobor::court {

void writeSettlement(DraftDocument& document, const CourtCase& courtCase, MissingFacts& missing);

inline const QString SettlementName = QStringLiteral("Мировое соглашение");

} // namespace ravnobor::court

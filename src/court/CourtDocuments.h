#pragma once

#include "court/VariantDivision.h"
#include "documents/DocumentKit.h"
#include "documents/WordDocument.h"

#include <QDate>
#include <QLocale>

// The two documents for the court and the notary, typed into a new document.
namespace ravnobor::court {

struct ClaimCalculationData {
    CaseParties parties;
    int plaintiff = 1; // 1 or 2
    VariantDivision division;
    Money claimPrice; // as the user settled it in the window; above zero
    ClaimMethod method = ClaimMethod::ClaimedAssets;
    Share caseShare;
    QString currencySuffix;
    QDate date;
};

// The method as the claim window offers it.
QString claimMethodText(ClaimMethod method);
documents::DocumentWriter claimCalculationText(const ClaimCalculationData& data, const QLocale& locale = QLocale());

struct AgreementData {
    CaseParties parties;
    VariantDivision division;
    QString currencySuffix;
};

// "…супругов" unless a party is an entity or the case's description speaks of no spouses.
QString agreementTitle(const CaseParties& parties);
documents::DocumentWriter agreementText(const AgreementData& data);

inline const QString ClaimCalculationName = QStringLiteral("Расчёт цены иска");
inline const QString AgreementName = QStringLiteral("Соглашение о разделе имущества");

} // namespace ravnobor::court

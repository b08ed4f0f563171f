#pragma once

#include "court/VariantDivision.h"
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
    QString currencySuffix;
    QDate date;
};

// A document with the table of claimed items, ready for fillClaimCalculation.
documents::WordDocument claimCalculationDocument();
void fillClaimCalculation(documents::WordDocument& document, const ClaimCalculationData& data,
                          const QLocale& locale = QLocale());

struct AgreementData {
    CaseParties parties;
    VariantDivision division;
    QString currencySuffix;
};

// "…супругов" unless a party is an entity or the case's description speaks of no spouses.
QString agreementTitle(const CaseParties& parties);
void fillAgreement(documents::WordDocument& document, const AgreementData& data, const QLocale& locale = QLocale());

inline const QString ClaimCalculationName = QStringLiteral("Расчёт цены иска");
inline const QString AgreementName = QStringLiteral("Соглашение о разделе имущества");

} // namespace ravnobor::court

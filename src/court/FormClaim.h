#pragma once

#include "court/VariantDivision.h"
#include "services/HelpBook.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ravnobor {

class RadioGroup;

// "Цена иска и госпошлина": the claim price for the chosen plaintiff, prefilled from the
// current division variant and open to change, and the fees for it, recomputed as the
// user types.
class FormClaim final : public QDialog {
    Q_OBJECT
public:
    FormClaim(HelpBook help, QWidget* parent);

    // Before each showing: the variant, the parties' names and the case's currency.
    void prepare(court::VariantDivision division, const QString& party1Name, const QString& party2Name,
                 const QString& currencySuffix, const Share& caseShare = Share());

    int plaintiff() const; // 1 or 2
    court::ClaimMethod method() const;
    std::optional<Money> claimPrice() const;
    const court::VariantDivision& division() const { return m_division; }

    RadioGroup* RadioPlaintiff = nullptr;
    RadioGroup* RadioClaimMethod = nullptr;
    QLabel* LabelOtherMethod = nullptr; // the claim price by the method not chosen
    QLineEdit* EditClaimPrice = nullptr;
    QLabel* LabelClaimProblem = nullptr; // what is wrong with the typed price
    QLineEdit* EditCourtFee = nullptr;
    QLineEdit* EditFeeReturned = nullptr;
    QLineEdit* EditNotaryFee = nullptr;
    QLabel* LabelCurrency = nullptr; // shown when the case is not in rubles
    QLabel* LabelLaw = nullptr;
    QPushButton* ButtonClaimDoc = nullptr;
    QPushButton* ButtonClose = nullptr;

signals:
    // "Документ": the calculation for this plaintiff and claim price.
    void documentRequested(int plaintiff, Money claimPrice, court::ClaimMethod method);

private:
    void prefillPrice();
    void showFees();

    court::VariantDivision m_division;
    Share m_caseShare;
    QString m_currencySuffix;
};

} // namespace ravnobor

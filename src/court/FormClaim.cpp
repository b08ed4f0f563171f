/*
 * Runs the claim-price dialog. prepare loads a division variant, the parties' names and the
 * currency, resets the choices and prefills the price. From then on, each change of plaintiff or
 * method overwrites the price with a freshly computed one, and each edit of the price recomputes
 * the fees shown. Both showFees and claimPrice parse the same text with readClaimPrice, so the fee
 * fields, the problem label, the "Документ" button and the emitted price always agree.
 * CourtPaperCommands reads plaintiff() and method() from the dialog when drafting.
 */
#include "court/FormClaim.h"

#include "court/CourtDocuments.h"
#include "court/CourtFees.h"
#include "services/DialogButton.h"
#include "services/HelpButton.h"
#include "services/RadioGroup.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravnobor {

using namespace court;

namespace {

// Shown in all three fee fields when there is no valid price or no fee for it.
const QString NoFee = QStringLiteral("—");

QLabel* plainLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // Plain text, so names and currencies from the case are never taken as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLineEdit* feeField(const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    // Read-only and focusable only by click, so Tab skips the computed fields while their text can
    // still be selected.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

} // namespace

FormClaim::FormClaim(HelpBook help, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormClaim"));
    setWindowTitle(QStringLiteral("Цена иска и госпошлина"));
    setModal(true);

    RadioPlaintiff = new RadioGroup(QStringLiteral("RadioPlaintiff"), QStringLiteral("Истец"),
                                    {QStringLiteral("Сторона1"), QStringLiteral("Сторона2")}, this);
    RadioClaimMethod = new RadioGroup(
        QStringLiteral("RadioClaimMethod"), QStringLiteral("Цена иска"),
        {claimMethodText(ClaimMethod::ClaimedAssets), claimMethodText(ClaimMethod::PlaintiffShare)}, this);
    LabelOtherMethod = plainLabel(QStringLiteral("LabelOtherMethod"), this);
    EditClaimPrice = new QLineEdit(this);
    EditClaimPrice->setObjectName(QStringLiteral("EditClaimPrice"));
    LabelClaimProblem = plainLabel(QStringLiteral("LabelClaimProblem"), this);
    EditCourtFee = feeField(QStringLiteral("EditCourtFee"), this);
    EditFeeReturned = feeField(QStringLiteral("EditFeeReturned"), this);
    EditNotaryFee = feeField(QStringLiteral("EditNotaryFee"), this);
    LabelCurrency = plainLabel(QStringLiteral("LabelCurrency"), this);
    LabelLaw = plainLabel(QStringLiteral("LabelLaw"), this);
    LabelLaw->setText(feeLawText());
    ButtonClaimDoc = dialogButton(QStringLiteral("ButtonClaimDoc"), QStringLiteral("Документ"), this);
    ButtonClose = dialogButton(QStringLiteral("ButtonClose"), QStringLiteral("Закрыть"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Цена иска"), EditClaimPrice);
    form->addRow(QString(), LabelClaimProblem);
    form->addRow(QStringLiteral("Госпошлина в суд"), EditCourtFee);
    form->addRow(QStringLiteral("Возврат при мировом соглашении (70 %)"), EditFeeReturned);
    form->addRow(QStringLiteral("Нотариальный тариф (без платы за услуги правового и технического характера и "
                                "госпошлины за регистрацию)"),
                 EditNotaryFee);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonClaimDoc);
    buttons->addWidget(addHelpButton(*this, help, 510));
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);
    auto* column = new QVBoxLayout(this);
    column->addWidget(RadioPlaintiff);
    column->addWidget(RadioClaimMethod);
    column->addWidget(LabelOtherMethod);
    column->addLayout(form);
    column->addWidget(LabelCurrency);
    column->addWidget(LabelLaw);
    column->addLayout(buttons);
    setMinimumWidth(520);

    // A new plaintiff or method replaces whatever price the user typed with the computed one.
    connect(RadioPlaintiff, &RadioGroup::itemChosen, this, [this] { prefillPrice(); });
    connect(RadioClaimMethod, &RadioGroup::itemChosen, this, [this] { prefillPrice(); });
    connect(EditClaimPrice, &QLineEdit::textChanged, this, [this] { showFees(); });
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
    // The button is enabled only for a parseable price, yet the price is parsed again here, and
    // nothing is emitted without one.
    connect(ButtonClaimDoc, &QPushButton::clicked, this, [this] {
        if (const std::optional<Money> price = claimPrice())
            emit documentRequested(plaintiff(), *price, method());
    });
}

void FormClaim::prepare(VariantDivision division, const QString& party1Name, const QString& party2Name,
                        const QString& currencySuffix, const Share& caseShare) {
    // The members are set before the radios are touched, because prefillPrice at the end reads
    // them.
    m_division = std::move(division);
    m_caseShare = caseShare;
    m_currencySuffix = currencySuffix;
    // Each showing starts from the first method and party 1, whatever was chosen before.
    RadioClaimMethod->setItemIndex(0);
    RadioPlaintiff->setItemText(0, party1Name);
    RadioPlaintiff->setItemText(1, party2Name);
    RadioPlaintiff->setItemIndex(0);
    // Only a suffix equal to Rubles hides the note; any other currency shows it with its name.
    const bool rubles = currencySuffix == Rubles;
    LabelCurrency->setVisible(!rubles);
    LabelCurrency->setText(rubles ? QString()
                                  : QStringLiteral("Суммы дела указаны в «%1», а пошлины считаются в рублях: "
                                                   "расчёт сделан так, будто суммы указаны в рублях.")
                                        .arg(currencySuffix));
    prefillPrice();
    EditClaimPrice->setFocus();
}

int FormClaim::plaintiff() const {
    // Index 1 gives party 2; any other index gives party 1.
    return RadioPlaintiff->itemIndex() == 1 ? 2 : 1;
}

std::optional<Money> FormClaim::claimPrice() const {
    return readClaimPrice(EditClaimPrice->text()).price;
}

ClaimMethod FormClaim::method() const {
    return RadioClaimMethod->itemIndex() == 1 ? ClaimMethod::PlaintiffShare : ClaimMethod::ClaimedAssets;
}

void FormClaim::prefillPrice() {
    const ClaimMethod chosen = method();
    const ClaimMethod other =
        chosen == ClaimMethod::ClaimedAssets ? ClaimMethod::PlaintiffShare : ClaimMethod::ClaimedAssets;
    // The field gets the bare number rounded to cents, with no currency, so readClaimPrice can
    // read it back. The label shows the other method's price with the case's currency.
    EditClaimPrice->setText(court::claimPrice(m_division, plaintiff(), chosen, m_caseShare).roundedToCents().toText());
    LabelOtherMethod->setText(
        QStringLiteral("По другому способу (%1): %2")
            .arg(claimMethodText(other),
                 court::claimPrice(m_division, plaintiff(), other, m_caseShare).toAmountText(m_currencySuffix)));
    // Called directly because setText raises no textChanged when the prefilled text equals the old
    // one.
    showFees();
}

void FormClaim::showFees() {
    const ClaimPriceInput input = readClaimPrice(EditClaimPrice->text());
    LabelClaimProblem->setText(input.problem);
    LabelClaimProblem->setVisible(!input.problem.isEmpty());
    ButtonClaimDoc->setEnabled(input.price.has_value());
    // There is no fee either for an unparseable price or when courtFee gives none for it.
    const std::optional<CourtFee> fee = input.price ? courtFee(*input.price) : std::nullopt;
    if (!fee) {
        for (QLineEdit* edit : {EditCourtFee, EditFeeReturned, EditNotaryFee})
            edit->setText(NoFee);
        return;
    }
    // Fees are always shown in rubles, whatever the case's currency, as LabelCurrency explains.
    EditCourtFee->setText(fee->rounded.toAmountText(Rubles));
    // The returned part is taken from the rounded fee, the same figure the settlement states.
    EditFeeReturned->setText(returnedOnSettlement(fee->rounded).toAmountText(Rubles));
    // The notary fee is based on the value of the whole division, not on the typed claim price, so
    // editing the price leaves it unchanged.
    EditNotaryFee->setText(notaryFee(dividedValue(m_division).roundedToCents()).toAmountText(Rubles));
}

} // namespace ravnobor

/*
 * A modal dialog that takes an amount of maternity capital and the purchase price, and turns them
 * into a fraction through store::maternityPart. While both fields hold text, a label shows
 * store::maternityMeaning for them, refreshed on every keystroke. askPart clears the previous
 * result, runs the dialog through UserDialogs, and returns the fraction only when OK produced one.
 */
#include "editor/TFormMaternity.h"

#include "services/HelpButton.h"
#include "services/UserDialogs.h"
#include "store/Error.h"
#include "store/ItemLaw.h"
#include "store/NumberText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravnobor {

namespace {

// priceFromText may itself throw for unusable text. A NULL result, as from an empty field, raises
// an Error asking to fill in the named field.
Money typedAmount(const QString& text, const QString& field) {
    const QVariant value = store::priceFromText(text, field);
    if (value.isNull())
        throw Error(QStringLiteral("Заполните поле «%1»").arg(field));
    return Money::fromDouble(value.toDouble());
}

const QString CapitalField = QStringLiteral("Материнский капитал на покупку");
const QString PriceField = QStringLiteral("Цена при покупке");

} // namespace

TFormMaternity::TFormMaternity(UserDialogs& dialogs, HelpBook help, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("FormMaternity"));
    setWindowTitle(QStringLiteral("Материнский капитал"));
    setModal(true);
    Edit_Capital = new QLineEdit(this);
    Edit_Capital->setObjectName(QStringLiteral("Edit_Capital"));
    Edit_PurchasePrice = new QLineEdit(this);
    Edit_PurchasePrice->setObjectName(QStringLiteral("Edit_PurchasePrice"));
    LabelMeaning = new QLabel(this);
    LabelMeaning->setObjectName(QStringLiteral("LabelMeaning"));
    LabelMeaning->setTextFormat(Qt::PlainText);
    LabelMeaning->setWordWrap(true);
    LabelMeaning->setMinimumWidth(360);
    // Room for the whole meaning from the start: a window already shown does not grow for a
    // wrapped label, and the lines would run over the buttons.
    LabelMeaning->setMinimumHeight(LabelMeaning->fontMetrics().lineSpacing() * 4);
    LabelMeaning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonCancel = new QPushButton(QStringLiteral("Отмена"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(CapitalField, Edit_Capital);
    form->addRow(PriceField, Edit_PurchasePrice);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addHelpButton(*this, help, 320));
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(LabelMeaning);
    column->addLayout(buttons);

    for (QLineEdit* edit : {Edit_Capital, Edit_PurchasePrice})
        connect(edit, &QLineEdit::textChanged, this, [this] { showMeaning(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormMaternity::showMeaning() {
    // The meaning stays empty until both fields hold non-blank text.
    const bool both = !Edit_Capital->text().trimmed().isEmpty() && !Edit_PurchasePrice->text().trimmed().isEmpty();
    LabelMeaning->setText(both ? store::maternityMeaning(Edit_Capital->text(), Edit_PurchasePrice->text()) : QString());
}

void TFormMaternity::ButtonOKClick() {
    try {
        // The capital is checked before the price, so its error is reported first. m_part is set
        // and the dialog accepted only when maternityPart returns without an Error.
        m_part = store::maternityPart(typedAmount(Edit_Capital->text(), CapitalField),
                                      typedAmount(Edit_PurchasePrice->text(), PriceField));
        accept();
    } catch (const Error& e) {
        // A refused entry shows the Error's message as a warning and leaves the dialog open with
        // the typed text.
        m_dialogs.message(this, QMessageBox::Warning, QStringLiteral("Внимание!"), e.message(), QMessageBox::Ok);
    }
}

QString TFormMaternity::askPart() {
    // The earlier result is cleared, so only an OK in this run can set m_part.
    m_part.clear();
    Edit_Capital->setFocus();
    if (m_dialogs.exec(*this) != QDialog::Accepted)
        return {};
    return m_part;
}

} // namespace ravnobor

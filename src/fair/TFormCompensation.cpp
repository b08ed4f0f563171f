/*
 * A modal dialog for the agreed compensation of the current division variant.
 * Edit_CompensationClick reads the stored amount, shows it and runs the dialog, and writes only
 * when the chosen value differs. The sign of the amount carries the payer: a negative amount means
 * party 2 pays. OK goes through typedAmount and keeps the dialog open while the amount is invalid.
 * "Очистить" accepts with m_clear set, which stores no amount at all.
 */
#include "fair/TFormCompensation.h"

#include "services/AppState.h"
#include "services/DialogButton.h"
#include "services/HelpButton.h"
#include "services/MainWindowCommands.h"
#include "services/OkButton.h"
#include "services/RadioGroup.h"
#include "services/UserDialogs.h"
#include "store/Compensation.h"
#include "store/Error.h"
#include "store/NumberText.h"
#include "store/TDataModule1.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravnobor {

TFormCompensation::TFormCompensation(MainWindowCommands& commands, store::TDataModule1& data, const AppState& state,
                                     UserDialogs& dialogs, HelpBook help, QWidget* parent)
    : QDialog(parent), m_commands(commands), m_data(data), m_state(state), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("FormCompensation"));
    setWindowTitle(QStringLiteral("Компенсация по соглашению"));
    setModal(true);
    buildWindow(help);
    // The dialog is registered once at construction and reused for every invocation of the
    // command.
    m_commands.onTriggered(CommandId::Edit_Compensation, [this] { Edit_CompensationClick(); });
}

void TFormCompensation::buildWindow(HelpBook help) {
    auto* column = new QVBoxLayout(this);
    RadioPayer = new RadioGroup(
        QStringLiteral("RadioPayer"), QStringLiteral("Кто платит"),
        {QStringLiteral("Сторона1 платит, Сторона2 получает"), QStringLiteral("Сторона2 платит, Сторона1 получает")},
        this);
    column->addWidget(RadioPayer);
    auto* form = new QFormLayout;
    EditAmount = new QLineEdit(this);
    EditAmount->setObjectName(QStringLiteral("EditAmount"));
    form->addRow(QStringLiteral("Сумма:"), EditAmount);
    column->addLayout(form);
    Button1 = createOkButton(*this);
    ButtonClear = dialogButton(QStringLiteral("ButtonClear"), QStringLiteral("Очистить"), this);
    Button2 = dialogButton(QStringLiteral("Button2"), QStringLiteral("Отмена"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(ButtonClear);
    buttons->addWidget(Button2);
    buttons->addWidget(addHelpButton(*this, help, 260));
    column->addLayout(buttons);
    // Clear calls QDialog::accept directly, skipping the overridden accept, so an empty or invalid
    // amount field does not stop it.
    connect(ButtonClear, &QPushButton::clicked, this, [this] {
        m_clear = true;
        QDialog::accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(420);
}

void TFormCompensation::showAgreed(const std::optional<Money>& agreed) {
    const QString& name1 = m_state.party1Name;
    const QString& name2 = m_state.party2Name;
    RadioPayer->setItemText(0, QStringLiteral("%1 платит, %2 получает").arg(name1, name2));
    RadioPayer->setItemText(1, QStringLiteral("%1 платит, %2 получает").arg(name2, name1));
    // A negative stored amount selects "party 2 pays" (index 1). Zero or no amount selects index
    // 0.
    RadioPayer->setItemIndex(agreed && *agreed < Money() ? 1 : 0);
    // Only the absolute value is shown, because the radio group carries the direction.
    EditAmount->setText(agreed ? agreed->abs().toPlainText() : QString());
    EditAmount->selectAll();
    EditAmount->setFocus();
}

std::optional<Money> TFormCompensation::typedAmount() {
    const QString typed = EditAmount->text().trimmed();
    QString problem;
    std::optional<Money> amount;
    if (typed.isEmpty()) {
        problem = QStringLiteral("Введите сумму компенсации или нажмите «Очистить».");
    } else {
        try {
            // A parsing failure arrives as an Error whose message becomes the warning text, with a
            // full stop added if it lacks one.
            amount = Money::fromDouble(store::priceFromText(typed, QStringLiteral("Сумма")).toDouble());
        } catch (const Error& e) {
            problem = e.message().endsWith(u'.') ? e.message() : e.message() + u'.';
        }
        // A minus sign is refused here, because the direction is chosen only by the radio group.
        if (amount && *amount < Money()) {
            problem = QStringLiteral("Сумма компенсации не может быть отрицательной: «%1». Кто платит, выберите выше.")
                          .arg(typed);
            amount.reset();
        }
    }
    if (!amount) {
        m_dialogs.message(this, QMessageBox::Warning, QStringLiteral("Внимание!"), problem, QMessageBox::Ok);
        return std::nullopt;
    }
    // Index 1 negates the amount: a typed 500 with party 2 paying returns -500.
    return RadioPayer->itemIndex() == 1 ? -*amount : *amount;
}

void TFormCompensation::accept() {
    const std::optional<Money> amount = typedAmount();
    if (!amount)
        return;
    // m_chosen is set only after validation succeeds, so a rejected dialog leaves it empty.
    m_chosen = amount;
    QDialog::accept();
}

void TFormCompensation::Edit_CompensationClick() {
    if (!m_data.isConnected())
        return;
    const int variant = m_state.divisionVariant;
    const std::optional<Money> agreed = store::agreedCompensation(m_data.connection(), variant);
    // Clears the choice and the clear flag left over from the previous showing.
    m_clear = false;
    m_chosen.reset();
    showAgreed(agreed);
    // Clears the result left over from the previous showing before running the dialog again.
    setResult(0);
    if (m_dialogs.exec(*this) != QDialog::Accepted)
        return;
    // A clear stores no amount. An unchanged value writes nothing at all.
    const std::optional<Money> wanted = m_clear ? std::nullopt : m_chosen;
    if (wanted != agreed)
        store::storeAgreedCompensation(m_data.writer(), variant, wanted);
}

} // namespace ravnobor

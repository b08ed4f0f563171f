/*
 * A modal dialog that divides a single board item between the parties in shares, within the
 * current division variant. Edit_ShareItemClick loads the selected item and refuses personal
 * items. It then takes the item's present contribution out of each party's total, fills the
 * fields, runs the dialog, and on OK writes the typed share through the case writer. Each edit of
 * party 1's share updates party 2's complementary share and both parts of the price. "Уравнять"
 * asks balanceShare for an equalising share, and the case-share button copies the case's share in.
 * m_price and the two "without" sums are set on each opening and are read by these handlers.
 */
#include "split/TFormItemShare.h"

#include "services/AppState.h"
#include "services/BoardView.h"
#include "services/Centred.h"
#include "services/DialogButton.h"
#include "services/HelpButton.h"
#include "services/MainWindowCommands.h"
#include "services/SelectedItem.h"
#include "services/UserDialogs.h"
#include "split/DebtShares.h"
#include "split/ShareBalance.h"
#include "store/BoardStore.h"
#include "store/ItemLaw.h"
#include "store/Layout.h"
#include "store/Share.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravnobor {

namespace {

// Plain text keeps item and party names that contain markup from being rendered as rich text.
QLabel* plainLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TFormItemShare::TFormItemShare(MainWindowCommands& commands, const BoardView& board, store::TDataModule1& data,
                               const AppState& state, UserDialogs& dialogs, HelpBook help, QWidget* parent)
    : QDialog(parent), m_board(board), m_data(data), m_state(state), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("FormItemShare"));
    setWindowTitle(QStringLiteral("Разделить в долях"));
    setModal(true);

    LabelItemName = plainLabel(QStringLiteral("LabelItemName"), this);
    LabelItemName->setWordWrap(true);
    LabelShare1 = plainLabel(QStringLiteral("LabelShare1"), this);
    LabelShare2 = plainLabel(QStringLiteral("LabelShare2"), this);
    EditItemShare1 = new QLineEdit(this);
    EditItemShare1->setObjectName(QStringLiteral("EditItemShare1"));
    EditItemShare2 = new QLineEdit(this);
    EditItemShare2->setObjectName(QStringLiteral("EditItemShare2"));
    // Party 2's share is derived from party 1's, so the field is read-only. ClickFocus keeps it
    // out of the Tab order while still letting it take focus when clicked.
    EditItemShare2->setReadOnly(true);
    EditItemShare2->setFocusPolicy(Qt::ClickFocus);
    LabelPartCaption1 = plainLabel(QStringLiteral("LabelPartCaption1"), this);
    LabelPartCaption2 = plainLabel(QStringLiteral("LabelPartCaption2"), this);
    LabelPart1 = plainLabel(QStringLiteral("LabelPart1"), this);
    LabelPart2 = plainLabel(QStringLiteral("LabelPart2"), this);
    LabelBalance = plainLabel(QStringLiteral("LabelBalance"), this);
    LabelBalance->setWordWrap(true);
    ButtonBalance = dialogButton(QStringLiteral("ButtonBalance"), QStringLiteral("Уравнять"), this);
    ButtonCaseShare = dialogButton(QStringLiteral("ButtonCaseShare"), QStringLiteral("По долям дела"), this);
    ButtonOK = dialogButton(QStringLiteral("ButtonOK"), QStringLiteral("OK"), this);
    // Enter in the share field triggers OK.
    ButtonOK->setDefault(true);
    ButtonCancel = dialogButton(QStringLiteral("ButtonCancel"), QStringLiteral("Отмена"), this);

    auto* grid = new QGridLayout;
    // The shares, and below them each party's part of the item on the current price basis.
    grid->addWidget(LabelShare1, 0, 0);
    grid->addWidget(EditItemShare1, 0, 1);
    grid->addWidget(LabelShare2, 1, 0);
    grid->addWidget(EditItemShare2, 1, 1);
    grid->addWidget(LabelPartCaption1, 2, 0);
    grid->addWidget(LabelPart1, 2, 1);
    grid->addWidget(LabelPartCaption2, 3, 0);
    grid->addWidget(LabelPart2, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonBalance);
    buttons->addWidget(ButtonCaseShare);
    buttons->addWidget(addHelpButton(*this, help, 230));
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(LabelItemName);
    column->addLayout(grid);
    column->addWidget(LabelBalance);
    column->addLayout(buttons);

    // textChanged also fires when the code calls setText, so the balance button, the case-share
    // button and the dialog's opening all refresh the parts through this connection.
    connect(EditItemShare1, &QLineEdit::textChanged, this, [this] { showParts(); });
    connect(ButtonBalance, &QPushButton::clicked, this, [this] { ButtonBalanceClick(); });
    connect(ButtonCaseShare, &QPushButton::clicked, this,
            [this] { EditItemShare1->setText(split::caseShareItemText(m_data.connection())); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The dialog is built once and reused; each command opens it again for the item selected at
    // that moment.
    commands.onTriggered(CommandId::Edit_ShareItem, [this] { Edit_ShareItemClick(); });
}

void TFormItemShare::Edit_ShareItemClick() {
    const AppState& state = m_state;
    // With no selected item the command does nothing.
    const std::optional<store::PlacedBoardRow> placed = loadSelectedItem(m_board, m_data.connection(), state);
    if (!placed)
        return;
    const store::BoardRow& item = placed->row;
    if (item.isPersonal()) {
        // Personal property is not divided, in shares either.
        m_dialogs.message(this, QMessageBox::Information, QStringLiteral("Внимание!"),
                          store::personalItemStays(item.name, item.owner, state.party1Name, state.party2Name),
                          QMessageBox::Ok);
        return;
    }
    m_itemName = item.name;
    m_price = item.price;
    // The item's own part leaves the sums, wherever it stands now.
    const Money price = m_price.value_or(Money());
    // The sign of the tag tells where the item stands: positive is party 1, negative is party 2,
    // and zero is neither. For example, a price of 1000 with a tag of 1 gives own1 = 1000 and own2
    // = 0. An item that already has a share uses that share's two parts instead.
    store::ExactAmount own1 = placed->tag > 0 ? store::ExactAmount(price) : store::ExactAmount();
    store::ExactAmount own2 = placed->tag < 0 ? store::ExactAmount(price) : store::ExactAmount();
    if (item.share) {
        own1 = store::ExactAmount::partOf(*item.share, price);
        own2 = store::ExactAmount::otherPartOf(*item.share, price);
    }
    // These sums without the item are what balanceShare weighs against the item's price.
    m_share1Without = state.share1Total - own1;
    m_share2Without = state.share2Total - own2;

    LabelItemName->setText(m_itemName);
    LabelShare1->setText(state.party1Name + QStringLiteral(", доля"));
    LabelShare2->setText(state.party2Name + QStringLiteral(", доля"));
    LabelPartCaption1->setText(state.party1Name + QStringLiteral(", часть"));
    LabelPartCaption2->setText(state.party2Name + QStringLiteral(", часть"));
    LabelBalance->clear();
    // An item without a share opens with an empty field, which showParts shows as a dash.
    EditItemShare1->setText(item.share ? item.share->text() : QString());
    showParts();
    EditItemShare1->setFocus();
    // Cancel leaves the case untouched; only an accepted dialog writes.
    if (m_dialogs.exec(*this) != QDialog::Accepted)
        return;
    // The text is written as typed; ButtonOKClick has already rejected blank or invalid input.
    m_data.writer().setItemShare(state.divisionVariant, item.key, EditItemShare1->text(), m_itemName);
}

void TFormItemShare::showParts() {
    const QString typed = EditItemShare1->text();
    // Blank or invalid input only blanks the derived fields while the user types; errors are
    // reported only on OK.
    if (typed.trimmed().isEmpty() || !Share::isValid(typed)) {
        EditItemShare2->setText(QStringLiteral("—"));
        LabelPart1->clear();
        LabelPart2->clear();
        return;
    }
    const Share share = Share::parse(typed);
    EditItemShare2->setText(share.otherText());
    const QString& suffix = m_state.currencySuffix;
    const Money price = m_price.value_or(Money());
    // Without a known price the parts are left blank rather than shown as zero.
    LabelPart1->setText(m_price ? store::ExactAmount::partOf(share, price).toAmountText(suffix) : QString());
    LabelPart2->setText(m_price ? store::ExactAmount::otherPartOf(share, price).toAmountText(suffix) : QString());
}

void TFormItemShare::ButtonBalanceClick() {
    const AppState& state = m_state;
    // The balance uses the case's share and the sums without the item. When no share is possible,
    // only the explanation is shown and the field is left as it was.
    const split::ShareBalance balance = split::balanceShare(m_share1Without, m_share2Without, m_price, state.share);
    if (!balance.possible) {
        showBalance(split::unbalancedText(balance, m_price, state.currencySuffix));
        return;
    }
    EditItemShare1->setText(balance.shareText);
    // A zero remainder clears the message; otherwise the payment that still remains is shown.
    showBalance(balance.remainder.sign() == 0
                    ? QString()
                    : QStringLiteral("Остаётся доплата %1").arg(balance.remainder.toAmountText(state.currencySuffix)));
}

void TFormItemShare::showBalance(const QString& text) {
    LabelBalance->setText(text);
    adjustSize(); // the window grows with the message instead of squeezing the fields
}

void TFormItemShare::ButtonOKClick() {
    const QString typed = EditItemShare1->text();
    QString error;
    // Blank input gets a prompt with examples. Any other text is checked by Share::isValid, which
    // fills error when it rejects it.
    if (typed.trimmed().isEmpty())
        error = QStringLiteral("Введите долю стороны 1: процент (например, 60 или 33,33) или дробь (например, 1/3).");
    else
        Share::isValid(typed, &error);
    if (!error.isEmpty()) {
        m_dialogs.message(this, QMessageBox::Warning, QStringLiteral("Внимание!"), error, QMessageBox::Ok);
        return;
    }
    // The dialog is accepted only with no error, so the write after exec always receives text that
    // passed the check.
    accept();
}

} // namespace ravnobor

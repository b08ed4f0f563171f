#include "split/LawCommands.h"

#include "services/AppState.h"
#include "services/BoardView.h"
#include "services/HelpButton.h"
#include "services/MainWindowCommands.h"
#include "services/SelectedItem.h"
#include "services/UserDialogs.h"
#include "split/DebtShares.h"
#include "store/BoardStore.h"
#include "store/ItemLaw.h"
#include "store/ItemLawWrites.h"
#include "store/Layout.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ravnobor {

TFormOwnership::TFormOwnership(HelpBook help, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormOwnership"));
    setWindowTitle(QStringLiteral("Принадлежность"));
    setModal(true);
    LabelItemName = new QLabel(this);
    LabelItemName->setObjectName(QStringLiteral("LabelItemName"));
    LabelItemName->setTextFormat(Qt::PlainText);
    LabelItemName->setWordWrap(true);
    const auto radio = [this](const char* name) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    RadioCommon = radio("RadioCommon");
    RadioPersonal1 = radio("RadioPersonal1");
    RadioPersonal2 = radio("RadioPersonal2");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    buttons->addButton(addHelpButton(*this, help, 310), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(LabelItemName);
    for (QRadioButton* button : {RadioCommon, RadioPersonal1, RadioPersonal2})
        column->addWidget(button);
    column->addWidget(buttons);
}

void TFormOwnership::show(const QString& itemName, int owner, const QString& party1, const QString& party2) {
    LabelItemName->setText(itemName);
    RadioCommon->setText(store::ownershipText(layout::Common, party1, party2));
    RadioPersonal1->setText(store::ownershipText(layout::PersonalOf1, party1, party2));
    RadioPersonal2->setText(store::ownershipText(layout::PersonalOf2, party1, party2));
    (owner == layout::PersonalOf1   ? RadioPersonal1
     : owner == layout::PersonalOf2 ? RadioPersonal2
                                    : RadioCommon)
        ->setChecked(true);
}

int TFormOwnership::chosenOwner() const {
    if (RadioPersonal1->isChecked())
        return layout::PersonalOf1;
    if (RadioPersonal2->isChecked())
        return layout::PersonalOf2;
    return layout::Common;
}

LawCommands::LawCommands(MainWindowCommands& commands, const BoardView& board, store::TDataModule1& data,
                         const AppState& state, UserDialogs& dialogs, HelpBook help, QWidget* parent)
    : QObject(parent), m_board(board), m_data(data), m_state(state), m_dialogs(dialogs), m_parent(parent),
      m_window(new TFormOwnership(help, parent)) {
    commands.onTriggered(CommandId::Edit_Ownership, [this] { Edit_OwnershipClick(); });
    commands.onTriggered(CommandId::Edit_DebtsByShares, [this] { Edit_DebtsBySharesClick(); });
}

void LawCommands::Edit_OwnershipClick() {
    const AppState& state = m_state;
    const std::optional<board::PlacedBoardRow> placed = loadSelectedItem(m_board, m_data.connection(), state);
    if (!placed)
        return;
    m_window->show(placed->row.name, placed->row.owner, state.party1Name, state.party2Name);
    if (m_dialogs.exec(*m_window) != QDialog::Accepted)
        return;
    store::setOwnership(m_data.writer(), placed->row.key, m_window->chosenOwner(), placed->row.name);
}

void LawCommands::Edit_DebtsBySharesClick() {
    const int count =
        split::splitDebtsByCaseShare(m_data.connection(), m_data.writer(), m_state.divisionVariant, m_state.priceBasis);
    m_dialogs.message(m_parent, QMessageBox::Information, QStringLiteral("Разделить долги по долям дела"),
                      count == 0 ? QStringLiteral("Долгов, которые можно разделить, нет.")
                                 : QStringLiteral("Разделено долгов по долям дела: %1.").arg(count),
                      QMessageBox::Ok);
}

} // namespace ravnobor

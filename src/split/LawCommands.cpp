/*
 * Connects two menu commands to handlers. One changes the ownership of the board's selected item
 * through an ownership dialog. The other splits every debt of the current division variant by the
 * case's share and reports how many were split. The dialog is created once, parented to the given
 * widget, and reused on every call.
 */
#include "split/LawCommands.h"

#include "services/AppState.h"
#include "services/BoardView.h"
#include "services/MainWindowCommands.h"
#include "services/SelectedItem.h"
#include "services/UserDialogs.h"
#include "split/DebtShares.h"
#include "split/TFormOwnership.h"
#include "store/BoardStore.h"
#include "store/ItemLaw.h"
#include "store/ItemLawWrites.h"
#include "store/Layout.h"
#include "store/TDataModule1.h"

#include <QAction>

namespace ravnobor {

LawCommands::LawCommands(MainWindowCommands& commands, const BoardView& board, store::TDataModule1& data,
                         const AppState& state, UserDialogs& dialogs, HelpBook help, QWidget* parent)
    : QObject(parent), m_board(board), m_data(data), m_state(state), m_dialogs(dialogs), m_parent(parent),
      m_window(new TFormOwnership(help, parent)) {
    // The handlers capture this, so this object must outlive any trigger of these commands.
    commands.onTriggered(CommandId::Edit_Ownership, [this] { Edit_OwnershipClick(); });
    commands.onTriggered(CommandId::Edit_DebtsByShares, [this] { Edit_DebtsBySharesClick(); });
}

void LawCommands::Edit_OwnershipClick() {
    const AppState& state = m_state;
    const std::optional<store::PlacedBoardRow> placed = loadSelectedItem(m_board, m_data.connection(), state);
    // When no item is selected or it cannot be loaded, no dialog is shown.
    if (!placed)
        return;
    m_window->show(placed->row.name, placed->row.owner, state.party1Name, state.party2Name);
    // Cancelling writes nothing. Only an accepted dialog stores the chosen owner for the row's
    // key, with the item name passed along.
    if (m_dialogs.exec(*m_window) != QDialog::Accepted)
        return;
    store::setOwnership(m_data.writer(), placed->row.key, m_window->chosenOwner(), placed->row.name);
}

void LawCommands::Edit_DebtsBySharesClick() {
    const int count =
        split::splitDebtsByCaseShare(m_data.connection(), m_data.writer(), m_state.divisionVariant, m_state.priceBasis);
    // A count of zero gets its own wording instead of "0 debts split".
    m_dialogs.message(m_parent, QMessageBox::Information, QStringLiteral("Разделить долги по долям дела"),
                      count == 0 ? QStringLiteral("Долгов, которые можно разделить, нет.")
                                 : QStringLiteral("Разделено долгов по долям дела: %1.").arg(count),
                      QMessageBox::Ok);
}

} // namespace ravnobor

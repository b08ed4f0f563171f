#pragma once

#include "services/HelpBook.h"

#include <QObject>

class QWidget;

namespace ravnobor {

class BoardView;
class MainWindowCommands;
class TFormOwnership;
class UserDialogs;
struct AppState;
namespace store {
class TDataModule1;
}

// The "Правка" commands of what the law divides: the ownership of the board's selected item
// and the debts divided by the case's shares.
class LawCommands final : public QObject {
    Q_OBJECT
public:
    LawCommands(MainWindowCommands& commands, const BoardView& board, store::TDataModule1& data, const AppState& state,
                UserDialogs& dialogs, HelpBook help, QWidget* parent);

    void Edit_OwnershipClick();
    void Edit_DebtsBySharesClick();

private:
    const BoardView& m_board;
    store::TDataModule1& m_data;
    const AppState& m_state;
    UserDialogs& m_dialogs;
    QWidget* m_parent;
    TFormOwnership* m_window;
};

} // namespace ravnobor

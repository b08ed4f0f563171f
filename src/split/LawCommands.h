#pragma once

#include "services/HelpBook.h"

#include <QDialog>
#include <QObject>

class QLabel;
class QRadioButton;

namespace ravnobor {

class BoardView;
class MainWindowCommands;
class UserDialogs;
struct AppState;
namespace store {
class TDataModule1;
}

// "Принадлежность": whether the item is common property or personal property of either party.
class TFormOwnership final : public QDialog {
    Q_OBJECT
public:
    TFormOwnership(HelpBook help, QWidget* parent);

    // Shows the item's name and the parties' names; checks the item's present ownership.
    void show(const QString& itemName, int owner, const QString& party1, const QString& party2);
    int chosenOwner() const;

    QLabel* LabelItemName = nullptr;
    QRadioButton* RadioCommon = nullptr;
    QRadioButton* RadioPersonal1 = nullptr;
    QRadioButton* RadioPersonal2 = nullptr;
};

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

#pragma once

#include "services/HelpBook.h"
#include "store/Money.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace ravnobor {

class MainWindowCommands;
class RadioGroup;
class UserDialogs;
struct AppState;
namespace store {
class TDataModule1;
}

// "Компенсация по соглашению…": who pays whom under the current division variant and how
// much, as the parties agreed; "Очистить" leaves the equalising payment to stand. Each
// change is one step of the case's history.
class TFormCompensation final : public QDialog {
    Q_OBJECT
public:
    TFormCompensation(MainWindowCommands& commands, store::TDataModule1& data, const AppState& state,
                      UserDialogs& dialogs, HelpBook help, QWidget* parent);

    // The command of "Правка".
    void Edit_CompensationClick();

    RadioGroup* RadioPayer = nullptr; // 0 party 1 pays party 2, 1 party 2 pays party 1
    QLineEdit* EditAmount = nullptr;
    QPushButton* Button1 = nullptr;     // "OK"
    QPushButton* ButtonClear = nullptr; // "Очистить"
    QPushButton* Button2 = nullptr;     // "Отмена"

    void accept() override;

private:
    void buildWindow(HelpBook help);
    void showAgreed(const std::optional<Money>& agreed);
    // The amount as typed, signed by the payer; none (with a message) when it is no amount.
    std::optional<Money> typedAmount();

    MainWindowCommands& m_commands;
    store::TDataModule1& m_data;
    const AppState& m_state;
    UserDialogs& m_dialogs;
    bool m_clear = false;
    std::optional<Money> m_chosen;
};

} // namespace ravnobor

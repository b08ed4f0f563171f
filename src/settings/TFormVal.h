#pragma once

#include <QDialog>

namespace ravnobor {

class MainWindowCommands;
class UserDialogs;
struct AppState;
class RadioGroup;

// The currency dialog: the suffix after every amount. Only the suffix changes,
// never a number; nothing is stored.
class TFormVal final : public QDialog {
    Q_OBJECT
public:
    TFormVal(MainWindowCommands& commands, AppState& state, UserDialogs& dialogs, QWidget* parent);

    // The main window's command: show the dialog modally.
    void Serv_ValClick();
    // Sets the suffix of the chosen currency and has the totals rewritten.
    void RadioGroup1Click();

    RadioGroup* RadioGroup1 = nullptr;

signals:
    // The suffix changed: the totals are written again.
    void currencyChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    MainWindowCommands& m_commands;
    AppState& m_state;
    UserDialogs& m_dialogs;
};

} // namespace ravnobor

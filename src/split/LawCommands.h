#pragma once

#include <QDialog>
#include <QObject>

class QLabel;
class QRadioButton;

namespace ravnobor {

class Program;
class TFormMain;

// "Принадлежность": whether the item is common property or personal property of either party.
class TFormOwnership final : public QDialog {
    Q_OBJECT
public:
    explicit TFormOwnership(QWidget* parent);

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
    LawCommands(Program& program, TFormMain& form);

    void Edit_OwnershipClick();
    void Edit_DebtsBySharesClick();

private:
    Program& m_program;
    TFormMain& m_form;
    TFormOwnership* m_window;
};

} // namespace ravnobor

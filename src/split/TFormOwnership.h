#pragma once

#include "services/HelpBook.h"

#include <QDialog>

class QLabel;
class QRadioButton;

namespace ravnobor {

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

} // namespace ravnobor

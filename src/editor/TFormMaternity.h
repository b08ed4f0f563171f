#pragma once

#include "services/HelpBook.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ravnobor {

class UserDialogs;

// "Материнский капитал": the amount of maternity capital spent on an item and the item's
// price at purchase give the part of it that is not common property, an exact fraction.
class TFormMaternity final : public QDialog {
    Q_OBJECT
public:
    TFormMaternity(UserDialogs& dialogs, HelpBook help, QWidget* parent);

    // Shows the dialog; the reduced fraction when the user accepts a usable entry, else empty.
    QString askPart();

    QLineEdit* Edit_Capital = nullptr;
    QLineEdit* Edit_PurchasePrice = nullptr;
    QLabel* LabelMeaning = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    void showMeaning();
    void ButtonOKClick();

    UserDialogs& m_dialogs;
    QString m_part;
};

} // namespace ravnobor

#pragma once

#include <QDialog>

class QLineEdit;

namespace ravnobor {

class UserDialogs;

// The heading dialog: one line of text, OK or Cancel.
class TOKBottomDlg final : public QDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg(QWidget* parent);
    // Shows the text for editing; true, with the text changed, when the user confirmed it.
    bool edit(UserDialogs& dialogs, QString& text);
    QLineEdit* Edit1 = nullptr;
};

} // namespace ravnobor

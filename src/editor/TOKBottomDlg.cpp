/*
 * A fixed-size modal dialog for editing one line of heading text. The constructor lays out a
 * framed line edit with OK and Cancel wired to accept and reject, and edit preloads the text, runs
 * the dialog through UserDialogs and writes the edited text back only when the dialog is accepted.
 */
#include "editor/TOKBottomDlg.h"

#include "services/UserDialogs.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace ravnobor {

TOKBottomDlg::TOKBottomDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OKBottomDlg"));
    setWindowTitle(QStringLiteral("Введите новый заголовок"));
    setFixedSize(641, 75);
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(8, 8, 625, 33);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(16, 16, 609, 21);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setGeometry(208, 48, 75, 25);
    // OK is the default button, so pressing Enter in the line edit accepts the dialog.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setGeometry(336, 48, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TOKBottomDlg::edit(UserDialogs& dialogs, QString& text) {
    Edit1->setText(text);
    // On Cancel, or any result other than Accepted, the caller's text is left as it was.
    if (dialogs.exec(*this) != QDialog::Accepted)
        return false;
    text = Edit1->text();
    return true;
}

} // namespace ravnobor

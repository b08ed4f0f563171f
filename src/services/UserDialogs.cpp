/*
 * Implements the dialog gateway with real Qt windows: plain-text message boxes, a question box
 * with the program's own buttons, non-native open and save file dialogs, and modal running of any
 * dialog. showError is built on the virtual message, so an overriding implementation also receives
 * the error box.
 */
#include "services/UserDialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QPushButton>

namespace ravnobor {

QString UserDialogs::errorBoxText(const QString& text) {
    // The stop is added only when the last character's code is above '.': "Файл не найден" becomes
    // "Файл не найден.", while text ending in '.', '!', ')' or a space stays as it is, and empty
    // text stays empty.
    if (!text.isEmpty() && text.back() > u'.')
        return text + u'.';
    return text;
}

void UserDialogs::showError(QWidget* parent, const QString& text) {
    message(parent, QMessageBox::Critical, QStringLiteral("Равнобор"), errorBoxText(text), QMessageBox::Ok);
}

QMessageBox::StandardButton QtUserDialogs::message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                                   const QString& text, QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

int QtUserDialogs::choose(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
                          const QStringList& buttons, int defaultButton) {
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> pressed;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // The first button accepts, the last rejects and any between them are actions; a single
        // button counts as the last, so it takes the reject role.
        const bool last = i == buttons.size() - 1;
        pressed.append(box.addButton(buttons[i], last ? QMessageBox::RejectRole
                                                      : (i == 0 ? QMessageBox::AcceptRole : QMessageBox::ActionRole)));
    }
    // With no buttons nothing is shown and -1 is returned.
    if (pressed.isEmpty())
        return -1;
    box.setEscapeButton(pressed.constLast());
    if (defaultButton >= 0 && defaultButton < pressed.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(pressed[defaultButton]));
    box.exec();
    // A close that pressed none of the listed buttons gives -1 from indexOf, which is mapped to
    // the last index, keeping the rule that closing presses the last button.
    const qsizetype index = pressed.indexOf(box.clickedButton());
    return int(index < 0 ? pressed.size() - 1 : index);
}

namespace {

QString runFileDialog(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.caption, request.directory);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Cancelling, or accepting with no file selected, yields an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtUserDialogs::openFileName(QWidget* parent, const FileDialogRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString QtUserDialogs::saveFileName(QWidget* parent, const FileDialogRequest& request) {
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

int QtUserDialogs::exec(QDialog& dialog) {
    return dialog.exec();
}

} // namespace ravnobor

/*
 * Stands in for the user by answering each kind of dialog from its queue, oldest first. It records
 * every message, question, file request and window it is asked to show, so a test can check them
 * afterwards.
 */
#include "support/TestDoubles.h"

#include <QDialog>

namespace ravnobor {

QMessageBox::StandardButton ScriptedUserDialogs::message(QWidget*, QMessageBox::Icon icon, const QString& caption,
                                                         const QString& text, QMessageBox::StandardButtons buttons,
                                                         QMessageBox::StandardButton) {
    shown.append({icon, caption, text, buttons, {}});
    if (!nextAnswers.empty()) {
        const auto answer = nextAnswers.front();
        nextAnswers.pop_front();
        return answer;
    }
    // Unexpected questions are answered the safe way.
    for (auto b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (buttons.testFlag(b))
            return b;
    // Reached only when the queue is empty and none of Cancel, No or Ok is offered.
    return QMessageBox::NoButton;
}

int ScriptedUserDialogs::choose(QWidget*, QMessageBox::Icon icon, const QString& caption, const QString& text,
                                const QStringList& buttons, int) {
    shown.append({icon, caption, text, QMessageBox::NoButton, buttons});
    // Unexpected questions, and answers that are no button of them, press the last button.
    QString answer;
    if (!nextChoices.empty()) {
        answer = nextChoices.front();
        nextChoices.pop_front();
    }
    // Example: with the buttons Открыть, Открыть копию and Отмена and no queued choice, the empty
    // answer is not found, so the index is 2 and Отмена is pressed.
    const qsizetype index = buttons.indexOf(answer);
    return int(index < 0 ? buttons.size() - 1 : index);
}

QString ScriptedUserDialogs::openFileName(QWidget*, const FileDialogRequest& request) {
    fileRequests.append(request);
    // An empty queue answers like a cancelled file dialog.
    if (nextFileNames.empty())
        return {};
    const QString name = nextFileNames.front();
    nextFileNames.pop_front();
    return name;
}

QString ScriptedUserDialogs::saveFileName(QWidget* parent, const FileDialogRequest& request) {
    // Save dialogs share the open queue and the record of requests.
    return openFileName(parent, request);
}

int ScriptedUserDialogs::exec(QDialog& dialog) {
    dialogsShown.append(dialog.objectName());
    if (nextDialogs.empty())
        return QDialog::Rejected;
    // The handler is moved out before the pop, since pop_front destroys the front element.
    auto handler = std::move(nextDialogs.front());
    nextDialogs.pop_front();
    return handler(dialog);
}

} // namespace ravnobor

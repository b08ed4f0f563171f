/*
 * Gives a window a help button and an F1 shortcut. The shortcut clicks the button, so both open
 * the same topic.
 */
#include "services/HelpButton.h"

#include "services/DialogButton.h"

#include <QPushButton>
#include <QShortcut>

namespace ravnobor {

QPushButton* addHelpButton(QWidget& window, HelpBook help, int topic) {
    QPushButton* button = dialogButton(QStringLiteral("ButtonHelp"), QStringLiteral("Справка"), &window);
    // The lambda keeps a copy of the HelpBook, whose references must outlive the window.
    QObject::connect(button, &QPushButton::clicked, &window, [help, topic] { help.showTopic(topic); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    f1->setObjectName(QStringLiteral("ShortcutHelp"));
    // Fires wherever the focus is within this window.
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, button, &QPushButton::click);
    return button;
}

} // namespace ravnobor

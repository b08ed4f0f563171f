/*
 * Wires the "Помощь" commands to the help functions and the about box, and sets the program icon
 * on the application and the main window. The HelpAccess is copied into a member so the command
 * lambdas refer to that member rather than to the constructor's argument.
 */
#include "help/HelpCommands.h"

#include "help/ProgramIcon.h"
#include "help/TForm_O.h"
#include "services/MainWindowCommands.h"
#include "services/UserDialogs.h"

#include "Version.h"

#include <QGuiApplication>
#include <QWidget>

namespace ravnobor {

HelpCommands::HelpCommands(MainWindowCommands& commands, const HelpAccess& help, QWidget& mainWindow)
    : QObject(&mainWindow), m_help(help), m_mainWindow(mainWindow) {
    commands.onTriggered(CommandId::Help_sod, [this] { ShowHelpContents(m_help); });
    commands.onTriggered(CommandId::Help_Internet, [this] { openWebPage(m_help); });
    commands.onTriggered(CommandId::Help_pis, [this] { openMailToDevelopers(m_help); });
    // aboutBox creates the box on first use, so opening the menu never builds it in advance.
    commands.onTriggered(CommandId::Help_o, [this] { m_help.dialogs.exec(aboutBox()); });
    const QIcon icon = programIcon();
    QGuiApplication::setWindowIcon(icon);
    // Lets a Wayland desktop match the windows to their desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QLatin1String(ProgramId));
    mainWindow.setWindowIcon(icon);
}

TForm_O& HelpCommands::aboutBox() {
    if (!m_aboutBox)
        m_aboutBox = new TForm_O(m_help, &m_mainWindow);
    return *m_aboutBox;
}

} // namespace ravnobor

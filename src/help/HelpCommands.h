#pragma once

#include "help/Help.h"

#include <QObject>

class QWidget;

namespace ravnobor {

class MainWindowCommands;
class TForm_O;

// The "Помощь" menu and the program's icon on the main window and the desktop.
// Created once, when the windows have been created; a child of the main window.
class HelpCommands final : public QObject {
    Q_OBJECT
public:
    HelpCommands(MainWindowCommands& commands, const HelpAccess& help, QWidget& mainWindow);

    // The about box, created at the first call, then only shown and hidden.
    TForm_O& aboutBox();

private:
    const HelpAccess m_help;
    QWidget& m_mainWindow;
    TForm_O* m_aboutBox = nullptr; // a child of the main window
};

} // namespace ravnobor

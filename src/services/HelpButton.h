#pragma once

#include "services/HelpBook.h"

class QPushButton;
class QWidget;

namespace ravnobor {

// A window's "Справка": a button (objectName "ButtonHelp") that opens the window's own page
// of the help book, and F1 anywhere inside the window that does the same. The window places
// the button in its row of buttons:
//     buttons->addWidget(addHelpButton(*this, help, 510));
QPushButton* addHelpButton(QWidget& window, HelpBook help, int topic);

} // namespace ravnobor

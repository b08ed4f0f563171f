#pragma once

#include <QString>

namespace ravnobor {

class DesktopOpener;
struct ProgramPaths;
class UserDialogs;
struct AppState;

// What the help calls need: where the pages are, the help file the case names, the
// desktop that opens them and the dialogs that say when it could not.
struct HelpAccess {
    const ProgramPaths& paths;
    const AppState& state;
    UserDialogs& dialogs;
    DesktopOpener& desktop;
};

// Opens help topic N (a page of the help book) in the user's browser.
void ShowHelpTopic(const HelpAccess& help, int topic);
// Opens the contents page of the help book.
void ShowHelpContents(const HelpAccess& help);
// The page of topic N beside the executable: help/<N>.html.
QString helpTopicPath(const HelpAccess& help, int topic);

// The program's web page, and a new mail to the developers, handed to the desktop.
void openWebPage(const HelpAccess& help);
void openMailToDevelopers(const HelpAccess& help);

} // namespace ravnobor

#pragma once

#include <QString>

namespace ravnobor {

class DesktopOpener;
struct ProgramPaths;
class UserDialogs;

// The help book beside the program: its pages are handed to the desktop (the browser), and
// the user is told when a page is missing or nothing could open it. Three references, so
// it is passed and kept by value.
class HelpBook {
public:
    HelpBook(const ProgramPaths& paths, UserDialogs& dialogs, DesktopOpener& desktop)
        : m_paths(paths), m_dialogs(dialogs), m_desktop(desktop) {}

    // help/<topic>.html beside the executable.
    QString topicPath(int topic) const;
    void showTopic(int topic) const;
    // Any file of the book by its whole path (the contents page may be named by the case).
    void showPage(const QString& path) const;

private:
    const ProgramPaths& m_paths;
    UserDialogs& m_dialogs;
    DesktopOpener& m_desktop;
};

} // namespace ravnobor

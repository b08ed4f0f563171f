/*
 * Entry points for the help book, the program's web page and mail to the developers. Help pages go
 * through a HelpBook built afresh from the access bundle on each call. The web page and mail URLs
 * are handed to the desktop, and if the desktop cannot open one, a warning names what failed and
 * why.
 */
#include "help/Help.h"

#include "help/HelpLinks.h"
#include "services/AppState.h"
#include "services/DesktopOpener.h"
#include "services/HelpBook.h"
#include "services/ProgramPaths.h"
#include "services/UserDialogs.h"

#include <QApplication>
#include <QUrl>

namespace ravnobor {

namespace {

// The user asked for something and must not be left waiting in silence.
void warnNotOpened(const HelpAccess& help, const QString& what, const QString& why) {
    // The active window may be null. The warning is then shown without a parent.
    help.dialogs.message(QApplication::activeWindow(), QMessageBox::Warning, QStringLiteral("Внимание!"),
                         QStringLiteral("Не удалось открыть %1: %2.").arg(what, why), QMessageBox::Ok);
}

void handOver(const HelpAccess& help, const QUrl& url, const QString& what, const QString& noOpener) {
    // The warning appears only when openUrl reports failure.
    if (!help.desktop.openUrl(url))
        warnNotOpened(help, what, noOpener);
}

HelpBook book(const HelpAccess& help) {
    return {help.paths, help.dialogs, help.desktop};
}

} // namespace

QString helpTopicPath(const HelpAccess& help, int topic) {
    return book(help).topicPath(topic);
}

void ShowHelpTopic(const HelpAccess& help, int topic) {
    book(help).showTopic(topic);
}

void ShowHelpContents(const HelpAccess& help) {
    // A help file named by the case takes precedence. With none, index.html in the program's help
    // directory is opened.
    const QString contents = help.state.helpFilePath.isEmpty() ? help.paths.helpDir() + QStringLiteral("/index.html")
                                                               : help.state.helpFilePath;
    book(help).showPage(contents);
}

void openWebPage(const HelpAccess& help) {
    handOver(help, links::webPageUrl(), QStringLiteral("страницу программы"),
             QStringLiteral("не найдена программа для просмотра страниц"));
}

void openMailToDevelopers(const HelpAccess& help) {
    handOver(help, links::mailUrl(), QStringLiteral("письмо разработчикам"),
             QStringLiteral("не найдена почтовая программа"));
}

} // namespace ravnobor

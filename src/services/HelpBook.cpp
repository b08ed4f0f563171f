/*
 * Resolves help topics to pages in the help folder and hands them to the desktop. A missing page
 * or a failed opening becomes a warning box, not an exception.
 */
#include "services/HelpBook.h"

#include "services/DesktopOpener.h"
#include "services/ProgramPaths.h"
#include "services/UserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ravnobor {

QString HelpBook::topicPath(int topic) const {
    // For example, topic 510 gives "<appDir>/help/510.html".
    return m_paths.helpDir() + u'/' + QString::number(topic) + QStringLiteral(".html");
}

void HelpBook::showTopic(int topic) const {
    showPage(topicPath(topic));
}

void HelpBook::showPage(const QString& path) const {
    // The absolute path is used both for the URL and in the message.
    const QString whole = QFileInfo(path).absoluteFilePath();
    const auto warn = [this](const QString& why) {
        // The box is owned by whichever window is active, since HelpBook keeps no window of its
        // own.
        m_dialogs.message(QApplication::activeWindow(), QMessageBox::Warning, QStringLiteral("Внимание!"),
                          QStringLiteral("Не удалось открыть справку: %1.").arg(why), QMessageBox::Ok);
    };
    // The file is checked first, so a missing page is named as such rather than blamed on the
    // viewer.
    if (!QFileInfo(whole).isFile())
        warn(QStringLiteral("нет файла «%1»").arg(QDir::toNativeSeparators(whole)));
    else if (!m_desktop.openUrl(QUrl::fromLocalFile(whole)))
        warn(QStringLiteral("не найдена программа для просмотра страниц"));
}

} // namespace ravnobor

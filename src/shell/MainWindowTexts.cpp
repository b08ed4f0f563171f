/*
 * Builds the main window's title, status line and clock text from plain values; nothing here
 * touches a window.
 */
#include "shell/MainWindowTexts.h"

#include <QFileInfo>

namespace ravnobor::mainwindow {

QString windowTitle(const QString& caseFileName) {
    const QFileInfo info(caseFileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only an exact ".mdb" extension gives the nameless title; ".MDB" does not.
    if (dot >= 0 && name.mid(dot) == QStringLiteral(".mdb"))
        return QStringLiteral("Равнобор - Файл без имени ");
    QString folder = info.absolutePath();
    // A trailing slash is cut, except on the root "/".
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return QStringLiteral("Равнобор - ") + name + QStringLiteral("  ") + folder;
}

QString statusSummary(int totalRecords, int left, int centre, int right) {
    return QStringLiteral("  Всего записей: %1     Записи распределены: %2/%3/%4")
        .arg(totalRecords)
        .arg(left)
        .arg(centre)
        .arg(right);
}

// Copies the format but drops every unquoted 't' (the zone). Quoted text passes as it is, quotes
// included. Example: "HH:mm:ss t" gives "HH:mm:ss" after trimming.
QString longTimeFormatWithoutZone(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    return result.trimmed();
}

QString timeText(const QTime& time, const QLocale& locale) {
    return locale.toString(time, longTimeFormatWithoutZone(locale));
}

} // namespace ravnobor::mainwindow

/*
 * Recognises a Windows case by the marker text at byte 4 of its header, and picks a free name for
 * its copy in the program's own format.
 */
#include "jet/JetFile.h"

#include <QFile>
#include <QFileInfo>

namespace ravnobor::jet {

FileFormat formatOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) // a pipe would block the first read
        return FileFormat::Other;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileFormat::Other;
    // Reads at most 19 bytes and drops the first 4. A shorter file yields a shorter head and falls
    // through to Other.
    const QByteArray head = file.read(19).mid(4);
    if (head == QByteArrayLiteral("Standard Jet DB"))
        return FileFormat::Jet;
    if (head == QByteArrayLiteral("Standard ACE DB"))
        return FileFormat::Ace;
    return FileFormat::Other;
}

QString ownFormatName(const QString& jetFile) {
    const QFileInfo info(jetFile);
    const QString base = info.path() + u'/' + info.completeBaseName();
    for (int n = 1;; ++n) {
        const QString candidate =
            n == 1 ? base + QStringLiteral(" (Равнобор).rvb") : base + QStringLiteral(" (Равнобор %1).rvb").arg(n);
        // The symlink test catches a dangling link, which exists() reports as absent because it
        // follows links.
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

} // namespace ravnobor::jet

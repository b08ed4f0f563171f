/*
 * Builds the export's write errors, which name the path and give a cause, and offers two ways to
 * put bytes on disk: a kept temporary file name beside the target, and writeWhole, which goes
 * through store::SafeFile.
 */
#include "sheets/ExportFile.h"

#include "store/FileError.h"
#include "store/SafeFile.h"

#include <QTemporaryFile>

namespace ravnobor::sheets {

Error writeFailed(const QString& path, const QString& why) {
    return Error(QStringLiteral("Файл «%1» не удалось записать: %2.").arg(path, why));
}

Error writeFailedBySystem(const QString& path, int systemError, const QString& otherwise) {
    const QString words = fileSystemReason(systemError);
    // An empty text from fileSystemReason means it has no words for that code, and the caller's
    // own text is used instead.
    return writeFailed(path, words.isEmpty() ? otherwise : words);
}

QString temporaryBeside(const QString& path) {
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    // The file stays on disk after this object goes, so the caller owns it and must rename or
    // remove it; only its name is returned.
    file.setAutoRemove(false);
    if (!file.open())
        throw writeFailed(path, file.errorString());
    return file.fileName();
}

void writeWhole(const QString& path, const QByteArray& content) {
    store::SafeFile file(path);
    try {
        file.open();
        file.write(content);
        file.commit();
    } catch (const store::FileWriteError& e) {
        throw writeFailed(path, e.reason());
    }
}

} // namespace ravnobor::sheets

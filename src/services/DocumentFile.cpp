/*
 * Names and writes document files. documentFileName joins the case's base name and the document's
 * name. saveAsNewDocument writes the bytes once into a store::SafeFile. It then tries to commit
 * that file under "name.docx", "name (2).docx" and so on, up to MaxNumber names. Write failures
 * become an Error that names the document and the folder.
 */
#include "services/DocumentFile.h"

#include "store/Error.h"
#include "store/SafeFile.h"

#include <QDir>
#include <QFileInfo>

namespace ravnobor {

namespace {

// Caps the number of names tried, so a folder full of taken names ends the loop.
constexpr int MaxNumber = 10000;

QString candidatePath(const QString& folder, const QString& name, int number) {
    // Number 1 has no suffix. For example, 3 gives "name (3).docx".
    const QString suffix = number == 1 ? QString() : QStringLiteral(" (%1)").arg(number);
    return folder + u'/' + name + suffix + QStringLiteral(".docx");
}

} // namespace

QString documentFileName(const QString& caseFile, const QString& documentName) {
    const QString caseName = QFileInfo(caseFile).completeBaseName();
    // completeBaseName drops only the last suffix, so "Иванов.rvb" gives "Иванов". An empty
    // caseFile gives an empty base name.
    return caseName.isEmpty() ? documentName : caseName + QStringLiteral(" — ") + documentName;
}

QString saveAsNewDocument(const QByteArray& docx, const QString& folder, const QString& name) {
    // Creates the folder, with any missing parents, before the first write.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw Error(QStringLiteral("Не удалось создать папку документов «%1»").arg(folder));
    const auto cannotWrite = [&](const QString& why) {
        return Error(QStringLiteral("Не удалось записать документ «%1» в папку «%2»: %3").arg(name, folder, why));
    };

    // The bytes are written once, before the loop, and each pass only tries another name for the
    // same written file.
    store::SafeFile file(candidatePath(folder, name, 1), store::SafeFile::Existing::Keep);
    try {
        file.open();
        file.write(docx);
        for (int number = 1; number <= MaxNumber; ++number) {
            const QString path = candidatePath(folder, name, number);
            // A name that is taken, even meanwhile, gives way to the next number.
            if (file.commitAs(path))
                return path;
        }
    } catch (const store::FileWriteError& e) {
        // A failure in open, write or commitAs is reported with its own reason.
        throw cannotWrite(e.reason());
    }
    // Reached only when every name from 1 to MaxNumber was refused. The message shows the first
    // and the last file name tried.
    throw cannotWrite(QStringLiteral("заняты все имена от «%1» до «%2»")
                          .arg(QFileInfo(candidatePath(folder, name, 1)).fileName(),
                               QFileInfo(candidatePath(folder, name, MaxNumber)).fileName()));
}

} // namespace ravnobor

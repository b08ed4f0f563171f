/*
 * Saves a finished document under a new name in the documents folder and asks the desktop to open
 * it. A case never saved contributes no name, so the file is named by the document alone.
 */
#include "services/DocumentHandOver.h"

#include "services/AppState.h"
#include "services/DesktopOpener.h"
#include "services/DocumentFile.h"
#include "services/ProgramPaths.h"
#include "store/Error.h"

#include <QDir>
#include <QUrl>

namespace ravnobor {

namespace {

// The case's file, or nothing for a case never saved.
QString savedCaseFile(const AppState& state, const ProgramPaths& paths) {
    // An empty string makes documentFileName use the document's name alone.
    return neverSaved(state.caseFileName, paths) ? QString() : state.caseFileName;
}

} // namespace

void handOverDocument(const QByteArray& docx, const QString& documentName, const AppState& state,
                      const ProgramPaths& paths, DesktopOpener& desktop) {
    const QString path =
        saveAsNewDocument(docx, state.documentsFolder, documentFileName(savedCaseFile(state, paths), documentName));
    // The file already exists at this point. The error gives its path in native separators so the
    // user can find it and open it by hand.
    if (!desktop.openUrl(QUrl::fromLocalFile(path)))
        throw Error(QStringLiteral("Документ сохранён в файле «%1», но открыть его не удалось. "
                                   "Откройте этот файл в текстовом редакторе")
                        .arg(QDir::toNativeSeparators(path)));
}

} // namespace ravnobor

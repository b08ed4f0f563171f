/*
 * Saves a finished document as a new file in the documents folder, named from the saved case and
 * the document's name, then asks the desktop to open it. If opening fails, the file stays and the
 * error tells the user its path.
 */
#include "documents/DocumentHandOver.h"

#include "documents/DocumentFile.h"
#include "documents/WordDocument.h"
#include "services/AppState.h"
#include "services/DesktopOpener.h"
#include "services/ProgramPaths.h"
#include "store/Error.h"

#include <QDir>
#include <QUrl>

namespace ravnobor::documents {

namespace {

// The case's file, or nothing for a case never saved.
QString savedCaseFile(const AppState& state, const ProgramPaths& paths) {
    const QString& caseFile = state.caseFileName;
    // A case still at the template path or at the no-case sentinel has no file of its own, so
    // documentFileName gets an empty case file.
    const bool neverSaved = caseFile == paths.templatePath() || caseFile == AppState::NoCaseSentinel;
    return neverSaved ? QString() : caseFile;
}

} // namespace

void handOverDocument(const WordDocument& document, const QString& documentName, const AppState& state,
                      const ProgramPaths& paths, DesktopOpener& desktop) {
    const QString path = saveAsNewDocument(document.toDocx(), state.documentsFolder,
                                           documentFileName(savedCaseFile(state, paths), documentName));
    if (!desktop.openUrl(QUrl::fromLocalFile(path)))
        throw Error(QStringLiteral("Документ сохранён в файле «%1», но открыть его не удалось. "
                                   "Откройте этот файл в текстовом редакторе")
                        .arg(QDir::toNativeSeparators(path)));
}

} // namespace ravnobor::documents

#pragma once

#include <QByteArray>
#include <QString>

namespace ravnobor {

class DesktopOpener;
struct AppState;
struct ProgramPaths;

// Writes a finished document (the bytes of a .docx) as a new file in the documents folder,
// named after the case and the document, and hands it to the desktop to open. Throws an
// Error that says what failed; a document written but not opened is named with its path.
void handOverDocument(const QByteArray& docx, const QString& documentName, const AppState& state,
                      const ProgramPaths& paths, DesktopOpener& desktop);

} // namespace ravnobor

#pragma once

#include "store/Error.h"

#include <QByteArray>
#include <QString>

// How the export writes its files: whole or not at all, a refusal naming the file the user
// chose and the cause in plain words.
namespace ravnobor::sheets {

Error writeFailed(const QString& path, const QString& why);
// The system's own cause in plain words (a full disk, no permission, ...) when it left
// one, else what the library said.
Error writeFailedBySystem(const QString& path, int systemError, const QString& otherwise);
// A temporary file name beside the target.
QString temporaryBeside(const QString& path);
// The file whole or not at all.
void writeWhole(const QString& path, const QByteArray& content);

} // namespace ravnobor::sheets

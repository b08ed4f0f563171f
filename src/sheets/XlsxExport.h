#pragma once

#include "sheets/ExportCase.h"

#include <QLocale>
#include <QString>

// The property list and its division as an .xlsx book with the sheets "Имущество" and "Итоги".
namespace ravnobor::sheets {

// Written through a temporary file beside the target and a rename, so a failure leaves
// any earlier file whole. Errors carry a Russian message naming the file.
void exportXlsx(const ExportCase& data, const QString& path, const QLocale& locale = QLocale());

} // namespace ravnobor::sheets

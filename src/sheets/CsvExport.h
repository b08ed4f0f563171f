#pragma once

#include "sheets/ExportCase.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

// The "Имущество" sheet of the export as CSV text.
namespace ravnobor::sheets {

// Written whole or not at all; errors carry a Russian message naming the file.
void exportCsv(const ExportCase& data, const QString& path, const QLocale& locale = QLocale());
// The CSV text: UTF-8 with a byte order mark, ";" when the decimal separator is a comma, else ",".
QByteArray csvText(const ExportCase& data, const QLocale& locale = QLocale());

} // namespace ravnobor::sheets

/*
 * Reads a file the user chose into a Workbook, picking the reader by suffix and checking that the
 * first bytes agree. Files with an xlsx or ods suffix must start with the zip signature; files
 * with any other suffix must not, and are read as delimited text. readSpreadsheet also refuses a
 * workbook in which no sheet has a non-empty row.
 */
#include "sheets/SpreadsheetFile.h"

#include "sheets/DelimitedText.h"
#include "sheets/OdsReader.h"
#include "sheets/TextDecoding.h"
#include "sheets/XlsxReader.h"
#include "store/Error.h"

#include <QFile>
#include <QFileInfo>

namespace ravnobor::sheets {

namespace {

Error refused(const QString& path, const QString& why) {
    return Error(QStringLiteral("Файл «%1» не удалось прочитать: %2.").arg(path, why));
}

// Returns at most four bytes; a shorter file returns fewer, which then cannot match the signature.
QByteArray head(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw refused(path, file.errorString());
    return file.read(4);
}

Workbook readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw refused(path, file.errorString());
    const QByteArray bytes = file.readAll();
    // A NUL byte is taken as a sign of a binary file.
    if (bytes.contains('\0'))
        throw refused(path, QStringLiteral("это не текстовый файл"));
    const QString text = decodeText(bytes);
    Workbook workbook;
    workbook.sheets.push_back(readDelimited(text, guessDelimiter(text)));
    // The one sheet takes the file's name without its last suffix, so "list.v2.csv" gives
    // "list.v2".
    workbook.sheets.back().name = QFileInfo(path).completeBaseName();
    return workbook;
}

} // namespace

// The check ignores letter case, and a file without any suffix counts as text.
bool isDelimitedTextFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix != QStringLiteral("xlsx") && suffix != QStringLiteral("ods");
}

namespace {

bool holdsAnyRow(const Workbook& workbook) {
    for (const Sheet& sheet : workbook.sheets)
        for (const QStringList& row : sheet.rows)
            if (!row.isEmpty())
                return true;
    return false;
}

Workbook readByKind(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        throw refused(path, QStringLiteral("файл не найден"));
    // The size is checked before any byte is read.
    if (info.size() > MaxFileSize)
        throw refused(path, QStringLiteral("файл больше 100 МБ"));
    // This is the zip local-header signature that xlsx and ods files start with.
    const bool zip = head(path).startsWith("PK\x03\x04");
    const QString suffix = info.suffix().toLower();
    if (suffix == QStringLiteral("xlsx")) {
        if (!zip)
            throw refused(path, QStringLiteral("это не книга Excel (.xlsx)"));
        return readXlsx(path);
    }
    if (suffix == QStringLiteral("ods")) {
        if (!zip)
            throw refused(path, QStringLiteral("это не таблица OpenDocument (.ods)"));
        return readOds(path);
    }
    if (zip)
        throw refused(path, QStringLiteral("это архив, а не текстовая таблица"));
    return readText(path);
}

} // namespace

Workbook readSpreadsheet(const QString& path) {
    Workbook workbook = readByKind(path);
    // The import's window would offer nothing to add.
    if (!holdsAnyRow(workbook))
        throw Error(QStringLiteral("Файл пуст: в нём нет ни одной строки."));
    return workbook;
}

} // namespace ravnobor::sheets

#pragma once

#include <QString>
#include <QStringList>

// Opening a case of the Windows program: its Jet file is read by a separate reader program,
// which writes a case of our own into a private file. A file made to harm can at worst end
// that program: it runs with limits on time and memory, and whatever stops it becomes a
// message naming the file and the reason.
namespace ravnobor::jet {

struct JetReader {
    QString program;                      // ravnobor-jet, beside the program
    int seconds = 30;                     // wall clock, and processor time
    qint64 memoryBytes = qint64(2) << 30; // address space of the reader
    qint64 largestFile = qint64(2) << 30; // Jet files end at 2 GB
};

// The reader program installed beside the running program.
QString installedReaderProgram();

struct JetImportResult {
    // The columns the case has no place for, as "«Ед» (таблица «Таблица»)".
    QStringList droppedColumns;
    // The sentence the program says once after opening, or empty.
    QString notice() const;
};

// Reads the Jet file into a new case at casePath (replaced when it exists). Throws an Error
// naming the file and why it cannot be opened; casePath then does not exist.
JetImportResult importJetCase(const JetReader& reader, const QString& jetFile, const QString& casePath);

// The sentence that refuses a file of Access 2007 or later.
QString aceRefusal(const QString& path);

} // namespace ravnobor::jet

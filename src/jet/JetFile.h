#pragma once

#include <QString>

// Case files of the Windows program: Microsoft Jet databases. No windows, no Jet library:
// the program only tells them by their header and hands them to the reader program.
namespace ravnobor::jet {

enum class FileFormat {
    Other, // anything else, our own cases included
    Jet,   // "Standard Jet DB" at byte 4: Jet 3 (Access 97) and Jet 4 (Access 2000–2003)
    Ace,   // "Standard ACE DB" at byte 4: Access 2007 and later, which the Windows program could not open
};

// What the header of a regular file says; Other for a file that is missing or unreadable.
FileFormat formatOf(const QString& path);

inline bool isJetFile(const QString& path) {
    return formatOf(path) == FileFormat::Jet;
}

// A name in the same folder for the case of a Windows file saved in our own format, one that
// names no existing file: "Дело.rvb" gives "Дело (Равнобор).rvb", then "Дело (Равнобор 2).rvb", ...
QString ownFormatName(const QString& jetFile);

// Where the old bytes of a Windows file are kept when a case replaces it.
inline QString backupName(const QString& jetFile) {
    return jetFile + QStringLiteral(".bak");
}

} // namespace ravnobor::jet

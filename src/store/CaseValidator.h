#pragma once

#include "store/Error.h"

#include <QString>

namespace ravnobor::store {

class Database;

// A case file comes from outside the program and is checked before it replaces
// anything. Each check throws an Error whose message says, in one line, why the
// file is not a case.
namespace casecheck {

// A file the engine cannot read, or one whose inner structure is broken. The message
// leads with a plain sentence; the engine's own text follows on a line "Подробности: …".
class UnreadableFileError : public Error {
public:
    UnreadableFileError(const QString& sentence, const QString& details);
    const QString& details() const noexcept { return m_details; }

private:
    QString m_details;
};

// The file exists, is a regular readable file and starts with the 16-byte SQLite header.
void checkHeader(const QString& path);

// The layout a case must have: both tables real tables with a row key, the columns
// the program reaches by position at their places with usable types, every price
// empty or a number within the limit and every allocation empty or an integer, and
// an intact file (quick integrity check), indexes that this program can build.
void checkLayout(Database& db);
void checkValues(Database& db);
void checkIntegrity(Database& db);
void checkIndexes(Database& db);
// Builds every index again from its definition: a file may hold an index whose content
// does not match its table, which the quick check does not see.
void rebuildIndexes(Database& db);

// The sentence that leads the message about a file whose inner structure is broken.
QString damagedFileSentence();

// The declared type the empty case gives the property table's column at `pos`.
QString requiredColumnType(int pos);

} // namespace casecheck
} // namespace ravnobor::store

#pragma once

#include <QString>

namespace ravnobor::store {

class Database;

// A case that comes from outside becomes the program's working copy only through here:
// checked (store/CaseValidator) and then built into a fresh file of the program's own.
namespace incoming {

// Every check of the case file, then building the case at `path` from `source`, a private copy of a case
// file together with the rollback journal or WAL that stood beside it. SQLite applies
// them to the copy on its first read (a hot journal rolled back, committed WAL frames
// taken in); the case is then written by SQLite into a fresh, self-contained file in
// journal mode DELETE (header, pages and indexes its own), checked and given its
// trailing columns and its settings row. Both files are closed on return; `path` exists
// only on success.
void prepareIncomingCase(const QString& source, const QString& path);

// The empty case built from the layout in code, for when the template cannot be read.
void createEmptyCase(const QString& path);

} // namespace incoming
} // namespace ravnobor::store

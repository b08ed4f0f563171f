#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The reader program's work, with Debian's Jet library: a case of the Windows program, a Jet 3
// or Jet 4 database, becomes a case of our own. Only the reader program links this.
namespace ravnobor::jet {

// A column of the Jet file that the case has no place for: its table and its name.
using DroppedColumn = QPair<QString, QString>;

// Reads the Jet file and writes the case into a new file at casePath. Throws an Error whose
// message says in Russian, without the file's name, why the file cannot be carried over.
QList<DroppedColumn> readJetCase(const QString& jetFile, const QString& casePath);

} // namespace ravnobor::jet

#pragma once

#include <QString>
#include <QVariant>

// A value from a file or from another program, quoted in a message the user reads.
namespace ravnobor::store {

// At most 60 characters, then "…": a name of thousands of letters would stretch a warning
// far beyond the screen. Control characters and the marks that turn the direction of
// text are shown as \u escapes, so that they neither break nor reverse the message.
QString quotedText(const QString& text);

// A stored value as quotedText shows it: binary data as "двоичные данные (N байт)", a real
// number with every digit it holds.
QString quotedValue(const QVariant& value);

} // namespace ravnobor::store

#pragma once

#include <QString>

namespace ravnobor::test {

// A file the tests ship in tests/data, such as a spreadsheet saved by another program.
inline QString dataFile(const char* name) {
    return QStringLiteral(RAVNOBOR_SOURCE_DIR "/tests/data/") + QString::fromLatin1(name);
}

} // namespace ravnobor::test

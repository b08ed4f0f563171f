/*
 * Reads the system's local time for the running program.
 */
#include "services/Clock.h"

namespace ravnobor {

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

} // namespace ravnobor

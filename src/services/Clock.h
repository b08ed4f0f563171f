#pragma once

#include <QDate>
#include <QDateTime>

namespace ravnobor {

// The present moment. Every part of the program that reads the time asks the one clock it
// is given, so that a test can set the time it sees.
class Clock {
public:
    virtual ~Clock() = default;

    // Local time.
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    QDateTime nowUtc() const { return now().toUTC(); }
};

// The system's clock, for the running program.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
};

} // namespace ravnobor

#pragma once

#include "services/Clock.h"

namespace ravnobor::test {

// The time a test sets; until it sets one, the system's.
class TestClock final : public Clock {
public:
    QDateTime now() const override { return m_now.isValid() ? m_now : QDateTime::currentDateTime(); }
    void set(const QDateTime& now) { m_now = now; }

private:
    QDateTime m_now;
};

} // namespace ravnobor::test

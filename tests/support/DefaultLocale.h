#pragma once

#include <QLocale>

namespace ravnobor::test {

// Sets the program's default locale for one test and gives the earlier one back when the
// test ends, also when a failed check leaves it early.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_earlier); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;
    void set(const QLocale& locale) { QLocale::setDefault(locale); }

private:
    const QLocale m_earlier; // a QLocale made without arguments is the default at that moment
};

} // namespace ravnobor::test

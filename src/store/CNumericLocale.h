#pragma once

#include <locale.h>

namespace ravnobor::store {

// While it lives, the calling thread's C library reads and prints numbers the "C" way (a point,
// no grouping) whatever the user's locale, which Qt took from the environment at start; the
// thread's own locale comes back after. Wraps every call of a C library that prints a file
// format's numbers with printf (the spreadsheet writer); other threads are not touched.
class CNumericLocale {
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t m_numeric = locale_t(nullptr);
    locale_t m_previous = locale_t(nullptr);
};

} // namespace ravnobor::store

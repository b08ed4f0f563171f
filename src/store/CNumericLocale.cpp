#include "store/CNumericLocale.h"

#include "store/Error.h"

namespace ravnobor::store {

CNumericLocale::CNumericLocale() : m_previous(uselocale(locale_t(nullptr))) {
    // A copy of the thread's locale with only the numbers changed: text and dates stay the user's.
    const locale_t copy = duplocale(m_previous);
    if (copy)
        m_numeric = newlocale(LC_NUMERIC_MASK, "C", copy);
    if (!m_numeric) {
        if (copy)
            freelocale(copy);
        throw Error(QStringLiteral("Не хватает памяти для записи файла"));
    }
    uselocale(m_numeric);
}

CNumericLocale::~CNumericLocale() {
    uselocale(m_previous);
    freelocale(m_numeric);
}

} // namespace ravnobor::store

#pragma once

#include "store/CaseWriter.h"

#include <type_traits>

// What the files of the case writer share.
namespace ravnobor::store {

enum ChangeKind { Updated, Inserted, Removed };

template <typename Write> auto CaseWriter::asStep(const QString& name, int variant, const void* origin, Write write) {
    if (inStep())
        return write();
    Step step(*this, name, variant, origin);
    if constexpr (std::is_void_v<decltype(write())>) {
        write();
        step.commit();
    } else {
        auto result = write();
        step.commit();
        return result;
    }
}

} // namespace ravnobor::store

/*
 * Gives bounds-checked access to per-level values, so a bad index ends in an error log instead of
 * a read or write outside the vector.
 */
#include "core/ZBScaling.h"

#include <cstdint>
#include <string>

#include "core/ZBArray.h"
#include "engine/core/Log.h"

namespace {
void LogBadLevel(int index, size_t size) {
    engine::Log::Error("Scaling value " + std::to_string(index) + " asked of " + std::to_string(size) + " levels");
}
}  // namespace

template <class T> T ZBScaling<T>::operator[](int index) const {
    if (!ZBArray::ValidIndex(values, index)) {
        LogBadLevel(index, values.size());
        // Zero for both instantiated types.
        return T{};
    }
    return values[static_cast<size_t>(index)];
}

template <class T> void ZBScaling<T>::Set(int index, T value) {
    if (!ZBArray::ValidIndex(values, index)) {
        LogBadLevel(index, values.size());
        return;
    }
    values[static_cast<size_t>(index)] = value;
}

template <class T> void ZBScaling<T>::Validate(int size) { ZBArray::Resize(values, size); }

// The member bodies are visible only here, so another value type needs its own line here and an
// extern one in the header.
template struct ZBScaling<float>;
template struct ZBScaling<int32_t>;

#pragma once

#include <cstdint>
#include <vector>

#include "engine/serialize/FieldVisitor.h"

// One value per upgrade level (ranged-attack presets, spawner unit data).
template <class T> struct ZBScaling {
    std::vector<T> values;

    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, values); }

    // An index past the data is logged; reads give the default, writes are dropped.
    T operator[](int index) const;
    void Set(int index, T value);
    // Keeps one value per level in the editor.
    void Validate(int size);
};

using ZBScalingFloat = ZBScaling<float>;
using ZBScalingInt = ZBScaling<int32_t>;

extern template struct ZBScaling<float>;
extern template struct ZBScaling<int32_t>;

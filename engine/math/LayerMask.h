#pragma once

#include <cstdint>

namespace engine {

// A set of the 32 layers as a bit mask; converts to and from the plain int so
// masks read from data and written in code mix freely.
struct LayerMask {
    std::int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::int32_t v) : value(v) {}  // implicit by design
    constexpr operator std::int32_t() const { return value; }

    // Layers outside 0..31 are in no mask (and never shift out of range).
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(value) >> layer) & 1u) != 0;
    }
    static constexpr LayerMask FromLayer(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(static_cast<std::int32_t>(1u << layer)) : LayerMask();
    }
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Which live objects a list holds, by handle slot, so that a list kept unique asks in constant
// time instead of walking itself. A member that dies leaves without a word: its slot's next
// object has another generation. Never iterated, so it gives no order to anything.
class ObjectSet {
public:
    bool Contains(const Object& o) const {
        const uint32_t slot = o.Slot();
        return slot < generations_.size() && generations_[slot] == o.Generation();
    }
    // False when the object was already in.
    bool Insert(const Object& o) {
        const uint32_t slot = o.Slot();
        if (slot >= generations_.size()) generations_.resize(slot + 1, 0);
        if (generations_[slot] == o.Generation()) return false;
        generations_[slot] = o.Generation();
        return true;
    }
    // False when the object was not in.
    bool Erase(const Object& o) {
        if (!Contains(o)) return false;
        generations_[o.Slot()] = 0;  // generations start at 1
        return true;
    }
    void Clear() { generations_.clear(); }

private:
    std::vector<uint32_t> generations_;  // by slot; 0 for none
};

}  // namespace engine

/*
 * Keeps the slot table behind every handle. Construction reuses a freed slot or grows the table;
 * destruction empties the slot and moves its generation on before offering it again, so old
 * handles stop matching.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectDeaths.h"

#include <vector>

namespace engine {
namespace {

// Never freed: objects kept alive until exit must still find their table.
struct ObjectTable {
    std::vector<ObjectSlot> slots{1};  // slot 0 is the null handle
    std::vector<uint32_t> freeSlots;
    uint32_t nextInstanceId = 1;
    size_t live = 0;
    uint64_t destroyed = 0;
};

ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable();
    return *table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    if (!t.freeSlots.empty()) {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
        // Growth may move the vector's storage, and Resolve reads through these copies. Reusing a
        // slot moves nothing, so that branch leaves them alone.
        slots_ = t.slots.data();
        slotCount_ = static_cast<uint32_t>(t.slots.size());
    }
    t.slots[slot_].object = this;
    instanceId_ = t.nextInstanceId++;
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = Table();
    ObjectSlot& e = t.slots[slot_];
    e.object = nullptr;
    // On wrap-around 0 becomes 1, because ObjectSet uses generation 0 for "no member".
    if (++e.generation == 0) e.generation = 1;
    t.freeSlots.push_back(slot_);
    --t.live;
    ++t.destroyed;
}

uint32_t Object::Generation() const { return Table().slots[slot_].generation; }

size_t Object::LiveCount() { return Table().live; }

uint64_t DestroyedObjects() { return Table().destroyed; }

}  // namespace engine

/*
 * Looks up icon entries by thought kind, starting at a random index so that several variants of
 * one kind get their turn.
 */
#include "presentation/ZBThoughtsDefinition.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBThoughtsDefinition);

engine::RandomStream& ZBThoughtsDefinition::Random() {
    static engine::RandomStream stream;
    return stream;
}

const ZBThoughtData* ZBThoughtsDefinition::GetThoughtDataFor(ZBThoughtType type) const {
    return FindFrom(type, Random().Range(0, static_cast<int>(thoughtsData.size())));
}

const ZBThoughtData* ZBThoughtsDefinition::FindFrom(ZBThoughtType type, int start) const {
    const int count = static_cast<int>(thoughtsData.size());
    for (int i = 0; i < count; ++i) {
        // The remainder wraps the search: with 4 entries and start 3 the order is 3, 0, 1, 2. An
        // empty list never gets here, so there is no division by zero.
        const ZBThoughtData& entry = thoughtsData[static_cast<size_t>((start + i) % count)];
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class GameObject;
}

// The pawns of one step, resolved once as it begins: by index, and by their object for the
// sweep and contact lookups that would otherwise search the object's components for the pawn
// or its target. Pawns are never destroyed during a level and a destruction waits for the
// frame's end, so the pointers hold until End(). Pawns added during the step are not in it:
// their lookups miss and the callers search as before.
class ZBPawnStepTable {
public:
    // Once per pawn as the registry adds it, with its components complete.
    void Register(ZBPawn& pawn);
    void Clear();

    void Begin(const std::vector<engine::Ref<ZBPawn>>& pawns);
    void End() { step_.clear(); }

    int Count() const { return static_cast<int>(step_.size()); }
    ZBPawn* PawnAt(int index) const { return step_[static_cast<size_t>(index)].pawn; }
    // What GetComponent<ZBPawn>() / GetComponent<ZBTarget>() gives on a table pawn's object;
    // null when the object is not one (search it then).
    ZBPawn* PawnOf(const engine::GameObject& object) const;
    ZBTarget* TargetOf(const engine::GameObject& object) const;

private:
    struct Entry {
        ZBPawn* pawn = nullptr;
        ZBTarget* target = nullptr;
        const engine::GameObject* object = nullptr;  // set when the pawn is its object's first
    };
    const Entry* EntryOf(const engine::GameObject& object) const;
    void Insert(uint32_t slot, int32_t index);

    std::vector<Entry> step_;
    // By pawn index, from Register: the pawn's object when it is that object's first pawn
    // (so a lookup by object gives what the search would), and the object's first target.
    std::vector<const engine::GameObject*> objects_;
    std::vector<engine::Ref<ZBTarget>> targets_;
    // Object slot -> pawn index, open addressing; looked up only, never walked. A pawn's
    // object keeps its slot for the level, so the map is filled once per pawn.
    std::vector<uint32_t> slots_;
    std::vector<int32_t> indices_;
    int used_ = 0;
};

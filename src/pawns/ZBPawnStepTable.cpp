/*
 * Answers which pawn or target belongs to a game object without searching its components. Register
 * fills the lasting part, lists by pawn index and a hash map from object slot to index. Begin
 * joins those with the live pawns into the entries of one step, and the lookups go from slot to
 * index to entry.
 */
#include "pawns/ZBPawnStepTable.h"

#include "engine/core/GameObject.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"

namespace {

// The product wraps at 32 bits and the mask keeps its low bits, so the capacity must be a power of
// two. With 256 places slot 1 lands at 177 and slot 2 at 98.
size_t Home(uint32_t slot, size_t capacity) { return (slot * 2654435761u) & (capacity - 1); }

}  // namespace

void ZBPawnStepTable::Insert(uint32_t slot, int32_t index) {
    // Keeps at least half the places empty, which is what ends the probe loops. With 256 places
    // the 129th entry doubles the table, and the old entries are placed anew because their homes
    // depend on the capacity.
    if (static_cast<size_t>(used_ + 1) * 2 > slots_.size()) {
        const std::vector<uint32_t> oldSlots = std::move(slots_);
        const std::vector<int32_t> oldIndices = std::move(indices_);
        const size_t capacity = oldSlots.empty() ? 256 : oldSlots.size() * 2;
        slots_.assign(capacity, 0);
        indices_.assign(capacity, -1);
        used_ = 0;
        for (size_t i = 0; i < oldSlots.size(); ++i)
            if (oldSlots[i] != 0) Insert(oldSlots[i], oldIndices[i]);
    }
    size_t at = Home(slot, slots_.size());
    while (slots_[at] != 0 && slots_[at] != slot) at = (at + 1) & (slots_.size() - 1);
    // A slot inserted again gets the new index without being counted twice.
    if (slots_[at] == 0) ++used_;
    slots_[at] = slot;
    indices_[at] = index;
}

void ZBPawnStepTable::Register(ZBPawn& pawn) {
    // The index must be set before this call, as it is used directly as a position in the lists.
    const size_t i = static_cast<size_t>(pawn.pawnIndex);
    if (objects_.size() <= i) {
        objects_.resize(i + 1, nullptr);
        targets_.resize(i + 1);
    }
    engine::GameObject* object = pawn.gameObject();
    if (!object || object->GetComponent<ZBPawn>() != &pawn) return;
    objects_[i] = object;
    targets_[i] = object->GetComponent<ZBTarget>();
    Insert(object->Slot(), static_cast<int32_t>(i));
}

void ZBPawnStepTable::Clear() {
    step_.clear();
    objects_.clear();
    targets_.clear();
    slots_.clear();
    indices_.clear();
    used_ = 0;
}

void ZBPawnStepTable::Begin(const std::vector<engine::Ref<ZBPawn>>& pawns) {
    step_.clear();
    for (size_t i = 0; i < pawns.size(); ++i) {
        // A null pawn still gets an entry, so positions in step_ stay equal to pawn indices.
        Entry e;
        e.pawn = pawns[i].Get();
        if (e.pawn && i < objects_.size() && objects_[i]) {
            e.object = objects_[i];
            e.target = targets_[i].Get();
        }
        step_.push_back(e);
    }
}

const ZBPawnStepTable::Entry* ZBPawnStepTable::EntryOf(const engine::GameObject& object) const {
    // Outside a step this misses at once. It also keeps the mask below from being built from a
    // size of 0.
    if (slots_.empty() || step_.empty()) return nullptr;
    const uint32_t slot = object.Slot();
    for (size_t at = Home(slot, slots_.size()); slots_[at] != 0; at = (at + 1) & (slots_.size() - 1)) {
        if (slots_[at] != slot) continue;
        const size_t k = static_cast<size_t>(indices_[at]);
        // A live pawn's object is live too, so the same slot and address is the same object.
        if (k >= step_.size() || !step_[k].pawn || step_[k].object != &object) return nullptr;
        return &step_[k];
    }
    return nullptr;
}

ZBPawn* ZBPawnStepTable::PawnOf(const engine::GameObject& object) const {
    const Entry* e = EntryOf(object);
    return e ? e->pawn : nullptr;
}

ZBTarget* ZBPawnStepTable::TargetOf(const engine::GameObject& object) const {
    const Entry* e = EntryOf(object);
    return e ? e->target : nullptr;
}

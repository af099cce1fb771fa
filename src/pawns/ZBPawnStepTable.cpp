#include "pawns/ZBPawnStepTable.h"

#include "engine/core/GameObject.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"

void ZBPawnStepTable::Register(ZBPawn& pawn) {
    const size_t i = static_cast<size_t>(pawn.pawnIndex);
    if (targets_.size() <= i) {
        targets_.resize(i + 1);
        firstPawn_.resize(i + 1, 0);
    }
    engine::GameObject* object = pawn.gameObject();
    targets_[i] = object ? object->GetComponent<ZBTarget>() : nullptr;
    firstPawn_[i] = object && object->GetComponent<ZBPawn>() == &pawn ? 1 : 0;
}

void ZBPawnStepTable::Clear() {
    End();
    targets_.clear();
    firstPawn_.clear();
}

void ZBPawnStepTable::Begin(const std::vector<engine::Ref<ZBPawn>>& pawns) {
    End();
    for (size_t i = 0; i < pawns.size(); ++i) {
        Entry e;
        e.pawn = pawns[i].Get();
        if (e.pawn && i < firstPawn_.size() && firstPawn_[i]) {
            e.target = targets_[i].Get();
            const uint32_t slot = e.pawn->gameObject()->Slot();
            if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, 0);
            bySlot_[slot] = static_cast<int32_t>(i) + 1;
        }
        step_.push_back(e);
    }
}

void ZBPawnStepTable::End() {
    for (const Entry& e : step_)
        if (e.pawn)
            if (const uint32_t slot = e.pawn->gameObject()->Slot(); slot < bySlot_.size()) bySlot_[slot] = 0;
    step_.clear();
}

const ZBPawnStepTable::Entry* ZBPawnStepTable::EntryOf(const engine::GameObject& object) const {
    const uint32_t slot = object.Slot();
    if (slot >= bySlot_.size() || bySlot_[slot] == 0) return nullptr;
    const Entry& e = step_[static_cast<size_t>(bySlot_[slot] - 1)];
    return e.pawn && e.pawn->gameObject() == &object ? &e : nullptr;
}

ZBPawn* ZBPawnStepTable::PawnOf(const engine::GameObject& object) const {
    const Entry* e = EntryOf(object);
    return e ? e->pawn : nullptr;
}

ZBTarget* ZBPawnStepTable::TargetOf(const engine::GameObject& object) const {
    const Entry* e = EntryOf(object);
    return e ? e->target : nullptr;
}

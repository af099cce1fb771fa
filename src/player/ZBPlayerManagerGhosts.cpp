// The reserve of ghost tile groups the board shows in place of hidden tile groups.
#include <algorithm>
#include <string>

#include "player/ZBGhostTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/Instantiate.h"
#include "player/ZBPlayerManager.h"

// Pools clones of one ghost group in two parallel lists, the ghosts and their busy flags, where
// the slot index identifies a ghost. ReserveGhostTileGroup fills the lists with inactive clones,
// GetAvailableGhostTileGroup lends out the first free slot and grows the pool beforehand if
// needed, and FreeGhostTileGroup takes the slot back by its index.
engine::GameObject* ZBPlayerManager::MakeGhost(int slot) {
    const engine::GameObject* original = ghostTileGroup.Get();
    if (!original) return nullptr;
    engine::GameObject* ghost = engine::Instantiate(*original);
    ghost->name = original->name + " " + std::to_string(slot);
    ghost->SetActive(false);
    return ghost;
}

void ZBPlayerManager::ReserveGhostTileGroup() {
    reservedGhostTileGroup.clear();
    activeGhostTileGroup.clear();
    if (!ghostTileGroup || numGhostTileGroup < 1) return;
    for (int i = 0; i < numGhostTileGroup; ++i) reservedGhostTileGroup.emplace_back(MakeGhost(i));
    activeGhostTileGroup.assign(reservedGhostTileGroup.size(), false);
}

// Grows only when no slot is free: 4 busy slots become 8, adding 4 to 7. Empty lists also pass the
// loop, so a first request without a reserve creates numGhostTileGroup slots.
void ZBPlayerManager::CheckIfGrowGhostTileGroup() {
    if (!ghostTileGroup || numGhostTileGroup < 1) return;
    for (bool busy : activeGhostTileGroup)
        if (!busy) return;
    // Doubling keeps growth rare; slots are only appended, so handed-out indices stay valid.
    const int grown = std::max(numGhostTileGroup, static_cast<int>(reservedGhostTileGroup.size()) * 2);
    for (int i = static_cast<int>(reservedGhostTileGroup.size()); i < grown; ++i)
        reservedGhostTileGroup.emplace_back(MakeGhost(i));
    activeGhostTileGroup.resize(reservedGhostTileGroup.size(), false);
    numGhostTileGroup = grown;
}

engine::GameObject* ZBPlayerManager::GetAvailableGhostTileGroup(ZBTileGroup* targetTileGroup) {
    CheckIfGrowGhostTileGroup();
    if (numGhostTileGroup < 1) return nullptr;
    for (size_t i = 0; i < activeGhostTileGroup.size(); ++i) {
        if (activeGhostTileGroup[i]) continue;
        engine::GameObject* ghost = reservedGhostTileGroup[i].Get();
        if (!ghost) continue;
        // The ghost's script receives its slot number, the value FreeGhostTileGroup expects.
        if (ZBGhostTileGroup* script = ghost->GetComponent<ZBGhostTileGroup>())
            script->Init(static_cast<int>(i), targetTileGroup);
        activeGhostTileGroup[i] = true;
        return ghost;
    }
    return nullptr;
}

// An index out of range is ignored, and the flag is cleared even if the ghost object is gone.
void ZBPlayerManager::FreeGhostTileGroup(int inIdx) {
    if (inIdx < 0 || inIdx >= static_cast<int>(activeGhostTileGroup.size())) return;
    const size_t slot = static_cast<size_t>(inIdx);
    if (engine::GameObject* ghost = reservedGhostTileGroup[slot].Get()) ghost->SetActive(false);
    activeGhostTileGroup[slot] = false;
}

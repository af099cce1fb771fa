#pragma once

#include <vector>

#include "engine/core/Object.h"

class ZBSpawner;
class ZBGameEvents;

// Static registry of the loaded level's objects: found once per level by Init, restarted per
// round and ticked per step in a fixed order. For now it registers the spawners and the
// round-restart event lists; the other level objects join as they are built.
class ZBWorldManager {
public:
    static void Init();
    static void Restart();
    static void FixedTick(float deltaTime);
    // Forgets the level (its scene is unloading), so nothing refers to it afterwards.
    static void Clear();

    // The team's spawners in scene order; empty when there are none.
    static std::vector<ZBSpawner*> GetAllSpawnersForTeam(int team);

private:
    static inline std::vector<engine::Ref<ZBSpawner>> spawners_;
    static inline std::vector<engine::Ref<ZBGameEvents>> gameEvents_;
};

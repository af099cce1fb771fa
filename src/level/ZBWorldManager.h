#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/BoardFwd.h"
#include "core/CoreFwd.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBPawnType.h"

namespace engine {
class NavMeshLink;
class Transform;
}  // namespace engine

// The registry of every object placed on a level's board: found once per level by Init,
// restarted per round and ticked per step, always in one fixed order. Its calls are static and
// work on the lists of the level they are handed (the root's, or the step's world), which hold
// handles, so an object gone with its scene reads as null.
class ZBWorldManager : public engine::Script {
    ZB_TYPE(ZBWorldManager, engine::Script)
public:
    template <class T> using List = ZBLevelContext::List<T>;

    using StartState = ZBLevelContext::StartState;

    // Life cycle, driven by the level root on the level it joined (the root is null in a
    // fixture without one).
    static void Init(ZBLevelContext& level, ZBGameManager* root);
    static void Restart(ZBLevelContext& level, ZBGameManager* root);
    static void FixedTick(ZBStep& step);
    static void GetAllReferences(ZBLevelContext& level);
    static void FindSurfaceTiles(ZBLevelContext& level);

    // Editor tool: gives ground and target ids.
    static void ReAssignAllNeededIds(ZBLevelContext& level, bool onlyUnasigned);

    // Restart step 18: each team-0 spawner's share of the team's pawns by its weight.
    static std::vector<int> SpawnerQuotas(const std::vector<int>& weights, int maxPawns);
};

#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardFwd.h"
#include "engine/math/Vector3.h"
#include "core/ZBPawnType.h"

namespace engine {
struct RaycastHit;
class Transform;
}  // namespace engine

// One level's hooks: each owner installs its own when it exists, and they end with the
// level (ZBBoardLevel, the level context's board part, holds them).
struct ZBBoardHooks {
    // Replaces the registry's ZBBoardLevel::LevelChanged (board objects within radius re-check
    // their ground).
    std::function<void(const engine::Vector3& atPosition, float checkRadius)> levelChanged;
    // ZBPlayerManager::FreeGhostTileGroup.
    std::function<void(int ghostIdx)> freeGhostTileGroup;
    // ZBPlayerManager::WasValidGroundHit; empty: ZBBoardServices::DefaultWasValidGroundHit.
    std::function<bool(ZBGround* ground, const engine::RaycastHit& hit)> wasValidGroundHit;
    // ZBPawnManager::GetNavObsTypeForEspecialPawn; empty: ConsiderAsNormalPawn.
    std::function<int32_t(ZBPawnType pawnType)> navObsTypeForEspecialPawn;
    // ZBGameManager::RefreshSpawnToGoalPathAfterTime.
    std::function<void(float time)> refreshSpawnToGoalPathAfterTime;
};

// The calls the board makes into subsystems above its floor (the player manager's ghost
// pool and tap validation, the pawn manager's navigation setting) or that tests replace (the
// registry's board refresh), on the board the caller holds. Each owner installs its hook in
// its level's board (ZBBoardLevel::boardHooks) when it exists; an empty hook does the least
// the board needs.
struct ZBBoardServices {
    using Hooks = ZBBoardHooks;

    // The hook when set, else the level-object registry's own (ZBBoardLevel::LevelChanged).
    static void LevelChanged(ZBBoardLevel& board, const engine::Vector3& atPosition, float checkRadius);
    static int32_t NavObsTypeForEspecialPawn(const ZBBoardLevel& board, ZBPawnType pawnType);
    // For boards without a player manager (ZBPlayerManager::Init installs its own rule): not a
    // box, fence or wall; a plank only hit on its top face; a surface group that is not an open
    // gap, hit within 75 degrees of up.
    static bool DefaultWasValidGroundHit(ZBGround* ground, const engine::RaycastHit& hit);
    static bool WasValidGroundHit(const ZBBoardLevel& board, ZBGround* ground, const engine::RaycastHit& hit);
    // Empties every hook of the board (tests).
    static void Reset(ZBBoardLevel& board);
};

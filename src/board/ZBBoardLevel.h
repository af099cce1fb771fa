#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardFwd.h"
#include "board/ZBBoardServices.h"
#include "core/ZBLevelCore.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

// The part of the level being played that the board's own code keeps: its hooks, its level
// constructor and its surface tiles. The level context (src/level/) is one and sets itself
// current here, so a level's unload drops these with the rest of it.
struct ZBBoardLevel : ZBLevelCore {
    ZBBoardHooks boardHooks;
    engine::Ref<ZBLevelConstructor> levelConstructor;    // found on first use
    std::vector<engine::Ref<ZBTile>> boardSurfaceTiles;  // before the registry has its own
    std::vector<engine::Ref<ZBTile>> surfaceTiles;       // the registry's, found at level start
    // A surface list as it was when its handles were last found all alive, and the count of
    // destroyed objects then (engine::DestroyedObjects): while neither changes, they still are.
    struct AliveCheck {
        const void* data = nullptr;
        size_t size = 0;
        uint64_t destroyed = 0;
    };
    AliveCheck boardSurfaceTilesAlive, surfaceTilesAlive;

    ZBBoardLevel() = default;
    ZBBoardLevel(const ZBBoardLevel&) = delete;
    ZBBoardLevel& operator=(const ZBBoardLevel&) = delete;
    virtual ~ZBBoardLevel() = default;

    // The board changed near a point: the level's objects within radius re-check their
    // ground. The level context's registry does it; a board alone has none to tell.
    virtual void LevelChanged(const engine::Vector3& atPosition, float checkRadius) {
        (void)atPosition;
        (void)checkRadius;
    }

    static ZBBoardLevel& Current() { return *current; }
    // Set by the level context before anything reads it.
    static inline ZBBoardLevel* current = nullptr;
};

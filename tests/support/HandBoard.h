#pragma once

#include <type_traits>
#include <vector>

#include "board/ZBBoardLevel.h"
#include "board/ZBTileGroup.h"
#include "engine/core/Scene.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBCrackedSurface.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level_objects/ZBFanController.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPushableTileObject.h"

namespace zbtest {

// What the registry's Init hands a level's objects: the board (the fixture's current level)
// to every tile group and to the level objects that look tiles up or change the board. For
// objects a test sets up and initialises by hand.
inline void HandBoard(ZBBoardLevel& board = ZBBoardLevel::Current()) {
    // The scene as it is now: objects made since the level's roots were cached count too.
    auto hand = [&board](auto* none) {
        using T = std::remove_pointer_t<decltype(none)>;
        std::vector<T*> found;
        engine::SceneManager::FindObjectsOfType(found, true);
        for (T* o : found) o->board = &board;
    };
    hand(static_cast<ZBTileGroup*>(nullptr));
    hand(static_cast<ZBCannon2*>(nullptr));
    hand(static_cast<ZBCrackedSurface*>(nullptr));
    hand(static_cast<ZBDestructibleObject*>(nullptr));
    hand(static_cast<ZBDetectionArea*>(nullptr));
    hand(static_cast<ZBExplosionBehaviour*>(nullptr));
    hand(static_cast<ZBFanController*>(nullptr));
    hand(static_cast<ZBLightningCloudHazard*>(nullptr));
    hand(static_cast<ZBPointOfInterestForPawns*>(nullptr));
    hand(static_cast<ZBPushableTileObject*>(nullptr));
}

}  // namespace zbtest

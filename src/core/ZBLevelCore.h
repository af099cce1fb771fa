#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ZBGeneralPoolManager;
class ZBSceneIndex;

// The part of the level being played that core's own code keeps: the pool manager and the
// scene's roots. The level context (src/level/) is one and sets itself current here, so a
// level's unload drops these with the rest of it.
struct ZBLevelCore {
    ZBGeneralPoolManager* poolManager = nullptr;
    // The active scene's roots at the last ZBUtils::RefreshRootObjects.
    std::vector<engine::Ref<engine::GameObject>> sceneObjects;
    // The walk of those roots that lookups read while a ZBSceneIndex::Scope is open.
    const ZBSceneIndex* sceneIndex = nullptr;

    static ZBLevelCore& Current() { return *current; }
    // Set by the level context before anything reads it.
    static inline ZBLevelCore* current = nullptr;
};

#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "profile/ProfileFwd.h"

// The profile's entries for the world map's buildings, one per building. Each is saved with its
// building's string id and found again through the catalogue.

struct ZBChestInMapProgress {
    engine::Ref<ZBChestInMapDefinition> assignedChest;
    int64_t startUnlockTime = 0;  // Unix ms
    bool unlock = false;
    bool openAnimationInMap = false;
    bool claimed = false;
    bool showed = false;
    bool newChest = false;
};

struct ZBStatuesInMapProgress {
    engine::Ref<ScriptableStatueData> assignedStatue;
    int64_t startUnlockTime = 0;
    bool unlock = false;
    int64_t upgradeStatueTime = 0;
    int64_t lastClaimTime = 0;
    int32_t currentGold = 0;
    int32_t statueLevel = -1;
    bool isBuilding = false;
    bool showed = false;
    bool wasSkipped = false;
    bool isNew = true;
    bool wasLooked = false;
};

struct ZBBonus3DMapProgress {
    engine::Ref<ScriptableBonus3DMapData> assignedBonus3DInMap;
    int64_t startUnlockTime = 0;
    bool unlock = false;
    int64_t buildBridgeTime = 0;
    bool isBuilding = false;
    bool alreadyBuilt = false;
    bool showed = false;
};

struct ZBBarrierInMapProgress {
    engine::Ref<ScriptableBarrierData> assignedBarrier;
    int64_t startUnlockTime = 0;
    int32_t pathsShowedQuantity = 0;
    bool showed = false;
    bool isOpenToCross = false;
    bool isNew = true;
};

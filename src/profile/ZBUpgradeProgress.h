#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "profile/ProfileFwd.h"

// The profile's entry for one owned upgrade card. Saved with the card's unique id.
struct ZBUpgradeProgress {
    engine::Ref<ZBUpgradeData> upgradeData;
    std::string name;
    int32_t currentLevel = 0;
    int64_t upgradeStartTime = 0;  // Unix ms; 0 when no timed level-up runs
    int32_t targetLevelAfterTimer = -1;
    bool hasPendingUpgrade = false;
    bool isNew = false;
    int32_t shards = 0;
};

// Older form of upgrade progress, still read and written with the document.
struct ZBprofileUpdatesProgress {
    std::string upgrade;
    std::string name;
    int32_t currentLevel = 0;
    int64_t upgradeStartTime = 0;
    int32_t targetLevelAfterTimer = -1;
    bool hasPendingUpgrade = false;
};

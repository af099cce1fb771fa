#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "core/ZBTime.h"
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

    bool IsValid() const;  // the card is present
    // Seconds of waiting to reach the next level.
    float GetUpgradeTime() const;
    ZBDateTimeOffset GetStartTime() const { return ZBTime::FromMillis(upgradeStartTime); }
    void SetStartTime(const ZBDateTimeOffset& time) { upgradeStartTime = ZBTime::ToMillis(time); }
    void ResetStartTime() { upgradeStartTime = 0; }
    bool IsCurrentlyUpgrading() const { return upgradeStartTime > 0; }
    // Start + wait - now, negative once passed; zero, with an error, when no wait runs.
    std::chrono::milliseconds GetUpgradeRemainingTime() const;
};

// Older form of upgrade progress, still read and written with the document.
struct ZBprofileUpdatesProgress {
    std::string upgrade;
    std::string name;
    int32_t currentLevel = 0;
    int64_t upgradeStartTime = 0;
    int32_t targetLevelAfterTimer = -1;
    bool hasPendingUpgrade = false;

    const std::string& Upgrade() const { return upgrade; }
    void SetUpgrade(const std::string& id) { name = upgrade = id; }
};

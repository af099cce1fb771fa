/*
 * Works out how long a timed card upgrade takes and how much of that wait is left, from the saved
 * start time and level.
 */
#include "profile/ZBUpgradeProgress.h"

#include <cmath>

#include "engine/core/Log.h"
#include "profile/ZBUpgradeData.h"

bool ZBUpgradeProgress::IsValid() const { return upgradeData.Get() != nullptr; }

float ZBUpgradeProgress::GetUpgradeTime() const {
    const ZBUpgradeData* card = upgradeData.Get();
    return card ? card->GetUpgradeTimeForLevel(currentLevel + 1) : 0.0f;
}

std::chrono::milliseconds ZBUpgradeProgress::GetUpgradeRemainingTime() const {
    if (!IsCurrentlyUpgrading()) {
        engine::Log::Error("trying to get elapsed time of inactive upgrade! check for IsCurrentlyUpgrade before.");
        return std::chrono::milliseconds{0};
    }
    // Seconds become whole milliseconds: start 10000, wait 1.5 s and now 10400 leave 1100.
    const auto wait = static_cast<int64_t>(std::llround(static_cast<double>(GetUpgradeTime()) * 1000.0));
    return std::chrono::milliseconds{upgradeStartTime + wait - ZBTime::NowMillis()};
}

#include "profile/ZBPlayerProfile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ZBDebug.h"
#include "core/ZBTime.h"
#include "engine/core/Log.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBGameAccountsManager.h"

ZBPlayerProfile* ZBPlayerProfile::Get() { return ZBGameAccountsManager::GetCurrentPlayerProfile(); }

ZBPlayerLevelProgression* ZBPlayerProfile::GetLevelProgress(std::string_view levelId, bool create) {
    if (levelId.empty()) {
        ZBDebug::New("ZBPlayerProfile").Error("Level progress asked for an empty level id");
        return nullptr;
    }
    for (ZBPlayerLevelProgression& progress : levelsProgress)
        if (progress.name == levelId) return &progress;
    if (!create) return nullptr;
    ZBPlayerLevelProgression& added = levelsProgress.emplace_back();
    added.name = std::string(levelId);
    return &added;
}

void ZBPlayerProfile::CompleteNormalLevel(const ScriptableLevelData& level, int starsWon, bool isSecondPool,
                                          float efficiency) {
    ZBPlayerLevelProgression* record = GetLevelProgress(level.levelId, true);
    if (!record) return;
    if (!std::isnan(efficiency)) record->efficiency = std::max(record->efficiency, efficiency);
    if (isSecondPool) {
        record->completedInSecondPool = true;
        record->completeLevelInSecondPoolTime = ZBTime::StampMillis();
    }
    if (!record->completed) {
        record->completed = true;
        record->completeLevelTime = ZBTime::StampMillis();
    }
    if (starsWon > record->stars) {
        pendingNormalStars = starsWon - record->stars;
        record->stars = starsWon;
    }
}

void ZBPlayerProfile::Save() {
    if (ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get()) accounts->ScheduleSave(this);
}

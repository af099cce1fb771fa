#include "profile/ZBPlayerProfile.h"

#include <string>

#include "engine/core/Log.h"
#include "profile/ZBGameAccountsManager.h"

ZBPlayerProfile* ZBPlayerProfile::Get() { return ZBGameAccountsManager::GetCurrentPlayerProfile(); }

ZBPlayerLevelProgression* ZBPlayerProfile::GetLevelProgress(std::string_view levelId, bool create) {
    if (levelId.empty()) {
        engine::Log::Error("[ZBPlayerProfile] Level progress asked for an empty level id");
        return nullptr;
    }
    for (ZBPlayerLevelProgression& progress : levelsProgress)
        if (progress.levelId == levelId) return &progress;
    if (!create) return nullptr;
    ZBPlayerLevelProgression& added = levelsProgress.emplace_back();
    added.levelId = std::string(levelId);
    return &added;
}

void ZBPlayerProfile::Save() {
    if (ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get()) accounts->ScheduleSave(this);
}

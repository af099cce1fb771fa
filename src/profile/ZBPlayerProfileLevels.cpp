// The profile's level records: finding and unlocking levels, recording a won round, and the
// queries the map and the menus use.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/ZBDebug.h"
#include "core/ZBTime.h"
#include "profile/ZBConditionsGroup.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"

namespace {

const ZBDebug logger = ZBDebug::New("ZBPlayerProfile");

// The active list's level at that index, or null (also when the list is missing).
ScriptableLevelData* ActiveLevelAt(int index) {
    const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
    if (!list || index < 0 || index >= static_cast<int>(list->levels.size())) return nullptr;
    return list->levels[static_cast<size_t>(index)].Get();
}

// The listed level of a record, or null when the list no longer holds it.
const ScriptableLevelData* ListedLevel(const ZBPlayerLevelProgression& record) {
    const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
    return list ? list->GetLevelData(record.name) : nullptr;
}

}  // namespace

void ZBPlayerLevelProgression::SetUnlockedState(bool state) {
    logger.Log("Setting unlock");
    unlocked = state;
}

bool ZBPlayerLevelProgression::GetSpecialStar(int numStar) {
    if (numStar < 0) return false;
    if (specialStars.size() < static_cast<size_t>(numStar) + 1)
        specialStars.resize(static_cast<size_t>(numStar) + 1, false);
    return specialStars[static_cast<size_t>(numStar)];
}

ZBPlayerLevelProgression* ZBPlayerProfile::GetLevelProgress(std::string_view levelId, bool create) {
    if (levelId.empty()) {
        logger.Error("Level progress asked for an empty level id");
        return nullptr;
    }
    for (ZBPlayerLevelProgression& progress : levelsProgress)
        if (progress.name == levelId) return &progress;
    if (!create) return nullptr;
    ZBPlayerLevelProgression& added = levelsProgress.emplace_back();
    added.name = std::string(levelId);
    return &added;
}

ZBPlayerLevelProgression* ZBPlayerProfile::GetLevelProgress(int levelIdx) {
    const ScriptableLevelData* level = ActiveLevelAt(levelIdx);
    return level ? GetLevelProgress(level->levelId, true) : nullptr;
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
        if (level.Hidden) {
            pendingNormalStars = 0;
        } else {
            pendingNormalStars = starsWon - record->stars;
            // Not a transaction: no quest hook and no economy event for won stars.
            if (pendingNormalStars > 0) {
                // A profile that never went through the load sequence (a headless play) has
                // no currency entries yet.
                if (!inventory.currencies) inventory.Validate();
                inventory.GiveCurrency(CurrencyTypes::Stars, pendingNormalStars);
                Save();
            }
        }
        record->stars = starsWon;
    }
    UnlockNextLevelOnLevelCompleteIfNedded(level.idx, true);
    RefreshChestInMapProgress();
}

void ZBPlayerProfile::UnlockLevel(const ScriptableLevelData& levelData) {
    ZBPlayerLevelProgression* record = GetLevelProgress(levelData.levelId, true);
    if (!record) return;
    // The group is evaluated on a copy: evaluation writes the conditions' last results, and
    // the level asset is shared data.
    ZBConditionsGroup condition = levelData.conditionToOpen;
    const bool open = condition.conditions.empty() || condition.Evaluate(ZBEventContext::ForProfile(*this));
    record->SetUnlockedState(open);
    if (open) hasPendingLevelSecuence = true;
}

void ZBPlayerProfile::UnlockLevel(int levelIndex) {
    const ScriptableLevelData* level = ActiveLevelAt(levelIndex);
    if (!level) return;
    const ZBPlayerLevelProgression* record = GetLevelProgress(level->levelId, true);
    if (record && !record->unlocked) UnlockLevel(*level);
}

void ZBPlayerProfile::UnlockMenuLevel(const ScriptableLevelData& levelData) {
    if (ZBPlayerLevelProgression* record = GetLevelProgress(levelData.levelId, true)) record->unlockedInMenu = true;
    Save();
}

void ZBPlayerProfile::UnlockNextLevelOnLevelCompleteIfNedded(int justCompletedLevelIndex, bool /*isMainLevel*/) {
    // A level off the list (a test fixture) leads to no other.
    const ScriptableLevelData* level = ActiveLevelAt(justCompletedLevelIndex);
    if (!level) return;
    // Not the list's next entry: a main level's win opens the next main level, past side
    // levels, and a side level's the next on its own bonus island.
    const ScriptableLevelData* next = ZBActiveIslandsScriptable::NextLevelInChain(*level);
    if (!next) return;
    const ZBPlayerLevelProgression* record = GetLevelProgress(next->levelId, true);
    if (record && !record->unlocked) UnlockLevel(*next);
}

void ZBPlayerProfile::RefreshLevelsProgress() {
    const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
    if (!list) return;
    UnlockLevel(0);
    // A won level's next is open: a profile saved before a level was added after a won one
    // (a new island's first level) finds it open. The map shows it as a missed reveal, so no
    // unlock sequence is left pending.
    const bool pending = hasPendingLevelSecuence;
    for (const auto& ref : list->levels) {
        const ScriptableLevelData* level = ref.Get();
        const ZBPlayerLevelProgression* record = level ? GetLevelProgress(level->levelId, false) : nullptr;
        if (record && record->completed) UnlockNextLevelOnLevelCompleteIfNedded(level->idx, level->isMainLevel);
    }
    hasPendingLevelSecuence = pending;
}

int ZBPlayerProfile::GetLastUnlockedLevelIdx() const {
    int last = -1;
    for (const ZBPlayerLevelProgression& record : levelsProgress)
        if (const ScriptableLevelData* level = record.unlocked ? ListedLevel(record) : nullptr)
            last = std::max(last, static_cast<int>(level->idx));
    return last;
}

std::string ZBPlayerProfile::GetLastUnlockedLevelId() const {
    std::string last;
    for (const ZBPlayerLevelProgression& record : levelsProgress)
        if (const ScriptableLevelData* level = record.unlocked ? ListedLevel(record) : nullptr) last = level->levelId;
    return last;
}

int ZBPlayerProfile::GetLastCompletedLevelIdx() const {
    int last = -1;
    for (const ZBPlayerLevelProgression& record : levelsProgress)
        if (const ScriptableLevelData* level = record.completed ? ListedLevel(record) : nullptr)
            last = std::max(last, static_cast<int>(level->idx));
    return last;
}

void ZBPlayerProfile::UnlockAllLevels() {
    if (const ScriptableActiveLevels* list = ScriptableActiveLevels::Get())
        for (const engine::Ref<ScriptableLevelData>& ref : list->levels)
            if (const ScriptableLevelData* level = ref.Get())
                if (ZBPlayerLevelProgression* record = GetLevelProgress(level->levelId, true)) {
                    record->unlocked = true;
                    record->completed = true;
                    record->unlockedInMenu = true;
                }
    Save();
}

void ZBPlayerProfile::DeleteProgress() {
    levelsProgress.clear();
    RefreshLevelsProgress();
}

void ZBPlayerProfile::ResetLevels() { DeleteProgress(); }

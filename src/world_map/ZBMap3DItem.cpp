#include "world_map/ZBMap3DItem.h"

#include <algorithm>

#include "engine/serialize/Register.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "world_map/ZB3DWorldMenuController.h"

ZB_REGISTER_COMPONENT(ZBMap3DLevel);
ZB_REGISTER_COMPONENT(ZBMap3DChest);
ZB_REGISTER_COMPONENT(ZB3DMapStatue);
ZB_REGISTER_COMPONENT(ZB3DMapBonus);
ZB_REGISTER_COMPONENT(ZBMap3DBarrier);

namespace {

bool Shown(const std::string& levelId) {
    const auto& shown = ZB3DWorldMenuController::SHOWED_LEVELS_ID;
    return std::find(shown.begin(), shown.end(), levelId) != shown.end();
}

void MarkShown(const std::string& levelId) {
    if (!Shown(levelId)) ZB3DWorldMenuController::SHOWED_LEVELS_ID.push_back(levelId);
}

// A spell is only asked for the first time the level is played, and a tutorial may waive it.
bool NeedsSpells(const ScriptableLevelData& level) {
    return !level.spellRequired.empty() && level.isFirstTimeRequiredSpell && !level.unlockSpellByTutorial;
}

}  // namespace

bool ZBMap3DLevel::GetIsUnlockChallenge(const std::vector<engine::Ref<ZBSpells>>& required,
                                        const std::vector<const ZBSpells*>* owned) {
    if (!owned) return false;
    for (const engine::Ref<ZBSpells>& spell : required)
        if (std::find(owned->begin(), owned->end(), spell.Get()) == owned->end()) return false;
    return true;
}

const ZBSpells* ZBMap3DLevel::FirstMissingSpell(const ScriptableLevelData& level, ZBPlayerProfile& profile) {
    const std::vector<const ZBSpells*>& owned = profile.inventory.GetOwnedSpells();
    for (const engine::Ref<ZBSpells>& spell : level.spellRequired)
        if (std::find(owned.begin(), owned.end(), spell.Get()) == owned.end()) return spell.Get();
    return level.spellRequired.empty() ? nullptr : level.spellRequired.front().Get();
}

void ZBMap3DLevel::RevealInProfile(const ScriptableLevelData& level, ZBPlayerProfile& profile) {
    if (level.idx >= 0 && level.idx <= 2) profile.UnlockMenuLevel(level);
    const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level.levelId, false);
    const bool unlocked = record && record->unlocked;
    if (unlocked && !ZB3DWorldMenuController::LEVELES_WAS_LOADED && !Shown(level.levelId)) {
        MarkShown(level.levelId);
        // The fourth level's reveal is left to its unlock sequence.
        if (level.idx != 3) profile.UnlockMenuLevel(level);
    }
}

void ZBMap3DLevel::FinishUnlock(const ScriptableLevelData& level, ZBPlayerProfile& profile) {
    MarkShown(level.levelId);
    profile.UnlockMenuLevel(level);
}

ZBMapLevelStatus ZBMap3DLevel::Evaluate(const ScriptableLevelData& level, ZBPlayerProfile& profile,
                                        bool showPurpleStarWithPerfect) {
    ZBMapLevelStatus status;
    const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level.levelId, false);
    status.unlocked = record && record->unlocked;
    if (NeedsSpells(level) && !GetIsUnlockChallenge(level.spellRequired, &profile.inventory.GetOwnedSpells())) {
        status.state = levelState::locked;
        status.missingSpell = FirstMissingSpell(level, profile);
        return status;
    }
    if (!status.unlocked) return status;
    const int stars = record->stars;
    if (stars >= 3) {
        status.state = record->perfect ? levelState::perfect : levelState::conquered;
        status.stars = 3;
    } else if (stars >= 1 || record->efficiency > 0.0f) {
        // A won play that earned no star record still shows one.
        status.state = showPurpleStarWithPerfect && record->perfect ? levelState::perfect : levelState::conquered;
        status.stars = std::max(stars, 1);
    } else if (record->unlockedInMenu) {
        status.state = levelState::available;
    }
    return status;
}

void ZBMap3DLevel::Init(ZBPlayerProfile& profile, bool showPurpleStarWithPerfect) {
    const ScriptableLevelData* level = levelData.Get();
    if (!level) return;
    levelIdx = level->idx;
    RevealInProfile(*level, profile);
    const ZBMapLevelStatus status = Evaluate(*level, profile, showPurpleStarWithPerfect);
    currentState = status.state;
    totalStars = status.stars;
}

void ZBMap3DLevel::SetLevelBlockState(bool isBlocked, ZBPlayerProfile& profile) {
    const ScriptableLevelData* level = levelData.Get();
    if (!level) return;
    const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level->levelId, false);
    if (record && record->unlocked) selectionBlocked = isBlocked;
}

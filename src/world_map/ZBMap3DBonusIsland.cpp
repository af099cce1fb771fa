/*
 * Builds a bonus island for a map, decides whether it stands or stays sunk, and runs its rise.
 * Init sets the height and, for a sunk island, calls CheckUnlockBonusIsland; a met condition puts
 * the island's id in the world menu controller's static list and starts ShowIsland. That routine
 * lifts the island over several frames, flags the camera shot and opens the next level. Init also
 * binds levels to buttons, which the later lookups by level depend on.
 */
#include "world_map/ZBMap3DBonusIsland.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/serialize/Register.h"
#include "profile/ZBPlayerProfile.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DItem.h"

ZB_REGISTER_COMPONENT(ZBMap3DBonus_Island);

namespace {

bool IsOpen(ZBPlayerProfile& profile, const ScriptableLevelData& level) {
    const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level.levelId, false);
    return record && record->unlocked;
}

}  // namespace

void ZBMap3DBonus_Island::Init(ZBMap3DBiome& island, const std::vector<engine::Ref<ScriptableLevelData>>& levels,
                               ZBPlayerProfile& profile, bool showPurpleStarWithPerfect) {
    currentBiome = &island;
    showPurpleStarWithPerfect_ = showPurpleStarWithPerfect;
    optionalLevels = levels;
    containLevels = !optionalLevels.empty();
    const ScriptableLevelData* first = containLevels ? optionalLevels.front().Get() : nullptr;
    // The list's main levels parked on a record of their own open by the main chain, not by
    // an island rising: their stretch is always up.
    const bool mainChain = first && first->isMainLevel;
    const bool firstUnlocked = first && IsOpen(profile, *first);
    // A rise left over from an earlier build is stopped before the height is chosen, or it would
    // go on writing its own heights over the one set here.
    StopAllRoutines();
    isRising = false;
    // The third case is for an island without levels: it has no first record to ask, so the run's
    // list of shown ids decides.
    if (mainChain || firstUnlocked || (WasShownThisRun() && !containLevels)) {
        gameObject()->SetActive(true);
        SetHeight(finalYPosition);
    } else {
        gameObject()->SetActive(false);
        SetHeight(startYPosition);
        // Comes after sinking the island, because a met condition switches the object on again and
        // starts the rise from the sunk height.
        CheckUnlockBonusIsland();
    }
    const std::vector<ScriptableLevelData*> visible = GetVisibleOptionalLevels();
    for (size_t k = 0; k < levels3DBtns.size(); ++k) {
        ZBMap3DLevel* button = levels3DBtns[k].Get();
        if (!button) continue;
        // With 2 visible levels and 4 buttons, places 0 and 1 are filled while 2 and 3 are
        // switched off.
        if (k >= visible.size()) {
            button->gameObject()->SetActive(false);
            continue;
        }
        button->levelData = visible[k];
        button->Init(profile, showPurpleStarWithPerfect);
    }
}

void ZBMap3DBonus_Island::Tick(float deltaTime) {
    for (const auto& button : levels3DBtns)
        if (button) button->Tick(deltaTime);
}

std::vector<ScriptableLevelData*> ZBMap3DBonus_Island::GetVisibleOptionalLevels() const {
    return ZBMap3DBiome::VisibleLevels(optionalLevels);
}

ScriptableLevelData* ZBMap3DBonus_Island::GetLastUnlockLevel(ZBPlayerProfile& profile) const {
    ScriptableLevelData* last = nullptr;
    // The loop does not stop at a closed level: with records open, closed, open, the third level
    // is the answer.
    for (const auto& level : optionalLevels)
        if (level && IsOpen(profile, *level)) last = level.Get();
    return last;
}

ZBMap3DLevel* ZBMap3DBonus_Island::GetButtonByLevelData(const ScriptableLevelData* level) const {
    // By the level a button holds: hidden levels have no button, so places need not match.
    for (const auto& button : levels3DBtns)
        if (level && button && button->levelData.Get() == level) return button.Get();
    return nullptr;
}

bool ZBMap3DBonus_Island::WasShownThisRun() const {
    const ScriptableMap3DBonusIsland* data = bonusIslandData.Get();
    if (!data) return false;
    const auto& shown = ZB3DWorldMenuController::SHOWED_BONUS_ISLANDS_ID;
    return std::find(shown.begin(), shown.end(), data->bonusIslandId) != shown.end();
}

bool ZBMap3DBonus_Island::CheckUnlockBonusIsland() {
    const ScriptableMap3DBonusIsland* data = bonusIslandData.Get();
    if (!data) return false;
    // Evaluated on a copy: evaluation writes its last results, and the asset is shared.
    ZBConditionsGroup condition = data->conditionToOpen;
    if (!condition.Evaluate(ZBEventContext::Current())) return false;
    // The id is listed once, however many builds in the run start the rise again.
    if (!WasShownThisRun()) ZB3DWorldMenuController::SHOWED_BONUS_ISLANDS_ID.push_back(data->bonusIslandId);
    gameObject()->SetActive(true);
    ++rises;
    isRising = true;
    StartRoutine(ShowIsland());
    return true;
}

engine::Routine ZBMap3DBonus_Island::ShowIsland() {
    co_await engine::WaitForSeconds{1.0f};
    // Time is added after the frame wait, so the first pass samples the curve at 0. With the
    // default heights of -12 and 0, a curve value of 0.5 gives -12 + 12 * 0.5 = -6. A duration of
    // 0 skips the loop, so it is never divided by.
    for (float elapsed = 0.0f; elapsed < durationShowAnimation;) {
        const float s = showCurve.Evaluate(elapsed / durationShowAnimation);
        SetHeight(startYPosition + (finalYPosition - startYPosition) * s);
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    // The loop leaves without sampling the curve at 1, so the exact final height is written here.
    SetHeight(finalYPosition);
    isRising = false;
    needsUnlockCinematic = true;
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet()) UnlockNextCurrentOptionalLevel(*profile);
}

void ZBMap3DBonus_Island::UnlockNextCurrentOptionalLevel(ZBPlayerProfile& profile) {
    if (!containLevels) return;
    for (const auto& ref : optionalLevels) {
        const ScriptableLevelData* level = ref.Get();
        if (!level || IsOpen(profile, *level)) continue;
        // The reveal below shows this unlock; the opening after the next play has none of it.
        const bool pending = ZBPlayerProfile::hasPendingLevelSecuence;
        profile.UnlockLevel(*level);
        ZBPlayerProfile::hasPendingLevelSecuence = pending;
        if (ZBMap3DLevel* button = GetButtonByLevelData(level)) {
            // The button was built while the record was still closed, so it is built again from
            // the new record before its reveal starts.
            button->Init(profile, showPurpleStarWithPerfect_);
            button->StartJustGotUnlockedRoutine();
        }
        return;
    }
}

ZBTweensConfig ZBMap3DBonus_Island::DefaultUnlockCinematic() {
    ZBTweensConfig shot;
    shot.targetType = TweenTargetTypes::Transform;
    shot.changeRotationAngles = true;
    shot.useCurves = true;
    shot.inTime = 1.2f;
    shot.stayTime = 2.5f;  // the first level's panel opens during the hold
    shot.stopType = StopTweenTypes::ReturnAfterTime;
    return shot;
}

bool ZBMap3DBonus_Island::IsRaised() const {
    // The exact comparison relies on SetHeight having written finalYPosition itself, not an
    // interpolated value close to it.
    return gameObject()->activeSelf() && !isRising && transform()->localPosition().y == finalYPosition;
}

void ZBMap3DBonus_Island::SetHeight(float y) {
    engine::Transform* t = transform();
    engine::Vector3 at = t->localPosition();
    at.y = y;
    t->SetLocalPosition(at);
}

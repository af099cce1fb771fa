/*
 * Runs the island map: builds the islands, picks the current one, and drives reveals, rewards,
 * taps, captions, camera shots and the sea. PanelShow either refreshes the map through Init or
 * starts ShowPanelRoutine, which calls Init and then plays what the last play won. PanelTick
 * advances islands, buildings, routes and captions each frame and starts waiting unlock shots. The
 * routines span many frames and coordinate through state, isFullyOpen, isDoingOpeningSecuence and
 * cinematicHoldsInput_, so a change to one of these flags can reach a routine that is still
 * waiting.
 */
#include "world_map/ZBMap3DController.h"

#include <algorithm>
#include <cmath>

#include "core/CurrencyTypes.h"
#include "core/ZBAppContext.h"
#include "core/ZBDebug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/random/Random.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "core/ZBTime.h"
#include "menus/ZBEventParticles.h"
#include "menus/ZBMapBuildingsBar.h"
#include "menus/ZBUIMapBuildings.h"
#include "menus/ZBUiMenuController.h"
#include "world_map/ZBLevelInfoContainerMenu.h"
#include "world_map/ZBMaxGoldPanel.h"
#include "world_map/ZBStatueInfoContainerMenu.h"
#include "world_map/ZBBarrierInfoContainerMenu.h"
#include "world_map/ZBBonusInfoContainerMenu.h"
#include "world_map/ZBChestInfoContainerMenu.h"
#include "menus/ZBUIChestOpener.h"
#include "menus/ZBUIStore.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBTransaction.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBDragCamera.h"

ZB_REGISTER_COMPONENT(ZBMap3DController);

namespace {

// Position of the level among the island's visible main levels, or -1.
int VisibleIndex(const ZBMap3DBiome& biome, const ScriptableLevelData* level) {
    // Counts visible levels only, since a hidden level has no button: in a chain whose second
    // level is hidden, the third has index 1.
    const std::vector<ScriptableLevelData*> visible = biome.GetVisibleMainLevels();
    for (size_t k = 0; k < visible.size(); ++k)
        if (visible[k] == level) return static_cast<int>(k);
    return -1;
}

// Takes the result of VisibleIndex as it is: -1 for an absent level gives null, so callers need no
// test of their own. The upper bound covers an island with fewer buttons than visible levels.
ZBMap3DLevel* MainButton(const ZBMap3DBiome& biome, int k) {
    if (k < 0 || k >= static_cast<int>(biome.mainLevels3DBtns.size())) return nullptr;
    return biome.mainLevels3DBtns[static_cast<size_t>(k)].Get();
}

// Main levels are looked up in the island's visible list, bonus levels by what the buttons
// currently hold, so the islands must have been initialised before this is asked.
bool IslandHolds(const ZBMap3DBiome& biome, const ScriptableLevelData* level) {
    if (VisibleIndex(biome, level) >= 0) return true;
    for (const auto& bonus : biome.bonusIslands)
        if (bonus)
            for (const auto& button : bonus->levels3DBtns)
                if (button && button->levelData.Get() == level) return true;
    return false;
}

// One search for levels, chests, statues, bridges and barriers: the caller passes the member that
// holds the data, such as &ZBMap3DChest::chestData, and items are matched by pointer and not by
// id. Null data is turned away first, because it would otherwise match the first item that has no
// data.
template <class Item, class Data, class List>
Item* FindIn(const List& items, const Data* data, engine::Ref<Data> Item::*field) {
    if (!data) return nullptr;
    for (const auto& item : items)
        if (item && (item.Get()->*field).Get() == data) return item.Get();
    return nullptr;
}

}  // namespace

// Repairs the index as a side effect: with 3 islands, an index of 3 is logged and becomes 2.
// DoCompletedMainGoalsSecuence raises the index without a bound, so past the last island this is
// what brings it back. Null means there are no islands or the slot is empty.
ZBMap3DBiome* ZBMap3DController::GetCurrentBiome() {
    if (instantiatedBiomes.empty()) return nullptr;
    const auto last = static_cast<int32_t>(instantiatedBiomes.size()) - 1;
    if (currBiomeInstanceIndex > last || currBiomeInstanceIndex < 0) {
        engine::Log::Warning("Current island index " + std::to_string(currBiomeInstanceIndex) +
                             " is outside the map's islands; taking island " + std::to_string(last));
        currBiomeInstanceIndex = std::clamp(currBiomeInstanceIndex, 0, last);
    }
    return instantiatedBiomes[static_cast<size_t>(currBiomeInstanceIndex)].Get();
}

// Searches every island, whichever is current, and on each the main chain before the bonus
// islands. A null level gives null through FindIn, so the last played level can be passed in
// without a test.
ZBMap3DLevel* ZBMap3DController::GetLevelButtonInAllBiome(const ScriptableLevelData* level) const {
    for (const auto& biome : instantiatedBiomes) {
        if (!biome) continue;
        if (ZBMap3DLevel* found = FindIn(biome->mainLevels3DBtns, level, &ZBMap3DLevel::levelData)) return found;
        for (const auto& bonus : biome->bonusIslands)
            if (bonus)
                if (ZBMap3DLevel* found = FindIn(bonus->levels3DBtns, level, &ZBMap3DLevel::levelData)) return found;
    }
    return nullptr;
}

// The same walk as the lookup by pointer, but by the level's idx; buttons without a level are
// passed over, and the first match in island order wins.
ZBMap3DLevel* ZBMap3DController::GetLevelButtonInAllBiomeById(int32_t idx) const {
    const auto matches = [idx](const engine::Ref<ZBMap3DLevel>& button) {
        return button && button->levelData && button->levelData->idx == idx;
    };
    for (const auto& biome : instantiatedBiomes) {
        if (!biome) continue;
        for (const auto& button : biome->mainLevels3DBtns)
            if (matches(button)) return button.Get();
        for (const auto& bonus : biome->bonusIslands)
            if (bonus)
                for (const auto& button : bonus->levels3DBtns)
                    if (matches(button)) return button.Get();
    }
    return nullptr;
}

// Finds the button of the level that follows in the chain, trying the current island's main
// buttons, then its bonus islands, then the main buttons of the next island. The search starts
// from currBiomeInstanceIndex, so Init must have chosen the current island first. sameIsland tells
// the caller whether the reveal stays here or leads across to the next island.
ZBMap3DLevel* ZBMap3DController::TryGetNextLevelBtnFromLevel(const ScriptableLevelData& level, bool& sameIsland) {
    sameIsland = false;
    const ScriptableLevelData* next = ZBActiveIslandsScriptable::NextLevelInChain(level);
    ZBMap3DBiome* current = GetCurrentBiome();
    ZBMap3DLevel* button = nullptr;
    if (next && current && next->isMainLevel) {
        ZBMap3DBonus_Island* bonus = current->GetOptionalIslandByLevel(next);
        if (ZBMap3DLevel* here = MainButton(*current, VisibleIndex(*current, next))) {
            button = here;
            sameIsland = true;
        } else if (bonus) {
            // A main level of the list kept on one of this island's bonus islands.
            button = FindIn(bonus->levels3DBtns, next, &ZBMap3DLevel::levelData);
            sameIsland = button != nullptr;
        } else {
            // GetCurrentBiome above has already clamped the index, so it is not negative here and
            // the cast keeps its value.
            const size_t after = static_cast<size_t>(currBiomeInstanceIndex) + 1;
            ZBMap3DBiome* nextIsland = after < instantiatedBiomes.size() ? instantiatedBiomes[after].Get() : nullptr;
            button = nextIsland ? MainButton(*nextIsland, VisibleIndex(*nextIsland, next)) : nullptr;
            ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
            const ZBPlayerLevelProgression* record =
                button && profile ? profile->GetLevelProgress(next->levelId, false) : nullptr;
            // The next island's clouds are asked to lift only if the level is already open in the
            // profile. A record is fetched only when a button was found, and that implies the
            // island exists, so the pointer can be followed.
            if (record && record->unlocked) nextIsland->needUnlockAnim = true;
        }
    } else if (next && current) {
        // A side level is looked for on the current island's bonus islands alone; it never leads
        // on to the next island.
        if (ZBMap3DBonus_Island* bonus = current->GetOptionalIslandByLevel(next)) {
            button = FindIn(bonus->levels3DBtns, next, &ZBMap3DLevel::levelData);
            sameIsland = button != nullptr;
        }
    }
    if (!button)
        engine::Log::Warning(
            "New unlocked level button was not found neither on the current or next island, is this the last level of "
            "the game? if not, check if the data for each island is correctly assigned");
    return button;
}

// Index of the last main button whose level is open, without stopping at gaps: open, closed, open
// gives 2. The answer 0 also stands for no island, no profile or nothing open. Being const, it
// checks the index itself and does not go through GetCurrentBiome, which may change it.
int32_t ZBMap3DController::GetLastLevelButtonUnlock() const {
    if (currBiomeInstanceIndex < 0 || currBiomeInstanceIndex >= static_cast<int32_t>(instantiatedBiomes.size()))
        return 0;
    const ZBMap3DBiome* biome = instantiatedBiomes[static_cast<size_t>(currBiomeInstanceIndex)].Get();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!biome || !profile) return 0;
    int32_t last = 0;
    for (size_t k = 0; k < biome->mainLevels3DBtns.size(); ++k) {
        const ZBMap3DLevel* button = biome->mainLevels3DBtns[k].Get();
        const ScriptableLevelData* level = button ? button->levelData.Get() : nullptr;
        const ZBPlayerLevelProgression* record = level ? profile->GetLevelProgress(level->levelId, false) : nullptr;
        if (record && record->unlocked) last = static_cast<int32_t>(k);
    }
    return last;
}

// Looks at the island's last main level only; whether the ones before it are completed is not
// asked.
bool ZBMap3DController::CompletedCurrBiomeMainGoals() {
    const ZBMap3DBiome* biome = GetCurrentBiome();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ScriptableLevelData* last = biome ? biome->LastMainLevel() : nullptr;
    if (!last || !profile) return false;
    const ZBPlayerLevelProgression* record = profile->GetLevelProgress(last->levelId, false);
    return record && record->completed;
}

ZBMap3DChest* ZBMap3DController::GetChestBtnInAllBiome(const ZBChestInMapDefinition* chest) const {
    for (const auto& biome : instantiatedBiomes)
        if (biome)
            if (ZBMap3DChest* found = FindIn(biome->chest3DBtns, chest, &ZBMap3DChest::chestData)) return found;
    return nullptr;
}

ZB3DMapStatue* ZBMap3DController::GetStatueBtnInAllBiome(const ScriptableStatueData* statue) const {
    for (const auto& biome : instantiatedBiomes)
        if (biome)
            if (ZB3DMapStatue* found = FindIn(biome->statues, statue, &ZB3DMapStatue::statueData)) return found;
    return nullptr;
}

ZB3DMapBonus* ZBMap3DController::GetBonusBtnInAllBiome(const ScriptableBonus3DMapData* bonus) const {
    for (const auto& biome : instantiatedBiomes)
        if (biome)
            if (ZB3DMapBonus* found = FindIn(biome->bonusesInMap, bonus, &ZB3DMapBonus::bonusData)) return found;
    return nullptr;
}

ZBMap3DBarrier* ZBMap3DController::GetBarrierBtnInAllBiome(const ScriptableBarrierData* barrier) const {
    for (const auto& biome : instantiatedBiomes)
        if (biome)
            if (ZBMap3DBarrier* found = FindIn(biome->barriers, barrier, &ZBMap3DBarrier::barrierData)) return found;
    return nullptr;
}

// Covers what a scene or template sets up. State gained while running, such as the current island
// index, the building captions and the star images, is not visited.
void ZBMap3DController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, instantiatedBiomes);
    ZB_FIELD(v, dragCamera);
    ZB_FIELD(v, cinematicCameraTrigger);
    ZB_FIELD(v, planarReflection);
    ZB_FIELD(v, reflectionObjects);
    ZB_FIELD(v, showPurpleStarWithPerfect);
    ZB_FIELD(v, islandsContainer);
    ZB_FIELD(v, biomeSpacing);
    ZB_FIELD(v, timeToMoveNextLevel);
    ZB_FIELD(v, timeToShowPopUps);
    ZB_FIELD(v, coinsReward);
    ZB_FIELD(v, world);
    ZB_FIELD(v, sea);
    ZB_FIELD(v, walkers);
    ZB_FIELD(v, labelsContainer);
    ZB_FIELD(v, labelTemplate);
    ZB_FIELD(v, lockedNotice);
    ZB_FIELD(v, buttonLabel);
    ZB_FIELD(v, lockedByLevel);
    ZB_FIELD(v, lockedBySpell);
}

void ZBMap3DController::Awake() {
    currBiomeInstanceIndex = 0;
    if (walkers) ZBMap3DPawnsInMapSystem::instance = walkers;
    if (ZBDragCamera* camera = dragCamera.Get()) {
        camera->listener = this;
        camera->map3DController = this;
        // The callback holds a reference and tests it on each call, so a camera asking after the
        // map has gone gets an empty answer.
        engine::Ref<ZBMap3DController> self = this;
        camera->nearPointOfInterest = [self](float radius) {
            const ZBMap3DController* map = self.Get();
            return map ? map->GetNearPointOfInterest(radius) : NearObjectInfo{};
        };
    }
}

// Detaches only a camera that still listens to this map. Another map may have taken the camera
// over in its own Awake, and clearing the listener then would cut that one off.
void ZBMap3DController::OnDestroy() {
    if (ZBDragCamera* camera = dragCamera.Get(); camera && camera->listener == this) {
        camera->listener = nullptr;
        camera->nearPointOfInterest = nullptr;
    }
}

// Fills the missing islands and can be called again at every Init: a slot that already holds an
// island is skipped, so nothing is built twice or moved.
void ZBMap3DController::BuildIslands() {
    engine::Transform* container = islandsContainer.Get();
    if (!container) return;  // a map handed its islands (tests, a scene that places them)
    const ZBActiveIslandsScriptable* list = ZBActiveIslandsScriptable::Get();
    if (!list) return;
    for (size_t i = 0; i < list->biomes.size(); ++i) {
        if (i < instantiatedBiomes.size() && instantiatedBiomes[i]) continue;
        const ZBMap3DBiomeData* data = list->biomes[i].Get();
        const ZBMap3DBiome* model = data ? data->Template() : nullptr;
        if (!model) {
            // The slot stays empty and the islands after it keep their own index, so an index
            // means the same here and in the active islands list. This is why loops over
            // instantiatedBiomes test each slot.
            engine::Log::Warning("Unable to get the island template for island " + std::to_string(i));
            continue;
        }
        ZBMap3DBiome* island = engine::Instantiate(*model, container);
        if (!island) continue;
        island->LayOut();
        // Each island starts where the one before it ends, plus the spacing per index.
        if (i > 0 && i - 1 < instantiatedBiomes.size() && instantiatedBiomes[i - 1])
            biomesDistance += instantiatedBiomes[i - 1]->Length();
        // biomesDistance adds up lengths as islands are built. Starting from 0, with lengths of
        // 100 and 80 and a z spacing of 10, islands 0, 1 and 2 stand at z 0, 110 and 200. An empty
        // slot before an island adds no length.
        const float k = static_cast<float>(i);
        island->transform()->SetLocalPosition(
            {biomeSpacing.x * k, biomeSpacing.y * k, biomesDistance + biomeSpacing.z * k});
        // Grown to i + 1 and not by one, since earlier islands may have been skipped without
        // making a slot.
        if (instantiatedBiomes.size() <= i) instantiatedBiomes.resize(i + 1);
        instantiatedBiomes[i] = island;
    }
}

namespace {
// The level the player comes back from, as its root handed it over; none without the menu's
// application.
ScriptableLevelData* LastPlayed(const ZBAppContext* app) { return app ? app->lastPlayedLevel.Get() : nullptr; }
}  // namespace

// Brings the whole map in line with the profile: islands, current island, stars, captions and
// routes. It runs at each full show and from SetNavigationLock, so its steps have to bear
// repeating; only the camera placement is limited to the first time. Without a profile the islands
// are not initialised and the current index is kept.
void ZBMap3DController::Init(bool needToMoveCamera) {
    ++inits;
    BuildIslands();
    state = Map3DStates::SelectingBiome;
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (profile) {
        for (size_t i = 0; i < instantiatedBiomes.size(); ++i)
            if (ZBMap3DBiome* biome = instantiatedBiomes[i].Get()) {
                biome->Init(static_cast<int32_t>(i), *profile, showPurpleStarWithPerfect);
                // The camera's limit lies short of the island's end: an end at z 300 with an
                // offset of 40 gives 260. PlaceCameraLimits reads this value further down, so it
                // has to be set first.
                if (const engine::Transform* end = biome->finalBiomePosition.Get())
                    biome->maxZWorldZPosition = end->position().z - biome->maxZWorldZLessOffset;
            }
        // The current island is the one that holds the level just played or, failing that, the
        // last unlocked level of the active list. If no island holds the reference, the index
        // keeps its earlier value.
        const ScriptableLevelData* reference = LastPlayed(app);
        if (!reference)
            if (const ScriptableActiveLevels* list = ScriptableActiveLevels::Get()) {
                // A negative answer, with nothing unlocked yet, is taken as the first level of the
                // list.
                const int last = std::max(profile->GetLastUnlockedLevelIdx(), 0);
                if (last < static_cast<int>(list->levels.size()))
                    reference = list->levels[static_cast<size_t>(last)].Get();
            }
        for (size_t i = 0; reference && i < instantiatedBiomes.size(); ++i)
            if (instantiatedBiomes[i] && IslandHolds(*instantiatedBiomes[i], reference)) {
                currBiomeInstanceIndex = static_cast<int32_t>(i);
                break;
            }
    }
    ZB3DWorldMenuController::LEVELES_WAS_LOADED = true;
    // Depends on the index chosen above, as it marks that island open and the others closed.
    OpenCurrBiomeMainLevels();

    // Every button shows what it has, but one whose reveal or stars are still to play.
    for (ZBMap3DLevel* button : AllLevelButtons())
        if (!button->isUnlocking) {
            button->shownStars = button->totalStars;
            button->ShowLook();
        }
    // Each item is told its island's index, which lets ShowPanelRoutine go from a button back to
    // the island it stands on.
    for (size_t i = 0; i < instantiatedBiomes.size(); ++i)
        if (ZBMap3DBiome* biome = instantiatedBiomes[i].Get()) {
            for (const auto& b : biome->mainLevels3DBtns)
                if (b) b->biomeIndex = static_cast<int32_t>(i);
            for (ZBMap3DLevel* b : biome->BonusLevelButtons()) b->biomeIndex = static_cast<int32_t>(i);
            for (ZBMap3DItem* b : biome->Buildings()) b->biomeIndex = static_cast<int32_t>(i);
        }

    ZBDragCamera* camera = dragCamera.Get();
    // isInitialized is set only when a camera exists, so the placement waits for the first Init
    // that has one. Later calls leave the camera where the player took it.
    if (!isInitialized && camera) {
        PlaceCameraLimits();
        ZBMap3DLevel* button = GetLevelButtonInAllBiome(LastPlayed(app));
        if (!button)
            if (ZBMap3DBiome* biome = GetCurrentBiome()) {
                // With nothing open this is 0, so the camera falls back to the island's first
                // button.
                const int32_t k = GetLastLevelButtonUnlock();
                if (k < static_cast<int32_t>(biome->mainLevels3DBtns.size()))
                    button = biome->mainLevels3DBtns[static_cast<size_t>(k)].Get();
                // The furthest open level of the island's risen bonus islands, when one is further.
                for (const auto& bonus : biome->bonusIslands)
                    if (bonus && bonus->gameObject()->activeSelf())
                        for (const auto& b : bonus->levels3DBtns)
                            if (b && b->GetCanPlayLevel()) button = b.Get();
            }
        // After a play the camera is left alone here: ShowPanelRoutine moves it, once it knows
        // whether a reveal is to follow.
        if (needToMoveCamera && !LastPlayed(app) && button) {
            camera->SetCanDrag(true);
            camera->MoveToSpecificSpace(NearObjectType::Level, button, true, 0.0f);
        }
    }
    if (camera) isInitialized = true;
    // Kept so that PanelTick can tell when the quality level changes and switch the reflection
    // again.
    reflectionQuality_ = engine::QualitySettings::GetQualityLevel();
    if (QualityAllowsReflection())
        TurnOnReflection();
    else
        TurnOffReflection();
    MakeLabels();
    UpdateAllDevotionPath();
}

// Sets up the routes between items in two passes over all islands. Every item's receiving state is
// refreshed before the first path is set up, so a path does not depend on whether the item at its
// other end comes earlier or later in the walk.
void ZBMap3DController::UpdateAllDevotionPath() {
    FlaggedToUpdateAllDevotionPath = false;
    for (const auto& biome : instantiatedBiomes)
        if (biome)
            for (ZBMap3DItem* item : biome->WalkerGraphItems()) item->RefreshReceivesDevotion();
    for (const auto& biome : instantiatedBiomes) {
        if (!biome) continue;
        for (ZBMap3DItem* item : biome->WalkerGraphItems()) {
            // Only a conquered or perfect level and a crossed barrier send; every other kind keeps
            // false. The kind is tested before each static cast, which would otherwise be
            // undefined for a different item.
            bool sends = false;
            if (item->Kind() == NearObjectType::Level) {
                const levelState s = static_cast<ZBMap3DLevel*>(item)->currentState;
                sends = s == levelState::conquered || s == levelState::perfect;
            } else if (item->Kind() == NearObjectType::Barrier) {
                sends = static_cast<ZBMap3DBarrier*>(item)->isCrossed;
            }
            item->InitDevotionPath(sends);
        }
    }
}

bool ZBMap3DController::QualityAllowsReflection() {
    const int count = static_cast<int>(engine::QualitySettings::Levels().size());
    if (count == 0) return true;
    // Folds an odd level into the valid range, also a negative one, where C++ leaves a negative
    // remainder: with 6 levels, 7 becomes 1 and -1 becomes 5. From the result, index 2 and up
    // allow the reflection, so a list of one or two levels never does.
    const int level = ((engine::QualitySettings::GetQualityLevel() % count) + count) % count;
    return level >= 2;
}

void ZBMap3DController::TurnOffReflection() {
    if (PlanarReflection* mirror = planarReflection.Get()) {
        mirror->SetEnabled(false);
        mirror->DetachFromFloor();
    }
    for (const auto& object : reflectionObjects)
        if (object) object->SetActive(false);
    isUsingPlanarReflection = false;
}

void ZBMap3DController::TurnOnReflection() {
    if (PlanarReflection* mirror = planarReflection.Get()) mirror->SetEnabled(true);
    for (const auto& object : reflectionObjects)
        if (object) object->SetActive(true);
    // The extra objects come on even without a mirror, but the flag reports a reflection only when
    // there is one.
    isUsingPlanarReflection = planarReflection.Get() != nullptr;
}

// Goes by the mirror's own state and not by isUsingPlanarReflection; without a mirror the call
// turns the objects on.
void ZBMap3DController::ToggleReflection() {
    const PlanarReflection* mirror = planarReflection.Get();
    if (mirror && mirror->enabled())
        TurnOffReflection();
    else
        TurnOnReflection();
}

// Takes the limit from the last island, so Init has to have computed it. While the last slot is
// empty the camera keeps the limits it has.
void ZBMap3DController::PlaceCameraLimits() {
    ZBDragCamera* camera = dragCamera.Get();
    if (!camera || instantiatedBiomes.empty() || !instantiatedBiomes.back()) return;
    camera->SetLimits(instantiatedBiomes.back()->maxZWorldZPosition);
}

// Opens the current island and closes the rest. With an index past the last island, as after the
// final one is completed, none is open.
void ZBMap3DController::OpenCurrBiomeMainLevels() {
    state = Map3DStates::SelectingLevel;
    for (size_t i = 0; i < instantiatedBiomes.size(); ++i)
        if (ZBMap3DBiome* biome = instantiatedBiomes[i].Get())
            biome->isOpen = static_cast<int32_t>(i) == currBiomeInstanceIndex;
}

void ZBMap3DController::OpenChest(ZBMap3DChest* chest) {
    if (!chest) return;
    chest->openingStarted = true;
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBChestInMapDefinition* data = chest->chestData.Get();
    if (!profile || !data) return;
    const int64_t now = ZBTime::NowMillis();
    // The callback is how the claim hands out the chest's contents, without this class knowing
    // them. A refused claim leaves by the test below, with neither a tick nor an opening sequence.
    const ZBMapBuildings::Outcome out = ZBMapBuildings::ClaimChest(*profile, *data, now, [](const ZBStorePurchaseDefinition& c) {
        ZBUIStore::GiveChest(const_cast<ZBStorePurchaseDefinition*>(&c), ZBChest3DModel::Horns, false, nullptr, true, true);
    });
    if (!out) return;
    // Ticked at once so the chest shows its claimed look without waiting for the next PanelTick.
    chest->TickBuilding(*profile, now);
    if (ZBDragCamera* camera = dragCamera.Get()) camera->FindNearObject();
    StartRoutine(OpenChestSecuence());
}

// Waits out the chest opening, then moves on to the next island if the current one's last main
// level is completed. isFullyOpen is off only while that second sequence runs.
engine::Routine ZBMap3DController::OpenChestSecuence() {
    // Looks the opener up anew on each test, so the wait also ends if the opener goes away, and
    // ends at once if no chest is being shown.
    const auto opening = [] {
        const ZBUIChestOpener* opener = ZBUIStore::chestOpener.Get();
        return opener && opener->isShowingChest;
    };
    co_await engine::WaitWhile{opening};
    isFullyOpen = false;
    if (CompletedCurrBiomeMainGoals()) {
        engine::RoutineHandle done = StartRoutine(DoCompletedMainGoalsSecuence());
        co_await done;
    }
    isFullyOpen = true;
}

// Has three cases: an opening that is still running is left to finish, a map shown before is
// refreshed without playing anything, and otherwise the opening routine starts. The container is
// switched on before all of them, as each needs the islands active.
void ZBMap3DController::PanelShow() {
    ++panelShows;
    if (engine::Transform* container = islandsContainer.Get()) container->gameObject()->SetActive(true);
    if (lockedNotice) lockedNotice->gameObject()->SetActive(false);
    if (isDoingOpeningSecuence) {
        state = Map3DStates::SelectingLevel;  // the running opening ends it
        return;
    }
    if (openFromMap) {
        // Back from another tab: the states may have changed (a spell bought), nothing plays.
        Init(false);
        // While an unlock shot holds the input the map stays closed to taps; UnlockCinematic opens
        // it when the shot ends.
        isFullyOpen = !cinematicHoldsInput_;
        state = Map3DStates::SelectingLevel;
        return;
    }
    StartRoutine(ShowPanelRoutine());
}

// Running routines are not stopped here. They see the Inactive state instead: the opening and an
// unlock shot then end without setting isFullyOpen, and a waiting shot does not begin.
void ZBMap3DController::PanelHide() {
    state = Map3DStates::Inactive;
    isFullyOpen = false;
    if (ZBUiMenuController* menu = ZBUiMenuController::Instance.Get()) menu->DisableInfoContainers();
    // The map counts as built only once Init ran with a camera, so one hidden before that still
    // gets its full opening at the next show.
    if (ZBMap3DPawnsInMapSystem* system = walkers.Get())
        for (size_t i = 0; i < instantiatedBiomes.size(); ++i) system->DisableBiomeParticles(static_cast<int32_t>(i));
    // A tab opened later is a reshow of the built map.
    if (isInitialized) openFromMap = true;
}

// The order of the steps counts: buildings are ticked before the items' receiving state is
// refreshed, routes are rebuilt before the walkers move along them, and captions come last so that
// they show this frame's building states.
void ZBMap3DController::PanelTick(float deltaTime) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const int64_t now = ZBTime::NowMillis();
    const ZBDragCamera* camera = dragCamera.Get();
    const engine::Camera* lens = camera ? camera->menuCamera.Get() : nullptr;
    // Without a lens the view is only a placeholder: the first test in the loop then keeps every
    // island active and the view is not asked.
    const engine::RenderView view =
        lens ? engine::RenderView::FromCamera(*lens, engine::Screen::width(), engine::Screen::height())
             : engine::RenderView{};
    for (size_t i = 0; i < instantiatedBiomes.size(); ++i)
        if (ZBMap3DBiome* biome = instantiatedBiomes[i].Get()) {
            // An island in the middle of a sequence stays active even out of view, so that its
            // items go on being ticked until the sequence is over.
            if (!lens || IslandInView(*biome, view) || biome->HoldsSequence()) {
                biome->ActiveBiome();
                biome->TickItems(deltaTime);
            } else {
                biome->DisactiveBiome(walkers.Get());
            }
            // The buildings' waits run on the device clock and write the profile: every island,
            // seen or not, so a lookup or a condition never reads a stale one.
            if (profile) biome->TickBuildings(*profile, now);
            // A building's wait moved on or a level opened: the routes follow.
            for (ZBMap3DItem* item : biome->WalkerGraphItems())
                if (item->RefreshReceivesDevotion()) FlaggedToUpdateAllDevotionPath = true;
        }
    TickSea();
    // The flag gathers the changes of all islands, so the routes are rebuilt at most once a frame,
    // however many items changed.
    if (FlaggedToUpdateAllDevotionPath) UpdateAllDevotionPath();
    if (ZBMap3DPawnsInMapSystem* system = walkers.Get()) system->Tick(deltaTime);
    TickUnlockCinematics();
    // The settings' quality button changes the level while the map shows.
    if (engine::QualitySettings::GetQualityLevel() != reflectionQuality_) {
        reflectionQuality_ = engine::QualitySettings::GetQualityLevel();
        if (QualityAllowsReflection())
            TurnOnReflection();
        else
            TurnOffReflection();
    }
    PlaceLabels(deltaTime);
}

void ZBMap3DController::TriggerCinematicCamera(const ZBTweensConfig& config, engine::Transform* target) {
    ZBCameraCinematicInMenuTrigger* trigger = cinematicCameraTrigger.Get();
    if (!trigger) return;
    if (!target) {
        engine::Log::Error("The map's cinematic has no target");
        return;
    }
    // The shared trigger takes on this shot's configuration, replacing the last one's. The target
    // and the cleared return flag are written after the assignment, which would otherwise
    // overwrite them.
    trigger->configs = config;
    trigger->configs.currTarget = target;
    trigger->configs.forceToReturnToNormalPosition = false;
    PlayTrigger(*trigger);
}

void ZBMap3DController::TriggerCinematicCamera(const ZBTweensConfig& config, CinematicMenuTo kind,
                                               const std::string& id) {
    engine::Transform* target = FindCinematicTarget(kind, id);
    if (!target) {
        engine::Log::Warning("Target not found with id " + id);
        return;
    }
    TriggerCinematicCamera(config, target);
}

// Walks the islands for the thing with this id. Levels, chests and bonus islands need a target of
// their own, while a statue is its own target, so its first match ends the search. For any kind
// but the bridges lastBridge stays null, so a search without a match ends in null.
engine::Transform* ZBMap3DController::FindCinematicTarget(CinematicMenuTo kind, const std::string& id) const {
    // A match without a target is a data fault worth naming; the search goes on past it.
    const auto targetOf = [&id](const engine::Ref<engine::Transform>& target, const char* what) {
        if (!target) engine::Log::Warning(std::string("cinematicCameraTargetTransform is null in ") + what + " id " + id);
        return target.Get();
    };
    engine::Transform* lastBridge = nullptr;
    for (const engine::Ref<ZBMap3DBiome>& island : instantiatedBiomes) {
        if (!island) continue;
        switch (kind) {
            case CinematicMenuTo::level:
                for (const engine::Ref<ZBMap3DLevel>& button : island->mainLevels3DBtns)
                    if (button && button->levelData && button->levelData->levelId == id)
                        if (engine::Transform* t = targetOf(button->cinematicCameraTargetTransform, "level")) return t;
                break;
            case CinematicMenuTo::statue:
                for (const engine::Ref<ZB3DMapStatue>& statue : island->statues)
                    if (statue && statue->statueData && statue->statueData->statueId == id) return statue->transform();
                break;
            case CinematicMenuTo::bonusInMap:
                for (const engine::Ref<ZB3DMapBonus>& bridge : island->bonusesInMap)
                    if (bridge) lastBridge = bridge->transform();
                break;
            case CinematicMenuTo::chest:
                for (const engine::Ref<ZBMap3DChest>& chest : island->chest3DBtns)
                    if (chest && chest->chestData && chest->chestData->Id == id)
                        if (engine::Transform* t = targetOf(chest->cinematicCameraTargetTransform, "chest")) return t;
                break;
            case CinematicMenuTo::bonusIsland:
                for (const engine::Ref<ZBMap3DBonus_Island>& bonus : island->bonusIslands)
                    if (bonus && bonus->bonusIslandData && bonus->bonusIslandData->bonusIslandId == id)
                        if (engine::Transform* t = targetOf(bonus->cinematicCameraTargetTransform, "island")) return t;
                break;
        }
    }
    return lastBridge;
}

void ZBMap3DController::ReturnCinematicCameraToNormalPosition() {
    if (ZBDragCamera* camera = dragCamera.Get()) {
        camera->cinematicConfigs.forceToReturnToNormalPosition = true;
        if (ZBTween* mover = camera->tween.Get()) mover->tweenConfigs.forceToReturnToNormalPosition = true;
    }
}

void ZBMap3DController::PlayTrigger(ZBCameraCinematicInMenuTrigger& trigger) {
    // Enabling plays it; one left on by an earlier shot is turned off first.
    engine::GameObject* object = trigger.gameObject();
    object->SetActive(false);
    object->SetActive(true);
    // A map outside the menu (a fixture) has no menu to lead the trigger to the camera.
    ZBDragCamera* camera = dragCamera.Get();
    // Calls the camera directly only if switching the trigger on has not already made it the
    // camera's current one, so a shot is not started twice. A trigger that is not repeatable gets
    // this call only until it has played.
    if (camera && camera->currCinematicTrigger.Get() != &trigger && (trigger.repeatable || !trigger.alreadyPlayed)) {
        camera->StartCinematicCamera(trigger);
        trigger.alreadyPlayed = true;
    }
}

// Starts at most one shot a frame and none while another is playing or waiting. The flag is
// cleared as the shot starts, so each request plays once; the other requests keep theirs and take
// their turn, a main island before its bonus islands.
void ZBMap3DController::TickUnlockCinematics() {
    if (isPlayingUnlockCinematic) return;
    for (const auto& ref : instantiatedBiomes) {
        ZBMap3DBiome* island = ref.Get();
        if (!island) continue;
        if (island->needsUnlockCinematic) {
            island->needsUnlockCinematic = false;
            StartRoutine(UnlockCinematic(island, nullptr));
            return;
        }
        for (const auto& bonus : island->bonusIslands)
            if (bonus && bonus->needsUnlockCinematic) {
                bonus->needsUnlockCinematic = false;
                StartRoutine(UnlockCinematic(nullptr, bonus));
                return;
            }
    }
}

namespace {

// How long after a shot starts the panel of what it comes to rest on opens.
constexpr float kUnlockPanelDelay = 2.0f;

}  // namespace

// Shows a newly unlocked island: waits until the camera is free, holds the input, plays the shot,
// then gives the input back. The caller passes either the main island or the bonus island and null
// for the other. For a bonus island the camera comes to rest over its first level.
engine::Routine ZBMap3DController::UnlockCinematic(engine::Ref<ZBMap3DBiome> island,
                                                   engine::Ref<ZBMap3DBonus_Island> bonus) {
    // Set before the wait and not after it, so TickUnlockCinematics starts no second shot while
    // this one is still waiting for the camera.
    isPlayingUnlockCinematic = true;
    engine::Ref<ZBDragCamera> camera = dragCamera.Get();
    // Never over the opening's own moves, a glide, a drag or another tab.
    co_await engine::WaitUntil{[this, camera] {
        return !camera || (state != Map3DStates::Inactive && isFullyOpen && !isDoingOpeningSecuence &&
                           camera->cameraState == ZBCameraStates::Normal && !camera->itsMovingWithLerp &&
                           !camera->isDraging && !camera->isTouching);
    }};
    // Taken after the wait, as the camera may have gone meanwhile.
    engine::Ref<engine::Transform> lens = camera && camera->menuCamera ? camera->menuCamera->transform() : nullptr;
    // This early way out has to clear the flag too; left set, it would keep every later unlock
    // shot from starting.
    if (!lens) {
        isPlayingUnlockCinematic = false;
        co_return;
    }
    ++unlockCinematics;
    // The player watches: no tap, no drag, until the camera is back at rest.
    cinematicHoldsInput_ = true;
    isFullyOpen = false;
    // Remembered rather than taken to be true, so a ban on dragging that was in force before the
    // shot is still in force after it.
    const bool couldDrag = camera->canDrag;
    camera->SetCanDrag(false);
    // The pose is local, so it still describes the lens at rest after the rig has been moved under
    // cover of the shot.
    const engine::Vector3 restPosition = lens->localPosition();
    const engine::Quaternion restRotation = lens->localRotation();

    bool shot = false;
    ZBMap3DLevel* first = nullptr;
    if (ZBMap3DBonus_Island* b = bonus.Get()) {
        // Takes the first button that holds a level and is switched on; places beyond the visible
        // levels are off and have nothing to rest on.
        for (const auto& button : b->levels3DBtns)
            if (button && button->levelData && button->gameObject()->activeSelf()) {
                first = button.Get();
                break;
            }
        if (b->cinematicCameraTargetTransform && cinematicCameraTrigger) {
            TriggerCinematicCamera(b->unlockCinematic, b->cinematicCameraTargetTransform.Get());
            // Whether the shot really began is read from the camera's state, since a trigger may
            // start nothing, for instance one that has played and is not repeatable. The rest of
            // the routine picks its way by this answer.
            shot = camera->cameraState == ZBCameraStates::TravelToCinematic;
        }
    } else if (ZBMap3DBiome* i = island.Get(); i && i->triggerCinematic) {
        PlayTrigger(*i->triggerCinematic);
        shot = camera->cameraState == ZBCameraStates::TravelToCinematic;
    }
    if (first && shot) {
        // The rig goes over the level under cover of the shot, which comes down there rather
        // than back to where it started.
        camera->MoveToSpecificSpace(NearObjectType::Level, first, false, 0.0f);
        if (ZBTween* mover = camera->tween.Get()) mover->originalPos = lens->position();
    } else if (first) {
        // Without a shot a glide to the first level takes its place. It is given the panel delay
        // itself, which is why the next line leaves this case out.
        camera->MoveToSpecificSpaceWithLerp(NearObjectType::Level, first, true, kUnlockPanelDelay, false);
    }
    if (shot || !first) camera->EnablePointOfInterest(kUnlockPanelDelay);
    if (shot) {
        // A camera that goes away also ends the wait; otherwise the lines below that release the
        // input would never be reached.
        co_await engine::WaitUntil{[camera] { return !camera || camera->cameraState == ZBCameraStates::Normal; }};
        // The way back's last step falls a hair short of the rest.
        if (engine::Transform* l = lens.Get()) {
            l->SetLocalPosition(restPosition);
            l->SetLocalRotation(restRotation);
        }
    } else if (first) {
        co_await engine::WaitUntil{[camera] { return !camera || camera->finishReturn; }};
    }
    cinematicHoldsInput_ = false;
    // If the map was hidden during the shot it stays closed, and PanelShow opens it at the next
    // show.
    isFullyOpen = state != Map3DStates::Inactive;
    if (ZBDragCamera* c = camera.Get()) c->SetCanDrag(couldDrag);
    isPlayingUnlockCinematic = false;
}

// Leaves out empty slots and buttons without a level, so callers such as GetLevelButtonById and
// MakeLabels follow levelData without a test. Entries from BonusLevelButtons are followed untested
// here, so that list must hold no nulls.
std::vector<ZBMap3DLevel*> ZBMap3DController::AllLevelButtons() const {
    std::vector<ZBMap3DLevel*> all;
    for (const auto& biome : instantiatedBiomes) {
        if (!biome) continue;
        for (const auto& b : biome->mainLevels3DBtns)
            if (b && b->levelData) all.push_back(b.Get());
        for (ZBMap3DLevel* b : biome->BonusLevelButtons())
            if (b->levelData) all.push_back(b);
    }
    return all;
}

ZBMap3DLevel* ZBMap3DController::GetLevelButtonById(const std::string& levelId) const {
    for (ZBMap3DLevel* button : AllLevelButtons())
        if (button->levelData->levelId == levelId) return button;
    return nullptr;
}

// Pays a random amount of coins for the level just won and returns what was paid, or 0.
// rewardChecked_ is set before any condition is looked at, so the question is settled by the first
// call: a later one pays nothing, even if the first found nothing to pay.
int ZBMap3DController::PayWonPlayReward(ZBPlayerProfile& profile) {
    if (rewardChecked_) return 0;
    rewardChecked_ = true;
    const ScriptableLevelData* played = LastPlayed(app);
    // The application has to report this very play as complete; a completed record alone may come
    // from an earlier play of the same level.
    if (!played || !app->lastPlayedLevelWasComplete || !GetLevelButtonInAllBiome(played)) return 0;
    const ZBPlayerLevelProgression* record = profile.GetLevelProgress(played->levelId, false);
    if (!record || !record->completed) return 0;
    const ZBScriptableGiveCurrencyAfterLevel* range = coinsReward.Get();
    if (!range) return 0;
    // The upper bound is left out, as the engine's integer range does.
    const int gold = range->maxValue > range->minValue ? engine::Random::Range(range->minValue, range->maxValue)
                                                       : range->minValue;
    // With bounds of 10 and 20 the roll gives 10 to 19, and with 10 and 10 it gives 10. A result
    // of 0 or less opens no transaction at all.
    if (gold <= 0) return 0;
    ZBTransaction::Init(ZBTransaction::kCompleteLevel, "Complete level " + played->levelId);
    ZBTransaction::GiveCurrency(CurrencyTypes::Coins, gold);
    // The amount is reported only after the commit went through, so the caller flies no coins for
    // gold that was not given.
    if (!ZBTransaction::Commit()) return 0;
    lastCoinsReward_ = gold;
    return gold;
}

// Display only: the gold has been paid by the time this is called. It does nothing for an amount
// of 0 or when the menu, the particles or the coin bar is absent.
void ZBMap3DController::FlyCoins(const ZBMap3DItem& from, int amount) {
    const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    ZBEventParticles* particles = amount > 0 && menu ? ZBEventParticles::Get() : nullptr;
    if (!particles) return;
    engine::Transform* counter = nullptr;
    // A star road bar is passed over even if its currency type is coins; if several bars match,
    // the last one is the goal.
    for (const CurrencyObject& bar : menu->currencyBars)
        if (bar.currencyType == CurrencyTypes::Coins && !bar.isStarRoadBar && bar.currencyBar)
            counter = bar.currencyBar->transform();
    if (!counter) return;
    // The map's lens, not whichever camera is main in the menu.
    if (const ZBDragCamera* camera = dragCamera.Get(); camera && camera->menuCamera) particles->gameCam = camera->menuCamera;
    particles->ShowParticles(const_cast<engine::Transform*>(from.transform()), counter, CurrencyTypes::Coins, amount,
                             true);
    ++coinFlights_;
}

// Plays the opening after a level or at the first show. It builds the map, pays the reward, rests
// the camera on the played level, waits for the scene fade, then lands the stars, flies the coins,
// reveals the next level and glides to it. The pending flag and the pending stars are used up on
// the way, so the same win is not shown twice.
engine::Routine ZBMap3DController::ShowPanelRoutine() {
    isFullyOpen = false;
    isDoingOpeningSecuence = true;
    engine::Ref<ScriptableLevelData> played = LastPlayed(app);
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBPlayerLevelProgression* playedRecord =
        played && profile ? profile->GetLevelProgress(played->levelId, false) : nullptr;
    bool playNew = false;
    bool forget = false;
    // Only a completed level whose unlock is still waiting to be shown gets a reveal. The flag is
    // taken down here, ahead of the long sequence, so an opening started later does not play it
    // again.
    if (playedRecord && playedRecord->completed && ZBPlayerProfile::hasPendingLevelSecuence) {
        ZBPlayerProfile::hasPendingLevelSecuence = false;
        playNew = true;
        forget = true;
    }
    // Has to come before the lookups below: they need the islands built, the buttons bound to
    // levels and the current island set to the one just played on.
    Init(true);
    const int paid = profile ? PayWonPlayReward(*profile) : 0;

    engine::Ref<ZBMap3DLevel> playedButton = GetLevelButtonInAllBiome(played.Get());
    bool sameIsland = false;
    engine::Ref<ZBMap3DLevel> next;
    if (playedButton) next = TryGetNextLevelBtnFromLevel(*played, sameIsland);
    ZBDragCamera* camera = dragCamera.Get();
    const bool reveal = playNew && next && next->levelData;
    if (reveal) {
        // Closed until its reveal plays, whatever the build found.
        next->isUnlocking = true;
        next->ActiveButtonMesh(-1);
        if (engine::GameObject* lock = next->lockedObject.Get()) lock->SetActive(true);
        for (const engine::Ref<ZBMap3DMeshPath>& piece : next->meshPath)
            if (ZBMap3DMeshPath* path = piece.Get()) path->HideMesh();
    }
    if (playedButton) {
        if (camera) {
            camera->MoveToSpecificSpace(NearObjectType::Level, playedButton.Get(), !reveal, 0.0f);
            // Dragging stays off through the reveal and the glide; WaitToMoveCameraToNextLevel
            // gives it back at its end if canDragByTutorial permits.
            if (reveal) camera->SetCanDrag(false);
        }
        // The stars won by the play are still to land on its button.
        if (profile && profile->pendingNormalStars > 0) {
            ZBMap3DLevel* b = playedButton.Get();
            // With 3 stars in total and 2 pending, the button first shows 1 and the star sequence
            // brings the rest. The floor of 0 covers more pending stars than the button has.
            b->shownStars = std::max(0, b->totalStars - profile->pendingNormalStars);
            b->ShowLook();
        }
    }
    // Read before the waits below, so the flight has the count of this play even if the profile's
    // count changes while the stars land.
    const int wonStars = profile ? profile->pendingNormalStars : 0;
    while (ZB3DWorldMenuController::SceneFadeVisible()) co_await engine::NextFrame{};

    // From here on the player can see the map, since the loop above held everything back while the
    // scene fade was up.
    if (ZBMap3DLevel* b = playedButton.Get(); b && b->StarsPending()) {
        engine::RoutineHandle stars = b->StartRoutine(b->StarsSecuence());
        // Awaited, so the coins and stars fly off only once the button has received its own stars.
        co_await stars;
    }
    if (ZBMap3DLevel* b = playedButton.Get(); b && paid > 0) FlyCoins(*b, paid);
    if (ZBMap3DLevel* b = playedButton.Get(); b && wonStars > 0) FlyStars(*b, wonStars);
    if (ZBMap3DBiome* biome = GetCurrentBiome()) biome->GiveNewStarsIfNedeed();
    // Cleared after the stars have been shown, so the next opening finds none pending.
    if (profile) profile->pendingNormalStars = 0;

    if (reveal) {
        // Crossing to the next island is a sequence of its own, which reveals the next level and
        // makes its island current. In every other case the reveal is played here on the button
        // itself.
        if (!sameIsland && next->levelData->isMainLevel && CompletedCurrBiomeMainGoals()) {
            engine::RoutineHandle done = StartRoutine(DoCompletedMainGoalsSecuence());
            co_await done;
        } else {
            next->StartJustGotUnlockedRoutine();
            // A button that is gone ends the wait as well, so the opening cannot hang on it.
            co_await engine::WaitWhile{[next] { return next && (next->isUnlocking || next->needToUnlockSecuence); }};
        }
        // Starts only after the reveal is over, so the camera does not move on while it is still
        // playing.
        engine::RoutineHandle glide = StartRoutine(WaitToMoveCameraToNextLevel(next));
        co_await glide;
    }
    // A level open in the profile but never shown (its reveal was missed: the game closed before
    // the map showed it) reveals now rather than staying closed for good.
    if (profile)
        for (ZBMap3DLevel* button : AllLevelButtons()) {
            const ZBPlayerLevelProgression* record = profile->GetLevelProgress(button->levelData->levelId, false);
            // The last two tests leave out a button whose reveal is running or already asked for,
            // so none is started twice.
            if (record && record->unlocked && button->currentState == levelState::notAvailable &&
                !button->isUnlocking && !button->needToUnlockSecuence) {
                button->StartJustGotUnlockedRoutine();
                // The first level of an island still under its clouds lifts them.
                const auto i = static_cast<size_t>(button->biomeIndex);
                // A negative island index turns into a very large number in the cast above and
                // fails this bound, which gives null.
                ZBMap3DBiome* island = i < instantiatedBiomes.size() ? instantiatedBiomes[i].Get() : nullptr;
                if (island && !island->isUnlock && !island->mainLevels3DBtns.empty() &&
                    island->mainLevels3DBtns.front().Get() == button)
                    island->needUnlockAnim = true;
            }
        }
    // Hidden meanwhile: it opens fully at its next show.
    isFullyOpen = state != Map3DStates::Inactive;
    isDoingOpeningSecuence = false;
    // The played level is forgotten only if its pending unlock was taken up above. After any other
    // play it is kept, and the next Init still starts from it.
    if (forget && app) app->lastPlayedLevel = nullptr;
}

engine::Routine ZBMap3DController::WaitToMoveCameraToNextLevel(engine::Ref<ZBMap3DLevel> button) {
    // The same time serves twice: as the pause before the glide and, below, as the delay handed to
    // the camera for it.
    co_await engine::WaitForSeconds{timeToShowPopUps};
    ZBDragCamera* camera = dragCamera.Get();
    if (camera && button) {
        camera->MoveToSpecificSpaceWithLerp(NearObjectType::Level, button.Get(), false, timeToShowPopUps, false);
        engine::Ref<ZBDragCamera> cam = camera;
        co_await engine::WaitUntil{[cam] { return !cam || cam->finishReturn; }};
    }
    // Done after the glide, but also when there was no camera to glide, so the menu's unlock does
    // not depend on one.
    if (button && button->levelData)
        if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet()) profile->UnlockMenuLevel(*button->levelData);
    if (camera && camera->canDragByTutorial) camera->SetCanDrag(true);
}

// Closes off a completed island: reveals the first level beyond it, then makes the next island
// current. Its callers have checked CompletedCurrBiomeMainGoals beforehand. The next button is
// looked up before the index moves, because TryGetNextLevelBtnFromLevel counts from the current
// island.
engine::Routine ZBMap3DController::DoCompletedMainGoalsSecuence() {
    ZBMap3DBiome* biome = GetCurrentBiome();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    ZBMap3DLevel* last = biome && profile ? biome->GetLastUnlockedChainLevel(*profile) : nullptr;
    bool sameIsland = false;
    engine::Ref<ZBMap3DLevel> next =
        last && last->levelData ? TryGetNextLevelBtnFromLevel(*last->levelData, sameIsland) : nullptr;
    if (next) {
        next->ActiveButtonMesh(-1);
        next->StartJustGotUnlockedRoutine();
        co_await engine::WaitWhile{[next] { return next && (next->isUnlocking || next->needToUnlockSecuence); }};
    }
    // Not bounded here: on the last of 3 islands the index becomes 3, the test below then lifts no
    // clouds, and GetCurrentBiome brings the index back to 2 when next asked.
    ++currBiomeInstanceIndex;
    OpenCurrBiomeMainLevels();
    // The new island is open to look at: its clouds go now if their lift has not begun, and
    // what the camera rests on shows its panel.
    if (currBiomeInstanceIndex < static_cast<int32_t>(instantiatedBiomes.size()))
        if (ZBMap3DBiome* island = instantiatedBiomes[static_cast<size_t>(currBiomeInstanceIndex)].Get())
            island->LiftClouds();
    if (ZBDragCamera* camera = dragCamera.Get()) camera->EnablePointOfInterest(2.0f);
}

engine::Vector3 ZBMap3DController::ScreenPointOf(const ZBMap3DItem& item) const {
    const ZBDragCamera* camera = dragCamera.Get();
    const engine::Camera* view = camera ? camera->menuCamera.Get() : nullptr;
    // A z of -1 stands for behind the camera, so without a camera PlaceLabel hides the caption and
    // does not put it in a corner.
    if (!view) return {0.0f, 0.0f, -1.0f};
    return view->WorldToScreenPoint(item.transform()->position());
}

namespace {

// Screen pixels per canvas unit. Callers divide by it, so a missing canvas or a scale of 0 or less
// gives 1.
float CanvasScale() {
    const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    const engine::ui::Canvas* canvas = menu ? menu->canvas.Get() : nullptr;
    const float scale = canvas ? canvas->EffectiveScaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

engine::Vector2 ScreenCentre() {
    return {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f};
}

}  // namespace

// Sends star images from a button to the star road bar. They are created at first need, kept in
// starMoves_ and used again for later flights. Like the coins this is display only, and it does
// nothing without a menu, a label container or the bar.
void ZBMap3DController::FlyStars(const ZBMap3DItem& from, int amount) {
    const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    engine::ui::RectTransform* container = labelsContainer.Get();
    if (amount <= 0 || !menu || !container) return;
    const engine::GameObject* bar = nullptr;
    for (const CurrencyObject& b : menu->currencyBars)
        if (b.isStarRoadBar && b.currencyBar) bar = b.currencyBar->gameObject();
    if (!bar) return;
    // In the container's space, as the captions are placed.
    const engine::Rect area = engine::ui::UiQuery::ScreenRectOf(container->gameObject());
    const float scale = CanvasScale();
    const engine::Rect target = engine::ui::UiQuery::ScreenRectOf(bar);
    const engine::Vector3 p = ScreenPointOf(from);
    // Turns screen pixels into canvas units counted from the container's corner: x 500 with the
    // container at 100 and a scale of 2 gives 200.
    const engine::Vector2 start((p.x - area.x) / scale, (p.y - area.y) / scale);
    const engine::Vector2 end((target.center().x - area.x) / scale, (target.center().y - area.y) / scale);
    // No more than three images fly, so an amount of 5 shows 3.
    for (int i = 0; i < amount && i < 3; ++i) {
        // The places are walked from 0 up, so a missing one is always the next to add and the new
        // star lands at index i.
        if (static_cast<size_t>(i) >= starMoves_.size()) {
            engine::GameObject* object = engine::GameObject::Create("StarMove" + std::to_string(i), container->transform());
            auto* rect = object->AddComponent<engine::ui::RectTransform>();
            rect->anchorMin = rect->anchorMax = engine::Vector2(0.0f, 0.0f);
            rect->sizeDelta = engine::Vector2(72.0f, 72.0f);
            engine::GameObject* graphic = engine::GameObject::Create("Star", object->transform());
            graphic->AddComponent<engine::ui::RectTransform>()->Stretch();
            auto* image = graphic->AddComponent<engine::ui::Image>();
            // The image passes over the map while it can be tapped, and must not catch those taps.
            image->raycastTarget = false;
            auto* star = object->AddComponent<ZBUiStarMoveInMap>();
            star->starTransform = graphic->transform();
            star->starSprite = image;
            star->normalStarSkin.starImage = star->expertStarSkin.starImage = "Models/IconStar.png";
            object->SetActive(false);
            starMoves_.emplace_back(star);
        }
        if (ZBUiStarMoveInMap* star = starMoves_[static_cast<size_t>(i)].Get()) {
            star->ActiveMovement(start, end, i, false);
            ++starFlights_;
        }
    }
}

bool ZBMap3DController::CheckDistanceIsNearToActivate(const engine::Vector3& position) const {
    const ZBDragCamera* camera = dragCamera.Get();
    const engine::Camera* view = camera ? camera->menuCamera.Get() : nullptr;
    if (!view) return true;  // nothing to centre: the tap acts
    const engine::Vector3 p = view->WorldToScreenPoint(position);
    // Measured in canvas units so the threshold means the same at every resolution: at a scale of
    // 2, 0.1 units are 0.2 pixels. An item passes only when it is practically at the centre, where
    // a finished camera move leaves it.
    const engine::Vector2 d = (engine::Vector2(p.x, p.y) - ScreenCentre()) / CanvasScale();
    return d.magnitude() < 0.1f;
}

// Searches the island under the camera, which TickSea keeps in onBiomeIndex, and not the current
// island of currBiomeInstanceIndex: the player may have dragged far away from that one.
NearObjectInfo ZBMap3DController::GetNearPointOfInterest(float /*radius*/) const {
    const ZBDragCamera* camera = dragCamera.Get();
    const engine::Camera* view = camera ? camera->menuCamera.Get() : nullptr;
    if (instantiatedBiomes.empty() || !view) return {};
    const int last = static_cast<int>(instantiatedBiomes.size()) - 1;
    const ZBMap3DBiome* island = instantiatedBiomes[static_cast<size_t>(std::clamp(onBiomeIndex, 0, last))].Get();
    if (!island) {
        NearObjectInfo none;
        // An empty slot is marked by a distance of -1, which sets it apart from the default answer
        // for no islands or no camera.
        none.distance = -1.0f;
        return none;
    }
    return island->NearestItemTo(*view, ScreenCentre(), CanvasScale());
}

void ZBMap3DController::HighlightChanged(ZBMap3DItem& item, NearObjectType /*type*/, bool on) { item.isHighLight = on; }

void ZBMap3DController::Arrived(const NearObjectInfo& point) {
    if (ZBMap3DItem* item = point.component.Get()) item->isHighLight = true;
}

// Says in words why a level cannot be played; an empty string means that it can, or that there is
// nothing to tell. The locked state is explained by the first missing spell, any other closed
// state by the level that comes before this one in the chain.
std::string ZBMap3DController::LockReason(const ZBMap3DLevel& button) const {
    const ScriptableLevelData* level = button.levelData.Get();
    if (!level || button.GetCanPlayLevel()) return {};
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (button.currentState == levelState::locked && profile) {
        const ZBSpells* spell = ZBMap3DLevel::FirstMissingSpell(*level, *profile);
        return lockedBySpell.GetLocalizedString(spell ? spell->locName.GetLocalizedString() : std::string());
    }
    // The level before it in the chain is the one to win.
    const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
    if (!list) return {};
    int place = 0;
    for (const auto& ref : list->levels) {
        const ScriptableLevelData* before = ref.Get();
        if (!before || before->idx < 0) continue;
        // Counts from 1 and passes over entries with a negative idx: in a list with idx 0, -1, 1
        // the third entry is number 2. MakeLabels counts the same way, so the notice and the
        // caption give a level the same number.
        ++place;
        if (ZBActiveIslandsScriptable::NextLevelInChain(*before) == level)
            return lockedByLevel.GetLocalizedString(place, before->lvlName);
    }
    // No listed level leads to this one, so the text falls back to number 1 and the level's own
    // name.
    return lockedByLevel.GetLocalizedString(1, level->lvlName);
}

void ZBMap3DController::ShowLockReason(const ZBMap3DLevel& button) {
    lastRefusal_ = LockReason(button);
    if (engine::ui::Text* notice = lockedNotice.Get()) {
        notice->SetText(lastRefusal_);
        notice->gameObject()->SetActive(true);
    }
}

std::vector<ZBMap3DItem*> ZBMap3DController::AllBuildings() const {
    std::vector<ZBMap3DItem*> all;
    for (const auto& ref : instantiatedBiomes)
        if (const ZBMap3DBiome* biome = ref.Get())
            for (ZBMap3DItem* b : biome->Buildings()) all.push_back(b);
    return all;
}

// Returns the first match in island order. canGetGold comes from the statue's last tick, so the
// answer is as fresh as the last PanelTick or tap.
ZB3DMapStatue* ZBMap3DController::GetStatueToClaimGold() const {
    for (const auto& ref : instantiatedBiomes)
        if (const ZBMap3DBiome* biome = ref.Get())
            for (const auto& statue : biome->statues)
                if (statue && statue->canGetGold) return statue.Get();
    return nullptr;
}

namespace {

// The buildings sheet's tile of a building on an island.
bool TileOf(const ZBMap3DItem& building, ZBMapBuildingsBar::Tile& tile) {
    // False means that the building has no tile in the sheet, and leaves the output untouched.
    // TapBuilding and MakeLabels use this to pass over such buildings.
    switch (building.Kind()) {
    case NearObjectType::Statue: tile = ZBMapBuildingsBar::Tile::Statue; return true;
    case NearObjectType::Chest: tile = ZBMapBuildingsBar::Tile::Chest; return true;
    case NearObjectType::Barrier: tile = ZBMapBuildingsBar::Tile::Barrier; return true;
    case NearObjectType::Bonus: tile = ZBMapBuildingsBar::Tile::Bridge; return true;
    default: return false;
    }
}

ZBMapBuildingsBar* BuildingsBar() {
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    return menu ? menu->mapBuildingsBar.Get() : nullptr;
}

}  // namespace

// Opens the panel that fits what the camera has come to rest on; levels and statues have their
// own, everything else goes through OpenBuildingPanel.
void ZBMap3DController::OpenInfoPanel(ZBMap3DItem& item, NearObjectType type, float delay) {
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    // By the item's own kind: a scripted move may name a kind its item is not.
    if (type == NearObjectType::Level && item.Kind() == NearObjectType::Level) {
        if (ZBLevelInfoContainerMenu* panel = menu ? menu->levelInfoContainer.Get() : nullptr)
            panel->Init(static_cast<ZBMap3DLevel*>(&item), delay);
    } else if (item.Kind() == NearObjectType::Statue) {
        if (ZBStatueInfoContainerMenu* panel = menu ? menu->statueInfoContainer.Get() : nullptr)
            panel->Init(static_cast<ZB3DMapStatue*>(&item), delay);
    } else {
        OpenBuildingPanel(item, delay);
    }
    item.HideUIWithAlpha();
}

// Opens the floating panel of a chest, barrier or bridge and returns it only if it is now showing
// this very building. TapBuilding relies on the null to pass the tap on to the sheet. Statues
// match none of the casts and get null, as their panel is handled by the callers.
ZBMapFloatingPanel* ZBMap3DController::OpenBuildingPanel(ZBMap3DItem& item, float delay) {
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    if (!menu) return nullptr;
    ZBMapFloatingPanel* panel = nullptr;
    if (auto* chest = dynamic_cast<ZBMap3DChest*>(&item)) {
        if (ZBChestInfoContainerMenu* p = menu->chestInfoContainer.Get()) {
            // A panel already showing this chest is not started again, so a repeated tap does not
            // reset it; barriers and bridges are treated alike below.
            if (!p->IsShowingFor(chest)) p->Init(chest, delay);
            panel = p;
        }
    } else if (auto* barrier = dynamic_cast<ZBMap3DBarrier*>(&item)) {
        if (ZBBarrierInfoContainerMenu* p = menu->barrierInfoContainer.Get()) {
            if (!p->IsShowingFor(barrier)) p->Init(barrier, delay);
            panel = p;
        }
    } else if (auto* bridge = dynamic_cast<ZB3DMapBonus*>(&item)) {
        if (ZBBonusInfoContainerMenu* p = menu->bonusInfoContainer.Get()) {
            if (!p->IsShowingFor(bridge)) p->Init(bridge, delay);
            panel = p;
        }
    }
    // One floating panel at a time; one that did not open (an island under clouds) hides nothing.
    if (!panel || !panel->IsShowingFor(&item)) return nullptr;
    menu->HideFloatingPanels(panel);
    return panel;
}

void ZBMap3DController::CloseInfoPanels() {
    // Every caption back, also one whose panel never opened (a level on a locked island).
    for (ZBMap3DLevel* button : AllLevelButtons()) button->ShowUIWithAlpha();
    for (ZBMap3DItem* building : AllBuildings()) building->ShowUIWithAlpha();
}

// Handles a tap in stages. The two stores answer for themselves; a building away from the aim may
// only draw the camera to it; otherwise the building's own OnTap decides, and its answer is routed
// to a floating panel, the chest opening or the sheet. An empty result means that the tap did
// nothing or only moved the camera.
ZBMapTap ZBMap3DController::TapBuilding(ZBMap3DItem& building) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    // The Workshop opens its panel and a due gift is claimed; neither has a tile in the sheet.
    // A tap that does nothing says why in the notice, as the row's button does.
    const auto notice = [this](const std::string& why) {
        lastRefusal_ = why;
        if (engine::ui::Text* text = lockedNotice.Get()) {
            text->SetText(why);
            // An empty reason takes the notice down, so no blank box is left on the map.
            text->gameObject()->SetActive(!why.empty());
        }
    };
    const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    const ZBUIMapBuildings* row = menu ? menu->mapBuildings.Get() : nullptr;
    if (auto* store = dynamic_cast<ZBProfileUpgradesStore*>(&building)) {
        if (store->OnTap()) return {ZBMapTapAction::ShowPanel, 0};
        notice(row ? row->StoreCaption() : std::string());
        return {};
    }
    if (auto* gift = dynamic_cast<ZBFreeGiftsStore*>(&building)) {
        if (gift->OnTap()) return {ZBMapTapAction::ClaimChest, 0};
        notice(row ? row->GiftCaption() : std::string());
        return {};
    }
    ZBMapBuildingsBar::Tile tile{};
    if (!profile || !TileOf(building, tile)) return {};
    // A statue, chest or bridge away from the aim: the first tap only brings the camera to it,
    // whose arrival opens its panel; a tap on it there acts. A camera that may not move now
    // (a drag, a scripted hold) leaves the tap to act at once.
    if (building.Kind() != NearObjectType::Barrier && !building.isHighLight &&
        !CheckDistanceIsNearToActivate(building.transform()->position()))
        if (ZBDragCamera* camera = dragCamera.Get()) {
            camera->MoveToSpecificSpaceWithLerp(building.Kind(), &building, false, 0.0f, true);
            // Both tests are needed, because a glide already running towards another item also has
            // itsMovingWithLerp set; only a move to this building uses up the tap.
            if (camera->itsMovingWithLerp && camera->pointOfInteres.component.Get() == &building) return {};
        }
    const int64_t now = ZBTime::NowMillis();
    ZBMapTap tap;
    if (auto* statue = dynamic_cast<ZB3DMapStatue*>(&building)) tap = statue->OnTap(*profile, now);
    else if (auto* chest = dynamic_cast<ZBMap3DChest*>(&building)) tap = chest->OnTap(*profile, now);
    else if (auto* bridge = dynamic_cast<ZB3DMapBonus*>(&building)) tap = bridge->OnTap(*profile, now);
    else if (auto* barrier = dynamic_cast<ZBMap3DBarrier*>(&building)) tap = barrier->OnTap(*profile, now);
    // The building has answered, so the reason left by an earlier refused tap no longer applies.
    if (lockedNotice) lockedNotice->gameObject()->SetActive(false);
    // A statue's answer shows in its own floating panel; its build and lock popups are the sheet's.
    ZBStatueInfoContainerMenu* statuePanel = menu ? menu->statueInfoContainer.Get() : nullptr;
    auto* statue = dynamic_cast<ZB3DMapStatue*>(&building);
    if (statue && statuePanel && tap.action != ZBMapTapAction::None && tap.action != ZBMapTapAction::LockNotice &&
        tap.action != ZBMapTapAction::BuildConfirm) {
        // One floating panel at a time: the one of the level the camera rests on gives way.
        if (ZBLevelInfoContainerMenu* level = menu->levelInfoContainer.Get()) level->Hide();
        // A panel already open for this statue is left alone, so collecting from it does not
        // restart it.
        if (!statuePanel->IsShowingFor(statue)) statuePanel->Init(statue, 0.0f);
        if (tap.action == ZBMapTapAction::AtMaximum)
            if (ZBMaxGoldPanel* popup = menu->maxGoldPanel.Get()) popup->OpenPanel();
        building.HideUIWithAlpha();
    } else if (!statue && tap.action == ZBMapTapAction::ShowPanel && OpenBuildingPanel(building, 0.0f)) {
        building.HideUIWithAlpha();
    } else if (auto* chest = dynamic_cast<ZBMap3DChest*>(&building); chest && tap.action == ZBMapTapAction::ClaimChest) {
        OpenChest(chest);
    } else if (ZBMapBuildingsBar* bar = BuildingsBar()) {
        // The build popup, a locked statue's reason and the storm-cloud window are the sheet's.
        auto* bridge = dynamic_cast<ZB3DMapBonus*>(&building);
        // Also reached when the floating panel did not open. The bridge's data goes along only for
        // a bridge; for the other buildings it is null.
        bar->ShowBuilding(tile, tap, bridge ? bridge->bonusData.Get() : nullptr);
    }
    // AtMaximum covers two outcomes: with an amount of 0 nothing was taken and FlyCoins ignores
    // the call, while a partial collection still sends off the coins that were given.
    if (tap.action == ZBMapTapAction::Collected || tap.action == ZBMapTapAction::AtMaximum) FlyCoins(building, tap.amount);
    return tap;
}

// Runs at every Init. A caption is created only where one is missing, but the text of level
// captions is set again each time; building captions get theirs in PlaceLabels, where it can
// change from frame to frame.
void ZBMap3DController::MakeLabels() {
    const engine::ui::Text* model = labelTemplate.Get();
    engine::ui::RectTransform* container = labelsContainer.Get();
    const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
    if (!model || !container || !list) return;
    const std::vector<ZBMap3DLevel*> buttons = AllLevelButtons();
    for (ZBMap3DLevel* button : buttons) {
        if (!button->label) {
            engine::ui::Text* made = engine::Instantiate(*model, container->transform());
            if (!made) continue;
            made->gameObject()->SetActive(true);
            made->gameObject()->name = "Label " + button->levelData->levelId;
            button->label = made;
        }
        // The number in the caption is the level's place among the list's entries whose idx is not
        // negative, with this level itself counted.
        int place = 0;
        for (const auto& ref : list->levels) {
            const ScriptableLevelData* level = ref.Get();
            if (!level || level->idx < 0) continue;
            ++place;
            if (level == button->levelData.Get()) break;
        }
        button->label->SetText(buttonLabel.GetLocalizedString(place, button->levelData->lvlName));
    }
    for (ZBMap3DItem* building : AllBuildings()) {
        ZBMapBuildingsBar::Tile tile{};
        if (!TileOf(*building, tile)) continue;  // the Map tab's row names the Workshop and the gift
        // Captions of buildings are kept in buildingLabels_ and not on the item as for levels, so
        // this search is what prevents a second one at the next Init.
        const bool made = std::any_of(buildingLabels_.begin(), buildingLabels_.end(),
                                      [building](const BuildingLabel& l) { return l.building.Get() == building; });
        if (made) continue;
        engine::ui::Text* label = engine::Instantiate(*model, container->transform());
        if (!label) continue;
        label->gameObject()->SetActive(true);
        label->gameObject()->name = "Label " + building->gameObject()->name;
        buildingLabels_.push_back({building, label});
    }
}

namespace {

// Canvas units from the button's centre down to its caption's top: clear of the pedestal.
constexpr float kLabelDrop = 55.0f;
// The top of the map panel where its title sits.
constexpr float kTitleBand = 300.0f;
constexpr float kLabelFadeSeconds = 0.2f;

}  // namespace

void ZBMap3DController::PlaceLabels(float deltaTime) {
    engine::ui::RectTransform* container = labelsContainer.Get();
    if (!container) return;
    // The container's rectangle and the scale are the same for all captions, so they are worked
    // out once a frame and handed to each PlaceLabel.
    const engine::Rect area = engine::ui::UiQuery::ScreenRectOf(container->gameObject());
    const float scale = CanvasScale();
    for (ZBMap3DLevel* button : AllLevelButtons())
        if (engine::ui::Text* label = button->label.Get()) PlaceLabel(*label, *button, area, scale, deltaTime);
    const ZBMapBuildingsBar* bar = BuildingsBar();
    for (const BuildingLabel& l : buildingLabels_) {
        engine::ui::Text* label = l.label.Get();
        const ZBMap3DItem* building = l.building.Get();
        if (!label || !building) continue;
        ZBMapBuildingsBar::Tile tile{};
        // Without the sheet the caption keeps the text it has but is still placed below.
        if (bar && TileOf(*building, tile)) {
            const size_t i = static_cast<size_t>(tile);
            const std::string name = i < bar->tileNames.size() ? bar->tileNames[i].GetLocalizedString() : std::string();
            label->SetText(name + "\n" + bar->CaptionOf(tile));
        }
        PlaceLabel(*label, *building, area, scale, deltaTime);
    }
}

void ZBMap3DController::PlaceLabel(engine::ui::Text& label, const ZBMap3DItem& item, const engine::Rect& area,
                                   float scale, float deltaTime) {
    // Towards hidden while the item's info panel shows, back after; over kLabelFadeSeconds.
    const float target = item.uiHidden ? 0.0f : 1.0f;
    // At 0.05 seconds a frame the step is 0.05 / 0.2 = 0.25, so a full fade takes four frames.
    const float step = deltaTime / kLabelFadeSeconds;
    engine::Color colour = label.color;
    // The minimum and maximum stop the step at the target, so the alpha settles at exactly 0 or 1
    // and does not swing around it.
    colour.a = colour.a < target ? std::min(target, colour.a + step) : std::max(target, colour.a - step);
    label.color = colour;
    const engine::Vector3 p = ScreenPointOf(item);
    // Not up under the title and the bars, nor behind the camera, nor for a sunk bonus island.
    const bool onScreen = item.gameObject()->activeInHierarchy() && p.z > 0.0f && p.x > area.x - 200.0f && p.x < area.xMax() + 200.0f && p.y > area.y &&
                          p.y < area.yMax() - kTitleBand * scale;
    // The side margins are in pixels, while the title band is in canvas units: with the
    // container's top at 2000 and a scale of 2, captions go from y 2000 - 600 = 1400 up. The fade
    // above runs on while a caption is off, so it comes back with the right alpha.
    label.gameObject()->SetActive(onScreen);
    if (!onScreen) return;
    // The drop is in canvas units, so it is taken off after the division: y 700 with the container
    // at 100 and a scale of 2 gives 300 - 55 = 245.
    if (auto* rect = label.GetComponent<engine::ui::RectTransform>())
        rect->anchoredPosition = engine::Vector2((p.x - area.x) / scale, (p.y - area.y) / scale - kLabelDrop);
}

bool ZBMap3DController::IslandInView(const ZBMap3DBiome& island, const engine::RenderView& view) {
    const engine::Bounds box = island.WorldBounds();
    // An island without a box (one handed to the map, not laid out) is never culled.
    if (box.extents.x <= 0.0f || box.extents.y <= 0.0f || box.extents.z <= 0.0f) return true;
    return view.Visible(box.min(), box.max());
}

// Gives the sea's colour at a depth along the map by blending the main colours of neighbouring
// islands, and writes the index of the island found there to onIndex. The loop does not stop at a
// hit, so where boxes overlap the last island wins. In a gap between islands onIndex keeps its
// value and that island's plain colour is used.
engine::Color ZBMap3DController::SeaColorAt(float z, int32_t& onIndex) const {
    const size_t count = instantiatedBiomes.size();
    // Clamps the index at the far end, so the neighbour after the last island is that island
    // itself. It must not be called for an empty list, where count - 1 would wrap around; the loop
    // and the count test below see to that.
    const auto at = [&](size_t i) { return instantiatedBiomes[std::min(i, count - 1)].Get(); };
    engine::Color colour;
    bool found = false;
    for (size_t i = 0; i < count; ++i) {
        const ZBMap3DBiome* biome = instantiatedBiomes[i].Get();
        if (!biome) continue;
        const engine::Bounds box = biome->WorldBounds();
        // The near edge is left out and the far edge taken in: for boxes from 0 to 100 and 100 to
        // 200, z 100 belongs to the first alone.
        if (!(z > box.min().z && z <= box.max().z)) continue;
        onIndex = static_cast<int32_t>(i);
        const engine::Transform* fade = biome->startFadePosition.Get();
        const engine::Transform* end = biome->finalBiomePosition.Get();
        if (!fade || !end) {
            colour = biome->mainColor;
            found = true;
            continue;
        }
        const float fadeZ = fade->position().z;
        // With a fade start of 80 and an end of 100, z 90 gives 0.5, and z 70 gives a negative
        // value that is clamped to 0, the island's own colour. If start and end coincide the
        // division is by 0; the clamp deals with an infinite result and the NaN test with 0 / 0.
        float t = (z - fadeZ) / (end->position().z - fadeZ);
        t = std::isnan(t) ? 1.0f : std::clamp(t, 0.0f, 1.0f);
        // Past the fade start towards the next island (the last: itself), before it towards
        // the one before (the first two: themselves).
        const ZBMap3DBiome* other = z > fadeZ - biome->startFadeOffset ? at(i + 1) : (i < 2 ? biome : at(i - 1));
        if (!other) other = biome;
        colour = engine::Color::Lerp(biome->mainColor, other->mainColor, t);
        found = true;
    }
    if (!found) {
        const ZBMap3DBiome* on = count == 0 ? nullptr
                                            : at(static_cast<size_t>(std::clamp(onIndex, 0, static_cast<int32_t>(count) - 1)));
        return on ? on->mainColor : colour;
    }
    return colour;
}

void ZBMap3DController::TickSea() {
    const ZBDragCamera* camera = dragCamera.Get();
    const engine::Transform* container = camera ? camera->containerTransform.Get() : nullptr;
    if (!container || instantiatedBiomes.empty()) return;
    const float z = container->position().z;
    // Also updates onBiomeIndex, which GetNearPointOfInterest reads. It comes before the water
    // object is looked up, so both values are kept current even on a map without one.
    seaColor = SeaColorAt(z, onBiomeIndex);
    engine::GameObject* water = sea.Get();
    auto* renderer = water ? water->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    // Its block holds the mirror's values as well: only the colour changes.
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.properties.SetColor("_BaseColor", seaColor);
    renderer->SetPropertyBlock(block);
    // The sea follows the camera, so it never ends.
    engine::Vector3 pos = water->transform()->position();
    pos.z = z;
    water->transform()->SetPosition(pos);
}

// Sets or lifts the block on choosing levels. It touches only the current island's main buttons
// whose level is already open; other buttons keep what they have. A call with lockLevelsNavitation
// false clears the block on those same buttons.
void ZBMap3DController::SetNavigationLock(ZBPlayerProfile* profile, bool isLocked, bool lockLevelsNavitation,
                                          const std::vector<int32_t>& activeLevelIndexExceptions) {
    // Comes first so that the islands exist, the current one is chosen and the buttons hold their
    // levels before they are marked.
    Init(false);
    isBiomeNavigationLocked = isLocked;
    isLevelsSelectionLocked = lockLevelsNavitation;
    ZBMap3DBiome* biome = GetCurrentBiome();
    if (!biome) {
        engine::Log::Warning("Trying to set navigation lock in map, but there is no current island");
        return;
    }
    for (const auto& button : biome->mainLevels3DBtns) {
        const ScriptableLevelData* level = button ? button->levelData.Get() : nullptr;
        if (!level) continue;
        const ZBPlayerLevelProgression* record = profile ? profile->GetLevelProgress(level->levelId, false) : nullptr;
        if (!record || !record->unlocked) continue;
        const bool excepted = std::find(activeLevelIndexExceptions.begin(), activeLevelIndexExceptions.end(),
                                        level->idx) != activeLevelIndexExceptions.end();
        // Exceptions are matched by the level's idx: with the lock on and exceptions of 4, the
        // button with idx 4 stays selectable and the other open ones are blocked.
        button->selectionBlocked = lockLevelsNavitation && !excepted;
    }
}

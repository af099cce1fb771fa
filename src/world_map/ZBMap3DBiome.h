#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "presentation/effects/ZBFbxSelector.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ProfileFwd.h"
#include "profile/ScriptableLevelData.h"
#include "world_map/ZBCameraMenuTriggers.h"
#include "world_map/ZBFreeGiftsStore.h"
#include "world_map/ZBMap3DBonusIsland.h"
#include "world_map/ZBMap3DItem.h"
#include "world_map/ZBNearObjectInfo.h"
#include "world_map/ZBProfileUpgradesStore.h"

namespace engine {
class Camera;
}
class ZBMap3DPawnsInMapSystem;

// The levels of one bonus island, in chain order (the island's bonusIslands, same order).
struct OptionalLevels {
    std::vector<engine::Ref<ScriptableLevelData>> levelData;

    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, levelData); }
};

// An island of the world map, as a template the map builds. The level lists the catalogue
// reads and the items the map's searches walk; the map's own behaviour comes with the map.
class ZBMap3DBiome : public engine::Script {
    ZB_TYPE(ZBMap3DBiome, engine::Script)
public:
    std::vector<engine::Ref<ScriptableLevelData>> mainLevelsData2;
    std::vector<OptionalLevels> optionalLevels;
    int32_t biomeIndexOnActiveList = 0;
    std::vector<engine::Ref<ZBMap3DLevel>> mainLevels3DBtns;
    std::vector<engine::Ref<ZBMap3DChest>> chest3DBtns;
    std::vector<engine::Ref<ZB3DMapStatue>> statues;
    std::vector<engine::Ref<ZB3DMapBonus>> bonusesInMap;  // the bonus bridges
    std::vector<engine::Ref<ZBMap3DBonus_Island>> bonusIslands;
    std::vector<engine::Ref<ZBMap3DBarrier>> barriers;
    std::vector<engine::Ref<ZBProfileUpgradesStore>> upgradeStores;
    std::vector<engine::Ref<ZBFreeGiftsStore>> freeGifts;
    bool isOpen = false;
    bool isUnlock = false;
    bool needUnlockAnim = false;  // a level of this island opened while another was current
    // The cloud props over a locked island (the clouds under cloudsParent); they drift away
    // and fade in the unlock animation.
    engine::Ref<engine::Transform> cloudsParent;
    std::vector<engine::Ref<ZBFbxSelectorCloudsMap>> clouds;
    int unlockAnimations = 0;  // how often the unlock animation lifted the clouds
    // The map camera's shot of the island as it unlocks (none: no shot, only the panel).
    engine::Ref<ZBCameraCinematicInMenuTrigger> triggerCinematic;
    bool needsUnlockCinematic = false;  // unlocked: the map plays its shot once its camera is free
    int newStarsGrants = 0;       // how often the grant of pending stars was started

    // Where the island ends, for the chain's layout; made at the end of the laid-out levels
    // when the template has none.
    engine::Ref<engine::Transform> finalBiomePosition;
    float maxZWorldZLessOffset = 10.0f;
    float maxZWorldZPosition = 0.0f;  // the map camera's far limit over this island
    engine::Color mainColor{0.22f, 0.5f, 0.78f, 1.0f};  // the sea's colour around it
    // Past this marker the sea blends towards the next island's colour, fully at the end marker.
    // Made at the end marker when the template has none (no blend then).
    engine::Ref<engine::Transform> startFadePosition;
    float startFadeOffset = 10.0f;
    float startFadeZPosition = 0.0f;  // the marker's world z less the offset, set by Init
    // The island's box for the camera's culling and the sea, centred on boundCenter, local to
    // the island. A template without one is fitted around everything it draws (FitBounds).
    engine::Ref<engine::Transform> boundCenter;
    engine::Vector3 boundsBiome;  // full size
    bool isActivateBiome = true;  // shown and ticked: the camera sees it
    int itemTicks = 0;            // frames its items were ticked

    // The stand-in layout (LayOut): level buttons made from the template along a winding
    // chain up the island's +z, a path piece from each button to the next, grass under them.
    // The button template's resource name: loaded by the layout only, not with the catalogue.
    std::string levelButtonTemplate;
    float buttonSpacing = 7.0f;  // along z between buttons
    float buttonSwing = 3.5f;    // the chain's sideways swing
    float bonusGap = 12.0f;      // sea between the main chain and each bonus island
    // Buildings stand beside the chain, on the side away from its swing (BuildingSlot);
    // their objects go under this transform (made by LayOut).
    engine::Ref<engine::Transform> buildingsContainer;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, mainLevelsData2);
        ZB_FIELD(v, optionalLevels);
        ZB_FIELD(v, biomeIndexOnActiveList);
        ZB_FIELD(v, mainLevels3DBtns);
        ZB_FIELD(v, chest3DBtns);
        ZB_FIELD(v, statues);
        ZB_FIELD(v, bonusesInMap);
        ZB_FIELD(v, bonusIslands);
        ZB_FIELD(v, barriers);
        ZB_FIELD(v, upgradeStores);
        ZB_FIELD(v, freeGifts);
        ZB_FIELD(v, finalBiomePosition);
        ZB_FIELD(v, maxZWorldZLessOffset);
        ZB_FIELD(v, mainColor);
        ZB_FIELD(v, startFadePosition);
        ZB_FIELD(v, startFadeOffset);
        ZB_FIELD(v, boundCenter);
        ZB_FIELD(v, boundsBiome);
        ZB_FIELD(v, levelButtonTemplate);
        ZB_FIELD(v, buttonSpacing);
        ZB_FIELD(v, buttonSwing);
        ZB_FIELD(v, bonusGap);
        ZB_FIELD(v, buildingsContainer);
        ZB_FIELD(v, cloudsParent);
        ZB_FIELD(v, triggerCinematic);
    }

    // Makes what the template lacks: a button per visible main level and per bonus level, the
    // bonus islands, the paths, the ground and the end marker. Once; later calls keep them.
    void LayOut();
    // The island's length along z (its end marker's local z; 0 without one).
    float Length() const;
    // A box around every renderer under the island (hidden ones too, so a sunk bonus island or
    // a building not yet shown count), run from its start to its end marker along z. Only
    // when the template sets no size.
    void FitBounds();
    // The culling box in the world.
    engine::Bounds WorldBounds() const;
    // The camera came near: shown again, as it was left. Out of view: hidden, its walkers
    // stopped. Each only when the state changes.
    void ActiveBiome();
    void DisactiveBiome(ZBMap3DPawnsInMapSystem* walkers);
    // A show under way that hiding would cut off (a level's reveal, the clouds' lift, a bonus
    // island rising, a chest's hop): the island stays shown until it ends, seen or not.
    bool HoldsSequence() const;
    // Local point of the k-th button of the chain (main levels first, then each bonus island's
    // after a gap of sea).
    engine::Vector3 ChainPoint(int k) const;
    // Local point beside main button k where a building of that step stands.
    engine::Vector3 BuildingSlot(int k) const;
    // Once a frame while the map shows: every item's Tick.
    void TickItems(float deltaTime);
    // Once a frame while the map shows: what the device clock's wait did to each building, and
    // its look.
    void TickBuildings(ZBPlayerProfile& profile, int64_t now);
    // The island's buildings: statues, chests, bonus bridges, barriers, the Workshop and the
    // free gift.
    std::vector<ZBMap3DItem*> Buildings() const;

    // Started as a routine of the island in the map; the stand-in only counts it.
    void GiveNewStarsIfNedeed() { ++newStarsGrants; }

    // Binds main button k to visible main level k and builds every level button from the
    // profile; buttons beyond the visible levels keep what they hold. The island is unlocked
    // once its first main level shows as open.
    void Init(int32_t indexOnActiveList, ZBPlayerProfile& profile, bool showPurpleStarWithPerfect);
    // The main levels not Hidden, in order.
    std::vector<ScriptableLevelData*> GetVisibleMainLevels() const;
    // The levels of a list whose data is not Hidden, in order: the ones that get a button.
    static std::vector<ScriptableLevelData*> VisibleLevels(const std::vector<engine::Ref<ScriptableLevelData>>& levels);
    // The last main button whose level is open; the first button when none is (null only
    // without buttons).
    ZBMap3DLevel* GetLastUnlockedMainLevel(ZBPlayerProfile& profile) const;
    // Every main button's level won.
    bool IsIslandComplete(ZBPlayerProfile& profile) const;
    // The island's last main level: its main levels, then the main levels kept on its bonus
    // islands' records (a stretch laid on the chain); null without any.
    const ScriptableLevelData* LastMainLevel() const;
    // The last button of a main level (main buttons, then the bonus islands' buttons of main
    // levels) whose level is open; the first main button when none is.
    ZBMap3DLevel* GetLastUnlockedChainLevel(ZBPlayerProfile& profile) const;
    // The first chest whose countdown may run and that is not claimed; null with a warning.
    ZBMap3DChest* GetFirstUnlockedChest() const;
    // The item whose screen point lies nearest the aim, in canvas units (scale: the canvas's
    // factor): the levels, statues, unclaimed chests, bonus bridges, barriers, then the bonus
    // islands' levels; ties keep the earlier. Items behind the lens or hidden are left out;
    // distance -1 when none is found.
    NearObjectInfo NearestItemTo(const engine::Camera& view, engine::Vector2 aim, float scale) const;
    // The first bonus island listing that level, or null.
    ZBMap3DBonus_Island* GetOptionalIslandByLevel(const ScriptableLevelData* level) const;
    // Every button of the island's bonus islands, island by island.
    std::vector<ZBMap3DLevel*> BonusLevelButtons() const;

    // The walkers' roads of the main chain: each main button to the next one, and to the first
    // chest (not optional) that opens with its level; each bonus island's buttons in a row.
    void WireWalkers();
    // The items of the walkers' graph in the order the routes are rebuilt: chests, statues,
    // bonus bridges, barriers, main levels, the bonus islands' levels.
    std::vector<ZBMap3DItem*> WalkerGraphItems() const;

    // Clears needUnlockAnim and starts the unlock animation: after a second, unless the
    // island is unlocked by then, the clouds drift away, it is unlocked and the map is asked
    // for its shot and the panel of what its camera rests on.
    void UnlockBiome();
    // Each frame the map shows: a pending unlock animation starts once the island is active,
    // and clouds that have faded are hidden.
    void TickUnlock();
    engine::Routine WaitToUnlock();
    bool unlockWaiting_ = false;  // the unlock animation's wait runs
    // The unlock animation's lift at once: every cloud drifts away and the island is unlocked.
    // Nothing when it is unlocked already.
    void LiftClouds();
};

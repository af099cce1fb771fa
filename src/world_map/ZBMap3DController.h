#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "menus/ZBUiPanel.h"
#include "profile/ProfileFwd.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DItem.h"
#include "world_map/ZBMap3DPawnsInMap.h"
#include "world_map/ZBMapBuildingTap.h"
#include "world_map/ZBUiStarMoveInMap.h"

namespace engine {
struct RenderView;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class ZBAppContext;
class ZBScriptableGiveCurrencyAfterLevel;
class ZB3DWorldMenuController;
class ZBMapFloatingPanel;

enum class Map3DStates : int32_t { Inactive = 0, SelectingBiome = 1, SelectingLevel = 2, OnLoadout = 3 };
// What a map cinematic is aimed at.
enum class CinematicMenuTo : int32_t { level = 0, statue = 1, bonusInMap = 2, chest = 3, bonusIsland = 4 };

// The world map: the Map tab of the main menu. Builds the chain of islands from the active
// islands list, one behind the other along +z, opens the island of the last played level and,
// back from a won level, plays the opening sequence: the stars onto the played button, the
// next level's reveal, the camera's glide to it, and after an island's last main level the
// move to the next island. Answers the lookups of the camera, the scripted steps and the
// conditions, and keeps the navigation locks the steps set. Buildings other than level
// buttons are stand-ins (docs/STAND-INS.md).
class ZBMap3DController : public ZBUIPanelDelegate, public iZBDragCameraListener {
    ZB_TYPE(ZBMap3DController, ZBUIPanelDelegate)
public:
    Map3DStates state = Map3DStates::Inactive;
    bool isFullyOpen = false;
    bool isInitialized = false;  // the first build placed the camera
    bool isDoingOpeningSecuence = false;
    bool isBiomeNavigationLocked = false;
    bool isLevelsSelectionLocked = false;
    bool openFromMap = false;
    std::vector<engine::Ref<ZBMap3DBiome>> instantiatedBiomes;
    engine::Ref<ZBDragCamera> dragCamera;
    // The map's own shot, aimed by TriggerCinematicCamera (a risen bonus island's among them).
    engine::Ref<ZBCameraCinematicInMenuTrigger> cinematicCameraTrigger;
    bool isPlayingUnlockCinematic = false;  // an unlock shot waits for the camera or plays
    // The islands mirrored in the sea; only at the higher quality levels.
    engine::Ref<PlanarReflection> planarReflection;
    std::vector<engine::Ref<engine::GameObject>> reflectionObjects;  // shown only with it
    bool isUsingPlanarReflection = false;
    int unlockCinematics = 0;               // unlock shots started
    engine::Ref<engine::Transform> islandsContainer;  // parent of the islands; shown with the tab
    engine::Vector3 biomeSpacing;                     // extra offset per island index
    float biomesDistance = 0.0f;                      // running z of the island chain
    float timeToMoveNextLevel = 1.5f;                 // seconds before the glide to a revealed level
    float timeToShowPopUps = 0.5f;                    // seconds
    engine::Ref<ZBScriptableGiveCurrencyAfterLevel> coinsReward;  // the won play's coins
    engine::Ref<ZB3DWorldMenuController> world;
    // The main menu's application, handed as the menu wakes: the level played last, which the
    // map comes back to and pays for, is its hand-over. None in a map no menu holds.
    ZBAppContext* app = nullptr;
    engine::Ref<engine::GameObject> sea;           // recoloured by the island under the camera
    // The map's walkers: sent by the items along their routes, ticked here.
    engine::Ref<ZBMap3DPawnsInMapSystem> walkers;
    // An item's receiving state changed: every route is rebuilt on the next tick.
    bool FlaggedToUpdateAllDevotionPath = false;
    // The buttons' captions, kept over each button's place on the screen, and the notice a tap
    // on a locked level fills.
    engine::Ref<engine::ui::RectTransform> labelsContainer;
    engine::Ref<engine::ui::Text> labelTemplate;
    engine::Ref<engine::ui::Text> lockedNotice;
    engine::loc::LocalizedString buttonLabel{"MainMenu", "LEVEL_BUTTON"};
    engine::loc::LocalizedString lockedByLevel{"MainMenu", "LEVEL_LOCKED_BY_LEVEL"};
    engine::loc::LocalizedString lockedBySpell{"MainMenu", "LEVEL_LOCKED_BY_SPELL"};
    int32_t currBiomeInstanceIndex = 0;
    int32_t onBiomeIndex = 0;  // the island under the camera
    engine::Color seaColor;    // the sea's colour this frame
    int inits = 0;             // how often the map was built
    int panelShows = 0;        // how often its panel was shown

    void Fields(engine::FieldVisitor& v) override;

    // The tab opens: at once when reshown from the map, else through the opening sequence.
    void PanelShow() override;
    void PanelHide() override;
    void PanelTick(float deltaTime) override;

    // Clamped to the last island with a warning; null without islands.
    ZBMap3DBiome* GetCurrentBiome();
    // Over all islands (levels also among the bonus islands' levels); null when none holds it.
    ZBMap3DLevel* GetLevelButtonInAllBiome(const ScriptableLevelData* level) const;
    ZBMap3DLevel* GetLevelButtonInAllBiomeById(int32_t idx) const;
    ZBMap3DLevel* GetLevelButtonById(const std::string& levelId) const;
    // The button of the level after this one in its chain: on the current island (its main
    // levels, then its bonus islands), else on the next island (sameIsland false; that island
    // is marked for its unlock show when the level is open already). Null, with a warning,
    // past the last level.
    ZBMap3DLevel* TryGetNextLevelBtnFromLevel(const ScriptableLevelData& level, bool& sameIsland);
    // Index of the current island's last main button whose level is open; 0 when none is.
    int32_t GetLastLevelButtonUnlock() const;
    // The current island's last main level is won.
    bool CompletedCurrBiomeMainGoals();
    ZBMap3DChest* GetChestBtnInAllBiome(const ZBChestInMapDefinition* chest) const;
    ZB3DMapStatue* GetStatueBtnInAllBiome(const ScriptableStatueData* statue) const;
    ZB3DMapBonus* GetBonusBtnInAllBiome(const ScriptableBonus3DMapData* bonus) const;
    ZBMap3DBarrier* GetBarrierBtnInAllBiome(const ScriptableBarrierData* barrier) const;

    bool showPurpleStarWithPerfect = false;

    // Builds the islands it lacks from the active list, then rebuilds every island's level
    // buttons from the profile and makes the island of the reference level (the last played
    // one, else the last open one) current. The first build with needToMoveCamera and no last
    // played level puts the camera over the furthest open button.
    void Init(bool needToMoveCamera);
    // The open-chest sequence: the chest claimed and its store chest granted in one call of the
    // rules (a second call finds it claimed and does nothing), then the map waits for the
    // chest opener and, with the island's main levels done, for the island-complete sequence.
    void OpenChest(ZBMap3DChest* chest);
    // Plays the map's cinematic trigger with that configuration aimed at the target's pose.
    void TriggerCinematicCamera(const ZBTweensConfig& config, engine::Transform* target);
    // The same aimed at an item found by kind and id over all islands: a main level's, a chest's
    // or a bonus island's cinematic target, a statue, or the last bonus bridge (whose id is not
    // read). Logs and plays nothing when no item of that kind and id has a target.
    void TriggerCinematicCamera(const ZBTweensConfig& config, CinematicMenuTo kind, const std::string& id);
    engine::Transform* FindCinematicTarget(CinematicMenuTo kind, const std::string& id) const;
    void ReturnCinematicCameraToNormalPosition();
    void TurnOffReflection();
    void TurnOnReflection();
    void ToggleReflection();
    // Off below the third quality level (taken modulo the levels; every level without any).
    static bool QualityAllowsReflection();
    // The current island opened, every other one closed.
    void OpenCurrBiomeMainLevels();
    // Locks island navigation and, on the current island, blocks the unlocked main levels'
    // selection except those whose level index is listed; the levels open in that profile.
    void SetNavigationLock(ZBPlayerProfile* profile, bool isLocked, bool lockLevelsNavitation,
                           const std::vector<int32_t>& activeLevelIndexExceptions);

    // Where a map item shows on the screen, in pixels (z the depth; negative behind the camera).
    engine::Vector3 ScreenPointOf(const ZBMap3DItem& item) const;
    // The item is at the camera's aim, within 0.1 canvas units.
    bool CheckDistanceIsNearToActivate(const engine::Vector3& position) const;
    // Why the button's level cannot be played; empty when it can.
    std::string LockReason(const ZBMap3DLevel& button) const;
    // A tap on a button that cannot be played: its reason in the notice.
    void ShowLockReason(const ZBMap3DLevel& button);
    const std::string& lastRefusal() const { return lastRefusal_; }
    int lastCoinsReward() const { return lastCoinsReward_; }
    int coinFlights() const { return coinFlights_; }  // coin flights started to the counter
    int starFlights() const { return starFlights_; }  // stars sent flying to the star-road bar
    // Every level button, island by island, main levels before bonus levels.
    std::vector<ZBMap3DLevel*> AllLevelButtons() const;
    // Every item's receiving flag by its own rule, then every item's routes (levels send
    // once won, open barriers pass walkers on, buildings send none).
    void UpdateAllDevotionPath();
    // Every building, island by island.
    std::vector<ZBMap3DItem*> AllBuildings() const;
    // Some statue holds enough coins for a tap to collect.
    bool CheckCanClaimGoldFromStatues() const { return GetStatueToClaimGold() != nullptr; }
    // The first statue whose coins a tap would collect, or null.
    ZB3DMapStatue* GetStatueToClaimGold() const;
    // A tap on a building on an island: the building's own answer (a statue's store is paid
    // out), then the menu's panel for it, or a built bridge's storm clouds.
    ZBMapTap TapBuilding(ZBMap3DItem& building);
    // Coin icons fly from the map item to the menu's coin counter.
    void FlyCoins(const ZBMap3DItem& from, int amount);

    // The camera's side.
    void HighlightChanged(ZBMap3DItem& item, NearObjectType type, bool on) override;
    // A level's panel is the menu's level info panel, a statue's the statue info panel; a
    // chest's, barrier's or bridge's the buildings sheet's. The item's caption fades while it shows.
    void OpenInfoPanel(ZBMap3DItem& item, NearObjectType type, float delay) override;
    // The chest's, barrier's or bridge's floating panel for the item, the others hidden; null
    // when it did not open (no panel, an island under clouds).
    ZBMapFloatingPanel* OpenBuildingPanel(ZBMap3DItem& item, float delay);
    void CloseInfoPanels() override;
    void Arrived(const NearObjectInfo& point) override;
    // The sea's colour with the camera at world z: the island whose box holds z (the last such)
    // blends its colour towards the next island's past its fade start; onIndex becomes that
    // island. Outside every box the colour of the island at onIndex.
    engine::Color SeaColorAt(float z, int32_t& onIndex) const;
    // The island's box meets the view (an island without a box always does).
    static bool IslandInView(const ZBMap3DBiome& island, const engine::RenderView& view);
    // The item nearest the aim on the island under the camera (type None, distance -1 when none).
    NearObjectInfo GetNearPointOfInterest(float radius) const;

protected:
    void Awake() override;
    // A camera left behind hears no more from a map that is gone.
    void OnDestroy() override;

private:
    engine::Routine ShowPanelRoutine();
    engine::Routine WaitToMoveCameraToNextLevel(engine::Ref<ZBMap3DLevel> button);
    engine::Routine DoCompletedMainGoalsSecuence();
    engine::Routine OpenChestSecuence();
    void BuildIslands();
    void PlaceCameraLimits();
    // The coins paid now for the won play (0 when nothing is due or it was paid before).
    int PayWonPlayReward(ZBPlayerProfile& profile);
    // The stars a play won fly from its button to the star-road bar, one after another.
    void FlyStars(const ZBMap3DItem& from, int amount);
    void MakeLabels();
    void PlaceLabels(float deltaTime);
    void PlaceLabel(engine::ui::Text& label, const ZBMap3DItem& item, const engine::Rect& area, float scale,
                    float deltaTime);
    void TickSea();
    // An island that unlocked or a bonus island that rose asks for its shot; one at a time.
    void TickUnlockCinematics();
    engine::Routine UnlockCinematic(engine::Ref<ZBMap3DBiome> island, engine::Ref<ZBMap3DBonus_Island> bonus);
    void PlayTrigger(ZBCameraCinematicInMenuTrigger& trigger);

    std::string lastRefusal_;
    int lastCoinsReward_ = 0;
    int coinFlights_ = 0;
    int starFlights_ = 0;
    std::vector<engine::Ref<ZBUiStarMoveInMap>> starMoves_;  // made under the captions' container
    bool rewardChecked_ = false;
    bool cinematicHoldsInput_ = false;
    int reflectionQuality_ = -2;  // the quality level the reflection was last set for
    std::vector<engine::Ref<engine::ui::Text>> labels_;
    // A caption under each building: its name and its state.
    struct BuildingLabel {
        engine::Ref<ZBMap3DItem> building;
        engine::Ref<engine::ui::Text> label;
    };
    std::vector<BuildingLabel> buildingLabels_;
};

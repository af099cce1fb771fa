#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ProfileFwd.h"
#include "profile/ScriptableLevelData.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/map/ZBMapBuildings.h"
#include "world_map/ZBMapBuildingTap.h"
#include "world_map/ZBMap3DMeshPath.h"
#include "world_map/ZBMap3DPawnsInMap.h"

// The kind of point of interest the map camera glides to.
enum class NearObjectType : int32_t {
    None = 0,
    Level = 1,
    Chest = 2,
    Statue = 3,
    Bonus = 4,
    Barrier = 5,
    UpgradeStore = 6,
    FreeGift = 7,
};

namespace engine {
class LineRenderer;
}
namespace engine::ui {
class Text;
}

// Every clickable thing on the world map. The buildings are stand-ins (docs/STAND-INS.md):
// each knows the asset it is bound to, which the map's searches and the scripted steps read.
class ZBMap3DItem : public engine::Script {
    ZB_TYPE(ZBMap3DItem, engine::Script)
public:
    int32_t biomeIndex = -1;  // its island's place in the active list
    bool isHighLight = false;  // the map camera rests on it
    // Its caption fades out while its info panel shows: the panel names it.
    bool uiHidden = false;

    // Its place in the walkers' graph: what walkers sent to it head for, whether they may be,
    // and the items it sends them to (main levels are wired by their island).
    PawnPointOfInterest pointOfInterest = PawnPointOfInterest::Level;
    bool receivesDevotion = false;
    std::vector<engine::Ref<ZBMap3DItem>> outflowNeighbors;
    // The path pieces that lead into it, in order: a walker's route to it.
    std::vector<engine::Ref<ZBMap3DMeshPath>> meshPath;
    // An optional line drawn along the route to its first neighbour, a little over the ground;
    // hidden while that route sends no walkers.
    engine::Ref<engine::LineRenderer> lineDevotion;
    bool showLineDevotion = false;
    // An open barrier: walkers sent to it go on to its first neighbour, and it sends none.
    bool bridgeToNext = false;
    // Built by InitDevotionPath, one entry per neighbour.
    std::vector<std::vector<engine::Vector3>> devotionPath;
    bool canSendDevotion = false;
    std::vector<float> devotionSpawnTimer, devotionSpawnOffset, devotionSpawnInterval;
    float minSpawnRateOffset = 0.0f, maxSpawnRateOffset = 1.0f;
    int32_t numNeighbors = 0, neighborsToCanRecieveDevotion = 0;
    bool isAvailableToSendDevotionParameter = false;
    int walkersSent = 0;

    // The fields every kind shares; the kinds' own Fields call it.
    void Fields(engine::FieldVisitor& v) override;
    virtual NearObjectType Kind() const { return NearObjectType::None; }
    // Once a frame from its island while the island is shown; overrides call it first: it
    // sends the walkers.
    virtual void Tick(float deltaTime);
    // Whether walkers may be sent to it now, by its own rule; the map's route rebuild and each
    // frame's check store it in receivesDevotion (true when that changed).
    virtual bool WantsDevotion() const { return false; }
    bool RefreshReceivesDevotion();
    // The routes to its neighbours, and whether it sends walkers along them.
    void InitDevotionPath(bool isAvailableToSendDevotion);
    void HideUIWithAlpha() { uiHidden = true; }
    void ShowUIWithAlpha() { uiHidden = false; }

    // A building's model shows one child per look: "Locked" while its condition does not hold,
    // "Waiting" through its waits, "Ready" when something is to take, "Built" once done. A
    // missing child shows nothing for that look.
    enum class Look : int32_t { Locked, Waiting, Ready, Built };
    void ShowPhaseChild(Look look);
};

// Saved nowhere: derived from the level's record at every build. locked means a spell the
// level needs is missing; notAvailable that the level is not open yet.
enum class levelState : int32_t { notAvailable = 0, available = 1, conquered = 2, perfect = 3, locked = 4 };

// What a level button shows, read from the profile.
struct ZBMapLevelStatus {
    levelState state = levelState::notAvailable;
    bool unlocked = false;                   // the record is open
    int stars = 0;                           // star marks to show (a won play without a star record shows one)
    const ZBSpells* missingSpell = nullptr;  // set when locked

    bool CanPlay() const {
        return state == levelState::available || state == levelState::conquered || state == levelState::perfect;
    }
};

class ZBMap3DLevel : public ZBMap3DItem {
    ZB_TYPE(ZBMap3DLevel, ZBMap3DItem)
public:
    engine::Ref<ScriptableLevelData> levelData;
    // The look: one object per mesh (0 available, 1 complete, 2 perfect, 3 locked), the star
    // objects, the lock sign, the tap target and the path pieces leading to it.
    std::vector<engine::Ref<engine::GameObject>> meshButton;
    std::vector<engine::Ref<engine::GameObject>> activeStars;
    engine::Ref<engine::GameObject> lockedObject;
    engine::Ref<engine::Collider> selectionCollider;
    engine::Ref<engine::ui::Text> label;  // the caption the map keeps over the button on the screen
    engine::Ref<engine::Transform> infoPanelPosition;  // where its info panel floats; the button itself when unset
    bool showed = false;                  // revealed: its paths and its state show
    bool unlocked = false;                // the shown mesh is not the locked one
    bool needToUnlockSecuence = false;    // the unlock sequence waits for the button to be active
    bool isUnlocking = false;             // the unlock sequence runs
    int shownStars = 0;                   // star objects shown now; the star sequence raises it
    bool isSelected = false;
    // Set by the map's navigation lock: the player may not pick this level.
    bool selectionBlocked = false;
    levelState currentState = levelState::notAvailable;
    int totalStars = 0;
    int32_t levelIdx = -1;
    // Where a map cinematic aimed at this level looks; the button itself when unset.
    engine::Ref<engine::Transform> cinematicCameraTargetTransform;

    void Fields(engine::FieldVisitor& v) override {
        ZBMap3DItem::Fields(v);
        ZB_FIELD(v, levelData);
        ZB_FIELD(v, meshButton);
        ZB_FIELD(v, activeStars);
        ZB_FIELD(v, lockedObject);
        ZB_FIELD(v, selectionCollider);
        ZB_FIELD(v, meshPath);
        ZB_FIELD(v, infoPanelPosition);
        ZB_FIELD(v, cinematicCameraTargetTransform);
    }
    NearObjectType Kind() const override { return NearObjectType::Level; }
    void Tick(float deltaTime) override;
    bool WantsDevotion() const override { return GetCanPlayLevel(); }

    // The mesh a state shows: notAvailable and locked the locked mesh 3.
    static int MeshForState(levelState state);
    // All meshes hidden, then that one shown (a negative index shows mesh 3).
    void ActiveButtonMesh(int index);
    // Mesh, stars, lock sign and paths as the state and the reveal give them, at once.
    void ShowLook();
    // The button's reveal after its level opened: locked mesh, its paths grow, then the open
    // mesh. Runs on the first frame the button is active.
    void StartJustGotUnlockedRoutine();
    engine::Routine JustGotUnlockedSecuence();
    // The stars earned since the last look drop onto the button one after another.
    engine::Routine StarsSecuence();
    bool StarsPending() const { return shownStars < totalStars; }

    // The button's part of a map build: the reveals it writes into the profile, then its state.
    void Init(ZBPlayerProfile& profile, bool showPurpleStarWithPerfect);
    bool GetCanPlayLevel() const {
        return currentState == levelState::available || currentState == levelState::conquered ||
               currentState == levelState::perfect;
    }
    // Only an open level can be blocked.
    void SetLevelBlockState(bool isBlocked, ZBPlayerProfile& profile);

    // The first build of a run and the first three levels write the menu's unlock; a level
    // that is open but not yet shown there is revealed. Schedules saves.
    static void RevealInProfile(const ScriptableLevelData& level, ZBPlayerProfile& profile);
    // The end of the unlock sequence without its show: marked shown and unlocked in the menu.
    static void FinishUnlock(const ScriptableLevelData& level, ZBPlayerProfile& profile);
    // Reads only: state and stars as the record and the owned spells give them.
    static ZBMapLevelStatus Evaluate(const ScriptableLevelData& level, ZBPlayerProfile& profile,
                                     bool showPurpleStarWithPerfect);
    // True when nothing is required, or every required spell is owned; false without an owned list.
    static bool GetIsUnlockChallenge(const std::vector<engine::Ref<ZBSpells>>& required,
                                     const std::vector<const ZBSpells*>* owned);
    // The first required spell the player lacks (the first required one when none is missing).
    static const ZBSpells* FirstMissingSpell(const ScriptableLevelData& level, ZBPlayerProfile& profile);
};

class ZBMap3DChest : public ZBMap3DItem {
    ZB_TYPE(ZBMap3DChest, ZBMap3DItem)
public:
    engine::Ref<ZBChestInMapDefinition> chestData;
    bool pressed = false;
    bool skiped = false;
    bool openingStarted = false;                 // the opening sequence was asked for
    bool isChestReadyToStartUnlockTime = false;  // its open condition held: the countdown may run
    bool claimed = false;
    bool unlockTimeIsComplete = false;  // its wait is over (or was skipped)
    bool openByAnimation = false;       // a walker played its open pose (saved)
    ZBBuildingPhase phase = ZBBuildingPhase::Locked;
    // Where a map cinematic aimed at this chest looks; the chest itself when unset.
    engine::Ref<engine::Transform> cinematicCameraTargetTransform;
    // The knock of a walker and the lid a walker throws open.
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::ClipTransition hitChestAnim, openedChestAnim;
    int hitAnims = 0, openAnims = 0;

    ZBMap3DChest() { pointOfInterest = PawnPointOfInterest::Chest; }
    void Fields(engine::FieldVisitor& v) override {
        ZBMap3DItem::Fields(v);
        ZB_FIELD(v, chestData);
        ZB_FIELD(v, cinematicCameraTargetTransform);
        ZB_FIELD(v, animPlayer);
        ZB_FIELD(v, hitChestAnim);
        ZB_FIELD(v, openedChestAnim);
    }
    NearObjectType Kind() const override { return NearObjectType::Chest; }
    // Shown and not claimed.
    bool WantsDevotion() const override {
        return phase == ZBBuildingPhase::CountingDown || phase == ZBBuildingPhase::Ready;
    }
    // A walker knocks: the hit clip, unless claimed.
    void TriggerHitChestAnim();
    // A walker opens it: the profile keeps that the open pose was shown, then the opened clip.
    void TriggerOpenChestAnim();
    bool IsWobbling() const { return wobbling_; }

private:
    engine::Routine Wobble(float duration, float squash, float hop);
    bool wobbling_ = false;

public:

    // The map's frame: what waiting did, then the look. Reads the profile only through the
    // building rules, so it shows after a restart what it showed before.
    void TickBuilding(ZBPlayerProfile& profile, int64_t now);
    // A ready chest asks to be claimed; otherwise its panel opens.
    ZBMapTap OnTap(ZBPlayerProfile& profile, int64_t now);
    engine::Vector3 WorldPosition() const;
};

class ZB3DMapStatue : public ZBMap3DItem {
    ZB_TYPE(ZB3DMapStatue, ZBMap3DItem)
public:
    engine::Ref<ScriptableStatueData> statueData;
    ZBBuildingPhase phase = ZBBuildingPhase::Locked;
    int32_t totalGold = 0;  // what it holds now
    bool canGetGold = false;  // enough stored for a tap to collect

    ZB3DMapStatue() { pointOfInterest = PawnPointOfInterest::Statue; }
    void Fields(engine::FieldVisitor& v) override {
        ZBMap3DItem::Fields(v);
        ZB_FIELD(v, statueData);
    }
    NearObjectType Kind() const override { return NearObjectType::Statue; }
    // Its wait runs and is not over.
    bool WantsDevotion() const override { return phase == ZBBuildingPhase::CountingDown; }

    void TickBuilding(ZBPlayerProfile& profile, int64_t now);
    // Collects when enough is stored; a statue still to build asks for its confirmation, a
    // locked one says why; otherwise its panel opens.
    ZBMapTap OnTap(ZBPlayerProfile& profile, int64_t now);
    engine::Vector3 WorldPosition() const;
};

class ZB3DMapBonus : public ZBMap3DItem {
    ZB_TYPE(ZB3DMapBonus, ZBMap3DItem)
public:
    engine::Ref<ScriptableBonus3DMapData> bonusData;
    ZBBuildingPhase phase = ZBBuildingPhase::Locked;
    bool haveMoreOportunities = false;  // built, and its minigame has bolts or a refresh due

    ZB3DMapBonus() { pointOfInterest = PawnPointOfInterest::Bonus; }
    void Fields(engine::FieldVisitor& v) override {
        ZBMap3DItem::Fields(v);
        ZB_FIELD(v, bonusData);
    }
    NearObjectType Kind() const override { return NearObjectType::Bonus; }
    // Its condition holds and its wait is not over.
    bool WantsDevotion() const override { return phase == ZBBuildingPhase::CountingDown; }

    void TickBuilding(ZBPlayerProfile& profile, int64_t now);
    // A built bridge opens its minigame; an unlocked one asks to be built, unless another is
    // building; otherwise its panel opens.
    ZBMapTap OnTap(ZBPlayerProfile& profile, int64_t now);
    engine::Vector3 WorldPosition() const;
};

class ZBMap3DBarrier : public ZBMap3DItem {
    ZB_TYPE(ZBMap3DBarrier, ZBMap3DItem)
public:
    engine::Ref<ScriptableBarrierData> barrierData;
    ZBBuildingPhase phase = ZBBuildingPhase::Locked;
    bool isCrossed = false;
    int32_t plankCount = 4;          // the bridge's planks: children "Plank0", "Plank1", ...
    int32_t pathQuantityToShow = 0;  // planks shown

    void Fields(engine::FieldVisitor& v) override {
        ZBMap3DItem::Fields(v);
        ZB_FIELD(v, barrierData);
        ZB_FIELD(v, plankCount);
    }
    NearObjectType Kind() const override { return NearObjectType::Barrier; }
    // Shown or crossed; walkers cross an open one (bridgeToNext).
    bool WantsDevotion() const override { return phase != ZBBuildingPhase::Locked; }

    void TickBuilding(ZBPlayerProfile& profile, int64_t now);
    ZBMapTap OnTap(ZBPlayerProfile& profile, int64_t now);
    engine::Vector3 WorldPosition() const;
};

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/TypeName.h"
#include "events/ZBAction.h"
#include "profile/ZBCameraTweenConfigs.h"
#include "profile/ProfileFwd.h"
#include "world_map/ZBMap3DItem.h"

// Steps that move the cameras and drive the main menu's world map for a tutorial. Only the
// camera tween can wait; every other step acts on its first advance and finishes there.

enum class ZBActionCamRotationTypes : int32_t { Tween = 0, CinematicCamStart = 1, CinematicCamEnd = 2 };
enum class NearObjectTypeInAction : int32_t { Level = 0, Chest = 1, Statue = 2, Bonus = 3, Barrier = 4 };

// Hands a tween or a cinematic shot to the level camera, or to the map camera outside levels.
// With the wait flag it waits only while a shot travels out or back.
class ZBActionDoCameraTween : public ZBAction {
    ZB_TYPE(ZBActionDoCameraTween, ZBAction)
public:
    bool waitForCinematicCamToArriveTarget = false;
    ZBActionCamRotationTypes tweenType = ZBActionCamRotationTypes::Tween;
    ZBTweensConfig cinematicCamConfig;
    ZBInGameCamTweenConfig tweenConfig;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Glides the map camera to a map item and opens its info panel, even past the camera's locks.
class ZBActionMoveCameraToPOI : public ZBAction {
    ZB_TYPE(ZBActionMoveCameraToPOI, ZBAction)
public:
    NearObjectTypeInAction typeInAction = NearObjectTypeInAction::Level;
    engine::Ref<ScriptableLevelData> levelData;
    engine::Ref<ZBChestInMapDefinition> chestData;
    engine::Ref<ScriptableStatueData> statueData;
    engine::Ref<ScriptableBonus3DMapData> bonusData;
    engine::Ref<ScriptableBarrierData> barrierData;
    // Scratch of the last run.
    NearObjectType type = NearObjectType::Level;
    engine::Ref<ZBMap3DItem> component;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

class ZBActionLockDragCamera : public ZBAction {
    ZB_TYPE(ZBActionLockDragCamera, ZBAction)
public:
    bool canDrag = false;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// While set, the map camera ignores glides to a point of interest that no step asked for.
class ZBActionCameraMenuSetBlockNormalBehaviour : public ZBAction {
    ZB_TYPE(ZBActionCameraMenuSetBlockNormalBehaviour, ZBAction)
public:
    bool stopAction = false;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

class ZBActionMapChangeNavigationLockState : public ZBAction {
    ZB_TYPE(ZBActionMapChangeNavigationLockState, ZBAction)
public:
    bool lockState = false;
    bool changeLevelsSelectionLockState = false;
    bool lockLevelsSelection = false;
    std::vector<int32_t> levelActiveIndexExceptions;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Rebuilds the map unless the island of that active index already shows. The island selected
// afterwards is the one the map's rebuild chooses.
class ZBActionMapForceToGoToBiome : public ZBAction {
    ZB_TYPE(ZBActionMapForceToGoToBiome, ZBAction)
public:
    int32_t biomeActiveIndex = 0;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// The next storm cloud the player taps gives this reward.
class ZBActionMapForceCloudMiniGameReward : public ZBAction {
    ZB_TYPE(ZBActionMapForceCloudMiniGameReward, ZBAction)
public:
    // An upgrade, a currency, a boon or a store purchase definition.
    engine::Ref<engine::DataAsset> rewardToForce;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

class ZBActionOpenChest : public ZBAction {
    ZB_TYPE(ZBActionOpenChest, ZBAction)
public:
    engine::Ref<ZBChestInMapDefinition> chestData;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

class ZBActionForceToRefresh3DMenu : public ZBAction {
    ZB_TYPE(ZBActionForceToRefresh3DMenu, ZBAction)
public:
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

/*
 * Steers the level camera, the map camera and the main menu's world map on behalf of event
 * sequences. Each DoAction returns a routine that reads the step's serialized fields and finds its
 * target through the event context at the moment it is advanced, so the routine itself holds no
 * pointer into a scene. The lookup helpers form a chain from menu to 3D world to map to map
 * camera, and a missing link makes the rest null. The camera tween keeps a stage between advances;
 * the other steps do their work in one.
 */
#include "events/ZBActionsCamera.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "core/ZBSceneManager.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBBoon.h"
#include "presentation/camera/ZBCameraController.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"
#include "world_map/UIStormCloudsMinigame.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBMap3DController.h"

ZB_REGISTER_ASSET(ZBActionDoCameraTween);
ZB_REGISTER_ASSET(ZBActionMoveCameraToPOI);
ZB_REGISTER_ASSET(ZBActionLockDragCamera);
ZB_REGISTER_ASSET(ZBActionCameraMenuSetBlockNormalBehaviour);
ZB_REGISTER_ASSET(ZBActionMapChangeNavigationLockState);
ZB_REGISTER_ASSET(ZBActionMapForceToGoToBiome);
ZB_REGISTER_ASSET(ZBActionMapForceCloudMiniGameReward);
ZB_REGISTER_ASSET(ZBActionOpenChest);
ZB_REGISTER_ASSET(ZBActionForceToRefresh3DMenu);

namespace {

ZBUiMenuController* Menu(const ZBEventContext& ctx) { return ctx.menu.Get(); }

ZB3DWorldMenuController* World(const ZBEventContext& ctx) {
    ZBUiMenuController* menu = Menu(ctx);
    return menu ? menu->world3DController.Get() : nullptr;
}

ZBMap3DController* Map(const ZBEventContext& ctx) {
    ZB3DWorldMenuController* world = World(ctx);
    return world ? world->map3DController.Get() : nullptr;
}

// Null when the menu, its 3D world, the map or the camera is absent, so a caller needs only this
// one check before touching the camera.
ZBDragCamera* MapCamera(const ZBEventContext& ctx) {
    ZBMap3DController* map = Map(ctx);
    return map ? map->dragCamera.Get() : nullptr;
}

void WarnMenuOnly(const char* flag) {
    engine::Log::Warning(std::string("There´s an event with flag <") + flag +
                         "> but you are in the gameScene, this flag only works on main menu (try return to menu and "
                         "then other event with return to map)");
}

// The same hand-over for the level camera and the map camera.
template <class Camera>
void HandOver(Camera& camera, const ZBActionDoCameraTween& step) {
    // Each type reads its own config: tweenConfig for a plain tween, cinematicCamConfig for the
    // start of a shot, neither for its end.
    switch (step.tweenType) {
        case ZBActionCamRotationTypes::Tween:
            camera.StartCameraTween(step.tweenConfig);
            break;
        case ZBActionCamRotationTypes::CinematicCamStart:
            camera.StartCinematicCamera(step.cinematicCamConfig);
            break;
        case ZBActionCamRotationTypes::CinematicCamEnd:
            // The stop applies only while the camera rests on the shot. During TravelToCinematic
            // the state is not yet OnCinematic, so an end step that runs then leaves the shot
            // alone.
            if (camera.cameraState == ZBCameraStates::OnCinematic) camera.ForceCinematicCameraStop();
            break;
    }
}

// Resting on the cinematic shot does not count as travelling, so a waiting step finishes when the
// camera arrives and not when the shot is over.
bool Travelling(ZBCameraStates state) {
    return state == ZBCameraStates::TravelToCinematic || state == ZBCameraStates::TravelToNormal;
}

}  // namespace

void ZBActionDoCameraTween::Fields(engine::FieldVisitor& v) {
    // Without this call the base's order and triggerAnalytic would not be visited for this step.
    // The other Fields overrides here start the same way.
    ZBAction::Fields(v);
    ZB_FIELD(v, waitForCinematicCamToArriveTarget);
    ZB_FIELD(v, tweenType);
    ZB_FIELD(v, cinematicCamConfig);
    ZB_FIELD(v, tweenConfig);
}

// The first advance hands the shot over, or the second one when the level is in its intro. Without
// the wait flag the step then ends; with it, later advances only watch the camera's state.
std::unique_ptr<ZBStepRoutine> ZBActionDoCameraTween::DoAction() {
    enum class Stage { Begin, IntroWaited, Watching };
    Stage stage = Stage::Begin;
    // The camera watched; looked up again on every advance, since a scene may end under it.
    bool onMap = false;
    return std::make_unique<ZBStepRoutine>([this, stage, onMap](const ZBEventContext& ctx) mutable {
        // onMap is captured by reference, so the value set in Begin during this same advance
        // already decides which camera is looked up below.
        auto state = [&onMap, &ctx]() -> const ZBCameraStates* {
            if (onMap) {
                const ZBDragCamera* camera = MapCamera(ctx);
                return camera ? &camera->cameraState : nullptr;
            }
            const ZBGameManager* root = ctx.root.Get();
            const ZBCameraController* camera = root ? root->gameCamera.Get() : nullptr;
            return camera ? &camera->cameraState : nullptr;
        };
        switch (stage) {
            case Stage::Begin: {
                ZBGameManager* root = ctx.root.Get();
                if (!root) {
                    // With neither a level nor a menu there is no camera to move, so the step ends
                    // instead of waiting for one.
                    if (!Menu(ctx)) return ZBStepAnswer::Finished;
                    onMap = true;
                    if (ZBDragCamera* camera = MapCamera(ctx)) HandOver(*camera, *this);
                    if (!waitForCinematicCamToArriveTarget) return ZBStepAnswer::Finished;
                    // The break leads to the travel check at the end in this same advance: if the
                    // camera is not travelling after the hand-over, the step finishes at once.
                    stage = Stage::Watching;
                    break;
                }
                // During the intro the camera is still placing itself: hand over one advance later.
                if (root->gameState == ZBGameState::GameIntro) {
                    // The intro is tested only in Begin. The next advance hands over whatever the
                    // game state is by then, so the delay is exactly one advance.
                    stage = Stage::IntroWaited;
                    return ZBStepAnswer::Continues;
                }
                // Outside the intro the hand-over happens within the first advance.
                [[fallthrough]];
            }
            case Stage::IntroWaited: {
                const ZBGameManager* root = ctx.root.Get();
                // The level is looked up again because it may have ended since the intro advance.
                // Without a camera the hand-over is skipped, and the check at the end finds no
                // state and finishes the step.
                if (ZBCameraController* camera = root ? root->gameCamera.Get() : nullptr) HandOver(*camera, *this);
                if (!waitForCinematicCamToArriveTarget) return ZBStepAnswer::Finished;
                stage = Stage::Watching;
                break;
            }
            case Stage::Watching:
                break;
        }
        // A missing camera counts as arrived; otherwise a scene that ended during the shot would
        // hold the sequence here.
        const ZBCameraStates* now = state();
        return now && Travelling(*now) ? ZBStepAnswer::Continues : ZBStepAnswer::Finished;
    });
}

void ZBActionMoveCameraToPOI::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    // Selects which one of the five references below is read; the other four are ignored at run
    // time.
    ZB_FIELD(v, typeInAction);
    ZB_FIELD(v, levelData);
    ZB_FIELD(v, chestData);
    ZB_FIELD(v, statueData);
    ZB_FIELD(v, bonusData);
    ZB_FIELD(v, barrierData);
}

std::unique_ptr<ZBStepRoutine> ZBActionMoveCameraToPOI::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        if (!ctx.OnMainMenu()) {
            engine::Log::Error(
                "There´s an event with flag <ZBActionMoveCameraToPOI> but you are in the gameScene, this flag only "
                "works on main menu (try return to menu and then other event with return to map)");
            return;
        }
        static constexpr const char* kinds[] = {"Level", "Chest", "Statue", "Bonus", "Barrier"};
        // The component is a field of the step and outlives the run, so it is cleared first.
        // Otherwise a failed lookup would send the camera to the item found last time.
        component.Reset();
        ZBMap3DController* map = Map(ctx);
        switch (typeInAction) {
            case NearObjectTypeInAction::Level:
                // Without a map the component stays empty in each of these cases, which ends in
                // the error below just like an item that is not on the map.
                if (map) component = map->GetLevelButtonInAllBiome(levelData.Get());
                type = NearObjectType::Level;
                break;
            case NearObjectTypeInAction::Chest:
                if (map) component = map->GetChestBtnInAllBiome(chestData.Get());
                type = NearObjectType::Chest;
                break;
            case NearObjectTypeInAction::Statue:
                if (map) component = map->GetStatueBtnInAllBiome(statueData.Get());
                type = NearObjectType::Statue;
                break;
            case NearObjectTypeInAction::Bonus:
                if (map) component = map->GetBonusBtnInAllBiome(bonusData.Get());
                type = NearObjectType::Bonus;
                break;
            case NearObjectTypeInAction::Barrier:
                if (map) component = map->GetBarrierBtnInAllBiome(barrierData.Get());
                type = NearObjectType::Barrier;
                break;
        }
        if (!component) {
            // The names follow the enum's order, so 2 logs "Statue", while a value beyond the
            // table, such as 7, logs as "7". The temporary string behind c_str() lives until the
            // whole expression ends, long enough for the message to be built.
            const auto kind = static_cast<size_t>(typeInAction);
            engine::Log::Error(std::string("No found component ") +
                               (kind < std::size(kinds) ? kinds[kind] : std::to_string(kind).c_str()));
            return;
        }
        if (ZBDragCamera* camera = MapCamera(ctx))
            camera->MoveToSpecificSpaceWithLerp(type, component.Get(), true, 0.0f, true);
    });
}

void ZBActionLockDragCamera::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, canDrag);
}

std::unique_ptr<ZBStepRoutine> ZBActionLockDragCamera::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        // The warning returns void, so it can be returned directly to log and leave in one
        // statement.
        if (!ctx.OnMainMenu()) return WarnMenuOnly("ZBActionLockDragCamera");
        // Both flags take the step's value and keep it after the step has finished; undoing the
        // lock takes another step with the opposite value.
        if (ZBDragCamera* camera = MapCamera(ctx)) camera->canDragByTutorial = camera->canDrag = canDrag;
    });
}

void ZBActionCameraMenuSetBlockNormalBehaviour::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, stopAction);
}

std::unique_ptr<ZBStepRoutine> ZBActionCameraMenuSetBlockNormalBehaviour::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        // Unlike the drag lock, this step makes no main menu check: where no map camera is found
        // it does nothing and logs nothing.
        if (ZBDragCamera* camera = MapCamera(ctx)) camera->stopByAction = stopAction;
    });
}

void ZBActionMapChangeNavigationLockState::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, lockState);
    ZB_FIELD(v, changeLevelsSelectionLockState);
    // This flag and the exceptions below are read only when changeLevelsSelectionLockState is set.
    ZB_FIELD(v, lockLevelsSelection);
    ZB_FIELD(v, levelActiveIndexExceptions);
}

std::unique_ptr<ZBStepRoutine> ZBActionMapChangeNavigationLockState::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        if (!ctx.OnMainMenu()) return WarnMenuOnly("Map_ChangeNavigationLockState");
        ZBMap3DController* map = Map(ctx);
        if (!map) return;
        // With the flag off, only the island navigation lock is written, and lockLevelsSelection
        // and the exceptions are not passed on. With it on, the map receives both locks, the
        // exceptions and the profile in one call.
        if (changeLevelsSelectionLockState)
            map->SetNavigationLock(ctx.profile, lockState, lockLevelsSelection, levelActiveIndexExceptions);
        else
            map->isBiomeNavigationLocked = lockState;
    });
}

void ZBActionMapForceToGoToBiome::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, biomeActiveIndex);
}

std::unique_ptr<ZBStepRoutine> ZBActionMapForceToGoToBiome::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        ZBUiMenuController* menu = Menu(ctx);
        if (!menu) return;
        // A menu that is not yet initialized skips this switch but still goes on to the map below.
        // A menu already on the map is not asked to open it again.
        if (menu->initialized && menu->selectedMenuType != MainMenuSubMenuTypes::Map)
            menu->OpenSubMenu(MainMenuSubMenuTypes::Map);
        ZBMap3DController* map = Map(ctx);
        if (!map) return;
        // Read before Init, because the rebuild may make another island current.
        ZBMap3DBiome* before = map->GetCurrentBiome();
        // A matching index is not enough to skip the work: an inactive map is still rebuilt, and
        // so is one without a current island.
        if (map->state != Map3DStates::Inactive && before && before->biomeIndexOnActiveList == biomeActiveIndex) {
            engine::Log::Info("Action wanted to force island, but target island was already active, ignoring...");
            return;
        }
        engine::Log::Info("Forcing to select island whit active index: " + std::to_string(biomeActiveIndex));
        map->Init(true);
        map->OpenCurrBiomeMainLevels();
        // The island current before the rebuild grants its pending stars.
        if (before) before->GiveNewStarsIfNedeed();
    });
}

void ZBActionMapForceCloudMiniGameReward::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, rewardToForce);
}

// The field can refer to any data asset, so the type system cannot enforce the four accepted
// kinds; the casts do, and they also accept classes derived from those kinds. An empty reference
// passes without complaint.
void ZBActionMapForceCloudMiniGameReward::Validate(engine::ValidationContext& ctx) {
    engine::DataAsset* reward = rewardToForce.Get();
    if (!reward || dynamic_cast<ZBUpgradeData*>(reward) || dynamic_cast<ZBCurrencyDefinition*>(reward) ||
        dynamic_cast<ZBBoon*>(reward) || dynamic_cast<ZBStorePurchaseDefinition*>(reward))
        return;
    ctx.Reject("rewardToForce", "'" + reward->name +
                                    "' is none of the four valid kinds (upgradeData, currencyDefinition, boon or "
                                    "storePurchaseDefinition); cleared");
    // Cleared after the message has used the asset's name. The step stays usable, and DoAction
    // then passes a null reward on.
    rewardToForce.Reset();
}

std::unique_ptr<ZBStepRoutine> ZBActionMapForceCloudMiniGameReward::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        ZBUiMenuController* menu = Menu(ctx);
        if (!menu) return;
        engine::Script* window = menu->currMiniGame.Get();
        // A closed window and a window of another minigame are logged as different errors, so the
        // log shows whether the step came at the wrong time or in the wrong minigame.
        if (!window) return engine::Log::Error("Calling minigame action but miniGame window is not opened");
        auto* clouds = dynamic_cast<UIStormCloudsMinigame*>(window);
        if (!clouds) return engine::Log::Error("Calling minigame action but miniGame is not cloud minigame");
        clouds->ForceRewardOnNextClick(rewardToForce.Get());
    });
}

void ZBActionOpenChest::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, chestData);
}

std::unique_ptr<ZBStepRoutine> ZBActionOpenChest::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        // A missing map or a chest the map does not know ends the step without a log entry.
        if (ZBMap3DController* map = Map(ctx))
            if (ZBMap3DChest* chest = map->GetChestBtnInAllBiome(chestData.Get())) map->OpenChest(chest);
    });
}

std::unique_ptr<ZBStepRoutine> ZBActionForceToRefresh3DMenu::DoAction() {
    // The step has no fields of its own to read, so the body captures nothing.
    return ZBStepRoutine::Once([](const ZBEventContext& ctx) {
        if (!ctx.OnMainMenu()) {
            engine::Log::Warning(
                "There´s an event with flag <ZBActionForceToRefresh3DMenu> but you are not in the main menu, this "
                "flag only works on main menu");
            return;
        }
        // The world is looked up separately from the main menu test, since the menu may have no 3D
        // world; the refresh is then skipped without a warning.
        if (ZB3DWorldMenuController* world = World(ctx)) {
            world->Init();
            world->Show3DWorld();
        }
    });
}

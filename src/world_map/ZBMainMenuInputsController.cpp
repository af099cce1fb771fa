/*
 * Turns a pointer release on the world map into one action on whatever lies under it. Update
 * filters out drags and presses that began on the interface, TapAt asks MapTakesTaps whether the
 * map is ready, and ItemAt casts a ray from the map camera to find the item. A building goes to
 * TapBuilding, a locked level to ShowLockReason and a playable one to TryToSelectLevel.
 */
#include "world_map/ZBMainMenuInputsController.h"

#include "core/ZBLayer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Text.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBPlayerProfile.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBMap3DController.h"

ZB_REGISTER_COMPONENT(ZBMainMenuInputsController);

namespace {

// Ground layers take part in the cast, so the ray can end on a collider that belongs to no
// ZBMap3DItem; ItemAt then returns null and the tap does nothing.
constexpr int32_t kMapItemsMask = LayerMaskOf({ZBLayer::Pawn, ZBLayer::Ground, ZBLayer::DynamicGround});
constexpr float kRayLength = 1000.0f;

}  // namespace

void ZBMainMenuInputsController::Start() {
    if (!inputManager) inputManager = ZBSimpleInputManager::Instance();
}

bool ZBMainMenuInputsController::MapTakesTaps() const {
    const ZB3DWorldMenuController* world = world3DController.Get();
    const ZBMap3DController* map = world ? world->map3DController.Get() : nullptr;
    if (!map || !map->isFullyOpen) return false;
    if (map->state != Map3DStates::SelectingBiome && map->state != Map3DStates::SelectingLevel) return false;
    if (!ZBDragCamera::MapTakesInput()) return false;
    // Another screen over the map (a popup, the quest window) holds its own panel.
    const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    const ZBUiPanel* panel = menu ? menu->GetSubMenuPanel(MainMenuSubMenuTypes::Map) : nullptr;
    // A missing menu or Map panel does not block taps; only a panel that exists and is not
    // interactable does.
    return !panel || panel->interactable;
}

ZBMap3DLevel* ZBMainMenuInputsController::ButtonAt(engine::Vector2 screen) const {
    return dynamic_cast<ZBMap3DLevel*>(ItemAt(screen));
}

ZBMap3DItem* ZBMainMenuInputsController::ItemAt(engine::Vector2 screen) const {
    const ZB3DWorldMenuController* world = world3DController.Get();
    const ZBMap3DController* map = world ? world->map3DController.Get() : nullptr;
    const ZBDragCamera* camera = map ? map->dragCamera.Get() : nullptr;
    const engine::Camera* view = camera ? camera->menuCamera.Get() : nullptr;
    if (!view) return nullptr;
    const engine::Ray ray = view->ScreenPointToRay(screen);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin(), ray.direction(), hit, kRayLength, kMapItemsMask,
                                  engine::QueryTriggerInteraction::Collide))
        return nullptr;
    // The collider may sit on a child object, so the item is looked for up the hierarchy.
    return hit.collider ? hit.collider->GetComponentInParent<ZBMap3DItem>() : nullptr;
}

ZBMap3DLevel* ZBMainMenuInputsController::TapAt(engine::Vector2 screen) {
    // MapTakesTaps is true only with a controller and a map present, which is why neither is
    // tested for null below.
    if (!MapTakesTaps()) return nullptr;
    ZB3DWorldMenuController* world = world3DController.Get();
    ZBMap3DController* map = world->map3DController.Get();
    ZBMap3DItem* item = ItemAt(screen);
    auto* button = dynamic_cast<ZBMap3DLevel*>(item);
    // A building is acted on but still yields null, since the result names only level buttons.
    if (item && !button) {
        map->TapBuilding(*item);
        return nullptr;
    }
    if (!button || !button->levelData) return nullptr;
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBPlayerLevelProgression* record =
        profile ? profile->GetLevelProgress(button->levelData->levelId, false) : nullptr;
    if (!record || !record->unlocked || !button->GetCanPlayLevel()) {
        map->ShowLockReason(*button);
        return button;
    }
    if (map->lockedNotice) map->lockedNotice->gameObject()->SetActive(false);
    world->TryToSelectLevel(button);
    return button;
}

void ZBMainMenuInputsController::Update() {
    const ZBSimpleInputManager* input = inputManager.Get();
    if (!input || !input->justReleased()) return;
    // A drag pans the map; a press begun on a button of the interface belongs to it.
    if (input->wasDragging || input->wasLastClickOverGui) return;
    TapAt(input->pointerPosition);
}

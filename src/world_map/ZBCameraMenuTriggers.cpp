/*
 * Starts map camera moves when a game object is enabled, and sets a group of tweens to one shared
 * progress. Both triggers look up the drag camera through the same chain of references on each
 * enabling, then hand themselves to it; with a link missing they do nothing. The tween bridge
 * works apart from them: its lists come from loaded data or a collect call and are read when
 * progress is set.
 */
#include "world_map/ZBCameraMenuTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "menus/ZBUiMenuController.h"
#include "presentation/camera/ZBTweenBridge.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBMap3DController.h"

ZB_REGISTER_COMPONENT(ZBCameraTweenMenuTrigger);
ZB_REGISTER_COMPONENT(ZBCameraCinematicInMenuTrigger);
ZB_REGISTER_COMPONENT(ZBTweenBridge);

namespace {

// Each link is tested before the next is followed, so the result is null until menu, world and map
// are all set.
ZBDragCamera* MapCamera() {
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    ZB3DWorldMenuController* world = menu ? menu->world3DController.Get() : nullptr;
    ZBMap3DController* map = world ? world->map3DController.Get() : nullptr;
    return map ? map->dragCamera.Get() : nullptr;
}

}  // namespace

void ZBCameraTweenMenuTrigger::OnEnable() {
    if (ZBDragCamera* camera = MapCamera()) camera->StartCameraTween(*this);
}

void ZBCameraCinematicInMenuTrigger::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, wantsRestartGame);
    ZB_FIELD(v, repeatable);
    ZB_FIELD(v, slowTime);
    ZB_FIELD(v, timeReductionAmount);
    ZB_FIELD(v, configs);
}

void ZBCameraCinematicInMenuTrigger::OnEnable() {
    ZBDragCamera* camera = MapCamera();
    if (!camera) return;
    // Restart clears the flag, which Fields leaves out of the data.
    if (!repeatable && alreadyPlayed) {
        gameObject()->SetActive(false);
        return;
    }
    camera->StartCinematicCamera(*this);
    // Reached only when a camera took the cinematic, so an enabling without one does not use up a
    // one-shot trigger.
    alreadyPlayed = true;
    totalTime = configs.inTime + configs.stayTime + configs.outTime;
}

void ZBTweenBridge::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, tweens);
    ZB_FIELD(v, paths);
}

void ZBTweenBridge::CollectInSelf() {
    std::vector<engine::tween::TweenAnimation*> t;
    std::vector<engine::tween::TweenPath*> p;
    gameObject()->GetComponents(t);
    gameObject()->GetComponents(p);
    // assign replaces the earlier list, so collecting twice adds no duplicates.
    tweens.assign(t.begin(), t.end());
    paths.assign(p.begin(), p.end());
}

void ZBTweenBridge::CollectInChildren() {
    std::vector<engine::tween::TweenAnimation*> t;
    std::vector<engine::tween::TweenPath*> p;
    gameObject()->GetComponentsInChildren(t, true);
    gameObject()->GetComponentsInChildren(p, true);
    tweens.assign(t.begin(), t.end());
    paths.assign(p.begin(), p.end());
}

void ZBTweenBridge::SetProgressRelative(float progress) {
    for (const auto& ref : tweens)
        if (engine::tween::TweenAnimation* tween = ref.Get()) tween->GotoProgress(progress);
    for (const auto& ref : paths)
        if (engine::tween::TweenPath* path = ref.Get()) path->GotoProgress(progress);
}

/*
 * Finds the camera for projecting, turns a screen point into an anchored position for a floating
 * panel, and starts a panel's fade in. Nothing is kept here between calls: the camera cache
 * belongs to the caller, the placement goes to an out parameter, and the fade's handle is
 * returned. Placement measures in pixels and divides by the canvas scale to reach canvas units.
 */
#include "world_map/ZBMapPanelPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBMap3DController.h"

engine::Camera* MapPanelLens(engine::Ref<engine::Camera>& cached, const ZB3DWorldMenuController* world) {
    // Once the cache is filled, a later change of the menu camera or the main camera is not picked
    // up.
    if (!cached) {
        const ZBMap3DController* map = world ? world->map3DController.Get() : nullptr;
        const ZBDragCamera* drag = map ? map->dragCamera.Get() : nullptr;
        cached = drag && drag->menuCamera ? drag->menuCamera.Get() : engine::Camera::main();
    }
    return cached.Get();
}

bool PlacePanelOver(const engine::ui::RectTransform& rect, const engine::ui::Canvas* canvas,
                    const engine::Vector3& screenPoint, float margin, ZBPanelScreenPlace& out) {
    const engine::Transform* parent = rect.transform()->parent();
    if (!parent) return false;
    // The parent's rectangle on the screen, and the canvas's pixels per canvas unit.
    const engine::Rect area = engine::ui::UiQuery::ScreenRectOf(parent->gameObject());
    float scale = canvas ? canvas->EffectiveScaleFactor() : 1.0f;
    // A scale of zero or less would break the divisions below, so it counts as one pixel per unit.
    if (scale <= 0.0f) scale = 1.0f;
    const engine::Vector2 anchorPoint(area.x + rect.anchorMin.x * area.width, area.y + rect.anchorMin.y * area.height);
    // With the parent 800 pixels wide from x 100 and anchorMin.x 0.5, the anchor is at 500; a
    // point at 700 with scale 2 gives 100.
    out.at = (engine::Vector2(screenPoint.x, screenPoint.y) - anchorPoint) / scale;
    const float width = rect.sizeDelta.x;
    // The pivot splits the width between the two sides. In the same example, margin 10, width 100
    // and pivot 0.5 give left -200 + 10 + 50 = -140 and right 140. If the panel and both margins
    // are wider than the parent, left exceeds right.
    out.left = (area.x - anchorPoint.x) / scale + margin + width * rect.pivot.x;
    out.right = (area.x + area.width - anchorPoint.x) / scale - margin - width * (1.0f - rect.pivot.x);
    return true;
}

engine::tween::TweenHandle FadeInPanel(engine::ui::CanvasGroup* group, float seconds) {
    if (!group) return {};
    if (seconds <= 0.0f) {
        group->alpha = 1.0f;
        return {};
    }
    engine::Ref<engine::ui::CanvasGroup> ref = group;
    return engine::tween::Tweens::Fade([ref] { return ref ? ref->alpha : 1.0f; },
                                       [ref](float a) {
                                           if (engine::ui::CanvasGroup* g = ref.Get()) g->alpha = a;
                                       },
                                       1.0f, seconds, group);
}

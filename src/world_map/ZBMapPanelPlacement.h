#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace ui
}  // namespace engine

class ZB3DWorldMenuController;

// What the map's floating info panels share: the camera they project with, the step from a
// point on the screen to a panel's anchored position, and their fade in.

// The map's menu camera, else the main one; kept in `cached` once found.
engine::Camera* MapPanelLens(engine::Ref<engine::Camera>& cached, const ZB3DWorldMenuController* world);

// The anchored position that puts the panel's anchor over a screen point (pixels), in the
// canvas's units; false when the panel has no parent to measure against. `left` and `right`
// bound the anchored x that keeps a panel `margin` units inside its parent's sides.
struct ZBPanelScreenPlace {
    engine::Vector2 at;
    float left = 0.0f, right = 0.0f;
};
bool PlacePanelOver(const engine::ui::RectTransform& rect, const engine::ui::Canvas* canvas,
                    const engine::Vector3& screenPoint, float margin, ZBPanelScreenPlace& out);

// The group's alpha to 1 over the seconds (at once without them); a null group does nothing.
engine::tween::TweenHandle FadeInPanel(engine::ui::CanvasGroup* group, float seconds);

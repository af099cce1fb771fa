/*
 * Sets an element's place in its Transform and its anchored position together, then drops the
 * pending move so that the next canvas update does not apply it again.
 */
#include "events/ZBDialogPlacement.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransform.h"

void ZBPlaceLocal(engine::Transform& t, const engine::Vector3& local) {
    t.SetLocalPosition(local);
    auto* rt = t.GetComponent<engine::ui::RectTransform>();
    if (!rt) return;
    // A root canvas is placed by its canvas, or by its Transform in the world.
    if (const engine::ui::RectTransform* parent = rt->parentRect()) {
        // The pivot position includes anchoredPosition, so taking that away leaves the anchors'
        // share: pivot x 130 with anchored x 30 gives 100, and a local x of 150 then needs 50.
        const engine::Vector2 fromAnchors = rt->LocalPivotPosition(parent->rect()) - rt->anchoredPosition;
        rt->anchoredPosition = engine::Vector2(local.x, local.y) - fromAnchors;
    }
    engine::ui::CanvasUpdate::DropTransformMove(*rt);
}

void ZBPlaceWorld(engine::Transform& t, const engine::Vector3& world) {
    const engine::Transform* parent = t.parent();
    ZBPlaceLocal(t, parent ? parent->InverseTransformPoint(world) : world);
}

void ZBSetAnchored(engine::ui::RectTransform& rt, const engine::Vector2& anchored) {
    rt.anchoredPosition = anchored;
    engine::ui::CanvasUpdate::DropTransformMove(rt);
}

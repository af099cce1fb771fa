/*
 * Gathers pointer events into fields and hands them to the input manager on each Tick. Awake
 * claims the level's one slot and OnDestroy gives it back. The handlers write between ticks, and a
 * click is cleared once copied, so it reaches at most one tick.
 */
#include "player/ZBUIImageInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Register.h"
#include "player/ZBSimpleInputManager.h"

ZB_REGISTER_COMPONENT(ZBUIImageInput);

void ZBUIImageInput::Awake() {
    ZBLevelContext& level = ZBLevelContext::Current();
    if (level.imageInput && level.imageInput != this) {
        // The registered surface stays; a second one in the scene removes itself.
        engine::Destroy(gameObject());
        return;
    }
    level.imageInput = this;
    // The level's input manager reads its pointer through this surface.
    if (level.inputManager) level.inputManager->imageInput = this;
}

void ZBUIImageInput::OnDestroy() {
    ZBLevelContext& level = ZBLevelContext::Current();
    // A duplicate removed in Awake comes through here too; the comparison keeps it from clearing
    // the registered surface's slot.
    if (level.imageInput == this) level.imageInput = nullptr;
}

void ZBUIImageInput::OnBeginDrag(engine::ui::PointerEventData& e) {
    startPointerPosition = e.pressPosition;
    isDragging = true;
    justReleased = false;
}

void ZBUIImageInput::OnDrag(engine::ui::PointerEventData& e) {
    pointerPosition = e.position;
    isPressing = true;
    // Measured from the end of the previous drag: with that at (10,0) and the pointer at (25,0),
    // the vector is (15,0).
    draggingVector = e.position - lastPointerPosition;
}

void ZBUIImageInput::OnEndDrag(engine::ui::PointerEventData& e) {
    lastPointerPosition = e.position;
    isDragging = false;
    isPressing = false;
}

void ZBUIImageInput::OnPointerClick(engine::ui::PointerEventData& /*e*/) {
    justReleased = true;
    isPressing = false;
}

void ZBUIImageInput::Tick(ZBSimpleInputManager& input) {
    // Must come before isDragging is overwritten below, as it saves the manager's value from the
    // last tick.
    input.wasDragging = input.isDragging;
    input.startPointerPosition = startPointerPosition;
    input.isDragging = isDragging;
    input.pointerPosition = pointerPosition;
    input.isPressing = isPressing;
    input.draggingVector = draggingVector;
    input.lastPointerPosition = lastPointerPosition;
    input.justReleasedImageInput = justReleased;
    justReleased = false;
    wasPressing = isPressing;
}

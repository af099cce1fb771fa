#include "player/ZBUIImageInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Register.h"
#include "player/ZBSimpleInputManager.h"

ZB_REGISTER_COMPONENT(ZBUIImageInput);

void ZBUIImageInput::Awake() {
    if (Instace && Instace != this) {
        // The registered surface stays; a second one in the scene removes itself.
        engine::Destroy(gameObject());
        return;
    }
    Instace = this;
}

void ZBUIImageInput::OnDestroy() {
    if (Instace == this) Instace = nullptr;
}

void ZBUIImageInput::Init() { sInput = ZBSimpleInputManager::Instace; }

void ZBUIImageInput::OnBeginDrag(const engine::ui::PointerEventData& e) {
    startPointerPosition = e.pressPosition;
    isDragging = true;
    justReleased = false;
}

void ZBUIImageInput::OnDrag(const engine::ui::PointerEventData& e) {
    pointerPosition = e.position;
    isPressing = true;
    draggingVector = e.position - lastPointerPosition;
}

void ZBUIImageInput::OnEndDrag(const engine::ui::PointerEventData& e) {
    lastPointerPosition = e.position;
    isDragging = false;
    isPressing = false;
}

void ZBUIImageInput::OnPointerClick(const engine::ui::PointerEventData& /*e*/) {
    justReleased = true;
    isPressing = false;
}

void ZBUIImageInput::Tick() {
    if (!sInput) sInput = ZBSimpleInputManager::Instace;
    ZBSimpleInputManager* input = sInput.Get();
    if (input) {
        input->wasDragging = input->isDragging;
        input->startPointerPosition = startPointerPosition;
        input->isDragging = isDragging;
        input->pointerPosition = pointerPosition;
        input->isPressing = isPressing;
        input->draggingVector = draggingVector;
        input->lastPointerPosition = lastPointerPosition;
        input->justReleasedImageInput = justReleased;
    }
    justReleased = false;
    wasPressing = isPressing;
}

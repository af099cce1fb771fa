#include "player/ZBSimpleInputManager.h"

#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/time/Time.h"

ZB_REGISTER_COMPONENT(ZBSimpleInputManager);

void ZBSimpleInputManager::Awake() {
    Instace = this;
    if (autoUpdate) Init();
}

void ZBSimpleInputManager::Update() {
    if (autoUpdate) Tick(engine::Time::DeltaTime());
}

void ZBSimpleInputManager::OnDestroy() {
    if (Instace == this) Instace = nullptr;
}

void ZBSimpleInputManager::Tick(float /*deltaTime*/) {
    lastPointerPosition = pointerPosition;

    // Headless there is always a mouse; a touch wins over it.
    const engine::Vector3 mouse = engine::Input::mousePosition();
    pointerPosition = {mouse.x, mouse.y};
    const bool mouseDown = engine::Input::GetMouseButton(0);
    const bool touching = engine::Input::touchCount() > 0;
    if (touching) pointerPosition = engine::Input::GetTouch(0).position;

    wasPressing = isPressing;
    isPressing = (touching || mouseDown) && !imguiCapture;

    // No interface hit test exists yet, so the pointer is never over the interface.
    overGuiSceneObject = false;
    isOverGui = overGuiSceneObject && !isDragging;  // isDragging as the previous tick left it

    if (isPressing) {
        const bool began = !wasPressing;
        if (began) wasLastClickOverGui = isOverGui;
        if (!isOverGui) {
            if (began) startPointerPosition = pointerPosition;
            if (engine::Vector2::Distance(pointerPosition, startPointerPosition) > dragTolerance) {
                isDragging = true;
                draggingVector = pointerPosition - lastPointerPosition;
            } else if (isDragging) {
                draggingVector = pointerPosition - lastPointerPosition;
            }
        }
    }

    wasDragging = isDragging;
    if (justReleased()) isDragging = false;
}

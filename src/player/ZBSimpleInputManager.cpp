#include "player/ZBSimpleInputManager.h"

#include "engine/debug/DebugGui.h"
#include "engine/input/DragRecogniser.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "level/ZBGameManager.h"
#include "core/ZBSceneManager.h"
#include "player/ZBUIImageInput.h"

ZB_REGISTER_COMPONENT(ZBSimpleInputManager);

void ZBSimpleInputManager::Awake() {
    // Registers in its level, and takes the level's input surface; one made later hands
    // itself over as it registers.
    ZBLevelContext& level = ZBLevelContext::Current();
    level.inputManager = this;
    imageInput = level.imageInput;
    if (autoUpdate) Init(nullptr);
}

void ZBSimpleInputManager::Update() {
    if (autoUpdate) Tick(engine::Time::DeltaTime());
}

void ZBSimpleInputManager::OnDestroy() {
    ZBLevelContext& level = ZBLevelContext::Current();
    if (level.inputManager == this) level.inputManager = nullptr;
}

void ZBSimpleInputManager::Init(ZBGameManager* root) {
    root_ = root;
    mainCam = engine::Camera::main();
    mainCamRef_ = mainCam;
    mainCamSeen_ = mainCam;
    pressViewOf_ = nullptr;
}

engine::Camera* ZBSimpleInputManager::CachedCamera() {
    // Someone else set mainCam: trust it now and watch it from here on.
    if (mainCam != mainCamSeen_) {
        mainCamRef_ = mainCam;
        mainCamSeen_ = mainCam;
    }
    // The pointer is compared, never followed, until the handle says the camera lives.
    if (mainCam && !mainCamRef_) mainCam = mainCamSeen_ = nullptr;
    return mainCam;
}

bool ZBSimpleInputManager::GatherPointerHits(ZBPointerHits& out, int32_t layerMask) {
    out.count = 0;
    out.truncated = false;
    engine::Camera* cam = CachedCamera();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return false;
    out.ray = TapView(*cam).ScreenPointToRay(pointerPosition);
    out.count = engine::Physics::RaycastNonAlloc(out.ray.origin(), out.ray.direction(), out.hits.data(),
                                                 ZBPointerHits::kCapacity, kListRayLength, layerMask,
                                                 engine::QueryTriggerInteraction::Collide);
    out.truncated = engine::Physics::LastQueryTruncated();
    return out.count > 0;
}

ZBSimpleInputManager::PointerDevice ZBSimpleInputManager::ReadDevice() {
    // Headless the one pointer is both the mouse and the first finger. A finger lifting
    // this frame is no longer down, so the release shows on the frame it happens.
    PointerDevice d;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    d.mousePresent = true;
    d.mousePosition = {mouse.x, mouse.y};
    d.mouseDown = engine::Input::GetMouseButton(0);
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        d.touchActive = t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
        d.touchFingerId = t.fingerId;
        d.touchPosition = t.position;
    }
    return d;
}

void ZBSimpleInputManager::Tick(float /*deltaTime*/) { TickWith(ReadDevice()); }

void ZBSimpleInputManager::TickWith(const PointerDevice& device) {
    imguiCapture = engine::DebugGui::hotControl != 0;
    lastPointerPosition = pointerPosition;

    if (ZBUIImageInput* surface = imageInput.Get()) {
        // The surface drives the pointer: no device, no interface test, no back key.
        surface->Tick(*this);
        return;
    }

    bool mouseDown = false;
    int pointerId = 0;
    if (device.mousePresent) {
        pointerPosition = device.mousePosition;
        mouseDown = device.mouseDown;
        pointerId = -1;
    }
    if (device.touchActive) {
        pointerId = device.touchFingerId;
        pointerPosition = device.touchPosition;
    }

    wasPressing = isPressing;
    isPressing = device.touchActive || mouseDown;
    if (imguiCapture) isPressing = false;

    // Only a press, its hold and its release read it; an idle pointer would lay the interface
    // out every frame for nothing.
    overGuiSceneObject = (isPressing || wasPressing) && engine::ui::EventSystem::IsPointerOverGameObject(pointerId);
    isOverGui = overGuiSceneObject && !isDragging;  // isDragging as the previous tick left it

    // The fields are the recogniser's state as the camera, the input surface and tests see it.
    engine::DragRecogniser drag{dragTolerance, startPointerPosition, isDragging};
    if (isPressing) {
        const bool began = !wasPressing;
        if (began) {
            wasLastClickOverGui = isOverGui;
            engine::Camera* cam = CachedCamera();
            if (!cam) cam = engine::Camera::main();
            pressViewOf_ = cam;
            if (cam) pressView_ = engine::CameraView::Shown(*cam);
        }
        // A press that begins over the interface is not measured until it leaves it.
        if (!isOverGui) {
            if (began) drag.Press(pointerPosition);
            drag.Move(pointerPosition);
            if (drag.dragging) draggingVector = pointerPosition - lastPointerPosition;
        }
    }

    wasDragging = drag.dragging;
    if (justReleased()) drag.Release();
    startPointerPosition = drag.pressPosition;
    isDragging = drag.dragging;

    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && IsLevelScene()) ActiveBackActionInGameScene();
}

bool ZBSimpleInputManager::IsLevelScene() const {
    const ZBGameManager* root = root_.Get();
    return root && root->app && ZBSceneManager::IsOnGameScene(*root->app);
}

void ZBSimpleInputManager::ActiveBackActionInGameScene() {
    if (ZBGameManager* gm = root_.Get()) gm->SetGamePause(!gm->paused);
}

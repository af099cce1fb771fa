#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/input/DragRecogniser.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "player/PlayerFwd.h"
#include "player/ZBPointerHits.h"
#include "level_objects/ZBLevelContext.h"

// The scene's one pointer (the first touch, else the left mouse button) as a small state
// polled once a frame: pressed, released, dragged, over the interface; and which world
// objects of a kind lie under it, by rays from the main camera.
class ZBSimpleInputManager : public engine::Script {
    ZB_TYPE(ZBSimpleInputManager, engine::Script)
public:
    static constexpr int kHitBufferSize = 10;
    static constexpr float kSingleRayLength = 1000.0f;
    static constexpr float kListRayLength = 10000.0f;

    // The current level's, set by its Awake (ZBLevelContext).
    static ZBSimpleInputManager* Instance() { return ZBLevelContext::Current().inputManager; }
    // A debug GUI control holds the pointer; refreshed at the start of every tick.
    static inline bool imguiCapture = false;

    bool autoUpdate = false;  // owners that tick it themselves (the level root) expect it clear
    bool isPressing = false;
    bool wasPressing = false;
    engine::Vector2 lastPointerPosition;
    engine::Vector2 pointerPosition;
    engine::Vector2 startPointerPosition;  // set only when a press begins outside the interface
    bool isDragging = false;
    bool wasDragging = false;  // true on the tick a drag is released
    engine::Vector2 draggingVector;
    float dragTolerance = engine::DragRecogniser::kDefaultTolerance;  // pixels
    bool isOverGui = false;
    bool wasLastClickOverGui = false;
    engine::Ref<ZBUIImageInput> imageInput;  // the scene's full-screen surface, when there is one
    bool justReleasedImageInput = false;
    bool overGuiSceneObject = false;  // tested only while pressed and on the release
    engine::Camera* mainCam = nullptr;
    // Fixed buffers: a query allocates nothing, and hits past the tenth are dropped.
    std::array<engine::RaycastHit, kHitBufferSize> hitInfos{};
    std::array<engine::RaycastHit, kHitBufferSize> hitInfosOrign{};

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, autoUpdate);
        ZB_FIELD(v, dragTolerance);
    }

    bool justPressed() const { return isPressing && !wasPressing; }
    bool justReleased() const { return wasPressing && !isPressing; }
    bool IsPressingOnMap() const { return isPressing && !isOverGui; }

    // What the device reports this frame. Read from engine::Input by Tick; tests feed it
    // directly to tell a mouse and a finger apart, which the headless device cannot.
    struct PointerDevice {
        bool mousePresent = true;
        engine::Vector2 mousePosition;
        bool mouseDown = false;
        bool touchActive = false;  // a finger is on the screen (not lifting this frame)
        int touchFingerId = 0;
        engine::Vector2 touchPosition;
    };
    static PointerDevice ReadDevice();

    // Caches the main camera and the scene's input surface; root: the level root whose pause
    // the back key toggles (null outside a level).
    void Init(ZBGameManager* root);
    // deltaTime is not used.
    void Tick(float deltaTime);
    void TickWith(const PointerDevice& device);
    // Toggles the level root's pause.
    void ActiveBackActionInGameScene();
    // A level root runs the active scene and the scene is a level, not a menu.
    bool IsLevelScene() const;

    // The component of kind T on the scene object whose collider lies first under the
    // pointer, up to 1000 units, triggers included. No camera or no hit: null and false.
    template <class T>
    bool IsPointerOverWorldObjectOfType(T*& itemPressed, engine::RaycastHit& hitInfo, int32_t layerMask) {
        hitInfo = engine::RaycastHit{};
        itemPressed = nullptr;
        engine::Camera* cam = CachedCamera();
        if (!cam) cam = engine::Camera::main();
        if (!cam) return false;
        const engine::Ray ray = TapView(*cam).ScreenPointToRay(pointerPosition);
        if (!engine::Physics::Raycast(ray.origin(), ray.direction(), hitInfo, kSingleRayLength, layerMask,
                                      engine::QueryTriggerInteraction::Collide))
            return false;
        itemPressed = ItemOn<T>(hitInfo);
        return itemPressed != nullptr;
    }
    template <class T> bool IsPointerOverWorldObjectOfType(T*& itemPressed, int32_t layerMask) {
        engine::RaycastHit scratch;
        return IsPointerOverWorldObjectOfType(itemPressed, scratch, layerMask);
    }

    // Every hit under the pointer (at most 10, up to 10000 units, triggers included) whose
    // scene object carries a T: the components and their hits, parallel, in the physics
    // query's order. Needs the camera Init cached.
    template <class T>
    bool IsPointerOverWorldObjetsOfType(std::vector<T*>& itemsPressed, std::vector<engine::RaycastHit>& hitInfosOfType,
                                        int32_t layerMask) {
        return CollectUnder(pointerPosition, hitInfos, itemsPressed, hitInfosOfType, layerMask);
    }
    // The same through a given screen position, into its own buffer.
    template <class T>
    bool IsPositionOverWorldObjetsOfType(const engine::Vector2& origin, std::vector<T*>& itemsPressed,
                                         std::vector<engine::RaycastHit>& hitInfosOfType, int32_t layerMask) {
        return CollectUnder(origin, hitInfosOrign, itemsPressed, hitInfosOfType, layerMask);
    }
    // Every hit under the pointer, up to 10000 units on the mask, triggers included, from
    // the camera Init cached, else the scene's main one. No camera: no hits. Whether any.
    bool GatherPointerHits(ZBPointerHits& out, int32_t layerMask);

    // The view a tap of the current (or last) press resolves against: the camera as the
    // player saw it when the press began, so a camera still gliding does not move the tap
    // away from what they aimed at. Without a press seen through this camera, what it shows.
    engine::CameraView TapView(const engine::Camera& cam) const {
        return pressViewOf_.Get() == &cam ? pressView_ : engine::CameraView::Shown(cam);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class T> static T* ItemOn(const engine::RaycastHit& hit) {
        return hit.collider ? hit.collider->gameObject()->template GetComponent<T>() : nullptr;
    }

    template <class T>
    bool CollectUnder(const engine::Vector2& screen, std::array<engine::RaycastHit, kHitBufferSize>& buffer,
                      std::vector<T*>& itemsPressed, std::vector<engine::RaycastHit>& hitInfosOfType,
                      int32_t layerMask) {
        itemsPressed.clear();
        hitInfosOfType.clear();
        // A missing camera would be a null dereference; a miss is the only failure here.
        engine::Camera* cam = CachedCamera();
        if (!cam) return false;
        const engine::Ray ray = engine::CameraView::Shown(*cam).ScreenPointToRay(screen);
        const int n = engine::Physics::RaycastNonAlloc(ray.origin(), ray.direction(), buffer.data(), kHitBufferSize,
                                                       kListRayLength, layerMask,
                                                       engine::QueryTriggerInteraction::Collide);
        for (int i = 0; i < n; ++i) {
            if (T* item = ItemOn<T>(buffer[i])) {
                itemsPressed.push_back(item);
                hitInfosOfType.push_back(buffer[i]);
            }
        }
        return !itemsPressed.empty();
    }

    // mainCam, or null once the camera Init cached has been destroyed.
    engine::Camera* CachedCamera();

    engine::CameraView pressView_;
    engine::Ref<engine::Camera> pressViewOf_;
    engine::Ref<engine::Camera> mainCamRef_;
    engine::Camera* mainCamSeen_ = nullptr;  // the pointer mainCamRef_ was taken from
    engine::Ref<ZBGameManager> root_;
};

#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// The scene's one pointer (the first touch, else the left mouse button) as a small state
// polled once a frame: pressed, released, dragged. The interface hit test, the full-screen
// input surface, the camera ray queries and the back key come with their own subsystems.
class ZBSimpleInputManager : public engine::Script {
    ZB_TYPE(ZBSimpleInputManager, engine::Script)
public:
    static inline ZBSimpleInputManager* Instace = nullptr;
    // A debug GUI control holds the pointer; the debug GUI has no hot control yet.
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
    float dragTolerance = 10.0f;  // pixels
    bool isOverGui = false;
    bool wasLastClickOverGui = false;
    bool overGuiSceneObject = false;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("autoUpdate", autoUpdate);
        v.Field("dragTolerance", dragTolerance);
    }

    bool justPressed() const { return isPressing && !wasPressing; }
    bool justReleased() const { return wasPressing && !isPressing; }
    bool IsPressingOnMap() const { return isPressing && !isOverGui; }

    // Main camera and input surface are cached here once they exist.
    void Init() {}
    // deltaTime is not used.
    void Tick(float deltaTime);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

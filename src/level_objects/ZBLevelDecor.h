#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Decor that walks back and forth between two points, facing the way it walks. Frame time.
class ZBMovementDecor : public engine::Script {
    ZB_TYPE(ZBMovementDecor, engine::Script)
public:
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    engine::Ref<engine::GameObject> objectToMove;
    engine::Ref<engine::GameObject> vfxObject;
    float maxSpeedMovement = 0.0f;  // units per second
    bool reachEndPoint = false;     // heading back to the start

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
};

// Spins about the world's vertical axis by speed degrees a frame (not scaled by frame time).
class Rotate : public engine::Script {
    ZB_TYPE(Rotate, engine::Script)
public:
    float speed = 0.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
};

// Hides its target lifeTime seconds of frame time after it was switched on.
class ZBDeactiveAfterTime : public engine::Script {
    ZB_TYPE(ZBDeactiveAfterTime, engine::Script)
public:
    float timer = 0.0f;
    float lifeTime = 3.0f;
    engine::Ref<engine::GameObject> targetObject;  // its own object when unset

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override { timer = 0.0f; }
    void Update() override;
};

#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Spins a showcased model about its vertical axis while the player drags it: a press must land
// on the model's own colliders, then every pixel of combined right-and-up movement turns it
// back by `sensitivity` degrees.
class ZBUIPawnRotate : public engine::Script {
    ZB_TYPE(ZBUIPawnRotate, engine::Script)
public:
    engine::Ref<engine::Camera> main;
    float sensitivity = 0.4f;  // degrees per pixel
    float snapBackSpeed = 0.0f;
    engine::Vector3 _mouseReference;
    engine::Vector3 _rotation;
    bool _isRotating = false;
    engine::Ray ray;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, main);
        ZB_FIELD(v, sensitivity);
        ZB_FIELD(v, snapBackSpeed);
    }

    void Tick();

protected:
    void Update() override { Tick(); }

private:
    bool PressHitsTheModel();
};

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// A fence that turns by quarter turns; each facing opens one of its two points of interest.
class ZBFenceRotate : public engine::Script {
    ZB_TYPE(ZBFenceRotate, engine::Script)
public:
    engine::Ref<engine::GameObject> rightMovePOI;
    engine::Ref<engine::GameObject> leftMovePOI;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, rightMovePOI);
        ZB_FIELD(v, leftMovePOI);
    }

    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void StartRutineRotateTarget(bool /*turnRight*/) {}
};

#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// A point the level camera frames along with the pawns; the camera reads the registry's list
// when it sets up.
class ZBCameraTarget : public engine::Script {
    ZB_TYPE(ZBCameraTarget, engine::Script)
public:
    // Blends the object's position into the centre of mass: 1 the object itself, 0 nothing.
    float Weight = 100.0f;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, Weight); }
};

#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The puff shown where a pawn comes in. The particle system itself is presentation, kept
// as the object that carries it.
class ZBSpawnerEffect : public engine::Script {
    ZB_TYPE(ZBSpawnerEffect, engine::Script)
public:
    engine::Ref<engine::GameObject> particles;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, particles); }

    void Activate(const engine::Vector3& position);
    void Deactivate();
};

/*
 * Declares a script whose Update hands the frame time to Tick, which other code can also call with
 * a step of its own.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/Material.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Loops "_Progress" on its material over three seconds.
class ConstructionProgressShader : public engine::Script {
    ZB_TYPE(ConstructionProgressShader, engine::Script)
public:
    static constexpr float kCycleSeconds = 3.0f;
    engine::Ref<engine::Material> material;
    float progress = 0.0f;

    // Progress is not serialized, so a new instance starts its cycle at 0.
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, material); }
    void Tick(float deltaTime);

protected:
    void Update() override;
};

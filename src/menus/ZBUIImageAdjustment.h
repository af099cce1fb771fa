#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/Material.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Graphic.h"

// Drives an image's "_Brightness" from a field an animation can key.
class ZBUIImageAdjustment : public engine::Script {
    ZB_TYPE(ZBUIImageAdjustment, engine::Script)
public:
    float brightness = 0.0f;
    // Below any brightness a clip writes, so the first frame applies.
    float lastBrightness = -1.0f;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::Material> ownMaterial;  // kept for the data; not read

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, brightness);
        ZB_FIELD(v, image);
        ZB_FIELD(v, ownMaterial);
    }

    // Touches the material only when the brightness changed.
    void Tick();

protected:
    void Awake() override;
    void Update() override { Tick(); }
};

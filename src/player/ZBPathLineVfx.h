#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// The arrow piece of one tile of the spawn-to-goal path preview. Its shapes, colours and
// particles come with the preview's art; for now an arrow only shows or hides.
class ZBPathLineVfx : public engine::Script {
    ZB_TYPE(ZBPathLineVfx, engine::Script)
public:
    float speed = 1.0f;                // arrow cycles per second
    float newPathVfxDuration = 0.5f;   // seconds a changed piece shows only its highlight
    bool isShowingNewVfx = false;      // set by the level root when it plays the highlight
    float vfxTimer = 0.0f;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("newPathVfxDuration", newPathVfxDuration);
    }

    void Activate(bool visible);
};

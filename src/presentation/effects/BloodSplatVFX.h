#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// One flipbook sheet of a splat.
struct SplatData {
    engine::Ref<engine::Renderer> _renderer;
    float fadeOutDuration = 0.5f;  // seconds
    bool overrideWithRandomFrame = false;
    int32_t overrideMinFrame = -1;
    int32_t overrideMaxFrame = -1;
    // Read from the material at Initialize.
    engine::Material* material = nullptr;  // the renderer's own instance
    int32_t numCols = 1;
    int32_t numRows = 1;
    float frameDuration = 0.0f;  // seconds
    engine::Color baseColor = engine::Color::white;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, _renderer);
        ZB_FIELD(v, fadeOutDuration);
        ZB_FIELD(v, overrideWithRandomFrame);
        ZB_FIELD(v, overrideMinFrame);
        ZB_FIELD(v, overrideMaxFrame);
    }
    // The frames the splat plays, first and last included.
    int32_t FirstFrame() const { return overrideMinFrame < 0 ? 0 : overrideMinFrame; }
    int32_t LastFrame() const;
};

// A flipbook splat that plays by itself whenever its object is enabled: its sheets one after
// another, each fading out as the next begins.
class BloodSplatVFX : public engine::Script {
    ZB_TYPE(BloodSplatVFX, engine::Script)
public:
    engine::Ref<engine::GameObject> parent;  // hidden at the end; none: the splat's own object
    std::vector<SplatData> splats;
    bool disableWhenFinish = true;
    bool initialized = false;

    void Fields(engine::FieldVisitor& v) override;

    void Initialize();
    void Reset();
    void Show();

protected:
    void OnEnable() override;

private:
    engine::Routine PlaySplats();
    engine::Routine PlaySplat(size_t index, bool disableAtEnd);
    engine::Routine Fade(size_t index, bool disableAtEnd);
};

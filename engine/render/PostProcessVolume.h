#pragma once

#include <cstdint>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {

// A screen effect blended in by weight (0 none, 1 full): the picture is dimmed toward color,
// more so at the corners, and what lies on focusLayers is drawn over the dimming, in focus.
// A volume is global: every camera takes the heaviest enabled one on a live object.
class PostProcessVolume : public Script {
    ZB_TYPE(PostProcessVolume, Script)
public:
    float weight = 0.0f;
    Color color = Color(0.05f, 0.06f, 0.12f, 1.0f);
    float intensity = 0.5f;  // the dimming's opacity at the centre, at full weight
    float vignette = 0.3f;   // added opacity toward the corners
    int32_t focusLayers = 0;  // layer mask

    void Fields(FieldVisitor& v) override {
        ZB_FIELD(v, weight);
        ZB_FIELD(v, color);
        ZB_FIELD(v, intensity);
        ZB_FIELD(v, vignette);
        ZB_FIELD(v, focusLayers);
    }

    PostProcessVolume();
    ~PostProcessVolume() override;
    // The enabled volume on an active object of a live scene with the greatest weight above 0
    // (the first made on a tie), or null. Volumes are few: they are kept in a list of their
    // own rather than a live list, of which there are only eight.
    static const PostProcessVolume* Heaviest();
};

}  // namespace engine

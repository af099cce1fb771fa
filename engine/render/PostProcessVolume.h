#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {

// A screen effect blended in by weight (0 none, 1 full). The renderer does not draw any
// effect yet: only the weight is kept.
class PostProcessVolume : public Script {
    ZB_TYPE(PostProcessVolume, Script)
public:
    float weight = 0.0f;

    void Fields(FieldVisitor& v) override { ZB_FIELD(v, weight); }
};

}  // namespace engine

#pragma once

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

// A light of the scene. The strongest enabled directional one lights the frame (RenderView);
// headless the values are only kept.
class Light : public Behaviour {
    ZB_TYPE(Light, Behaviour)
public:
    enum class Type : int32_t { Spot = 0, Directional = 1, Point = 2 };

    Type type = Type::Directional;
    float intensity = 1.0f;
    Color color = Color::white;
    float range = 10.0f;
    bool shadows = false;  // a directional light's shadow, where the device casts one

    void Fields(FieldVisitor& v) override {
        v.Field("lightType", type);
        ZB_FIELD(v, intensity);
        ZB_FIELD(v, color);
        ZB_FIELD(v, range);
        ZB_FIELD(v, shadows);
    }
};

}  // namespace engine

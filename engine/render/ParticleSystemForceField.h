#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

// Pushes the particles of the systems that list it along its own +z, within endRange of its
// position (a sphere). Presentation only, as the particles.
class ParticleSystemForceField : public Behaviour {
    ZB_TYPE(ParticleSystemForceField, Behaviour)
public:
    float endRange = 1.0f;    // world units
    float directionZ = 0.0f;  // acceleration along +z, units per second squared

    void Fields(FieldVisitor& v) override {
        ZB_FIELD(v, endRange);
        ZB_FIELD(v, directionZ);
    }

    // The acceleration a particle at that world point gets (zero out of range or disabled).
    Vector3 AccelerationAt(const Vector3& world) const;
};

}  // namespace engine

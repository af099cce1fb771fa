/*
 * Turns a world point into a constant push along the object's +z, with no falloff inside the
 * sphere.
 */
#include "engine/render/ParticleSystemForceField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"

namespace engine {

ZB_REGISTER_COMPONENT(ParticleSystemForceField);

Vector3 ParticleSystemForceField::AccelerationAt(const Vector3& world) const {
    if (!enabled() || !gameObject()->activeInHierarchy()) return Vector3::zero;
    const Transform* t = transform();
    // A point exactly at endRange is still pushed.
    if ((world - t->position()).sqrMagnitude() > endRange * endRange) return Vector3::zero;
    return t->forward() * directionZ;
}

}  // namespace engine

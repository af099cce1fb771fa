#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Half-line from origin. The direction is kept unit length (zero stays zero), so
// GetPoint(d) is d world units along it.
class Ray {
public:
    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction.normalized()) {}

    const Vector3& origin() const { return origin_; }
    const Vector3& direction() const { return direction_; }
    void SetOrigin(const Vector3& origin) { origin_ = origin; }
    void SetDirection(const Vector3& direction) { direction_ = direction.normalized(); }

    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_ = Vector3::forward;
};

}  // namespace engine

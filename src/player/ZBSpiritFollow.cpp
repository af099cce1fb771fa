/*
 * Moves the spirit effect towards the pawn given to InitFollow and destroys its object once it is
 * less than 1 unit away. Each Update covers a share of the remaining way, using Slerp for the
 * step.
 */
#include "player/ZBSpiritFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBSpiritFollow);

using engine::Vector3;

void ZBSpiritFollow::InitFollow(ZBPawn* followPawn) { pawnToFollow = followPawn; }

Vector3 ZBSpiritFollow::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = a.magnitude();
    const float lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return Vector3::LerpUnclamped(a, b, t);
    const Vector3 da = a * (1.0f / la);
    const Vector3 db = b * (1.0f / lb);
    // Rounding can push the product just past 1, where acos gives NaN.
    const float dot = std::clamp(Vector3::Dot(da, db), -1.0f, 1.0f);
    const Vector3 side = db - da * dot;
    const float sideLength = side.magnitude();
    // Parallel or opposite: no plane to turn in, so the blend is straight.
    if (sideLength < 1e-6f) return Vector3::LerpUnclamped(a, b, t);
    const float theta = std::acos(dot) * t;
    // Dividing side by its length makes it a unit vector at right angles to da. From (2,0,0) to
    // (0,4,0) at t 0.5 the angle is 45 degrees and the length 3, giving about (2.12, 2.12, 0).
    const Vector3 dir = da * std::cos(theta) + side * (std::sin(theta) / sideLength);
    return dir * (la + (lb - la) * t);
}

void ZBSpiritFollow::Update() {
    const ZBPawn* pawn = pawnToFollow.Get();
    if (!pawn) return;
    engine::Transform* t = transform();
    const Vector3 target = pawn->physicPosition();
    // The share grows with frame time: 0.02 s covers 4 percent, and a frame of 0.5 s or longer
    // lands on the target.
    t->SetPosition(Slerp(t->position(), target, 2.0f * engine::Time::DeltaTime()));
    if (Vector3::Distance(t->position(), target) < 1.0f) engine::Destroy(gameObject());
}

#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"

// Three curves of one progress value, an offset per axis. On the lowest floor: the looks' and
// the harpies' swoop both name it, and one name may have one definition only.
struct VectorAnimsCurve {
    engine::AnimationCurve xCurve;
    engine::AnimationCurve yCurve;
    engine::AnimationCurve zCurve;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, xCurve);
        ZB_FIELD(v, yCurve);
        ZB_FIELD(v, zCurve);
    }
    engine::Vector3 SumToPosition(const engine::Vector3& originalPosition, float progress) const {
        return originalPosition +
               engine::Vector3(xCurve.Evaluate(progress), yCurve.Evaluate(progress), zCurve.Evaluate(progress));
    }
};

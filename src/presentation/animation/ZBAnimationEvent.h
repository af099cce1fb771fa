#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/TypeName.h"

// Relays events placed in clips to editor-wired event lists, by index.
class ZBAnimationEvent : public engine::Script {
    ZB_TYPE(ZBAnimationEvent, engine::Script)
public:
    std::vector<engine::EventList> _events;

    void Fields(engine::FieldVisitor& v) override;
    // An index past the list is ignored.
    void PlayEvent(int index);
};

// Offsets a position along three curves of one progress value.
struct VectorAnimsCurve {
    engine::AnimationCurve xCurve, yCurve, zCurve;

    void Fields(engine::FieldVisitor& v);
    engine::Vector3 SumToPosition(const engine::Vector3& originalPosition, float progress) const {
        return originalPosition +
               engine::Vector3(xCurve.Evaluate(progress), yCurve.Evaluate(progress), zCurve.Evaluate(progress));
    }
};

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"

namespace engine {

// A procedural change of the pose, applied by the RigBuilder above it after the clips have posed the bones. Weight 0
// leaves the pose as sampled, 1 applies it fully (kept in [0, 1]).
class RigConstraint : public Behaviour {
    ZB_TYPE(RigConstraint, Behaviour)
public:
    float weight = 1.0f;

    void Fields(FieldVisitor& v) override;
    void SetWeight(float w);
    virtual void Apply() = 0;

protected:
    RigConstraint() = default;
    float clampedWeight() const;
};

// Bends root - mid - tip so that the tip reaches the target: the mid joint opens or closes to the target's distance
// (straight toward it when out of reach), the root turns the chain onto it, and the hint, when set, picks the side the
// mid joint bends to.
class TwoBoneIKConstraint : public RigConstraint {
    ZB_TYPE(TwoBoneIKConstraint, RigConstraint)
public:
    Ref<Transform> root;
    Ref<Transform> mid;
    Ref<Transform> tip;
    Ref<Transform> target;
    Ref<Transform> hint;
    float targetPositionWeight = 1.0f;
    float targetRotationWeight = 1.0f;
    float hintWeight = 1.0f;

    void Fields(FieldVisitor& v) override;
    void Apply() override;
};

// Turns one transform so that its aim axis (local) points at the weighted sources.
class MultiAimConstraint : public RigConstraint {
    ZB_TYPE(MultiAimConstraint, RigConstraint)
public:
    struct Source {
        Ref<Transform> transform;
        float weight = 1.0f;
        void Fields(FieldVisitor& v);
    };
    Ref<Transform> constrainedObject;
    Vector3 aimAxis = Vector3::forward;
    std::vector<Source> sources;

    void Fields(FieldVisitor& v) override;
    void Apply() override;
};

// Applies the enabled constraints below its object, in tree order, after the pose of each render (and on Evaluate).
// Disabled, the pose stays as the clips left it.
class RigBuilder : public Behaviour {
    ZB_TYPE(RigBuilder, Behaviour)
public:
    void Evaluate();
    static void EvaluateAll();

private:
    std::vector<Ref<RigConstraint>> constraints_;
    uint32_t version_ = 0;
    bool gathered_ = false;
};

}  // namespace engine

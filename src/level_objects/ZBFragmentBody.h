#pragma once

#include <vector>

#include "core/CoreFwd.h"
#include "core/SeededRandom.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBTarget.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

// One loose piece of a fragment body: kinematic at its rest place until the body shatters.
class ZBFragmentChield : public engine::Script {
    ZB_TYPE(ZBFragmentChield, engine::Script)
public:
    engine::Ref<engine::Rigidbody> rbChield;
    engine::Vector3 startPos{};  // local, taken at Init

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void ReStart();

protected:
    void Awake() override;

private:
    void Hold();
};

// A breakable body: a physics hazard that touches it dies, and the body shatters, throwing
// some of its pieces. It can shatter again in the round; thrown pieces stay thrown until
// the restart.
class ZBFragmentBody : public engine::Script {
    ZB_TYPE(ZBFragmentBody, engine::Script)
public:
    engine::Ref<ZBTarget> target;
    engine::Ref<engine::GameObject> simpleMesh;        // the whole body
    engine::Ref<engine::GameObject> mainFragmentMesh;  // the broken one
    std::vector<engine::Ref<ZBFragmentChield>> chieldFragments;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void ReStart();
    void FixedTick(ZBStep& step);
    void ReactionFragments();

protected:
    void Awake() override;

private:
    void ShowWhole();

    // Its own stream, reset each round: which pieces fly must replay after a restart, and
    // the bodies they become push pawns about.
    SeededRandom rng_;
    std::vector<ZBTarget*> currCollidedTargets_;
};

/*
 * Checks which targets a force zone pushes, how often, and in whose space the force is taken. Each
 * test builds its zone and bodies in code, runs a single FixedTick and reads the forces queued in
 * each body's currframeForces. No physics step follows, so it is the queued force that is checked,
 * not any movement.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "level_objects/ZBApplyForceZone.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ApplyForceZone : public zbtest::EngineFixture {
protected:
    ApplyForceZone() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        zbtest::CreateDormantRoot();
    }

    // A 4-unit box zone at the origin pushing pawns along +x.
    ZBApplyForceZone* Zone() {
        GameObject* go = GameObject::Create("Zone");
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = Vector3(4.0f, 4.0f, 4.0f);
        box->isTrigger = true;
        go->AddComponent<ZBTarget>();  // the finder sees for its owner target
        ZBApplyForceZone* zone = go->AddComponent<ZBApplyForceZone>();
        zone->collisions = go->AddComponent<ZBTargetsCollisionsController>();
        zone->collisions->Validate();
        zone->force = Vector3(1.0f, 0.0f, 0.0f);
        return zone;
    }
    // Adds a body on the first call and returns the same one afterwards, so the checks read the
    // very list the zone pushed into.
    ZBPhysicBody* Body(ZBTarget& target) {
        if (!target.physicObject) target.physicObject = target.gameObject()->AddComponent<ZBPhysicBody>();
        return target.physicObject.Get();
    }
    ZBTarget* Pawn(const std::string& name, const Vector3& at) {
        ZBPawn* pawn = zbtest::MakeCompletePawn(name);
        pawn->ResetPawn();
        // Placed after the reset, so the position asked for is the one that stands.
        pawn->SetPosition(at, true);
        // Called only for its side effect: the body has to exist before the zone ticks.
        Body(*pawn->thisTarget);
        return pawn->thisTarget.Get();
    }
};

// Only touching targets of a listed kind are pushed, once per listing.
TEST_F(ApplyForceZone, PushesTouchingTargetsOfTheListedKindsOncePerListing) {
    ZBApplyForceZone* zone = Zone();
    // The same kind is listed twice on purpose: the pawn must receive two separate forces of 1,
    // not one force of 2.
    zone->targetTypesToAffect = {ZBTargetType::Pawn, ZBTargetType::Pawn};
    // The box reaches from -2 to 2 on each axis, so x = 0.5 lies inside it and x = 20 far outside.
    ZBTarget* inside = Pawn("Inside", Vector3(0.5f, 0.5f, 0.0f));
    ZBTarget* outside = Pawn("Outside", Vector3(20.0f, 0.5f, 0.0f));
    GameObject* rockGo = GameObject::Create("Rock");
    // The rock stays at the origin, well inside the box, so only its kind can keep it from being
    // pushed.
    rockGo->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    ZBTarget* rock = rockGo->AddComponent<ZBTarget>();
    Body(*rock);

    zone->FixedTick(zbtest::Step(0.02f));
    ASSERT_EQ(Body(*inside)->currframeForces.size(), 2u);
    EXPECT_FLOAT_EQ(Body(*inside)->currframeForces[0].force.x, 1.0f);
    EXPECT_TRUE(Body(*outside)->currframeForces.empty());
    EXPECT_TRUE(Body(*rock)->currframeForces.empty());
}

// In its own space the force turns and scales with the zone.
TEST_F(ApplyForceZone, InSelfSpaceTheForceFollowsTheZonesTransform) {
    ZBApplyForceZone* zone = Zone();
    zone->targetTypesToAffect = {ZBTargetType::Pawn};
    zone->ForceSpace = ZBForceSpace::Self;
    // A quarter turn about y carries +x to -z, and the scale of 2 doubles the length, so (1, 0, 0)
    // becomes (0, 0, -2). The scaled box only grows, so the pawn is still inside.
    zone->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    zone->transform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    ZBTarget* inside = Pawn("Inside", Vector3(0.5f, 0.5f, 0.0f));
    zone->FixedTick(zbtest::Step(0.02f));
    ASSERT_EQ(Body(*inside)->currframeForces.size(), 1u);
    const Vector3 f = Body(*inside)->currframeForces[0].force;
    EXPECT_NEAR(f.x, 0.0f, 1e-5f);
    EXPECT_NEAR(f.z, -2.0f, 1e-5f);
}

}  // namespace

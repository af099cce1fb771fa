/*
 * Puts a ragdoll controller through waking, dropping, getting up, being pushed and being hooked,
 * with a recording fake in place of the real puppet. The fixture builds nine real physics bodies
 * under one root bone, lets the controller collect their joints and fills in the fake's bones. It
 * stops short of Init, so each test can first change the fake and then calls Init before any other
 * step on the controller object. Results are read from the bodies, the controller's public fields
 * and the fake's counters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBRagdollController.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// Records what the ragdoll asks of the puppet.
class FakePuppet : public iZBRagdollPuppet {
public:
    ZBPawn* owner = nullptr;
    engine::Transform* puppet = nullptr;
    ZBRagdollBones bones;
    bool clothes = true;
    bool animatorEnabled = true;
    int ragdollPoses = 0;
    // Holds one entry per call, so its length also shows how many clips were started.
    std::vector<bool> getUps;  // facing-up flag of each get-up clip
    int clothesDisabled = 0;
    int clothesReset = 0;

    ZBPawn* OwnerPawn() const override { return owner; }
    engine::Transform* PuppetTransform() const override { return puppet; }
    const ZBRagdollBones& Bones() const override { return bones; }
    // Keeps just the last value, so tests see the final state and not how often it was switched.
    void SetAnimatorEnabled(bool enabled) override { animatorEnabled = enabled; }
    void SetPoseForRagdoll() override { ++ragdollPoses; }
    void InitiateGetUpAnimation(bool facingUp) override { getUps.push_back(facingUp); }
    bool HasClothesController() const override { return clothes; }
    void DisableAllClothColliders() override { ++clothesDisabled; }
    void ResetAllClothColliders() override { ++clothesReset; }
};

// A puppet object holding the controller, a root bone with nine jointed bodies under it, and
// an owner pawn elsewhere. Body 0 is the root body, body 1 the spine.
class RagdollController : public zbtest::EngineFixture {
protected:
    // Order matters here: bodies and joints come first, then the controller's links, then
    // OnValidate, and last the puppet's bones, which read the spine link.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Physics::gravity = Vector3(0, -9.81f, 0);
        pawn = zbtest::MakeCompletePawn("Pawn");
        // With the pawn at height 1, this half height puts the dropped puppet at 1 - 0.5 = 0.5.
        pawn->halfHeightPawn = 0.5f;
        pawn->SetPhysicPosition(Vector3(4, 1, 6));

        GameObject* puppetGo = GameObject::Create("Puppet");
        ragdoll = puppetGo->AddComponent<ZBRagdollController>();
        GameObject* rootGo = GameObject::Create("Root", puppetGo->transform());
        for (int i = 0; i < 9; ++i) {
            GameObject* bone = GameObject::Create("Bone", rootGo->transform());
            bone->transform()->SetLocalPosition(Vector3(0, 0.2f * static_cast<float>(i), 0));
            bone->AddComponent<engine::SphereCollider>();
            auto* body = bone->AddComponent<Rigidbody>();
            ragdoll->rb.push_back(body);
            // Body 0 gets no joint, so nine bodies give eight joints. They all connect straight to
            // body 0 instead of forming a chain.
            if (i > 0) bone->AddComponent<engine::CharacterJoint>()->connectedBody = ragdoll->rb[0].Get();
        }
        ragdoll->rootBody = ragdoll->rb[0];
        ragdoll->spine = ragdoll->rb[1];
        // Two bones give two blend records; record 1 belongs to body 3, whose local height is 3 *
        // 0.2 = 0.6.
        ragdoll->bonesToBlend = {ragdoll->rb[2]->transform(), ragdoll->rb[3]->transform()};
        ragdoll->OnValidate();

        puppet.owner = pawn;
        puppet.puppet = puppetGo->transform();
        puppet.bones.root = rootGo->transform();
        puppet.bones.backBone = ragdoll->spine->transform();
        puppet.bones.resetRootRotation = Vector3(0, 90, 0);
    }

    bool AllKinematic() const {
        for (const auto& body : ragdoll->rb)
            if (!body->isKinematic) return false;
        return true;
    }

    FakePuppet puppet;
    ZBPawn* pawn = nullptr;
    ZBRagdollController* ragdoll = nullptr;
};

// Init ends in a get-up, which is why a clip, a clothes reset and locked bodies are expected
// without any call to GetUp.
TEST_F(RagdollController, InitGetsUpDisabledAndAsleep) {
    ragdoll->Init(&puppet);
    EXPECT_EQ(ragdoll->joints.size(), 8u);  // validation found every joint below it
    EXPECT_EQ(ragdoll->state(), RagdollState::Animated);
    EXPECT_EQ(puppet.bones.root->position(), pawn->physicPosition());
    EXPECT_EQ(ragdoll->transform()->position(), pawn->physicPosition());  // caught up with the root
    EXPECT_TRUE(ragdoll->targetRootRotation == engine::Quaternion::Euler(0, 90, 0));
    EXPECT_FALSE(puppet.bones.root->gameObject()->activeSelf());
    EXPECT_TRUE(AllKinematic());
    for (const auto& body : ragdoll->rb) EXPECT_TRUE(body->IsSleeping());
    EXPECT_TRUE(puppet.animatorEnabled);
    EXPECT_EQ(puppet.getUps, std::vector<bool>{false});
    EXPECT_EQ(puppet.clothesReset, 1);
    ASSERT_EQ(ragdoll->transforms().size(), 2u);
    EXPECT_EQ(ragdoll->transforms()[1].RagdolledPosition, Vector3(0, 0.6f, 0));

    // The records are built once, not once per reset.
    ragdoll->Init(&puppet);
    EXPECT_EQ(ragdoll->transforms().size(), 2u);
}

TEST_F(RagdollController, RagdollInDropsThePuppetAndFreesTheBodies) {
    ragdoll->Init(&puppet);
    ragdoll->RagdollIn();
    EXPECT_EQ(ragdoll->state(), RagdollState::WaitingStablePosition);
    // Only the height differs from the pawn's position (4, 1, 6).
    EXPECT_EQ(puppet.puppet->position(), Vector3(4, 0.5f, 6));  // lowered by the half height
    EXPECT_TRUE(puppet.bones.root->gameObject()->activeSelf());
    for (const auto& body : ragdoll->rb) {
        EXPECT_FALSE(body->isKinematic);
        EXPECT_EQ(body->velocity(), Vector3::zero);
    }
    EXPECT_FALSE(puppet.animatorEnabled);
    EXPECT_EQ(puppet.ragdollPoses, 1);
    EXPECT_EQ(puppet.clothesDisabled, 1);

    // Getting up leaves the state alone and locks the bodies again.
    ragdoll->GetUp();
    EXPECT_EQ(ragdoll->state(), RagdollState::WaitingStablePosition);
    EXPECT_TRUE(AllKinematic());
    EXPECT_FALSE(puppet.bones.root->gameObject()->activeSelf());
}

TEST_F(RagdollController, GetUpChoosesTheClipFromTheRootsFacing) {
    puppet.clothes = false;
    ragdoll->Init(&puppet);
    // A half turn about x reverses both the up and the forward axis of the root. It is applied
    // after Init, whose own get-up has already recorded the first, face-down entry.
    puppet.bones.root->SetRotation(engine::Quaternion::Euler(180, 0, 0));  // lying on its back
    ragdoll->GetUp();
    EXPECT_TRUE(ragdoll->isFacingUp);
    EXPECT_EQ(puppet.getUps, (std::vector<bool>{false, true}));
    // Two get-ups have run by now, and neither touches the cloth colliders when there is no
    // clothes controller.
    EXPECT_EQ(puppet.clothesReset, 0);
}

// The factor depends on a body's index in rb: an x of 10 becomes 7 for body 0 (0.7) and 4 for body
// 8 (0.4). Reordering rb would therefore hand the factors to other bodies.
TEST_F(RagdollController, ChangeRbsVelocityScalesEachBodyInOrder) {
    ragdoll->Init(&puppet);
    ragdoll->RagdollIn();
    ragdoll->ChangeRbsVelocity(Vector3(10, 0, 0));
    const float expected[9] = {7, 7, 8, 9, 10, 9, 10, 4, 4};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(ragdoll->rb[i]->velocity().x, expected[i], 1e-5f) << "body " << i;
}

TEST_F(RagdollController, ApplyForcePushesTheSpineAndSpinsTheRoot) {
    // The force has length 5 and the unit axis is at right angles to it, so a torque of 0.025
    // means a factor of 0.005.
    EXPECT_NEAR(ZBRagdollController::SpinTorque(Vector3(3, 4, 0), Vector3(0, 0, 1)).magnitude(), 0.025f, 1e-7f);

    ragdoll->Init(&puppet);
    ragdoll->RagdollIn();
    // RagdollIn has just moved the puppet, so the new transforms are passed to the physics bodies
    // before the force is applied.
    engine::Physics::SyncTransforms();
    const uint32_t before = pawn->rng.state();
    ragdoll->ApplyForce(Vector3(3, 4, 0), engine::ForceMode::Impulse, &pawn->rng);
    EXPECT_NE(pawn->rng.state(), before);  // the spin axis comes from the generator handed in
    // An impulse changes velocity by force over mass at once, so equal numbers mean the spine has
    // mass 1 and takes the whole push.
    EXPECT_NEAR(ragdoll->spine->velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(ragdoll->spine->velocity().y, 4.0f, 1e-4f);
    EXPECT_GT(ragdoll->rootBody->angularVelocity().sqrMagnitude(), 0.0f);

    const uint32_t noSpin = pawn->rng.state();
    // A null generator is allowed, and the owner pawn's generator is not drawn from in its place.
    ragdoll->ApplyForce(Vector3(1, 0, 0), engine::ForceMode::Impulse, nullptr);
    EXPECT_EQ(pawn->rng.state(), noSpin);
}

// The spin moves a body of the physics world, so it replays from the generator handed in,
// whatever the shared generator did.
TEST_F(RagdollController, TheSpinReplaysFromTheGeneratorHandedIn) {
    // Without an owner, no pawn generator can supply the axis.
    puppet.owner = nullptr;
    ragdoll->Init(&puppet);
    ragdoll->RagdollIn();
    engine::Physics::SyncTransforms();
    SeededRandom rng;
    // Each run gets a different shared seed but the same state in its own generator. The angular
    // velocity is cleared first, or the second result would include the first spin.
    auto spin = [&](uint32_t sharedSeed) {
        engine::Random::Seed(sharedSeed);
        rng.SetState(0x5eed1234u);
        ragdoll->rootBody->SetAngularVelocity(Vector3::zero);
        ragdoll->ApplyForce(Vector3(3, 4, 0), engine::ForceMode::Impulse, &rng);
        return ragdoll->rootBody->angularVelocity();
    };
    const Vector3 first = spin(1u);
    const Vector3 second = spin(2u);
    // Keeps the equality below from passing on two zero vectors.
    EXPECT_GT(first.sqrMagnitude(), 0.0f);
    EXPECT_EQ(first, second);
}

TEST_F(RagdollController, AHookHoldsEveryBodyThenLetsAllButTheSpineHang) {
    ragdoll->Init(&puppet);
    ragdoll->RagdollIn();
    GameObject* harpy = GameObject::Create("Harpy");
    harpy->transform()->SetPosition(Vector3(1, 8, 2));

    ragdoll->StartHook(*harpy->transform());
    EXPECT_TRUE(AllKinematic());
    EXPECT_EQ(ragdoll->transform()->position(), Vector3(1, 8, 2));
    EXPECT_EQ(ragdoll->spine->transform()->position(), Vector3(1, 8, 2));

    // Moving the carrier between the calls shows that UpdateHook follows it and does not reuse the
    // starting point.
    harpy->transform()->SetPosition(Vector3(1, 9, 2));
    ragdoll->UpdateHook(*harpy->transform());
    EXPECT_EQ(ragdoll->spine->transform()->position(), Vector3(1, 9, 2));
    // Just the spine stays locked to the carrier; the other bodies are free and hang from it
    // through the joints that meet at body 0.
    for (const auto& body : ragdoll->rb) EXPECT_EQ(body->isKinematic, body == ragdoll->spine) << body->gameObject()->name;
}

}  // namespace

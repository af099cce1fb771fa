/*
 * Poses a two-bone arm and a head through rig constraints and checks where the bones end up. The
 * fixture puts the rig builder and the IK constraint on the same body object, and a test moves a
 * target, calls Evaluate on the rig and reads world positions or directions back. Constraints
 * write into the bones' rotations, so results carry over from one evaluation to the next unless
 * the test restores the starting pose. The last test also goes through AnimationSystem::PoseAll,
 * which runs the rig only while it is enabled.
 */
#include "engine/anim/RigConstraints.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Shoulder at the origin, elbow 1 up, hand 1 further along +z (an arm bent 90 degrees).
class RigTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        body = GameObject::Create("Body")->transform();
        shoulder = GameObject::Create("Shoulder", body)->transform();
        elbow = GameObject::Create("Elbow", shoulder)->transform();
        elbow->SetLocalPosition({0, 1, 0});
        hand = GameObject::Create("Hand", elbow)->transform();
        hand->SetLocalPosition({0, 0, 1});
        target = GameObject::Create("Target")->transform();
        rig = body->gameObject()->AddComponent<RigBuilder>();
        // The rig is never handed this constraint; it works on it because both sit on the body.
        ik = body->gameObject()->AddComponent<TwoBoneIKConstraint>();
        ik->root = shoulder;
        ik->mid = elbow;
        ik->tip = hand;
        ik->target = target;
    }
    // Restores the bent pose, with the hand at (0, 1, 1). Only rotations need it, since the bones'
    // local positions set their lengths and stay fixed.
    void Reset() {
        shoulder->SetLocalRotation(Quaternion::identity);
        elbow->SetLocalRotation(Quaternion::identity);
    }
    Transform* body = nullptr;
    Transform* shoulder = nullptr;
    Transform* elbow = nullptr;
    Transform* hand = nullptr;
    Transform* target = nullptr;
    RigBuilder* rig = nullptr;
    TwoBoneIKConstraint* ik = nullptr;
};

TEST_F(RigTest, TwoBoneIKReachesOrStretchesTowardTheTarget) {
    // Two bones of length 1 reach at most 2 from the shoulder at the origin. The target (1, 0, 1)
    // is about 1.41 away and can be met; (3, 3, 0) is about 4.24 away and cannot.
    const struct {
        Vector3 goal;
        bool reachable;
    } cases[] = {
        {{0.5f, 1.0f, 0.5f}, true}, {{1.0f, 0.0f, 1.0f}, true},  {{-1.2f, 0.6f, 0.3f}, true},
        {{0.0f, 0.3f, 1.2f}, true}, {{3.0f, 3.0f, 0.0f}, false}, {{0.0f, -5.0f, 0.0f}, false},
    };
    for (const auto& c : cases) {
        Reset();
        target->SetPosition(c.goal);
        rig->Evaluate();
        const Vector3 tip = hand->position();
        EXPECT_NEAR(Vector3::Distance(elbow->position(), shoulder->position()), 1.0f, 1e-4f);  // bones keep length
        EXPECT_NEAR(Vector3::Distance(tip, elbow->position()), 1.0f, 1e-4f);
        if (c.reachable) {
            EXPECT_LT(Vector3::Distance(tip, c.goal), 1e-3f) << c.goal.x << "," << c.goal.y << "," << c.goal.z;
        } else {
            // As far as the arm goes, straight along the way to the target.
            EXPECT_LT(Vector3::Distance(tip, c.goal.normalized() * 2.0f), 1e-3f) << c.goal.x << "," << c.goal.y;
        }
    }
    // Half the weight: the tip only goes part of the way.
    Reset();
    target->SetPosition({1.0f, 0.0f, 1.0f});
    // Measured from the reset pose, from (0, 1, 1) to (1, 0, 1), about 1.41. The half-weight
    // result has to land strictly between that and the target.
    const float before = Vector3::Distance(hand->position(), target->position());
    ik->SetWeight(0.5f);
    rig->Evaluate();
    const float after = Vector3::Distance(hand->position(), target->position());
    EXPECT_GT(after, 1e-2f);
    EXPECT_LT(after, before);
    // SetWeight clamps, so 3 is stored as 1.
    ik->SetWeight(3.0f);
    EXPECT_FLOAT_EQ(ik->weight, 1.0f);
}

TEST_F(RigTest, TheHintPicksTheSideTheElbowBendsTo) {
    Transform* hint = GameObject::Create("Hint")->transform();
    ik->hint = hint;
    // At distance 1.2 the elbow sits halfway, 0.6 up, and sqrt(1 - 0.36) = 0.8 out to one side.
    // The target alone leaves that side open, so the hint decides it, and the 0.5 limit below
    // leaves room under 0.8.
    target->SetPosition({0.0f, 1.2f, 0.0f});
    for (const float side : {1.0f, -1.0f}) {
        Reset();
        hint->SetPosition({side * 2.0f, 0.6f, 0.0f});
        rig->Evaluate();
        EXPECT_LT(Vector3::Distance(hand->position(), target->position()), 1e-3f);
        EXPECT_GT(elbow->position().x * side, 0.5f) << side;
    }
}

TEST_F(RigTest, AimTurnsTheAxisOntoTheTargetsByWeight) {
    // Turned off so that the aim constraint is the only one at work on this rig.
    ik->SetEnabled(false);
    Transform* head = GameObject::Create("Head", body)->transform();
    head->SetLocalPosition({0, 2, 0});
    auto* aim = body->gameObject()->AddComponent<MultiAimConstraint>();
    aim->constrainedObject = head;
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    // Level with the head at height 2, the two targets lie 45 degrees to either side of +z, so
    // aiming at them is pure yaw.
    a->SetPosition({3, 2, 3});
    b->SetPosition({-3, 2, 3});
    aim->sources = {{a, 1.0f}};
    rig->Evaluate();
    EXPECT_GT(Vector3::Dot(head->forward(), (a->position() - head->position()).normalized()), 0.9999f);

    const struct {
        // Half of the 45 degrees to the first target is 22.5; a weight of zero leaves the head
        // facing +z.
        float weight;
        float expectedYaw;  // degrees from +z toward +x
    } cases[] = {{0.5f, 22.5f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        // Without this the zero-weight case would start from the 22.5 degrees left by the case
        // before it.
        head->SetLocalRotation(Quaternion::identity);
        aim->weight = c.weight;
        rig->Evaluate();
        const Vector3 f = head->forward();
        EXPECT_NEAR(std::atan2(f.x, f.z) * 57.2957795f, c.expectedYaw, 1e-2f) << c.weight;
    }
    // Two sources of equal weight: between them.
    head->SetLocalRotation(Quaternion::identity);
    aim->weight = 1.0f;
    // The yaws of +45 and -45 degrees cancel out, which leaves the head looking along +z.
    aim->sources = {{a, 1.0f}, {b, 1.0f}};
    rig->Evaluate();
    EXPECT_GT(Vector3::Dot(head->forward(), Vector3::forward), 0.9999f);

    // The rig off: the pose stays as the clips left it.
    head->SetLocalRotation(Quaternion::identity);
    aim->sources = {{a, 1.0f}};
    rig->SetEnabled(false);
    // PoseAll stands in for a direct Evaluate here, since the enabled flag is what is being
    // tested; the same call after enabling turns the head.
    AnimationSystem::PoseAll();
    EXPECT_GT(Vector3::Dot(head->forward(), Vector3::forward), 0.9999f);
    rig->SetEnabled(true);
    AnimationSystem::PoseAll();
    EXPECT_GT(Vector3::Dot(head->forward(), (a->position() - head->position()).normalized()), 0.9999f);
}

}  // namespace

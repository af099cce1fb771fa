#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/RigConstraints.h"
#include "engine/math/Quaternion.h"
#include "presentation/pawn_look/PuppetRig.h"
#include "presentation/pawn_look/ZBBodyIK.h"
#include "engine/assets/Resources.h"
#include "engine/serialize/Instantiate.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

engine::TwoBoneIKConstraint* Chain(engine::Transform* parent, const char* name) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ik = go->AddComponent<engine::TwoBoneIKConstraint>();
    ik->tip = GameObject::Create("Tip", go->transform())->transform();
    ik->target = GameObject::Create("Target", go->transform())->transform();
    ik->SetWeight(0.0f);
    return ik;
}

class BodyIK : public zbtest::PuppetFixture {
protected:
    void SetUp() override {
        PuppetFixture::SetUp();
        arms = puppet->gameObject()->AddComponent<ArmsIKManager>();
        arms->leftArm._IK = Chain(puppet->transform(), "ArmL");
        arms->rightArm._IK = Chain(puppet->transform(), "ArmR");
        spineIK = puppet->gameObject()->AddComponent<SpineIKManager>();
        spineIK->spine._IK = Chain(puppet->transform(), "Back");
        puppet->_IKArmsManager = arms;
    }
    ArmsIKManager* arms = nullptr;
    SpineIKManager* spineIK = nullptr;
};

TEST_F(BodyIK, ClimbingStopsAHandFadingInAndZerosBothArms) {
    arms->Init();
    ASSERT_TRUE(arms->isIKActive);
    arms->StartRoutine(arms->rightArm.UpdateWeightReact());
    arms->leftArm.SetWeight(0.6f);
    Frames(4);
    ASSERT_GT(arms->rightArm.Weight(), 0.0f);
    puppet->SetClimbing(true);
    EXPECT_FALSE(arms->isIKActive);
    EXPECT_EQ(arms->rightArm.Weight(), 0.0f);
    EXPECT_EQ(arms->leftArm.Weight(), 0.0f);
    Frames(10);
    EXPECT_EQ(arms->rightArm.Weight(), 0.0f);  // the fade was stopped
    puppet->SetClimbing(false);
    EXPECT_TRUE(arms->isIKActive);
    EXPECT_EQ(arms->rightArm.Weight(), 0.0f);
}

TEST_F(BodyIK, ReactAndReleaseFadeOverTheirDurations) {
    IKBone& bone = spineIK->spine;
    bone.reactDuration = 0.2f;
    puppet->StartRoutine(bone.UpdateWeightReact());
    Frames(5);  // 0.1 s
    EXPECT_NEAR(bone.Weight(), 0.5f, 0.11f);
    Frames(10);
    EXPECT_EQ(bone.Weight(), 1.0f);
    bone.releaseDuration = 0.4f;
    puppet->StartRoutine(bone.UpdateWeightRelease());
    Frames(30);
    EXPECT_EQ(bone.Weight(), 0.0f);
}

TEST_F(BodyIK, ArmProbesSweepUpToTheBoundThenBackThroughZero) {
    arms->Init();
    std::vector<int> angles;
    for (int i = 0; i < 23; ++i) {
        arms->FixedTick();
        const engine::Vector3 d = arms->dirAroundUpAxis;
        angles.push_back(static_cast<int>(std::lround(std::atan2(d.x, d.z) * 57.29578f)));
    }
    const std::vector<int> expected = {0,   10,  20,  30,  40,  50,  60,  70,  80,  90, 0, -10,
                                       -20, -30, -40, -50, -60, -70, -80, -90, 0,  10, 20};
    EXPECT_EQ(angles, expected);
}

TEST_F(BodyIK, SpineReactionTurnsTheTargetByWhereThePushPoints) {
    spineIK->Init();
    engine::Transform* target = spineIK->spine._target.Get();
    ASSERT_NE(target, nullptr);
    spineIK->rootTransform = puppet->transform();  // facing +z

    puppet->StartRoutine(spineIK->ReactHit(engine::Vector3::zero));
    EXPECT_FALSE(spineIK->isIKActive);  // nothing at all for a zero push

    struct Case {
        engine::Vector3 push;
        engine::Vector3 turn;
    };
    for (const Case& c : {Case{engine::Vector3::back, {-67.0f, 180.0f, 0.0f}},
                          Case{engine::Vector3::forward, {45.0f, 0.0f, 0.0f}},
                          Case{engine::Vector3::right, {45.0f, 0.0f, 0.0f}}}) {
        puppet->StopAllRoutines();
        puppet->StartRoutine(spineIK->ReactHit(c.push));
        EXPECT_TRUE(spineIK->isIKActive);
        const engine::Quaternion expected =
            engine::Quaternion::LookRotation(c.push, engine::Vector3::up) * engine::Quaternion::Euler(c.turn);
        EXPECT_GT(std::fabs(engine::Quaternion::Dot(target->rotation(), expected)), 0.9999f)
            << c.push.x << " " << c.push.z;
        Frames(60);
        EXPECT_FALSE(spineIK->isIKActive);
        EXPECT_EQ(spineIK->spine.Weight(), 0.0f);
    }
}

class BundledArmIK : public zbtest::EngineFixture {
protected:
    BundledArmIK() : EngineFixture(ZB_DATA_DIR) {}
};

// The bundled puppet's arms each reach from the shoulder to the hand, at rest until a reach
// fades them in; climbing switches them off and its end on again.
TEST_F(BundledArmIK, TheCavemansArmsReachFromTheShoulderToTheHandAndClimbingSwitchesThemOff) {
    GameObject* source = engine::Resources::LoadTemplate("Pawns/CavemanPuppet");
    ASSERT_NE(source, nullptr);
    auto* puppet = engine::Instantiate(*source)->GetComponent<ZBPawnPuppet>();
    ASSERT_NE(puppet, nullptr);
    ArmsIKManager* arms = puppet->GetArmsIK();
    ASSERT_NE(arms, nullptr);
    for (const IKBone* arm : {&arms->leftArm, &arms->rightArm}) {
        const engine::TwoBoneIKConstraint* ik = arm->_IK.Get();
        ASSERT_NE(ik, nullptr);
        ASSERT_TRUE(ik->root && ik->mid && ik->tip && ik->target);
        EXPECT_EQ(ik->mid->parent(), ik->root.Get());
        EXPECT_EQ(ik->tip->parent(), ik->mid.Get());
        EXPECT_EQ(ik->tip->gameObject()->name.rfind("Hand", 0), 0u) << ik->tip->gameObject()->name;
        EXPECT_EQ(ik->weight, 0.0f);
    }
    EXPECT_NE(arms->leftArm._IK.Get(), arms->rightArm._IK.Get());
    arms->SetIKActive(true);
    puppet->SetClimbing(true);
    EXPECT_FALSE(arms->isIKActive);
    puppet->SetClimbing(false);
    EXPECT_TRUE(arms->isIKActive);
}

}  // namespace

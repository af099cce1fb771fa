#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/render/Gltf.h"
#include "engine/serialize/Instantiate.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

AnimationChannel Channel(std::string path, AnimationChannel::Property property, AnimationChannel::Interpolation mode,
                         std::vector<float> times, std::vector<Vector4> values) {
    AnimationChannel c;
    c.path = std::move(path);
    c.property = property;
    c.interpolation = mode;
    c.times = std::move(times);
    c.values = std::move(values);
    return c;
}

Vector4 Q(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// root / Arm / Hand, and a clip moving Arm (linear), turning Hand (linear) and scaling Arm (step).
class ClipTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = GameObject::Create("Root")->transform();
        arm = GameObject::Create("Arm", root)->transform();
        hand = GameObject::Create("Hand", arm)->transform();
        using P = AnimationChannel::Property;
        using I = AnimationChannel::Interpolation;
        clip.name = "wave";
        clip.length = 2.0f;
        clip.channels = {
            Channel("Arm", P::Translation, I::Linear, {0, 2}, {{0, 0, 0, 0}, {4, 0, 0, 0}}),
            Channel("Arm/Hand", P::Rotation, I::Linear, {0, 2},
                    {Q(Quaternion::identity), Q(Quaternion::Euler(0, 90, 0))}),
            Channel("Arm", P::Scale, I::Step, {0, 1, 2}, {{1, 1, 1, 0}, {2, 2, 2, 0}, {3, 3, 3, 0}}),
            Channel("Arm/Missing", P::Translation, I::Linear, {0}, {{9, 9, 9, 0}}),
        };
    }
    Transform* root = nullptr;
    Transform* arm = nullptr;
    Transform* hand = nullptr;
    AnimationClip clip;
};

TEST_F(ClipTest, SamplesKeysAndBetweenThem) {
    const struct {
        float time;
        float x;
        float yaw;
        float scale;
    } cases[] = {
        {-1.0f, 0.0f, 0.0f, 1.0f},  // before the first key: held
        {0.0f, 0.0f, 0.0f, 1.0f},  {0.5f, 1.0f, 22.5f, 1.0f}, {1.0f, 2.0f, 45.0f, 2.0f},
        {1.5f, 3.0f, 67.5f, 2.0f}, {2.0f, 4.0f, 90.0f, 3.0f}, {5.0f, 4.0f, 90.0f, 3.0f},  // after the last: held
    };
    for (const auto& c : cases) {
        clip.Sample(*root, c.time);
        EXPECT_FLOAT_EQ(arm->localPosition().x, c.x) << c.time;
        EXPECT_NEAR(Quaternion::Angle(hand->localRotation(), Quaternion::Euler(0, c.yaw, 0)), 0.0f, 1e-2f) << c.time;
        EXPECT_FLOAT_EQ(arm->localScale().y, c.scale) << c.time;
        const Quaternion q = hand->localRotation();
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-6f) << c.time;
    }
    EXPECT_EQ(arm->childCount(), 1);  // the missing target was skipped, nothing made
}

// A bound clip searches from where each channel's last sample was: played forward, backward,
// jumping, wrapping or landing on keys, it must pose as a fresh search would.
TEST_F(ClipTest, ABoundClipPosesAsAFreshSearchWhateverOrderItIsPlayedIn) {
    AnimationChannel walk = Channel("Arm", AnimationChannel::Property::Translation, AnimationChannel::Interpolation::Linear,
                                    {0.0f, 0.1f, 0.25f, 0.25f, 0.6f, 1.0f, 1.5f, 2.0f}, {});
    for (size_t k = 0; k < walk.times.size(); ++k)
        walk.values.push_back({static_cast<float>(k * k), -static_cast<float>(k), 0.5f * static_cast<float>(k), 0});
    clip.channels = {walk};
    AnimationClip::Binding binding;
    clip.Bind(*root, binding);
    const float times[] = {0.0f, 0.05f, 0.1f, 0.2f, 0.25f, 0.3f, 0.7f, 1.9f, 0.05f, 2.0f, 1.2f, 0.6f, 0.59f, -1.0f, 3.0f, 0.24f};
    for (float time : times) {
        clip.Sample(binding, time);
        const Vector4 want = walk.Evaluate(time);
        EXPECT_EQ(arm->localPosition(), Vector3(want.x, want.y, want.z)) << time;
    }
}

TEST_F(ClipTest, RotationsTakeTheShortWayAndStayUnit) {
    // The same rotation stored with opposite signs: no turn at all between the keys.
    const Quaternion q = Quaternion::Euler(0, 40, 0);
    AnimationChannel c = Channel("Arm", AnimationChannel::Property::Rotation, AnimationChannel::Interpolation::Linear,
                                 {0, 1}, {Q(q), {-q.x, -q.y, -q.z, -q.w}});
    const Vector4 mid = c.Evaluate(0.37f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion(mid.x, mid.y, mid.z, mid.w), q), 0.0f, 1e-2f);
    EXPECT_NEAR(mid.x * mid.x + mid.y * mid.y + mid.z * mid.z + mid.w * mid.w, 1.0f, 1e-6f);
}

TEST_F(ClipTest, AnimationAdvancesTimeButPosesOnlyWhenEvaluated) {
    auto* animation = root->gameObject()->AddComponent<Animation>();
    const std::string name = "Test/Hand.gltf#wave";
    ClipLibrary::Add(name, std::make_unique<AnimationClip>(clip));
    animation->clips = {name};
    animation->clip = "wave";
    animation->loop = false;

    Animation::AdvanceAll(0.5f);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 0.0f);  // time moved, no bone did
    Animation::EvaluateAll();
    EXPECT_TRUE(animation->IsPlaying("wave"));
    EXPECT_FLOAT_EQ(arm->localPosition().x, 1.0f);  // played automatically from when it went live

    Animation::AdvanceAll(5.0f);
    Animation::EvaluateAll();
    EXPECT_FLOAT_EQ(arm->localPosition().x, 4.0f);  // held at the end, and stopped
    EXPECT_FALSE(animation->IsPlaying());

    animation->loop = true;
    ASSERT_TRUE(animation->Play("wave"));
    Animation::AdvanceAll(2.5f);
    Animation::EvaluateAll();
    EXPECT_FLOAT_EQ(arm->localPosition().x, 1.0f);  // wrapped round
    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying("wave"));
    EXPECT_FALSE(animation->Play("nope"));
    ClipLibrary::Clear();
}

class WalkClipTest : public zbtest::EngineFixture {
protected:
    WalkClipTest() : EngineFixture(ZB_DATA_DIR) {}
};

TEST_F(WalkClipTest, SwingsTheLegsVisibly) {
    const AnimationClip* walk = ClipLibrary::Find("Models/Caveman.gltf#walk");
    ASSERT_NE(walk, nullptr);
    GameObject* tmpl = Resources::LoadTemplate("Models/Caveman.gltf");
    ASSERT_NE(tmpl, nullptr);
    Transform* body = Instantiate(*tmpl)->transform();
    Transform* leg = body->Find("Hips/UpperLeg.L");
    ASSERT_NE(leg, nullptr);

    walk->Sample(*body, walk->length * 0.25f);
    const Quaternion forward = leg->localRotation();
    walk->Sample(*body, walk->length * 0.75f);
    const Quaternion back = leg->localRotation();
    EXPECT_GE(Quaternion::Angle(forward, Quaternion::identity), 30.0f);
    EXPECT_GE(Quaternion::Angle(forward, back), 60.0f);
    // Forward is +z: the knee swings ahead of the hip a quarter into the stride.
    walk->Sample(*body, walk->length * 0.25f);
    EXPECT_GT(body->Find("Hips/UpperLeg.L/LowerLeg.L")->position().z, leg->position().z + 0.1f);
}

}  // namespace

// Prepared spans must pose to the bit as slerping from scratch: spans wide and narrow (under the
// normalised-lerp threshold), the short way round through a negated key, and a span of no length.
TEST(AnimationChannelTest, PreparedRotationsMatchAFreshSlerpToTheBit) {
    const Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-60, 170, 5);
    const Quaternion near = Quaternion::Euler(10.5f, 20.2f, 30.1f);
    AnimationChannel c =
        Channel("Arm", AnimationChannel::Property::Rotation, AnimationChannel::Interpolation::Linear,
                {0.0f, 0.4f, 0.4f, 1.0f, 1.7f, 2.0f}, {Q(a), Q(b), Q(a), Q(near), {-b.x, -b.y, -b.z, -b.w}, Q(b)});
    AnimationChannel fresh = c;
    c.Prepare();
    ASSERT_EQ(c.arcs.size(), c.times.size() - 1);
    for (float time = -0.1f; time < 2.2f; time += 0.0137f) {
        const Vector4 got = c.Evaluate(time), want = fresh.Evaluate(time);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof(got)), 0) << time;
    }
}

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/WorldPose.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class WorldPoseTest : public EngineFixture {
protected:
    // A chain of uneven rotations and scales (one axis flat), as a rig under a moved body.
    Transform* Chain(int depth) {
        Transform* t = nullptr;
        for (int i = 0; i < depth; ++i) {
            t = GameObject::Create("Link", t)->transform();
            t->SetLocalPosition(Vector3(0.3f * i + 0.1f, 1.7f - 0.2f * i, -0.45f * i));
            t->SetLocalRotation(Quaternion::Euler(13.0f * i + 7.0f, -31.0f * i, 5.5f * i + 1.0f));
            t->SetLocalScale(i == 2 ? Vector3(1.5f, 0.0f, 0.8f) : Vector3(1.1f, 0.9f + 0.05f * i, 1.0f));
        }
        return t;
    }
};

// Gameplay reads poses through position() and rotation(): the one-walk forms must not differ
// from them by a bit, at the root, down a chain, and past the depth they walk themselves.
TEST_F(WorldPoseTest, MatchesThePlainWalksToTheBit) {
    for (const int depth : {1, 2, 6, 40}) {
        SCOPED_TRACE(depth);
        Transform* leaf = Chain(depth);
        const engine::WorldPose pose = engine::WorldPoseOf(*leaf);
        EXPECT_TRUE(SameBits(pose.position, leaf->position()));
        EXPECT_TRUE(SameBits(pose.rotation, leaf->rotation()));

        Transform* a = GameObject::Create("A", leaf)->transform();
        Transform* b = GameObject::Create("B", leaf)->transform();
        const Vector3 at(4.25f, -1.5f, 0.75f);
        const Quaternion turn = Quaternion::Euler(20.0f, 75.0f, -10.0f);
        a->SetPositionAndRotation(at, turn);
        const uint64_t before = b->changeStamp();
        engine::SetWorldPose(*b, at, turn);
        EXPECT_TRUE(SameBits(a->localPosition(), b->localPosition()));
        EXPECT_TRUE(SameBits(a->localRotation(), b->localRotation()));
        EXPECT_GT(b->changeStamp(), before);
    }
}

}  // namespace
}  // namespace zbtest

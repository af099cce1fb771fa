#include "presentation/pawn_look/ZBBoneTools.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

Transform* Bone(const char* name, Transform* parent, const Vector3& local = Vector3::zero) {
    Transform* t = GameObject::Create(name, parent)->transform();
    t->SetLocalPosition(local);
    return t;
}

using BoneTools = zbtest::EngineFixture;

// Bones pair by name (the ignored letters aside), move under their sources and take the
// animated pose each frame; destroying the tool takes them with it.
TEST_F(BoneTools, CopiedBonesPairByNameAndFollowTheAnimatedArmature) {
    Transform* armature = Bone("Hips", nullptr, Vector3(0, 1, 0));
    Transform* spine = Bone("Spine", armature, Vector3(0, 0.5f, 0));
    Transform* rig = Bone("Rig", nullptr, Vector3(5, 0, 0));
    Transform* ownHips = Bone("Hips_", rig);
    Transform* ownSpine = Bone("_Spine", ownHips, Vector3(0, 0.4f, 0));
    Transform* ownTail = Bone("Tail", ownHips);
    auto* copy = rig->gameObject()->AddComponent<CopyBonesTransform>();
    copy->letters = "_";
    copy->SetAnimatedArmature(armature);

    ASSERT_EQ(copy->bonesToCopy.size(), 2u);
    EXPECT_EQ(copy->bonesToCopy[0].from.Get(), armature);
    EXPECT_EQ(copy->bonesToCopy[0].to.Get(), ownHips);
    EXPECT_EQ(copy->bonesToCopy[1].to.Get(), ownSpine);
    EXPECT_EQ(copy->actualState, "_Spine added");
    EXPECT_EQ(ownSpine->gameObject()->name, "_SpineRig");
    EXPECT_EQ(ownSpine->parent(), spine);
    EXPECT_EQ(ownSpine->localPosition(), Vector3::zero);
    EXPECT_FALSE(ownSpine->gameObject()->activeSelf());
    EXPECT_EQ(ownTail->parent(), ownHips) << "a bone without a namesake stays where it was";

    // A pose the parenting alone would not give: the copy is set in world space each frame.
    ownSpine->SetParent(rig, false);
    armature->SetPositionAndRotation(Vector3(2, 3, 4), Quaternion::Euler(Vector3(0, 90, 0)));
    engine::Lifecycle::RunStartsAndUpdates();
    EXPECT_TRUE(Vector3::Approximately(ownSpine->position(), spine->position(), 1e-5f));
    EXPECT_NEAR(Quaternion::Angle(ownSpine->rotation(), spine->rotation()), 0.0f, 1e-3f);

    const engine::Ref<GameObject> copied = ownSpine->gameObject();
    engine::DestroyImmediate(copy);
    EXPECT_TRUE(!copied.Get() || copied->IsDestroyPending()) << "the copied bones go with the tool";
}

// With no gravity a spring bone at rest stays on its rest axis; pulled down, its tip sags; a
// bone that moves sideways trails behind and swings back.
TEST_F(BoneTools, ASpringBoneRestsOnItsAxisSagsUnderGravityAndTrailsAMove) {
    Transform* body = Bone("Body", nullptr);
    Transform* ear = Bone("Ear", body, Vector3(0, 1, 0));
    auto* spring = ear->gameObject()->AddComponent<DynamicBone>();
    spring->gravity = 0.0f;
    engine::Lifecycle::RunStartsAndUpdates();
    ASSERT_NE(spring->copyInitialTransform.Get(), nullptr);
    EXPECT_EQ(spring->copyInitialTransform->gameObject()->name, "copyRoot_Ear");
    EXPECT_EQ(spring->copyInitialTransform->parent(), body);
    for (int i = 0; i < 10; ++i) spring->Step();
    EXPECT_NEAR(Vector3::Dot(ear->forward(), Vector3::forward), 1.0f, 1e-5f);

    body->SetPosition(Vector3(1, 0, 0));
    spring->Step();
    EXPECT_LT(ear->forward().x, -0.05f) << "the tip is left behind by the move";
    for (int i = 0; i < 200; ++i) spring->Step();
    EXPECT_NEAR(Vector3::Dot(ear->forward(), Vector3::forward), 1.0f, 1e-3f) << "and settles back";

    spring->gravity = 0.75f;
    for (int i = 0; i < 200; ++i) spring->Step();
    EXPECT_LT(ear->forward().y, -0.01f) << "gravity pulls the tip down";
}

// A world scale of 2 doubles the spring's reach.
TEST_F(BoneTools, ASpringBonesReachFollowsItsWorldScale) {
    Transform* body = Bone("Body", nullptr);
    body->SetLocalScale(Vector3(2, 2, 2));
    auto* spring = Bone("Tail", body)->gameObject()->AddComponent<DynamicBone>();
    engine::Lifecycle::RunStartsAndUpdates();
    EXPECT_FLOAT_EQ(spring->scaleFactor, 2.0f);
    EXPECT_FLOAT_EQ(spring->targetDistance, 6.0f);
}

// The target skin gets, bone for bone of the original, the namesake below the root, or none.
TEST_F(BoneTools, CopiedSkeletalDataTakesTheNamesakesBelowTheRoot) {
    Transform* source = Bone("Source", nullptr);
    auto* original = source->gameObject()->AddComponent<engine::SkinnedMeshRenderer>();
    original->bones = {Bone("Hips", source), Bone("Missing", source), Bone("Head", source)};
    Transform* root = Bone("Root", nullptr);
    Transform* hips = Bone("Hips", root);
    Transform* head = Bone("Head", hips);
    auto* target = Bone("Target", nullptr)->gameObject()->AddComponent<engine::SkinnedMeshRenderer>();
    auto* tool = target->gameObject()->AddComponent<ZBCopySkeletalDataFromAsset>();
    tool->originalSkin = original;
    tool->targetSkin = target;
    tool->rootBone = root;
    tool->Apply();
    ASSERT_EQ(target->bones.size(), 3u);
    EXPECT_EQ(target->bones[0].Get(), hips);
    EXPECT_EQ(target->bones[1].Get(), nullptr);
    EXPECT_EQ(target->bones[2].Get(), head);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "presentation/pawn_look/PuppetRig.h"

namespace {

using engine::GameObject;

// Renderers with a material each, and a dissolve on them; frames of a fiftieth of a second.
class Dissolve : public zbtest::PuppetFixture {
protected:
    void SetUp() override {
        PuppetFixture::SetUp();
        body->SetSharedMaterial(NewMaterial("Body"));
        skeleton->SetSharedMaterial(NewMaterial("Bones"));
        skin = GameObject::Create("SkinFX")->AddComponent<DissolveVFX>();
        bonesFx = GameObject::Create("BonesFX")->AddComponent<DissolveVFX>();
    }
    static float Amount(engine::Renderer* r) {
        return r->MaterialAt(0)->properties.GetFloat(DissolveVFX::PROPERTY_DISSOLVE_AMOUNT);
    }
    DissolveVFX* skin = nullptr;
    DissolveVFX* bonesFx = nullptr;
};

TEST_F(Dissolve, DelayedDissolveWaitsThenRunsItsDurationAndStops) {
    skin->_renderers = {body};
    skin->SetDuration(1.5f);
    skin->DissolveAfter(2.0f);
    Frames(100);  // 2 s
    EXPECT_EQ(Amount(body), 0.0f);
    EXPECT_TRUE(skin->dissolving);
    Frames(38);  // 2.76 s
    EXPECT_NEAR(Amount(body), 0.76f / 1.5f, 0.02f);
    Frames(38);  // 3.5 s and a frame: the summed frame times fall a hair short of 3.5
    EXPECT_EQ(Amount(body), 1.0f);
    EXPECT_FALSE(skin->dissolving);
    // The shared material is untouched: the renderer dissolves its own instance.
    EXPECT_EQ(body->sharedMaterial()->properties.GetFloat(DissolveVFX::PROPERTY_DISSOLVE_AMOUNT), 0.0f);
    skin->Reset();
    EXPECT_EQ(Amount(body), 0.0f);
}

TEST_F(Dissolve, BodyDissolveShowsTheSkeletonAndLeavesItWholeWhenAsked) {
    DissolveBodyAndSkeletonFX fx;
    fx.skinDissolveFX = skin;
    fx.skeletonDissolveFX = bonesFx;
    fx.waitBeforeSkinDissolve = 0.2f;
    fx.durationSkinDissolve = 0.4f;
    fx.waitBeforeSkeletonDissolve = 0.2f;
    fx.durationSkeletonDissolve = 0.4f;
    fx.Initialize(meshes->mesh, meshes->skeletonMesh, nullptr);
    EXPECT_FLOAT_EQ(fx.GetFXsDuration(), 1.2f);
    skeleton->gameObject()->SetActive(false);

    struct Case {
        bool dissolveSkeleton;
        float skeletonAmount;
    };
    for (const Case c : {Case{false, 0.0f}, Case{true, 1.0f}}) {
        fx.Initialize(meshes->mesh, meshes->skeletonMesh, nullptr);
        skeleton->gameObject()->SetActive(false);
        puppet->StartRoutine(fx.DissolveBody(meshes->skeletonMesh, c.dissolveSkeleton, true));
        Frames(5);
        EXPECT_FALSE(skeleton->gameObject()->activeSelf());
        Frames(10);  // past the skin's wait
        EXPECT_TRUE(skeleton->gameObject()->activeSelf());
        Frames(60);
        EXPECT_GE(Amount(body), 1.0f);
        EXPECT_EQ(Amount(skeleton) >= 1.0f, c.skeletonAmount >= 1.0f) << c.dissolveSkeleton;
    }

    fx.skeletonDissolveFX = nullptr;
    EXPECT_FLOAT_EQ(fx.GetFXsDuration(), 0.6f);
}

TEST_F(Dissolve, ZeroDurationDissolvesAtOnce) {
    skin->SetDuration(0.0f);
    skin->_renderers = {body};
    skin->DissolveAfter(0.0f);
    Frames(1);
    EXPECT_EQ(Amount(body), 1.0f);  // an infinite rate counts as done at once
}

}  // namespace

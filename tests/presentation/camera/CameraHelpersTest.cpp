/*
 * Tests two small camera helpers on objects built by hand: the billboard that turns with the main
 * camera, and the island transition that plays a clip with a sound. Each acts on its own
 * component's fields; Frames runs the billboard's updates, while the transition is called directly
 * and checked at once.
 */
#include "presentation/camera/ZBCameraHelpers.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "support/AudioRig.h"
#include "support/PawnAnimRig.h"

namespace {

using engine::Vector3;

class CameraHelpers : public zbtest::AudioRig {
protected:
    void TearDown() override {
        // The clip library is shared between tests, so it is emptied to keep one test's clips out
        // of the next.
        engine::ClipLibrary::Clear();
        AudioRig::TearDown();
    }
};

// A billboard faces the main camera every frame, also after the camera turns.
TEST_F(CameraHelpers, ABillboardTurnsItsBackToTheCamerasGazeEveryFrame) {
    engine::GameObject* eye = engine::GameObject::Create("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform()->SetRotation(engine::Quaternion::Euler(Vector3(30.0f, 45.0f, 0.0f)));
    engine::GameObject* sign = engine::GameObject::Create("Sign");
    // Starts with a roll of 80 degrees, so that the upright check below cannot pass unless the
    // billboard turns it.
    sign->transform()->SetRotation(engine::Quaternion::Euler(Vector3(0.0f, 10.0f, 80.0f)));
    sign->AddComponent<ZBLookAtCamera>();
    for (const Vector3& euler : {Vector3(30.0f, 45.0f, 0.0f), Vector3(-10.0f, 200.0f, 0.0f)}) {
        eye->transform()->SetRotation(engine::Quaternion::Euler(euler));
        Frames(1);
        EXPECT_NEAR(Vector3::Dot(sign->transform()->forward(), -eye->transform()->forward()), 1.0f, 1e-4f);
        // The direction alone would leave the roll about it free; matching the up axes settles it.
        EXPECT_NEAR(Vector3::Dot(sign->transform()->up(), eye->transform()->up()), 1.0f, 1e-4f) << "kept upright";
    }
}

// The island transport plays its clip and one of its sounds, whatever the event passes.
TEST_F(CameraHelpers, TheIslandTransportPlaysItsClipAndASound) {
    engine::GameObject* go = engine::GameObject::Create("Islands");
    auto* fade = go->AddComponent<ZBFadeIslandsController>();
    fade->animPlayer = go->AddComponent<engine::AnimationPlayer>();
    fade->moveToIslands = zbtest::At(zbtest::StillClip("moveToIslands", 1.0f));
    fade->islandTransport = Controller("Whoosh");
    fade->PlayTransitionAnimation(7.0f);
    const engine::AnimationState* state = fade->animPlayer->currentState();
    ASSERT_NE(state, nullptr);
    // Searched for within the name, so the state may carry more than the clip's own name.
    EXPECT_NE(state->name().find("moveToIslands"), std::string::npos) << state->name();
    EXPECT_TRUE(fade->islandTransport->IsPlaying());

    fade->animPlayer = nullptr;  // no player: the sound alone
    // Silences the first call's sound, so that the last check can pass only through the second
    // call.
    fade->islandTransport->Stop();
    fade->PlayTransitionAnimation(0.0f);
    EXPECT_TRUE(fade->islandTransport->IsPlaying());
}

}  // namespace

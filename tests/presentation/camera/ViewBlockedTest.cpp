/*
 * Checks how a wall between the camera and the framed point is faded out and later given its own
 * look back. Two clocks are driven by hand: Tick on the view-blocked controller runs the checks
 * that start or end a fade, and Step on the wall's fadeable object moves that fade along. A test
 * therefore ticks first, then steps, and reads the outcome from the fadeable's state, the
 * renderer's shared material and the alpha in its property block. The rig's target count is
 * written directly, so no framing pass has to run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "presentation/camera/ZBCameraController.h"
#include "presentation/camera/ZBCameraViewBlockedController.h"
#include "presentation/camera/ZBFadeableObject.h"
#include "support/DormantRoot.h"

namespace {

using engine::Vector3;

// A rig looking down +z at the origin with a wall between, which fades while it blocks.
class ViewBlockedTest : public zbtest::DormantRootFixture {
protected:
    void SetUp() override {
        DormantRootFixture::SetUp();
        engine::GameObject* rigObject = engine::GameObject::Create("Rig");
        engine::GameObject* eye = engine::GameObject::Create("Cam");
        eye->transform()->SetParent(rigObject->transform(), false);
        eye->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<ZBCameraController>();
        blocked = rigObject->AddComponent<ZBCameraViewBlockedController>();
        rig->viewBlockedController = blocked;
        rig->distance = 20.0f;
        rig->Init(root_);

        original.SetColor(engine::Color(1, 0, 0, 1));
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        // Kept inactive until the renderer list and the fade material are filled in, so that the
        // fadeable wakes with both in place.
        wall->SetActive(false);
        wall->transform()->SetPosition({0, 0, -10});
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->size = Vector3(4, 4, 1);
        renderer = wall->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(&original);
        fadeable = wall->AddComponent<ZBFadeableObject>();
        fadeable->_renderers.emplace_back(renderer);
        fadeable->templateFadeMaterial = &fade;
        wall->SetActive(true);
        // The wall has just been moved and enabled; the physics side needs its new pose before the
        // first Tick looks for blockers.
        engine::Physics::SyncTransforms();
    }
    float Alpha() {
        engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.properties.GetColor(engine::Material::BaseColorId()).a;
    }
    // Steps the fade alone, without any blocker check: Frames(0.5f) makes five steps of 0.1 s.
    void Frames(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f) fadeable->Step(0.1f);
    }

    ZBCameraController* rig = nullptr;
    ZBCameraViewBlockedController* blocked = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    ZBFadeableObject* fadeable = nullptr;
    engine::Material original, fade{engine::ShaderKind::Transparent};
};

TEST_F(ViewBlockedTest, ABlockerFadesOnceWhileHitAndFadesBackToItsOwnMaterial) {
    rig->totalTargets = 1;  // as if the last framing counted a pawn
    rig->centerOfMass = Vector3(0, 0, 0);
    blocked->Tick(0.1f);  // the first call checks at once
    EXPECT_EQ(fadeable->matState, ZBFadeableObject::MaterialState::Fading);
    EXPECT_EQ(renderer->sharedMaterial(), &fade);
    Frames(1.0f);
    EXPECT_EQ(fadeable->matState, ZBFadeableObject::MaterialState::Faded);
    EXPECT_NEAR(Alpha(), 0.33f, 0.05f);
    for (int i = 0; i < 10; ++i) blocked->Tick(0.1f);  // checked again: stays faded
    EXPECT_EQ(fadeable->matState, ZBFadeableObject::MaterialState::Faded);

    rig->totalTargets = 0;  // nothing counted: blockers of the last check fade back
    // The ticks add up to 0.6 s, enough to take in another check. They leave the fade at its
    // start, since no Step runs here.
    for (int i = 0; i < 6; ++i) blocked->Tick(0.1f);
    EXPECT_EQ(fadeable->matState, ZBFadeableObject::MaterialState::Reseting);
    Frames(0.5f);
    EXPECT_EQ(fadeable->matState, ZBFadeableObject::MaterialState::Reseting);  // 0.8 s to come back
    // With the 0.5 s before, this makes 1.1 s, past the 0.8 s that the way back takes.
    Frames(0.6f);
    EXPECT_EQ(fadeable->matState, ZBFadeableObject::MaterialState::Original);
    EXPECT_EQ(renderer->sharedMaterial(), &original);
}

TEST_F(ViewBlockedTest, ABlockerSwitchedOffWhileFadedComesBackWhole) {
    rig->totalTargets = 1;
    blocked->Tick(0.1f);
    Frames(1.0f);
    fadeable->gameObject()->SetActive(false);
    rig->totalTargets = 0;
    for (int i = 0; i < 6; ++i) blocked->Tick(0.1f);
    EXPECT_EQ(fadeable->matState, ZBFadeableObject::MaterialState::Faded);  // not reset while off
    // No Step follows, so the return to the original material has to happen on activation itself.
    fadeable->gameObject()->SetActive(true);
    EXPECT_EQ(fadeable->matState, ZBFadeableObject::MaterialState::Original);
    EXPECT_EQ(renderer->sharedMaterial(), &original);
}

}  // namespace

#pragma once
// A running application with no scene, and a hand-built puppet: a body renderer, a skeleton
// renderer, head and spine aim constraints and recording stand-ins for the wrapper and the body
// effects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RigConstraints.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "presentation/effects/DissolveVFX.h"
#include "presentation/pawn_look/CharacterBonesParts.h"
#include "presentation/pawn_look/CharacterClothesController.h"
#include "presentation/pawn_look/CharacterMeshParts.h"
#include "presentation/pawn_look/DroppableVisualItem.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"

namespace zbtest {

constexpr float kPuppetFrame = 1.0f / 50.0f;

// Every call the puppet makes on its parts, in order.
struct PuppetCalls {
    std::vector<std::string> log;
    float amountSide = 99.0f;
};

class FakeAnimPlayer : public engine::Behaviour, public iZBPuppetAnimPlayer {
    ZB_TYPE(FakeAnimPlayer, engine::Behaviour)
public:
    PuppetCalls* calls = nullptr;
    bool manual = false;
    bool UpdatingAnimationManually() const override { return manual; }
    void SetAnimatorEnabled(bool on) override { Note(on ? "AnimatorOn" : "AnimatorOff"); }
    void SetRagdollPose() override { Note("SetRagdollPose"); }
    void InitiateGetUpAnimation(bool) override { Note("GetUp"); }
    void PlayReveal() override { Note("PlayReveal"); }
    void VerifyControll() override { Note("VerifyControll"); }
    void Init(bool) override { Note("AnimInit"); }
    void ActiveLocomotion() override { Note("ActiveLocomotion"); }
    void SetAmountSide(float side) override { calls->amountSide = side; }
    void ReceiveBigGuyAttackTrigger() override { Note("BigGuy"); }

private:
    void Note(const char* what) { calls->log.emplace_back(what); }
};

class FakeBodyFX : public engine::Behaviour, public iZBPuppetBodyFX {
    ZB_TYPE(FakeBodyFX, engine::Behaviour)
public:
    PuppetCalls* calls = nullptr;
    DissolveBodyAndSkeletonFX dissolve;
    void Init(ZBPawnPuppet&) override { Note("FxInit"); }
    void ResetBody(ZBPawnPuppet&) override { Note("FxResetBody"); }
    void LateTick() override {}
    void ReactHitFX(ZBDamageFrom from) override { Note("HitFX " + std::to_string(static_cast<int>(from))); }
    void ShowSquashedFaceFX(ZBPawnType type, const engine::Vector3&) override {
        Note("Squash " + std::to_string(static_cast<int>(type)));
    }
    void SetKnockedFX(bool on) override { Note(on ? "KnockedOn" : "KnockedOff"); }
    void ShowBloodFXInContactPoint(const engine::Vector3&, const engine::Vector3&) override { Note("Blood"); }
    void ShowPopOnDeadParticles(ZBPawnType) override { Note("Pop"); }
    void ShowAshVFX() override { Note("Ash"); }
    void ClearPowerUpParticles() override { Note("ClearPowerUps"); }
    void DissolveBody(bool dissolveSkeleton, bool showSkeleton) override {
        Note(std::string("Dissolve ") + (dissolveSkeleton ? "1" : "0") + (showSkeleton ? "1" : "0"));
    }
    void FlattenBody(ZBPawnPuppet&, float) override { Note("Flatten"); }
    DissolveBodyAndSkeletonFX& BodyDissolve() override { return dissolve; }
    void ShowBirthFX() override { Note("Birth"); }
    void SetSmokeFX(bool on) override { Note(on ? "SmokeOn" : "SmokeOff"); }
    void ShowOnFireFX() override { Note("Fire"); }
    void ShowOverheatSmokeFX() override { Note("OverheatSmoke"); }
    void ShowOverColdFX() override { Note("Cold"); }

private:
    void Note(std::string what) { calls->log.push_back(std::move(what)); }
};

class PuppetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
        root_ = engine::GameObject::Create("Puppet");
        puppet = root_->AddComponent<ZBPawnPuppet>();
        meshes = root_->AddComponent<CharacterMeshParts>();
        bones = root_->AddComponent<CharacterBonesParts>();
        anim = root_->AddComponent<FakeAnimPlayer>();
        fx = root_->AddComponent<FakeBodyFX>();
        anim->calls = fx->calls = &calls;
        engine::GameObject* hips = engine::GameObject::Create("Hips", root_->transform());
        engine::GameObject::Create("Spine", hips->transform());
        bones->_root = hips->transform();
        bones->_root2 = hips->transform();
        body = engine::GameObject::Create("Body", root_->transform())->AddComponent<engine::MeshRenderer>();
        skeleton = engine::GameObject::Create("Skeleton", root_->transform())->AddComponent<engine::MeshRenderer>();
        meshes->mesh.completeBody = {body};
        meshes->skeletonMesh.completeBody = {skeleton};
        engine::GameObject* rig = engine::GameObject::Create("Rig", root_->transform());
        head = rig->AddComponent<engine::MultiAimConstraint>();
        spine = engine::GameObject::Create("SpineAim", rig->transform())->AddComponent<engine::MultiAimConstraint>();
        aimTarget = engine::GameObject::Create("AimTarget")->transform();
        puppet->headIKAim = head;
        puppet->spineIKAim = spine;
        puppet->ikAimTransform = aimTarget;
        puppet->_animPlayer = anim;
        puppet->_visualFXControl = fx;
        puppet->_meshBodyParts = meshes;
        puppet->_bonesBodyParts = bones;
    }
    void TearDown() override { engine::Application::End(); }

    engine::Material* NewMaterial(const std::string& name) {
        materials_.push_back(std::make_unique<engine::Material>());
        materials_.back()->name = name;
        return materials_.back().get();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Application::RunFrame(kPuppetFrame);
    }

    PuppetCalls calls;
    ZBPawnPuppet* puppet = nullptr;
    CharacterMeshParts* meshes = nullptr;
    CharacterBonesParts* bones = nullptr;
    FakeAnimPlayer* anim = nullptr;
    FakeBodyFX* fx = nullptr;
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* skeleton = nullptr;
    engine::MultiAimConstraint* head = nullptr;
    engine::MultiAimConstraint* spine = nullptr;
    engine::Transform* aimTarget = nullptr;

private:
    engine::GameObject* root_ = nullptr;
    std::vector<std::unique_ptr<engine::Material>> materials_;
};

}  // namespace zbtest

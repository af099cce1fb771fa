/*
 * Runs the host AI component and the grenade-throwing behaviour beside it on one pawn, step by
 * step. The host searches for a target by physics layer and switches between idle and attack,
 * while the behaviour throws copies of an inactive model grenade. The tests call the host's update
 * by hand and observe its state, its target and the active grenades found in the scene. The
 * throwing tests depend on the exact number of updates, because the first one only finds the
 * target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ZBBaseAI.h"
#include "ai/ZBGranadierAI.h"
#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "pawns/ZBGranade.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Each update is given this same step, so five of them add up to 2.5.
constexpr float kStep = 0.5f;

// A grenadier pawn at the origin throwing from a point above it, and an inactive grenade to copy.
class Grenadier : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Lets physics queries see moved transforms at once, so the tests can move a pawn and
        // search without a sync call.
        engine::Physics::autoSyncTransforms = true;
        GameObject* grenade = GameObject::Create("Grenade");
        grenade->SetActive(false);
        grenade->AddComponent<engine::Rigidbody>();
        grenade->AddComponent<engine::SphereCollider>()->radius = 0.2f;
        grenadeModel_ = grenade->AddComponent<ZBGranade>();

        self_ = MakePawn("Grenadier", {0.0f, 0.0f, 0.0f});
        // A child of the pawn, so the throwing point moves along with it.
        GameObject* point = GameObject::Create("Point", self_->transform());
        point->transform()->SetPosition({0.0f, 2.0f, 0.5f});
        // The behaviour is on the object before the host is added, so a host that looks for it on
        // being added finds it.
        ai_ = self_->gameObject()->AddComponent<ZBGranadierAI>();
        ai_->granade = grenadeModel_;
        ai_->point = point->transform();
        // Targets at 3 units are inside this range; the one moved to 20 is outside.
        ai_->distanceToAttack = 5.0f;
        ai_->damage = 3.0f;
        host_ = self_->gameObject()->AddComponent<ZBBaseAI>();
        host_->pawn = self_;
        host_->layerTarget = LayerMaskOf({ZBLayer::Pawn});
    }

    static ZBPawn* MakePawn(const std::string& name, const Vector3& feet) {
        GameObject* go = GameObject::Create(name);
        go->layer = ZBLayer::Pawn;
        go->transform()->SetPosition(feet);
        // Raised by 1 so that the object's origin is at the pawn's feet.
        go->AddComponent<engine::CapsuleCollider>()->center = {0.0f, 1.0f, 0.0f};
        ZBPawn* pawn = zbtest::CompletePawn(*go);
        pawn->SetPhysicPosition(feet);
        return pawn;
    }

    // Sets the transform and the pawn's own physics position together, so that code reading either
    // one sees the same place.
    static void MoveTo(ZBPawn* pawn, const Vector3& feet) {
        pawn->transform()->SetPosition(feet);
        pawn->SetPhysicPosition(feet);
    }

    // Thrown copies only: the model stays inactive.
    static std::vector<ZBGranade*> Thrown() {
        std::vector<ZBGranade*> all;
        engine::SceneManager::FindObjectsOfType<ZBGranade>(all);
        return all;
    }

    ZBGranade* grenadeModel_ = nullptr;
    ZBPawn* self_ = nullptr;
    ZBGranadierAI* ai_ = nullptr;
    ZBBaseAI* host_ = nullptr;
};

TEST_F(Grenadier, TheHostHandsItselfToTheBehaviourOnItsObject) {
    // The cast turns the component pointer into the interface pointer the host stores, so that
    // like is compared with like.
    EXPECT_EQ(host_->aIPawn, static_cast<IAIPawn*>(ai_));
    EXPECT_EQ(ai_->ownerAi, host_);
    EXPECT_EQ(host_->state, StateAI::Idle);
}

TEST_F(Grenadier, FindsTheFirstLivePawnInRangeButNeverItself) {
    EXPECT_EQ(host_->FindTarget(5.0f), nullptr) << "its own capsule is in range";

    // Each candidate added from here on must be passed over for a different reason, and all of
    // them stay in the scene.
    GameObject* rock = GameObject::Create("Rock");
    rock->layer = ZBLayer::Pawn;
    rock->transform()->SetPosition({1.0f, 0.0f, 0.0f});
    rock->AddComponent<engine::SphereCollider>();
    EXPECT_EQ(host_->FindTarget(5.0f), nullptr) << "a collider of no pawn";

    ZBPawn* deadPawn = MakePawn("Dead", {2.0f, 0.0f, 0.0f});
    deadPawn->lifeController->dead = true;
    EXPECT_EQ(host_->FindTarget(5.0f), nullptr);

    ZBPawn* far = MakePawn("Far", {9.0f, 0.0f, 0.0f});
    EXPECT_EQ(host_->FindTarget(5.0f), nullptr);
    // The rock, the dead pawn and the searcher itself are all nearer than 9 units, so returning
    // this pawn shows that they are skipped and do not end the search.
    EXPECT_EQ(host_->FindTarget(10.0f), far);

    host_->layerTarget = LayerMaskOf({ZBLayer::Ground});
    EXPECT_EQ(host_->FindTarget(10.0f), nullptr) << "only the target layers are searched";
}

TEST_F(Grenadier, DistanceAndDirectionAreHorizontal) {
    // Horizontally 3 and 4 give a distance of 5. With the height of 7 included it would be about
    // 8.6.
    ZBPawn* target = MakePawn("Target", {3.0f, 7.0f, 4.0f});
    EXPECT_EQ(host_->DistanceToPawn(), 0.0f) << "no target yet";
    host_->currTargetAttack = target;
    EXPECT_FLOAT_EQ(host_->DistanceToPawn(), 5.0f);
    // The direction is not normalised: it keeps its length of 5 and only loses its height.
    const Vector3 d = host_->DirectionToPawn();
    EXPECT_EQ(d.x, 3.0f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_EQ(d.z, 4.0f);
}

TEST_F(Grenadier, ThrowsOnTheFifthStepAfterFindingATargetThenEveryFifth) {
    ZBPawn* target = MakePawn("Target", {3.0f, 0.0f, 0.0f});
    // This update only finds the target and enters the attack state. The steps below are counted
    // from the next one.
    host_->IUpdated(kStep);
    ASSERT_EQ(host_->state, StateAI::Attack);
    ASSERT_EQ(host_->currTargetAttack.Get(), target);

    std::vector<int> throwSteps;
    for (int step = 1; step <= 10; ++step) {
        // A step counts as a throw when the number of grenades in the scene rises during it.
        const size_t before = Thrown().size();
        host_->IUpdated(kStep);
        if (Thrown().size() > before) throwSteps.push_back(step);
    }
    EXPECT_EQ(throwSteps, (std::vector<int>{5, 10}));

    const ZBGranade* grenade = Thrown().front();
    EXPECT_EQ(grenade->owner.Get(), self_);
    EXPECT_EQ(grenade->damage, 3.0f);
    // Nothing here steps the physics, so the copy still stands where it was released and only its
    // velocity shows the throw.
    EXPECT_EQ(grenade->transform()->position(), ai_->point->position());
    EXPECT_TRUE(grenade->gameObject()->activeSelf());
    EXPECT_GT(grenade->rb->velocity().x, 0.0f) << "thrown towards the target";
}

TEST_F(Grenadier, AGrenadeDueAsTheTargetLeavesIsStillThrownThenItIdles) {
    ZBPawn* target = MakePawn("Target", {3.0f, 0.0f, 0.0f});
    host_->IUpdated(kStep);
    // Four steps, one short of the throw.
    for (int step = 1; step <= 4; ++step) host_->IUpdated(kStep);
    ASSERT_TRUE(Thrown().empty());

    MoveTo(target, {20.0f, 0.0f, 0.0f});
    // The fifth step does both: the grenade that is due goes out, and the target, now 20 units
    // away, is dropped.
    host_->IUpdated(kStep);
    EXPECT_EQ(Thrown().size(), 1u);
    EXPECT_EQ(host_->state, StateAI::Idle);
    EXPECT_EQ(host_->currTargetAttack.Get(), nullptr);

    host_->IUpdated(kStep);
    EXPECT_EQ(host_->state, StateAI::Idle);
    MoveTo(target, {3.0f, 0.0f, 0.0f});
    host_->IUpdated(kStep);
    EXPECT_EQ(host_->state, StateAI::Attack) << "idle searches again every step";
}

TEST_F(Grenadier, WithoutABehaviourTheHostDoesNothing) {
    GameObject* go = GameObject::Create("Bare");
    auto* bare = go->AddComponent<ZBBaseAI>();
    EXPECT_EQ(bare->aIPawn, nullptr);
    // This host has no pawn either, so the update must cope with neither being set.
    bare->IUpdated(kStep);
    EXPECT_EQ(bare->state, StateAI::Idle);
}

}  // namespace

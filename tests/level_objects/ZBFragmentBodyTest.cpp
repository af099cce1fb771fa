/*
 * Breaks a crate into flying pieces when a hazard touches it, and checks who may break it, how the
 * pieces move and how the next round restores it. The fixture builds the crate, its pieces and two
 * stand-alone meshes, then calls Init(). A test writes a contact into the collisions controller
 * and runs FixedTick(), which reads that contact and swaps the whole mesh for the broken one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "level_objects/ZBFragmentBody.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "support/EngineFixture.h"
#include "support/TestStep.h"

namespace fragment_body_test {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;

// A crate of eight pieces around its centre, with a contact finder the test fills by hand.
class FragmentBody : public zbtest::EngineFixture {
protected:
    FragmentBody() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("Crate");
        go->transform()->SetPosition(Vector3(4, 1, 4));
        target_ = go->AddComponent<ZBTarget>();
        target_->configs.updateCollisions = false;
        auto* finder = go->AddComponent<ZBTargetsCollisionsController>();
        finder->thisTarget = target_;
        target_->collisionsController = finder;
        body_ = go->AddComponent<ZBFragmentBody>();
        body_->target = target_;
        whole_ = GameObject::Create("Whole");
        broken_ = GameObject::Create("Broken");
        body_->simpleMesh = whole_;
        body_->mainFragmentMesh = broken_;
        for (int i = 0; i < 8; ++i) {
            GameObject* piece = GameObject::Create("Piece");
            piece->transform()->SetParent(go->transform());
            // Pieces alternate between x -0.5 and 0.5 and rise by 0.25 each. None sits at the
            // crate's centre, so each has a direction to be thrown in.
            piece->transform()->SetLocalPosition(Vector3(i % 2 ? 0.5f : -0.5f, 0.25f * static_cast<float>(i), 0));
            piece->AddComponent<engine::Rigidbody>();
            body_->chieldFragments.emplace_back(piece->AddComponent<ZBFragmentChield>());
        }
        body_->Init();
    }

    // Without a life the hazard's hazzardLifeController is left unset, which is the case that must
    // not break the crate.
    ZBPhysicsHazard* MakeHazard(bool withLife) {
        GameObject* go = GameObject::Create("Boulder");
        auto* target = go->AddComponent<ZBTarget>();
        auto* hazard = go->AddComponent<ZBPhysicsHazard>();
        hazard->thisTarget = target;
        if (withLife) {
            auto* life = go->AddComponent<ZBLifeController>();
            life->currentLife = 10;
            hazard->hazzardLifeController = life;
        }
        return hazard;
    }

    // Replaces the whole contact list, so contacts from an earlier step do not linger. The crate
    // is given only the target and has to find the hazard from it.
    void Touch(ZBPhysicsHazard* hazard) {
        target_->collisionsController->newContacts = {engine::Ref<ZBTarget>(hazard->thisTarget.Get())};
    }

    // A thrown piece is one whose body is no longer kinematic. The result follows the order of
    // chieldFragments, so two rounds can be compared piece by piece.
    std::vector<bool> Flying() const {
        std::vector<bool> out;
        for (const auto& ref : body_->chieldFragments) out.push_back(!ref->rbChield->isKinematic);
        return out;
    }

    ZBTarget* target_ = nullptr;
    ZBFragmentBody* body_ = nullptr;
    GameObject* whole_ = nullptr;
    GameObject* broken_ = nullptr;
};

TEST_F(FragmentBody, AHazardThatTouchesItDiesAndThrowsSomePiecesOutward) {
    // Checked first, so that the swapped meshes below can only come from the touch.
    ASSERT_TRUE(whole_->activeSelf());
    ASSERT_FALSE(broken_->activeSelf());
    ZBPhysicsHazard* boulder = MakeHazard(true);
    Touch(boulder);
    body_->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(boulder->hazzardLifeController->IsDead());
    EXPECT_FALSE(whole_->activeSelf());
    EXPECT_TRUE(broken_->activeSelf());
    int flying = 0;
    for (const auto& ref : body_->chieldFragments) {
        const engine::Rigidbody& rb = *ref->rbChield;
        if (rb.isKinematic) continue;
        ++flying;
        // The speed grows with the distance from the centre: the piece at offset (0.5, 0.25, 0)
        // leaves at (1.5, 0.75, 0). No physics step has run, so the pieces are still where they
        // started.
        const Vector3 out = rb.position() - body_->transform()->position();
        EXPECT_NEAR(Vector3::Distance(rb.velocity(), 3.0f * out), 0.0f, 1e-4f);
    }
    EXPECT_GE(flying, 1);
    EXPECT_LT(flying, 8);  // at most seven draws

    // The next round puts every piece back and draws the same pieces again.
    const std::vector<bool> first = Flying();
    // The pattern has to be saved before this call, which makes every piece kinematic again.
    // ReactionFragments() then breaks the crate without a contact, and the same pieces must fly,
    // so the draw may not carry on from the last round.
    body_->ReStart();
    EXPECT_TRUE(whole_->activeSelf());
    for (bool f : Flying()) EXPECT_FALSE(f);
    body_->ReactionFragments();
    EXPECT_EQ(Flying(), first);
}

// Two contacts that must be ignored: a target with no hazard on its object, then a hazard without
// a life controller. One crate serves for both, since the first leaves it whole.
TEST_F(FragmentBody, OnlyHazardsWithALifeBreakIt) {
    GameObject* pawnLike = GameObject::Create("NotAHazard");
    target_->collisionsController->newContacts = {engine::Ref<ZBTarget>(pawnLike->AddComponent<ZBTarget>())};
    body_->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(whole_->activeSelf());

    Touch(MakeHazard(false));
    body_->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(whole_->activeSelf());
}

}  // namespace

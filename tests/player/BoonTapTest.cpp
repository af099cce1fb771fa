/*
 * Follows a queued boon from ActiveBoon to its end on the lane level. A tap that misses leaves the
 * boon queued and unspent; a tap on a fitting target takes one from the inventory and records the
 * transaction context and the last used type. waitToEndBoon outlasts the boon itself, so the tests
 * run further frames before expecting it to clear.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/physics/Collider.h"
#include "player/GoalTestRig.h"
#include "player/TapTestRig.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBLifeController.h"
#include "player/ZBBoonsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBTransaction.h"

namespace {

using engine::Vector3;

// The lane level's round spawner made tappable, and a player holding two reinforcements.
class BoonTapTest : public zbtest::TapRig {
protected:
    void SetUp() override {
        // The level's start reads the player's currencies: validated against the bundled list
        // (which the level loads from), whatever an earlier test left the resources at.
        engine::Resources::SetDataRoot(ZB_DATA_DIR);
        engine::Resources::ClearCache();
        profile_.inventory.Validate();
        TapRig::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the code below would use members that may not be set.
        if (HasFatalFailure()) return;
        boons_ = gm_->boonManager.Get();
        ASSERT_NE(boons_, nullptr);
        gm_->handedProfile = &profile_;
        boons_->Init(gm_);  // again, with the root's profile now handed
        auto* box = spawner_->gameObject()->AddComponent<engine::BoxCollider>();
        box->size = Vector3(2.0f, 2.0f, 2.0f);
        // The context id is shared static state; clearing it ensures that the ids checked later
        // come from this test's own spending.
        ZBTransaction::Reset();
        profile_.inventory.SetBoons(BoonsType::reinforcements, 2);
    }

    // Tests compare this count before and after a tap, so pawns already in play do not matter.
    int PawnsInPlay() const {
        int count = 0;
        for (int i = 0; i < pawns_->numPawns; ++i) count += pawns_->IsPawnInPlay(i) ? 1 : 0;
        return count;
    }

    ZBBoonsManager* boons_ = nullptr;
    ZBPlayerProfile profile_;
    // Declared after profile_ so that it is built once the profile exists and destroyed before it.
    ZBPlayerProfile::ScopedCurrent current_{profile_};
};

TEST_F(BoonTapTest, AReinforcementWaitsForASpawnerTapThenReleasesOneBasicPawn) {
    const int before = PawnsInPlay();
    boons_->ActiveBoon(BoonsType::reinforcements);
    ASSERT_TRUE(boons_->waitToEndBoon);

    // A tap beside the spawner keeps the boon queued (and the taps held).
    Tap(Vector3(16.0f, 1.0f, 2.0f));
    EXPECT_TRUE(boons_->boonIsActive(BoonsType::reinforcements));
    EXPECT_EQ(PawnsInPlay(), before);

    Tap(spawner_->transform()->position());
    EXPECT_EQ(PawnsInPlay(), before + 1);
    EXPECT_FALSE(boons_->boonIsActive(BoonsType::reinforcements));
    EXPECT_EQ(boons_->lastUsedBoonType, BoonsType::reinforcements);
    EXPECT_EQ(ZBTransaction::contextId(), "spend_reinforcements_boon");
    // One of the two is left, so the missed tap cost nothing.
    EXPECT_EQ(profile_.inventory.GetBoons(BoonsType::reinforcements), 1);
    EXPECT_TRUE(boons_->waitToEndBoon);
    zbtest::RunSeconds(0.6f, kFrame);
    EXPECT_FALSE(boons_->waitToEndBoon);
}

TEST_F(BoonTapTest, AThunderboltStrikesTheTappedHazardAndIsSpentOnce) {
    profile_.inventory.SetBoons(BoonsType::thunderbolt, 1);
    engine::GameObject* go = Keep(engine::GameObject::Create("Pendulum"));
    go->layer = ZBLayer::PhysicsObject;
    go->transform()->SetPosition(Vector3(12.0f, 1.0f, 2.0f));
    // Spans x 11 to 13 around the object, so the tap at x 16 misses it and the one at x 12 hits
    // its centre.
    go->AddComponent<engine::BoxCollider>()->size = Vector3(2.0f, 2.0f, 2.0f);
    auto* hazard = go->AddComponent<ZBPhysicsHazard>();
    // The strike is observed through this controller's dead flag, so the hazard needs one of its
    // own.
    hazard->hazzardLifeController = go->AddComponent<ZBLifeController>();
    boons_->ActiveBoon(BoonsType::thunderbolt);

    Tap(Vector3(16.0f, 1.0f, 2.0f));  // nothing there: still queued
    EXPECT_TRUE(boons_->boonIsActive(BoonsType::thunderbolt));
    Tap(Vector3(12.0f, 1.0f, 2.0f));
    EXPECT_FALSE(boons_->boonIsActive(BoonsType::thunderbolt));
    EXPECT_EQ(ZBTransaction::contextId(), "spend_thunderbolt_boon");
    EXPECT_EQ(profile_.inventory.GetBoons(BoonsType::thunderbolt), 0);
    EXPECT_EQ(boons_->lastUsedBoonType, BoonsType::thunderbolt);
    // The boon is spent at the tap, but the kill is checked after 0.6 seconds of frames and the
    // end of the wait after another 0.6.
    zbtest::RunSeconds(0.6f, kFrame);
    EXPECT_TRUE(hazard->hazzardLifeController->dead);
    zbtest::RunSeconds(0.6f, kFrame);
    EXPECT_FALSE(boons_->waitToEndBoon);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "level_objects/ZBHarpieHazzard.h"
#include "level_objects/ZBHarpiesZone.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace harpies_zone_test {

using engine::GameObject;
using engine::Vector3;

constexpr float kDt = 0.02f;

// A zone box of 20 x 2 x 20 on the ground, its flock's spawn line 10 up, and harpies that turn
// and climb in one step and fly 10 units a second.
class HarpiesZone : public zbtest::EngineFixture {
protected:
    HarpiesZone() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* harpy = GameObject::Create("Harpy");
        auto* target = harpy->AddComponent<ZBTarget>();
        auto* knock = harpy->AddComponent<ZBKnockback>();
        knock->thisTarget = target;
        target->knockback = knock;
        target->lifeController = harpy->AddComponent<ZBLifeController>();
        template_ = harpy->AddComponent<ZBHarpieHazzard>();
        template_->myTargetComp = target;
        template_->rotationSpeed = 50.0f;
        template_->moveSpeed = 10.0f;
        template_->goToWaitingAltitudeSpeed = 50.0f;
        template_->waitingAltitude = 10.0f;
        template_->endDistance = 5.0f;
        template_->endAltitude = 10.0f;
        template_->forceToApplyOnThrowingTarget = 7;
        template_->ragdollTimeAmount = 3;
        harpy->SetActive(false);

        GameObject* zoneObject = GameObject::Create("Zone");
        auto* box = zoneObject->AddComponent<engine::BoxCollider>();
        box->size = Vector3(20.0f, 2.0f, 20.0f);
        box->center = Vector3(0.0f, 1.0f, 0.0f);
        box->isTrigger = true;
        auto* zoneTarget = zoneObject->AddComponent<ZBTarget>();
        zoneTarget->targetCollider = box;
        zoneTarget->collisionsController = zoneObject->AddComponent<ZBTargetsCollisionsController>();
        zone_ = zoneObject->AddComponent<ZBHarpiesZone>();
        zone_->targetComp = zoneTarget;
        zone_->harpieTemplate = template_;
        GameObject* spawn = GameObject::Create("Spawn");
        spawn->transform()->SetPosition({0.0f, 10.0f, 0.0f});
        zone_->harpiesSpawnPoint = spawn->transform();
    }

    ZBPawn& Victim(const std::string& name, const Vector3& at) {
        ZBPawn* pawn = zbtest::MakeCompletePawn(name);
        pawn->SetPosition(at, true);
        auto* knock = pawn->gameObject()->AddComponent<ZBKnockback>();
        knock->thisTarget = pawn->thisTarget;
        pawn->thisTarget->knockback = knock;
        return *pawn;
    }

    ZBHarpieHazzard& Harpy(int i) { return *zone_->allHarpies.at(static_cast<size_t>(i)).Get(); }

    ZBHarpieHazzard* template_ = nullptr;
    ZBHarpiesZone* zone_ = nullptr;
};

TEST_F(HarpiesZone, LinesTheFlockUpFromTheSpawnPoint) {
    zone_->harpiesSpawnPoint->SetRotation(engine::Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    zone_->harpiesAmount = 3;
    zone_->harpiesSpacing = Vector3(2.0f, 0.0f, 1.0f);
    zone_->Init();
    ASSERT_EQ(zone_->allHarpies.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const float f = static_cast<float>(i);
        EXPECT_EQ(Harpy(i).transform()->position(), Vector3(2.0f * f, 10.0f, f));
        EXPECT_EQ(Harpy(i).transform()->parent(), zone_->transform());
        EXPECT_TRUE(Harpy(i).isFree);
        EXPECT_EQ(Harpy(i).waitingPos, Vector3(2.0f * f, 20.0f, f));
    }
    EXPECT_NEAR(Harpy(2).transform()->forward().x, 1.0f, 1e-6f);
    // Each copy hunts with its own target, life and knockback, not the template's.
    const ZBTarget* own = Harpy(1).myTargetComp.Get();
    ASSERT_NE(own, template_->myTargetComp.Get());
    EXPECT_EQ(own->gameObject(), Harpy(1).gameObject());
    EXPECT_EQ(own->knockback->thisTarget.Get(), own);
    EXPECT_EQ(own->lifeController->gameObject(), Harpy(1).gameObject());
}

TEST_F(HarpiesZone, WithNoHarpiesTheZoneOnlyWatches) {
    Victim("Walker", {3.0f, 1.0f, 0.0f});
    zone_->Init();
    zone_->FixedTick(zbtest::Step(kDt));
    EXPECT_TRUE(zone_->allHarpies.empty());
    EXPECT_TRUE(zone_->targetedTargets.empty());
    EXPECT_EQ(zone_->frameTargets.size(), 1u);
}

// The whole hunt: chosen, turned, swooped (not hooked at exactly 1.2), carried past the victim
// to the drop point, thrown with the knockback, and back to waiting at its absolute height.
TEST_F(HarpiesZone, HooksItsVictimCarriesItPastAndThrowsIt) {
    zone_->harpiesAmount = 1;
    ZBPawn& victim = Victim("Victim", {6.0f, 1.0f, 0.0f});
    zone_->Init();
    ZBHarpieHazzard& harpy = Harpy(0);
    zone_->FixedTick(zbtest::Step(kDt));
    EXPECT_FALSE(harpy.isFree);
    EXPECT_EQ(harpy.state, ZBHarpieStates::TravelingToTarget);
    ASSERT_EQ(zone_->targetedTargets.size(), 1u);

    // Put the harpy exactly 1.2 from the victim, as a step begins.
    harpy.transform()->SetPosition({6.0f, 1.0f, -1.2f});
    harpy.linearTravelPos = Vector3(6.0f, 1.0f, -1.2f);
    zone_->FixedTick(zbtest::Step(kDt));
    EXPECT_EQ(harpy.state, ZBHarpieStates::TravelingToTarget);
    EXPECT_FALSE(victim.hookedBy);
    zone_->FixedTick(zbtest::Step(kDt));
    EXPECT_EQ(harpy.state, ZBHarpieStates::TravelingToEndPos);
    EXPECT_EQ(victim.hookedBy.Get(), harpy.myTargetComp.Get());
    EXPECT_TRUE(zone_->targetedTargets.empty());
    // Past the victim along the swoop's last heading, at the drop height.
    EXPECT_NEAR(harpy.dropPosition.x, 6.0f, 1e-4f);
    EXPECT_EQ(harpy.dropPosition.y, 10.0f);
    EXPECT_NEAR(harpy.dropPosition.z, 5.0f, 1e-4f);

    for (int i = 0; i < 200 && harpy.state == ZBHarpieStates::TravelingToEndPos; ++i) zone_->FixedTick(zbtest::Step(kDt));
    EXPECT_EQ(harpy.state, ZBHarpieStates::Waiting);
    EXPECT_TRUE(harpy.isFree);
    EXPECT_FALSE(harpy.currTarget);
    EXPECT_EQ(harpy.waitingPos.y, 10.0f);
    EXPECT_FALSE(victim.hookedBy);
    const ZBKnockback& knock = *victim.thisTarget->knockback;
    EXPECT_EQ(knock.lastKnockbackSender.Get(), harpy.myTargetComp.Get());
    EXPECT_EQ(knock.currKnockbackAmount, 7.0f);
    ASSERT_TRUE(knock.knockInfo.has_value());
    EXPECT_TRUE(knock.knockInfo->ignoreY);
    EXPECT_EQ(knock.knockInfo->ragdollDuration, 3.0f);
}

// One harpy, two victims: the second waits; a harpy that dies lets go, and its victim stays
// marked as hunted, so neither it nor the waiting one gets the dead harpy.
TEST_F(HarpiesZone, ExtraVictimsWaitAndADeadHarpyIsNeverChosenAgain) {
    zone_->harpiesAmount = 1;
    ZBPawn& first = Victim("First", {6.0f, 1.0f, 0.0f});
    Victim("Second", {-6.0f, 1.0f, 0.0f});
    zone_->Init();
    ZBHarpieHazzard& harpy = Harpy(0);
    zone_->FixedTick(zbtest::Step(kDt));
    ASSERT_EQ(zone_->targetedTargets.size(), 1u);
    EXPECT_EQ(harpy.currTarget.Get(), first.thisTarget.Get());

    harpy.myTargetComp->lifeController->dead = true;
    for (int i = 0; i < 5; ++i) zone_->FixedTick(zbtest::Step(kDt));
    EXPECT_EQ(harpy.state, ZBHarpieStates::Waiting);
    EXPECT_FALSE(harpy.currTarget);
    EXPECT_EQ(zone_->GetFreeHarpie(), nullptr);
    ASSERT_EQ(zone_->targetedTargets.size(), 1u);
    EXPECT_EQ(zone_->targetedTargets[0].Get(), first.thisTarget.Get());

    // The restart frees the flock and forgets the hunted list, so the round plays as a fresh one.
    harpy.myTargetComp->lifeController->dead = false;
    zone_->Restart();
    EXPECT_TRUE(zone_->targetedTargets.empty());
    zone_->FixedTick(zbtest::Step(kDt));
    ASSERT_EQ(zone_->targetedTargets.size(), 1u);
    EXPECT_EQ(harpy.currTarget.Get(), first.thisTarget.Get());
}

// A round restarted mid-swoop plays the same steps as the first round.
TEST_F(HarpiesZone, ARestartedRoundReplaysTheHunt) {
    zone_->harpiesAmount = 1;
    Victim("Victim", {6.0f, 1.0f, 0.0f});
    zone_->Init();
    auto play = [&] {
        std::vector<Vector3> path;
        for (int i = 0; i < 30; ++i) {
            zone_->FixedTick(zbtest::Step(kDt));
            path.push_back(Harpy(0).transform()->position());
        }
        return path;
    };
    const std::vector<Vector3> first = play();
    ASSERT_EQ(Harpy(0).state, ZBHarpieStates::TravelingToTarget);
    zone_->Restart();
    EXPECT_EQ(play(), first);
}

}  // namespace

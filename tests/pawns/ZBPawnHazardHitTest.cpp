/*
 * Puts a spiked ball against a pawn, runs physics steps and checks what the contact did to the
 * pawn's life, knock and impact sound. Switches on the pawn or the ball are set before the first
 * step, because that is the step in which the contact begins and is judged. Life is read before
 * that step and compared afterwards, so the checks do not depend on how much life a pawn starts
 * with.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBTarget.h"
#include "presentation/audio/ZBSoundCue.h"

namespace zbtest {
namespace {

// A spiked ball on the lane that a pawn walks into: its damage, knock and freeze settings
// decide what the pawn's contact stage does to the pawn.
class HazardHit : public PawnLaneFixture {
protected:
    // One sphere serves as both the target's collider and the hazard's own, and the target carries
    // the knockback component. Tests change the returned hazard's fields before they step.
    ZBPhysicsHazard* Hazard(const Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Hazard");
        go->layer = ZBLayer::HazardCollision;
        go->transform()->SetPosition(at);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->radius = 0.5f;
        sphere->isTrigger = true;
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = ZBTargetType::PhysicHazzard;
        target->targetCollider = sphere;
        target->knockback = go->AddComponent<ZBKnockback>();
        auto* hazard = go->AddComponent<ZBPhysicsHazard>();
        hazard->thisTarget = target;
        hazard->collid = sphere;
        hazard->damage = 30;
        hazard->knockback = 40;
        hazard->ragdollForceTime = 12;
        return hazard;
    }
};

TEST_F(HazardHit, AFirstContactDamagesAndKnocksOnceUntilItEnds) {
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    // With a radius of 0.5 the ball reaches back to x = 6.1, only 0.1 from the pawn's centre line,
    // so the two touch in the first step without the pawn having to walk.
    ZBPhysicsHazard* hazard = Hazard(Vector3(6.6f, 2.0f, 2.0f));
    const std::unique_ptr<engine::AudioClip> clip = engine::AudioClip::Create("Thud", 22050, 1, 2205);
    auto* cue = hazard->gameObject()->AddComponent<ZBSoundCue>();
    // The cue is given a bare pointer; the unique_ptr above keeps the clip alive through all the
    // steps.
    cue->clips = {clip.get()};
    hazard->impactSounds = cue;
    ZBLifeController& life = *pawn->lifeController;
    const int start = life.currentLife;
    Steps(1);
    EXPECT_EQ(start - life.currentLife, hazard->damage);
    EXPECT_EQ(life.lastReceivedDamagedFromType, ZBDamageFrom::Hazard);
    EXPECT_TRUE(pawn->knockback->knocked);
    EXPECT_EQ(cue->timesPlayed, 1);
    Steps(5);  // still touching: no second hit
    EXPECT_EQ(start - life.currentLife, hazard->damage);
    EXPECT_EQ(cue->timesPlayed, 1);
}

TEST_F(HazardHit, FreezeAndMotionRulesGateDamageAndKnockSeparately) {
    struct Case {
        const char* name;
        bool frozen, freezeDamage, freezeKnockback, onlyDamageWhenMoving, moving;
        bool damaged, knocked;
    };
    // Columns follow Case: five settings, then the expected damage and knock. In the third row
    // freezeDamage is on and freezeKnockback off, so the frozen ball takes no life yet still
    // knocks.
    const Case cases[] = {
        {"plain", false, true, true, false, false, true, true},
        {"frozen blocks both", true, true, true, false, false, false, false},
        {"frozen still knocks", true, true, false, false, false, false, true},
        {"still hazard that only hurts moving", false, true, true, true, false, false, true},
        {"moving hazard that only hurts moving", false, true, true, true, true, true, true},
    };
    // Each case runs one step; a hit's pause would swallow the next case's.
    gm_->pauseGameOnHit = false;
    // Pawns and balls of earlier cases stay on the lane, so each case starts 3.5 further on: the
    // first ball ends at 2.0 + 0.6 + 0.5 = 3.1, short of the second pawn at 5.5.
    float x = 2.0f;
    for (const Case& c : cases) {
        ZBPawn* pawn = PlacePawn(Vector3(x, 1.0f, 2.0f));
        ASSERT_NE(pawn, nullptr) << c.name;
        ZBPhysicsHazard* hazard = Hazard(Vector3(x + 0.6f, 2.0f, 2.0f));
        // Inactive is simply the unfrozen state here: the plain case expects both damage and knock
        // from it.
        hazard->hazzardState = c.frozen ? HazzardStates::frozzen : HazzardStates::Inactive;
        hazard->freezeConfigs.freezeDamage = c.freezeDamage;
        hazard->freezeConfigs.freezeKnockback = c.freezeKnockback;
        hazard->onlyDealDamageWhenMoving = c.onlyDamageWhenMoving;
        hazard->isMoving = c.moving;
        const int start = pawn->lifeController->currentLife;
        Steps(1);
        EXPECT_EQ(pawn->lifeController->currentLife < start, c.damaged) << c.name;
        EXPECT_EQ(pawn->knockback->knocked, c.knocked) << c.name;
        x += 3.5f;
    }
}

TEST_F(HazardHit, AnUndetectablePawnIsNotHitByAContactThatBeginsMeanwhile) {
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    // Set before the ball exists, so that the contact begins in a step where the pawn is
    // undetectable.
    pawn->indetectable = true;
    Hazard(Vector3(6.6f, 2.0f, 2.0f));
    const int start = pawn->lifeController->currentLife;
    Steps(1);
    pawn->indetectable = false;
    Steps(3);  // the contact began while undetectable: it is not replayed
    EXPECT_EQ(pawn->lifeController->currentLife, start);
}

}  // namespace
}  // namespace zbtest

/*
 * Drives single pawns through situations of a running level and checks the state they are left in:
 * replanning, detection, hit pauses, death, teleports, preset swaps and ascending. Pawns come from
 * the spawner or the lane fixture, the test writes the fields that matter by hand, and then one
 * tick, step or call is made. Rules, pause time and pooled pawns are shared between the cases of a
 * loop, so the loops reset or free what the next case would otherwise inherit. A last test on its
 * own fixture loads preset assets and checks that their references resolve.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/ZBAICaveman.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Log.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameModeRules.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/PawnStatScriptableOverride.h"
#include "pawns/ZBMovementPreset.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "profile/ZBPresetStats.h"
#include "pawns/ZBReferencePawn.h"
#include "pawns/ZBTarget.h"
#include "level_objects/ZBAscendVolume.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "player/ZBPlayerManager.h"
#include "support/EngineFixture.h"
#include "support/LevelRules.h"
#include "support/TestStep.h"

namespace zbtest {
namespace pawn_in_play_test {

// Compares each axis on its own within 1e-4, which absorbs the rounding of turned vectors; the
// reason text tells which case of a loop failed.
void ExpectNear(const Vector3& a, const Vector3& b, const std::string& why = "") {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << why;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << why;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << why;
}

// Pawns on the lane, ticked and steered by hand.
class PawnInPlay : public PawnLaneFixture {
protected:
    // Takes the place where the feet stand and lifts the pawn by its half height, because
    // SetPosition works on the body's centre. A failed spawn is reported without ending the test
    // and gives null, so callers assert on the result.
    ZBPawn* PlaceSpecial(const Vector3& feet) {
        ZBPawn* pawn = spawner_->CreatePawn(true, Vector3::zero, ZBPawnType::PawnBomber, 0);
        EXPECT_NE(pawn, nullptr);
        if (!pawn) return nullptr;
        pawn->SetPosition(feet + Vector3(0.0f, pawn->halfHeightPawn, 0.0f), true);
        // The pawn was created at zero and moved afterwards, so its recorded start has to be taken
        // again from the new position.
        pawn->movement->pawnStartPosition = pawn->physicPosition();
        // Without its behaviour tree the pawn makes no plans of its own that could disturb what
        // the test sets.
        if (ZBPawnAI* ai = pawn->ai2.Get()) ai->behaviourTree.reset();
        return pawn;
    }
    static void Kill(ZBPawn& pawn) {
        pawn.lifeController->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    }
};

TEST_F(PawnInPlay, ANewGroundPathReplansSpecialPawnsOnlyWhenTheyCannotBeSentAnywhere) {
    ZBPlayerManager* player = gm_->playerManager.Get();
    ASSERT_NE(player, nullptr);
    ZBPawn* basic = PlacePawn(Vector3(4.0f, 1.0f, 2.0f));
    ZBPawn* special = PlaceSpecial(Vector3(8.0f, 1.0f, 2.0f));
    ASSERT_TRUE(basic && special && basic->ai2->blackboard && special->ai2->blackboard);
    struct Case {
        bool specialAnywhere, normalAnywhere;
        bool specialReplans;
    };
    // The basic pawns' flag has no say in it.
    for (const Case& c : {Case{false, false, true}, Case{false, true, true}, Case{true, false, false},
                          Case{true, true, false}}) {
        zbtest::Rules().canSendSpecialPawnAnywhere = c.specialAnywhere;
        zbtest::Rules().canSendNormalPawnAnywhere = c.normalAnywhere;
        // The previous case leaves these marks set, so they are cleared to show what this one call
        // does.
        basic->ai2->blackboard->groundPathDirty = false;
        special->ai2->blackboard->groundPathDirty = false;
        ZBPawnManager::Instance()->OnGroundPathUpdated();
        EXPECT_TRUE(basic->ai2->blackboard->groundPathDirty) << c.specialAnywhere << c.normalAnywhere;
        EXPECT_EQ(special->ai2->blackboard->groundPathDirty, c.specialReplans) << c.specialAnywhere << c.normalAnywhere;
    }
}

TEST_F(PawnInPlay, AnUndetectablePawnIsGivenAwayByMovingOnAGround) {
    struct Case {
        const char* name;
        bool onGround, wishes, alive;
    };
    // The pawns are not freed between cases; 4.0 between them keeps them apart.
    float x = 2.0f;
    for (const Case& c : {Case{"moving on a ground", true, true, true}, Case{"standing", true, false, true},
                          Case{"in the air", false, true, true}, Case{"dead", true, true, false}}) {
        ZBPawn* pawn = PlacePawn(Vector3(x, 1.0f, 2.0f));
        ASSERT_NE(pawn, nullptr) << c.name;
        x += 4.0f;
        // The pawn has to stand on a ground first: the airborne case then differs from the others
        // only by the ground taken away below.
        Settle();
        ZBPawnMovement* movement = pawn->movement.Get();
        ASSERT_NE(movement->currentGroundObject.Get(), nullptr) << c.name;
        if (!c.onGround) movement->SetCurrentGround(nullptr);
        movement->desiredVelocity = c.wishes ? Vector3(1.0f, 0.0f, 0.0f) : Vector3::zero;
        if (!c.alive) Kill(*pawn);
        pawn->indetectable = true;
        // The undetectable time also counts from here, so starting at 0 keeps a time-out from
        // clearing the flag in this one tick.
        pawn->currTimeInvul = 0.0f;
        pawn->Tick(kStep);  // far short of the invulnerable time
        // Standing still gives !(true && false && true), so the flag must stay; only the first
        // case has all three and loses it.
        EXPECT_EQ(pawn->indetectable, !(c.onGround && c.wishes && c.alive)) << c.name;
    }
}

TEST_F(PawnInPlay, ADamageByAHitStartsTheHitPause) {
    // With a duration of 0 the pausing and the non-pausing sources would expect the same value and
    // the test would prove nothing.
    ASSERT_GT(gm_->pauseEffectDuration, 0.0f);
    struct Case {
        ZBDamageFrom from;
        bool pauses;
    };
    for (const Case& c : {Case{ZBDamageFrom::Hazard, true}, Case{ZBDamageFrom::Roller, true},
                          Case{ZBDamageFrom::Water, false}, Case{ZBDamageFrom::CollisionPawn, false}}) {
        ZBPawn* pawn = PlacePawn(Vector3(4.0f, 1.0f, 2.0f));
        ASSERT_NE(pawn, nullptr);
        pawn->lifeController->ReceiveDamage(1, Vector3::forward, Vector3::zero, c.from, nullptr, true, true,
                                            ZBDamageType::Normal, true);
        // One point of damage must leave the pawn alive, so that the pause is judged for a hit and
        // not for a death.
        ASSERT_FALSE(pawn->IsDead());
        // A pausing case leaves the full duration here, which would make the Water case fail if it
        // were kept.
        gm_->currentPauseTime = 0.0f;
        pawn->FixedTick(zbtest::Step(kStep));
        gm_->ApplyStepEvents();  // the pause starts after the step
        EXPECT_FLOAT_EQ(gm_->currentPauseTime, c.pauses ? gm_->pauseEffectDuration : 0.0f)
            << static_cast<int>(c.from);
        // The next case places its pawn on the same spot, so this one has to leave first.
        ZBPawnManager::Instance()->FreePawn(pawn);
    }
}

TEST_F(PawnInPlay, ADyingPawnHidesTheWayPointsItOwns) {
    ZBPawnManager* manager = ZBPawnManager::Instance();
    ZBPawn* dying = PlaceSpecial(Vector3(4.0f, 1.0f, 2.0f));
    ZBPawn* other = PlaceSpecial(Vector3(12.0f, 1.0f, 2.0f));
    ASSERT_TRUE(dying && other);
    // Makes a visible way-point, enters it in the manager's list of special pawns' way-points and
    // gives it an owner, so that the two made below differ in their owner alone.
    auto wayPointOf = [&](ZBPawn* owner, const char* name) {
        auto* wayPoint = engine::GameObject::Create(name)->AddComponent<ZBGoalWayPoint>();
        wayPoint->Init();
        manager->especialPawnsWaypoints.emplace_back(wayPoint);
        wayPoint->ownerPawn = owner;
        wayPoint->SetVisible(true);
        return wayPoint;
    };
    ZBGoalWayPoint* mine = wayPointOf(dying, "Mine");
    ZBGoalWayPoint* theirs = wayPointOf(other, "Theirs");
    // A step while the pawn lives shows that stepping alone hides nothing; the same step after the
    // kill must.
    dying->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(mine->isVisible);  // alive: kept
    Kill(*dying);
    dying->FixedTick(zbtest::Step(kStep));
    EXPECT_FALSE(mine->isVisible);
    EXPECT_TRUE(theirs->isVisible);
}

TEST_F(PawnInPlay, ATeleportByReferenceTurnsTheWalkAndSendsThePawnOn) {
    // Tilted, so the fall speed mixes into the walk.
    const engine::Quaternion exitTurn = engine::Quaternion::Euler(Vector3(0.0f, 90.0f, 20.0f));
    // Its position (5, 0, 0) differs from the exit on purpose of the check below: the pawn must
    // land on the exit passed in, and the reference supplies the turn.
    const engine::Matrix4x4 reference = engine::Matrix4x4::TRS(Vector3(5.0f, 0.0f, 0.0f), exitTurn, Vector3::one);
    const Vector3 exit(10.0f, 2.0f, 2.0f), goal(12.0f, 2.0f, 2.0f);
    struct Case {
        int team;
        bool moves;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        ZBPawn* pawn = PlacePawn(Vector3(4.0f, 1.0f, 2.0f));
        ASSERT_NE(pawn, nullptr);
        pawn->teamIdx = c.team;
        // Allowed for both teams, so the team alone decides whether the pawn moves.
        pawn->thisTarget->canTeleport = true;
        ZBPawnMovement* movement = pawn->movement.Get();
        movement->velocity = Vector3(2.0f, 0.0f, 0.0f);
        movement->fallVelocity = -3.0f;
        movement->desiredVelocity = Vector3(0.0f, 0.0f, 1.0f);
        pawn->SetForwardGrid(Vector3(1.0f, 0.0f, 0.0f));
        pawn->ai2->SetGoal(Vector3(20.0f, 2.0f, 2.0f), true);
        const Vector3 start = pawn->physicPosition();
        pawn->thisTarget->TeleportTo(reference, exit, goal);
        const std::string why = "team " + std::to_string(c.team);
        if (c.moves) {
            // Walk (2, 0, 0) and fall -3 are joined into (2, -3, 0) and turned as one vector. The
            // result is split again: its y becomes the fall speed, its x and z the walk, whose own
            // y stays 0.
            const Vector3 turned = exitTurn * Vector3(2.0f, -3.0f, 0.0f);
            ExpectNear(movement->velocity, Vector3(turned.x, 0.0f, turned.z), why);
            EXPECT_NEAR(movement->fallVelocity, turned.y, 1e-4f);
            ExpectNear(movement->desiredVelocity, exitTurn * Vector3(0.0f, 0.0f, 1.0f), why);
            ExpectNear(pawn->physicPosition(), exit, why);
            ExpectNear(pawn->ai2->GetGoalPosition(), goal, why);
            // The heading turns with the walk, and the path of the entrance's side is dropped.
            ExpectNear(pawn->forwardGrid, Vector3(0.0f, 0.0f, -1.0f), why);
            EXPECT_EQ(pawn->ai2->blackboard->numPathPoints, 0) << why;
        } else {
            // A refused teleport must leave walk, place and goal as they were, not just the
            // position.
            ExpectNear(movement->velocity, Vector3(2.0f, 0.0f, 0.0f), why);
            ExpectNear(pawn->physicPosition(), start, why);
            ExpectNear(pawn->ai2->GetGoalPosition(), Vector3(20.0f, 2.0f, 2.0f), why);
        }
        // Put back before freeing, so the pawn enters the pool with team 0 in both cases.
        pawn->teamIdx = 0;
        ZBPawnManager::Instance()->FreePawn(pawn);
    }
}

TEST_F(PawnInPlay, TheGameModesRowSwapsTheMovementAIAndAgentOnlyWhereItsFlagsSaySo) {
    ZBPawnManager* manager = ZBPawnManager::Instance();
    ZBMovementPreset movement;
    ZBAICaveman* ai = engine::Resources::Load<ZBAICaveman>("AI/TileWalkerAI");
    ASSERT_NE(ai, nullptr);
    struct Case {
        bool flags;
    };
    // Without its flags first: a swap stays on the pooled pawn for the rest of the level.
    for (const Case& c : {Case{false}, Case{true}}) {
        // The row names its presets and agent type in both cases and only the flags differ, so
        // values without flags must change nothing.
        PawnStatScriptableOverride row;
        row.pawnTypesToOverride = {ZBPawnType::PawnBasic};
        row.overrideMovement = row.overrideAI = row.overrideNavAgent = c.flags;
        row.movement = &movement;
        row.ai = ai;
        // Any type the pawn does not already have would do; the case without flags checks that it
        // is not 3 by itself.
        row.navAgentType = 3;
        // The row has to be in the rules before the spawn, since the swap is checked on the pawn
        // as CreatePawn returns it.
        zbtest::Rules().pawnStatsOverride = {row};
        ZBPawn* pawn = spawner_->CreatePawn(true, Vector3::zero, ZBPawnType::PawnBasic, 0);
        ASSERT_TRUE(pawn && pawn->movement && pawn->ai2 && pawn->ai2->navAgent) << c.flags;
        EXPECT_EQ(pawn->movement->preset.Get() == &movement, c.flags);
        EXPECT_EQ(pawn->ai2->preset.Get() == ai, c.flags);
        EXPECT_EQ(pawn->ai2->navAgent->agentTypeID == 3, c.flags);
        manager->FreePawn(pawn);
        zbtest::Rules().pawnStatsOverride.clear();
    }
}

TEST_F(PawnInPlay, APawnInAnAscendGoalRisesAtTheGoalsSpeedUnlessHeld) {
    ZBPawn* pawn = PlacePawn(Vector3(4.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    auto* goal = engine::GameObject::Create("Ascend")->AddComponent<ZBAscendVolume>();
    goal->ascendSpeed = 5.0f;
    // Arriving hands the goal's behaviour and speed to the pawn; the steps below then raise it
    // without further calls.
    pawn->OnArriveFinalGoal(*goal);
    ASSERT_EQ(pawn->finalGoalType, ZBGoalBehaviourType::Ascend);
    EXPECT_EQ(pawn->movement->ascendSpeed, 5.0f);

    const Vector3 start = pawn->physicPosition();
    Steps(2);
    // Two steps at speed 5 rise 2 * 5 * kStep, straight up and with no sideways drift.
    ExpectNear(pawn->physicPosition(), start + Vector3(0.0f, 2.0f * 5.0f * kStep, 0.0f), "rising");
    // A timed stop holds it for as long as it lasts.
    pawn->movement->StopMovementBy(0.03f);
    // Taken after the stop is set and before any step, so even a small rise during the hold shows
    // up.
    const Vector3 held = pawn->physicPosition();
    Steps(2);
    ExpectNear(pawn->physicPosition(), held, "held");
    // The 0.03 seconds are used up within the two held steps, so the third rises by a full 5 *
    // kStep.
    Steps(1);
    ExpectNear(pawn->physicPosition(), held + Vector3(0.0f, 5.0f * kStep, 0.0f), "rising again");
}

// Preset files beside each other: the swap rows and the reference pawns name their movement
// and AI presets by asset.
class PresetFiles : public EngineFixture {
protected:
    PresetFiles() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/pawns") {}
};

TEST_F(PresetFiles, SwapRowsAndReferencePawnsReadTheirMovementAndAIPresets) {
    // Starts before the first load, so that messages from reading the presets are counted at the
    // end.
    engine::LogCapture log;
    const auto* moves = engine::Resources::Load<ZBMovementPreset>("Presets/Moves");
    const auto* walker = engine::Resources::Load<ZBAICaveman>("Presets/Walker");
    const auto* swap = engine::Resources::Load<ZBGameModeRuleOverrideStatsForPawns>("Presets/Swap");
    const auto* shielded = engine::Resources::Load<ZBReferencePawn>("Presets/Shielded");
    ASSERT_TRUE(moves && walker && swap && shielded);
    // An assertion, because the row is taken by index 0 right after it.
    ASSERT_EQ(swap->statsPerPawnsOverride.size(), 1u);
    const PawnStatScriptableOverride& row = swap->statsPerPawnsOverride[0];
    EXPECT_TRUE(row.overrideMovement && row.overrideAI);
    // Compares addresses: a reference inside an asset must lead to the same instance that a direct
    // load returns, not to a copy with equal values.
    EXPECT_EQ(row.movement.Get(), moves);
    EXPECT_EQ(row.ai.Get(), walker);
    EXPECT_EQ(shielded->movemnet.Get(), moves);
    EXPECT_EQ(shielded->AI.Get(), walker);
    EXPECT_NE(shielded->stats.Get(), nullptr);
    EXPECT_EQ(shielded->LocomotionBlendTree.clips.size(), 2u);
    // One threshold for each of the two clips, in the same order as the clips.
    EXPECT_EQ(shielded->LocomotionBlendTree.thresholds, (std::vector<float>{0.0f, 3.0f}));
    // A silent log shows that the files were read without complaint, which the pointer checks
    // alone would not reveal.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace zbtest

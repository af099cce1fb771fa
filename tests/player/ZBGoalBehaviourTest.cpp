/*
 * Exercises goals and their pawn counters from the moment a pawn enters until its effects have
 * played. The first fixture builds a goal by hand in an otherwise empty application and hands it
 * pawns through direct calls, so every check concerns the goal, its counter and its effects alone.
 * The second puts a goal on a level's own goal object and lets simulation steps find the pawn
 * there. In both, the goal marks the pawn as arrived while the counter decides whether it scores,
 * and the tests check these two outcomes separately. Effects appear after a delay, so checks on
 * them first let frames run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "level_objects/ZBAscendVolume.h"
#include "player/ZBJumpToPool.h"
#include "level_objects/ZBPawnCounter.h"
#include "player/GoalTestRig.h"
#include "support/EngineFixture.h"
#include "support/LevelRules.h"

namespace {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using zbtest::RunSeconds;

ZBPawn* MakePawn(const std::string& name, ZBPawnType type = ZBPawnType::PawnBasic,
                 ZBFaction faction = ZBFaction::Friendly) {
    // Defaults to a friendly basic pawn, the kind a goal accepts and counts, so a test names a
    // type or faction only when it expects a different outcome.
    return zbtest::MakeGoalPawn(name, type, faction);
}
GameObject* Hidden(const std::string& name, GameObject* parent) { return zbtest::HiddenChild(name, parent); }

// --- The goal on its own ---------------------------------------------------------------------

// A goal only ever takes pawns in while the game runs (its sounds come from the running game's
// managers): the application runs, with the bundled resources and no scene.
class ZBGoalBehaviourTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        std::string error;
        // A fatal failure here keeps the test body from running, so no test goes on without a
        // running application.
        ASSERT_TRUE(Application::Begin(settings, error)) << error;
    }
    void TearDown() override {
        // The application ends before the base fixture is torn down, the reverse of the order in
        // SetUp.
        Application::End();
        EngineFixture::TearDown();
    }
};

// A goal with its volume and counter on one object, plus one hidden effect for each of the normal
// and optional lists. The members initialise in declaration order, so root must stay first: every
// later one is built on it. Both effects start inactive, so finding one active means the goal
// played it.
template <class Goal> struct GoalRig {
    GameObject* root = GameObject::Create("Goal");
    ZBTargetVolume* volume = root->AddComponent<ZBTargetVolume>();
    ZBPawnCounter* counter = root->AddComponent<ZBPawnCounter>();
    Goal* goal = root->AddComponent<Goal>();
    GameObject* vfx = Hidden("Vfx", root);
    GameObject* optionalVfx = Hidden("OptionalVfx", root);

    explicit GoalRig(bool optional = false) {
        goal->pawnCounter = counter;
        goal->onEnterVFX.emplace_back(vfx);
        goal->onEnterOptionalVFX.emplace_back(optionalVfx);
        // Half a second sets the scale for the waits in the tests: after 0.3 s an effect is still
        // pending, after 0.6 s it is due.
        goal->delayToEnableVFX = 0.5f;
        // Set before Init, which picks the normal or optional look from this flag.
        goal->isOptionalGoalPool = optional;
        goal->Init();
        counter->Init(nullptr);
        // Set after the counter's Init so that the value stands whatever Init does. The tests
        // using this rig enter two pawns at most, so the count stays below five.
        counter->pawnsToWin = 5;
    }
};

// Runs the same entry through both goal kinds. Each pass builds both rigs, but only the one
// matching the case receives the pawn.
TEST_F(ZBGoalBehaviourTest, GoalKindsTakeABasicPawnIntoTheirFinalGoal) {
    struct Case {
        const char* name;
        ZBGoalBehaviourType type;
    };
    for (const Case& c : {Case{"pool", ZBGoalBehaviourType::Pool}, Case{"ascend", ZBGoalBehaviourType::Ascend}}) {
        GoalRig<ZBJumpToPool> pool;
        GoalRig<ZBAscendVolume> ascend;
        ZBGoalBehaviour* goal = c.type == ZBGoalBehaviourType::Pool ? static_cast<ZBGoalBehaviour*>(pool.goal)
                                                                     : static_cast<ZBGoalBehaviour*>(ascend.goal);
        ZBPawnCounter* counter = c.type == ZBGoalBehaviourType::Pool ? pool.counter : ascend.counter;
        ZBPawn* pawn = MakePawn("Pawn");
        // Starts the pawn with the other kind of goal, so the later match on finalGoalType can
        // only come from the goal having written it.
        pawn->finalGoalType = c.type == ZBGoalBehaviourType::Pool ? ZBGoalBehaviourType::Ascend
                                                                   : ZBGoalBehaviourType::Pool;
        goal->OnPawnEnter(*pawn);
        EXPECT_EQ(goal->GetGoalType(), c.type) << c.name;
        EXPECT_TRUE(pawn->win) << c.name;
        EXPECT_TRUE(pawn->inFinalGoal) << c.name;
        EXPECT_EQ(pawn->finalGoalType, c.type) << c.name;
        EXPECT_FALSE(pawn->isInOptionalGoal) << c.name;
        EXPECT_EQ(pawn->timesScoredOnGoal, 1) << c.name;
        EXPECT_EQ(counter->pawnCount, 1.0f) << c.name;
    }
    EXPECT_EQ(GoalRig<ZBAscendVolume>().goal->ascendSpeed, 7.0f);
}

TEST_F(ZBGoalBehaviourTest, InitMakesTheGoalItsVolumesReceiver) {
    GoalRig<ZBJumpToPool> rig;
    EXPECT_EQ(rig.volume->callbacks, rig.goal);
    ZBPawn* pawn = MakePawn("Pawn");
    // Enters through the volume instead of the goal; the pawn is taken in only if the volume
    // passes the call on to its receiver.
    rig.volume->OnPawnEnter(*pawn);
    EXPECT_TRUE(pawn->inFinalGoal);
    EXPECT_EQ(rig.counter->pawnCount, 1.0f);
}

TEST_F(ZBGoalBehaviourTest, DeadAndSpecialPawnsAreIgnored) {
    GoalRig<ZBJumpToPool> rig;
    ZBPawn* dead = MakePawn("Dead");
    dead->lifeController->dead = true;
    ZBPawn* special = MakePawn("Special", ZBPawnType::Invalid);
    for (ZBPawn* p : {dead, special}) {
        rig.goal->OnPawnEnter(*p);
        EXPECT_FALSE(p->inFinalGoal);
        EXPECT_FALSE(p->win);
    }
    EXPECT_EQ(rig.counter->pawnCount, 0.0f);
    // Waits past the 0.5 s delay, so a hidden effect means none was started, not that one is still
    // pending.
    RunSeconds(0.6f);
    EXPECT_FALSE(rig.vfx->activeSelf());
}

// The win flag stops a second count but not the arrival: the goal still marks the pawn and plays
// its effect.
TEST_F(ZBGoalBehaviourTest, PawnThatHasWonIsToldItArrivedButNotCountedAgain) {
    GoalRig<ZBJumpToPool> rig;
    ZBPawn* pawn = MakePawn("Pawn");
    pawn->win = true;  // taken in by another counter already
    rig.goal->OnPawnEnter(*pawn);
    EXPECT_EQ(rig.counter->pawnCount, 0.0f);
    EXPECT_TRUE(pawn->inFinalGoal);
    RunSeconds(0.6f);
    EXPECT_TRUE(rig.vfx->activeSelf());
}

// Faction matters to the counter, not to the arrival: a hostile pawn gets inFinalGoal but neither
// scores nor wins.
TEST_F(ZBGoalBehaviourTest, HostilePawnIsRefusedByTheCounterButStillArrives) {
    GoalRig<ZBJumpToPool> rig;
    ZBPawn* hostile = MakePawn("Hostile", ZBPawnType::PawnBasic, ZBFaction::Hostile);
    rig.goal->OnPawnEnter(*hostile);
    EXPECT_EQ(rig.counter->pawnCount, 0.0f);
    EXPECT_FALSE(hostile->win);
    EXPECT_TRUE(hostile->inFinalGoal);
}

// Both entries share one effect object. A enters at 0 s and is due at 0.5 s; B enters at 0.3 s and
// is due at 0.8 s. The checks fall at 0.3, 0.6 and 0.9 s.
TEST_F(ZBGoalBehaviourTest, EachEntryStartsItsOwnDelayedEffect) {
    GoalRig<ZBJumpToPool> rig;
    rig.goal->OnPawnEnter(*MakePawn("A"));
    RunSeconds(0.3f);
    EXPECT_FALSE(rig.vfx->activeSelf());  // still waiting its delay
    rig.goal->OnPawnEnter(*MakePawn("B"));
    RunSeconds(0.3f);
    EXPECT_TRUE(rig.vfx->activeSelf());  // A's
    // Hidden by hand so that B's effect can be seen to switch it on again.
    rig.vfx->SetActive(false);
    RunSeconds(0.3f);
    EXPECT_TRUE(rig.vfx->activeSelf());  // B's, on its own clock
    EXPECT_FALSE(rig.optionalVfx->activeSelf());
}

TEST_F(ZBGoalBehaviourTest, OptionalPoolShowsItsOwnLookAndPlaysOnlyItsOwnEffects) {
    GameObject* normal = GameObject::Create("Normal");
    GameObject* optional = GameObject::Create("Optional");
    optional->SetActive(false);
    GoalRig<ZBJumpToPool> rig(false);
    auto* renderer = rig.root->AddComponent<engine::MeshRenderer>();
    auto material = std::make_unique<engine::Material>();  // an asset made in code
    rig.goal->optionalMaterial = material.get();
    rig.goal->meshRendererToChangeMaterial = renderer;
    rig.goal->normalObjects.emplace_back(normal);
    rig.goal->optionalObjects.emplace_back(optional);

    // The rig's constructor ran Init before these objects and the material were assigned, so it
    // must run again to apply them.
    rig.goal->Init();
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_FALSE(optional->activeSelf());
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);

    // The flag is changed on an existing goal, so Init has to run once more to swap the objects
    // and the material.
    rig.goal->isOptionalGoalPool = true;
    rig.goal->Init();
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_TRUE(optional->activeSelf());
    EXPECT_EQ(renderer->sharedMaterial(), material.get());

    ZBPawn* pawn = MakePawn("Pawn");
    rig.goal->OnPawnEnter(*pawn);
    EXPECT_TRUE(pawn->isInOptionalGoal);
    RunSeconds(0.6f);
    EXPECT_TRUE(rig.optionalVfx->activeSelf());
    EXPECT_FALSE(rig.vfx->activeSelf());
}

TEST_F(ZBGoalBehaviourTest, InitStopsPendingEffectsAndClearsPlayingOnes) {
    GoalRig<ZBJumpToPool> rig;
    rig.goal->OnPawnEnter(*MakePawn("A"));
    RunSeconds(0.6f);
    ASSERT_TRUE(rig.vfx->activeSelf());
    // Leaves one effect showing and one pending, so the single Init below has to deal with both.
    rig.goal->OnPawnEnter(*MakePawn("B"));
    rig.goal->Init();
    EXPECT_FALSE(rig.vfx->activeSelf());
    // Runs past the moment B's effect was due; if Init had only hidden the object, the pending
    // effect would show it again.
    RunSeconds(0.6f);
    EXPECT_FALSE(rig.vfx->activeSelf());
}

TEST_F(ZBGoalBehaviourTest, TrapFiringDropsOnlyPawnsColliders) {
    ZBPawn* pawn = MakePawn("Pawn");
    auto* capsule = pawn->gameObject()->AddComponent<engine::CapsuleCollider>();
    pawn->capsule = capsule;
    GameObject* rock = GameObject::Create("Rock");
    auto* rockBox = rock->AddComponent<engine::BoxCollider>();
    auto* trap = GameObject::Create("Trap")->AddComponent<ZBTrapController>();
    // Mixes a plain object, an empty entry and a pawn: the handler must pass over the null and
    // leave the rock's collider enabled.
    trap->OnEnterColls = {rock->transform(), nullptr, pawn->transform()};

    // The goal subscribes at its start; a second start does not subscribe again.
    GoalRig<ZBJumpToPool> rig;
    rig.goal->tramp = trap;
    rig.goal->Init();
    rig.goal->Init();
    EXPECT_EQ(trap->activeTrap.Count(), 1u);
    EXPECT_TRUE(capsule->enabled());
    // Raises the event directly, so the result doesn't depend on how or when the trap itself
    // fires.
    trap->activeTrap.Invoke();
    EXPECT_FALSE(capsule->enabled());
    EXPECT_TRUE(rockBox->enabled());
}

// --- On the pawns level ----------------------------------------------------------------------

class GoalOnLane : public zbtest::PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        ZBTargetVolume* volume = ZBLevelContext::Current().FindTarget("Goal");
        // Checked before use, since the next line dereferences the volume.
        ASSERT_NE(volume, nullptr);
        goalObject_ = volume->gameObject();
    }
    // Call once per test, before placing a pawn. The progress graphics are added before the
    // counter is validated and initialised, and the goal gets its counter before its own Init.
    template <class Goal> Goal* AddGoal() {
        counter_ = goalObject_->AddComponent<ZBPawnCounter>();
        // One progress graphic for each pawn the level's goal needs, as a goal is made.
        for (int i = 0; i < gm_->rules().plodletsCountNeededToWin; ++i)
            counter_->vfxProgress.emplace_back(GameObject::Create("Progress" + std::to_string(i)));
        counter_->Validate();
        counter_->Init(gm_);
        auto* goal = goalObject_->AddComponent<Goal>();
        goal->pawnCounter = counter_;
        goal->Init();
        return goal;
    }
    GameObject* goalObject_ = nullptr;
    ZBPawnCounter* counter_ = nullptr;
};

TEST_F(GoalOnLane, PawnWalkingIntoThePoolIsTakenInAndSentToItsCentre) {
    AddGoal<ZBJumpToPool>();
    EXPECT_EQ(counter_->pawnsToWin, gm_->rules().plodletsCountNeededToWin);
    ZBPawn* pawn = PlacePawn(Vector3(18.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Steps(2);
    EXPECT_TRUE(pawn->inFinalGoal);
    EXPECT_TRUE(pawn->win);
    EXPECT_EQ(pawn->finalGoalType, ZBGoalBehaviourType::Pool);
    EXPECT_EQ(counter_->pawnCount, 1.0f);  // overlapping again next steps does not count it twice
    // The pawn's AI is now heading for the goal object's own position.
    EXPECT_EQ(pawn->ai2->GetGoalPosition(), goalObject_->transform()->position());
    EXPECT_EQ(pawn->timesScoredOnGoal, 1);
}

TEST_F(GoalOnLane, PawnInTheAscendVolumeArrivesAsAnAscent) {
    // Must precede the line that clears the callbacks, because the goal's Init makes itself the
    // volume's receiver and would undo it.
    AddGoal<ZBAscendVolume>();
    // Only locomotion's overlap report reaches the goal here, not the volume's entry report.
    ZBLevelContext::Current().FindTarget("Goal")->callbacks = nullptr;
    ZBPawn* pawn = PlacePawn(Vector3(18.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Steps(2);
    EXPECT_TRUE(pawn->inFinalGoal);
    EXPECT_EQ(pawn->finalGoalType, ZBGoalBehaviourType::Ascend);
    EXPECT_EQ(counter_->pawnCount, 1.0f);
}

TEST_F(GoalOnLane, CounterCountsTheSamePawnAgainWhenUniquePawnsAreNotRequired) {
    AddGoal<ZBJumpToPool>();
    // No steps run in this test, so the direct calls below are the only entries the counter sees.
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    counter_->OnVolumePawnEnter(*pawn);
    counter_->OnVolumePawnEnter(*pawn);
    EXPECT_EQ(counter_->pawnCount, 1.0f);
    // With the rule off, the pawn that was refused a moment ago scores again: 1 becomes 2.
    zbtest::Rules(*gm_).pawnScoreNeedsUniquePawns = false;
    counter_->OnVolumePawnEnter(*pawn);
    EXPECT_EQ(counter_->pawnCount, 2.0f);
}

}  // namespace

/*
 * Tests medals from the step that counts a feat to the popup that shows it. The counting tests
 * feed a medal hand-made distances or death totals and compare earnedCount. The popup tests follow
 * the later path: a counted medal is written to the root's step events, ReadFrameEvents shows it
 * with a popup from the pool, and a routine recycles the popup when its life ends. A pawn restarts
 * its medals in ResetPawn, so its medal list must be filled before that call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/ZBGeneralPoolManager.h"
#include "core/ZBTransformsPool.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBGameMedal.h"
#include "level/ZBGameMedalsUi.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBLevelContext.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "profile/ZBPresetStats.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace game_medal_test {

// A quarter is exact in binary floating point, so two steps make exactly 0.5 s and four exactly 1
// s, with no rounding at the edge of a cooldown or lifetime.
constexpr float kStep = 0.25f;

// Counts the restarts it is given.
class CountingMedal : public ZBGameMedal {
public:
    int restarts = 0;
    void Restart(ZBPawnManager*) override { ++restarts; }
};

class GameMedals : public zbtest::EngineFixture {
protected:
    GameMedals() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        // These instances are static and outlive a fixture, so clearing them keeps an earlier
        // test's preset or medal list out of this one.
        ZBPresetStats::instance = nullptr;
        ZBGameMedalsList::instance = nullptr;
        gm_ = zbtest::CreateDormantRoot();
    }
    void TearDown() override {
        // The scheduler and the level context are static too; emptying them leaves no waiting
        // routine or root pointer from this test for the next.
        engine::RoutineScheduler::Clear();
        ZBGameMedalsList::instance = nullptr;
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    ZBPawn* MakePawn() {
        ZBPawn* pawn = zbtest::MakeCompletePawn("Pawn");
        pawn->pawnType = ZBPawnType::PawnBasic;
        pawn->statsPreset = &preset_;
        return pawn;
    }
    // A level pool of one medal popup, as a level scene authors it.
    ZBTransformsPool& MedalPool(float lifeTime) {
        // The popup's lifetime and the pool's template and size are set before Init, which fills
        // the pool from them. With one slot, a test can tell that a later medal reuses the same
        // popup.
        engine::GameObject* popup = engine::GameObject::Create("MedalPopup");
        popup->SetActive(false);
        popup->AddComponent<ZBGameMedalsUi>()->lifeTime = lifeTime;
        pools_ = engine::GameObject::Create("Pools")->AddComponent<ZBGeneralPoolManager>();
        ZBTransformsPool& pool = pools_->GetOrCreate(ZBGameMedalsUi::poolId);
        pool.poolTemplate = popup->transform();
        pool.startPoolSize = 1;
        pool.Init(pools_->transform());
        return pool;
    }
    // The pool's one popup (its slot 0).
    static ZBGameMedalsUi* Popup(ZBTransformsPool& pool) {
        engine::Transform* t = pool.GetFreeInstance();
        if (!t) return nullptr;
        // Handing the instance back at once leaves the slot free, so the pointer names the popup
        // that the next medal will take.
        pool.RecycleIfNeeded(t);
        return t->GetComponent<ZBGameMedalsUi>();
    }
    // Moves only the clock and the routines, with no component updates; Frames(4) passes 1 s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Time::BeginFrame(kStep);
            engine::RoutineScheduler::ResumeAfterUpdate();
            engine::RoutineScheduler::ResumeEndOfFrame();
        }
    }

    ZBGameManager* gm_ = nullptr;
    ZBGeneralPoolManager* pools_ = nullptr;
    ZBPresetStats preset_;
    ZBStepEvents events_;
};

TEST_F(GameMedals, NearMissCountsAPawnLeavingAHazardsReachThenWaitsItsCooldown) {
    ZBGameMedalNearMiss medal;
    medal.distToCount = 0.4f;
    medal.cooldown = 0.5f;
    ZBPawn* pawn = MakePawn();
    pawn->ResetPawn();
    pawn->pawnActive = true;
    struct Step {
        float last, now;
        bool alive;
        int earned;  // total after the step
    };
    // Row three crosses 0.4 outward, which earns a medal and starts the 0.5 s cooldown; row four
    // comes 0.25 s later, row five 0.5 s. The two rows that were never close let the second
    // cooldown run out, so the last row fails to count only because the pawn is dead.
    const Step steps[] = {
        // clang-format off
        {0.3f, 0.3f, true, 0},   // still close
        {0.5f, 0.3f, true, 0},   // coming closer
        {0.3f, 0.5f, true, 1},   // away again: a near miss
        {0.3f, 0.5f, true, 1},   // within the cooldown
        {0.3f, 0.5f, true, 2},   // half a second later the cooldown is over
        {0.5f, 0.9f, true, 2},   // never close
        {0.5f, 0.9f, true, 2},
        {0.3f, 0.5f, false, 2},  // a dead pawn misses nothing
        // clang-format on
    };
    int i = 0;
    for (const Step& s : steps) {
        pawn->lastFrameNearHazzardDist = s.last;
        pawn->nearestHazzardDist = s.now;
        pawn->lifeController->dead = !s.alive;
        ZBStep& step = zbtest::Step(kStep);
        medal.FixedTickPerFrame(step);
        medal.FixedTickPerPawn(*pawn, step);
        EXPECT_EQ(medal.earnedCount, s.earned) << "step " << i++;
    }
}

TEST_F(GameMedals, WhoopsCountsDeathsCloseTogether) {
    struct Case {
        const char* name;
        std::vector<int> deadPawns;  // team 0's count at each step
        int earned;
    };
    // Totals are cumulative, and a medal needs more than neededPawns deaths: with 2, two deaths
    // earn nothing and three earn one. Where the window closes, the first death is 1.25 s old when
    // the second comes, past the 1 s window. In the last case the jump from 3 to 6 comes 1.25 s
    // after the first medal, past its 1 s cooldown.
    const Case cases[] = {
        {"three in a row", {0, 1, 2, 3}, 1},
        {"three at once", {3}, 1},
        {"two are not enough", {1, 2, 2, 2}, 0},
        {"the window closes", {1, 1, 1, 1, 1, 2, 3}, 0},
        {"deaths in the cooldown are lost", {3, 6}, 1},
        {"after the cooldown", {3, 3, 3, 3, 3, 6}, 2},
    };
    for (const Case& c : cases) {
        ZBGameMedalWhoops medal;
        medal.time = 1.0f;
        medal.neededPawns = 2.0f;
        medal.cooldown = 1.0f;
        medal.Restart(nullptr);
        events_.Clear();
        for (int dead : c.deadPawns) medal.CountDeaths(dead, kStep, {}, events_);
        EXPECT_EQ(medal.earnedCount, c.earned) << c.name;
        EXPECT_EQ(static_cast<int>(events_.medals.size()), c.earned) << c.name;
    }
}

TEST_F(GameMedals, APawnRestartsItsMedalsEveryTimeItRestarts) {
    CountingMedal counting;
    ZBGameMedalNearMiss nearMiss;
    ZBGameMedalWhoops whoops;
    ZBPawn* pawn = MakePawn();
    pawn->pawnPosibleMedals = {&counting, &nearMiss, &whoops};
    pawn->ResetPawn();
    EXPECT_EQ(counting.restarts, 1);

    // A round's feats, then the next round.
    nearMiss.timer = 0.7f;
    nearMiss.earnedCount = 1;
    whoops.CountDeaths(1, kStep, {}, events_);
    whoops.CountDeaths(4, kStep, {}, events_);
    ASSERT_EQ(whoops.earnedCount, 1);
    ASSERT_TRUE(whoops.onCoolDown);
    pawn->ResetPawn();
    EXPECT_EQ(counting.restarts, 2);
    EXPECT_EQ(nearMiss.timer, 0.0f);
    EXPECT_EQ(nearMiss.earnedCount, 0);
    EXPECT_EQ(whoops.earnedCount, 0);
    EXPECT_FALSE(whoops.onCoolDown);
    EXPECT_EQ(whoops.lastFrameDeadPawns, 0.0f);
    EXPECT_EQ(whoops.pawnsManager.Get(), pawn->manager);
    // The new round counts from its own deaths.
    whoops.CountDeaths(1, kStep, {}, events_);
    EXPECT_TRUE(whoops.isActive);
    // The base is 0 again, so 1 - 0 gives one death; the previous round's 4 no longer counts.
    EXPECT_EQ(whoops.currPawns, 1.0f);
}

TEST_F(GameMedals, APawnSpawnedMidRoundDoesNotTurnEarlierDeathsIntoABurst) {
    gm_->gameStats->teamStats.emplace_back();
    gm_->gameStats->teamStats[0].deadPawns = 5;
    ZBGameMedalWhoops whoops;
    whoops.neededPawns = 2.0f;
    // The deaths so far come from the root of the pawn's manager.
    ZBPawn* pawn = zbtest::JoinedTo(zbtest::CreateDormantPawnManager(gm_), MakePawn());
    pawn->pawnPosibleMedals = {&whoops};
    // ResetPawn restarts the medal with 5 deaths as its base, so the next step sees 5 - 5 = 0 new
    // ones. A base of 0 would give five, past the limit of 2.
    pawn->ResetPawn();
    whoops.FixedTickPerFrame(zbtest::Step(kStep));
    EXPECT_FALSE(whoops.isActive);
    EXPECT_EQ(whoops.earnedCount, 0);
}

TEST_F(GameMedals, AnEarnedMedalPopsUpWhereItHappenedAndGoesBackToItsPool) {
    ZBTransformsPool& pool = MedalPool(1.0f);
    ZBGameMedalsUi* shown = Popup(pool);
    ASSERT_NE(shown, nullptr);
    ZBGameMedalWhoops medal;
    medal.Restart(nullptr);
    medal.CountDeaths(3, kStep, {4.0f, 1.0f, 6.0f}, gm_->StepEvents());
    ASSERT_EQ(medal.earnedCount, 1);
    // The step only writes it down; the frame shows it from the root's pools.
    EXPECT_FALSE(shown->gameObject()->activeSelf());
    gm_->ReadFrameEvents();
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    EXPECT_EQ(shown->assignedMedal.Get(), &medal);
    EXPECT_EQ(shown->transform()->position(), (engine::Vector3{4.0f, 1.0f, 6.0f}));
    Frames(4);
    EXPECT_FALSE(shown->gameObject()->activeSelf());
    // Its slot is free again: the next medal takes the same popup.
    EXPECT_EQ(pool.GetFreeInstance(), shown->transform());
}

TEST_F(GameMedals, APopupShownTwiceIsRecycledWhenTheFirstShowEnds) {
    ZBTransformsPool& pool = MedalPool(1.0f);
    ZBGameMedalsUi* popup = Popup(pool);
    ASSERT_NE(popup, nullptr);
    ZBGameMedalNearMiss medal;
    popup->Show(medal, {1.0f, 0.0f, 1.0f}, *pools_);
    Frames(2);  // half of its life
    // A second Show does not extend the first: the popup closes 1 s after the first call, when the
    // second has run for 0.5 s.
    popup->Show(medal, {2.0f, 0.0f, 2.0f}, *pools_);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    Frames(2);  // the first show's second has passed
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(GameMedals, TheListFindsMedalsByKind) {
    ZBGameMedalsList* list = ZBGameMedalsList::Get();
    ASSERT_NE(list, nullptr);
    ZBGameMedalNearMiss* nearMiss = list->GetMedalOfType<ZBGameMedalNearMiss>();
    ZBGameMedalWhoops* whoops = list->GetMedalOfType<ZBGameMedalWhoops>();
    ASSERT_NE(nearMiss, nullptr);
    ASSERT_NE(whoops, nullptr);
    // Each kind names itself on load, whatever the file says.
    EXPECT_EQ(nearMiss->medalId, "NearMiss");
    EXPECT_EQ(whoops->medalType, ZBGameMedalsType::Whoops);

    // A kind that the list lacks gives null, so a caller has to test the result.
    ZBGameMedalsList empty;
    EXPECT_EQ(empty.GetMedalOfType<ZBGameMedalWhoops>(), nullptr);
}

}  // namespace

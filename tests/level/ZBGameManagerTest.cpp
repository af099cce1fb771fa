#include <gtest/gtest.h>

#include "core/HashChain.h"
#include "core/ZBGlobals.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace {

using engine::Application;

class ZBGameManagerTest : public LevelFixture {};

// The test level's intro lasts 1 s (its data says so).
TEST_F(ZBGameManagerTest, IntroEndsAtItsTimeThenARestartSkipsIt) {
    ZBGameManager* gm = Load();
    ASSERT_NE(gm, nullptr);
    RunUntilSetUp(*gm);
    EXPECT_EQ(gm->gameState, ZBGameState::GameIntro);
    EXPECT_TRUE(gm->simulating);  // the world runs during the intro
    while (gm->time < gm->introTime) Application::RunFrame(kFrame);
    Application::RunFrame(kFrame);
    EXPECT_EQ(gm->gameState, ZBGameState::Waiting);

    gm->StartRun(-1, 0, true);
    EXPECT_EQ(gm->gameState, ZBGameState::Running);
    Application::RunFrame(kFrame);
    gm->ChangeGameState(ZBGameState::Ended);  // as the end routine's last stage does
    Application::RunFrame(kFrame);
    EXPECT_TRUE(gm->justEndedRound);  // for exactly one frame
    Application::RunFrame(kFrame);
    EXPECT_FALSE(gm->justEndedRound);
    EXPECT_EQ(gm->gameState, ZBGameState::Ended);
    const float timeBefore = gm->time;
    gm->Restart(false);
    for (int i = 0; i < 10 && !gm->startRoundInitDone; ++i) Application::RunFrame(kFrame);
    ASSERT_TRUE(gm->startRoundInitDone);
    // The level clock is not reset by a round, so the intro does not play again.
    EXPECT_EQ(gm->gameState, ZBGameState::Waiting);
    EXPECT_GE(gm->time, timeBefore);
    EXPECT_EQ(gm->ticks, 0);
    EXPECT_EQ(gm->amountChallengeTries, 2);
}

TEST_F(ZBGameManagerTest, ATapDuringTheIntroEndsIt) {
    ZBGameManager* gm = Load();
    RunUntilSetUp(*gm);
    ASSERT_EQ(gm->gameState, ZBGameState::GameIntro);
    engine::Input::PointerDown(engine::Vector2(500, 900));
    Application::RunFrame(kFrame);
    engine::Input::PointerUp(engine::Vector2(500, 900));
    Application::RunFrame(kFrame);  // the release makes a skip
    Application::RunFrame(kFrame);  // whose step sets the clock to the intro's end
    EXPECT_EQ(gm->gameState, ZBGameState::GameIntro);
    Application::RunFrame(kFrame);  // and the next frame ends it
    EXPECT_EQ(gm->gameState, ZBGameState::Waiting);
}

TEST_F(ZBGameManagerTest, TheAccumulatorRunsWholeStepsAtMostThreeAFrame) {
    ZBGameManager* gm = Load();
    RunUntilSetUp(*gm);
    const float step = ZBGlobals::timestep();
    gm->simulating = true;
    gm->roundTime = 0.0f;
    const int start = gm->ticks;

    gm->Tick(step);  // exactly one step: the test is strictly greater
    EXPECT_EQ(gm->ticks, start);
    EXPECT_FLOAT_EQ(gm->roundTime, step);
    gm->Tick(step * 0.5f);
    EXPECT_EQ(gm->ticks, start + 1);

    gm->roundTime = 0.0f;
    gm->Tick(step * 4.0f);  // four steps' time: three run, the rest is dropped
    EXPECT_EQ(gm->ticks, start + 4);
    EXPECT_EQ(gm->roundTime, 0.0f);

    gm->pauseGameOnHit = true;
    gm->PauseGameWithPawnsHit();
    gm->Tick(step * 1.5f);  // during the hit pause no time reaches the accumulator
    EXPECT_EQ(gm->ticks, start + 4);
    gm->paused = true;
    gm->currentPauseTime = 0.0f;
    gm->Tick(step * 2.5f);
    EXPECT_EQ(gm->ticks, start + 4);
}

TEST_F(ZBGameManagerTest, AutomaticStopHoldsTheRunUntilItsTick) {
    ZBGameManager* gm = Load();
    gm->autoStopAtTicks = {30};
    RunUntilSetUp(*gm);
    const float step = ZBGlobals::timestep();
    // The intro ends one step before the first stop.
    EXPECT_FLOAT_EQ(gm->introTime, step * 30.0f - step);
    EXPECT_TRUE(gm->waitingByStop);
    gm->StartRun(-1, 0, true);
    EXPECT_NE(gm->gameState, ZBGameState::Running);  // ignored while waiting for the stop

    for (int i = 0; i < 200 && gm->simulating; ++i) Application::RunFrame(kFrame);
    EXPECT_EQ(gm->ticks, 30);
    EXPECT_FALSE(gm->simulating);
    EXPECT_FALSE(gm->waitingByStop);
    Application::RunFrame(kFrame);
    gm->StartRun(-1, 0, true);
    EXPECT_EQ(gm->gameState, ZBGameState::Running);
    EXPECT_TRUE(gm->simulating);
}

TEST_F(ZBGameManagerTest, EveryRoundDrawsTheSameNumbers) {
    ZBGameManager* gm = Load();
    RunUntilSetUp(*gm);
    // The round starts from the fixed seed; the registry then takes its own generator from it.
    SeededRandom expected(ZBGameManager::kRoundSeed);
    expected.CreateChild();
    EXPECT_EQ(gm->rng.state(), expected.state());
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(gm->rng.NextUInt());
    gm->Restart(false);
    for (int i = 0; i < 10 && !gm->startRoundInitDone; ++i) Application::RunFrame(kFrame);
    EXPECT_EQ(gm->rng.state(), expected.state());
    std::vector<uint32_t> second;
    for (int i = 0; i < 5; ++i) second.push_back(gm->rng.NextUInt());
    EXPECT_EQ(first, second);
}

TEST_F(ZBGameManagerTest, StartRunOnALevelWithoutSpawnersIsNotBlocked) {
    ZBGameManager* gm = Load();
    RunUntilSetUp(*gm);
    EXPECT_TRUE(gm->startRoundBlockedBySpawnerRunIndexes.empty());
    gm->StartRun(3, 0, true);  // an index past the spawners reads as not blocked
    EXPECT_EQ(gm->gameState, ZBGameState::Running);
    gm->StartRun(-1, 0, true);  // a second start keeps running
    EXPECT_EQ(gm->gameState, ZBGameState::Running);
    EXPECT_TRUE(gm->simulating);
}

TEST_F(ZBGameManagerTest, StartingTheRunCreatesAMissingLevelRecord) {
    ZBGameManager* gm = Load();
    RunUntilSetUp(*gm);
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    ASSERT_NE(profile, nullptr);
    profile->levelsProgress.clear();  // as for a level reached without the boons' initialisation
    gm->StartRun(-1, 0, true);
    const ZBPlayerLevelProgression* record = profile->GetLevelProgress("Test", false);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->attempts, 1);
}

TEST_F(ZBGameManagerTest, DebugTopBarStepsAndScalesTheSimulation) {
    ZBGameManager* gm = Load();
    RunUntilSetUp(*gm);
    const int start = gm->ticks;
    engine::DebugGui::Press("0.2s");  // ten steps at once
    gm->GUITopBar();
    EXPECT_EQ(gm->ticks, start + 10);
    engine::DebugGui::BeginFrame();
    engine::DebugGui::Press(">");
    gm->GUITopBar();
    EXPECT_FLOAT_EQ(gm->timescale, 2.0f);
    engine::DebugGui::BeginFrame();
    engine::DebugGui::Press("<");
    engine::DebugGui::Press("||");
    gm->GUITopBar();
    EXPECT_FLOAT_EQ(gm->timescale, 1.0f);
    EXPECT_FALSE(gm->simulating);
    engine::DebugGui::BeginFrame();
    gm->GUITopBar();
    EXPECT_TRUE(engine::DebugGui::HasItem(engine::DebugGui::Kind::Button, "\u25B6"));
    EXPECT_TRUE(engine::DebugGui::HasItem(engine::DebugGui::Kind::Label, "f:" + std::to_string(gm->ticks)));
}

TEST_F(ZBGameManagerTest, TheSunFadesDownAndBackOverItsDuration) {
    ZBGameManager* gm = Load();
    RunUntilSetUp(*gm);
    engine::Light* sun = gm->sunLight.Get();
    ASSERT_NE(sun, nullptr);
    constexpr float kSun = 1.1f;  // the sun of Effects/LevelLighting
    EXPECT_FLOAT_EQ(gm->startSunLightIntensity, kSun);
    gm->ActiveLessSunLightIntensity(true);
    for (int i = 0; i < 30; ++i) Application::RunFrame(kFrame);  // 1 s, twice the fade's length
    EXPECT_FALSE(gm->needToLerpSunLight);
    EXPECT_FLOAT_EQ(sun->intensity, kSun * 0.4f);
    gm->ActiveLessSunLightIntensity(false);
    for (int i = 0; i < 30; ++i) Application::RunFrame(kFrame);
    EXPECT_FLOAT_EQ(sun->intensity, kSun);
}

// The level's root, stepped by the same frame schedule twice, gives the same per-step chain.
TEST_F(ZBGameManagerTest, TwoRunsWithTheSameFramesGiveTheSameHashChain) {
    auto run = [this]() {
        HashChain chain;
        ZBGameManager* gm = Load();
        RunUntilSetUp(*gm);
        gm->StartRun(-1, 0, true);
        for (int frame = 0; frame < 120; ++frame) {
            Application::RunFrame(frame % 7 == 0 ? kFrame * 2.0f : kFrame);
            chain.PushValue("ticks", gm->ticks, 0);
            chain.PushValue("time", gm->fixedRoundtime, 1);
            chain.PushValue("rng", static_cast<int32_t>(gm->rng.NextUInt()), 1);
            chain.PushValue("state", static_cast<int32_t>(gm->gameState), 1);
        }
        Application::End();
        return chain;
    };
    const HashChain first = run();
    const HashChain second = run();
    ASSERT_GT(first.Count(), 0);
    EXPECT_EQ(HashChain::FirstMismatch(first, second), -1);
}

}  // namespace
}  // namespace zbtest

/*
 * Checks the camp selector, which turns the run indices of the level's spawners into a list of
 * distinct camps and writes the chosen one into the pawn manager. A test adds spawners to the
 * current level context, builds a selector, and calls Init to read them; Next and Back then step
 * through the list.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "core/ZBRoundState.h"
#include "level_ui/ZBUIMultiCamps.h"
#include "pawns/PawnManagerFixture.h"
#include "pawns/ZBSpawner.h"
#include "player/ZBPlayerManager.h"

namespace {

class ZBUIMultiCampsTest : public zbtest::PawnManagerFixture {
protected:
    // Goes straight into the level context's list, so spawners must be added before the selector's
    // Init. Indices may repeat.
    void AddSpawner(int runIdx) {
        engine::GameObject* go = engine::GameObject::Create("Spawner" + std::to_string(runIdx));
        ZBSpawner* spawner = go->AddComponent<ZBSpawner>();
        spawner->runIdx = runIdx;
        ZBLevelContext::Current().spawners.emplace_back(spawner);
    }

    // Init is left to the caller, so a test can also try the selector before it.
    ZBUIMultiCamps* Selector(int startCampIndex = 0) {
        engine::GameObject* go = engine::GameObject::Create("MultiCamps");
        auto* camps = go->AddComponent<ZBUIMultiCamps>();
        camps->textCamps = go->AddComponent<engine::ui::Text>();
        camps->startCampIndex = startCampIndex;
        return camps;
    }
};

TEST_F(ZBUIMultiCampsTest, StepsThroughTheDistinctRunIndicesAndWraps) {
    ZBPawnManager& pawns = Manager();
    for (int run : {4, 7, 4, 9}) AddSpawner(run);
    // The start index is a position in the distinct list {4, 7, 9}, not a run index: position 2 is
    // run 9, shown as camp 3.
    ZBUIMultiCamps* camps = Selector(2);
    camps->Init();
    EXPECT_TRUE(camps->gameObject()->activeSelf());
    EXPECT_EQ(camps->idxSpawners, (std::vector<int32_t>{4, 7, 9}));
    EXPECT_EQ(pawns.currSpawnerRunIdx, 9);
    EXPECT_EQ(camps->textCamps->text, "Camp 3 of 3");

    camps->Next();
    EXPECT_EQ(pawns.currSpawnerRunIdx, 4);
    EXPECT_EQ(camps->textCamps->text, "Camp 1 of 3");
    camps->Back();
    EXPECT_EQ(pawns.currSpawnerRunIdx, 9);
    EXPECT_EQ(camps->textCamps->text, "Camp 3 of 3");
    camps->Back();
    EXPECT_EQ(pawns.currSpawnerRunIdx, 7);
}

TEST_F(ZBUIMultiCampsTest, ASingleCampHidesTheSelector) {
    Manager();
    AddSpawner(3);
    // Two spawners with the same index make one camp.
    AddSpawner(3);
    ZBUIMultiCamps* camps = Selector();
    camps->Init();
    EXPECT_FALSE(camps->gameObject()->activeSelf());
}

TEST_F(ZBUIMultiCampsTest, RunningRoundKeepsTheCampUnlessThePlayerMayChangeIt) {
    ZBPawnManager& pawns = Manager();
    AddSpawner(1);
    AddSpawner(2);
    engine::GameObject* playerGo = engine::GameObject::Create("Player");
    gm_->playerManager = playerGo->AddComponent<ZBPlayerManager>();
    ZBUIMultiCamps* camps = Selector();
    camps->Init();
    gm_->gameState = ZBGameState::Running;
    // Init chose run 1. While the round runs, this step is refused until the player manager's flag
    // allows it.
    camps->Next();
    EXPECT_EQ(pawns.currSpawnerRunIdx, 1);
    gm_->playerManager->canChangeSpawnerRunningWhileGameRun = true;
    camps->Next();
    EXPECT_EQ(pawns.currSpawnerRunIdx, 2);
}

TEST_F(ZBUIMultiCampsTest, RestartKeepsTheSelectionWhileAPawnWaitsOnAWayPoint) {
    ZBPawnManager& pawns = Manager();
    AddSpawner(1);
    AddSpawner(2);
    ZBUIMultiCamps* camps = Selector();
    camps->Init();
    camps->Next();
    ASSERT_EQ(pawns.currSpawnerRunIdx, 2);

    Spawn(ZBPawnType::PawnBasic)->waitingOnWayPointGoal = true;
    camps->Restart();
    camps->Init();
    // The start index is 0, so a fresh selection would have gone back to run 1.
    EXPECT_EQ(pawns.currSpawnerRunIdx, 2);
    EXPECT_EQ(camps->currIdx, 1);
}

TEST_F(ZBUIMultiCampsTest, NextAndBackDoNothingWithoutCamps) {
    ZBPawnManager& pawns = Manager();
    ZBUIMultiCamps* camps = Selector();
    const int before = pawns.currSpawnerRunIdx;
    camps->Next();
    camps->Back();
    camps->Init();
    // The list is empty before and after Init, so there is no length to wrap around.
    camps->Next();
    EXPECT_EQ(pawns.currSpawnerRunIdx, before);
    EXPECT_TRUE(camps->textCamps->text.empty());
}

}  // namespace

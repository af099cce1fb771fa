/*
 * Checks how racers are ranked by the distance they still have to cover and how the on-screen
 * board follows that ranking. The fixture lays the board, the goal and an optional route along the
 * z axis, so the expected distances are plain subtractions. The first tests add pawns, tick the
 * board by hand and read pawnScores back. The display tests then follow the board's AddPawn and
 * LeaderReset events into the entries: one wires the listeners itself, the other runs a real frame
 * so that the display finds the board and subscribes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "level_ui/ZBLeaderBoard.h"
#include "level_ui/ZBUILeaderBoard.h"
#include "pawns/PawnManagerFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ZBLeaderBoardTest : public zbtest::PawnManagerFixture {
protected:
    static engine::Transform* Point(const char* name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->transform();
    }

    // A board at the origin, a goal at z = 30, and route points at z = 10 and z = 20.
    ZBLeaderBoard* Board(bool withRoute) {
        GameObject* go = GameObject::Create("LeaderBoard");
        auto* board = go->AddComponent<ZBLeaderBoard>();
        board->Init(Point("Goal", {0.0f, 0.0f, 30.0f}));
        if (withRoute) {
            // Points are appended after Init, in walking order: a racer's index counts into this
            // list.
            board->pathLeaderBoard.emplace_back(Point("P0", {0.0f, 0.0f, 10.0f}));
            board->pathLeaderBoard.emplace_back(Point("P1", {0.0f, 0.0f, 20.0f}));
        }
        return board;
    }

    ZBPawn* Racer(const Vector3& at) {
        ZBPawn* pawn = Spawn(ZBPawnType::PawnBasic, at);
        return pawn;
    }
};

TEST_F(ZBLeaderBoardTest, RanksByRemainingDistanceOnTheFirstFrameThenOncePerRate) {
    Manager();
    ZBLeaderBoard* board = Board(false);
    ZBPawn* slow = Racer({0.0f, 0.0f, 5.0f});
    ZBPawn* fast = Racer({0.0f, 0.0f, 20.0f});
    board->AddPawnAgent(slow);
    board->AddPawnAgent(fast);
    // The first Tick ranks at once, although only 0.1 s has passed. fast at z = 20 has 30 - 20 =
    // 10 left and slow at z = 5 has 25, so fast leads despite being added second.
    board->Tick(0.1f);
    EXPECT_FLOAT_EQ(board->distanceToGoal, 30.0f);
    ASSERT_EQ(board->pawnScores[0].pawn.Get(), fast);
    // distanceWalked holds what is left to walk, not what has been covered, so the smaller value
    // ranks higher.
    EXPECT_FLOAT_EQ(board->pawnScores[0].distanceWalked, 10.0f);

    // slow now has 30 - 28 = 2 left against 10 for fast. The order changes only with the second
    // half-second tick, when a full second has passed since the last ranking.
    slow->SetPosition({0.0f, 0.0f, 28.0f}, true);
    board->Tick(0.5f);
    EXPECT_EQ(board->pawnScores[0].pawn.Get(), fast) << "measured, but not ranked before a second";
    board->Tick(0.5f);
    EXPECT_EQ(board->pawnScores[0].pawn.Get(), slow);
}

TEST_F(ZBLeaderBoardTest, EqualDistancesKeepTheirOrder) {
    Manager();
    ZBLeaderBoard* board = Board(false);
    // The two stand mirrored at x = 1 and x = -1, so their distances to the goal are equal and
    // only the order of adding can decide. An unstable sort could swap them.
    ZBPawn* a = Racer({1.0f, 0.0f, 10.0f});
    ZBPawn* b = Racer({-1.0f, 0.0f, 10.0f});
    board->AddPawnAgent(a);
    board->AddPawnAgent(b);
    board->Tick(0.1f);
    EXPECT_EQ(board->pawnScores[0].pawn.Get(), a);
    EXPECT_EQ(board->pawnScores[1].pawn.Get(), b);
}

TEST_F(ZBLeaderBoardTest, RacersWalkTheRoutePointsForwardAndBack) {
    Manager();
    ZBLeaderBoard* board = Board(true);
    ZBPawn* racer = Racer({0.0f, 0.0f, 2.0f});
    board->AddPawnAgent(racer);
    board->Tick(0.1f);
    // A reference into pawnScores, good for the whole test only because no further racer is added.
    PawnScore& score = board->pawnScores[0];
    EXPECT_FLOAT_EQ(board->distanceToGoal, 30.0f);
    EXPECT_EQ(score.index, 0) << "within 5 of the board: heads for the first point";
    // From z = 2 it is 8 to the first point, then 30 - 10 = 20 along the rest of the route.
    EXPECT_FLOAT_EQ(score.distanceWalked, 8.0f + 20.0f);

    racer->SetPosition({0.0f, 0.0f, 12.0f}, true);
    board->Tick(0.1f);
    EXPECT_EQ(score.index, 1);
    // Past the first point the racer aims at z = 20: 20 - 12 = 8, plus the 10 from there to the
    // goal. These ticks are only 0.1 s long, so progress is measured on each Tick, not at the
    // ranking rate.
    EXPECT_FLOAT_EQ(score.distanceWalked, 8.0f + 10.0f);

    // Fallen back behind the first point: heads for it again.
    racer->SetPosition({0.0f, 0.0f, -1.0f}, true);
    board->Tick(0.1f);
    EXPECT_EQ(score.index, 0);
    EXPECT_EQ(score.targetPos.Get(), board->pathLeaderBoard[0].Get());
}

TEST_F(ZBLeaderBoardTest, TheDisplayAddsEntriesEasesSlidersAndResets) {
    Manager();
    ZBLeaderBoard* board = Board(false);

    GameObject* entryProto = GameObject::Create("EntryTemplate");
    entryProto->AddComponent<engine::ui::RectTransform>();
    auto* entryTemplate = entryProto->AddComponent<ZBUILeaderPawn>();
    entryTemplate->sliderBoard = entryProto->AddComponent<engine::ui::Slider>();
    entryTemplate->button = entryProto->AddComponent<engine::ui::Button>();
    GameObject* death = GameObject::Create("Death", entryProto->transform());
    entryTemplate->deathIma = death->AddComponent<engine::ui::Image>();
    death->SetActive(false);
    entryProto->SetActive(false);

    GameObject* ui = GameObject::Create("LeaderBoardUI");
    auto* display = ui->AddComponent<ZBUILeaderBoard>();
    display->sliderLeader = ui->AddComponent<engine::ui::Slider>();
    display->content = GameObject::Create("Content", ui->transform())->AddComponent<engine::ui::RectTransform>();
    display->leaderUITemplate = entryTemplate;
    display->leaderBoard = board;
    display->pawnUI.clear();
    // No frame runs in this test, so Start does not subscribe the display and the two listeners
    // are added by hand.
    board->AddPawn.AddListener([display](ZBPawn* pawn) { display->OnAdd(pawn); });
    board->LeaderReset.AddListener([display] { display->OnReset(); });

    ZBPawn* racer = Racer({0.0f, 0.0f, 15.0f});
    // Adding a pawn raises AddPawn inside the call, so the entry exists before any Tick.
    board->AddPawnAgent(racer);
    ASSERT_EQ(display->pawnUI.size(), 1u);
    ZBUILeaderPawn* entry = display->pawnUI[0].Get();
    EXPECT_EQ(entry->pawn.Get(), racer);
    board->Tick(0.1f);
    // The board ticks first because the display reads its distances: 15 of 30 left gives a target
    // of 0.5.
    display->Tick(0.1f);  // half of the way to 0.5
    EXPECT_FLOAT_EQ(entry->sliderBoard->value, 0.25f);
    EXPECT_FLOAT_EQ(display->sliderLeader->value, 0.25f);
    // A long step lands on the target and does not overshoot it.
    display->Tick(1.0f);
    EXPECT_FLOAT_EQ(entry->sliderBoard->value, 0.5f);

    racer->lifeController->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    // LateTick is where the entry picks up its pawn's death, so it is called directly after the
    // kill.
    entry->LateTick();
    EXPECT_FALSE(entry->button->interactable);
    EXPECT_TRUE(entry->deathIma->gameObject()->activeSelf());

    // By id: the new entry may take the old one's freed memory.
    const auto oldEntry = entry->InstanceId();
    // Reset empties the scores and, through LeaderReset, the display's entries, so entry must not
    // be used after this call.
    board->Reset();
    EXPECT_TRUE(display->pawnUI.empty());
    EXPECT_TRUE(board->pawnScores.empty());
    board->AddPawnAgent(Racer({0.0f, 0.0f, 1.0f}));
    ASSERT_EQ(display->pawnUI.size(), 1u);
    EXPECT_NE(display->pawnUI[0]->InstanceId(), oldEntry);
}

}  // namespace

namespace {

TEST_F(ZBLeaderBoardTest, TheDisplayFindsTheLiveBoardAndTheBoardIsForgottenWithItsScene) {
    Manager();
    ZBLeaderBoard* board = Board(false);
    EXPECT_EQ(ZBLeaderBoard::instance, board);
    GameObject* ui = GameObject::Create("LeaderBoardUI");
    auto* display = ui->AddComponent<ZBUILeaderBoard>();
    GameObject* entryProto = GameObject::Create("EntryTemplate");
    display->leaderUITemplate = entryProto->AddComponent<ZBUILeaderPawn>();
    entryProto->SetActive(false);
    engine::Application::RunFrame(0.1f);  // Start subscribes
    EXPECT_EQ(display->leaderBoard.Get(), board);
    board->AddPawnAgent(Racer({0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(display->pawnUI.size(), 1u);

    ui->SetActive(false);  // unsubscribed while disabled
    // With the display switched off this pawn gets no entry, so the count stays at one.
    board->AddPawnAgent(Racer({0.0f, 0.0f, 2.0f}));
    EXPECT_EQ(display->pawnUI.size(), 1u);

    // Destroying the scene must also clear the static pointer, or it would lead to a dead board in
    // the next scene.
    engine::SceneManager::Reset();
    EXPECT_EQ(ZBLeaderBoard::instance, nullptr);
}

}  // namespace

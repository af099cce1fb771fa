/*
 * Checks small pieces of state around goals without running an application: a waypoint's
 * visibility, the counter's reset at the start of a round, and the conditions that make a pawn
 * count as in play. Each test sets fields directly, makes one call and reads the result at once,
 * so nothing here depends on frames or steps.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "level_objects/ZBPawnCounter.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"

namespace {

using engine::GameObject;

using ZBGoalsTest = zbtest::EngineFixture;

TEST_F(ZBGoalsTest, WayPointInitHidesItsGraphicAndSetVisibleFollowsTheFlag) {
    GameObject* root = GameObject::Create("WayPoint");
    GameObject* graphic = GameObject::Create("Graphic", root->transform());
    auto* wayPoint = root->AddComponent<ZBGoalWayPoint>();
    wayPoint->graphicsMainObject = graphic;
    // Starts as visible so that Init has something to change.
    wayPoint->isVisible = true;

    wayPoint->Init();
    EXPECT_FALSE(wayPoint->isVisible);
    EXPECT_FALSE(graphic->activeSelf());

    wayPoint->SetVisible(true);
    EXPECT_TRUE(wayPoint->isVisible);
    EXPECT_TRUE(graphic->activeSelf());
    wayPoint->SetVisible(false);
    EXPECT_FALSE(wayPoint->isVisible);
    EXPECT_FALSE(graphic->activeSelf());
    // The waypoint's own object stays active: the registry ticks it while it is.
    EXPECT_TRUE(root->activeSelf());
}

// The graphic is optional: with none assigned, SetVisible and Init must still keep the flag right.
TEST_F(ZBGoalsTest, WayPointWithoutGraphicStillTracksVisibility) {
    auto* wayPoint = GameObject::Create("WayPoint")->AddComponent<ZBGoalWayPoint>();
    wayPoint->SetVisible(true);
    EXPECT_TRUE(wayPoint->isVisible);
    wayPoint->Init();
    EXPECT_FALSE(wayPoint->isVisible);
}

TEST_F(ZBGoalsTest, CounterInitStartsTheRoundEmptyAndNotWon) {
    auto* counter = GameObject::Create("Goal")->AddComponent<ZBPawnCounter>();
    // Leftovers of an earlier round. Init must clear both, even when it is given no manager.
    counter->pawnCount = 7.5f;
    counter->goalIsWin = true;
    counter->Init(nullptr);
    EXPECT_EQ(counter->pawnCount, 0.0f);
    EXPECT_FALSE(counter->goalIsWin);
}

// Each condition is broken alone and then restored, so every false result has a single cause.
// Having won also takes a pawn out, though it is neither dead nor inactive.
TEST_F(ZBGoalsTest, PawnIsActiveAndAliveOnlyWhenActiveInHierarchyAndNotDead) {
    GameObject* parent = GameObject::Create("Pawns");
    GameObject* go = GameObject::Create("Pawn", parent->transform());
    ZBPawn* pawn = zbtest::CompletePawn(*go);
    ZBLifeController* life = pawn->lifeController.Get();
    EXPECT_FALSE(pawn->IsActiveAndAlive());  // pooled until taken into play
    pawn->SetPawnActive(true);
    EXPECT_TRUE(pawn->IsActiveAndAlive());

    life->dead = true;
    EXPECT_FALSE(pawn->IsActiveAndAlive());
    life->dead = false;
    pawn->win = true;
    EXPECT_FALSE(pawn->IsActiveAndAlive());
    pawn->win = false;

    // An inactive ancestor takes the pawn out of play even though the pawn itself is active.
    parent->SetActive(false);
    EXPECT_FALSE(pawn->IsActiveAndAlive());
    // Reactivated first, so the last check fails the pawn on its own inactive object and not on
    // its parent.
    parent->SetActive(true);
    go->SetActive(false);
    EXPECT_FALSE(pawn->IsActiveAndAlive());
}

}  // namespace

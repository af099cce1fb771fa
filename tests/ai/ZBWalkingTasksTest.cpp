/*
 * Drives the walking tasks one at a time, and once as a whole tree, over a straight lane of five
 * ground cells. Tests write a path, goal or movement state into the pawn's blackboard, tick a task
 * through a run object that keeps its state between ticks, and read back the wish velocity, the
 * claimed ground and the flags asking for a new path. A tick only sets wishes; the pawn moves when
 * the fixture's steps run, so tests without steps keep it in place between ticks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "board/ZBBoardLevel.h"
#include "ai/BTRun.h"
#include "ai/ZBBTTree.h"
#include "ai/ZBAICaveman.h"
#include "ai/ZBBT.h"
#include "ai/ZBBTTask_WalkGrid.h"
#include "ai/ZBBTTasksWalking.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "board/ZBBoardServices.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "engine/core/Log.h"
#include "level/ZBWorldManager.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "profile/ZBSpells.h"

namespace zbtest {
namespace {

using engine::Ref;

// Stands in for the tile path task: whenever the path is dirty, plans the lane's cells from
// the pawn's ground to the goal's, one point on each cell's top.
class PlanLanePath : public ZBBTNode {
public:
    // The key of a cell is its place along x: cell i covers x from 4i to 4i + 4 and has its centre
    // at 4i + 2.
    explicit PlanLanePath(std::map<int, ZBGround*> cells) : ZBBTNode("PlanLanePath"), cells_(std::move(cells)) {}

    // The tick is const, like that of the node it overrides, so a run's state belongs in the
    // memory argument; the plan counter is mutable to get round that.
    ZBBTNodeState Tick(ZBBTMemory& /*memory*/, ZBBlackboard& blackboard) const override {
        auto& bb = static_cast<ZBPawnBlackboard&>(blackboard);
        // A clean path counts as success, so the rest of the sequence goes on with the path
        // already in the blackboard.
        if (!bb.groundPathDirty) return ZBBTNodeState::Success;
        ZBGround* here = bb.pawn->movement->currentGroundObject.Get();
        if (!here) return ZBBTNodeState::Failure;
        // Starts from the centre of the ground the pawn stands on, not from the pawn itself, so
        // the first point is the cell it is in even when it stands off-centre.
        const int from = CellOf(here->TileGroup()->GetGlobalCenter().x);
        const int to = CellOf(bb.goal.x);
        std::vector<Vector3> points;
        std::vector<Ref<ZBGround>> grounds;
        // The end test sits after the insert, so both ends are included and a goal in the pawn's
        // own cell still gives one point. From 3 to 1 the loop adds 3, 2, 1. A goal off the lane
        // ends in an exception from at().
        for (int i = from;; i += (to >= from ? 1 : -1)) {
            points.emplace_back(2.0f + 4.0f * static_cast<float>(i), 1.0f, 2.0f);
            grounds.emplace_back(cells_.at(i));
            if (i == to) break;
        }
        bb.CopyPath(points, grounds);
        bb.hasPath = true;
        // Without this the path would be planned afresh on each tick and the count of plans would
        // mean nothing.
        bb.groundPathDirty = false;
        ++plans;
        return ZBBTNodeState::Success;
    }
    mutable int plans = 0;  // counted by the test, not run state

private:
    // Rounds down rather than towards zero, so x = -1 gives cell -1 and not cell 0; x = 18 gives
    // 4.
    static int CellOf(float x) { return static_cast<int>(std::floor(x / 4.0f)); }
    std::map<int, ZBGround*> cells_;
};

// Adds an index of the lane's cells to the pawn fixture, so tests can name a ground by its number
// and build paths from such numbers.
class WalkingTasks : public PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        // The base set-up must have run, as the grounds are read from the level it loads. Grounds
        // without a tile group are passed over, and two grounds in the same cell would leave one
        // entry.
        for (const auto& ref : ZBLevelContext::Current().surfaceGroundTile)
            if (ZBGround* g = ref.Get())
                if (ZBTileGroup* group = g->TileGroup())
                    cells_[static_cast<int>(std::floor(group->GetGlobalCenter().x / 4.0f))] = g;
        // The tests reach cells 0 to 4 through at(), so a lane of another length stops here and
        // not in the middle of a test.
        ASSERT_EQ(cells_.size(), 5u);
    }

    static ZBPawnBlackboard& BB(ZBPawn& pawn) { return *pawn.ai2->blackboard; }

    // Hand-placed grid state: the pawn at its ground's centre with a path over the given cells.
    void GivePath(ZBPawn& pawn, std::vector<int> cellIdx) {
        // Leaves the current ground, the dirty flag and any claim as they were; a test that
        // depends on them sets them itself.
        std::vector<Vector3> points;
        std::vector<Ref<ZBGround>> grounds;
        for (int i : cellIdx) {
            points.emplace_back(2.0f + 4.0f * static_cast<float>(i), 1.0f, 2.0f);
            grounds.emplace_back(cells_.at(i));
        }
        // The centre flag goes up together with the path because the claiming of the next tile is
        // tested from a pawn that has reached its centre.
        ZBPawnBlackboard& bb = BB(pawn);
        bb.CopyPath(points, grounds);
        bb.hasPath = true;
        bb.alreadyReachedcurrGroundCenter = true;
    }

    std::map<int, ZBGround*> cells_;
};

TEST_F(WalkingTasks, APawnWalksTileByTileAndGoesOnToItsNextGoalAtAWayPoint) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    spawner_->alreadySendedUnits = true;  // the tree below runs in a sent run
    Settle();
    ZBPawnAI& ai = *pawn->ai2;
    ZBPawnBlackboard& bb = BB(*pawn);
    ZBPawnMovement& move = *pawn->movement;
    // The way-point on a one-pawn ground, whose only spot is its centre.
    ai.SetGoal(Vector3(6.0f, 1.0f, 2.0f), true);
    // The second goal waits behind the way-point, so the pawn has to pass x = 6 before its goal
    // becomes x = 18.
    ai.PushGoal(Vector3(18.0f, 1.0f, 2.0f), false);

    // The node is kept in a variable as well as in the tree, so its plan count can be read after
    // the walk.
    auto plan = std::make_shared<PlanLanePath>(cells_);
    auto walk = std::make_shared<ZBBTTask_WalkGrid>();
    walk->useNavMeshPath = true;
    // The tree the AI step runs for this pawn: goal, plan, find, claim, walk.
    ai.behaviourTree = ZBBTTree::Make(ZBBT::Sequence({ZBBT::UpdateGoal(), plan,
                                                      std::make_shared<ZBBTTask_FindCurrentTile>(),
                                                      std::make_shared<ZBBTTask_CheckNextTileFree>(), walk}));

    std::vector<ZBGround*> visited{move.currentGroundObject.Get()};
    bool switchedAtWayPoint = false;
    bool steppedUnclaimed = false;
    // Holds the claim as it was before the step: once the pawn has crossed over, the movement may
    // already point at the ground after that.
    ZBGround* claimed = nullptr;
    // The limit of 1000 steps turns a stuck pawn into a failed check instead of an endless loop.
    for (int i = 0; i < 1000 && !bb.goalReached; ++i) {
        claimed = move.nextTargetGround.Get();
        Steps(1);
        ZBGround* now = move.currentGroundObject.Get();
        if (now && now != visited.back()) {
            // Each new ground was claimed before the pawn set foot on it.
            steppedUnclaimed = steppedUnclaimed || now != claimed;
            visited.push_back(now);
        }
        // Looks only at the first step with the new goal, where the pawn must still be near the
        // way-point. The exact comparison holds because 18 is stored, not computed.
        if (!switchedAtWayPoint && bb.goal.x == 18.0f) {
            switchedAtWayPoint = true;
            EXPECT_NEAR(pawn->physicPosition().x, 6.0f, 1.0f);
            EXPECT_FALSE(bb.nextGoalDirty);
        }
    }
    ASSERT_TRUE(bb.goalReached);
    EXPECT_TRUE(switchedAtWayPoint);
    EXPECT_FALSE(steppedUnclaimed);
    // Five entries in lane order mean that no cell was skipped and none was entered twice.
    ASSERT_EQ(visited.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(visited[static_cast<size_t>(i)], cells_.at(i)) << i;
    EXPECT_NEAR(pawn->physicPosition().x, 18.0f, 1.0f);
    EXPECT_NEAR(pawn->physicPosition().z, 2.0f, 0.5f);
    // Five cells have four crossings, so this many plans shows that the path is renewed on the way
    // and not planned once per goal.
    EXPECT_GE(plan->plans, 4);
    // Arrived: the goal task fails from now on and the pawn stands.
    EXPECT_EQ(BTRun(ZBBT::UpdateGoal()).Tick(bb), ZBBTNodeState::Failure);
    EXPECT_EQ(move.desiredVelocity, Vector3::zero);
    // Further steps show that the pawn stays put once it has arrived and does not drift on with
    // leftover speed.
    Steps(20);
    EXPECT_NEAR(pawn->physicPosition().x, 18.0f, 1.0f);
}

TEST_F(WalkingTasks, AFullNextGroundIsTakenOnlyFromAPawnThatWantsThisPawnsGround) {
    struct Case {
        const char* name;
        int myCell;  // the other pawn stands on the next cell
        int otherNextCell;
        bool claimed;
    };
    // In the swap, the pawn on cell 0 wants 1 while the one on 1 wants 0. In the other case the
    // pawn on 3 wants 4, so the one on 2 must wait. The cases use different cells because the
    // pawns of the first are left standing.
    for (const Case& c : {Case{"swap", 0, 0, true}, Case{"goes on", 2, 4, false}}) {
        SCOPED_TRACE(c.name);
        const int next = c.myCell + 1;
        ZBPawn* me = PlacePawn(Vector3(2.0f + 4.0f * static_cast<float>(c.myCell), 1.0f, 2.0f));
        ZBPawn* other = PlacePawn(Vector3(2.0f + 4.0f * static_cast<float>(next), 1.0f, 2.0f));
        ASSERT_TRUE(me && other);
        Settle();
        ASSERT_EQ(me->movement->currentGroundObject.Get(), cells_.at(c.myCell));
        ASSERT_EQ(other->movement->currentGroundObject.Get(), cells_.at(next));
        // The other pawn stands at the centre of its ground and holds its one slot.
        other->movement->SetNextGround(cells_.at(next), false);
        GivePath(*other, {next, c.otherNextCell});
        GivePath(*me, {c.myCell, next});
        // A speed other than zero makes it visible that a refusal stops the pawn.
        me->movement->desiredVelocity = Vector3(1.0f, 0.0f, 0.0f);

        ZBBTTask_CheckNextTileFree check;

        BTRun checkRun(check);
        const ZBBTNodeState state = checkRun.Tick(BB(*me));
        EXPECT_EQ(state, c.claimed ? ZBBTNodeState::Success : ZBBTNodeState::Failure);
        EXPECT_EQ(me->movement->nextTargetGround.Get() == cells_.at(next), c.claimed);
        // The flag starts as true. A claim clears it, as the pawn now has a new centre to reach; a
        // refusal leaves it, so the pawn can ask again on a later tick.
        EXPECT_EQ(BB(*me).alreadyReachedcurrGroundCenter, !c.claimed);
        // Stolen from the other pawn, or the refused pawn stands.
        if (c.claimed)
            EXPECT_EQ(other->movement->nextTargetGround.Get(), nullptr);
        else
            EXPECT_EQ(me->movement->desiredVelocity, Vector3::zero);
    }
}

TEST_F(WalkingTasks, PawnsRefusedBySpecialPawnTurnAsideAlternatingWhenBothSidesAreEqual) {
    // The special pawn stands on a ground of its own, away from the lane.
    engine::GameObject* aheadObject = Box("Ahead", Vector3(40.0f, 0.5f, 40.0f), Vector3(4.0f, 1.0f, 4.0f),
                                          ZBLayer::Ground, true);
    // The ground is next only because the path says so: it lies far from the lane, while the sides
    // are looked up around the refused pawn.
    ZBGround* ahead = aheadObject->GetComponent<ZBGround>();
    ZBPawn* blocker = PlacePawn(Vector3(40.0f, 1.0f, 40.0f));
    ASSERT_NE(blocker, nullptr);
    Settle();
    ASSERT_EQ(blocker->movement->currentGroundObject.Get(), ahead);
    blocker->pawnType = ZBPawnType::PawnWarrior;
    // The last side taken is kept with the blocking pawn, not with the refused one, so the turns
    // can alternate between different pawns. Starting from -1, the first even choice goes left.
    ASSERT_FLOAT_EQ(BB(*blocker).lastDirectionSplitedPawns, -1.0f);

    ZBBTTask_CheckNextTileFree check;

    BTRun checkRun(check);
    // Facing +z across the lane, the sides are the lane's cells: -x is left, +x is right.
    auto refused = [&](int cell) {
        ZBPawn* pawn = PlacePawn(Vector3(2.0f + 4.0f * static_cast<float>(cell), 1.0f, 2.0f));
        // A fatal check cannot be used here, as it returns without a value and this lambda returns
        // a vector.
        EXPECT_NE(pawn, nullptr);
        ZBPawnBlackboard& bb = BB(*pawn);
        bb.CopyPath(std::vector<Vector3>{Vector3::zero, Vector3(40.0f, 1.0f, 40.0f)},
                    std::vector<Ref<ZBGround>>{cells_.at(cell), ahead});
        bb.currGround = cells_.at(cell);
        bb.alreadyReachedcurrGroundCenter = true;
        pawn->forwardGrid = Vector3(0.0f, 0.0f, 1.0f);
        pawn->movement->desiredVelocity = Vector3(0.0f, 0.0f, 2.0f);
        EXPECT_EQ(checkRun.Tick(bb), ZBBTNodeState::Failure);
        EXPECT_EQ(pawn->movement->desiredVelocity, Vector3::zero);
        EXPECT_EQ(pawn->movement->nextTargetGround.Get(), nullptr);
        const Vector3 turned = pawn->forwardGrid;
        // Takes the pawn off the cell, because the next call may put a new one on the same spot.
        Park(*pawn);
        return turned;
    };
    const Vector3 left(-1.0f, 0.0f, 0.0f);
    const Vector3 right(1.0f, 0.0f, 0.0f);
    // Cell 2 has open cells on both sides, 1 and 3, so the side changes with each refusal.
    EXPECT_EQ(refused(2), left);
    EXPECT_EQ(refused(2), right);
    EXPECT_EQ(refused(2), left);
    // At the lane's end only one side is open: that side, and the alternation is left as it was.
    EXPECT_EQ(refused(0), right);
    // The last free choice was left, so right is due. Had the forced turn at cell 0 counted, this
    // would be left.
    EXPECT_EQ(refused(2), right);
}

TEST_F(WalkingTasks, TheCurrentTileIsKeptWhenThePawnStandsOnNoGroundOfItsPath) {
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    bb.currGround = nullptr;
    ZBBTTask_FindCurrentTile find;
    BTRun findRun(find);

    // The pawn stands on cell 1, which this path does not hold, and there is no earlier ground to
    // fall back on.
    GivePath(*pawn, {3, 4});
    EXPECT_EQ(findRun.Tick(bb), ZBBTNodeState::Failure);  // never found one

    GivePath(*pawn, {0, 1, 2});
    EXPECT_EQ(findRun.Tick(bb), ZBBTNodeState::Success);
    EXPECT_EQ(bb.currGround.Get(), cells_.at(1));

    // The same path that failed above now succeeds, because cell 1 was found in between and is
    // kept.
    GivePath(*pawn, {3, 4});
    EXPECT_EQ(findRun.Tick(bb), ZBBTNodeState::Success);
    EXPECT_EQ(bb.currGround.Get(), cells_.at(1));
}

TEST_F(WalkingTasks, TheGridWalkTreatsAPathWithoutASecondPointAsArrived) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    ZBBTTask_WalkGrid walk;
    BTRun walkRun(walk);
    walk.useNavMeshPath = true;
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        int numPathPoints;
    };
    // A longer earlier path leaves its points in the arrays: only numPathPoints counts.
    const std::vector<Case> cases = {
        {"one point", {Vector3(2.0f, 1.0f, 2.0f), Vector3(6.0f, 1.0f, 2.0f)}, 1},
        {"second point at the origin", {Vector3(2.0f, 1.0f, 2.0f), Vector3::zero}, 2},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arrays are written directly, so that the count can differ from the number of stored
        // points. In the first case a second point exists but the count of 1 hides it.
        bb.pathPoints = c.points;
        bb.numPathPoints = c.numPathPoints;
        bb.hasPath = true;
        // Both flags start as false and the speed is not zero, so each check below sees a change
        // made by the tick.
        bb.groundPathDirty = false;
        bb.alreadyReachedcurrGroundCenter = false;
        pawn->movement->desiredVelocity = Vector3(3.0f, 0.0f, 0.0f);
        engine::LogCapture log;
        EXPECT_EQ(walkRun.Tick(bb), ZBBTNodeState::Failure);
        EXPECT_EQ(pawn->movement->desiredVelocity, Vector3::zero);
        EXPECT_TRUE(bb.groundPathDirty);
        EXPECT_TRUE(bb.alreadyReachedcurrGroundCenter);
        EXPECT_TRUE(log.Contains("Preventing walk node, as there's no further points to go"));
    }
}

TEST_F(WalkingTasks, TheGridWalkLooksForWallsAheadRightAndBehindButNotLeft) {
    ZBPawn* pawn = PlacePawn(Vector3(10.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    const Vector3 at = pawn->physicPosition();
    struct Case {
        const char* name;
        Vector3 side;  // the forward grid is +x; its right is -z
        bool replans;
    };
    for (const Case& c : {Case{"ahead", Vector3(1, 0, 0), true}, Case{"right", Vector3(0, 0, -1), true},
                          Case{"behind", Vector3(-1, 0, 0), true}, Case{"left", Vector3(0, 0, 1), false}}) {
        SCOPED_TRACE(c.name);
        // A fence just out of the pawn's body on that side.
        const float gap = pawn->radius + 0.01f + 0.1f;
        engine::GameObject* fence = Box("Fence", at + c.side * gap + Vector3(0.0f, 0.5f, 0.0f),
                                        Vector3(c.side.x != 0 ? 0.2f : 2.0f, 2.0f, c.side.z != 0 ? 0.2f : 2.0f),
                                        ZBLayer::Ground, true);
        fence->GetComponent<ZBGround>()->typeGround = ZBTypeGround::Fence;
        ZBBTTask_WalkGrid walk;  // no path: heads for the target point, here its own spot
        BTRun walkRun(walk);
        // With its own position as the target the walk has no way to go, so the result depends on
        // the fence alone.
        bb.targetPosition = at;
        bb.pathPoints = {at, at + Vector3(4.0f, 0.0f, 0.0f)};
        bb.numPathPoints = 2;
        bb.alreadyReachedcurrGroundCenter = false;
        bb.groundPathDirty = false;
        pawn->forwardGrid = Vector3(1.0f, 0.0f, 0.0f);
        pawn->movement->mustUpdatePath = false;
        EXPECT_EQ(walkRun.Tick(bb), ZBBTNodeState::Success);
        EXPECT_EQ(bb.groundPathDirty, c.replans);
        EXPECT_EQ(bb.alreadyReachedcurrGroundCenter, c.replans);
        EXPECT_FALSE(pawn->movement->mustUpdatePath);
        // Each case must see one fence only; the old one is switched off and the world settled
        // before the next is placed.
        fence->SetActive(false);
        Settle();
    }
}

// A pawn pushed aside in a crowd heads back across to its place on the next ground; it keeps
// facing along its path, or the step it plans from there leads sideways off the lane.
TEST_F(WalkingTasks, APawnWalkingToItsPlaceFromTheSideKeepsFacingAlongItsPath) {
    ZBPawn* pawn = PlacePawn(Vector3(5.6f, 1.0f, 3.6f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    // The pawn already stands in cell 1, its centre at (6, 2), while the path still leads there
    // from cell 0. From (5.6, 3.6) that is 0.4 along the lane and 1.6 across it, towards -z.
    GivePath(*pawn, {0, 1});
    pawn->movement->SetNextGround(cells_.at(1), false);
    bb.alreadyReachedcurrGroundCenter = false;
    pawn->forwardGrid = Vector3(1.0f, 0.0f, 0.0f);
    ZBBTTask_WalkGrid walk;
    walk.useNavMeshPath = true;
    BTRun walkRun(walk);
    EXPECT_EQ(walkRun.Tick(bb), ZBBTNodeState::Success);
    const Vector3 wish = pawn->movement->desiredVelocity;
    EXPECT_GT(std::fabs(wish.z), std::fabs(wish.x));  // mostly across, to its place
    EXPECT_LT(wish.z, 0.0f);
    // The direction along the path is +x. Taking the facing from the wish would turn the pawn
    // towards -z.
    EXPECT_EQ(pawn->forwardGrid, Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(WalkingTasks, TheStraightGridWalkHeadsForTheSecondPointTakenAtItsStart) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    ZBPawnMovement& move = *pawn->movement;
    int refreshes = 0;
    // The hook holds a local counter by reference, so it has to be cleared before the test ends.
    // The checks after this point are not fatal, which means the last line is reached.
    ZBBoardLevel::Current().boardHooks.refreshSpawnToGoalPathAfterTime = [&](float delay) {
        EXPECT_FLOAT_EQ(delay, 0.1f);
        ++refreshes;
    };
    ZBBTTask_WalkGrid2 walk;
    BTRun walkRun(walk);
    // A single point gives the walk no target, so it ends at once without failing the tree.
    bb.pathPoints = {Vector3(2.0f, 1.0f, 2.0f)};
    EXPECT_EQ(walkRun.Tick(bb), ZBBTNodeState::Success);  // nowhere to go

    GivePath(*pawn, {0, 1});
    ZBBTNodeState state = walkRun.Tick(bb);
    EXPECT_EQ(state, ZBBTNodeState::Running);
    EXPECT_NEAR(move.desiredVelocity.x, move.speed, 1e-5f);
    // A path planned meanwhile does not move the walk's target.
    GivePath(*pawn, {1, 2});
    for (int i = 0; i < 300 && state == ZBBTNodeState::Running; ++i) {
        Steps(1);
        state = walkRun.Tick(bb);
    }
    EXPECT_EQ(state, ZBBTNodeState::Success);
    // The whole walk asks for one refresh, not one per tick.
    EXPECT_EQ(refreshes, 1);
    EXPECT_LE(std::fabs(pawn->physicPosition().x - 6.0f), 1.0f);
    // The last step of a path stops the pawn where it is.
    EXPECT_EQ(move.desiredVelocity, Vector3::zero);
    // The actual velocity is cleared along with the wish, so the pawn does not slide on.
    EXPECT_EQ(move.velocity, Vector3::zero);
    ZBBoardLevel::Current().boardHooks.refreshSpawnToGoalPathAfterTime = nullptr;
}

TEST_F(WalkingTasks, AWaitingPawnStepsHalfAUnitToItsRightAndStopsThere) {
    ZBPawn* pawn = PlacePawn(Vector3(10.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    ZBBTTask_WaitOnTheSide wait;
    BTRun waitRun(wait);
    bb.currGround = nullptr;
    // Any finite place will do here: without a current ground the task must fail and put the place
    // back to infinity, which stands for none chosen.
    bb.currStepAsidePos = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(waitRun.Tick(bb), ZBBTNodeState::Failure);
    EXPECT_EQ(bb.currStepAsidePos, Vector3::positiveInfinity);

    bb.currGround = cells_.at(2);
    const Vector3 start = pawn->physicPosition();
    EXPECT_EQ(waitRun.Tick(bb), ZBBTNodeState::Success);
    // Worked out from the position before the first step. The place must stay fixed after that; if
    // it were taken anew from the moving pawn, the pawn would walk on to the right.
    const Vector3 aside = start + pawn->GetRightDirVector() * 0.5f;
    EXPECT_EQ(bb.currStepAsidePos, aside);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(waitRun.Tick(bb), ZBBTNodeState::Success);
        Steps(1);
    }
    // Both sides are squared distances, so the slack of 0.05 is in squared units as well.
    EXPECT_LE((pawn->physicPosition() - aside).sqrMagnitude(), bb.acceptanceRadiusGroundCenterSq + 0.05f);
    EXPECT_EQ(pawn->movement->desiredVelocity, Vector3::zero);
}

TEST_F(WalkingTasks, AWaitAtAWayPointGivesUpOnTheHundredAndFirstTick) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    pawn->ai2->SetGoal(Vector3(18.0f, 1.0f, 2.0f), true);
    pawn->waitingOnWayPointGoal = true;
    ZBBTTask_UpdateGoal goal;
    // The wait is counted in the run's own data, so all ticks have to go through this one run.
    BTRun goalRun(goal);
    engine::LogCapture log;
    // No steps are taken, which shows that the wait counts ticks and not game time.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(goalRun.Tick(bb), ZBBTNodeState::Success);
    EXPECT_EQ(bb.goal.x, 18.0f);
    EXPECT_FALSE(log.Contains("Waiting on waypoint timed out"));
    pawn->movement->desiredVelocity = Vector3(3.0f, 0.0f, 0.0f);
    EXPECT_EQ(goalRun.Tick(bb), ZBBTNodeState::Success);
    EXPECT_TRUE(log.Contains("Waiting on waypoint timed out"));
    EXPECT_EQ(bb.goal, pawn->physicPosition());
    EXPECT_EQ(pawn->movement->desiredVelocity, Vector3::zero);
    // The count starts again from zero, so a later wait gets its full length.
    EXPECT_EQ(goalRun.Data(goal).timer, 0.0f);
    // The position it gave up at is its goal: the next tick arrives there.
    EXPECT_EQ(goalRun.Tick(bb), ZBBTNodeState::Success);
    EXPECT_TRUE(bb.goalReached);
    EXPECT_EQ(goalRun.Tick(bb), ZBBTNodeState::Failure);
}

TEST_F(WalkingTasks, TheFreeWalk) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    ZBPawnMovement& move = *pawn->movement;
    ASSERT_NE(bb.aiSystem, nullptr);
    pawn->ai2->SetGoal(Vector3(18.0f, 1.0f, 2.0f), true);
    bb.updateAiTime = 100.0f;  // no time-out within the test
    // The blocks below only tick and take no steps, so this position holds for all of them.
    const Vector3 at = pawn->physicPosition();

    {
        SCOPED_TRACE("a forced update ends the walk at once");
        ZBBTTask_Walk walk;
        BTRun walkRun(walk);
        bb.targetPosition = at + Vector3(6.0f, 0.0f, 0.0f);
        EXPECT_EQ(walkRun.Tick(bb), ZBBTNodeState::Running);
        EXPECT_NEAR(move.desiredVelocity.x, move.speed, 1e-5f);
        // The request is used up by the tick that honours it; left standing, it would end the next
        // walk too.
        bb.pendingForceUpdate = true;
        EXPECT_EQ(walkRun.Tick(bb), ZBBTNodeState::Success);
        EXPECT_FALSE(bb.pendingForceUpdate);
    }
    {
        SCOPED_TRACE("a locked axis hands its speed to the other");
        ZBBTTask_Walk walk;
        BTRun walkRun(walk);
        walk.useNextVelocity = true;
        bb.nextVelocity = Vector3(1.0f, 1.0f, 1.0f);
        const float s = std::sqrt(10.0f);
        // The direction is (3, 0, -1) divided by its length, the root of 10, about (0.95, 0,
        // -0.32); the target lies 5 units along it.
        bb.targetPosition = at + Vector3(3.0f, 0.0f, -1.0f) / s * 5.0f;
        move.lockXMovements = true;
        EXPECT_EQ(walkRun.Tick(bb), ZBBTNodeState::Running);
        EXPECT_NEAR(move.desiredVelocity.x, 0.0f, 1e-6f);
        // The wish speed is 1. The locked x share of 0.95 is added to the z share of 0.32 and
        // keeps the sign of z, which gives about -1.26.
        EXPECT_NEAR(move.desiredVelocity.z, -4.0f / s, 1e-5f);
        move.lockXMovements = false;
    }
    {
        SCOPED_TRACE("arriving at a target point short of the goal keeps the last wish");
        ZBBTTask_Walk walk;
        BTRun walkRun(walk);
        // Half a unit is near enough to count as arrived, while the goal is still 16 units away,
        // so the pawn may keep its speed for the next target point.
        bb.targetPosition = at + Vector3(0.5f, 0.0f, 0.0f);
        move.desiredVelocity = Vector3(2.0f, 0.0f, 0.0f);
        bb.canDodge = false;
        EXPECT_EQ(walkRun.Tick(bb), ZBBTNodeState::Success);
        EXPECT_EQ(move.desiredVelocity, Vector3(2.0f, 0.0f, 0.0f));
        EXPECT_TRUE(bb.canDodge);
        // At the goal itself the pawn stops.
        pawn->ai2->SetGoal(at, true);
        // The walk has ended once, so its run state is reset before it is used again with the new
        // goal.
        walkRun.Reset(bb);
        EXPECT_EQ(walkRun.Tick(bb), ZBBTNodeState::Success);
        EXPECT_EQ(move.desiredVelocity, Vector3::zero);
    }
}

TEST_F(WalkingTasks, TheFreeWalkWithSteeringWishesWhatThePresetSteeringAnswers) {
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    // A neighbour about one unit away gives the steering something to react to.
    ZBPawn* near = PlacePawn(Vector3(7.0f, 1.0f, 2.3f));
    ASSERT_TRUE(pawn && near);
    Settle();
    ZBAICaveman* preset = pawn->ai2->preset.Get();
    if (!preset) GTEST_SKIP() << "the lane pawns have no AI preset";
    ZBPawnBlackboard& bb = BB(*pawn);
    bb.updateAiTime = 100.0f;
    pawn->ai2->SetGoal(Vector3(18.0f, 1.0f, 2.0f), true);
    bb.targetPosition = Vector3(18.0f, 1.0f, 2.0f);
    const Vector3 nav = Vector3(pawn->movement->speed, 0.0f, 0.0f);
    // Asked before the tick and with no steps in between, so the preset and the walk work from the
    // same positions. The goal lies straight along x, so the plain wish is the pawn's speed on x
    // alone.
    const Vector3 expected = preset->GetBoidVelocity(bb, nav, false, false);

    BTRun walkRun(ZBBT::Walk(true, false, false));
    EXPECT_EQ(walkRun.Tick(bb), ZBBTNodeState::Running);
    const Vector3 wish = pawn->movement->desiredVelocity;
    EXPECT_NEAR(wish.x, expected.x, 1e-4f);
    EXPECT_NEAR(wish.z, expected.z, 1e-4f);
}

TEST_F(WalkingTasks, AFallingPawnWithNothingAheadJumpsWithItsFullForce) {
    struct Case {
        const char* name;
        Vector3 boxOffset;
        bool landingFound;
        bool leap;  // the pawn carries a Leap spell: its jump is marked for the round scores
    };
    // Far from the lane, so only the test's box is in reach. The pawn faces +z.
    const Vector3 air(60.0f, 20.0f, 60.0f);
    // Declared outside the loop, so the spell outlives each pass that hands its address to a pawn.
    ZBSpells leap;
    leap.typeSpell = ZBTypeSpells::Leap;
    for (const Case& c : {Case{"only to the side", Vector3(2.5f, 0.0f, 0.0f), false, false},
                          Case{"ahead", Vector3(0.0f, -1.0f, 1.5f), true, false},
                          Case{"ahead, leaping", Vector3(0.0f, -1.0f, 1.5f), true, true}}) {
        SCOPED_TRACE(c.name);
        ZBPawn* pawn = PlacePawn(air);
        ASSERT_NE(pawn, nullptr);
        if (c.leap) pawn->SaveSpell(&leap);
        // Without any turn the pawn faces +z, which makes the box at z + 1.5 lie ahead and the one
        // at x + 2.5 lie to the side.
        pawn->SetLocalEulerAngles(Vector3::zero);
        engine::GameObject* box = Box("Landing", air + c.boxOffset, Vector3(1.0f, 1.0f, 1.0f), ZBLayer::Ground, true);
        ZBPawnMovement& move = *pawn->movement;
        // The fall speed below divides by the flight time of a full jump, so both signs must hold
        // for that time to be positive.
        ASSERT_LT(move.gravity, 0.0f);
        ASSERT_GT(move.jumpForce, 0.0f);
        move.falling = true;
        move.canJump = false;
        move.slipped = false;
        // Takes chance out of the test: the jump must happen on the first tick.
        move.jumpProbability = 1.0f;
        move.velocity = Vector3::zero;
        // Falling fast enough that a full jump reaches 4 units.
        move.fallVelocity = -4.0f / (move.jumpForce * -2.0f / move.gravity);
        move.inJump = false;

        ZBBTask_Jump jump;

        BTRun jumpRun(jump);
        engine::LogCapture log;
        EXPECT_EQ(jumpRun.Tick(*pawn->ai2->blackboard), ZBBTNodeState::Success);
        // The box is found in all three cases, so the full force in the first comes from where the
        // box lies and not from an empty search.
        EXPECT_GE(jumpRun.Data(jump).amountObjects, 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "jumpForce") > 0, !c.landingFound);
        if (c.landingFound) {
            // A box ahead sets the force by its distance: enough to rise, but less than the full
            // jump.
            EXPECT_GT(move.velocity.y, 0.0f);
            EXPECT_LT(move.velocity.y, move.jumpForce);
        } else {
            EXPECT_FLOAT_EQ(move.velocity.y, move.jumpForce);
        }
        EXPECT_EQ(move.inJump, c.leap);
        // Tested once: the jump sets canJump, so the task fails until the locomotion clears it.
        EXPECT_TRUE(move.canJump);
        EXPECT_EQ(jumpRun.Tick(*pawn->ai2->blackboard), ZBBTNodeState::Failure);
        // The next case uses the same spot in the air, so both the box and the pawn must be gone
        // by then.
        box->SetActive(false);
        Park(*pawn);
    }
}

}  // namespace
}  // namespace zbtest

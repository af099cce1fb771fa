/*
 * Runs the pawns' path planning on small boards of 4-unit cells and checks the routes it leaves
 * behind. A goal goes in through the pawn's blackboard, and the path points, grounds, end tile
 * group and the hasPath and groundPathDirty flags come back the same way. The first tests call the
 * tile group search directly; the later ones tick the navigation, forward and straight path tasks
 * through a BTRun, which keeps each task's state and data. Many outputs are first set to the
 * opposite of what is expected, so a value that was never written fails the test. The level
 * context, the navigation mesh and the search's tile list are static state that the tests share.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/BTRun.h"
#include "ai/ZBBT.h"
#include "ai/ZBBTTask_GetForwardPath.h"
#include "ai/ZBBTTask_GetNavPath.h"
#include "ai/ZBBTTask_GetStraightPath.h"
#include "core/ZBLayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Camera.h"
#include "fixtures/ai/PathBoardFixture.h"
#include "level/ZBGameManager.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBTransformsPool.h"
#include "player/ZBPlayerManager.h"
#include "support/DormantRoot.h"
#include "support/LevelRules.h"

namespace zbtest {
namespace {

using engine::Vector3;
using Strings = std::vector<std::string>;

class TileSearch : public PathBoardFixture {
protected:
    // The lane with two cells beside its first two: Cell0 (2, 2), Cell1 (6, 2), N0 (2, 6), N1 (6, 6).
    void LoadSquare() { LoadBoard("Lane", {{"N0", {2, 0, 6}}, {"N1", {6, 0, 6}}}); }

    // The goal is stored on the blackboard as well as passed in, because a failed search moves the
    // blackboard's goal and the tests check whether it stayed. The final true only probes, so no
    // marker is needed.
    Strings Search(ZBPawn* pawn, const Vector3& start, const Vector3& goal, const Vector3& dir, bool& found) {
        BB(pawn).goal = goal;
        return Names(ZBBTTask_GetNavPath::CalculatePath(start, goal, BB(pawn), dir, found, true));
    }

    // Puts the pawn in the registry that the special pawns' rule looks through. The manager is
    // made on first use, and numPawns has to follow the size of pawns after each addition.
    void Register(ZBPawn* pawn) {
        if (!manager_) {
            manager_ = engine::GameObject::Create("PawnManager")->AddComponent<ZBPawnManager>();
            EXPECT_EQ(ZBPawnManager::Instance(), manager_);
        }
        // The root a test made since the manager was, as the level's start links its own.
        manager_->LinkRoot(ZBGameManager::Instance());
        pawn->manager = manager_;
        pawn->pawnActive = true;
        manager_->pawns.emplace_back(pawn);
        manager_->numPawns = static_cast<int>(manager_->pawns.size());
    }

    // An active pawn of the registry whose path ends on tile.
    ZBPawn* Holder(ZBTileGroup* tile, ZBPawnType type = ZBPawnType::PawnTank) {
        // The holder stands far off the board, so it is its navGoalTile, not its position, that
        // can get in the way of another pawn.
        ZBPawn* pawn = MakeAIPawn({-40, 0, -40}, type);
        Register(pawn);
        BB(pawn).navGoalTile = tile;
        return pawn;
    }

    // Null until the first Register; tests that never call it search without a registry made here.
    ZBPawnManager* manager_ = nullptr;
};

TEST_F(TileSearch, FollowsTheCheapestRouteWithItsTieRules) {
    LoadSquare();
    ZBPawn* basic = MakeAIPawn({2, 1, 2});
    ZBPawn* shield = MakeAIPawn({2, 1, 2}, ZBPawnType::PawnShieldBearer);
    const Vector3 start{2, 1, 2};
    const Vector3 goal{6, 1, 6};
    // Both routes from Cell0 to N1 take two steps, so only the turn factor, the danger cost and
    // the link order can decide between them.
    const struct {
        const char* why;
        ZBPawn* pawn;
        Vector3 dir;
        bool cell1Dangerous;
        Strings path;
    } cases[] = {
        // Both first steps turn (x1.5) and cost the same: the +x link comes first and wins.
        {"equal costs", basic, Vector3::zero, false, {"Cell0", "Cell1", "N1"}},
        {"straight on +z costs less than a turn", basic, {0, 0, 1}, false, {"Cell0", "N0", "N1"}},
        {"straight on +x costs less than a turn", basic, {1, 0, 0}, false, {"Cell0", "Cell1", "N1"}},
        {"a dangerous tile group costs 100 more", basic, Vector3::zero, true, {"Cell0", "N0", "N1"}},
        {"except for shield bearers", shield, Vector3::zero, true, {"Cell0", "Cell1", "N1"}},
    };
    for (const auto& c : cases) {
        // Set on each pass, in both directions, so that the danger of one case does not carry over
        // into the next.
        Group("Cell1")->typeZone = c.cell1Dangerous ? ZBTileGroup::TypeZone::DANGEROUS : ZBTileGroup::TypeZone::DEFAULT;
        engine::LogCapture log;
        bool found = false;
        EXPECT_EQ(Search(c.pawn, start, goal, c.dir, found), c.path) << c.why;
        EXPECT_TRUE(found) << c.why;
        // A zero direction is reported as an error once per search, yet the search goes on and
        // still finds its path.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Invalid Direction"), c.dir == Vector3::zero ? 1 : 0) << c.why;
    }

    // The blackboard gets the path's points (tile tops), grounds and end.
    const ZBPawnBlackboard& bb = BB(shield);
    // The shield bearer is searched for only in the last case, so its blackboard still holds that
    // route: Cell0, Cell1, N1.
    ASSERT_EQ(bb.numPathPoints, 3);
    EXPECT_EQ(bb.pathPoints[0], Vector3(2, 1, 2));
    EXPECT_EQ(bb.pathPoints[2], Vector3(6, 1, 6));
    EXPECT_EQ(bb.groundPath[1].Get(), Group("Cell1")->GetGround());
    EXPECT_EQ(bb.navGoalTile.Get(), Group("N1"));
    EXPECT_EQ(bb.goal, goal);
}

TEST_F(TileSearch, AnUnreachableGoalFallsBackToTheStartTileGroup) {
    LoadBoard("TJunction");
    ZBPawn* pawn = MakeAIPawn({6, 1, 2});
    bool found = true;
    // On top of the raised wall: no walkable link leads there.
    EXPECT_EQ(Search(pawn, {6, 1, 2}, {10, 3, 6}, {0, 0, 1}, found), Strings{"Stem1"});
    EXPECT_FALSE(found);
    // On failure the goal itself moves to the start tile group, so the pawn is left with a goal it
    // already stands on and a path of one point.
    EXPECT_EQ(BB(pawn).goal, Group("Stem1")->transform()->position());
    EXPECT_EQ(BB(pawn).navGoalTile.Get(), Group("Stem1"));
    EXPECT_EQ(BB(pawn).numPathPoints, 1);

    // Reachable from the same start, for comparison.
    EXPECT_EQ(Search(pawn, {6, 1, 2}, {10, 1, 10}, {0, 0, 1}, found), (Strings{"Stem1", "Stem0", "Bar1", "Bar2"}));
    EXPECT_TRUE(found);
}

// The player sees the marker over the tile group the pawn could not reach, unless the caller
// only probes.
TEST_F(TileSearch, AnUnreachableGoalShowsTheCannotSendMarkerFourUnitsAboveIt) {
    LoadBoard("TJunction");
    ZBGameManager* gm = CreateDormantRoot();
    auto* player = engine::GameObject::Create("Player")->AddComponent<ZBPlayerManager>();
    gm->playerManager = player;
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    // The template is inactive, so that only markers the search has shown are active.
    marker->SetActive(false);
    ZBTransformsPool& pool = player->CantSendPool();
    pool.poolTemplate = marker->transform();
    // The camera straight above the marker's tile group, so its step towards the camera is up.
    engine::GameObject* eye = engine::GameObject::Create("MainCamera");
    eye->AddComponent<engine::Camera>();
    ZBPawn* pawn = MakeAIPawn({6, 1, 2}, ZBPawnType::PawnTank);
    Register(pawn);
    Holder(Group("Bar0"));

    // Looks at active instances only, since a recycled marker can stay in the pool while being
    // hidden.
    auto shown = [&] {
        std::vector<Vector3> at;
        for (int i = 0; i < pool.Count(); ++i)
            if (engine::Transform* t = pool.InstanceAt(i); t && t->gameObject()->activeSelf()) at.push_back(t->position());
        return at;
    };
    // The height is 4 above the tile group plus a step of 2 towards the camera, which points
    // straight up here.
    const auto above = [&](const char* group) {
        return std::vector<Vector3>{Group(group)->transform()->position() + Vector3(0, 4 + 2, 0)};
    };
    // The pawn is a tank, so the last case fails although Bar0 can be walked to: the other
    // registered tank already ends its path there.
    const struct {
        const char* why;
        Vector3 goal;
        bool ignoreMarker;
        std::vector<Vector3> markers;
    } cases[] = {
        {"reachable", {10, 1, 10}, false, {}},
        {"on top of the raised wall", {10, 3, 6}, false, above("Wall")},
        {"the same, only probed", {10, 3, 6}, true, {}},
        {"ending another special pawn's path", {2, 1, 10}, false, above("Bar0")},
    };
    for (const auto& c : cases) {
        // Hides the markers of the case before, which would otherwise be counted again in this
        // one.
        pool.RecycleAll();
        // The camera follows each goal, or the step towards it would lean sideways and miss the
        // expected position.
        eye->transform()->SetPosition(Vector3(c.goal.x, 100, c.goal.z));
        bool found = false;
        ZBBTTask_GetNavPath::CalculatePath({6, 1, 2}, c.goal, BB(pawn), {0, 0, 1}, found, c.ignoreMarker);
        const std::vector<Vector3> at = shown();
        ASSERT_EQ(at.size(), c.markers.size()) << c.why;
        for (size_t i = 0; i < at.size(); ++i) EXPECT_LT(Vector3::Distance(at[i], c.markers[i]), 1e-3f) << c.why;
    }
    // Unlinks this test's game manager from the current level context, which would otherwise go on
    // pointing at it.
    ZBLevelContext::Current().gameManager = nullptr;
}

TEST_F(TileSearch, ABlockedLinkIsNeitherTheGoalNorAWayOn) {
    LoadBoard("Lane");
    // A fence on the grounds layer between Cell0 and Cell1 (x 4), in the way of the link ray.
    engine::GameObject* fence = engine::GameObject::Create("Fence");
    // The fence stays inactive until its layer, collider and ground are set, so it comes into play
    // fully configured.
    fence->SetActive(false);
    fence->layer = ZBLayer::Ground;
    fence->transform()->SetPosition({4, 1.5f, 2});
    auto* box = fence->AddComponent<engine::BoxCollider>();
    // Around the centre (4, 1.5, 2) this covers x 3.9 to 4.1, y 1 to 2 and z 0 to 4: a thin wall
    // standing on the tile tops across the whole side of the cell.
    box->size = {0.2f, 1, 4};
    fence->AddComponent<ZBGround>()->groundCollider = box;
    fence->SetActive(true);
    // Makes sure that the fence really blocks the first link; without that, a search ending at
    // Cell0 would prove nothing about blocked links.
    ASSERT_EQ(Group("Cell0")->GetNavNeighbors(nullptr)[0].linkType, ZBTileGroup::ZBTileLinkType::Blocked);
    ASSERT_EQ(NameOf(Group("Cell0")->GetNavNeighbors(nullptr)[0].tile.Get()), "Cell1");

    ZBPawn* pawn = MakeAIPawn({2, 1, 2});
    // The first goal is right behind the fence and the second further along x, so the blocked link
    // is tried both as the last step and as a way through.
    for (const Vector3 goal : {Vector3(6, 1, 2), Vector3(10, 1, 2)}) {
        bool found = true;
        EXPECT_EQ(Search(pawn, {2, 1, 2}, goal, {1, 0, 0}, found), Strings{"Cell0"}) << goal.x;
        EXPECT_FALSE(found) << goal.x;
    }
}

TEST_F(TileSearch, GoalsOnTheStartTileOrOffTheBoardAndAStartOffTheBoard) {
    LoadBoard("TJunction");
    ZBPawn* pawn = MakeAIPawn({6, 1, 2});
    // found and a full route are separate things: a goal off the board counts as found with a path
    // of the start tile group alone, while a start off the board gives no path at all.
    const struct {
        const char* why;
        Vector3 start, goal;
        bool found;
        Strings path;
    } cases[] = {
        {"same tile group", {6, 1, 2}, {7, 1, 3}, true, {"Stem1"}},
        {"no tile group within 4 of the goal", {6, 1, 2}, {50, 1, 50}, true, {"Stem1"}},
        {"no tile group within 5 of the start", {6, 1, -6}, {10, 1, 10}, false, {}},
    };
    for (const auto& c : cases) {
        ZBPawnBlackboard& bb = BB(pawn);
        // Starts from a stale end tile group, so the case with an empty path shows that the search
        // clears it instead of leaving the old one.
        bb.navGoalTile = Group("Bar0");
        bool found = !c.found;
        EXPECT_EQ(Search(pawn, c.start, c.goal, {0, 0, 1}, found), c.path) << c.why;
        EXPECT_EQ(found, c.found) << c.why;
        // Unlike an unreachable goal, which is moved to the start tile group, these goals are left
        // as given even when the path stops short of them.
        EXPECT_EQ(bb.goal, c.goal) << c.why << ": the goal stays";
        EXPECT_EQ(bb.numPathPoints, static_cast<int>(c.path.size())) << c.why;
        EXPECT_EQ(NameOf(bb.navGoalTile.Get()), c.path.empty() ? "none" : c.path.back()) << c.why;
    }
}

TEST_F(TileSearch, SpecialPawnsDoNotEndTheirPathsOnOneTileGroup) {
    LoadBoard("TJunction");
    ZBPawn* pawn = MakeAIPawn({6, 1, 2}, ZBPawnType::PawnTank);
    Register(pawn);
    const Vector3 start{6, 1, 2};
    const Vector3 bar2{10, 1, 10};
    const Vector3 stem1Position = Group("Stem1")->transform()->position();

    // Another basic pawn's path ending there does not count, nor does the pawn's own.
    Holder(Group("Bar2"), ZBPawnType::PawnBasic);
    // The pawn's own end tile group is set to the goal as well, as it would be when planning again
    // to the same place; counting it would make a pawn block itself.
    BB(pawn).navGoalTile = Group("Bar2");
    bool found = false;
    EXPECT_EQ(Search(pawn, start, bar2, {0, 0, 1}, found).size(), 4u);
    EXPECT_TRUE(found);

    // An active special pawn's does: the goal is not reached and moves to the start.
    ZBPawn* holder = Holder(Group("Bar2"));
    bool sameSquare = true;
    EXPECT_FALSE(ZBPawnAI::CheckValidPathFromPointToPoint(pawn, start, bar2, sameSquare));
    EXPECT_FALSE(sameSquare);
    // tilesList is static and holds the path of the latest search, so it has to be read before
    // another search runs.
    EXPECT_EQ(Names(ZBBTTask_GetNavPath::tilesList), Strings{"Stem1"});
    EXPECT_EQ(BB(pawn).goal, stem1Position);

    // Only active pawns hold a tile group: the holder keeps its navGoalTile, but the same goal can
    // be reached again.
    holder->pawnActive = false;
    EXPECT_TRUE(ZBPawnAI::CheckValidPathFromPointToPoint(pawn, start, bar2, sameSquare));
    EXPECT_FALSE(sameSquare);

    // Asked to stay on the tile group it stands on, the pawn is on its goal even when another
    // special pawn's path ends there; a goal off the board is not.
    holder->pawnActive = true;
    BB(holder).navGoalTile = Group("Stem1");
    // (7, 1, 1) is off the centre of Stem1 but inside its cell, x 4 to 8 and z 0 to 4, so start
    // and goal share a tile group.
    EXPECT_TRUE(ZBPawnAI::CheckValidPathFromPointToPoint(pawn, start, {7, 1, 1}, sameSquare));
    EXPECT_TRUE(sameSquare);
    EXPECT_EQ(BB(pawn).goal, stem1Position);
    // A search for a goal off the board can also give the start tile group alone, so that path by
    // itself must not be taken for standing on the goal.
    EXPECT_FALSE(ZBPawnAI::CheckValidPathFromPointToPoint(pawn, start, {50, 1, 50}, sameSquare));
    EXPECT_FALSE(sameSquare);
}

// --- The path task ------------------------------------------------------------------------

class NavPathTask : public PathBoardFixture {
protected:
    // The mesh is reached through static calls, so it is cleared here; otherwise a later test
    // could plan on this junction.
    void TearDown() override {
        engine::NavMesh::Clear();
        PathBoardFixture::TearDown();
    }

    // The junction's navigation mesh, built by a surface as the level's is.
    void BuildJunctionMesh() {
        LoadBoard("TJunction");
        auto* surface = engine::GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
        // The same radius and height as the agents of AgentPawn, so the mesh keeps the clearance
        // from walls that they need.
        surface->settings.agentRadius = 0.4f;
        surface->settings.agentHeight = 1.8f;
        ASSERT_TRUE(surface->BuildNavMesh());
    }

    // A pawn standing on the junction with a navigation agent on its object, kept disabled.
    ZBPawn* AgentPawn(const Vector3& feet) {
        ZBPawn* pawn = MakeAIPawn(feet);
        auto* agent = pawn->gameObject()->AddComponent<engine::NavMeshAgent>();
        // The pawn's position is its centre, half a height above its feet: feet at y 1 give a
        // centre at y 2. The offset keeps the agent's base on the mesh.
        agent->baseOffset = pawn->halfHeightPawn;
        agent->radius = 0.4f;
        agent->height = 1.8f;
        agent->SetEnabled(false);
        pawn->movement->navAgent = agent;
        return pawn;
    }

    // Has to be declared before taskRun_, which is built from it: members are initialised in the
    // order of their declaration.
    std::shared_ptr<ZBBTTask_GetNavPath> task_ = std::static_pointer_cast<ZBBTTask_GetNavPath>(ZBBT::GetNavPath());
    BTRun taskRun_{task_};
};

// Tests 21 evenly spaced points on each segment, as a corner list alone would not show a segment
// cutting through the wall. The bounds are strict, so running along a face is no crossing, and
// points from y 2.5 up pass as being over the wall. Fewer than two points give false, which is why
// the caller checks the count first.
bool CrossesTheWall(const ZBPawnBlackboard& bb) {
    // The wall cell stands on x 8..12, z 4..8, from the floor's top (y 1) up to y 3.
    for (int i = 0; i + 1 < bb.numPathPoints; ++i)
        for (int k = 0; k <= 20; ++k) {
            const Vector3 p = Vector3::Lerp(bb.pathPoints[static_cast<size_t>(i)],
                                            bb.pathPoints[static_cast<size_t>(i) + 1], static_cast<float>(k) / 20.0f);
            if (p.x > 8 && p.x < 12 && p.z > 4 && p.z < 8 && p.y < 2.5f) return true;
        }
    return false;
}

TEST_F(NavPathTask, PlansOnTheNavigationMeshAroundTheWall) {
    BuildJunctionMesh();
    // With resampleGrid off the task plans on the navigation mesh; switched on, it would search
    // tile groups for a pawn with a ground under it.
    ASSERT_FALSE(task_->resampleGrid);
    ZBPawn* pawn = AgentPawn({6, 1, 2});
    ZBPawnBlackboard& bb = BB(pawn);
    engine::NavMeshAgent* agent = pawn->movement->navAgent.Get();
    const struct {
        const char* why;
        Vector3 goal;
        engine::NavMeshPathStatus status;
    } cases[] = {
        {"across the junction", {10, 1, 10}, engine::NavMeshPathStatus::PathComplete},
        {"on top of the wall", {10, 3, 6}, engine::NavMeshPathStatus::PathPartial},
        {"more than 5 from the mesh: towards the goal itself", {40, 1, 40}, engine::NavMeshPathStatus::PathPartial},
    };
    for (const auto& c : cases) {
        // Both flags start opposite to the expected result, so each tick has to set hasPath and
        // clear groundPathDirty itself.
        bb.goal = c.goal;
        bb.hasPath = false;
        bb.groundPathDirty = true;
        EXPECT_EQ(taskRun_.Tick(bb), ZBBTNodeState::Success) << c.why;
        // A partial path is a success for the tree too; only the status in the run's data tells it
        // from a complete one.
        EXPECT_EQ(taskRun_.Data(*task_).pathStatus, c.status) << c.why;
        EXPECT_TRUE(bb.hasPath) << c.why;
        EXPECT_FALSE(bb.groundPathDirty) << c.why;
        EXPECT_FALSE(agent->enabled()) << c.why;
        EXPECT_EQ(pawn->physicPosition(), Vector3(6, 2, 2)) << c.why << ": the agent moves nothing";
        ASSERT_GE(bb.numPathPoints, 2) << c.why;
        EXPECT_EQ(bb.numPathPoints, static_cast<int>(bb.navmeshPath.corners.size())) << c.why;
        EXPECT_FALSE(CrossesTheWall(bb)) << c.why;
    }
    // The goal of the last case is (40, 1, 40). The start adds up to 6 + 2 = 8 and the near corner
    // of Bar2 to 8 + 8 = 16, so a larger sum means the path got into the far cell.
    const Vector3 end = bb.pathPoints[static_cast<size_t>(bb.numPathPoints) - 1];
    EXPECT_GT(end.x + end.z, 16.0f) << "the partial path heads for the far goal";

    // Plans again on the same blackboard, so the partial path before it must leave nothing that
    // spoils a complete one.
    bb.goal = {10, 1, 10};
    ASSERT_EQ(taskRun_.Tick(bb), ZBBTNodeState::Success);
    const Vector3 last = bb.pathPoints[static_cast<size_t>(bb.numPathPoints) - 1];
    EXPECT_NEAR(last.x, 10, 0.2f);
    EXPECT_NEAR(last.z, 10, 0.2f);
}

TEST_F(NavPathTask, FailsOffTheMeshOrWithoutAnAgent) {
    BuildJunctionMesh();
    ZBPawn* off = AgentPawn({30, 1, 30});
    BB(off).goal = {10, 1, 10};
    // An old path must not outlive a failed plan, or the pawn could go on following it.
    BB(off).hasPath = true;
    EXPECT_EQ(taskRun_.Tick(BB(off)), ZBBTNodeState::Failure);
    EXPECT_EQ(taskRun_.Data(*task_).pathStatus, engine::NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(BB(off).hasPath);
    // The agent has to end up disabled after a failure just as after a success.
    EXPECT_FALSE(off->movement->navAgent->enabled());

    ZBPawn* bare = MakeAIPawn({6, 1, 2});
    BB(bare).goal = {10, 1, 10};
    EXPECT_EQ(taskRun_.Tick(BB(bare)), ZBBTNodeState::Failure);
}

TEST_F(NavPathTask, TheCustomTreesTaskPlansOverTileGroupsFromAGround) {
    LoadBoard("TJunction");
    ZBBTTask_GetNavPath task;
    BTRun taskRun(task);
    task.resampleGrid = true;
    // Passing Stem1 gives the pawn a current ground, which planning over tile groups depends on.
    ZBPawn* pawn = MakeAIPawn({6, 1, 2}, ZBPawnType::PawnBasic, Group("Stem1"));
    ZBPawnBlackboard& bb = BB(pawn);
    bb.goal = {10, 1, 10};
    EXPECT_EQ(taskRun.Tick(bb), ZBBTNodeState::Success);
    EXPECT_TRUE(bb.hasPath);
    EXPECT_FALSE(bb.groundPathDirty);
    // One point for each of Stem1, Stem0, Bar1 and Bar2.
    EXPECT_EQ(bb.numPathPoints, 4);
    EXPECT_EQ(bb.navGoalTile.Get(), Group("Bar2"));

    // Without a ground under it the pawn falls back to the mesh, and has no agent.
    pawn->movement->currentGroundObject = nullptr;
    EXPECT_EQ(taskRun.Tick(bb), ZBBTNodeState::Failure);
    EXPECT_FALSE(bb.hasPath);
}

TEST_F(NavPathTask, OnAContinuousSpawnLevelBasicPawnsReplanOncePerGround) {
    LoadBoard("TJunction");
    // A level root and player manager that never wake: only their settings are read.
    engine::GameObject* root = engine::GameObject::Create("Level");
    root->SetActive(false);
    auto* gm = root->AddComponent<ZBGameManager>();
    auto* player = root->AddComponent<ZBPlayerManager>();
    gm->playerManager = player;
    zbtest::Rules(*gm).spawnType = SpawnTypes::PerSecond;
    // Makes this root the one that is found through the current level context, from where the task
    // gets the spawn type and the rules.
    gm->JoinLevel(ZBLevelContext::Current());

    ZBBTTask_GetNavPath task;

    BTRun taskRun(task);
    task.resampleGrid = true;
    ZBPawn* basic = MakeAIPawn({6, 1, 2}, ZBPawnType::PawnBasic, Group("Stem1"));
    ZBPawn* special = MakeAIPawn({6, 1, 2}, ZBPawnType::PawnTank, Group("Stem1"));
    // Basic pawns plan when they are at a ground centre or their path is dirty. For special pawns
    // the rule on sending them anywhere decides: the last two cases differ in nothing else.
    const struct {
        const char* why;
        ZBPawn* pawn;
        bool anywhere, reachedCentre, dirty;
        bool plans;
    } cases[] = {
        {"short of its ground centre, path clean", basic, true, false, false, false},
        {"short of its ground centre, path dirty", basic, true, false, true, true},
        {"at its ground centre", basic, true, true, false, true},
        {"special, the player may not send it anywhere", special, false, false, false, false},
        {"special, sent anywhere", special, true, false, false, true},
    };
    for (const auto& c : cases) {
        ZBPawnBlackboard& bb = BB(c.pawn);
        // The rules are shared by the level, so they are written again for each case and not just
        // for the special pawn.
        zbtest::Rules().canSendSpecialPawnAnywhere = c.anywhere;
        bb.alreadyReachedcurrGroundCenter = c.reachedCentre;
        bb.groundPathDirty = c.dirty;
        bb.hasPath = false;
        bb.numPathPoints = 0;
        bb.goal = {10, 1, 10};
        // Skipping the plan is a success as well, so the tree can carry on with the path the pawn
        // already has.
        EXPECT_EQ(taskRun.Tick(bb), ZBBTNodeState::Success) << c.why;
        EXPECT_EQ(bb.numPathPoints, c.plans ? 4 : 0) << c.why;
        EXPECT_EQ(bb.hasPath, c.plans) << c.why;
        // Planning clears the flag, while a skipped tick must not change it.
        EXPECT_EQ(bb.groundPathDirty, c.dirty && !c.plans) << c.why;
    }
    ZBLevelContext::Current().gameManager = nullptr;
}

// --- Forward and straight paths ---------------------------------------------------------

class ForwardPathTask : public PathBoardFixture {};

TEST_F(ForwardPathTask, PlansOneStepAheadAtEachGroundCentre) {
    LoadBoard("TJunction");
    ZBBTTask_GetForwardPath task;
    BTRun taskRun(task);
    ZBPawn* pawn = MakeAIPawn({6, 1, 6});
    pawn->forwardGrid = {0, 0, 1};
    ZBPawnBlackboard& bb = BB(pawn);

    // Between centres nothing is planned and the recorded state stays.
    bb.alreadyReachedcurrGroundCenter = false;
    EXPECT_EQ(taskRun.Tick(bb), ZBBTNodeState::Success);
    // The tick returns Success without recording it, so a state that is still Invalid shows that
    // the task's work was skipped.
    EXPECT_EQ(taskRun.State(task), ZBBTNodeState::Invalid);
    EXPECT_EQ(bb.numPathPoints, 0);

    bb.alreadyReachedcurrGroundCenter = true;
    EXPECT_EQ(taskRun.Tick(bb), ZBBTNodeState::Success);
    EXPECT_TRUE(bb.hasPath);
    ASSERT_EQ(bb.numPathPoints, 2);
    // One cell of 4 units along forwardGrid: z 6 + 4 = 10, which is the centre of Bar1.
    EXPECT_EQ(bb.pathPoints[1], Vector3(6, 1.5f, 10));
    EXPECT_EQ(bb.groundPath[0].Get(), Group("Stem0")->GetGround());
    EXPECT_EQ(bb.groundPath[1].Get(), Group("Bar1")->GetGround());

    // Past Bar1 an open edge: a point beyond it with no ground.
    pawn->SetPosition({6, 2, 10}, true);
    EXPECT_EQ(taskRun.Tick(bb), ZBBTNodeState::Success);
    ASSERT_EQ(bb.numPathPoints, 2);
    // The step is taken even where no tile group follows, z 10 + 4 = 14, so code that reads
    // groundPath has to expect null at its end.
    EXPECT_EQ(bb.pathPoints[1], Vector3(6, 1.5f, 14));
    EXPECT_EQ(bb.groundPath[1].Get(), nullptr);

    // Off the board the pawn stops and asks for a new path.
    pawn->SetPosition({6, 2, -20}, true);
    // A velocity other than zero, so that the stop can be seen when planning fails.
    pawn->movement->desiredVelocity = {1, 0, 0};
    bb.groundPathDirty = false;
    EXPECT_EQ(taskRun.Tick(bb), ZBBTNodeState::Failure);
    EXPECT_FALSE(bb.hasPath);
    EXPECT_TRUE(bb.groundPathDirty);
    EXPECT_EQ(pawn->movement->desiredVelocity, Vector3::zero);
}

class StraightPathTask : public PathBoardFixture {};

TEST_F(StraightPathTask, AimsAtMostFiveUnitsTowardsTheGoalAtThePawnsHeight) {
    LoadBoard("Lane");
    BTRun taskRun(ZBBT::GetStraightPath());
    ZBPawn* pawn = MakeAIPawn({0, 1, 0});  // its centre at (0, 2, 0)
    ZBPawnBlackboard& bb = BB(pawn);
    // Distance is measured on the ground plane and the pawn's height is kept. (10, 7, 0) is 10
    // away and is cut to 5, giving (5, 2, 0); (3, -4, 4) is exactly 5 away and is reached in full.
    // (0.1, 9, 0.1) is only about 0.14 away, however high it lies.
    const struct {
        Vector3 goal;
        ZBBTNodeState state;
        Vector3 target;
    } cases[] = {
        {{10, 7, 0}, ZBBTNodeState::Success, {5, 2, 0}},
        {{3, -4, 4}, ZBBTNodeState::Success, {3, 2, 4}},
        {{1, 0, 0}, ZBBTNodeState::Success, {1, 2, 0}},
        {{0.1f, 9, 0.1f}, ZBBTNodeState::Failure, {-1, -1, -1}},  // within 0.2: target untouched
    };
    for (const auto& c : cases) {
        bb.goal = c.goal;
        // A marker value that no successful case produces, so the failing case can show that the
        // target was not written.
        bb.targetPosition = {-1, -1, -1};
        EXPECT_EQ(taskRun.Tick(bb), c.state) << c.goal.x;
        EXPECT_NEAR(Vector3::Distance(bb.targetPosition, c.target), 0.0f, 1e-5f) << c.goal.x;
    }
}

}  // namespace
}  // namespace zbtest

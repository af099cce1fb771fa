/*
 * Checks the two things a ZBAICaveman preset gives a pawn: a steering velocity from
 * GetBoidVelocity and a behaviour tree from CreateTree. The steering tests put targets on one
 * pawn's blackboard by hand and compare the returned velocity with a known vector. The tree tests
 * take node lists from code, from the shipped data folder or from files in a scratch folder, and
 * inspect the built shape by casting nodes to their concrete types. Order matters in both halves:
 * influences draw on one shared pool in list order, and a tree node can refer only to nodes built
 * before it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ai/ZBAICaveman.h"
#include "ai/ZBBTParallel.h"
#include "ai/ZBBTSequence.h"
#include "ai/ZBBTTree.h"
#include "ai/ZBBTTask_GetNavPath.h"
#include "ai/ZBBTTask_WalkGrid.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using Influence = ZBBoidInfluenceType;

// Derives rangeSq from range so the two cannot disagree, for example 1.2 gives 1.44. An angleDot
// of -1 admits every direction, while 0 admits only what lies within 90 degrees of the heading.
ZBBoidRules Rule(float range, float angleDot, float influence, float strength) {
    ZBBoidRules r;
    r.range = range;
    r.rangeSq = range * range;
    r.angleDot = angleDot;
    r.influence = influence;
    r.strength = strength;
    return r;
}

// A pawn of the friendly side at the origin with the shipped defaults' steering (separation
// 1.2 all round, cohesion and alignment 3 in a 90 degree cone, avoidance 2 in a 90 degree
// cone with strength 3, navigation weight 1) and the default rule list.
class BoidSteering : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The order is part of the setup, since an earlier influence can use up the pool before a
        // later one is served. Avoidance is left out, so tests that need it append it.
        preset_.influences = {Influence::Separation, Influence::Navigation, Influence::Alignment, Influence::Cohesion};
        self_ = Pawn("Self", Vector3::zero, ZBFaction::Friendly);
        ZBBoidInfo& info = self_->ai2->boidInfo;
        info.separation = Rule(1.2f, -1.0f, 1.0f, 3.0f);
        info.cohesion = Rule(3.0f, 0.0f, 0.5f, 1.0f);
        info.alignment = Rule(3.0f, 0.0f, 0.5f, 1.0f);
        info.avoidance = Rule(2.0f, 0.0f, 1.0f, 3.0f);
        info.excludeRadiusSq = 9.0f;
        info.navInfluence = 1.0f;
    }

    // Builds a pawn together with its target, but does not make it a neighbour: the test passes
    // thisTarget to Neighbour itself. Both components are added before CompletePawn, and ai2 is
    // used only after it. Leadership starts at 1 so that a test can raise it for a single pawn.
    ZBPawn* Pawn(const std::string& name, const Vector3& at, ZBFaction faction) {
        GameObject* go = GameObject::Create(name);
        auto* pawn = go->AddComponent<ZBPawn>();
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = ZBTargetType::Pawn;
        target->pawn = pawn;
        zbtest::CompletePawn(*go);
        pawn->faction = faction;
        pawn->pawnActive = true;
        pawn->SetPhysicPosition(at);
        pawn->ai2->EarlyInit(*pawn);
        pawn->ai2->leadership = 1.0f;
        return pawn;
    }
    // Unlike Pawn, this also enters the new target in the neighbour list. The list holds a
    // pointer, so state set on the returned hazard afterwards is still seen by the next Steer.
    ZBPhysicsHazard* Hazard(const Vector3& at, float radius) {
        GameObject* go = GameObject::Create("Hazard");
        go->transform()->SetPosition(at);
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = ZBTargetType::PhysicHazzard;
        auto* hazard = go->AddComponent<ZBPhysicsHazard>();
        hazard->radius = radius;
        hazard->isMoving = true;
        Neighbour(target);
        return hazard;
    }
    // numNeighbors, not the vector's size, says how many entries count. The vector grows only when
    // all its slots are in use, so after the count is set back to 0 the next target overwrites
    // slot 0 and the vector keeps its size.
    void Neighbour(ZBTarget* target) {
        ZBPawnBlackboard& bb = Board();
        if (static_cast<size_t>(bb.numNeighbors) == bb.neighbors.size()) bb.neighbors.emplace_back();
        bb.neighbors[static_cast<size_t>(bb.numNeighbors++)] = target;
    }
    ZBPawnBlackboard& Board() { return *self_->ai2->blackboard; }
    // The current velocity is not an argument of GetBoidVelocity, so it has to be stored in the
    // pawn's movement before the call. It also provides the heading that the cone rules are
    // measured against.
    Vector3 Steer(const Vector3& velocity, const Vector3& nav, bool wander = false) {
        self_->movement->velocity = velocity;
        return preset_.GetBoidVelocity(Board(), nav, wander, false);
    }

    ZBAICaveman preset_;
    ZBPawn* self_ = nullptr;
};

// A macro, so that a failure reports the calling line and a case name can be streamed on. The
// message repeats the actual argument but is evaluated only on failure: a passing check runs Steer
// once, a failing one runs it again for each coordinate printed.
#define EXPECT_VEC(actual, expected) \
    EXPECT_TRUE(Vector3::Approximately((actual), (expected), 1e-5f)) << (actual).x << ", " << (actual).y << ", " << (actual).z

TEST_F(BoidSteering, NavigationClaimsAtMostThePoolAndNothingClaimedMeansStandStill) {
    struct Case {
        const char* name;
        float navInfluence;
        Vector3 velocity, nav, expected;
    };
    const std::vector<Case> cases = {
        // Already on its wish: the pool stays full and the pawn stops instead of keeping v.
        {"on its wish", 1.0f, {2, 0, 0}, {2, 0, 0}, {0, 0, 0}},
        // A wish 2 away claims the whole pool: half of it is added.
        {"far from its wish", 1.0f, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}},
        // A claim of exactly the dead zone (0.1) is muted; just above it acts in full.
        {"claim at the dead zone", 0.1f, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
        {"claim above the dead zone", 0.125f, {0, 0, 1}, {1, 0, 1}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        self_->ai2->boidInfo.navInfluence = c.navInfluence;
        EXPECT_VEC(Steer(c.velocity, c.nav), c.expected) << c.name;
    }
}

TEST_F(BoidSteering, AStrongSeparationTakesTheWholePoolBeforeNavigation) {
    // Half a unit ahead: |S| = 1 / 0.25 = 4, a claim of 4 for a pool of 1.
    Neighbour(Pawn("Close", Vector3(0.5f, 0, 0), ZBFaction::Friendly)->thisTarget.Get());
    // Navigation alone would add (1, 0, 0) here, as in the test above. The result stays at -3
    // because the pool is empty by the time its turn comes.
    EXPECT_VEC(Steer(Vector3::zero, Vector3(2, 0, 0)), Vector3(-3, 0, 0));  // S x strength 3 x 1/4

    // Navigation first in the list: it takes the pool and separation adds nothing.
    preset_.influences = {Influence::Navigation, Influence::Separation};
    // Same neighbour, velocity and wish as before: only the list order differs, so order alone
    // decides who gets the pool.
    EXPECT_VEC(Steer(Vector3::zero, Vector3(2, 0, 0)), Vector3(1, 0, 0));
}

TEST_F(BoidSteering, CohesionFollowsTheLeadershipOfNeighboursInItsCone) {
    // Two units ahead, walking towards it: out of separation, inside cohesion and alignment.
    ZBPawn* leader = Pawn("Leader", Vector3(2, 0, 0), ZBFaction::Friendly);
    // With a single neighbour the division by |L| cancels the size of L, so the expected pull has
    // unit length although the leadership is 2.
    leader->ai2->leadership = 2.0f;
    Neighbour(leader->thisTarget.Get());
    // m = u x L / |L| = (1, 0, 0); its claim of 0.5 is taken whole and adds m.
    EXPECT_VEC(Steer(Vector3(1, 0, 0), Vector3(1, 0, 0)), Vector3(2, 0, 0));

    // A pawn held at a way-point goal neither pulls nor is pulled.
    leader->waitingOnWayPointGoal = true;
    // The wish equals the velocity, so navigation claims nothing. Once the leader is ignored
    // nobody claims, and the answer is zero rather than the old velocity. Each flag is cleared
    // before the next is tried, so every zero below has a single cause.
    EXPECT_VEC(Steer(Vector3(1, 0, 0), Vector3(1, 0, 0)), Vector3::zero);
    leader->waitingOnWayPointGoal = false;
    // Nor does a knocked one (a pawn never registered keeps the flag in its knockback).
    leader->knockback->knocked = true;
    EXPECT_VEC(Steer(Vector3(1, 0, 0), Vector3(1, 0, 0)), Vector3::zero);
    leader->knockback->knocked = false;
    // Behind the pawn (outside the 90 degree cone): ignored.
    leader->SetPhysicPosition(Vector3(-2, 0, 0));
    // Still 2 units away and so within range: only the direction, a dot of -1 against the rule's
    // 0, excludes it.
    EXPECT_VEC(Steer(Vector3(1, 0, 0), Vector3(1, 0, 0)), Vector3::zero);
}

TEST_F(BoidSteering, AvoidsPawnsOfTheOtherSideOnlyWhenBothAskAndTheRuleIsListed) {
    struct Case {
        const char* name;
        bool asksToBeAvoided, avoidsCombat, listed, won;
        Vector3 expected;
    };
    // The enemy's body edge is 1 unit ahead: D = (-0.5, 0, 0), claimed whole with strength 3.
    const std::vector<Case> cases = {
        {"both ask, listed", true, true, true, false, {-0.5f, 0, 0}},
        {"a won enemy still counts", true, true, true, true, {-0.5f, 0, 0}},
        {"not in the default list", true, true, false, false, {0, 0, 0}},
        {"enemy does not ask", false, true, true, false, {0, 0, 0}},
        {"pawn does not avoid combat", true, false, true, false, {0, 0, 0}},
    };
    ZBPawn* enemy = Pawn("Enemy", Vector3(1.5f, 0, 0), ZBFaction::Hostile);
    enemy->radius = 0.5f;
    Neighbour(enemy->thisTarget.Get());
    for (const Case& c : cases) {
        enemy->shouldBeAvoidedFromOtherTeam = c.asksToBeAvoided;
        enemy->win = c.won;
        self_->ai2->shouldAvoidCombat = c.avoidsCombat;
        // Rebuilt for each case, since an Avoidance entry appended by an earlier one would
        // otherwise still be there for the case that must run without it.
        preset_.influences = {Influence::Separation, Influence::Navigation, Influence::Alignment, Influence::Cohesion};
        if (c.listed) preset_.influences.push_back(Influence::Avoidance);
        EXPECT_VEC(Steer(Vector3(1, 0, 0), Vector3(1, 0, 0)), c.expected) << c.name;
    }
}

// At the reach the result is 1 - 1 x 3 = -2. The hazard behind is only 1 unit away, inside the
// separation range of 1.2 that covers all directions, and still has no effect: separation does not
// react to hazards, only avoidance does.
TEST_F(BoidSteering, HazardsCountUpToTheAvoidanceRangePlusTheirRadius) {
    struct Case {
        const char* name;
        Vector3 at;
        bool frozen, ignored;
        Vector3 expected;
    };
    // Range 2 + radius 1: a hazard 3 ahead is counted (m = (-1, 0, 0), strength 3).
    const std::vector<Case> cases = {
        {"at the reach", {3, 0, 0}, false, false, {-2, 0, 0}},
        {"just beyond", {3.001f, 0, 0}, false, false, {0, 0, 0}},
        {"behind", {-1, 0, 0}, false, false, {0, 0, 0}},
        {"frozen", {1, 0, 0}, true, false, {0, 0, 0}},
        {"marked to be ignored", {1, 0, 0}, false, true, {0, 0, 0}},
    };
    // Being last in the list costs avoidance nothing here, because the influences before it leave
    // the pool full.
    preset_.influences.push_back(Influence::Avoidance);
    for (const Case& c : cases) {
        // Hazards of earlier cases still exist as objects, so the list is emptied to leave only
        // the new one in it.
        Board().numNeighbors = 0;
        ZBPhysicsHazard* hazard = Hazard(c.at, 1.0f);
        hazard->hazzardState = c.frozen ? HazzardStates::frozzen : HazzardStates::Inactive;
        // True takes the hazard out of the steering, the reverse of how the field's name reads.
        hazard->avoidHazard = c.ignored;
        EXPECT_VEC(Steer(Vector3(1, 0, 0), Vector3(1, 0, 0)), c.expected) << c.name;
    }
}

TEST_F(BoidSteering, WanderingWithNoIdleRulesStandsStillAndWritesThePawnDirection) {
    Neighbour(Pawn("Close", Vector3(0.5f, 0, 0), ZBFaction::Friendly)->thisTarget.Get());
    // The neighbour half a unit away would push by -3 under the normal list. A result of zero
    // shows that wandering reads influencesWhenIdle instead.
    EXPECT_VEC(Steer(Vector3(0, 0, 3), Vector3::zero, true), Vector3::zero);
    // The direction is left on the blackboard as a side effect of the call: the velocity (0, 0, 3)
    // brought to length 1.
    EXPECT_VEC(Board().pawnDirection, Vector3(0, 0, 1));
    // A velocity too small to have a direction gives none, not a division by zero.
    Steer(Vector3(1e-20f, 0, 0), Vector3::zero, true);
    // Compared exactly, because a leftover of 1e-20 would pass within EXPECT_VEC's tolerance.
    EXPECT_EQ(Board().pawnDirection, Vector3::zero);

    preset_.influencesWhenIdle = {Influence::Separation};
    EXPECT_VEC(Steer(Vector3::zero, Vector3::zero, true), Vector3(-3, 0, 0));
}

// --- Trees --------------------------------------------------------------------------------

ZBBTNodeDef Def(ZBBTNodeType type, std::vector<int32_t> children = {}, bool main = false) {
    ZBBTNodeDef def;
    def.type = type;
    // Children are positions in the preset's nodes list, so a definition has meaning only within
    // the list it sits in.
    def.inNodeIndices = std::move(children);
    def.main = main;
    return def;
}

// Runs on the shipped data folder, so that presets can be loaded by their resource names.
// CreateTree takes a pawn, hence one complete pawn for each test.
class PresetTrees : public zbtest::EngineFixture {
protected:
    PresetTrees() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        pawn_ = zbtest::MakeCompletePawn("Pawn");
    }
    ZBPawn* pawn_ = nullptr;
};

TEST_F(PresetTrees, CustomNodesAreBuiltInOrderWithTheLastMainAsRoot) {
    using T = ZBBTNodeType;
    ZBAICaveman preset;
    // Positions 0 to 8 are leaves, 9 is the sequence and 10 the selector. Both composites are
    // marked main and the later one wins. The selector's child 12 lies past the last position, 10.
    preset.nodes = {Def(T::FindCurrentTile),      Def(T::CheckNextTileFree), Def(T::WalkToNextTile),
                    Def(T::UpdateGoal),           Def(T::GetNavPath),        Def(T::WalkGrid),
                    Def(T::GetForwardPath),       Def(T::WaitOnTheSide),     Def(T::WalkGrid2),
                    Def(T::Sequence, {0, 1}, true), Def(T::Selector, {9, 12, 4}, true)};
    const ZBBTNodePtr root = preset.CreateTree(*pawn_);
    auto selector = std::dynamic_pointer_cast<ZBBTSequence>(root);
    ASSERT_NE(selector, nullptr);
    // Sequences and selectors are the same class, so the cast alone cannot tell them apart. The
    // check state does: a selector moves on after Failure, a sequence after Success.
    EXPECT_EQ(selector->checkState, ZBBTNodeState::Failure);
    ASSERT_EQ(selector->actions.size(), 3u);
    auto sequence = std::dynamic_pointer_cast<ZBBTSequence>(selector->actions[0]);
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->checkState, ZBBTNodeState::Success);
    EXPECT_EQ(selector->actions[1], nullptr);  // an index past the list: an empty slot

    const std::vector<std::string> names = {"ZBBTTask_FindCurrentTile", "ZBBTTask_CheckNextTileFree",
                                            "ZBBTTask_WalkToNextTile",  "ZBBTTask_UpdateGoal",
                                            "ZBBTTask_GetNavPath",      "ZBBTTask_WalkGrid",
                                            "ZBBTTask_GetForwardPath",  "ZBBTTask_WaitOnTheSide",
                                            "ZBBTTask_WalkGrid2"};
    std::vector<ZBBTNodePtr> built;
    for (size_t i = 0; i < names.size(); ++i) {
        // Leaves have no children to look up, so the list of nodes built so far does not affect
        // them. The names must stay in the order of preset.nodes, as both are read with the same
        // index.
        ZBBTNodePtr node = preset.nodes[i].CreateNode(built);
        ASSERT_NE(node, nullptr) << names[i];
        EXPECT_EQ(node->nodeName, names[i]);
        built.push_back(node);
    }
    // The tile search, and the grid walk along the planned path.
    auto navPath = std::dynamic_pointer_cast<ZBBTTask_GetNavPath>(built[4]);
    ASSERT_NE(navPath, nullptr);
    EXPECT_TRUE(navPath->resampleGrid);
    auto walk = std::dynamic_pointer_cast<ZBBTTask_WalkGrid>(built[5]);
    ASSERT_NE(walk, nullptr);
    EXPECT_FALSE(walk->useNextVelocity);
    EXPECT_TRUE(walk->useNavMeshPath);

    // Built in order: a selector that lists a later node holds an empty slot there.
    ZBAICaveman later;
    later.nodes = {Def(T::Selector, {1}, true), Def(T::UpdateGoal)};
    auto early = std::dynamic_pointer_cast<ZBBTSequence>(later.CreateTree(*pawn_));
    ASSERT_NE(early, nullptr);
    ASSERT_EQ(early->actions.size(), 1u);
    EXPECT_EQ(early->actions[0], nullptr);
}

TEST_F(PresetTrees, UnknownTypesAndAMissingRootYieldNothing) {
    // Has to exist before the call whose error it is to count.
    LogCapture capture;
    EXPECT_EQ(Def(static_cast<ZBBTNodeType>(42)).CreateNode({}), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Unable to find node type"), 1);

    ZBAICaveman preset;
    // The sequence and its child are sound, but neither is marked main, and CreateTree does not
    // pick a root by itself.
    preset.nodes = {Def(ZBBTNodeType::UpdateGoal), Def(ZBBTNodeType::Sequence, {0})};
    EXPECT_EQ(preset.CreateTree(*pawn_), nullptr);
}

// With no custom nodes CreateTree builds the default tree: a selector around one parallel, whose
// looping task gathers neighbours while its main task, a selector of five branches, picks what to
// do. The branches are tried in order, so their positions are their priorities.
TEST_F(PresetTrees, EveryCallBuildsTheDefaultTreeAnew) {
    ZBAICaveman preset;
    const ZBBTNodePtr a = preset.CreateTree(*pawn_);
    const ZBBTNodePtr b = preset.CreateTree(*pawn_);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    auto root = std::dynamic_pointer_cast<ZBBTSequence>(a);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->checkState, ZBBTNodeState::Failure);
    ASSERT_EQ(root->actions.size(), 1u);
    auto parallel = std::dynamic_pointer_cast<ZBBTParallel>(root->actions[0]);
    ASSERT_NE(parallel, nullptr);
    EXPECT_EQ(parallel->loopingTask->nodeName, "ZBBTTask_GetNeighbors");
    auto selectorA = std::dynamic_pointer_cast<ZBBTSequence>(parallel->mainTask);
    ASSERT_NE(selectorA, nullptr);
    ASSERT_EQ(selectorA->actions.size(), 5u);
    EXPECT_EQ(selectorA->actions[2]->nodeName, "ZBBTask_Jump");
    EXPECT_EQ(selectorA->actions[3]->nodeName, "ZBBTTask_Wander");
    EXPECT_EQ(selectorA->actions[4]->nodeName, "ZBBTTask_WaitRand");
    // The fight branch holds three distinct target nodes.
    auto fight = std::dynamic_pointer_cast<ZBBTSequence>(selectorA->actions[0]);
    ASSERT_NE(fight, nullptr);
    ASSERT_EQ(fight->actions.size(), 3u);
    auto lineUp = std::dynamic_pointer_cast<ZBBTParallel>(fight->actions[1]);
    auto hit = std::dynamic_pointer_cast<ZBBTParallel>(fight->actions[2]);
    ASSERT_TRUE(lineUp && hit);
    EXPECT_EQ(lineUp->mainTask->nodeName, "ZBBTTask_LineUpForAttack");
    // The attack is the looping task, so its answer does not end the step: the target node beside
    // it, as main task, does.
    EXPECT_EQ(hit->loopingTask->nodeName, "ZBBTTask_Attack");
    EXPECT_EQ(fight->actions[0]->nodeName, "ZBBTTask_TargetNeighbor");
    EXPECT_EQ(hit->mainTask->nodeName, "ZBBTTask_TargetNeighbor");
    // Run state is kept per node, so one node used in both places would have a single state for
    // both.
    EXPECT_NE(fight->actions[0], hit->mainTask);
}

TEST_F(PresetTrees, PawnsOfOnePresetShareItsTreeAndKeepTheirOwnRunState) {
    ZBAICaveman preset;
    preset.nodes = {Def(ZBBTNodeType::UpdateGoal), Def(ZBBTNodeType::Sequence, {0}, true)};
    ZBPawnAI* ais[2] = {};
    for (ZBPawnAI*& ai : ais) {
        ZBPawn* pawn = GameObject::Create("Pawn")->AddComponent<ZBPawn>();
        ai = pawn->gameObject()->AddComponent<ZBPawnAI>();
        // Set before EarlyInit, after which the AI is expected to hold the preset's tree.
        ai->preset = &preset;
        ai->EarlyInit(*pawn);
    }
    ASSERT_NE(ais[0]->behaviourTree, nullptr);
    EXPECT_EQ(ais[0]->behaviourTree, ais[1]->behaviourTree);

    // One pawn has arrived, the other has not: the one goal node answers each its own way.
    ais[0]->blackboard->goalReached = true;
    // The goal node fails for the pawn that has arrived and succeeds for the other, and the
    // sequence passes that answer up. Both pawns tick the same nodes, so the two results can
    // differ only because each AI brings its own treeMemory.
    for (ZBPawnAI* ai : ais) ai->FixedTick(zbtest::Step(0.02f));
    const ZBBTNode& root = *ais[0]->behaviourTree->root();
    EXPECT_EQ(root.NodeState(ais[0]->treeMemory), ZBBTNodeState::Failure);
    EXPECT_EQ(root.NodeState(ais[1]->treeMemory), ZBBTNodeState::Success);
}

TEST_F(PresetTrees, TheShippedPresetsLoadCleanly) {
    LogCapture capture;
    ZBAICaveman* basic = engine::Resources::Load<ZBAICaveman>("AI/PawnBasicAI");
    ZBAICaveman* tiles = engine::Resources::Load<ZBAICaveman>("AI/TileWalkerAI");
    ASSERT_TRUE(basic && tiles);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    // An empty node list is valid: such a preset uses the default tree.
    EXPECT_TRUE(basic->nodes.empty());
    ASSERT_FALSE(tiles->nodes.empty());
    auto root = std::dynamic_pointer_cast<ZBBTSequence>(tiles->CreateTree(*pawn_));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->checkState, ZBBTNodeState::Success);
    // An empty slot answers Invalid, which would stop the sequence there on every tick.
    for (const ZBBTNodePtr& child : root->actions) EXPECT_NE(child, nullptr);
}

// A pawn's run state of the shipped trees lives inside its AI object, read with it each tick.
TEST_F(PresetTrees, TheShippedTreesFitTheMemorysInlineBlock) {
    for (const char* name : {"AI/PawnBasicAI", "AI/TileWalkerAI"}) {
        ZBAICaveman* preset = engine::Resources::Load<ZBAICaveman>(name);
        ASSERT_NE(preset, nullptr) << name;
        const std::shared_ptr<const ZBBTTree> tree = ZBBTTree::Make(preset->CreateTree(*pawn_));
        // A larger tree would still run, but its block would move to the heap. A failure here
        // means a shipped tree, or the data of one of its nodes, has outgrown the inline size.
        EXPECT_LE(tree->blockSize(), ZBBTMemory::kInlineBytes) << name << ": " << tree->nodeCount() << " nodes";
    }
}

// Presets written to a scratch data folder, so each fault is one small file.
class PresetLoading : public zbtest::EngineFixture {
protected:
    PresetLoading() : EngineFixture(Root().string()) {}
    // Static because the constructor calls it to build the base class argument, before the fixture
    // object itself exists.
    static std::filesystem::path Root() {
        return std::filesystem::path(testing::TempDir()) / "zb_ai_preset_loading";
    }
    void SetUp() override {
        // Clears what an interrupted run may have left, and creates the folders before the engine
        // is started on them. TearDown goes the other way: engine first, then the files.
        std::filesystem::remove_all(Root());
        std::filesystem::create_directories(Root() / "resources" / "AI");
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::filesystem::remove_all(Root());
    }
    static void Write(const std::string& name, const std::string& nodes) {
        // The stream is a temporary, so it is closed at the end of the statement and the file is
        // complete before Load reads it. The nodes text is pasted in as raw JSON.
        std::ofstream(Root() / "resources" / "AI" / (name + ".asset.json"))
            << R"({"type": "ZBAICaveman", "influences": [0, 3], "nodes": )" << nodes << "}";
    }
};

TEST_F(PresetLoading, RefusesCustomTreesWithEmptySlotsAndKeepsTheDefaultTree) {
    struct Case {
        const char* name;
        const char* nodes;
        const char* fault;  // the faulty node as the log names it
    };
    // The fault is usually the parent holding the bad slot: nodes[0] in LaterChild, whose child 1
    // is built after it. In UnknownChild it is the child, nodes[0], since type 77 builds nothing
    // and the parent's index is sound. Every case has its own name and so its own file.
    const std::vector<Case> cases = {
        {"LaterChild", R"([{"type": 0, "main": true, "inNodeIndices": [1]}, {"type": 5}])", "nodes[0]"},
        {"SelfChild", R"([{"type": 5}, {"type": 1, "main": true, "inNodeIndices": [0, 1]}])", "nodes[1]"},
        {"NegativeChild", R"([{"type": 5}, {"type": 1, "main": true, "inNodeIndices": [-1]}])", "nodes[1]"},
        {"Childless", R"([{"type": 5}, {"type": 1, "main": true, "inNodeIndices": []}])", "nodes[1]"},
        {"UnknownChild", R"([{"type": 77}, {"type": 0, "main": true, "inNodeIndices": [0]}])", "nodes[0]"},
    };
    for (const Case& c : cases) {
        Write(c.name, c.nodes);
        // One capture per case, so an error logged for an earlier preset cannot satisfy this one.
        LogCapture capture;
        ZBAICaveman* preset = engine::Resources::Load<ZBAICaveman>(std::string("AI/") + c.name);
        ASSERT_NE(preset, nullptr) << c.name;
        // A faulty tree does not make the load fail. The preset arrives with its node list
        // emptied, which is what selects the default tree.
        EXPECT_TRUE(preset->nodes.empty()) << c.name;
        bool named = false;
        // Level, preset path and node must all match in the same entry, not spread over several.
        for (const engine::LogEntry& e : capture.Entries())
            named = named || (e.level == LogLevel::Error && e.message.find(std::string("AI/") + c.name) != std::string::npos &&
                              e.message.find(c.fault) != std::string::npos);
        EXPECT_TRUE(named) << c.name;
    }

    // A sound tree loads as written.
    Write("Sound", R"([{"type": 5}, {"type": 7}, {"type": 1, "main": true, "inNodeIndices": [0, 1]}])");
    LogCapture capture;
    ZBAICaveman* sound = engine::Resources::Load<ZBAICaveman>("AI/Sound");
    ASSERT_NE(sound, nullptr);
    // Both children stand before the sequence that lists them, so all three nodes are kept.
    EXPECT_EQ(sound->nodes.size(), 3u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

}  // namespace

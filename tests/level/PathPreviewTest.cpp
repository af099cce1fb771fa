/*
 * Checks the preview of the walk from spawner to goal in two layers. The PathPreview tests build a
 * board and a dormant root, move a goal or change tiles, refresh, and read the branches, the
 * efficiency and the pooled arrows from the root. The PathPreviewArrow tests skip the root and
 * drive a single arrow piece directly through Activate and UpdateArrows. Level or CappedLevel has
 * to run before anything uses the root or the spawner, and drawn arrows are current only after the
 * refresh's events have been read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/ZBPathFromPointToPoint.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/render/Material.h"
#include "engine/serialize/SceneLoader.h"
#include "fixtures/ai/PathBoardFixture.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBSpawner.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "player/ZBPathLineVfx.h"
#include "level_objects/ZBPawnCounter.h"
#include "level/ZBPawnGoal.h"
#include "support/DormantRoot.h"

namespace zbtest {
namespace path_preview_test {

using engine::Vector3;

// A null reference counts as inactive, so a false result does not show that the object exists.
bool Active(const engine::Ref<engine::GameObject>& go) { return go.Get() && go->activeSelf(); }
// Compares by distance with a small tolerance, because transformed positions carry float rounding.
bool Near(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-4f; }

// A board of data/scenes/Boards under a dormant level root whose first spawner stands on
// TJunction's Stem1 facing +z, with the bundled arrow template.
class PathPreview : public PathBoardFixture {
protected:
    // The context outlives a single test, so its pointer to the root is cleared before the base
    // fixture takes the board down.
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        PathBoardFixture::TearDown();
    }

    // Builds everything a preview needs and has to be called once by each test that uses gm_ or
    // spawner_. Tiles are 4 units apart with their tops at y 1: Stem1 at (6, 2) in x and z, Stem0
    // at (6, 6), Bar1 at (6, 10), with Bar0 at x 2 and Bar2 at x 10 beside it. Extra cells are
    // added to the board as it loads.
    void Level(const std::vector<Cell>& extra = {}) {
        LoadBoard("TJunction", extra);
        gm_ = CreateDormantRoot();
        gm_->handedProfile = &profile_;
        // A level of the list, visited before: a better path's event names it in full.
        level_.levelId = level_.lvlName = level_.fullAnalyticsId = "TJunction";
        gm_->currentLevelData = &level_;
        gm_->biomeId = "meadow";
        profile_.GetLevelProgress(level_.levelId, true)->attempts = 1;
        gm_->showSpawnToGoalPath = true;
        gm_->spawnToGoalTilesTemplate = ArrowTemplate();
        // The list is filled and initialised before the first refresh. pathsToGoalAmount, not the
        // size of this list, tells how many entries belong to the current preview.
        gm_->pathsToGoals.assign(50, ZBPathFromPointToPoint{});
        for (ZBPathFromPointToPoint& b : gm_->pathsToGoals) b.Init(1.0f, -1);
        engine::GameObject* go = engine::GameObject::Create("Spawner");
        go->SetActive(false);
        go->transform()->SetPosition({6, 1, 2});
        spawner_ = go->AddComponent<ZBSpawner>();
        // A fixed world direction makes the walk start along +z, up the stem, whatever the
        // spawner's own rotation.
        spawner_->rotationForPawns = PawnInitialRotationTypes::FaceWorldDirection;
        spawner_->worldRotationDir = Vector3(0, 0, 1);
        ZBLevelContext::Current().spawners.emplace_back(spawner_);
    }
    // Bar1 capped ahead: the walk up the stem splits there, right to Bar2, left to Bar0.
    void CappedLevel() { Level({{"Cap", {6, 2, 14}}}); }

    ScriptableLevelData level_;
    ZBPlayerProfile profile_;
    // Declared after profile_ because members are built in order and destroyed in reverse: the
    // profile exists before it is made current and is still there when the scope ends.
    ZBPlayerProfile::ScopedCurrent current_{profile_};  // the best report's mission event reads it

    // Gives null when the template or its component is missing. PathPreviewArrow asserts on that
    // before it instantiates.
    static ZBPathLineVfx* ArrowTemplate() {
        const engine::GameObject* arrow = engine::Resources::LoadTemplate("Effects/PathArrow");
        return arrow ? arrow->GetComponent<ZBPathLineVfx>() : nullptr;
    }

    // Adds one more goal to the level context on each call. Tests that need the goal elsewhere
    // move the returned object and refresh, rather than call this again.
    engine::GameObject* GoalAt(const Vector3& top) {
        engine::GameObject* goal = engine::GameObject::Create("Goal");
        goal->SetActive(false);
        goal->transform()->SetPosition(top);
        ZBLevelContext::Current().goals.emplace_back(goal->AddComponent<ZBPawnCounter>());
        return goal;
    }

    // Index i follows drawing order across all branches, not tiles. It gives null past the end of
    // the pool; a pooled arrow at or beyond idxVfxArrows exists but is hidden.
    ZBPathLineVfx* Arrow(size_t i) const { return i < gm_->vfxArrows.size() ? gm_->vfxArrows[i].Get() : nullptr; }
    // Not bounds-checked; an index below pathsToGoalAmount gives a branch of the current preview.
    const ZBPathFromPointToPoint& B(size_t i) const { return gm_->pathsToGoals[i]; }
    // The preview, and its arrows as the frame side draws them from the root's events.
    void Refresh() {
        gm_->RefreshSpawnToGoalPath();
        // Has to follow the refresh: the arrows are drawn from the events it leaves, so without
        // this step they would still show the previous preview.
        gm_->ReadFrameEvents();
    }

    // Both pointers stay null until Level runs, so the PathPreviewArrow tests, which only load the
    // board, cannot use them.
    ZBGameManager* gm_ = nullptr;
    ZBSpawner* spawner_ = nullptr;
};

// The steps share one root on purpose. Efficiency, spawn delay and fill levels are worked out
// afresh at each refresh, while the highest efficiency carries over, so the order of the rows
// matters.
TEST_F(PathPreview, EfficiencyIsTheSafeShareAtTheGoalHalvedByAnyDanger) {
    CappedLevel();
    engine::GameObject* goal = GoalAt({10, 1, 10});  // on Bar2: the right branch gets there
    ZBPawnGoal* fill = goal->AddComponent<ZBPawnGoal>();
    engine::GameObject* half = engine::GameObject::Create("Half");
    engine::GameObject* full = engine::GameObject::Create("Full");
    fill->fillLevels = {half, full};
    fill->Init();
    // Read from the rules instead of written as a number, so the last row holds for whatever delay
    // they set.
    const float normalDelay = gm_->rules().spawnTypeDelayBetweenPawns;
    ZBTileGroup* bar0 = Group("Bar0");

    // At the split half the pawns go right, so a goal on Bar2 gives 0.5. With Bar0 dangerous that
    // becomes 0.5 / 2 = 0.25, while the best stays 0.5. A goal on Stem0 ends the walk before the
    // split, so the danger on Bar0 is not reached and the result is 1.0. With the goal out of
    // reach it is 0.0 and the best stays 1.0.
    const struct {
        const char* why;
        Vector3 goal;
        bool bar0Dangerous;
        int branches;
        float efficiency;
        float spawnDelay;
        float highest;
    } steps[] = {
        {"half the pawns go right onto the goal", {10, 1, 10}, false, 3, 0.5f, 0.2f, 0.5f},
        {"a dangerous branch adds nothing and halves the rest", {10, 1, 10}, true, 3, 0.25f, 0.2f, 0.5f},
        {"a goal on the stem takes every pawn", {6, 1, 6}, true, 1, 1.0f, 0.4f, 1.0f},
        {"no goal on the way", {6, 1, 40}, true, 3, 0.0f, normalDelay, 1.0f},
    };
    for (const auto& s : steps) {
        goal->transform()->SetPosition(s.goal);
        bar0->typeZone = s.bar0Dangerous ? ZBTileGroup::TypeZone::DANGEROUS : ZBTileGroup::TypeZone::DEFAULT;
        Refresh();
        EXPECT_EQ(gm_->pathsToGoalAmount, s.branches) << s.why;
        // Exact comparison works here because 0, 0.25, 0.5 and 1 have exact float values.
        EXPECT_EQ(gm_->efficiencyPaths, s.efficiency) << s.why;
        EXPECT_EQ(spawner_->delayBetweenPawns, s.spawnDelay) << s.why;
        EXPECT_EQ(gm_->highestEfficiency, s.highest) << s.why;
        // The fill levels follow the current efficiency and not the best one: the second step
        // switches the half level off again, and the last step switches off both although the
        // highest is still 1.0.
        EXPECT_EQ(half->activeSelf(), s.efficiency >= 0.5f) << s.why;
        EXPECT_EQ(full->activeSelf(), s.efficiency >= 1.0f) << s.why;
    }
    // Each new best is reported once, as a percentage.
    EXPECT_EQ(gm_->lastMissionStatus, MissionStatus::HighScore);
    // The best of 1.0 is named as "100". The last step scores 0.0, so it leaves this report in
    // place.
    EXPECT_EQ(gm_->lastMissionStatusName, "100");
}

// Spawners hang over the board and drop their pawns: the walk starts on the ground below.
TEST_F(PathPreview, AHoveringSpawnerWalksFromTheGroundItsPawnsDropOnto) {
    CappedLevel();
    GoalAt({10, 1, 10});  // on Bar2
    const struct {
        const char* why;
        Vector3 spawner;
        int branches;
        float efficiency;
    } cases[] = {
        {"standing on Stem1", {6, 1, 2}, 3, 0.5f},
        {"hovering over Stem1", {6, 4.5f, 2}, 3, 0.5f},
        {"high over Stem1", {6, 12, 2}, 3, 0.5f},
        {"over no board", {40, 4.5f, 40}, 0, 0.0f},
    };
    for (const auto& c : cases) {
        spawner_->transform()->SetPosition(c.spawner);
        Refresh();
        EXPECT_EQ(gm_->pathsToGoalAmount, c.branches) << c.why;
        EXPECT_EQ(gm_->efficiencyPaths, c.efficiency) << c.why;
        // With no branches, entry 0 is not part of the preview, so its first tile says nothing.
        if (c.branches > 0) {
            EXPECT_EQ(B(0).tileGroups.front(), Group("Stem1")) << c.why;
        }
    }
}

// Branch 0 is Stem1, Stem0, Bar1, and its last tile is left to the children, so it draws one
// arrow. Each child draws Bar1 and its bar end, because its last point lies past the edge. That
// makes 1 + 2 + 2 = 5, with Bar1 drawn twice, once for each turn.
TEST_F(PathPreview, EveryTileButABranchsLastGetsAnArrowWithItsTurnAndDistance) {
    CappedLevel();
    Refresh();
    ASSERT_EQ(gm_->pathsToGoalAmount, 3);
    // Branch 0 skips the spawner's tile; each child draws from the split tile on.
    const struct {
        // Arrows lie 0.22 above the tile tops. The curve end is relative to the piece and in its
        // own axes, so {0, 0, 2} means straight on even where the walk runs along x.
        Vector3 position;
        Vector3 curveEnd;
        int distance;
        int cycleLength;
        int cyclePhase;
    } want[] = {
        {{6, 1.22f, 6}, {0, 0, 2}, 1, 1, 0},    // Stem0, branch 0
        {{6, 1.22f, 10}, {2, 0, 0}, 2, 2, 1},   // Bar1, turning right
        {{10, 1.22f, 10}, {0, 0, 2}, 3, 2, 1},  // Bar2
        {{6, 1.22f, 10}, {-2, 0, 0}, 2, 2, 0},  // Bar1, turning left
        {{2, 1.22f, 10}, {0, 0, 2}, 3, 2, 0},   // Bar0
    };
    ASSERT_EQ(gm_->idxVfxArrows, 5);
    ASSERT_EQ(gm_->vfxArrows.size(), 5u) << "the pool grows on demand";
    for (size_t i = 0; i < std::size(want); ++i) {
        const ZBPathLineVfx* a = Arrow(i);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->gameObject()->activeSelf()) << i;
        EXPECT_TRUE(Near(a->transform()->position(), want[i].position)) << i;
        EXPECT_EQ(a->endPoint, want[i].curveEnd) << i;
        // Counts tiles from the spawner and runs on across the split: Stem0 is 1, Bar1 is 2 on
        // both children, and the bar ends are 3.
        EXPECT_EQ(a->idxDistFromSpawner, want[i].distance) << i;
        // One split doubles the cycle from 1 to 2. The right branch takes phase 1 and the left
        // phase 0, so the two children share the trail between them.
        EXPECT_EQ(a->arrowCycleLength, want[i].cycleLength) << i;
        EXPECT_EQ(a->arrowCyclePhase, want[i].cyclePhase) << i;
    }
    // Walking +x along the bar, the arrow faces +x.
    EXPECT_TRUE(Near(Arrow(2)->transform()->forward(), Vector3(1, 0, 0)));

    // A straight walk onto Bar1 afterwards reuses the pool and hides the rest.
    GoalAt({6, 1, 10});
    Refresh();
    // The walk is now Stem1, Stem0, Bar1. The spawner's tile and the last tile get no arrow, which
    // leaves only Stem0's.
    EXPECT_EQ(gm_->idxVfxArrows, 1);
    EXPECT_EQ(gm_->vfxArrows.size(), 5u);
    EXPECT_TRUE(Arrow(0)->gameObject()->activeSelf());
    for (size_t i = 1; i < 5; ++i) EXPECT_FALSE(Arrow(i)->gameObject()->activeSelf()) << i;
}

// Danger cuts the drawing short, not the search: all three branches are still counted, but drawing
// stops at the dangerous tile, which keeps its own arrow.
TEST_F(PathPreview, ABranchEndsOnADangerousTileAndItsChildrenAreNotDrawn) {
    CappedLevel();
    ZBTileGroup* stem0 = Group("Stem0");
    stem0->typeZone = ZBTileGroup::TypeZone::DANGEROUS;
    Refresh();
    EXPECT_EQ(gm_->pathsToGoalAmount, 3);
    EXPECT_TRUE(B(0).hasDangerousTile);
    ASSERT_EQ(gm_->idxVfxArrows, 1) << "only the dangerous tile's arrow";
    EXPECT_TRUE(Active(Arrow(0)->deadZoneParticleSystem));
    // The first index is the branch and the second the place in it: Stem0 comes right after Stem1,
    // so it is 1. A refresh that meets no danger sets the branch index back to -1.
    EXPECT_EQ(gm_->idxPathLastDangerousZone, 0);
    EXPECT_EQ(gm_->idxLastDangerousZone, 1);

    stem0->typeZone = ZBTileGroup::TypeZone::DEFAULT;
    Refresh();
    EXPECT_EQ(gm_->idxVfxArrows, 5);
    EXPECT_FALSE(Active(Arrow(0)->deadZoneParticleSystem));
    EXPECT_EQ(gm_->idxPathLastDangerousZone, -1);
}

// Uses the uncapped board, where the walk runs straight over Bar1 and off the edge as a single
// branch, so one index describes the whole change.
TEST_F(PathPreview, AChangeIsFoundFromTheFirstPointThatDiffers) {
    Level();
    engine::GameObject* goal = GoalAt({6, 1, 6});  // on Stem0: two points
    Refresh();
    EXPECT_EQ(B(0).pathChangeIdx, -1) << "the first preview highlights nothing";
    ASSERT_EQ(gm_->highlightPathVfx.size(), 1u);
    EXPECT_TRUE(gm_->highlightPathVfx[0].empty());
    ASSERT_EQ(gm_->prevPathPoints.size(), 1u);
    EXPECT_EQ(gm_->prevPathPoints[0].size(), 2u);

    // Without the goal the branch grows to 4 points: the new part starts at point 2, and its
    // only arrow (Bar1's; the point past the edge has none) is highlighted.
    goal->transform()->SetPosition({6, 1, 40});
    Refresh();
    EXPECT_EQ(B(0).pathChangeIdx, 2);
    ASSERT_EQ(gm_->highlightPathVfx[0].size(), 1u);
    EXPECT_EQ(gm_->highlightPathVfx[0][0].Get(), Arrow(1));
    EXPECT_FALSE(Active(Arrow(1)->nonNewVfxContainer));
    // Stem0 had no arrow while it was the last tile, so this arrow is newly drawn. Its point is
    // the same as before, though, and only a changed point is highlighted.
    EXPECT_TRUE(Active(Arrow(0)->nonNewVfxContainer));

    ZBTileGroup* bar1 = Group("Bar1");
    const Vector3 at = bar1->transform()->position();
    // Bar1 is point 2 of the walk, so each change made to it has to be reported at index 2. The
    // last row leaves its position alone, which shows that a tile's danger is compared as well as
    // its point.
    const struct {
        const char* why;
        float raise;
        bool dangerous;
        int changeIdx;
    } cases[] = {
        {"the same walk", 0.0f, false, -1},
        {"points moved by 0.1 or less", 0.08f, false, -1},
        {"a point moved further", 0.15f, false, 2},
        {"a tile turned dangerous", 0.0f, true, 2},
    };
    for (const auto& c : cases) {
        bar1->transform()->SetPosition(at + Vector3(0, c.raise, 0));
        bar1->typeZone = c.dangerous ? ZBTileGroup::TypeZone::DANGEROUS : ZBTileGroup::TypeZone::DEFAULT;
        Refresh();
        EXPECT_EQ(B(0).pathChangeIdx, c.changeIdx) << c.why;
        // A found change becomes the next baseline; put the board back for the next case.
        bar1->transform()->SetPosition(at);
        bar1->typeZone = ZBTileGroup::TypeZone::DEFAULT;
        // No refresh is needed after a -1, because an unchanged walk must not replace the
        // baseline. If the walk raised by 0.08 did, the 0.15 row would differ from it by only 0.07
        // and report no change.
        if (c.changeIdx != -1) Refresh();
    }
}

TEST_F(PathPreview, TheRootAnswersFromTheCurrentBranches) {
    Level();
    Refresh();
    ZBTileGroup* stem0 = Group("Stem0");
    ZBTileGroup* wall = Group("Wall");
    // An update is needed when either group lies on a current branch. Stem0 does and Wall does
    // not, so Wall alone gives false, and so does a pair of nulls.
    EXPECT_TRUE(gm_->EspecialPawnNeedToForcePathUpdate(stem0, nullptr));
    EXPECT_TRUE(gm_->EspecialPawnNeedToForcePathUpdate(wall, stem0));
    EXPECT_FALSE(gm_->EspecialPawnNeedToForcePathUpdate(wall, nullptr));
    EXPECT_FALSE(gm_->EspecialPawnNeedToForcePathUpdate(nullptr, nullptr)) << "a point past the edge has no group";

    // Exactly as long as the tiles, whatever the lists held before.
    gm_->yOffset = 0.5f;
    // One list starts too long and the other empty, so both shrinking and growing to the two tiles
    // are covered.
    std::vector<Vector3> points(5);
    std::vector<engine::Ref<ZBGround>> grounds;
    EXPECT_EQ(gm_->ConvertTilesToPoints({stem0, wall}, points, grounds), 2);
    // Each point is the tile's position raised by yOffset: 1 + 0.5 for Stem0 and 3 + 0.5 for Wall.
    EXPECT_EQ(points, (std::vector<Vector3>{{6, 1.5f, 6}, {10, 3.5f, 6}}));
    ASSERT_EQ(grounds.size(), 2u);
    EXPECT_EQ(grounds[0].Get(), stem0->GetGround());
    EXPECT_EQ(grounds[1].Get(), wall->GetGround());

    // A navigation path becomes the groups under its segments, each group once.
    gm_->yOffset = 0.0f;
    engine::NavMeshPath nav;
    nav.corners = {{6, 1, 2}, {6, 1, 6}, {6, 1, 10}};
    // Stem0 ends the first segment and begins the second, yet it is listed once.
    EXPECT_EQ(Names(gm_->ConvertNavmeshToTiles(nav, spawner_, true)),
              (std::vector<std::string>{"Stem1", "Stem0", "Bar1"}));
    EXPECT_EQ(gm_->pathStatus, ZBTilesUtils::ZBPathStatus::MadeItToGoal);
    // A first corner off the board interrupts the walk; only without stopping does it go on.
    nav.corners = {{6, 1, -20}, {6, 1, 6}, {6, 1, 10}};
    // Created before both walks so that it catches the warning from each of them.
    engine::LogCapture log;
    EXPECT_TRUE(gm_->ConvertNavmeshToTiles(nav, spawner_, true).empty());
    // Here the last argument lets the walk go on past the missing start, so the list begins with
    // the first group found, Stem0.
    EXPECT_EQ(Names(gm_->ConvertNavmeshToTiles(nav, nullptr, false)), (std::vector<std::string>{"Stem0", "Bar1"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "starting tile\twas\tnot\tfound"), 2);  // once a walk
}

// --- The arrow piece -------------------------------------------------------------------------

class PathPreviewArrow : public PathPreview {
protected:
    // Loads the plain board without a level root. A failed assertion here keeps the test body from
    // running, so the tests may use arrow_ and its four particles without checking them again.
    void SetUp() override {
        PathPreview::SetUp();
        LoadBoard("TJunction");
        ASSERT_NE(ArrowTemplate(), nullptr);
        arrow_ = engine::Instantiate(*ArrowTemplate());
        ASSERT_NE(arrow_, nullptr);
        ASSERT_EQ(arrow_->particles.size(), 4u);
        arrow_->transform()->SetPosition({6, 1.22f, 6});
    }
    // Shortens the piece's own Activate for a visible piece. In dir and turns, -1 is left and 1 is
    // right; a dir of 0 is straight on.
    void Activate(ZBTileGroup* tile, int dir, const std::vector<int>& turns, bool dead = false,
                  bool toGoal = false, bool full = false, bool isNew = false, int idx = 0) {
        // The parameters are reordered here, and isNew goes before full. Neighbouring bools
        // convert silently, so a swap would compile and only show up in the results.
        arrow_->Activate(true, tile, dir, dead, idx, turns, toGoal, false, isNew, full);
    }

    ZBPathLineVfx* arrow_ = nullptr;
};

// Each turn doubles the cycle length, and a right turn at place k adds 2^k to the phase, while a
// left turn adds nothing. So {1, -1} gives length 4 and phase 1, {-1, 1} gives phase 2, and {1, 1,
// -1} gives length 8 and phase 1 + 2 = 3.
TEST_F(PathPreviewArrow, TurnsGiveTheShareOfTheTrailAndTheCurve) {
    const struct {
        std::vector<int> turns;
        int length;
        int phase;
    } shares[] = {{{}, 1, 0}, {{1}, 2, 1}, {{-1}, 2, 0}, {{1, -1}, 4, 1}, {{-1, 1}, 4, 2}, {{1, 1, -1}, 8, 3}};
    for (const auto& s : shares) {
        Activate(Group("Stem0"), 0, s.turns, false, false, false, false, 7);
        EXPECT_EQ(arrow_->arrowCycleLength, s.length) << s.turns.size();
        EXPECT_EQ(arrow_->arrowCyclePhase, s.phase) << s.turns.size();
        EXPECT_EQ(arrow_->arrowCycleOffset, 7);
    }

    // The curve enters at the middle of the near side, 2 units back, whichever way it turns; only
    // the second half depends on dir. The inner points sit 0.01 from the centre, which keeps the
    // bend tight there.
    const struct {
        int dir;
        Vector3 end;
        Vector3 middle2;
    } curves[] = {{-1, {-2, 0, 0}, {-0.01f, 0, 0}}, {0, {0, 0, 2}, {0, 0, 0.01f}}, {1, {2, 0, 0}, {0.01f, 0, 0}}};
    for (const auto& c : curves) {
        Activate(Group("Stem0"), c.dir, {});
        EXPECT_EQ(arrow_->centerToStart, Vector3(0, 0, -2)) << c.dir;
        EXPECT_EQ(arrow_->centerToMiddle1, Vector3(0, 0, -0.01f)) << c.dir;
        EXPECT_EQ(arrow_->centerToMiddle2, c.middle2) << c.dir;
        EXPECT_EQ(arrow_->centerToEnd, c.end) << c.dir;
    }
}

// Both conditions are needed: the tile is dangerous and the caller says pawns would die. Each of
// the two false cases drops one of them.
TEST_F(PathPreviewArrow, TheDeadZoneShowsOnlyOnADangerousTileWherePawnsWouldDie) {
    ZBTileGroup* bar1 = Group("Bar1");
    bar1->typeZone = ZBTileGroup::TypeZone::DANGEROUS;
    Activate(bar1, 0, {}, true);
    EXPECT_TRUE(Active(arrow_->deadZoneParticleSystem));
    Activate(bar1, 0, {}, false);
    EXPECT_FALSE(Active(arrow_->deadZoneParticleSystem));
    Activate(Group("Stem0"), 0, {}, true);
    EXPECT_FALSE(Active(arrow_->deadZoneParticleSystem));

    // Switched on again first, because the last call left the effect off and Deactivate would have
    // nothing to hide.
    Activate(bar1, 0, {}, true);
    arrow_->Deactivate();
    EXPECT_FALSE(Active(arrow_->deadZoneParticleSystem));
    EXPECT_FALSE(arrow_->gameObject()->activeSelf());
}

TEST_F(PathPreviewArrow, MaterialsFollowTheBranchAndTheEfficiency) {
    arrow_->usePathRender = true;
    ZBTileGroup* stem0 = Group("Stem0");

    // Same tile each time, stepping down from full efficiency to a branch that reaches the goal to
    // one that does not. Going downwards also shows that nothing set for a better look stays
    // behind in a lesser one.
    Activate(stem0, 0, {}, false, true, true);
    EXPECT_EQ(arrow_->mpbParticles.mainTex, arrow_->texturePhaseGold100);
    EXPECT_TRUE(arrow_->mpbParticles.hasAlpha);
    EXPECT_EQ(arrow_->mpbParticles.alpha, arrow_->alphaGoal100Particles);
    EXPECT_EQ(arrow_->mpbParticles.mainColor, arrow_->getsToGoal100Color);
    EXPECT_EQ(arrow_->mpbPaths.mainColor, arrow_->getsToGoalColor100Path);
    EXPECT_EQ(arrow_->mpbPaths.alpha, arrow_->alphaGoalColor);
    ASSERT_EQ(arrow_->appliedParticleBlocks.size(), 4u);
    EXPECT_EQ(arrow_->appliedParticleBlocks[3].mainTex, arrow_->texturePhaseGold100);
    EXPECT_EQ(arrow_->appliedPathBlocks[0].mainColor, arrow_->getsToGoalColor100Path);

    Activate(stem0, 0, {}, false, true, false);
    EXPECT_EQ(arrow_->mpbParticles.mainTex, arrow_->texturePhase50);
    EXPECT_EQ(arrow_->mpbParticles.mainColor, arrow_->defaultColor50);
    // The alpha set by the previous look has to be cleared, or the reused piece would keep it.
    EXPECT_FALSE(arrow_->mpbParticles.hasAlpha);
    EXPECT_TRUE(arrow_->mpbPaths.IsEmpty()) << "lines keep their own material";

    Activate(stem0, 0, {}, false, false, false);
    EXPECT_EQ(arrow_->mpbParticles.mainTex, arrow_->texturePhase25);
    EXPECT_EQ(arrow_->mpbParticles.mainColor, arrow_->defaultColor25);

    // The colour chosen is the one drawn: every arrow renderer carries it, and the trail's
    // animation keeps it there.
    const auto drawn = [this](size_t i) {
        // Read back from the renderer and not from the piece's fields, so the check covers what is
        // really applied for drawing.
        engine::MaterialPropertyBlock block;
        arrow_->particlesRenderers[i]->GetPropertyBlock(block);
        return block.properties.GetColor("_BaseColor");
    };
    const struct {
        bool getsToGoal, full;
        engine::Color color;
    } looks[] = {{false, false, arrow_->defaultColor25},
                 {true, false, arrow_->defaultColor50},
                 {true, true, arrow_->getsToGoal100Color * engine::Color(1, 1, 1, arrow_->alphaGoal100Particles)}};
    for (const auto& look : looks) {
        Activate(stem0, 0, {}, false, look.getsToGoal, look.full);
        arrow_->UpdateArrows(0.3f, 0.02f);
        for (size_t i = 0; i < arrow_->particlesRenderers.size(); ++i)
            EXPECT_EQ(drawn(i), look.color) << "arrow " << i << (look.full ? ", full" : "");
    }

    // One line shows, for the turn; the straight one only on a visible piece.
    const auto lines = [this] {
        std::vector<bool> on;
        for (const auto& r : arrow_->pathsRenderers) on.push_back(r.Get() && r->enabled());
        return on;
    };
    // The renderers are ordered left, right, straight, so a dir of -1, 1 or 0 lights index 0, 1 or
    // 2.
    Activate(stem0, -1, {});
    EXPECT_EQ(lines(), (std::vector<bool>{true, false, false}));
    Activate(stem0, 1, {});
    EXPECT_EQ(lines(), (std::vector<bool>{false, true, false}));
    Activate(stem0, 0, {});
    EXPECT_EQ(lines(), (std::vector<bool>{false, false, true}));
    // Called directly because the helper fixes the first argument, visibility, to true.
    arrow_->Activate(false, stem0, 0, true, 0, {}, false, false, false, false);
    EXPECT_EQ(lines(), (std::vector<bool>{false, false, false}));
}

TEST_F(PathPreviewArrow, ArrowsFlowAlongTheCurveShowingTheirBranchsShare) {
    Activate(Group("Stem0"), 0, {1, -1});  // one arrow in four of the trail: index 1 mod 4
    const Vector3 piece = arrow_->transform()->position();

    // At t 0 the arrows sit at quarters of the curve; running indices 0, -1, -2, -3.
    arrow_->UpdateArrows(0.0f, 0.0f);
    EXPECT_EQ(arrow_->arrowIndices, (std::vector<int>{0, -1, -2, -3}));
    // The turns give length 4 and phase 1, so an arrow shows when its index modulo 4 is 1. Of 0,
    // -1, -2 and -3 that is only -3, and only if negative indices wrap upwards; a plain C++
    // remainder would give -3 and show nothing.
    EXPECT_EQ(arrow_->arrowVisibility, (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(Near(arrow_->arrowPositions[0], piece + Vector3(0, 0, -2)));
    // Slot i starts i / 4 of the way along the curve, so slot 2 sits at 0.5.
    EXPECT_TRUE(Near(arrow_->arrowPositions[2], piece)) << "halfway is the tile's centre";
    EXPECT_TRUE(arrow_->particles[3]->gameObject()->activeSelf());
    EXPECT_FALSE(arrow_->particles[0]->gameObject()->activeSelf());
    // Flat on the tile, pointing along the trail.
    EXPECT_TRUE(Near(arrow_->particles[2]->forward(), Vector3(0, -1, 0)));
    EXPECT_TRUE(Near(arrow_->particles[2]->up(), Vector3(0, 0, 1)));

    // 0.3 s on, one slot further: the next arrow carries index 1 and moved 0.05 along.
    arrow_->UpdateArrows(0.3f, 0.3f);
    // Every index has gone up by one, which brings the matching index 1 to slot 0 at the start of
    // the curve.
    EXPECT_EQ(arrow_->arrowIndices, (std::vector<int>{1, 0, -1, -2}));
    EXPECT_EQ(arrow_->arrowVisibility, (std::vector<bool>{true, false, false, false}));
    EXPECT_LT(arrow_->arrowPositions[0].z, piece.z - 1.5f);
    EXPECT_GT(arrow_->arrowPositions[0].z, piece.z - 2.0f);

    // Further along the trail the same arrow slot runs behind by the piece's distance.
    Activate(Group("Stem0"), 0, {1, -1}, false, false, false, false, 1);
    arrow_->UpdateArrows(0.3f, 0.3f);
    // A piece one tile further on subtracts its four arrows from each index: 1 - 4 = -3 in slot 0,
    // and so on down.
    EXPECT_EQ(arrow_->arrowIndices, (std::vector<int>{-3, -4, -5, -6}));
}

// Activating a piece as new only hides its normal arrows. The effect begins with PlayNewPathVfx,
// so the caller can choose when each piece lights up.
TEST_F(PathPreviewArrow, AHighlightedPieceShowsOnlyTheEffectForItsDuration) {
    Activate(Group("Stem0"), 0, {}, false, false, false, true);
    EXPECT_FALSE(Active(arrow_->nonNewVfxContainer));
    arrow_->PlayNewPathVfx();
    EXPECT_TRUE(arrow_->isShowingNewVfx);
    EXPECT_TRUE(Active(arrow_->newPathVfx));

    arrow_->UpdateArrows(1.0f, 0.3f);
    EXPECT_TRUE(arrow_->isShowingNewVfx);
    EXPECT_TRUE(arrow_->arrowIndices.empty()) << "the arrows wait";
    // The time shown adds up from the second argument: 0.3 after the first update and 0.6 after
    // this one, which is past the half second. The same update already places the four arrows, so
    // no frame is left empty.
    arrow_->UpdateArrows(1.3f, 0.3f);
    EXPECT_FALSE(arrow_->isShowingNewVfx);
    EXPECT_TRUE(Active(arrow_->nonNewVfxContainer));
    EXPECT_FALSE(Active(arrow_->newPathVfx));
    EXPECT_EQ(arrow_->arrowIndices.size(), 4u);

    // The helpers the animation leaves unused.
    EXPECT_FALSE(ZBPathLineVfx::Between(1.0f, 1.0f, 2.0f));
    EXPECT_TRUE(ZBPathLineVfx::Within(1.0f, 1.0f, 2.0f));
    EXPECT_EQ(ZBPathLineVfx::Remap(0.7f, 0, 1, 10, 20), 0.7f);
}

}  // namespace
}  // namespace zbtest

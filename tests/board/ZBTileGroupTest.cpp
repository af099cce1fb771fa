/*
 * Checks what tile groups answer on small named boards: their geometry, links to neighbours,
 * obstacles, ground, danger, gaps, ghosts and notices. A test loads a board through the fixture,
 * finds cells by name, then changes a group, a pawn or an object and asks again. Board hooks are
 * replaced with lambdas that record what the group reports or supply a setting it asks for. Many
 * tests are sequences on one group whose state carries over from step to step, so the order of
 * their lines matters.
 */
#include <gtest/gtest.h>

#include "board/ZBBoardLevel.h"
#include "board/BoardFixture.h"
#include "player/ZBGhostTileGroup.h"
#include "board/ZBTileFace.h"
#include "core/ZBLayer.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace zbtest {
namespace tile_group_test {

using engine::Vector3;
using Link = ZBTileGroup::ZBTileLinkType;

// TEST_F names the suite after its fixture class, so an empty subclass is enough to keep these
// tests in a suite of their own.
class ZBTileGroupTest : public BoardFixture {};

TEST_F(ZBTileGroupTest, CentreTopAndFootprintOfACell) {
    Load("Lane");
    ZBTileGroup* g = Group("Cell1");  // at (6, 0, 2), 2 x 1 x 2 tiles
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetGlobalCenter(), Vector3(6, 0, 2));
    // The cell is one tile of 2 units high and its centre is at y 0, so top and bottom lie 1 above
    // and 1 below.
    EXPECT_EQ(g->GetTileTop(), Vector3(6, 1, 2));
    EXPECT_EQ(g->GetTileBottom(), Vector3(6, -1, 2));

    // The pivot slides along the group's forward (z) and right (x); its y is ignored.
    g->pivotOffsetFromCenter = {1, 5, -1};
    // The offset is subtracted from the pivot at (6, 0, 2): x is 6 - 1 = 5 and z is 2 - (-1) = 3.
    EXPECT_EQ(g->GetGlobalCenter(), Vector3(5, 0, 3));
    g->groupForward = ZBTileDir::Right;  // forward is +x, right is -z
    // The same offset on turned axes: its 1 along right (-z) moves z to 2 + 1 = 3, and its -1
    // along forward (+x) moves x to 6 + 1 = 7.
    EXPECT_EQ(g->GetGlobalCenter(), Vector3(7, 0, 3));
    g->pivotOffsetFromCenter = Vector3::zero;

    // With the offset back at zero the footprint is centred on the pivot, two tiles or 4 units
    // wide each way: x runs from 4 to 8 and z from 0 to 4.
    const struct {
        Vector3 point;
        bool inside;
    } cases[] = {
        {{6, 50, 2}, true},  // height ignored
        {{4, 0, 0}, true},   // corner, bounds included
        {{8, 0, 4}, true},
        {{8.001f, 0, 2}, false},
        {{6, 0, -0.001f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g->ContainsPoint(c.point), c.inside) << c.point.x << " " << c.point.z;

    // Two tiles of the cell lie equally far to the right, and the first one found is kept.
    EXPECT_EQ(NameOf(g->GetTileInDirection(Vector3::right)), "Cell1/Tile_t10");  // first of the tie
    EXPECT_EQ(NameOf(g->GetClosestTileToPoint({7.2f, 0, 3.5f})), "Cell1/Tile_t11");
    EXPECT_EQ(g->GetTopmostTile(), g);
}

TEST_F(ZBTileGroupTest, NavLinksAcrossTheBoards) {
    // One expected link. The neighbour is checked apart from the type, because a link of type None
    // can still name the group it found, as with GapOverNothing.
    struct Case {
        const char* board;
        const char* cell;
        ZBTileDirection dir;
        Link type;
        const char* neighbour;
    };
    const Case cases[] = {
        {"Lane", "Cell0", ZBTileDirection::X_Positive, Link::Clear, "Cell1"},
        {"Lane", "Cell0", ZBTileDirection::X_Negative, Link::None, "none"},
        {"Lane", "Cell2", ZBTileDirection::Z_Positive, Link::None, "none"},
        // An open gap with nothing under it cannot be crossed.
        {"LaneGapRamp", "A1", ZBTileDirection::X_Positive, Link::None, "GapOverNothing"},
        {"LaneGapRamp", "A3", ZBTileDirection::X_Negative, Link::None, "GapOverNothing"},
        // Onto the ramp: the neighbour is the cell under it, climbed to the ramp.
        {"LaneGapRamp", "A3", ZBTileDirection::X_Positive, Link::Clear, "Ramp"},
        {"LaneGapRamp", "Ramp", ZBTileDirection::X_Negative, Link::Clear, "A3"},
        {"LaneGapRamp", "Ramp", ZBTileDirection::X_Positive, Link::Clear, "B0"},
        {"LaneGapRamp", "B0", ZBTileDirection::X_Negative, Link::Clear, "Ramp"},
        {"LaneGapRamp", "B0", ZBTileDirection::X_Positive, Link::Clear, "GapOverFloor"},
        {"LaneGapRamp", "C0", ZBTileDirection::X_Positive, Link::None, "GapOverGap"},
        {"TJunction", "Bar1", ZBTileDirection::Z_Negative, Link::Clear, "Stem0"},
        {"TJunction", "Bar1", ZBTileDirection::X_Negative, Link::Clear, "Bar0"},
        {"TJunction", "Stem0", ZBTileDirection::Z_Positive, Link::Clear, "Bar1"},
        // A raised cell beside the way is a wall: blocked, with no neighbour found.
        {"TJunction", "Stem0", ZBTileDirection::X_Positive, Link::Blocked, "none"},
        {"TJunction", "Bar2", ZBTileDirection::Z_Negative, Link::Blocked, "none"},
    };
    // The board is loaded again only when the name changes, so rows of one board are kept together
    // to save loads.
    std::string loaded;
    for (const Case& c : cases) {
        if (loaded != c.board) {
            Load(c.board);
            loaded = c.board;
        }
        // Looked up after any load, so that the group belongs to the board of this row.
        ZBTileGroup* g = Group(c.cell);
        ASSERT_NE(g, nullptr) << c.cell;
        // Looking one way only gives that way the same answer as looking all four ways.
        const auto& toward = g->GetNavNeighborToward(ZBTilesUtils::ToVector(c.dir), nullptr);
        // Checked before the four-way query below, so this slot can only have been filled by the
        // one-way query.
        EXPECT_EQ(toward[static_cast<size_t>(c.dir)].linkType, c.type) << c.board << " " << c.cell;
        const auto& links = g->GetNavNeighbors(nullptr);
        ASSERT_EQ(links.size(), 4u);
        // The links are indexed by the value of the direction, so the enum order and the order of
        // the links must stay the same. The next line checks that the slot really holds its own
        // direction.
        const auto& link = links[static_cast<size_t>(c.dir)];
        EXPECT_EQ(link.direction, c.dir);
        EXPECT_EQ(link.linkType, c.type) << c.board << " " << c.cell << " " << ToString(c.dir);
        EXPECT_EQ(NameOf(link.tile.Get()), c.neighbour) << c.board << " " << c.cell << " " << ToString(c.dir);
        EXPECT_FALSE(link.isOccupied);
    }
}

TEST_F(ZBTileGroupTest, AGapOverAGapBecomesCrossableOnceTheLowerOneCloses) {
    Load("LaneGapRamp");
    // Over a solid floor an open gap is crossable (the pawn drops onto the floor).
    Group("GapUnderGap")->SetGapBlockSolid(true);
    // Slot 0 is the link toward +x, where GapOverGap lies. That gap is still open here; closing
    // the one below it was enough to turn the link from None to Clear.
    EXPECT_EQ(Group("C0")->GetNavNeighbors(nullptr)[0].linkType, Link::Clear);
    Group("GapOverGap")->SetGapBlockSolid(true);
    // With the upper gap closed too, the way stays clear.
    EXPECT_EQ(Group("C0")->GetNavNeighbors(nullptr)[0].linkType, Link::Clear);
}

// A pawn can mark a link as occupied or block it. An ordinary pawn only marks it, while for a
// special pawn the board's setting decides.
TEST_F(ZBTileGroupTest, PawnsAheadOccupyOrBlockTheWay) {
    Load("Lane");
    ZBTileGroup* g = Group("Cell0");
    BoardPawn* basic = MakePawn({6, 1.5f, 2}, ZBPawnType::PawnBasic, true);
    // Held by reference, so the check after NavLinkToward reads the group's own links and would
    // notice if the search had altered them.
    auto& links = g->GetNavNeighbors(nullptr);
    EXPECT_EQ(links[0].linkType, Link::Clear);
    EXPECT_TRUE(links[0].isOccupied);
    EXPECT_FALSE(links[1].isOccupied);
    // A search's link: the same way, without the pawns in it, and the walk's own links untouched.
    const ZBTileGroup::ZBTileLink searched = g->NavLinkToward(ZBTileDirection::X_Positive, false);
    EXPECT_EQ(searched.linkType, Link::Clear);
    EXPECT_EQ(NameOf(searched.tile.Get()), "Cell1");
    EXPECT_FALSE(searched.isOccupied);
    EXPECT_TRUE(links[0].isOccupied);

    // Takes the ordinary pawn out of the way, so that the tank alone accounts for the answers
    // below.
    basic->gameObject()->SetActive(false);
    MakePawn({6, 1.5f, 2}, ZBPawnType::PawnTank, true);
    int32_t setting = ZBBoardNavObsType::Ignore;
    // The lambda captures the setting by reference, so each row changes the hook's answer without
    // installing it again.
    ZBBoardLevel::Current().boardHooks.navObsTypeForEspecialPawn = [&](ZBPawnType) { return setting; };
    // The count flag is passed on as the third argument. When it is false the tank is passed over
    // and even splitPaths has no effect. When it is true, ConsiderAsNormalPawn gives the same
    // result as the ordinary pawn above: occupied but not blocked.
    const struct {
        int32_t setting;
        bool count;
        bool blocked, occupied;
    } cases[] = {
        {ZBBoardNavObsType::splitPaths, false, false, false},  // special pawns not counted
        {ZBBoardNavObsType::Ignore, true, false, false},
        {ZBBoardNavObsType::ConsiderAsNormalPawn, true, false, true},
        {ZBBoardNavObsType::splitPaths, true, true, true},
    };
    for (const auto& c : cases) {
        setting = c.setting;
        // Starts at false for each row, so that an answer from the row before cannot carry over.
        bool occupied = false;
        EXPECT_EQ(g->IsObstacleInWalkDirection(Vector3::right, occupied, c.count, false), c.blocked) << c.setting;
        EXPECT_EQ(occupied, c.occupied) << c.setting;
    }
}

TEST_F(ZBTileGroupTest, AWallAheadBlocksOnlyThePawnsItIsAWallFor) {
    Load("TJunction");
    ZBTileGroup* stem = Group("Stem0");
    ZBGround* wall = Ground("Wall");
    // Needed as an out parameter only; this test looks at the returned value.
    bool occupied = false;
    EXPECT_TRUE(stem->IsObstacleInWalkDirection(Vector3::right, occupied, false, false));
    // With the flag cleared, the wall no longer stops a caller that passes false as the last
    // argument, but it still stops one that passes true. The two kinds of caller must therefore be
    // asked separately.
    wall->wallForPlodletsAi = false;
    EXPECT_FALSE(stem->IsObstacleInWalkDirection(Vector3::right, occupied, false, false));
    EXPECT_TRUE(stem->IsObstacleInWalkDirection(Vector3::right, occupied, false, true));

    // Solid but not a ground (no ZBGround on it): blocked as well.
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    rock->layer = ZBLayer::Ground;
    // Placed on the back side of the stem, so it blocks that way while the way to the left stays
    // open.
    rock->transform()->SetPosition({6, 1.5f, 4.2f});
    rock->AddComponent<engine::BoxCollider>();
    EXPECT_TRUE(stem->IsObstacleInWalkDirection(Vector3::back, occupied, false, false));
    EXPECT_FALSE(stem->IsObstacleInWalkDirection(Vector3::left, occupied, false, false));

    // Asked again after the rock moves off, comes back and goes: each answer is the new one.
    rock->transform()->SetPosition({6, 1.5f, 40});
    EXPECT_FALSE(stem->IsObstacleInWalkDirection(Vector3::back, occupied, false, false));
    rock->transform()->SetPosition({6, 1.5f, 4.2f});
    EXPECT_TRUE(stem->IsObstacleInWalkDirection(Vector3::back, occupied, false, false));
    // Switched off where it stands, still in the way, to show that an inactive object does not
    // block either.
    rock->SetActive(false);
    EXPECT_FALSE(stem->IsObstacleInWalkDirection(Vector3::back, occupied, false, false));
}

// Follows one gap from open to solid and back, and counts the reports sent through the
// levelChanged hook.
TEST_F(ZBTileGroupTest, GapSolidityReportsBoardChangesOnlyWhenItChanges) {
    Load("LaneGapRamp");
    std::vector<Vector3> changes;
    ZBBoardLevel::Current().boardHooks.levelChanged = [&](const Vector3& at, float radius) {
        EXPECT_EQ(radius, 8.0f);
        changes.push_back(at);
    };
    ZBTileGroup* gap = Group("GapOverNothing");
    engine::Collider* collider = gap->GetGround()->groundCollider.Get();
    ASSERT_NE(collider, nullptr);
    // An open gap keeps its collider as a trigger. Solidity is switched by that flag, so the
    // collider itself stays in place.
    EXPECT_TRUE(collider->isTrigger);

    gap->SetGapBlockSolid(false);  // unchanged: nothing reported
    EXPECT_TRUE(changes.empty());

    gap->isBuilderGapBlock = true;
    gap->SetGapBlockSolid(true);
    EXPECT_FALSE(collider->isTrigger);
    EXPECT_TRUE(gap->solidForPushableObjects);
    // An assertion that ends the test, because the next line reads the first entry.
    ASSERT_EQ(changes.size(), 1u);
    // The change is reported at the position of the gap, so listeners know which part of the board
    // is affected.
    EXPECT_EQ(changes[0], Vector3(10, 0, 2));

    gap->SetGapBlockSolid(false);
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_TRUE(gap->solidForPushableObjects);  // never taken back
    // Opening the gap again is a change as well, so it brings a second report.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ZBTileGroupTest, ValidGroundBelowAPoint) {
    Load("LaneGapRamp");
    // A point to search down from, and the group expected beneath it, with "none" for no ground.
    struct Case {
        Vector3 at;
        const char* found;
        bool isRamp;
    };
    const Case cases[] = {
        {{6, 1.6f, 2}, "A1", false},
        // High enough not to start inside the slope, which would report the cast's own normal.
        {{18, 3.1f, 2}, "Ramp", true},
        {{10, 1.6f, 2}, "none", false},   // an open gap is no ground
        {{10, 40, 2}, "none", false},     // out of reach
    };
    // One group asks about points over other cells: the point decides which group is found, not
    // the place of the asker.
    ZBTileGroup* asker = Group("A0");
    for (const Case& c : cases) {
        ZBTileGroup* found = nullptr;
        bool isRamp = false;
        const bool valid = asker->HasValidGround(c.at, found, isRamp);
        // The returned value and the out pointer must agree, so callers may test either one.
        EXPECT_EQ(valid, found != nullptr);
        EXPECT_EQ(NameOf(found), c.found) << c.at.x;
        EXPECT_EQ(isRamp, c.isRamp) << c.at.x;
    }
    // The normal is stored on the asker. The last two rows found nothing, and the value still
    // there is the one from the ramp. A slope rising 2 over a run of 4 has a normal of about
    // (-0.45, 0.89, 0), which fits both bounds.
    EXPECT_GT(asker->groundNormal.y, 0.8f);
    EXPECT_LT(asker->groundNormal.x, -0.4f);  // the ramp rises toward +x

    // Only the asker's own ground object changes layer, yet the point that found A1 in the first
    // row now finds nothing. The search depends on the asker's ground as well as on the point.
    asker->ground->layer = ZBLayer::Wall;
    ZBTileGroup* found = nullptr;
    bool isRamp = false;
    EXPECT_FALSE(asker->HasValidGround({6, 1.6f, 2}, found, isRamp));
}

// Covers the two sides of danger: which pawns a dangerous group threatens, and how the registered
// objects keep its zone dangerous.
TEST_F(ZBTileGroupTest, DangerFollowsTheFilterAndTheRegisteredObjects) {
    Load("Lane");
    ZBTileGroup* g = Group("Cell1");
    BoardPawn* basic = MakePawn({}, ZBPawnType::PawnBasic);
    BoardPawn* tank = MakePawn({}, ZBPawnType::PawnTank);
    // The zone is asked first: a group in the DEFAULT zone threatens nobody, whatever its filter
    // says.
    EXPECT_FALSE(g->IsDangerousForPawn(basic));  // DEFAULT zone

    g->typeZone = ZBTileGroup::TypeZone::DANGEROUS;
    struct Case {
        ZBPawnTargetFilters filter;
        std::vector<ZBPawnType> types;
        bool basicInDanger, tankInDanger;
    };
    // AllPawnTypes ignores the list. An empty list means everyone for AllExceptGivenTypes and
    // nobody for OnlyGivenTypes, and an unknown filter value threatens nobody.
    const Case cases[] = {
        {ZBPawnTargetFilters::AllPawnTypes, {ZBPawnType::PawnTank}, true, true},
        {ZBPawnTargetFilters::AllExceptGivenTypes, {}, true, true},
        {ZBPawnTargetFilters::AllExceptGivenTypes, {ZBPawnType::PawnTank}, true, false},
        {ZBPawnTargetFilters::OnlyGivenTypes, {}, false, false},
        {ZBPawnTargetFilters::OnlyGivenTypes, {ZBPawnType::PawnTank}, false, true},
        {static_cast<ZBPawnTargetFilters>(7), {}, false, false},
    };
    for (const Case& c : cases) {
        g->pawnTypesFilterType = c.filter;
        g->pawnTypes = c.types;
        EXPECT_EQ(g->IsDangerousForPawn(basic), c.basicInDanger) << static_cast<int>(c.filter);
        EXPECT_EQ(g->IsDangerousForPawn(tank), c.tankInDanger) << static_cast<int>(c.filter);
    }
    // Back to the widest filter, so that only ignoresDanger can explain the answer below.
    g->pawnTypesFilterType = ZBPawnTargetFilters::AllPawnTypes;
    basic->ignoresDanger = true;
    EXPECT_FALSE(g->IsDangerousForPawn(basic));

    engine::GameObject* trap = engine::GameObject::Create("Trap");
    engine::GameObject* fire = engine::GameObject::Create("Fire");
    fire->AddComponent<BoardPawn>();  // any component kind will do for the typed lookup
    g->RegisterObjectUpdateItAsDangerous(trap);
    g->RegisterObjectUpdateItAsDangerous(trap);
    g->RegisterObjectUpdateItAsDangerous(fire);
    g->RegisterObjectUpdateItAsDangerous(nullptr);
    // Four calls leave two entries: the repeated trap and the null are not added.
    EXPECT_EQ(g->objectsUpdateItAsDangerous.size(), 2u);
    BoardPawn* found = nullptr;
    // The type searched for comes from the pointer passed in. The trap was registered first but
    // has no such component, so the search goes past it to the fire.
    EXPECT_TRUE(g->GetDangerousObjByType(found));
    EXPECT_EQ(found->gameObject(), fire);

    // Callers reset the zone, then remove: the group stays dangerous while any is left.
    g->typeZone = ZBTileGroup::TypeZone::DEFAULT;
    // The trap is still registered, so the removal itself puts the zone back to DANGEROUS.
    g->RemoveObjectUpdateItAsDangerous(fire);
    EXPECT_EQ(g->typeZone, ZBTileGroup::TypeZone::DANGEROUS);
    EXPECT_FALSE(g->wasDangerousTile);
    g->typeZone = ZBTileGroup::TypeZone::DEFAULT;
    // Nothing is left after this, so the zone stays as the caller reset it and wasDangerousTile
    // records that it used to be dangerous.
    g->RemoveObjectUpdateItAsDangerous(trap);
    EXPECT_EQ(g->typeZone, ZBTileGroup::TypeZone::DEFAULT);
    EXPECT_TRUE(g->wasDangerousTile);
    EXPECT_FALSE(g->GetDangerousObjByType(found));
    // The pointer still held the fire's component from the earlier search; a failed search
    // overwrites it with null.
    EXPECT_EQ(found, nullptr);
}

TEST_F(ZBTileGroupTest, AlternatingSidesFlipOncePerDifferentPawn) {
    Load("Lane");
    ZBTileGroup* g = Group("Cell1");
    BoardPawn* a = MakePawn({});
    BoardPawn* b = MakePawn({});
    const Vector3 fwd = Vector3::forward;  // right of it is +x
    // The answer is the side as it stood before the call, and the flip shows from the next call
    // on. That is why the first two answers for the same pawn differ and the third does not.
    EXPECT_EQ(g->GetCurrAlternatePawnDir(a, fwd, true), Vector3(-1, 0, 0));
    EXPECT_EQ(g->GetCurrAlternatePawnDir(a, fwd, true), Vector3(1, 0, 0));  // same pawn: no flip
    EXPECT_EQ(g->GetCurrAlternatePawnDir(a, fwd, true), Vector3(1, 0, 0));
    // Passing false only reads the side and does not record the pawn. The next call with b
    // therefore still counts as a different pawn, and its flip shows in the last answer.
    EXPECT_EQ(g->GetCurrAlternatePawnDir(b, fwd, false), Vector3(1, 0, 0));
    EXPECT_EQ(g->GetCurrAlternatePawnDir(b, fwd, true), Vector3(1, 0, 0));
    EXPECT_EQ(g->GetCurrAlternatePawnDir(a, fwd, true), Vector3(-1, 0, 0));
}

TEST_F(ZBTileGroupTest, OverrideDirectionOutsideTheAxesIsAnError) {
    Load("Lane");
    ZBTileGroup* g = Group("Cell1");
    g->SetOverrideDirectionForPawnMov(ZBTileDirection::Z_Negative);
    EXPECT_TRUE(g->overrideDirectionEnabled);
    EXPECT_EQ(g->GetOverrideDirectionVectorForPawnMov(), Vector3::back);
    g->ClearOverrideDirectionForPawnMov();
    EXPECT_FALSE(g->overrideDirectionEnabled);
    // Written straight to the field, since COUNT is not one of the four axes. The getter does not
    // depend on the override being enabled: it still logs the error and answers zero.
    g->overrideDirection = ZBTileDirection::COUNT;
    engine::LogCapture log;
    EXPECT_EQ(g->GetOverrideDirectionVectorForPawnMov(), Vector3::zero);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error when getting direction vector"), 1);
}

TEST_F(ZBTileGroupTest, AGhostUncoversTheFacesOfTheNeighbours) {
    Load("Lane");
    ZBTileGroup* hidden = Group("Cell1");
    // Cell0 and Cell2 stand on either side of Cell1. These two points pick the tiles that touch
    // it, whose facing sides start out hidden.
    ZBTile* besideLeft = Group("Cell0")->GetClosestTileToPoint({3, 0, 1});
    ZBTile* besideRight = Group("Cell2")->GetClosestTileToPoint({9, 0, 1});
    ASSERT_NE(besideLeft, nullptr);
    EXPECT_FALSE(besideLeft->Face(ZBTileDir::Right)->isVisible);
    EXPECT_FALSE(besideRight->Face(ZBTileDir::Left)->isVisible);

    std::vector<ZBTileGroup*> groups;
    std::vector<ZBTile*> lone;
    // Fills two lists: neighbouring groups, and tiles that belong to no group. On this board each
    // neighbour is a whole cell, so the second list stays empty.
    hidden->GetAllNeightbors(groups, lone);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(NameOf(groups[0]), "Cell0");
    EXPECT_EQ(NameOf(groups[1]), "Cell2");
    EXPECT_TRUE(lone.empty());

    std::vector<int> freed;
    // Records the index that the ghost gives back when it is finished.
    ZBBoardLevel::Current().boardHooks.freeGhostTileGroup = [&](int idx) { freed.push_back(idx); };
    engine::GameObject* ghostObject = engine::GameObject::Create("Ghost");
    auto* ghost = ghostObject->AddComponent<ZBGhostTileGroup>();
    ghost->Init(3, hidden);
    // Activating moves the ghost to the group's place and switches the group off, which uncovers
    // the neighbours' faces toward it.
    ghost->ActivateGhost();
    EXPECT_EQ(ghostObject->transform()->position(), Vector3(6, 0, 2));
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    EXPECT_TRUE(besideLeft->Face(ZBTileDir::Right)->isVisible);
    EXPECT_TRUE(besideRight->Face(ZBTileDir::Left)->isVisible);

    // Undoes the activation: the group returns, the neighbour's face is covered again, and the
    // ghost gives back index 3 and lets go of the group. Afterwards an index of -1 marks it as
    // unused.
    ghost->RestoreTileGroup();
    EXPECT_EQ(freed, std::vector<int>{3});
    EXPECT_TRUE(hidden->gameObject()->activeSelf());
    EXPECT_FALSE(ghostObject->activeSelf());
    EXPECT_FALSE(besideLeft->Face(ZBTileDir::Right)->isVisible);
    EXPECT_EQ(ghost->ghostIdx, -1);
    EXPECT_FALSE(ghost->originalTileGroup);
}

TEST_F(ZBTileGroupTest, StackedCellsAnswerForTheTopmost) {
    Load("LaneGapRamp");
    EXPECT_EQ(Group("GapUnderGap")->GetTopmostTile(), Group("GapOverGap"));
    EXPECT_EQ(Group("RampSupport")->GetTopmostTile(), Group("Ramp"));
    EXPECT_EQ(Group("Ramp")->GetTopmostTile(), Group("Ramp"));
    EXPECT_EQ(Group("RampSupport")->GetClosestNeighborInDir(ZBNeighborsDir::Left), Group("A3"));
    // This lookup stays on the asker's own level and finds the support. The navigation link from
    // A3 in the same direction climbs to the ramp instead.
    EXPECT_EQ(Group("A3")->GetClosestNeighborInDir(Vector3::right), Group("RampSupport"));
    // Only the top of a stack counts as surface: the ramp does, the support beneath it does not.
    EXPECT_TRUE(ZBTilesUtils::CheckIfGroundIsSurfaceTile(Ground("Ramp"), {18, 3, 2}));
    EXPECT_FALSE(ZBTilesUtils::CheckIfGroundIsSurfaceTile(Ground("RampSupport"), {18, 1, 2}));
}

TEST_F(ZBTileGroupTest, BuilderGapsStartWithOrWithoutTheirPlanks) {
    Load("LaneGapRamp");
    ZBTileGroup* gap = Group("GapOverFloor");
    gap->isBuilderGapBlock = true;
    gap->directionPlanks = PlanksDirections::Right;
    // Each object is created under the gap's transform and must be assigned before
    // InitBuilderBlocks, which switches them on or off.
    auto child = [&](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, gap->transform());
        return go;
    };
    gap->planks = child("Planks");
    gap->planksTransparent = child("PlanksPreview");
    gap->buildPOIs = child("Build");
    gap->recollectPOIs = child("Recollect");
    // Both states run on the same gap, so the second round also shows that the setup can undo the
    // first. Laid planks go with the solid gap and the recollect points, missing planks with the
    // preview and the build points.
    for (bool laid : {true, false}) {
        gap->startPlanksActive = laid;
        gap->InitBuilderBlocks();
        EXPECT_EQ(gap->GapBlockSolid(), laid);
        EXPECT_EQ(gap->planks->activeSelf(), laid);
        EXPECT_EQ(gap->planksTransparent->activeSelf(), !laid);
        EXPECT_EQ(gap->buildPOIs->activeSelf(), !laid);
        EXPECT_EQ(gap->recollectPOIs->activeSelf(), laid);
        // Compared approximately, because the forward vector comes out of a rotation.
        EXPECT_TRUE(Vector3::Approximately(gap->planks->transform()->forward(), Vector3::right));
    }
}

TEST_F(ZBTileGroupTest, NoPlanksNoticeShowsThenHides) {
    Load("LaneGapRamp");
    ZBTileGroup* gap = Group("GapOverNothing");
    gap->noPlanksNotice = engine::GameObject::Create("Notice", gap->transform());
    // Starts hidden, so that its being visible later can only come from ShowNoPlanksNotice.
    gap->noPlanksNotice->SetActive(false);
    // The two times stand 0.2 seconds either side of the expected end, room for the 0.1 second
    // frames. The first case ends at its duration, 3 seconds. In the second the hide clip alone
    // takes 1 second, longer than the duration of 0.5.
    struct Case {
        float duration, hide;
        float shownAt, hiddenAt;  // seconds after the notice was asked for
    };
    // A duration shorter than the hide clip goes straight to hiding.
    const Case cases[] = {{3.0f, 1.0f, 2.8f, 3.2f}, {0.5f, 1.0f, 0.8f, 1.2f}};
    for (const Case& c : cases) {
        gap->noPlanksNoticeDuration = c.duration;
        gap->noPlanksHide = c.hide;
        gap->ShowNoPlanksNotice();
        float t = 0.0f;
        // Counts the same steps that are given to the application. The second loop goes on from
        // this time and does not start again at zero.
        while (t < c.shownAt) {
            engine::Application::RunFrame(0.1f);
            t += 0.1f;
        }
        EXPECT_TRUE(gap->noPlanksNotice->activeSelf()) << c.duration;
        while (t < c.hiddenAt) {
            engine::Application::RunFrame(0.1f);
            t += 0.1f;
        }
        EXPECT_FALSE(gap->noPlanksNotice->activeSelf()) << c.duration;
        // The routine must have ended as well as the notice being hidden, since the next case
        // starts it again on the same gap.
        EXPECT_FALSE(gap->noPlanksNoticeRoutine.IsRunning());
    }
}

}  // namespace
}  // namespace zbtest

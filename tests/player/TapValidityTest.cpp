/*
 * Checks where a selected pawn may be sent and what it does on arrival or when tapped itself. The
 * first tests feed hand-made hits to the player manager's ground rules, then show that the board's
 * tile ray cast follows the same rules, including the allSurfaceTiles list. The others tap the
 * selected special pawn, or send it to a tile, and read the action it takes from a button or a
 * point of interest there. Points are found through lists in the level context, so the
 * table-driven tests empty those lists after each row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/ZBBoardLevel.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPushableTileObject.h"
#include "core/ZBTileTypes.h"
#include "board/ZBTilesUtils.h"
#include "level_objects/ZBButtonTrap.h"
#include "level_objects/ZBFenceRotate.h"
#include "level/ZBWorldManager.h"
#include "player/TapTestRig.h"

namespace tap_validity_test {

using engine::Vector3;

class TapValidityTest : public zbtest::TapRig {};

TEST_F(TapValidityTest, WhichGroundHitsPawnsMayBeSentTo) {
    ZBTileGroup* cell = Cell("Cell2");
    ASSERT_NE(cell, nullptr);
    ZBGround* ground = cell->GetGround();
    ASSERT_NE(ground, nullptr);
    const float rad = 3.14159265f / 180.0f;
    // A unit normal leaning from up towards z: 0 degrees gives (0, 1, 0), 30 gives about (0, 0.87,
    // 0.5).
    auto tilted = [&](float degrees) { return Vector3(0.0f, std::cos(degrees * rad), std::sin(degrees * rad)); };
    struct Case {
        const char* name;
        ZBTypeGround type;
        int layer;
        ZBTileType tileType;
        bool gapSolid;
        Vector3 normal;
        bool valid;
        bool builderGap;
    };
    // The 74.9 and 76 degree rows bracket the slope limit for plain ground, while a plank is
    // already refused at 30. The two gap rows differ only in gapSolid: open, the gap is a builder
    // hit and no ground; closed, it is ground and no builder hit.
    const Case cases[] = {
        {"flat ground", ZBTypeGround::Ground, ZBLayer::Ground, ZBTileType::Cube, false, Vector3::up, true, false},
        {"a 75 degree slope", ZBTypeGround::Ground, ZBLayer::Ground, ZBTileType::Cube, false, tilted(74.9f), true,
         false},
        {"a steeper face", ZBTypeGround::Ground, ZBLayer::Ground, ZBTileType::Cube, false, tilted(76.0f), false, false},
        {"a plank's top", ZBTypeGround::Plank, ZBLayer::Ground, ZBTileType::Cube, false, Vector3::up, true, false},
        {"a plank hit off its top face", ZBTypeGround::Plank, ZBLayer::Ground, ZBTileType::Cube, false, tilted(30.0f),
         false, false},
        {"a box", ZBTypeGround::Box, ZBLayer::Ground, ZBTileType::Cube, false, Vector3::up, false, false},
        {"a fence", ZBTypeGround::Fence, ZBLayer::Ground, ZBTileType::Cube, false, Vector3::up, false, false},
        {"on the wall layer", ZBTypeGround::Ground, ZBLayer::Wall, ZBTileType::Cube, false, Vector3::up, false, false},
        {"an open builder gap", ZBTypeGround::Ground, ZBLayer::Ground, ZBTileType::GapCube, false, Vector3::up, false,
         true},
        {"a closed gap", ZBTypeGround::Ground, ZBLayer::Ground, ZBTileType::GapCube, true, Vector3::up, true, false},
    };
    // Stays true for every row, so the Cube rows also show that this flag alone does not make a
    // builder gap.
    cell->isBuilderGapBlock = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ground->typeGround = c.type;
        ground->gameObject()->layer = c.layer;
        cell->tileType = c.tileType;
        cell->gapBlockSolid = c.gapSolid;
        engine::RaycastHit hit;
        hit.collider = ground->groundCollider.Get();
        hit.point = Vector3(10.0f, 1.0f, 2.0f);
        hit.normal = c.normal;
        EXPECT_EQ(player_->WasValidGroundHit(ground, hit), c.valid);
        EXPECT_EQ(player_->WasValidGapBuilderHit(ground, hit), c.builderGap);
    }
    // A group that is not on the board's surface takes nothing.
    ground->typeGround = ZBTypeGround::Ground;
    // The last row left a closed gap, so layer and tile type return to the values of the flat
    // ground row before the list entry goes.
    ground->gameObject()->layer = ZBLayer::Ground;
    cell->tileType = ZBTileType::Cube;
    std::erase_if(player_->allSurfaceTiles, [&](const engine::Ref<ZBTileGroup>& ref) { return ref.Get() == cell; });
    engine::RaycastHit hit;
    hit.normal = Vector3::up;
    EXPECT_FALSE(player_->WasValidGroundHit(ground, hit));
}

// The board's ray cast to a tile group takes the player manager's rule for its hits.
TEST_F(TapValidityTest, TheBoardsTileRayCastValidatesItsHitsByThePlayerManager) {
    ZBTileGroup* cell = Cell("Cell2");
    ASSERT_NE(cell, nullptr);
    ZBGround* ground = cell->GetGround();
    ASSERT_NE(ground, nullptr);
    engine::Transform* plank = ground->groundCollider->transform();
    std::vector<engine::RaycastHit> hits(8);
    // Casts from y 10 down 20 units over the middle of Cell2, through the lane's top at y 1.
    // Returning a name, or "none", makes a failed check say which group was hit.
    auto castDown = [&] {
        const ZBTileGroup* g = ZBTilesUtils::RayCastHitTile(ZBBoardLevel::Current(), Vector3(10.0f, 10.0f, 2.0f), Vector3::down, 20.0f, hits, true);
        return g ? g->gameObject()->name : std::string("none");
    };
    EXPECT_EQ(castDown(), "Cell2");

    // A plank tilted on the board: its top's normal comes back in its own frame with rounding.
    ground->typeGround = ZBTypeGround::Plank;
    // The 10 degree pitch takes the top's normal away from world up, so a plank rule that compared
    // it with world up exactly would refuse this hit.
    plank->SetRotation(engine::Quaternion::Euler(Vector3(10.0f, 37.0f, 0.0f)));
    engine::Application::RunFrame(kFrame);
    EXPECT_EQ(castDown(), "Cell2");

    // A group the manager does not count as surface takes nothing.
    ground->typeGround = ZBTypeGround::Ground;
    // The surface is still pitched by 10 degrees, well inside the limit for plain ground, so the
    // refusal comes from the erased entry.
    std::erase_if(player_->allSurfaceTiles, [&](const engine::Ref<ZBTileGroup>& ref) { return ref.Get() == cell; });
    EXPECT_EQ(castDown(), "none");
}

// Tapping the selected special pawn keeps the selection and fires the button it stands on.
TEST_F(TapValidityTest, ATapOnTheSelectedSpecialPawnActsOnTheButtonUnderIt) {
    // A thin plate from y 1.0 to 1.1, directly under the selected pawn, whose feet are at y 1 on
    // the first cell.
    engine::GameObject* go =
        Keep(Box("Button", Vector3(2.0f, 1.05f, 2.0f), Vector3(1.0f, 0.1f, 1.0f), ZBLayer::SpellFocused, false));
    auto* trap = go->AddComponent<ZBButtonTrap>();
    ASSERT_NE(selected_->movement->currentGroundObject.Get(), nullptr);
    Tap(selected_->physicPosition() + Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(player_->lastTapTrace, std::vector<ZBTapStep>{ZBTapStep::Demigod});
    EXPECT_EQ(trap->repeatRequests, 1);
    EXPECT_EQ(trap->lastRepeatPawn.Get(), selected_);
    EXPECT_EQ(pawns_->GetFirstEspecialPawnSelected(), selected_);

    // Without a ground under it the pawn has no tile to act on.
    selected_->movement->SetCurrentGround(nullptr);
    // Called directly because the frames run by Tap could let the pawn find its ground again. The
    // count below stays at the 1 from the earlier tap.
    EXPECT_FALSE(player_->HandleClickOnAlreadySelectedDemigod(selected_));
    EXPECT_EQ(trap->repeatRequests, 1);
}

}  // namespace

namespace tap_validity_test {

// Points of interest on a tile: a fence's turn point, a block's push point, or one point
// that serves both (the fence's then).
class TapPointsOfInterestTest : public zbtest::TapRig {
protected:
    enum class Poi { Fence, Block, Both };

    // A point of interest on the cell's tile, owned by a registered fence, block or both.
    void PlacePoi(Poi kind, const Vector3& at) {
        engine::GameObject* go = Keep(Box("Poi", at, Vector3(0.5f, 0.5f, 0.5f), ZBLayer::Default, false));
        auto* poi = go->AddComponent<ZBPointOfInterestForPawns>();
        // Both passes this test and the one for the block, so the fence and the block then share
        // the same point object.
        if (kind != Poi::Block) {
            engine::GameObject* fenceGo = Keep(engine::GameObject::Create("Fence"));
            fence_ = fenceGo->AddComponent<ZBTarget>();
            fence_->targetType = ZBTargetType::RotatingFence;
            fence_->fanceRotate = fenceGo->AddComponent<ZBFenceRotate>();
            fence_->fanceRotate->rightMovePOI = go;
            ZBLevelContext::Current().rotatingFences.emplace_back(fence_);
        }
        if (kind != Poi::Fence) {
            engine::GameObject* blockGo = Keep(engine::GameObject::Create("Block"));
            block_ = blockGo->AddComponent<ZBTarget>();
            auto* pushable = blockGo->AddComponent<ZBPushableTileObject>();
            pushable->thisTarget = block_;
            pushable->pointsOfInterest.emplace_back(poi);
            block_->pushableObject = pushable;
            ZBLevelContext::Current().pushableTileObjects.emplace_back(pushable);
        }
    }

    ZBTarget* fence_ = nullptr;
    ZBTarget* block_ = nullptr;
};

// Lives outside the fixture, where the protected Poi enum cannot be named, so the kind is held as
// an int: 0 Fence, 1 Block, 2 Both. Reordering the enum would silently change the rows.
struct PoiCase {
    const char* name;
    int poi;  // TapPointsOfInterestTest::Poi
    ZBPawnType pawnType;
    ZBPawnActionsTypes action;      // on a tap on the pawn; NONE: the point is not for this pawn
    ZBPawnActionsTypes sendAction;  // on a send to the tile: there the block is looked at first
};
// The shared point shows the difference in order: a brute tapped on its tile takes the fence's
// action, but one sent there takes the block's.
const PoiCase kPoiCases[] = {
    {"a fence's point", 0, ZBPawnType::PawnBomber, ZBPawnActionsTypes::RotatingFence,
     ZBPawnActionsTypes::RotatingFence},
    {"a block's point, for a bomber", 1, ZBPawnType::PawnBomber, ZBPawnActionsTypes::NONE, ZBPawnActionsTypes::NONE},
    {"a block's point, for a brute", 1, ZBPawnType::pawnBrute, ZBPawnActionsTypes::DemigodAction,
     ZBPawnActionsTypes::DemigodAction},
    {"a shared point, for a brute", 2, ZBPawnType::pawnBrute, ZBPawnActionsTypes::RotatingFence,
     ZBPawnActionsTypes::DemigodAction},
};

TEST_F(TapPointsOfInterestTest, ATapOnTheSelectedPawnTakesThePointOfInterestOnItsTile) {
    for (const PoiCase& c : kPoiCases) {
        SCOPED_TRACE(c.name);
        PlacePoi(static_cast<Poi>(c.poi), Vector3(2.0f, 1.5f, 2.0f));
        selected_->pawnType = c.pawnType;
        // The same pawn serves every row, so an action left by the row before must be cleared or a
        // NONE row would fail.
        selected_->currActionType = ZBPawnActionsTypes::NONE;
        EXPECT_EQ(player_->HandleClickOnAlreadySelectedDemigod(selected_), c.action != ZBPawnActionsTypes::NONE);
        EXPECT_EQ(selected_->currActionType, c.action);
        for (engine::GameObject* go : built_) engine::DestroyImmediate(go);
        built_.clear();
        // These lists still refer to the objects just destroyed, and the next row must find only
        // its own point.
        ZBLevelContext::Current().rotatingFences.clear();
        ZBLevelContext::Current().pushableTileObjects.clear();
    }
}

TEST_F(TapPointsOfInterestTest, ASendToATileWithAPointOfInterestGivesThePawnItsAction) {
    for (const PoiCase& c : kPoiCases) {
        SCOPED_TRACE(c.name);
        PlacePoi(static_cast<Poi>(c.poi), Vector3(10.0f, 1.5f, 2.0f));
        selected_->pawnType = c.pawnType;
        selected_->currActionType = ZBPawnActionsTypes::NONE;
        // Still on Cell2 but beside the point's box, which spans x 9.75 to 10.25, so the tap meets
        // the tile and not the box.
        Tap(Vector3(11.0f, 1.0f, 3.0f));
        // Expected even where sendAction is NONE: a point that is not for this pawn does not stop
        // the send.
        EXPECT_EQ(player_->lastTapTrace, std::vector<ZBTapStep>{ZBTapStep::Sent});
        EXPECT_EQ(selected_->currActionType, c.sendAction);
        for (engine::GameObject* go : built_) engine::DestroyImmediate(go);
        built_.clear();
        ZBLevelContext::Current().rotatingFences.clear();
        ZBLevelContext::Current().pushableTileObjects.clear();
    }
}

}  // namespace

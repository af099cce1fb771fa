// Pushable blocks on the pawns level's lane (cells centred at x = 2, 6, ..., 18, z = 2, top at
// y = 1): a push slides a block one cell, only along rail cells, and a block pushed off the board
// falls, dies and comes back at its start.
#include <gtest/gtest.h>

#include "support/HandBoard.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPushableTileObject.h"
#include "board/ZBTileGroup.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "player/ZBPlayerManager.h"
#include "support/PushableBlock.h"
#include "support/TestStep.h"

namespace zbtest {
namespace {

class PushableBlock : public PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        for (const auto& ref : ZBLevelContext::Current().pushableTileObjects) ASSERT_EQ(ref.Get(), nullptr);
    }

    static ZBTileGroup* CellAt(float x) {
        std::vector<ZBTileGroup*> groups;
        engine::SceneManager::ActiveScene().FindObjectsOfType(groups, true);
        for (ZBTileGroup* g : groups)
            if (std::abs(g->transform()->position().x - x) < 0.01f) return g;
        return nullptr;
    }

    // A 4 x 2 x 4 block on the cell at x, its top a ground of its own, registered as a level's are.
    ZBPushableTileObject* MakeBlock(float x, bool willRespawn = true) {
        ZBPushableTileObject* block = MakePushableBlock(Vector3(x, 4.2f, 2.0f), willRespawn);
        ZBLevelContext::Current().pushableTileObjects.push_back(block);
        block->levelBlocks = &ZBLevelContext::Current().pushableTileObjects;
        block->Init();
        return block;
    }

    // A pawn standing still west of the block, carrying out a player's order. The push side is
    // the caller's: the block's checks do not read where the pawn stands.
    ZBPawn* Pusher(const ZBPushableTileObject& block) {
        ZBPawn* pawn = PlacePawn(block.transform()->position() - Vector3(4.0f, 3.2f, 0.0f));
        Settle();
        pawn->movement->StopSimulation();
        pawn->movement->isMoving = false;
        pawn->currActionType = ZBPawnActionsTypes::DemigodAction;
        return pawn;
    }

    static int PlayerActions() {
        const ZBGameManager* root = ZBGameManager::Instance();
        return root->playerManager ? root->playerActions : -1;
    }
};

TEST_F(PushableBlock, APushSlidesOneCellAlongRailsAfterTheDelayAndSettles) {
    CellAt(14.0f)->isRailBlock = true;
    ZBPushableTileObject* block = MakeBlock(10.0f);
    ZBPawn* pawn = Pusher(*block);  // the Left side: the block goes to +x
    const Vector3 start = block->transform()->position();
    const int actions = PlayerActions();

    ASSERT_TRUE(block->thisTarget->GridMove(ZBTileDir::Left, pawn, nullptr));
    EXPECT_EQ(PlayerActions(), actions + 1);
    EXPECT_TRUE(block->isAboutToMove);
    EXPECT_TRUE(pawn->movement->isPushingWall);

    // Waits for the pusher's delay, then slides for desireDuration seconds.
    const int delaySteps = static_cast<int>(pawn->pawnPushDelay / kStep) + 1;
    Steps(delaySteps);
    EXPECT_TRUE(block->isMoving);
    EXPECT_FALSE(block->isAboutToMove);
    Steps(static_cast<int>(block->desireDuration / kStep) / 2);
    const float halfway = block->transform()->position().x;
    EXPECT_GT(halfway, start.x + 1.0f);
    EXPECT_LT(halfway, start.x + 3.0f);
    Steps(static_cast<int>(block->desireDuration / kStep));

    EXPECT_FALSE(block->isMoving);
    EXPECT_FALSE(block->isFalling);
    EXPECT_NEAR(block->transform()->position().x, start.x + 4.1f, 1e-3f) << "4 units plus horizontalOffset";
    EXPECT_FALSE(pawn->movement->isPushingWall);
    EXPECT_EQ(block->currentGround.Get(), CellAt(14.0f)->GetGround());
}

TEST_F(PushableBlock, RefusesPushesTheRulesForbid) {
    ZBPushableTileObject* block = MakeBlock(10.0f);
    ZBPawn* pawn = Pusher(*block);
    const int actions = PlayerActions();

    EXPECT_FALSE(block->thisTarget->GridMove(ZBTileDir::Left, pawn, nullptr)) << "onto ordinary ground";

    CellAt(14.0f)->isRailBlock = true;
    pawn->currActionType = ZBPawnActionsTypes::NONE;
    EXPECT_FALSE(block->thisTarget->GridMove(ZBTileDir::Left, pawn, nullptr)) << "a pawn not under orders";
    pawn->currActionType = ZBPawnActionsTypes::DemigodAction;

    // A dead, hidden block still claims its place: no collider of it is there to be met.
    ZBPushableTileObject* other = MakeBlock(18.0f);
    other->gameObject()->SetActive(false);
    other->transform()->SetPosition(Vector3(14.0f + 1.7f, 4.2f, 2.0f));
    EXPECT_FALSE(block->thisTarget->GridMove(ZBTileDir::Left, pawn, nullptr)) << "another block within 1.8";
    other->transform()->SetPosition(Vector3(14.0f + 1.9f, 4.2f, 2.0f));
    EXPECT_TRUE(block->CheckIfCanMove(pawn, nullptr, ZBTileDir::Left)) << "one 1.9 away does not";
    EXPECT_EQ(PlayerActions(), actions);
    EXPECT_FALSE(block->isAboutToMove);
}

TEST_F(PushableBlock, TheSamePawnPushesAgainOnlyFromAnotherGround) {
    CellAt(14.0f)->isRailBlock = true;
    CellAt(18.0f)->isRailBlock = true;
    ZBPushableTileObject* block = MakeBlock(10.0f);
    ZBPawn* pawn = Pusher(*block);
    ASSERT_TRUE(block->thisTarget->GridMove(ZBTileDir::Left, pawn, nullptr));
    Steps(static_cast<int>((pawn->pawnPushDelay + block->desireDuration) / kStep) + 5);
    ASSERT_FALSE(block->isMoving);

    EXPECT_FALSE(block->CheckIfSamePawnCanPushAgain(pawn));
    pawn->movement->globalGroundCount += 1;  // it stepped onto another ground
    EXPECT_TRUE(block->CheckIfSamePawnCanPushAgain(pawn));
    pawn->movement->globalGroundCount -= 1;
    ZBPawn* another = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    EXPECT_TRUE(block->CheckIfSamePawnCanPushAgain(another));
}

TEST_F(PushableBlock, OffTheBoardItFallsDiesAndRespawnsAtItsStart) {
    ZBPushableTileObject* block = MakeBlock(10.0f);
    ZBPawn* pawn = Pusher(*block);  // the Back side: the block goes off at +z
    const Vector3 start = block->transform()->position();
    ASSERT_TRUE(block->thisTarget->GridMove(ZBTileDir::Back, pawn, nullptr)) << "off the board is allowed";

    bool fell = false;
    for (int i = 0; i < 600 && !block->isDead; ++i) {
        Steps(1);
        fell = fell || block->isFalling;
    }
    EXPECT_TRUE(fell);
    ASSERT_TRUE(block->isDead);
    EXPECT_TRUE(block->thisTarget->lifeController->IsDead());
    EXPECT_LT(block->transform()->position().y, start.y - 5.0f);

    // Its death events hide it; the registry brings it back in the step it finds it so.
    block->gameObject()->SetActive(false);
    Steps(1);
    EXPECT_TRUE(block->gameObject()->activeSelf());
    EXPECT_FALSE(block->isDead);
    EXPECT_FALSE(block->thisTarget->lifeController->IsDead());
    EXPECT_NEAR((block->transform()->position() - start).magnitude(), 0.0f, 1e-3f);
    EXPECT_TRUE(block->rigidbodyTarget->isKinematic);
}

TEST_F(PushableBlock, PointsAreOfferedOnlyOnSidesThatCanPushAndHiddenWhileSliding) {
    CellAt(14.0f)->isRailBlock = true;
    CellAt(18.0f)->isRailBlock = true;
    ZBPushableTileObject* block = MakeBlock(10.0f);
    // Points stand on the cell beside each side they push from.
    auto point = [&](ZBTileDir side) {
        engine::GameObject* go = engine::GameObject::Create("POI", block->transform());
        go->transform()->SetPosition(block->transform()->position() + ZBTilesUtils::ToVector(side) * 4.0f -
                                     Vector3(0.0f, 3.2f, 0.0f));
        auto* poi = go->AddComponent<ZBPointOfInterestForPawns>();
        poi->dirToCheck = side;
        block->pointsOfInterest.push_back(poi);
        return poi;
    };
    ZBPointOfInterestForPawns* west = point(ZBTileDir::Left);   // pushes toward the rail at x = 14
    ZBPointOfInterestForPawns* east = point(ZBTileDir::Right);  // toward x = 6, ordinary ground
    block->ShoudActivatePOIs();
    EXPECT_TRUE(west->gameObject()->activeSelf());
    EXPECT_FALSE(east->gameObject()->activeSelf());

    ZBPawn* pawn = Pusher(*block);
    ASSERT_TRUE(block->thisTarget->GridMove(ZBTileDir::Left, pawn, nullptr));
    Steps(static_cast<int>(pawn->pawnPushDelay / kStep) + 2);
    ASSERT_TRUE(block->isMoving);
    EXPECT_FALSE(west->gameObject()->activeSelf());
    EXPECT_FALSE(east->gameObject()->activeSelf());
    Steps(static_cast<int>(block->desireDuration / kStep) + 3);
    ASSERT_FALSE(block->isMoving);
    EXPECT_TRUE(west->gameObject()->activeSelf()) << "on to the rail at x = 18";
    EXPECT_FALSE(east->gameObject()->activeSelf());
}

}  // namespace
}  // namespace zbtest

namespace zbtest {
namespace {

// The whole order: the point on the block's west side, tapped, pushes the block east and counts.
TEST_F(PushableBlock, AMovePointPushesAwayFromTheSideItsPawnStandsOn) {
    CellAt(14.0f)->isRailBlock = true;
    ZBPushableTileObject* block = MakeBlock(10.0f);
    engine::GameObject* go = engine::GameObject::Create("POI", block->transform());
    go->transform()->SetPosition(Vector3(6.0f, 1.0f, 2.0f));
    auto* poi = go->AddComponent<ZBPointOfInterestForPawns>();
    poi->dirToCheck = ZBTileDir::Left;
    poi->canDoActionOnTap = true;
    poi->targetUsers.push_back(block->thisTarget.Get());
    ZBPOIActionsPerPawnType row;
    row.pawnTypes = {ZBPawnType::PawnBasic};
    row.actionToTrigger = ZBPOITriggerActionTypes::Move;
    poi->ActionsPerPawnTypes.push_back(row);
    block->pointsOfInterest.push_back(poi);
    zbtest::HandBoard();
    poi->Init();
    poi->CheckGroundExist();

    ZBPawn* pawn = Pusher(*block);
    ZBPawnManager::Instance()->customSelectedPawns = {pawn};
    poi->OnPawnSelectionChanged(ZBPawnManager::Instance()->customSelectedPawns);
    const int actions = PlayerActions();
    poi->FixedTick(zbtest::Step(kStep));
    EXPECT_FALSE(block->isAboutToMove) << "waits for the tap";
    poi->OnTapDoAction();
    poi->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(block->isAboutToMove);
    EXPECT_GT(block->direction.x, 0.99f);
    EXPECT_EQ(PlayerActions(), actions + 1);
}

}  // namespace
}  // namespace zbtest

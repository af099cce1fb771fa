#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level_objects/ZBPointOfInterestForPawns.h"
#include "board/ZBTilesUtils.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/Validation.h"
#include "level_objects/ZBFenceRotate.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"
#include "presentation/audio/ZBAudioController.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"

namespace {

using engine::Vector3;

class FenceRotate : public zbtest::EngineFixture {
protected:
    FenceRotate() : EngineFixture(ZB_DATA_DIR) {}

    ZBFenceRotate& Fence(float yaw) {
        engine::GameObject* go = engine::GameObject::Create("Fence");
        go->transform()->SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
        right_ = engine::GameObject::Create("Right", go->transform());
        left_ = engine::GameObject::Create("Left", go->transform());
        ZBFenceRotate* fence = go->AddComponent<ZBFenceRotate>();
        fence->rightMovePOI = right_;
        fence->leftMovePOI = left_;
        return *fence;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Application::RunFrame(0.05f);
    }

    engine::GameObject* right_ = nullptr;
    engine::GameObject* left_ = nullptr;
};

struct PoiCase {
    const char* name;
    ZBFilterTypes filter;
    std::vector<ZBTileDir> dirs;
    float yaw;
    bool rightShown;
    bool leftShown;
};

// A push point shows exactly when the facing its turn would give passes the filter.
TEST_F(FenceRotate, ShowsOnlyThePushPointsWhoseTurnTheFilterAllows) {
    const PoiCase cases[] = {
        {"no filter", ZBFilterTypes::NONE, {ZBTileDir::Right}, 0.0f, true, true},
        {"right excluded, facing forward", ZBFilterTypes::ExcludeItems, {ZBTileDir::Right}, 0.0f, false, true},
        {"an empty include list", ZBFilterTypes::IncludeItems, {}, 0.0f, false, false},
        {"left included, facing back", ZBFilterTypes::IncludeItems, {ZBTileDir::Left}, 180.0f, true, false},
    };
    for (const PoiCase& c : cases) {
        ZBFenceRotate& fence = Fence(c.yaw);
        fence.dirsFilterType = c.filter;
        fence.dirsForFilter = c.dirs;
        fence.Init();
        EXPECT_EQ(right_->activeSelf(), c.rightShown) << c.name;
        EXPECT_EQ(left_->activeSelf(), c.leftShown) << c.name;
    }
}

// The turn waits for its delay, hides both points while it runs, ignores a second push and
// ends exactly a quarter turn on, with the points of the new facing.
TEST_F(FenceRotate, APushTurnsTheFenceOnceByAQuarterAfterItsDelay) {
    ZBFenceRotate& fence = Fence(0.0f);
    fence.dirsFilterType = ZBFilterTypes::ExcludeItems;
    fence.dirsForFilter = {ZBTileDir::Left};  // facing Right, a right turn would face Back
    auto* audio = fence.gameObject()->AddComponent<ZBAudioController>();
    fence.fenceRotateAudio = audio;
    fence.Init();

    fence.StartRutineRotateTarget(true);
    fence.StartRutineRotateTarget(true);  // during the delay: ignored
    Frames(4);                            // 0.2 s, still inside the delay
    EXPECT_FALSE(fence.isRotating);
    EXPECT_EQ(fence.FacingDir(), ZBTileDir::Forward);
    Frames(4);
    EXPECT_TRUE(fence.isRotating);
    EXPECT_FALSE(right_->activeSelf());
    EXPECT_FALSE(left_->activeSelf());
    fence.StartRutineRotateTarget(false);  // during the turn: ignored
    Frames(20);
    EXPECT_FALSE(fence.isRotating);
    EXPECT_EQ(fence.FacingDir(), ZBTileDir::Right);
    EXPECT_EQ(audio->oneShotsRequested, 1);
    // Facing Right: a right turn faces Back (allowed), a left one Forward (allowed).
    EXPECT_TRUE(right_->activeSelf());
    EXPECT_TRUE(left_->activeSelf());

    fence.StartRutineRotateTarget(true);
    Frames(30);
    EXPECT_EQ(fence.FacingDir(), ZBTileDir::Back);
    // From Back, a right turn would face Left, which the filter forbids.
    EXPECT_FALSE(right_->activeSelf());
    fence.StartRutineRotateTarget(true);
    Frames(30);
    EXPECT_EQ(fence.FacingDir(), ZBTileDir::Back);
    EXPECT_EQ(audio->oneShotsRequested, 2);
}

// The road from a push point: a pawn sent to turn the fence, standing on the right-hand point,
// turns it a quarter to the right and is done with its order; any other pawn leaves it be.
TEST_F(FenceRotate, APawnSentToTurnItTurnsItFromItsPushPoint) {
    ZBFenceRotate& fence = Fence(0.0f);
    ZBTarget* fenceTarget = fence.gameObject()->AddComponent<ZBTarget>();
    fenceTarget->targetType = ZBTargetType::RotatingFence;
    fenceTarget->fanceRotate = &fence;
    auto* point = right_->AddComponent<ZBPointOfInterestForPawns>();
    point->ActionsPerPawnTypes = {{{ZBPawnType::PawnBomber}, ZBPOITriggerActionTypes::TurnRight}};
    point->targetUsers = {fenceTarget};
    fence.Init();
    ZBPawn* pawn = zbtest::MakeCompletePawn("Bomber");
    pawn->pawnType = ZBPawnType::PawnBomber;
    pawn->SetPosition(Vector3(2.0f, 1.0f, 0.0f), true);

    point->OnPawnCollStay(pawn);  // not sent to turn a fence
    Frames(30);
    EXPECT_EQ(fence.FacingDir(), ZBTileDir::Forward);

    pawn->currActionType = ZBPawnActionsTypes::RotatingFence;
    point->OnPawnCollStay(pawn);
    EXPECT_EQ(pawn->currActionType, ZBPawnActionsTypes::NONE);
    EXPECT_TRUE(pawn->pushingFence);
    Frames(30);
    EXPECT_EQ(fence.FacingDir(), ZBTileDir::Right);
}

// A round start puts a turned fence back to the facing it was placed with, and drops a turn
// still waiting or running, so the restarted round is the one the level begins with.
TEST_F(FenceRotate, ARoundStartTurnsTheFenceBackToWhereItWasPlaced) {
    ZBFenceRotate& fence = Fence(90.0f);
    fence.dirsFilterType = ZBFilterTypes::IncludeItems;
    fence.dirsForFilter = {ZBTileDir::Forward};  // one turn only, to the left
    fence.Init();
    EXPECT_FALSE(right_->activeSelf());
    EXPECT_TRUE(left_->activeSelf());

    fence.StartRutineRotateTarget(false);
    Frames(30);
    ASSERT_EQ(fence.FacingDir(), ZBTileDir::Forward);
    EXPECT_FALSE(left_->activeSelf());
    fence.Restart();
    EXPECT_EQ(fence.FacingDir(), ZBTileDir::Right);
    EXPECT_TRUE(left_->activeSelf());

    fence.StartRutineRotateTarget(false);
    Frames(8);  // past the delay, halfway through the turn
    ASSERT_TRUE(fence.isRotating);
    fence.Restart();
    EXPECT_FALSE(fence.isRotating);
    Frames(30);
    EXPECT_EQ(fence.FacingDir(), ZBTileDir::Right);
    EXPECT_NEAR(fence.transform()->eulerAngles().y, 90.0f, 0.01f);
    EXPECT_TRUE(left_->activeSelf());
    fence.StartRutineRotateTarget(false);  // the dropped turn does not block the next push
    Frames(30);
    EXPECT_EQ(fence.FacingDir(), ZBTileDir::Forward);
}

TEST_F(FenceRotate, ATurnTimeOfZeroIsRefusedWithItsFileAndField) {
    std::vector<std::string> errors;
    ZBFenceRotate& fence = Fence(0.0f);
    const engine::Json json = engine::Json::parse(R"({"timeRotation": 0})");
    engine::JsonFieldReader reader(json, "fence.scene.json", "objects[4].components[1]", errors, nullptr);
    fence.Fields(reader);
    engine::ValidationContext validation("fence.scene.json", "objects[4].components[1]", errors, nullptr);
    fence.Validate(validation);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("fence.scene.json: objects[4].components[1].timeRotation: must be above 0"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(fence.timeRotation, 0.5f);
}

}  // namespace

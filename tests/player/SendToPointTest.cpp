#include <gtest/gtest.h>

#include <vector>

#include "core/ZBTileTypes.h"
#include "board/ZBTilesUtils.h"
#include "engine/physics/Rigidbody.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "player/TapTestRig.h"
#include "support/LevelRules.h"

namespace {

using engine::Vector3;
using zbtest::Application;

bool Near(const Vector3& a, const Vector3& b) { return Vector3::Approximately(a, b, 1e-4f); }

class SendToPointTest : public zbtest::TapRig {};

TEST_F(SendToPointTest, TheFirstValidTapStartsTheRunAndLaterTapsMoveTheWayPointAndResend) {
    ASSERT_EQ(gm_->gameState, ZBGameState::Waiting);
    ASSERT_FALSE(spawner_->alreadySendedUnits);

    Tap(Vector3(10.0f, 1.0f, 2.0f));
    EXPECT_EQ(player_->lastTapTrace, std::vector<ZBTapStep>{ZBTapStep::Sent});
    EXPECT_EQ(gm_->gameState, ZBGameState::Running);
    EXPECT_TRUE(spawner_->alreadySendedUnits);
    EXPECT_TRUE(wayPoint_->isVisible);
    EXPECT_EQ(wayPoint_->ownerPawn.Get(), selected_);
    EXPECT_TRUE(Near(wayPoint_->transform()->position(), Vector3(10.0f, 1.0f, 2.0f)));
    EXPECT_TRUE(Near(selected_->ai2->GetGoalPosition(), Vector3(10.0f, 1.0f, 2.0f)));

    // Once sent, a tap only re-sends: it does not start the run again, so a round that went
    // back to Waiting stays there.
    gm_->gameState = ZBGameState::Waiting;
    Tap(Vector3(14.0f, 1.0f, 3.0f));
    EXPECT_TRUE(Near(wayPoint_->transform()->position(), Vector3(14.0f, 1.0f, 3.0f)));
    EXPECT_TRUE(Near(selected_->ai2->GetGoalPosition(), Vector3(14.0f, 1.0f, 3.0f)));
    EXPECT_EQ(gm_->gameState, ZBGameState::Waiting);
}

// The tap only decides: the round changes when the next step applies the send, exactly as
// the command says, and the step's record holds it.
TEST_F(SendToPointTest, TheTapQueuesASendThatTheNextStepApplies) {
    const Vector3 at(10.0f, 1.0f, 2.0f);
    std::vector<ZBCommand> applied;
    gm_->afterStep = [&](const ZBGameManager&, const ZBStep& step) {
        applied.insert(applied.end(), step.commands.begin(), step.commands.end());
    };
    Press(at);
    Release(PixelOf(at));
    ASSERT_EQ(gm_->queuedCommands.size(), 1u);
    const ZBCommand send = gm_->queuedCommands.front();
    EXPECT_EQ(send.kind, ZBCommandKind::Send);
    EXPECT_EQ(send.pawn, player_->PawnIndexOf(selected_));
    EXPECT_TRUE(Near(Vector3(send.x, send.y, send.z), at));
    EXPECT_EQ(gm_->gameState, ZBGameState::Waiting);
    EXPECT_FALSE(wayPoint_->isVisible);
    EXPECT_FALSE(spawner_->alreadySendedUnits);

    EXPECT_TRUE(applied.empty());
    Application::RunFrame(kFrame);
    gm_->afterStep = nullptr;
    EXPECT_TRUE(gm_->queuedCommands.empty());
    EXPECT_EQ(applied, std::vector<ZBCommand>{send});
    EXPECT_EQ(gm_->gameState, ZBGameState::Running);
    EXPECT_TRUE(wayPoint_->isVisible);
    EXPECT_EQ(wayPoint_->transform()->position(), Vector3(send.x, send.y, send.z));
}

TEST_F(SendToPointTest, ATapOnAWallOrASteepFaceShowsTheMarkerTowardTheCameraAndTheSpecialPawnShrugs) {
    struct Case {
        const char* name;
        Vector3 cameraAt;
        Vector3 cameraEuler;
        Vector3 tapAt;  // the point the pointer shows
    };
    const Case cases[] = {
        // A wall on the board: it hides the ground behind it.
        {"wall", Vector3(10.0f, 30.0f, 2.0f), Vector3(90.0f, 0.0f, 0.0f), Vector3(13.0f, 3.0f, 2.0f)},
        // The lane's near side, seen level from in front: a vertical face of a ground.
        {"steep face", Vector3(10.0f, 0.0f, -20.0f), Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f)},
    };
    Keep(Box("Wall", Vector3(13.0f, 2.0f, 2.0f), Vector3(1.0f, 2.0f, 1.0f), ZBLayer::Wall, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam_->transform()->SetPosition(c.cameraAt);
        cam_->transform()->SetRotation(engine::Quaternion::Euler(c.cameraEuler));
        Application::RunFrame(kFrame);  // a tap goes by the view the player was shown
        player_->CantSendPool().RecycleAll();
        selected_->shrugging = false;
        // The refusal shows on the frame of the release.
        Press(c.tapAt);
        Release(PixelOf(c.tapAt));
        EXPECT_TRUE(gm_->queuedCommands.empty());
        EXPECT_EQ(player_->lastTapRefusal, ZBTapRefusal::NoTarget);
        EXPECT_EQ(player_->lastTapTrace, std::vector<ZBTapStep>{ZBTapStep::CantSend});
        ASSERT_EQ(ShownMarkers(), 1);
        // The physics puts a box's hit within its margin of the face.
        const engine::Ray ray = cam_->ScreenPointToRay(PixelOf(c.tapAt));
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(ray.origin(), ray.direction(), hit, 100.0f, ZBLayer::GroundsMask));
        ASSERT_LT(Vector3::Distance(hit.point, c.tapAt), 0.05f);
        const Vector3 expected = hit.point + (c.cameraAt - hit.point).normalized() * 2.0f;
        EXPECT_TRUE(Near(FirstShownMarker()->position(), expected));
        EXPECT_TRUE(selected_->shrugging);
        EXPECT_FALSE(wayPoint_->isVisible);
    }
}

// With nothing chosen that may be sent there, a tap on open ground is refused where it
// landed: the marker shows there instead of the tap passing unseen.
TEST_F(SendToPointTest, ATapWithNothingChosenToSendShowsTheMarkerWhereItLanded) {
    zbtest::Rules().canSendNormalPawnAnywhere = false;
    zbtest::Rules().canSendSpecialPawnAnywhere = false;
    const Vector3 at(10.0f, 1.0f, 2.0f);
    player_->CantSendPool().RecycleAll();
    Press(at);
    Release(PixelOf(at));
    EXPECT_TRUE(gm_->queuedCommands.empty());
    EXPECT_EQ(player_->lastTapRefusal, ZBTapRefusal::NoPawn);
    EXPECT_EQ(player_->lastTapTrace, std::vector<ZBTapStep>{ZBTapStep::CantSend});
    ASSERT_EQ(ShownMarkers(), 1);
    const Vector3 camera = cam_->transform()->position();
    EXPECT_LT(Vector3::Distance(FirstShownMarker()->position(), at + (camera - at).normalized() * 2.0f), 0.05f);
    EXPECT_FALSE(wayPoint_->isVisible);
    EXPECT_EQ(gm_->gameState, ZBGameState::Waiting);
}

// Every test of a tap looks along the one ray of the input's camera, even when the scene's
// main camera has since become another: a wall in front of that camera stops the send.
TEST_F(SendToPointTest, EveryTestOfATapLooksAlongTheInputCamerasRay) {
    Keep(Box("Wall", Vector3(13.0f, 2.0f, 2.0f), Vector3(1.0f, 2.0f, 1.0f), ZBLayer::Wall, false));
    // The same view shifted 6 units along x: the pixel that shows it the wall's top shows
    // the main camera open ground.
    engine::GameObject* side = Keep(engine::GameObject::Create("SideCamera"));
    side->transform()->SetPosition(cam_->transform()->position() + Vector3(6.0f, 0.0f, 0.0f));
    side->transform()->SetRotation(cam_->transform()->rotation());
    auto* sideCam = side->AddComponent<engine::Camera>();
    ASSERT_EQ(engine::Camera::main(), cam_);
    input_->mainCam = sideCam;
    const Vector3 s = sideCam->WorldToScreenPoint(Vector3(13.0f, 3.0f, 2.0f));
    const engine::Vector2 pixel(s.x, s.y);

    player_->CantSendPool().RecycleAll();
    engine::Input::PointerDown(pixel);
    Application::RunFrame(kFrame);
    Release(pixel);
    EXPECT_EQ(player_->lastTapTrace, std::vector<ZBTapStep>{ZBTapStep::CantSend});
    ASSERT_EQ(ShownMarkers(), 1);
    EXPECT_FALSE(wayPoint_->isVisible);
}

// The camera glides on between the press and the release (as it does after a special pawn is
// chosen, or in the frame's steps before the tap is read): the tap lands on the point the
// player saw under the pointer as they pressed, not on what the moved camera puts there.
TEST_F(SendToPointTest, ATapDuringTheCamerasGlideLandsWhereThePressSawThePoint) {
    const Vector3 at(10.0f, 1.0f, 2.0f);
    const engine::Vector2 pixel = PixelOf(at);
    engine::Transform* eye = cam_->transform();
    auto tapAt = [&](const engine::Vector2& px, int glideFrames) {
        gm_->queuedCommands.clear();
        engine::Input::PointerDown(px);
        Application::RunFrame(kFrame);
        for (int i = 0; i < glideFrames; ++i) {
            eye->SetPosition(eye->position() + Vector3(2.0f, 0.0f, 0.0f));
            Application::RunFrame(kFrame);
        }
        Release(px);
        EXPECT_EQ(gm_->queuedCommands.size(), 1u);
        return gm_->queuedCommands.empty() ? Vector3(-1, -1, -1) : Vector3(gm_->queuedCommands.front().x,
                                                                          gm_->queuedCommands.front().y,
                                                                          gm_->queuedCommands.front().z);
    };
    Vector3 got = tapAt(pixel, 3);
    EXPECT_TRUE(Near(got, at)) << got.x << " " << got.z;  // not 6 units on, where the camera ended

    // Moved after the last frame shown and before the press: the player never saw that view.
    eye->SetPosition(eye->position() + Vector3(0.0f, 10.0f, 0.0f));
    got = tapAt(pixel, 0);
    EXPECT_TRUE(Near(got, Vector3(16.0f, 1.0f, 2.0f))) << got.x << " " << got.z;
}

TEST_F(SendToPointTest, ATapThatHitsNoGroundShowsNothing) {
    player_->CantSendPool().RecycleAll();
    Tap(Vector3(10.0f, 1.0f, 14.0f));  // beyond the lane's far side
    EXPECT_TRUE(player_->lastTapTrace.empty());
    EXPECT_EQ(ShownMarkers(), 0);
    EXPECT_FALSE(selected_->shrugging);
}

TEST_F(SendToPointTest, AValidTargetWinsOverAGroundAtTheSameDistance) {
    struct Case {
        float targetY;  // the cell's top is at y 1, straight under the camera
        bool targetWins;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.99f, false}}) {
        SCOPED_TRACE(c.targetY);
        engine::GameObject* go =
            Keep(Box("Totem", Vector3(10.0f, c.targetY, 2.0f), Vector3(0.5f, 0.5f, 0.5f), ZBLayer::Trigger, false));
        auto* target = go->AddComponent<ZBTarget>();
        target->validTargetToSendPawns = true;
        input_->pointerPosition = PixelOf(Vector3(10.0f, 1.0f, 2.0f));
        Vector3 point;
        Vector3 normal;
        bool wasGround = true;
        ZBPawn* onGround = nullptr;
        ZBTarget* validTarget = nullptr;
        engine::Transform* chosen =
            player_->GetNearestObject(player_->GatherTapHits(), point, wasGround, normal, onGround, validTarget);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen == go->transform(), c.targetWins);
        EXPECT_EQ(wasGround, !c.targetWins);
        EXPECT_TRUE(Near(point, c.targetWins ? Vector3(10.0f, c.targetY, 2.0f) : Vector3(10.0f, 1.0f, 2.0f)));
        engine::DestroyImmediate(go);
        built_.clear();
    }
}

TEST_F(SendToPointTest, SnapPutsThePointOnTheTileGroupCentreOrOnTheRampsSurface) {
    ZBTileGroup* cell = Cell("Cell2");
    ASSERT_NE(cell, nullptr);
    ZBGround* ground = cell->GetGround();
    ASSERT_NE(ground, nullptr);
    // Flat: the group's position raised by its height in tiles.
    EXPECT_TRUE(Near(player_->SnapPointToGroundCenter(ground, Vector3(8.5f, 1.0f, 0.5f)), Vector3(10.0f, 1.0f, 2.0f)));

    // A tap anywhere on the flat group sends there.
    zbtest::Rules().snapSendAnywhereToTileCenter = true;
    Tap(Vector3(8.5f, 1.0f, 0.5f));
    EXPECT_TRUE(Near(wayPoint_->transform()->position(), Vector3(10.0f, 1.0f, 2.0f)));

    // A ramp: pulled back by its pivot offset along its forward and right, and put 0.7 under
    // the collider's point nearest a spot 5 units above.
    cell->tileType = ZBTileType::Ramp;
    cell->pivotOffsetFromCenter = Vector3(0.5f, 0.0f, 1.0f);
    const Vector3 back = Vector3(10.0f, 1.0f, 2.0f) - ZBTilesUtils::ToVector(cell->groupForward) * 1.0f -
                         ZBTilesUtils::ToVector(ZBTilesUtils::Right(cell->groupForward)) * 0.5f;
    const float surface = ground->groundCollider->ClosestPoint(back + Vector3(0.0f, 5.0f, 0.0f)).y;
    EXPECT_TRUE(Near(player_->SnapPointToGroundCenter(ground, Vector3(8.5f, 1.0f, 0.5f)),
                     Vector3(back.x, surface - 0.7f, back.z)));
    EXPECT_EQ(surface, 1.0f);  // the cell's top: the box collider's point above it
    cell->tileType = ZBTileType::Cube;
    cell->pivotOffsetFromCenter = Vector3::zero;
}

TEST_F(SendToPointTest, PushModeFollowsTwoUnitsAboveTheBoxUntilItMovesVertically) {
    engine::GameObject* go =
        Keep(Box("Crate", Vector3(14.0f, 1.6f, 2.0f), Vector3(1.0f, 1.0f, 1.0f), ZBLayer::PhysicsObject, false));
    auto* target = go->AddComponent<ZBTarget>();
    target->validTargetToSendPawns = true;
    target->targetType = ZBTargetType::PushableObject;
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    auto* hazard = go->AddComponent<ZBPhysicsHazard>();
    hazard->zbHazzardType = ZBHazzardType::PushableBox;
    hazard->body = body;
    hazard->thisTarget = target;

    Tap(Vector3(14.0f, 2.1f, 2.0f));
    ASSERT_TRUE(player_->onPawnsPushObject);
    EXPECT_EQ(player_->pushableObject.Get(), target);
    EXPECT_EQ(player_->currOutline.Get(), target);
    auto twoAbove = [&] { return go->transform()->position() + Vector3(0.0f, 2.0f, 0.0f); };
    EXPECT_TRUE(Near(wayPoint_->transform()->position(), twoAbove()));

    body->MovePosition(Vector3(16.0f, 1.6f, 2.0f));
    Application::RunFrame(zbtest::LevelFixture::kFrame);
    EXPECT_TRUE(Near(wayPoint_->transform()->position(), twoAbove()));
    EXPECT_TRUE(player_->onPawnsPushObject);

    // Falling: this frame's send still follows, then push mode ends.
    body->SetVelocity(Vector3(0.0f, -2.0f, 0.0f));
    Application::RunFrame(zbtest::LevelFixture::kFrame);
    EXPECT_TRUE(Near(wayPoint_->transform()->position(), twoAbove()));
    EXPECT_FALSE(player_->onPawnsPushObject);
    EXPECT_EQ(player_->pushableObject.Get(), nullptr);
}

}  // namespace

namespace {

TEST_F(SendToPointTest, AHiddenMarkerIsFreedByTheNextTapAndReused) {
    Keep(Box("Wall", Vector3(13.0f, 2.0f, 2.0f), Vector3(1.0f, 2.0f, 1.0f), ZBLayer::Wall, false));
    ZBTransformsPool& pool = player_->CantSendPool();
    const int made = pool.Count();
    Tap(Vector3(13.0f, 3.0f, 2.0f));
    engine::Transform* first = FirstShownMarker();
    ASSERT_NE(first, nullptr);
    first->gameObject()->SetActive(false);  // as its own animation does when it ends
    Tap(Vector3(13.0f, 3.0f, 2.0f));
    EXPECT_EQ(FirstShownMarker(), first);
    EXPECT_EQ(pool.Count(), made);
}

TEST_F(SendToPointTest, TheBeaconEmitsForThreeSeconds) {
    engine::GameObject* beacon = engine::GameObject::Create("Beacon");
    beacon->SetActive(false);
    player_->targetBeacon = beacon;
    player_->StartBeacon(Vector3(6.0f, 1.0f, 2.0f));
    EXPECT_TRUE(beacon->activeSelf());
    EXPECT_TRUE(Near(beacon->transform()->position(), Vector3(6.0f, 1.0f, 2.0f)));
    player_->TickBeacon(2.9f);
    EXPECT_TRUE(player_->beaconEmitting);
    player_->TickBeacon(0.1f);
    EXPECT_FALSE(player_->beaconEmitting);
}

}  // namespace

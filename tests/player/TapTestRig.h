#pragma once

#include <string>
#include <vector>

#include "ai/ZBPawnAI.h"
#include "board/ZBTileGroup.h"
#include "core/ZBLayer.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "level/ZBWorldManager.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBSimpleInputManager.h"
#include "support/LevelRules.h"

namespace zbtest {

// The pawns level's lane board seen straight down by a main camera, with the player's
// commands free to send any pawn, one send-anywhere way-point and a selected special pawn
// (a bomber without a tree, so it stays where a test put it) on the first cell.
class TapRig : public PawnLaneFixture {
protected:
    // A copy of the pawns level whose camera rig has no camera of its own: the one put over
    // the board here is then the main camera that every tap and its pixel go through.
    ZBGameManager* LoadLane() override { return LoadFixture("player", "scenes/TapLane"); }

    void SetUp() override {
        PawnLaneFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::GameObject* eye = engine::GameObject::Create("MainCamera");
        eye->transform()->SetPosition(Vector3(10.0f, 30.0f, 2.0f));
        eye->transform()->SetRotation(engine::Quaternion::Euler(Vector3(90.0f, 0.0f, 0.0f)));
        cam_ = eye->AddComponent<engine::Camera>();
        input_ = ZBSimpleInputManager::Instance();
        ASSERT_NE(input_, nullptr);
        input_->Init(gm_);
        player_ = gm_->playerManager.Get();
        ASSERT_NE(player_, nullptr);
        zbtest::Rules().canSendNormalPawnAnywhere = true;
        zbtest::Rules().canSendSpecialPawnAnywhere = true;
        zbtest::Rules().snapSendAnywhereToTileCenter = false;  // the level's game mode may set it
        pawns_ = ZBPawnManager::Instance();
        ASSERT_NE(pawns_, nullptr);
        wayPoint_ = MakeWayPoint();
        selected_ = PlaceOf(ZBPawnType::PawnBomber, Vector3(2.0f, 1.0f, 2.0f));
        ASSERT_NE(selected_, nullptr);
        Select(selected_);
        Settle();
    }

    ZBGoalWayPoint* MakeWayPoint() {
        engine::GameObject* go = engine::GameObject::Create("WayPoint");
        auto* wayPoint = go->AddComponent<ZBGoalWayPoint>();
        engine::GameObject* graphic = engine::GameObject::Create("Graphic", go->transform());
        wayPoint->mainGraphicObject = graphic;
        wayPoint->graphicsMainObject = graphic;
        wayPoint->Init();
        pawns_->especialPawnsWaypoints.emplace_back(wayPoint);
        return wayPoint;
    }

    // A pawn of the kind standing at the feet position, without a tree.
    ZBPawn* PlaceOf(ZBPawnType type, const Vector3& feet) {
        ZBPawn* pawn = spawner_->CreatePawn(true, Vector3::zero, type, 0);
        EXPECT_NE(pawn, nullptr);
        if (!pawn) return nullptr;
        const Vector3 centre = feet + Vector3(0.0f, pawn->halfHeightPawn, 0.0f);
        pawn->SetPosition(centre, true);
        pawn->movement->pawnStartPosition = centre;
        if (ZBPawnAI* ai = pawn->ai2.Get()) ai->behaviourTree.reset();
        placed_.push_back(pawn);
        return pawn;
    }

    void Select(ZBPawn* pawn) {
        pawns_->customSelectedPawns.clear();
        if (pawn) pawns_->customSelectedPawns.emplace_back(pawn);
    }

    // The screen pixel the camera shows the world point at.
    engine::Vector2 PixelOf(const Vector3& world) const {
        const Vector3 s = cam_->WorldToScreenPoint(world);
        return engine::Vector2(s.x, s.y);
    }

    // One frame with the pointer pressed at, moved to or released over the point.
    void Press(const Vector3& world) {
        engine::Input::PointerDown(PixelOf(world));
        Application::RunFrame(kFrame);
    }
    void MoveTo(const engine::Vector2& pixel) {
        engine::Input::PointerMove(pixel);
        Application::RunFrame(kFrame);
    }
    void Release(const engine::Vector2& pixel) {
        engine::Input::PointerUp(pixel);
        Application::RunFrame(kFrame);
    }
    // A press and release over the point, then the frame whose step applies the command the
    // tap made.
    void Tap(const Vector3& world) {
        Press(world);
        Release(PixelOf(world));
        Application::RunFrame(kFrame);
    }

    // A cell of the lane board: "Cell0" (x 0 to 4) ... "Cell4" (x 16 to 20).
    static ZBTileGroup* Cell(const std::string& name) {
        engine::GameObject* go = engine::SceneManager::ActiveScene().Find("Board/" + name);
        return go ? go->GetComponent<ZBTileGroup>() : nullptr;
    }

    // Objects a test builds on the board, destroyed by the test that removes them.
    engine::GameObject* Keep(engine::GameObject* go) {
        built_.push_back(go);
        return go;
    }

    int ShownMarkers() {
        int shown = 0;
        ZBTransformsPool& pool = player_->CantSendPool();
        for (int i = 0; i < pool.Count(); ++i)
            if (engine::Transform* marker = pool.InstanceAt(i); marker && marker->gameObject()->activeSelf()) ++shown;
        return shown;
    }
    engine::Transform* FirstShownMarker() {
        ZBTransformsPool& pool = player_->CantSendPool();
        for (int i = 0; i < pool.Count(); ++i)
            if (engine::Transform* marker = pool.InstanceAt(i); marker && marker->gameObject()->activeSelf())
                return marker;
        return nullptr;
    }

    engine::Camera* cam_ = nullptr;
    ZBSimpleInputManager* input_ = nullptr;
    ZBPlayerManager* player_ = nullptr;
    ZBPawnManager* pawns_ = nullptr;
    ZBGoalWayPoint* wayPoint_ = nullptr;
    ZBPawn* selected_ = nullptr;
    std::vector<ZBPawn*> placed_;
    std::vector<engine::GameObject*> built_;
};

}  // namespace zbtest

#pragma once

#include <string>

#include "ai/ZBPawnAI.h"
#include "board/ZBGround.h"
#include "board/ZBGroundDefinition.h"
#include "core/ZBLayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "level/ZBWorldManager.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBSpawner.h"
#include "support/LevelFixture.h"

namespace zbtest {

using engine::Application;
using engine::Vector3;

constexpr float kStep = 0.02f;

// The pawns level (the lane board: tile groups from x 0 to 20, z 0 to 4, top at y 1), past
// its intro, with its own releases stopped so each test places exactly the pawns it walks.
class PawnLaneFixture : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        gm_ = LoadLane();
        ASSERT_NE(gm_, nullptr);
        RunUntilSetUp(*gm_);
        while (gm_->time < gm_->introTime) Application::RunFrame(kFrame);
        Application::RunFrame(kFrame);
        for (const auto& ref : ZBLevelContext::Current().spawners)
            if (ZBSpawner* s = ref.Get()) {
                if (s->gameObject()->name == "RoundSpawner") spawner_ = s;
                s->canSpawn = false;
                s->spawnQueue.clear();
                s->isSpecialUnitShrine = true;  // no stream either
                s->alreadySpawnedUnits = true;
            }
        ASSERT_NE(spawner_, nullptr);
        // Pawns already released, by any spawner, are parked out of the way.
        if (const ZBPawnManager* manager = ZBPawnManager::Instance())
            for (int i = 0; i < manager->numPawns; ++i)
                if (ZBPawn* p = manager->pawns[static_cast<size_t>(i)].Get()) Park(*p);
    }

    // The bundled pawns level; a fixture may load a copy of it changed for its tests.
    virtual ZBGameManager* LoadLane() { return Load("scenes/Levels/Pawns"); }

    // A basic pawn standing at the given feet position.
    // keepAI: the pawn runs its tree; otherwise the test writes the wish the tree would.
    ZBPawn* PlacePawn(const Vector3& feet, bool keepAI = false) {
        ZBPawn* pawn = spawner_->CreatePawn(true, Vector3::zero, ZBPawnType::PawnBasic, 0);
        EXPECT_NE(pawn, nullptr);
        if (!pawn) return nullptr;
        const Vector3 centre = feet + Vector3(0.0f, pawn->halfHeightPawn, 0.0f);
        pawn->SetPosition(centre, true);
        pawn->movement->pawnStartPosition = centre;
        if (ZBPawnAI* ai = pawn->ai2.Get(); ai && !keepAI) ai->behaviourTree.reset();
        // A released pawn's tree waits for its run: the tree runs once the run is sent.
        if (keepAI) spawner_->alreadySendedUnits = true;
        return pawn;
    }

    // A pawn without a floor wants nothing: one step lets placed pawns find theirs before a
    // test gives them a wish.
    static void Settle() { Steps(1); }

    // Off the board, frozen and off its grounds, so it holds no slot the tests claim.
    static void Park(ZBPawn& pawn) {
        pawn.SetPosition(Vector3(-50.0f, 50.0f, -50.0f), true);
        pawn.movement->StopSimulation();
        pawn.movement->SetCurrentGround(nullptr);
        pawn.movement->SetNextGround(nullptr, false);
    }

    // Runs whole fixed steps (frames of 0.02 s).
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Application::RunFrame(kStep);
    }

    static engine::GameObject* Box(const std::string& name, const Vector3& centre, const Vector3& size, int layer,
                                   bool asGround) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Sized while inactive: a collider's size reaches the physics world when it joins.
        go->SetActive(false);
        go->layer = layer;
        go->transform()->SetPosition(centre);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        if (asGround) {
            auto* ground = go->AddComponent<ZBGround>();
            ground->groundCollider = box;
            ground->groundDefinition = engine::Resources::Load<ZBGroundDefinition>("Grounds/Normal");
        }
        go->SetActive(true);
        return go;
    }

    ZBGameManager* gm_ = nullptr;
    ZBSpawner* spawner_ = nullptr;
};

}  // namespace zbtest

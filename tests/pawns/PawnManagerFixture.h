#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ZBAttributeController.h"
#include "engine/core/GameObject.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnExplotions.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnPhysics.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "profile/ZBPresetStats.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"

namespace zbtest {

// A pawn manager on its own object with in-memory templates for a basic pawn and a bomber,
// under a dormant level root. Templates sit on inactive roots, so the manager's scene search
// does not take them for pawns placed in the level.
class PawnManagerFixture : public EngineFixture {
protected:
    PawnManagerFixture() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        gm_ = CreateDormantRoot();
        templates_.loadedPawnTemplates = std::make_unique<std::map<ZBPawnType, engine::Ref<ZBPawn>>>();
        AddTemplate(ZBPawnType::PawnBasic, false);
        AddTemplate(ZBPawnType::PawnBomber, true);
    }
    void TearDown() override {
        ZBPawnPhysics::stageListener = nullptr;
        ZBLevelContext::Current().pawnManager = nullptr;
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    // The manager, initialised; scene pawns must exist before this call to be recorded.
    ZBPawnManager& Manager() {
        if (!manager_) {
            engine::GameObject* go = engine::GameObject::Create("PawnManager");
            manager_ = go->AddComponent<ZBPawnManager>();
            manager_->physics = go->AddComponent<ZBPawnPhysics>();
            manager_->pawnTemplatesData = &templates_;
            ZBLevelContext::Current().pawnManager = manager_;
            gm_->pawnManager = manager_;
            manager_->Init(gm_);
        }
        return *manager_;
    }

    // A pawn placed in the level scene, with the parts a template has.
    ZBPawn* PlacePawn(const std::string& name, ZBPawnType type, const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        ZBPawn* pawn = Equip(*go, type, type == ZBPawnType::PawnBomber);
        go->transform()->SetPosition(at);
        pawn->SetPosition(at, false);
        if (pawn->movement) pawn->movement->pawnStartPosition = at;  // placed, not moved by the step
        return pawn;
    }

    void RunRestart() { Manager().StartRoutine(Manager().Restart()); }

    // A pawn taken from its pool and put in play as a spawner does.
    ZBPawn* Spawn(ZBPawnType type, const engine::Vector3& at = engine::Vector3::zero) {
        ZBPawn* pawn = Manager().GetPawn(type);
        if (!pawn) return nullptr;
        pawn->SetPosition(at, true);
        Manager().InitPawn(pawn, 0, false, 1);
        if (pawn->movement) pawn->movement->pawnStartPosition = pawn->physicPosition();  // placed, not moved
        return pawn;
    }

    // The registry invariants: slot i holds pawn i, and no index is both in play and pooled
    // or pooled twice.
    void ExpectRegistryConsistent() {
        ZBPawnManager& m = Manager();
        std::vector<int> pooledTimes(static_cast<size_t>(m.numPawns), 0);
        for (const PawnPool& pool : m.pawnPools)
            for (int idx : pool.freeIndices) {
                ASSERT_TRUE(idx >= 0 && idx < m.numPawns) << idx;
                pooledTimes[static_cast<size_t>(idx)] += 1;
                EXPECT_EQ(m.GetPawnAt(idx)->pawnType, pool.pawnType) << idx;
            }
        for (int i = 0; i < m.numPawns; ++i) {
            ASSERT_NE(m.GetPawnAt(i), nullptr) << i;
            EXPECT_EQ(m.GetPawnAt(i)->pawnIndex, i);
            EXPECT_LE(pooledTimes[static_cast<size_t>(i)], 1) << "pooled twice: " << i;
            if (m.IsPawnInPlay(i)) {
                EXPECT_EQ(pooledTimes[static_cast<size_t>(i)], 0) << "in play and pooled: " << i;
            }
        }
    }

    ZBGameManager* gm_ = nullptr;
    ZBPawnManager* manager_ = nullptr;
    ZBPawnTemplatesData templates_;
    ZBPresetStats preset_;

private:
    ZBPawn* Equip(engine::GameObject& go, ZBPawnType type, bool bomber) {
        ZBPawn* pawn = CompletePawn(go);
        pawn->pawnType = type;
        pawn->statsPreset = &preset_;
        if (bomber) pawn->pawnExplotions = go.AddComponent<ZBPawnExplotions>();
        return pawn;
    }

    void AddTemplate(ZBPawnType type, bool bomber) {
        engine::GameObject* go = engine::GameObject::Create("Template" + std::to_string(static_cast<int>(type)));
        go->SetActive(false);
        templates_.pawnTemplates.push_back(PawnTemplateData{type, "in-memory"});
        (*templates_.loadedPawnTemplates)[type] = Equip(*go, type, bomber);
    }
};

}  // namespace zbtest

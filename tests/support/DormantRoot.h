#pragma once

#include "engine/core/GameObject.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "support/EngineFixture.h"

namespace zbtest {

// A level root on an inactive object: its fields, without the level's start, made the root
// of the test's level (the current ZBLevelContext, which the fixture's scene teardown ends).
inline ZBGameManager* CreateDormantRoot() {
    engine::GameObject* root = engine::GameObject::Create("Root");
    root->SetActive(false);
    ZBGameManager* gm = root->AddComponent<ZBGameManager>();
    gm->JoinLevel(ZBLevelContext::Current());
    return gm;
}

// A pawn manager on an inactive object linked to a dormant root, as the level's start links
// its own: pawns handed to it read the root's rules, generator and events through it.
inline ZBPawnManager* CreateDormantPawnManager(ZBGameManager* gm) {
    engine::GameObject* object = engine::GameObject::Create("Pawns");
    object->SetActive(false);
    ZBPawnManager* manager = object->AddComponent<ZBPawnManager>();
    manager->LinkRoot(gm);
    return manager;
}

// The HUD made the dormant root's, under an interface root of its own, as the level root's
// interface holds its HUD: what reads the root's HUD (the step's HUD reader, the player's
// managers) finds this one.
inline ZBUIGame* LinkHud(ZBGameManager* gm, ZBUIGameplay* hud) {
    engine::GameObject* go = engine::GameObject::Create("UIGame");
    go->SetActive(false);
    ZBUIGame* ui = go->AddComponent<ZBUIGame>();
    ui->uiGameplay = hud;
    gm->uiGame = ui;
    return ui;
}

// A pawn joined to a manager the way AddPawn joins it, without taking it into the registry.
inline ZBPawn* JoinedTo(ZBPawnManager* manager, ZBPawn* pawn) {
    if (pawn) pawn->manager = manager;
    return pawn;
}

// A hand-built pawn joined to a dormant level's pawn manager (the test's root, or a new dormant
// one): its presets fall back on the level's bundled defaults, as a pawn in play does.
inline ZBPawn* InDormantLevel(ZBPawn* pawn) {
    ZBGameManager* gm = ZBLevelContext::Current().gameManager;
    return JoinedTo(CreateDormantPawnManager(gm ? gm : CreateDormantRoot()), pawn);
}

// A test of level objects on the bundled data, under a dormant root that is let go at the end.
class DormantRootFixture : public EngineFixture {
protected:
    DormantRootFixture() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        root_ = CreateDormantRoot();
    }
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    ZBGameManager* root_ = nullptr;
};

}  // namespace zbtest

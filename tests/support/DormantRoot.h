#pragma once

#include "engine/core/GameObject.h"
#include "level/ZBGameManager.h"
#include "level/ZBLevelContext.h"
#include "support/EngineFixture.h"

namespace zbtest {

// A level root on an inactive object: its fields, without the level's start, made the root
// of the test's level (the current ZBLevelContext, which the fixture's scene teardown ends).
inline ZBGameManager* CreateDormantRoot() {
    engine::GameObject* root = engine::GameObject::Create("Root");
    root->SetActive(false);
    ZBGameManager* gm = root->AddComponent<ZBGameManager>();
    ZBLevelContext::Current().gameManager = gm;
    return gm;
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

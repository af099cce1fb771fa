#pragma once

#include "engine/core/GameObject.h"
#include "level/ZBGameManager.h"
#include "level/ZBLevelContext.h"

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

}  // namespace zbtest

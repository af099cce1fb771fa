#pragma once

#include "engine/core/GameObject.h"
#include "level/ZBGameManager.h"

namespace zbtest {

// A level root on an inactive object: its fields, without the level's start, set as the
// single instance for the managers that read it.
inline ZBGameManager* CreateDormantRoot() {
    engine::GameObject* root = engine::GameObject::Create("Root");
    root->SetActive(false);
    ZBGameManager* gm = root->AddComponent<ZBGameManager>();
    ZBLevelContext::Current().gameManager = gm;
    return gm;
}

}  // namespace zbtest

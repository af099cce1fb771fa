#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "world_map/ZBMap3DController.h"

// The main menu's 3D world: the root of the map's scene objects and its controller.
class ZB3DWorldMenuController : public engine::Script {
    ZB_TYPE(ZB3DWorldMenuController, engine::Script)
public:
    engine::Ref<ZBMap3DController> map3DController;
    engine::Ref<engine::GameObject> world3DRoot;
    bool goToGameLevel = false;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, map3DController);
        ZB_FIELD(v, world3DRoot);
    }

    void Init() { goToGameLevel = false; }
    // The world root on, and the map's panel shown as when the menu opens it.
    void Show3DWorld();
};

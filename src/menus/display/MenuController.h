#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/Input.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Canvas.h"

#include "menus/display/SObjSettings.h"
#include "menus/display/Settings.h"

namespace SObjects {

// A key with a second key that does the same.
struct Input {
    engine::KeyCode primary = engine::KeyCode::None;
    engine::KeyCode alternate = engine::KeyCode::None;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, primary);
        ZB_FIELD(v, alternate);
    }
    bool Pressed() const;
    bool PressedDown() const;
    bool PressedUp() const;
};

class CompPlayerInputs : public engine::Script {
    ZB_TYPE(CompPlayerInputs, engine::Script)
public:
    Input Escape{engine::KeyCode::Escape, engine::KeyCode::None};

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, Escape); }
};

// Escape opens the settings menu, backs out of an open confirmation (as its revert button) or
// closes the menu. Its owner calls Tick each frame.
class MenuController : public engine::Script {
    ZB_TYPE(MenuController, engine::Script)
public:
    engine::Ref<SOSceneObject> settingsMenu;
    engine::Ref<Settings> settings;  // whose pop-up and revert button Escape answers

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, settingsMenu);
        ZB_FIELD(v, settings);
    }
    void Tick();

protected:
    void Start() override;

private:
    engine::GameObject* Menu() const;
    CompPlayerInputs* inputs_ = nullptr;
};

// Puts its canvas just in front of the camera held by soCamera.
class InitializeCanvasCamera : public engine::Script {
    ZB_TYPE(InitializeCanvasCamera, engine::Script)
public:
    engine::Ref<SOSceneObject> soCamera;
    float offSetPlaneDistance = 0.2f;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, soCamera);
        ZB_FIELD(v, offSetPlaneDistance);
    }

protected:
    void Start() override;
};

// Publishes one scene object through an asset, for objects of other scenes.
class InitializeDataAssetGO : public engine::Script {
    ZB_TYPE(InitializeDataAssetGO, engine::Script)
public:
    engine::Ref<SOSceneObject> soSceneObject;
    engine::Ref<engine::GameObject> assignWithThisGO;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, soSceneObject);
        ZB_FIELD(v, assignWithThisGO);
    }

protected:
    void Awake() override;
};

}  // namespace SObjects

/*
 * Toggles the settings menu from a key and links scene objects through shared data assets.
 * InitializeDataAssetGO writes an object into its asset in Awake; MenuController and
 * InitializeCanvasCamera read such assets from Start onwards.
 */
#include "menus/display/MenuController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Register.h"

using SObjects::CompPlayerInputs;
using SObjects::InitializeCanvasCamera;
using SObjects::InitializeDataAssetGO;
using SObjects::MenuController;
ZB_REGISTER_COMPONENT(CompPlayerInputs);
ZB_REGISTER_COMPONENT(MenuController);
ZB_REGISTER_COMPONENT(InitializeCanvasCamera);
ZB_REGISTER_COMPONENT(InitializeDataAssetGO);

namespace SObjects {
namespace {

// None is filtered out first, so an unassigned key is not passed to the test.
bool Any(engine::KeyCode a, engine::KeyCode b, bool (*test)(engine::KeyCode)) {
    return (a != engine::KeyCode::None && test(a)) || (b != engine::KeyCode::None && test(b));
}

}  // namespace

bool Input::Pressed() const { return Any(primary, alternate, &engine::Input::GetKey); }
bool Input::PressedDown() const { return Any(primary, alternate, &engine::Input::GetKeyDown); }
bool Input::PressedUp() const { return Any(primary, alternate, &engine::Input::GetKeyUp); }

engine::GameObject* MenuController::Menu() const { return settingsMenu ? settingsMenu->sceneObject.Get() : nullptr; }

void MenuController::Start() {
    inputs_ = gameObject()->GetComponent<CompPlayerInputs>();
    if (engine::GameObject* menu = Menu()) menu->SetActive(false);
}

void MenuController::Tick() {
    // Acts on release, so holding the key does not flip the menu repeatedly.
    if (!inputs_ || !inputs_->Escape.PressedUp()) return;
    engine::GameObject* menu = Menu();
    if (!menu) return;
    if (!menu->activeSelf())
        menu->SetActive(true);
    else if (settings && settings->PopUpShown() && settings->btnRevert)
        settings->btnRevert->Press();
    else
        menu->SetActive(false);
}

void InitializeCanvasCamera::Start() {
    auto* canvas = gameObject()->GetComponent<engine::ui::Canvas>();
    engine::GameObject* holder = soCamera ? soCamera->sceneObject.Get() : nullptr;
    engine::Camera* camera = holder ? holder->GetComponent<engine::Camera>() : nullptr;
    if (!canvas || !camera) return;
    canvas->worldCamera = camera;
    // Measured from the near plane, because a canvas closer than that would be clipped: 0.3 plus
    // an offset of 0.1 gives 0.4.
    canvas->planeDistance = camera->nearClipPlane + offSetPlaneDistance;
}

void InitializeDataAssetGO::Awake() {
    if (soSceneObject) soSceneObject->sceneObject = assignWithThisGO;
}

}  // namespace SObjects

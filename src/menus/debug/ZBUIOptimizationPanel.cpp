/*
 * Builds a column of switches and keeps each one as a button with a label function and an action
 * function. The first Activate calls Init, which adds the switches through AddButton and remembers
 * the water's renderer and material. Update then polls the buttons while the panel is active, runs
 * the action of a pressed one and rewrites its label from the new state. Apart from that renderer,
 * the scene objects are looked up at each use and not stored.
 */
#include "menus/debug/ZBUIOptimizationPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"
#include "level_objects/ZBWater.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUICamera.h"
#include "menus/ZBUiMenuController.h"
#include "world_map/ZB3DWorldMenuController.h"

ZB_REGISTER_COMPONENT(ZBUIOptimizationPanel);

namespace {

// A missing object reads as off. Flip does nothing to it, so its label stays at off.
std::string OnOff(std::string_view name, const engine::GameObject* object) {
    return std::string(name) + (object && object->activeSelf() ? ": on" : ": off");
}

void Flip(engine::GameObject* object) {
    if (object) object->SetActive(!object->activeSelf());
}

engine::GameObject* World3D() {
    const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    const ZB3DWorldMenuController* world = menu ? menu->world3DController.Get() : nullptr;
    return world ? world->gameObject() : nullptr;
}

engine::GameObject* Water() {
    ZBWater* water = engine::SceneManager::FindObjectOfType<ZBWater>(true);
    return water ? water->gameObject() : nullptr;
}

engine::GameObject* UiCamera() {
    ZBUICamera* camera = ZBUICamera::current();
    return camera ? camera->gameObject() : nullptr;
}

engine::GameObject* Interface() {
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    return menu ? menu->gameObject() : nullptr;
}

}  // namespace

void ZBUIOptimizationPanel::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, content);
    ZB_FIELD(v, container);
    // The stored key is a C++ keyword and cannot name the member, so it is given by hand.
    v.Field("template", buttonTemplate);
    ZB_FIELD(v, buttonClose);
    ZB_FIELD(v, waterMaterialToUse);
    ZB_FIELD(v, buttonUIOptimization);
    ZB_FIELD(v, uiOptimization);
    ZB_FIELD(v, buttonHeight);
}

ZBUIOptimizationPanel* ZBUIOptimizationPanel::Get() { return ZBUtils::GetInstance(instance, ASSET_PATH); }

void ZBUIOptimizationPanel::Activate() {
    if (engine::GameObject* c = content.Get()) c->SetActive(true);
    active = true;
    if (ZBUIButton* b = buttonClose.Get(); b && !b->initialized()) b->Init();
    if (ZBUIButton* b = buttonUIOptimization.Get(); b && !b->initialized()) b->Init();
    // A second run of Init would add the whole set of switches again.
    if (!initialize) Init();
}

void ZBUIOptimizationPanel::Deactivate() {
    // Hides the content and not this object; the active flag is what stops Update.
    if (engine::GameObject* c = content.Get()) c->SetActive(false);
    active = false;
}

void ZBUIOptimizationPanel::AddButton(ReturnsString label, std::function<void(ZBUIButton&)> action) {
    const ZBUIButton* original = buttonTemplate.Get();
    if (!original) return;
    engine::Transform* parent = container ? container->transform() : transform();
    ZBUIButton* button = engine::Instantiate(*original, parent);
    if (!button) return;
    button->gameObject()->SetActive(true);
    // The number of bindings so far is the row index, so the new one is pushed only after this.
    // With a height of 130 the first button sits at 0 and the third at -260.
    if (engine::ui::RectTransform* rect = button->GetComponent<engine::ui::RectTransform>())
        rect->anchoredPosition.y = -buttonHeight * static_cast<float>(buttonBindings.size());
    button->Init();
    buttonBindings.push_back({button, std::move(label), std::move(action)});
}

void ZBUIOptimizationPanel::Init() {
    AddButton([](ZBUIButton&) { return OnOff("Map3D", World3D()); }, [](ZBUIButton&) { Flip(World3D()); });
    AddButton([](ZBUIButton&) { return OnOff("Water", Water()); }, [](ZBUIButton&) { Flip(Water()); });
    // The material read here is the one the shader switch returns to, so it must be taken before
    // any override. Without a renderer that switch keeps the label "original" and does nothing.
    if (engine::GameObject* water = Water())
        if (engine::Renderer* renderer = water->GetComponentInChildren<engine::Renderer>(true)) {
            waterRenderer_ = renderer;
            waterMaterial = renderer->sharedMaterial();
        }
    AddButton(
            [this](ZBUIButton&) {
                const engine::Renderer* r = waterRenderer_.Get();
                return std::string("Water shader: ") +
                       (!r || r->sharedMaterial() == waterMaterial.Get() ? "original" : "override");
            },
            [this](ZBUIButton&) {
                engine::Renderer* r = waterRenderer_.Get();
                if (!r) return;
                // The renderer's current material decides the direction, as it does for the label,
                // so the two agree without a separate flag.
                r->SetSharedMaterial(r->sharedMaterial() == waterMaterial.Get() ? waterMaterialToUse.Get()
                                                                                 : waterMaterial.Get());
            });
    AddButton([](ZBUIButton&) { return OnOff("UI Camera", UiCamera()); }, [](ZBUIButton&) { Flip(UiCamera()); });
    AddButton([](ZBUIButton&) { return OnOff("UI Interface", Interface()); }, [](ZBUIButton&) { Flip(Interface()); });
    // AddButton writes no text, so the first labels are set here.
    for (ButtonBinding& binding : buttonBindings)
        if (ZBUIButton* b = binding.button.Get()) b->SetBtnText(binding.label(*b));
    initialize = true;
}

void ZBUIOptimizationPanel::Update() {
    if (!active) return;
    // Closing ends the tick, so no switch acts in it.
    if (ZBUIButton* b = buttonClose.Get(); b && b->CheckIfClicked()) {
        Deactivate();
        return;
    }
    for (ButtonBinding& binding : buttonBindings) {
        ZBUIButton* b = binding.button.Get();
        if (!b || !b->CheckIfClicked()) continue;
        // The action must run before the label, which reads the state just changed.
        binding.action(*b);
        b->SetBtnText(binding.label(*b));
    }
    // Only switches the object on; a second press does not hide it.
    if (ZBUIButton* b = buttonUIOptimization.Get(); b && b->CheckIfClicked())
        if (engine::GameObject* o = uiOptimization.Get()) o->SetActive(true);
}

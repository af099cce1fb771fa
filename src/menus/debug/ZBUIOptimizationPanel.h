#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/RectTransform.h"

class ZBUIButton;
namespace engine {
class GameObject;
class Material;
class Renderer;
}  // namespace engine

// On/off switches for the heavy parts of the main-menu scene (the 3D map, the water and its
// shader, the interface camera, the interface) to find what costs frame time. Made once from
// "OptimizationMenu"; binds the scene's objects at its first showing.
class ZBUIOptimizationPanel : public engine::Script {
    ZB_TYPE(ZBUIOptimizationPanel, engine::Script)
public:
    static constexpr std::string_view ASSET_PATH = "OptimizationMenu";
    static constexpr std::string_view kResourceName = ASSET_PATH;

    using ReturnsString = std::function<std::string(ZBUIButton&)>;
    struct ButtonBinding {
        engine::Ref<ZBUIButton> button;
        ReturnsString label;
        std::function<void(ZBUIButton&)> action;
    };

    bool active = false;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<ZBUIButton> buttonTemplate;
    engine::Ref<ZBUIButton> buttonClose;
    engine::Ref<engine::Material> waterMaterialToUse;
    engine::Ref<engine::Material> waterMaterial;
    engine::Ref<ZBUIButton> buttonUIOptimization;
    engine::Ref<engine::GameObject> uiOptimization;
    float buttonHeight = 130.0f;
    bool initialize = false;
    std::vector<ButtonBinding> buttonBindings;

    static inline engine::Ref<ZBUIOptimizationPanel> instance;

    void Fields(engine::FieldVisitor& v) override;

    static ZBUIOptimizationPanel* Get();
    void Activate();
    void Deactivate();
    void AddButton(ReturnsString label, std::function<void(ZBUIButton&)> action);
    void Init();

protected:
    void Awake() override { Deactivate(); }
    void Update() override;

private:
    engine::Ref<engine::Renderer> waterRenderer_;
};

#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

// A little 3D stage for a menu screen: a copy of `stageTemplate` (a floor, a holder for the
// model, a camera) stands far below the map, and its camera's picture, of the screen's shape,
// is shown in this object's image. The camera stays disabled so the map's keeps being the
// main one; a ray through a screen pixel from it meets what that pixel shows.
class ZBUIPawnStage : public engine::Script {
    ZB_TYPE(ZBUIPawnStage, engine::Script)
public:
    engine::Ref<engine::GameObject> stageTemplate;
    engine::Vector3 stagePosition{0.0f, -2000.0f, 0.0f};  // out of reach of the map's camera and taps
    int textureWidth = 540;                               // pixels; the screen's shape
    int textureHeight = 960;

    void Fields(engine::FieldVisitor& v) override;

    // Made on first use; null without a template.
    engine::GameObject* Stage();
    engine::GameObject* StageIfMade() const { return stage_.Get(); }
    engine::Camera* StageCamera();
    engine::Transform* PawnHolder();   // the stage's "Pawn"
    engine::Transform* FloorHolder();  // the stage's "Floor"
    engine::Transform* Holder(std::string_view name);
    // Draws the stage into the image now (a window's device only).
    void Draw();

protected:
    void LateUpdate() override { Draw(); }
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> stage_;
    std::unique_ptr<engine::RenderTexture> target_;
};

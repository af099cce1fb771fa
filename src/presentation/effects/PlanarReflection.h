#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The world map's water mirror: a second camera mirrored in the reflection plane renders, on
// demand, into a texture the floor reads ("_ReflectionTexture", looked up through the mirror's
// view and projection, "_ReflectionMatrix0" to "3", and tinted by "_ReflectionTint").
class PlanarReflection : public engine::Script {
    ZB_TYPE(PlanarReflection, engine::Script)
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> reflectionCamera;
    engine::Ref<engine::Transform> mainCameraTrasform;
    engine::Ref<engine::Transform> reflectionCameraTransform;
    std::unique_ptr<engine::RenderTexture> renderTextureOutput;
    engine::MaterialPropertyBlock mpbFloor;
    engine::Ref<engine::GameObject> reflectionCameraObj;
    engine::MaterialPropertyBlock mpbWater;
    engine::Ref<engine::Transform> reflectionPlane;
    engine::Ref<engine::Renderer> rendererFloor;
    engine::Ref<engine::Material> reflectionMaterial;
    int32_t screenWidth = 8;  // divisors of the screen's size
    int32_t screenHeight = 8;
    // Multiplies the mirror image; alpha is how much of the water it takes, so the sea still
    // reads as water under it.
    engine::Color reflectionTint{0.7f, 0.85f, 1.0f, 0.4f};
    engine::Vector3 cameraDirectionWorldSpace, cameraUpWorldSpace, cameraPositionWorldSpace;
    engine::Vector3 cameraDirectionPlaneSpace, cameraUpPlaneSpace, cameraPositionPlaneSpace;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    // The target's size for a screen of that many pixels.
    static int32_t TargetSize(int screenPixels, int32_t divisor);
    void RenderReflection();
    void SetWaterColor(const engine::Color& color);
    // The floor shows no mirror image until the next render.
    void DetachFromFloor();
    int renders = 0;  // how often it was asked to render (drawn only on a real device)

protected:
    void Start() override;

private:
    // The target at the screen's size over the divisors, made again when the screen's changes.
    void EnsureTarget();
};

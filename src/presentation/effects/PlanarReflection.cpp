#include "presentation/effects/PlanarReflection.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

ZB_REGISTER_COMPONENT(PlanarReflection);

void PlanarReflection::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, mainCamera);
    ZB_FIELD(v, reflectionCamera);
    ZB_FIELD(v, reflectionCameraObj);
    ZB_FIELD(v, reflectionPlane);
    ZB_FIELD(v, rendererFloor);
    ZB_FIELD(v, reflectionMaterial);
    ZB_FIELD(v, screenWidth);
    ZB_FIELD(v, screenHeight);
}

void PlanarReflection::Validate(engine::ValidationContext& ctx) {
    if (screenWidth <= 0 && !ctx.Restore("screenWidth", screenWidth)) screenWidth = 8;
    if (screenHeight <= 0 && !ctx.Restore("screenHeight", screenHeight)) screenHeight = 8;
    if (engine::Camera* c = mainCamera.Get()) mainCameraTrasform = c->transform();
    if (engine::Camera* c = reflectionCamera.Get()) reflectionCameraTransform = c->transform();
}

int32_t PlanarReflection::TargetSize(int screenPixels, int32_t divisor) {
    // At least a pixel: a target of no size cannot be rendered into.
    return std::max(1, divisor > 0 ? screenPixels / divisor : screenPixels);
}

void PlanarReflection::Start() {
    mainCamera = engine::Camera::main();
    if (engine::Camera* c = mainCamera.Get()) mainCameraTrasform = c->transform();
    if (engine::Camera* c = reflectionCamera.Get()) reflectionCameraTransform = c->transform();
    renderTextureOutput = std::make_unique<engine::RenderTexture>(
        TargetSize(engine::Screen::width(), screenWidth), TargetSize(engine::Screen::height(), screenHeight), false);
    if (engine::Camera* r = reflectionCamera.Get()) r->targetTexture = renderTextureOutput.get();
    mpbFloor = engine::MaterialPropertyBlock{};
    mpbFloor.properties.SetTexture("_ReflectionTexture", &renderTextureOutput->contents());
    if (engine::Renderer* floor = rendererFloor.Get()) floor->SetPropertyBlock(mpbFloor);
}

void PlanarReflection::RenderReflection() {
    const engine::Transform* eye = mainCameraTrasform.Get();
    const engine::Transform* plane = reflectionPlane.Get();
    engine::Camera* mirror = reflectionCamera.Get();
    if (!eye || !plane || !mirror) return;
    cameraDirectionWorldSpace = eye->forward();
    cameraUpWorldSpace = eye->up();
    cameraPositionWorldSpace = eye->position();
    cameraDirectionPlaneSpace = plane->InverseTransformDirection(cameraDirectionWorldSpace);
    cameraUpPlaneSpace = plane->InverseTransformDirection(cameraUpWorldSpace);
    cameraPositionPlaneSpace = plane->InverseTransformPoint(cameraPositionWorldSpace);
    cameraDirectionPlaneSpace.y = -cameraDirectionPlaneSpace.y;
    cameraUpPlaneSpace.y = -cameraUpPlaneSpace.y;
    cameraPositionPlaneSpace.y = -cameraPositionPlaneSpace.y;
    cameraDirectionWorldSpace = plane->TransformDirection(cameraDirectionPlaneSpace);
    cameraUpWorldSpace = plane->TransformDirection(cameraUpPlaneSpace);
    cameraPositionWorldSpace = plane->TransformPoint(cameraPositionPlaneSpace);
    engine::Transform* t = mirror->transform();
    t->SetPosition(cameraPositionWorldSpace);
    t->LookAt(cameraPositionWorldSpace + cameraDirectionWorldSpace, cameraUpWorldSpace);
    mirror->Render();
}

void PlanarReflection::SetWaterColor(const engine::Color& color) {
    mpbWater = engine::MaterialPropertyBlock{};
    mpbWater.properties.SetColor("_MainColor", color);
    if (engine::Renderer* floor = rendererFloor.Get()) floor->SetPropertyBlock(mpbWater);
}

/*
 * Renders a mirrored view of the scene into a texture and hands it to the floor's renderer. Start
 * finds the cameras and creates the target; each RenderReflection call then mirrors the main
 * camera's pose in the plane, copies its lens, renders, and writes texture, matrix and tint to the
 * floor's property block. Nothing here renders by itself each frame, so the picture stays as it
 * was until the next call. The reflection camera draws into a texture this object owns.
 */
#include "presentation/effects/PlanarReflection.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Graphics.h"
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
    ZB_FIELD(v, reflectionTint);
}

void PlanarReflection::Validate(engine::ValidationContext& ctx) {
    // The fallback of 8 applies only when the context has no earlier value to restore.
    if (screenWidth <= 0 && !ctx.Restore("screenWidth", screenWidth)) screenWidth = 8;
    if (screenHeight <= 0 && !ctx.Restore("screenHeight", screenHeight)) screenHeight = 8;
    if (engine::Camera* c = mainCamera.Get()) mainCameraTrasform = c->transform();
    if (engine::Camera* c = reflectionCamera.Get()) reflectionCameraTransform = c->transform();
}

// Integer division rounds down: 1920 pixels over 8 gives 240, while 5 over 8 gives 0 and is raised
// to 1. A divisor of 0 or less keeps the full screen size.
int32_t PlanarReflection::TargetSize(int screenPixels, int32_t divisor) {
    // At least a pixel: a target of no size cannot be rendered into.
    return std::max(1, divisor > 0 ? screenPixels / divisor : screenPixels);
}

void PlanarReflection::Start() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (engine::Camera* c = mainCamera.Get()) mainCameraTrasform = c->transform();
    if (engine::Camera* c = reflectionCamera.Get()) reflectionCameraTransform = c->transform();
    EnsureTarget();
}

void PlanarReflection::EnsureTarget() {
    const int w = TargetSize(engine::Screen::width(), screenWidth);
    const int h = TargetSize(engine::Screen::height(), screenHeight);
    if (!renderTextureOutput || renderTextureOutput->width() != w || renderTextureOutput->height() != h)
        renderTextureOutput = std::make_unique<engine::RenderTexture>(w, h, false);
    // Assigned on every call because replacing the target above destroys the old texture, and the
    // camera would otherwise keep a pointer to it.
    if (engine::Camera* r = reflectionCamera.Get()) r->targetTexture = renderTextureOutput.get();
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
    // In plane space y is the distance along the plane's normal, so flipping its sign mirrors: an
    // eye at (2, 3, 5) moves to (2, -3, 5). Direction and up need the same flip, or the camera
    // would sit in the right place but look the wrong way.
    cameraDirectionPlaneSpace.y = -cameraDirectionPlaneSpace.y;
    cameraUpPlaneSpace.y = -cameraUpPlaneSpace.y;
    cameraPositionPlaneSpace.y = -cameraPositionPlaneSpace.y;
    cameraDirectionWorldSpace = plane->TransformDirection(cameraDirectionPlaneSpace);
    cameraUpWorldSpace = plane->TransformDirection(cameraUpPlaneSpace);
    cameraPositionWorldSpace = plane->TransformPoint(cameraPositionPlaneSpace);
    engine::Transform* t = mirror->transform();
    t->SetPosition(cameraPositionWorldSpace);
    // The position is set first because LookAt turns the camera from where it stands; the look
    // point lies one direction vector ahead of it.
    t->LookAt(cameraPositionWorldSpace + cameraDirectionWorldSpace, cameraUpWorldSpace);
    // The same lens, so the mirror sees all the water the eye does.
    if (const engine::Camera* main = eye->GetComponent<engine::Camera>()) {
        mirror->fieldOfView = main->fieldOfView;
        mirror->nearClipPlane = main->nearClipPlane;
        mirror->farClipPlane = main->farClipPlane;
    }
    // Follows a change of screen size before drawing, and guarantees the target that is
    // dereferenced below.
    EnsureTarget();
    // Headless nothing is drawn: the scene need not be gathered for a picture nobody sees.
    if (!engine::Graphics::device().IsNull()) mirror->Render();
    // Counts the request even when the null device skipped the drawing.
    ++renders;

    // The floor keeps its own values (the sea's colour): the mirror's are added to its block.
    engine::Renderer* floor = rendererFloor.Get();
    if (!floor) return;
    floor->GetPropertyBlock(mpbFloor);
    const engine::RenderTexture& target = *renderTextureOutput;
    // Built with the target's own width and height, so the floor looks the texture up with the
    // aspect ratio it was rendered at.
    const engine::Matrix4x4 vp =
        engine::RenderView::FromCamera(*mirror, target.width(), target.height()).viewProjection;
    static const char* const kColumns[4] = {"_ReflectionMatrix0", "_ReflectionMatrix1", "_ReflectionMatrix2",
                                            "_ReflectionMatrix3"};
    // Each vector carries one matrix column: "_ReflectionMatrix0" gets the elements of rows 0 to 3
    // in column 0.
    for (int c = 0; c < 4; ++c)
        mpbFloor.properties.SetVector(kColumns[c], engine::Vector4(vp(0, c), vp(1, c), vp(2, c), vp(3, c)));
    mpbFloor.properties.SetColor("_ReflectionTint", reflectionTint);
    mpbFloor.properties.SetTexture("_ReflectionTexture", &renderTextureOutput->contents());
    floor->SetPropertyBlock(mpbFloor);
}

void PlanarReflection::DetachFromFloor() {
    engine::Renderer* floor = rendererFloor.Get();
    if (!floor) return;
    // The block is read back first so that the floor's other values, such as its colour, survive
    // when just the texture is cleared.
    floor->GetPropertyBlock(mpbFloor);
    mpbFloor.properties.SetTexture("_ReflectionTexture", nullptr);
    floor->SetPropertyBlock(mpbFloor);
}

void PlanarReflection::SetWaterColor(const engine::Color& color) {
    // Starts from an empty block holding nothing but the colour. A RenderReflection called
    // afterwards reads the floor's block and adds the mirror's values to it, so set the colour
    // before rendering.
    mpbWater = engine::MaterialPropertyBlock{};
    mpbWater.properties.SetColor("_MainColor", color);
    if (engine::Renderer* floor = rendererFloor.Get()) floor->SetPropertyBlock(mpbWater);
}

/*
 * Copies the main camera's rotation, then zeroes the local angles whose flag is off; without a
 * main camera the rotation stays as it was.
 */
#include "presentation/effects/ZBIgnoreRotate.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBIgnoreRotate);

void ZBIgnoreRotate::LateUpdate() {
    if (const engine::Camera* cam = engine::Camera::main()) Follow(cam->transform()->rotation());
}

void ZBIgnoreRotate::Follow(const engine::Quaternion& cameraRotation) {
    engine::Transform* t = transform();
    t->SetRotation(cameraRotation);
    // Read back after the world rotation is set, so the angles are relative to the parent.
    const engine::Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles(engine::Vector3(roll ? e.x : 0.0f, yaw ? e.y : 0.0f, pitch ? e.z : 0.0f));
}

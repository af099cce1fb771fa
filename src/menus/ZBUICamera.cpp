/*
 * Finds its camera on waking and becomes the current interface camera.
 */
#include "menus/ZBUICamera.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBUICamera);

void ZBUICamera::Awake() {
    if (!cameraComponent) cameraComponent = GetComponent<engine::Camera>();
    current_ = this;
}

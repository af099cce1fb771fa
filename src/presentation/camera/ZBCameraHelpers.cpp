/*
 * Turns a billboard with the main camera, holds the menu's camera references, and plays the map's
 * island transition as a clip plus a sound.
 */
#include "presentation/camera/ZBCameraHelpers.h"

#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "presentation/animation/AnimationExtensions.h"
#include "presentation/audio/ZBAudioController.h"

ZB_REGISTER_COMPONENT(ZBLookAtCamera);
ZB_REGISTER_COMPONENT(ZBMenuCams);
ZB_REGISTER_COMPONENT(ZBFadeIslandsController);
ZB_REGISTER_METHOD(ZBFadeIslandsController, PlayTransitionAnimation);

void ZBLookAtCamera::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, mainCam); }

void ZBLookAtCamera::Start() { mainCam = engine::Camera::main(); }

void ZBLookAtCamera::Update() {
    // Start takes the camera once and this code does not follow a later change of main camera;
    // with no camera the object keeps its last rotation.
    if (const engine::Camera* cam = mainCam.Get()) Face(*cam);
}

void ZBLookAtCamera::Face(const engine::Camera& camera) {
    const engine::Transform* eye = camera.transform();
    // Only the camera's direction counts, not its position: a camera looking along (0, 0, 1) gives
    // a forward of (0, 0, -1), and using its up vector makes the object roll with it.
    transform()->SetRotation(engine::Quaternion::LookRotation(-eye->forward(), eye->up()));
}

void ZBMenuCams::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, uiMainCam);
    ZB_FIELD(v, menuMainCamera);
}

void ZBFadeIslandsController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, animPlayer);
    ZB_FIELD(v, moveToIslands);
    ZB_FIELD(v, islandTransport);
}

void ZBFadeIslandsController::PlayTransitionAnimation(float) {
    AnimationExtensions::CustomPlay(animPlayer.Get(), moveToIslands, -1.0f, 1.0f);
    if (ZBAudioController* sound = islandTransport.Get()) sound->PlayRandomSound();
}

#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/Camera.h"
#include "engine/serialize/TypeName.h"

class ZBAudioController;

// A billboard: every frame its forward is the opposite of the main camera's, so it faces it.
class ZBLookAtCamera : public engine::Script {
    ZB_TYPE(ZBLookAtCamera, engine::Script)
public:
    engine::Ref<engine::Camera> mainCam;  // taken when it starts

    void Fields(engine::FieldVisitor& v) override;
    void Face(const engine::Camera& camera);

protected:
    void Start() override;
    void Update() override;
};

// The menu's cameras; the latest made is current, and menu screens draw through its interface
// camera.
class ZBMenuCams : public engine::Script {
    ZB_TYPE(ZBMenuCams, engine::Script)
public:
    static inline engine::Ref<ZBMenuCams> current;
    engine::Ref<engine::Camera> uiMainCam;
    engine::Ref<engine::Camera> menuMainCamera;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { current = this; }
};

// The island transport transition of the map: a clip and a transport sound, wired to an event.
class ZBFadeIslandsController : public engine::Script {
    ZB_TYPE(ZBFadeIslandsController, engine::Script)
public:
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::ClipTransition moveToIslands;
    engine::Ref<ZBAudioController> islandTransport;

    void Fields(engine::FieldVisitor& v) override;
    // The argument is the wired event's and is not read.
    void PlayTransitionAnimation(float unused);
};

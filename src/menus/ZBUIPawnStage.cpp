/*
 * Renders a private copy of a 3D stage into an offscreen texture and hands that texture to the
 * image on this object. Stage() makes the copy on first call, and the camera and holder lookups go
 * through it, so asking for a part also creates the stage. Draw() does not create it: until a
 * caller has asked for the stage or a part of it, there is nothing to render.
 */
#include "menus/ZBUIPawnStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Graphic.h"

ZB_REGISTER_COMPONENT(ZBUIPawnStage);

void ZBUIPawnStage::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, stageTemplate);
    ZB_FIELD(v, stagePosition);
    ZB_FIELD(v, textureWidth);
    ZB_FIELD(v, textureHeight);
}

engine::GameObject* ZBUIPawnStage::Stage() {
    if (!stage_.Get()) {
        const engine::GameObject* source = stageTemplate.Get();
        if (!source) return nullptr;
        stage_ = engine::Instantiate(*source);
        if (engine::GameObject* stage = stage_.Get()) stage->transform()->SetPosition(stagePosition);
        // StageCamera() calls Stage() again, which returns at once because stage_ was assigned
        // above; looking up the camera before that assignment would recurse.
        if (engine::Camera* camera = StageCamera()) camera->SetEnabled(false);
    }
    return stage_.Get();
}

engine::Camera* ZBUIPawnStage::StageCamera() {
    engine::GameObject* stage = Stage();
    return stage ? stage->GetComponentInChildren<engine::Camera>(true) : nullptr;
}

engine::Transform* ZBUIPawnStage::PawnHolder() { return Holder("Pawn"); }

engine::Transform* ZBUIPawnStage::FloorHolder() { return Holder("Floor"); }

engine::Transform* ZBUIPawnStage::Holder(std::string_view name) {
    engine::GameObject* stage = Stage();
    return stage ? stage->transform()->Find(name) : nullptr;
}

void ZBUIPawnStage::Draw() {
    // Headless nothing is drawn, and the picture is only wanted while the screen shows.
    if (engine::Graphics::device().IsNull() || !stage_.Get()) return;
    engine::Camera* camera = StageCamera();
    engine::ui::Image* image = GetComponent<engine::ui::Image>();
    if (!camera || !image) return;
    if (!target_) target_ = std::make_unique<engine::RenderTexture>(textureWidth, textureHeight);
    camera->targetTexture = target_.get();
    camera->Render();
    // The target is attached for this one render and detached again, so the camera keeps no
    // pointer to a texture that this object owns.
    camera->targetTexture = nullptr;
    engine::Texture2D& picture = target_->contents();
    if (picture.width <= 0 || picture.height <= 0) return;
    image->sprite.texture = &picture;
}

void ZBUIPawnStage::OnDestroy() {
    if (engine::GameObject* stage = stage_.Get()) engine::Destroy(stage);
    stage_ = nullptr;
}

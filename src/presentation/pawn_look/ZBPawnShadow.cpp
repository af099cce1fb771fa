/*
 * Places a shadow object at a bone's world position and yaw on each late update. Init binds the
 * puppet, picks a default bone and takes the object out of its parent; Follow then works from the
 * fields and switches the object off once the puppet is missing or disabled.
 */
#include "presentation/pawn_look/ZBPawnShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldPose.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Register.h"
#include "presentation/pawn_look/CharacterBonesParts.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"

ZB_REGISTER_COMPONENT(ZBPawnShadow);

void ZBPawnShadow::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, _puppet);
    ZB_FIELD(v, followBone);
    ZB_FIELD(v, offsetPosition);
    ZB_FIELD(v, offsetRotation);
    ZB_FIELD(v, syncPosition);
    ZB_FIELD(v, syncRotation);
}

void ZBPawnShadow::Init(ZBPawnPuppet* puppet) {
    _puppet = puppet;
    if (!followBone && puppet)
        if (const CharacterBonesParts* bones = puppet->GetBonesParts()) followBone = bones->_root2;
    if (transform()->parent()) transform()->SetParent(nullptr, true);
    SetActive(true);
}

void ZBPawnShadow::SetActive(bool on) { gameObject()->SetActive(on); }

void ZBPawnShadow::Follow() {
    const ZBPawnPuppet* puppet = _puppet.Get();
    if (!puppet || !puppet->IsActiveAndEnabled()) {
        SetActive(false);
        return;
    }
    // The quality level can change at any time from the settings menu.
    if (engine::Renderer* look = GetComponent<engine::Renderer>())
        look->SetEnabled(engine::QualitySettings::Current().shadows);
    const engine::Transform* bone = followBone.Get();
    if (!bone) return;
    engine::Transform* t = transform();
    const engine::WorldPose follow = engine::WorldPoseOf(*bone);
    if (syncPosition) t->SetPosition(follow.position);
    if (syncRotation) {
        const engine::Vector3 own = t->eulerAngles();
        // Just the yaw is taken from the bone. The object's own x and z angles are written back,
        // so a pitching bone does not tilt the shadow.
        const float yaw = (follow.rotation * offsetRotation).eulerAngles().y;
        t->SetEulerAngles(engine::Vector3(own.x, yaw, own.z));
    }
    // Runs after the turn so the offset swings with the new yaw. The position was reset to the
    // bone above, so the offset does not add up from frame to frame.
    if (syncPosition) t->SetPosition(t->position() + t->rotation() * offsetPosition);
}

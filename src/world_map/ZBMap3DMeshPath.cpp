/*
 * Moves a path segment between a start and an end pose by feeding a time fraction through an ease.
 * ShowMesh arms the animation and Update advances it until the fraction reaches 1, while
 * ShowInstant and HideMesh stop it and go straight to an end. Both ways of showing leave an
 * invisible path unposed: its object is only activated.
 */
#include "world_map/ZBMap3DMeshPath.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"

ZB_REGISTER_COMPONENT(ZBMap3DMeshPath);

void ZBMap3DMeshPath::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, needToTurnOff);
    ZB_FIELD(v, useScale);
    ZB_FIELD(v, meshPath);
    ZB_FIELD(v, isInvisiblePath);
    ZB_FIELD(v, isStairs);
    ZB_FIELD(v, startHorizontalPosition);
    ZB_FIELD(v, finalHorizontalPosition);
    ZB_FIELD(v, startMeshScale);
    ZB_FIELD(v, finalMeshScale);
    ZB_FIELD(v, startYPosition);
    ZB_FIELD(v, finalYPosition);
    ZB_FIELD(v, duration);
    ZB_FIELD(v, vfxPositionObject);
}

void ZBMap3DMeshPath::Apply(float t) {
    // InOutBack leaves 0..1 near both ends. A scale running from 0 to 1 would dip below zero early
    // on, which the floor further down catches, and swells past 1 before settling.
    const float e = engine::tween::Evaluate(engine::tween::Ease::InOutBack, t);
    engine::GameObject* scaled = meshPath ? meshPath.Get() : gameObject();
    // isStairs counts only together with useScale; without it the segment moves between the Y
    // positions.
    if (!useScale) {
        engine::Vector3 p = transform()->localPosition();
        p.y = startYPosition + (finalYPosition - startYPosition) * e;
        transform()->SetLocalPosition(p);
    } else if (isStairs) {
        engine::Vector3 p = transform()->localPosition();
        p.y = startHorizontalPosition + (finalHorizontalPosition - startHorizontalPosition) * e;
        transform()->SetLocalPosition(p);
    } else {
        // Never quite zero: a zero scale has no inverse for the children's poses.
        const float s = engine::Mathf::Max(startMeshScale + (finalMeshScale - startMeshScale) * e, 0.001f);
        engine::Vector3 scale = scaled->transform()->localScale();
        scale.x = s;
        scale.y = s;
        scale.z = s;
        scaled->transform()->SetLocalScale(scale);
    }
}

void ZBMap3DMeshPath::ShowMesh(engine::GameObject* appearVFX) {
    gameObject()->SetActive(true);
    if (isInvisiblePath) return;
    vfx_ = appearVFX;
    elapsed_ = 0.0f;
    animating_ = true;
    // Posed at once, so the segment is not drawn in its old pose before the first Update.
    Apply(0.0f);
}

void ZBMap3DMeshPath::ShowInstant() {
    gameObject()->SetActive(true);
    animating_ = false;
    if (!isInvisiblePath) Apply(1.0f);
}

void ZBMap3DMeshPath::HideMesh() {
    animating_ = false;
    if (needToTurnOff) {
        gameObject()->SetActive(false);
    } else {
        Apply(0.0f);
    }
}

void ZBMap3DMeshPath::Update() {
    if (!animating_) return;
    const float dt = engine::Time::DeltaTime();
    // The effect shows from half time on.
    if (engine::GameObject* vfx = vfx_.Get(); vfx && !vfx->activeSelf() && elapsed_ >= duration * 0.5f)
        vfx->SetActive(true);
    elapsed_ += dt;
    // With duration 0.5 and 0.3 elapsed, t is 0.6. A zero duration finishes on the first Update
    // instead of dividing by zero.
    const float t = duration > 0.0f ? engine::Mathf::Clamp01(elapsed_ / duration) : 1.0f;
    Apply(t);
    if (t >= 1.0f) {
        animating_ = false;
        if (engine::GameObject* vfx = vfx_.Get()) vfx->SetActive(false);
    }
}

/*
 * Turns two progress values into a chest's height, size, tilt and lid angle. LateUpdate advances
 * the rocking clock and calls Pose, which works the whole pose out afresh from the progresses,
 * that clock and the rest height. ResetChest zeroes the progresses and poses at once, so the chest
 * does not show its old state until the next frame.
 */
#include "menus/ZBChest3DController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "menus/ZBUIFx.h"

ZB_REGISTER_COMPONENT(ZBChest3DController);

namespace {

constexpr float kPi = 3.14159265f;

float EaseOutBack(float t) { return engine::tween::Evaluate(engine::tween::Ease::OutBack, t); }
float EaseOutCubic(float t) { return engine::tween::Evaluate(engine::tween::Ease::OutCubic, t); }

}  // namespace

void ZBChest3DController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, lid);
    ZB_FIELD(v, particles);
    ZB_FIELD(v, openAngle);
    ZB_FIELD(v, dropHeight);
    ZB_FIELD(v, rockDegrees);
    ZB_FIELD(v, rockPerSecond);
}

void ZBChest3DController::Start() {
    // The rest height is read once, before Pose first writes to it; a later reading would take a
    // dropped or hopping height for the resting one. Pose and ResetChest call this themselves, so
    // either may come first.
    if (!placed_) {
        restY_ = transform()->localPosition().y;
        placed_ = true;
    }
}

void ZBChest3DController::ResetChest() {
    Start();
    appearProgress = 0.0f;
    openProgress = 0.0f;
    rockTime_ = 0.0f;
    if (engine::ParticleSystem* p = particles.Get()) {
        p->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        p->gameObject()->SetActive(false);
    }
    Pose();
}

void ZBChest3DController::ActiveParticles() {
    engine::ParticleSystem* p = particles.Get();
    if (!p || !ZBUIFx::Presented()) return;
    // ResetChest leaves the object inactive, so it is switched on before it plays.
    p->gameObject()->SetActive(true);
    p->Clear();
    p->Play();
}

void ZBChest3DController::StopParticles() {
    engine::ParticleSystem* p = particles.Get();
    if (!p) return;
    p->Stop(true, engine::ParticleSystem::StopBehavior::StopEmitting);
}

float ZBChest3DController::LidAngle() const {
    return -openAngle * EaseOutCubic(std::clamp(openProgress, 0.0f, 1.0f));
}

void ZBChest3DController::LateUpdate() {
    // Rocks only while it waits, closed and landed.
    if (appearProgress >= 1.0f && openProgress <= 0.0f) rockTime_ += engine::Time::DeltaTime();
    Pose();
}

void ZBChest3DController::Pose() {
    Start();
    const float appear = std::clamp(appearProgress, 0.0f, 1.0f);
    const float open = std::clamp(openProgress, 0.0f, 1.0f);
    engine::Transform* t = transform();
    // Halfway through the appearance the cubic ease is at 0.875, so with a dropHeight of 2.5 the
    // chest is 0.3125 above its place.
    const float drop = (1.0f - EaseOutCubic(appear)) * dropHeight;
    const float hop = std::sin(kPi * open) * 0.35f;
    engine::Vector3 position = t->localPosition();
    position.y = restY_ + drop + hop;
    t->SetLocalPosition(position);
    const float size = std::max(0.0f, EaseOutBack(appear));
    // A squash as the lid bursts open, back to round once it is up.
    const float squash = 1.0f - 0.12f * std::sin(kPi * std::min(1.0f, open * 2.0f));
    // Width and depth grow by the root of what the height loses, which keeps the volume. At open
    // 0.25 the height is 0.88 and the sides about 1.07.
    t->SetLocalScale(engine::Vector3(size / std::sqrt(squash), size * squash, size / std::sqrt(squash)));
    // The tilt drops to zero as soon as opening starts, so the chest hops upright.
    const float rock = open > 0.0f ? 0.0f : rockDegrees * std::sin(2.0f * kPi * rockPerSecond * rockTime_);
    t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, rock));
    if (engine::Transform* l = lid.Get()) l->SetLocalRotation(engine::Quaternion::Euler(LidAngle(), 0.0f, 0.0f));
}

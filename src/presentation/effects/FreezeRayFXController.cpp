/*
 * Aims and stretches a particle stream by steering the force field that pushes it. Awake fills
 * missing links and records the field's authored values, Init hides the ray, and Shoot scales the
 * field, shows the object and starts the particles. While shooting is set, LateUpdate keeps the
 * field turned to the target and moves the attached particles with their parents.
 */
#include "presentation/effects/FreezeRayFXController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(FreezeRayFXController);

void FreezeRayFXController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, _particleSystem);
    ZB_FIELD(v, _particleForceField);
    ZB_FIELD(v, rayTransform);
    ZB_FIELD(v, attachments);
}

void FreezeRayFXController::Awake() {
    // A ray on its own object needs no links in data.
    if (!rayTransform) rayTransform = transform();
    if (!_particleSystem) _particleSystem = GetComponent<engine::ParticleSystem>();
    if (!_particleForceField) _particleForceField = gameObject()->GetComponentInChildren<engine::ParticleSystemForceField>(true);
    if (const engine::ParticleSystemForceField* field = _particleForceField.Get()) {
        // Shoot scales from these stored values and not from the field's current ones, so repeated
        // shots do not compound. An authored range of 5 with a push of 10 becomes a push of 20 at
        // distance 10.
        baseValueEndRange = field->endRange;
        baseValueDirectionZ = field->directionZ;
    }
}

void FreezeRayFXController::Init() {
    shooting = false;
    target = nullptr;
    gameObject()->SetActive(false);
}

void FreezeRayFXController::Shoot(engine::Transform* newTarget, float maxDistance) {
    if (!newTarget) return;
    target = newTarget;
    // Aiming comes before activation, so the stream does not start in the previous shot's
    // direction.
    UpdateRayDirection();
    if (engine::ParticleSystemForceField* field = _particleForceField.Get()) {
        field->endRange = maxDistance;
        // The push grows with the range, so the stream still reaches its end.
        field->directionZ = baseValueEndRange != 0.0f ? baseValueDirectionZ * maxDistance / baseValueEndRange
                                                      : baseValueDirectionZ;
    }
    gameObject()->SetActive(true);
    if (engine::ParticleSystem* p = _particleSystem.Get()) p->Play(true);
    // Set after activation and Play; disabling the object clears it again through OnDisable, which
    // stops the tracking.
    shooting = true;
}

void FreezeRayFXController::UpdateRayDirection() {
    engine::ParticleSystemForceField* field = _particleForceField.Get();
    const engine::Transform* from = rayTransform.Get();
    const engine::Transform* to = target.Get();
    if (!field || !from || !to) return;
    const engine::Vector3 dir = engine::NormalizedOrZero(to->position() - from->position());
    // With the target exactly at the ray's origin there is no direction to look along, so the last
    // rotation stays.
    if (dir == engine::Vector3::zero) return;
    engine::Transform* t = field->transform();
    // Passing the field's own up vector keeps its roll close to what it was as it turns.
    t->SetRotation(engine::Quaternion::LookRotation(dir, t->up()));
}

void FreezeRayFXController::FixedTick(float /*deltaTime*/) {
    if (shooting && target) UpdateRayDirection();
}

void FreezeRayFXController::LateUpdate() {
    if (!shooting) return;
    // Once a frame as well: the level's steps do not reach presentation scripts.
    if (target) UpdateRayDirection();
    // Attachments keep following their parents even when the target is gone, since they depend on
    // the shooting flag alone.
    for (const ParticleAttachment& a : attachments) {
        engine::Transform* particle = a.particle.Get();
        const engine::Transform* parent = a.attachmentParent.Get();
        if (!particle || !parent) continue;
        if (a.syncPos) particle->SetPosition(parent->position());
        if (a.synnRot) particle->SetRotation(parent->rotation());
    }
}

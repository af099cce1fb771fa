/*
 * Switches a spell's particle effects and light together, and draws the wire box of a spell zone.
 * Play and Stop set isEnable, while the callback hooked up in Awake deactivates the whole object
 * once the first effect reports its stop. Null references are skipped.
 */
#include "player/ZBSpellsParticlesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "engine/serialize/Register.h"
#include "player/ZBSpellZone.h"

ZB_REGISTER_COMPONENT(ZBSpellsParticlesController);
ZB_REGISTER_COMPONENT(ZBSpellZone);

void ZBSpellsParticlesController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, particles);
    ZB_FIELD(v, lightVFX);
    ZB_FIELD(v, isEnable);
}

// Only the first effect in the list is listened to; if that entry is null, no callback is set.
void ZBSpellsParticlesController::Awake() {
    if (particles.empty()) return;
    engine::ParticleSystem* first = particles.front().Get();
    if (!first) return;
    // A handle: the callback may outlive this controller.
    first->onStopped = [self = engine::Ref<ZBSpellsParticlesController>(this)] {
        if (ZBSpellsParticlesController* controller = self.Get()) controller->OnParticleSystemStopped();
    };
}

// Toggles the light's whole object, so the light must not sit on the controller's own object,
// which would go off with it.
void ZBSpellsParticlesController::ShowLight(bool shown) {
    if (engine::Light* light = lightVFX.Get()) light->gameObject()->SetActive(shown);
}

// Expects an active object: OnParticleSystemStopped switches it off, and neither this nor
// PlayFromStart switches it on again.
void ZBSpellsParticlesController::Play() {
    for (const auto& ref : particles)
        if (engine::ParticleSystem* effect = ref.Get()) effect->Play(true);
    ShowLight(true);
    isEnable = true;
}

void ZBSpellsParticlesController::PlayFromStart() {
    for (const auto& ref : particles)
        if (engine::ParticleSystem* effect = ref.Get()) {
            effect->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
            effect->Clear(true);
            effect->Play(true);
        }
    ShowLight(true);
}

void ZBSpellsParticlesController::Stop() {
    for (const auto& ref : particles)
        if (engine::ParticleSystem* effect = ref.Get())
            effect->Stop(true, engine::ParticleSystem::StopBehavior::StopEmitting);
    ShowLight(false);
    // Goes false at once, while particles already emitted may still be visible.
    isEnable = false;
}

void ZBSpellsParticlesController::OnParticleSystemStopped() {
    gameObject()->SetActive(false);
    isEnable = false;
}

void ZBSpellZone::DrawEditor() const {
    const engine::BoxCollider* box = spellZoneCollider.Get();
    if (!box) return;
    engine::DebugDraw::WireBox(transform()->position(), box->size, engine::Color::magenta);
}

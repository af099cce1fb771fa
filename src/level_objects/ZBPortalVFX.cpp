/*
 * Switches a portal's meshes and effects on request, working over lists whose empty references are
 * skipped. ZBPortal decides when the lid and the open portal show, while PlayHitLid picks between
 * hit and death by reading the lid's life through the controller set in Init.
 */
#include "level_objects/ZBPortalVFX.h"

#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "level_objects/ZBPortal.h"
#include "pawns/ZBLifeController.h"

ZB_REGISTER_COMPONENT(ZBPortalVFX);
ZB_REGISTER_METHOD(ZBPortalVFX, PlayHitLid);

namespace {

using Objects = std::vector<engine::Ref<engine::GameObject>>;
using Effects = std::vector<engine::Ref<engine::ParticleSystem>>;

void ShowAll(const Objects& objects, bool state) {
    for (const auto& ref : objects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(state);
}

void PlayAll(const Effects& effects) {
    for (const auto& ref : effects)
        if (engine::ParticleSystem* fx = ref.Get()) fx->Play();
}

// An empty list counts as finished, so waiting on it cannot hang.
bool AnyAlive(const Effects& effects) {
    for (const auto& ref : effects)
        if (const engine::ParticleSystem* fx = ref.Get(); fx && fx->IsAlive()) return true;
    return false;
}

}  // namespace

void ZBPortalVFX::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, paretVfxLid);
    ZB_FIELD(v, lidMeshFullHealth);
    ZB_FIELD(v, lidMeshBroken);
    ZB_FIELD(v, hitLid);
    ZB_FIELD(v, dieLid);
    ZB_FIELD(v, parentVfxActivePortal);
    ZB_FIELD(v, usePortal);
    ZB_FIELD(v, controller);
}

void ZBPortalVFX::SetActiveLid(bool state) {
    ShowAll(lidMeshFullHealth, state);
    // The broken mesh is hidden for both states: a closed lid starts whole again, and an open one
    // shows neither mesh.
    ShowAll(lidMeshBroken, false);
    ShowAll(paretVfxLid, state);
}

void ZBPortalVFX::SetActivePortal(bool state) {
    // Use effects are stopped and cleared in either state, so particles from earlier use do not
    // linger over the change.
    for (const auto& ref : usePortal)
        if (engine::ParticleSystem* fx = ref.Get())
            fx->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    ShowAll(parentVfxActivePortal, state);
}

void ZBPortalVFX::SetActiveLidFullHealth(bool state) { ShowAll(lidMeshFullHealth, state); }

void ZBPortalVFX::SetActiveLidBroken(bool state) { ShowAll(lidMeshBroken, state); }

void ZBPortalVFX::PlayHitLid() {
    const ZBPortal* portal = controller.Get();
    const ZBLifeController* life = portal ? portal->lidLifeController.Get() : nullptr;
    // A life of 0 or less plays the death effects and shows no mesh; a missing controller or life
    // falls into the hit branch, which shows the broken mesh.
    if (life && life->currentLife <= 0) {
        PlayAll(dieLid);
        ShowAll(lidMeshBroken, false);
    } else {
        PlayAll(hitLid);
        ShowAll(lidMeshBroken, true);
    }
    ShowAll(lidMeshFullHealth, false);
}

void ZBPortalVFX::PlayUsePortal() { PlayAll(usePortal); }

engine::Routine ZBPortalVFX::WaitDieParticlesEnd() { co_await WaitParticlesEnd(dieLid); }

engine::Routine ZBPortalVFX::WaitParticlesEnd(const Effects& particles) {
    // Polling starts a frame after the call, so even an empty list waits one frame.
    co_await engine::NextFrame{};
    while (AnyAlive(particles)) co_await engine::NextFrame{};
}

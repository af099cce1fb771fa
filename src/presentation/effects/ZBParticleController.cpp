/*
 * Drives a particle system and its end effect through methods registered by name, and offers the
 * same actions as debug buttons. A panel component gathers the controllers once in Start and draws
 * a row for each one that still exists.
 */
#include "presentation/effects/ZBParticleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/debug/DebugGui.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"

ZB_REGISTER_COMPONENT(ZBParticleController);
ZB_REGISTER_COMPONENT(ZBGuiParticles);
ZB_REGISTER_METHOD(ZBParticleController, Play);
ZB_REGISTER_METHOD(ZBParticleController, PlayFromStart);
ZB_REGISTER_METHOD(ZBParticleController, Stop);

using engine::ParticleSystem;

void ZBParticleController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, particles);
    ZB_FIELD(v, endParticles);
}

void ZBParticleController::Play() {
    if (ParticleSystem* p = particles.Get()) p->Play(true);
}

// Stopping with a clear first removes the live particles, so the effect begins again from nothing
// instead of carrying on.
void ZBParticleController::PlayFromStart() {
    ParticleSystem* p = particles.Get();
    if (!p) return;
    p->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    p->Play(true);
}

// The two references are tested separately, so the end effect plays even when the main system is
// absent.
void ZBParticleController::Stop() {
    if (ParticleSystem* p = particles.Get()) p->Stop(true, ParticleSystem::StopBehavior::StopEmitting);
    if (ParticleSystem* end = endParticles.Get()) end->Play(true);
}

void ZBParticleController::GUIDebug() {
    engine::DebugGui::BeginHorizontal();
    engine::DebugGui::Label(gameObject()->name);
    if (engine::DebugGui::Button("Play")) Play();
    if (engine::DebugGui::Button("PlayFromStart")) PlayFromStart();
    if (engine::DebugGui::Button("Stop")) Stop();
    engine::DebugGui::EndHorizontal();
}

// The list is taken once; controllers created after this Start do not appear in the panel.
void ZBGuiParticles::Start() {
    std::vector<ZBParticleController*> found;
    engine::SceneManager::FindObjectsOfType(found);
    particles.assign(found.begin(), found.end());
}

void ZBGuiParticles::GUIDebug() {
    engine::DebugGui::BeginVertical("box");
    engine::DebugGui::Label("Particles");
    for (const engine::Ref<ZBParticleController>& c : particles)
        if (ZBParticleController* controller = c.Get()) controller->GUIDebug();
    engine::DebugGui::EndVertical();
}

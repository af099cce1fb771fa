#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

// Shows a one-shot effect object and plays its particles from the start. The object may carry
// no particle system (a marker or a mesh): showing it is the effect then.
inline void ZBPlayEffect(engine::GameObject* effect) {
    if (!effect) return;
    effect->SetActive(true);
    if (engine::ParticleSystem* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play(true);
}

#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The aiming and cast effects of a spell: its particles and a light, switched together.
// Presentation only.
class ZBSpellsParticlesController : public engine::Script {
    ZB_TYPE(ZBSpellsParticlesController, engine::Script)

public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::Light> lightVFX;
    bool isEnable = false;

    void Fields(engine::FieldVisitor& v) override;
    // The first effect's stop notification switches the whole object off.
    void Awake() override;

    void Play();
    // Restarts every effect from empty; isEnable is left as it was.
    void PlayFromStart();
    // Emission stops and live particles run out.
    void Stop();
    void OnParticleSystemStopped();

private:
    void ShowLight(bool shown);
};

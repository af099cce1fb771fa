#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Plays, restarts and stops one particle system, with an optional burst when it stops.
class ZBParticleController : public engine::Script {
    ZB_TYPE(ZBParticleController, engine::Script)
public:
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::ParticleSystem> endParticles;  // none: no end burst

    void Fields(engine::FieldVisitor& v) override;

    void Play();
    void PlayFromStart();
    // Live particles finish; the end burst starts.
    void Stop();
    void GUIDebug();
};

// The developer panel of every particle controller in the scene.
class ZBGuiParticles : public engine::Script {
    ZB_TYPE(ZBGuiParticles, engine::Script)
public:
    std::vector<engine::Ref<ZBParticleController>> particles;

    void Fields(engine::FieldVisitor& /*v*/) override {}
    void GUIDebug();

protected:
    void Start() override;
};

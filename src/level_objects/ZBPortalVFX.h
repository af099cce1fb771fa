#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"

namespace engine {
class ParticleSystem;
}

// The look of a portal: its lid meshes, the lid's hit and death effects, and the open-portal and
// use effects. Presentation only.
class ZBPortalVFX : public engine::Script {
    ZB_TYPE(ZBPortalVFX, engine::Script)
public:
    std::vector<engine::Ref<engine::GameObject>> paretVfxLid;
    std::vector<engine::Ref<engine::GameObject>> lidMeshFullHealth;
    std::vector<engine::Ref<engine::GameObject>> lidMeshBroken;
    std::vector<engine::Ref<engine::ParticleSystem>> hitLid;
    std::vector<engine::Ref<engine::ParticleSystem>> dieLid;
    std::vector<engine::Ref<engine::GameObject>> parentVfxActivePortal;
    std::vector<engine::Ref<engine::ParticleSystem>> usePortal;
    engine::Ref<ZBPortal> controller;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBPortal* owner) { controller = owner; }
    void SetActiveLid(bool state);
    void SetActivePortal(bool state);
    void SetActiveLidFullHealth(bool state);
    void SetActiveLidBroken(bool state);
    // Bound in data to the lid's damage events: the death effects once its life is gone.
    void PlayHitLid();
    void PlayUsePortal();

    engine::Routine WaitDieParticlesEnd();
    // Ends the first frame after the given effects have all stopped.
    engine::Routine WaitParticlesEnd(const std::vector<engine::Ref<engine::ParticleSystem>>& particles);
};

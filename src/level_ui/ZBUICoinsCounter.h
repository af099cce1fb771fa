#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class ParticleSystem;
namespace ui {
class Text;
}
}  // namespace engine

// A coins amount with a preview of the change: the difference shows first, then the new amount.
class ZBUICoinsCounter : public engine::Script {
    ZB_TYPE(ZBUICoinsCounter, engine::Script)
public:
    engine::Ref<engine::ui::Text> txtCoins;
    engine::Ref<engine::ui::Text> txtPreviewEarnCoins;
    float durationPreview = 3.0f;  // scaled seconds, half for the difference, half for the amount
    engine::Ref<engine::ParticleSystem> iconParticle;
    engine::Ref<engine::ParticleSystem> sparksParticle;
    engine::Ref<engine::ParticleSystem> lightParticle;
    engine::Ref<engine::ParticleSystem> flameParticle;
    float lastValue = 0.0f;  // the amount shown
    engine::RoutineHandle previewRoutine;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    // The same value rewrites the amount; a new one starts the preview of the difference.
    void Refresh(float value);
    engine::Routine ShowPreviewCoinsRoutine(float difference, float value);
    void SetParticlesIdle();
    void SetParticlesEarn();
};

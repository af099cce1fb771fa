#pragma once

#include <cstdint>

#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// When a power-up effect shows on its pawn; compared for equality, one kind per effect.
enum class particleInPanwType : int32_t { idle = 0, movement = 1, jumpAction = 2 };

// One power-up look a spell puts on a pawn it affects. Presentation only.
class ZBPowerUpParticlesData : public engine::DataAsset {
    ZB_TYPE(ZBPowerUpParticlesData, engine::DataAsset)

public:
    engine::Ref<engine::GameObject> particleTemplate;  // holds the particle systems
    // Not "type": that key of an asset names its class.
    particleInPanwType particleType = particleInPanwType::idle;
    float scaleInPawn = 3.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
};

#pragma once

#include <array>
#include <cstdint>

#include "core/CoreFwd.h"
#include "engine/math/LayerMask.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Collider;
}

// An area that heats every target inside its radius each step, through the target's temperature
// controller: hottest at the centre, the rim's heat at its edge. It only moves temperatures;
// what a hot or cold pawn does is the pawn's.
class ZBFireZone : public engine::Script {
    ZB_TYPE(ZBFireZone, engine::Script)
public:
    static constexpr int kMaxColliders = 20;

    engine::LayerMask layersToAffect;
    float fireRadius = 1.0f;
    float nearHeat = 0.0f;        // per step at the centre
    float farHeat = 0.0f;         // per step at the rim
    float _downLimit = -1000.0f;  // the band it acts in and clamps to
    float _upLimit = 1000.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
    void Init();
    void FixedTick(ZBStep& step);

private:
    std::array<engine::Collider*, kMaxColliders> frameCollisions_{};
};

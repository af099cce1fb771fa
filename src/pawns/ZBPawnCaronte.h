#pragma once

#include <array>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/math/LayerMask.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Collider;
}

// The ferryman: traps it touches stop detecting and spike hazards around it are frozen and
// removed; once it has done either it walks on its feet only (no jump, no slip).
class ZBPawnCaronte : public engine::Script {
    ZB_TYPE(ZBPawnCaronte, engine::Script)
public:
    int pawnIndex = -1;
    ZBPawn* owner = nullptr;
    engine::LayerMask layerMask;  // searched for spikes
    float radius = 3.0f;
    std::array<engine::Collider*, 50> frameColliders{};
    int collisionsAmount = 0;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBPawn* inOwner);
    void FixedTick(ZBStep& step);

private:
    std::vector<ZBTrapController*> touchedTraps_;  // re-used
};

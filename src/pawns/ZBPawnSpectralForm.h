#pragma once

#include <array>

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/math/LayerMask.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Collider;
}

// The spectral form: rolling crushers around it pass through it, and its stats can make it
// ignore hazards, ignore physics contacts and not push objects.
class ZBPawnSpectralForm : public engine::Script {
    ZB_TYPE(ZBPawnSpectralForm, engine::Script)
public:
    // Each set only when its stat is exactly 1.
    bool ignoreHazards = false;
    bool ignorePhysics = false;
    bool dontPushObjects = false;
    int pawnIndex = -1;
    ZBPawn* owner = nullptr;
    engine::LayerMask layerMask;  // searched for crushers
    float radius = 3.0f;
    std::array<engine::Collider*, 50> frameColliders{};
    int collisionsAmount = 0;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBPawn* inOwner);
    void CatchAllAttributesToLocalVariables(ZBAttributeController& attributes);
    void FixedTick(ZBStep& step);
};

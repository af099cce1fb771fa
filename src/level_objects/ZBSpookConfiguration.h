#pragma once

#include "core/ZBLayer.h"
#include "engine/assets/DataAsset.h"
#include "engine/math/LayerMask.h"
#include "engine/serialize/TypeName.h"

// What a spook is like: whom it frightens, how far and for how long. Shared by the spooks of
// a level; the squared radii are derived, never authored.
class ZBSpookConfiguration : public engine::DataAsset {
    ZB_TYPE(ZBSpookConfiguration, engine::DataAsset)
public:
    engine::LayerMask layerToAfraid = ZBLayer::PawnMask;
    float timeToReachTarget = 1.0f;  // seconds of movement smoothing
    float scareTime = 5.0f;          // seconds a target stays frightened
    float attackColdDown = 5.0f;     // seconds
    float radiusAreaDetection = 5.0f;
    float attackRange = 1.0f;
    float attackAreaDistance = 2.0f;
    float actionRadiusSq = 25.0f;
    float attackRangeSq = 1.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
    void OnLoaded() override { OnValidate(); }
    // Derives the squared radii; call after changing a radius in code.
    void OnValidate();
};

#pragma once

#include "core/ZBLayer.h"
#include "engine/assets/DataAsset.h"
#include "engine/math/LayerMask.h"
#include "engine/serialize/TypeName.h"

// How a giant ghost hunts: whom it eats, how far it sees and reaches, how fast it glides. The
// squared bite distance is derived, never authored.
class ZBGiantGhostConfig : public engine::DataAsset {
    ZB_TYPE(ZBGiantGhostConfig, engine::DataAsset)
public:
    engine::LayerMask layerToAttack = ZBLayer::PawnMask;
    float attackCooldown = 0.0f;        // seconds after a bite before the next can start
    float timeToConvertInGhost = 1.0f;  // seconds of the appearance
    float killTargetDelay = 0.2f;       // seconds from the bite to the prey's removal
    float radiusAreaDetection = 5.0f;
    float distanceToEat = 1.0f;
    float speed = 5.0f;  // units a second
    float distanceToEatSQ = 1.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
    void OnLoaded() override { OnValidate(); }
    // Derives the squared bite distance; call after changing it in code.
    void OnValidate();
};

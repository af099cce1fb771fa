#include "level_objects/ZBGiantGhostConfig.h"

#include <string>

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

ZB_REGISTER_ASSET(ZBGiantGhostConfig);

void ZBGiantGhostConfig::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, layerToAttack);
    ZB_FIELD(v, attackCooldown);
    ZB_FIELD(v, timeToConvertInGhost);
    ZB_FIELD(v, killTargetDelay);
    ZB_FIELD(v, radiusAreaDetection);
    ZB_FIELD(v, distanceToEat);
    ZB_FIELD(v, speed);
}

void ZBGiantGhostConfig::Validate(engine::ValidationContext& ctx) {
    // A negative timer never runs out the way it was meant to, and a negative reach squares
    // into one the ghost was never given.
    auto notNegative = [&](const char* field, float& value) {
        if (value >= 0.0f) return;
        ctx.Reject(field, "must not be negative, got " + std::to_string(value));
        ctx.Restore(field, value);
    };
    notNegative("attackCooldown", attackCooldown);
    notNegative("timeToConvertInGhost", timeToConvertInGhost);
    notNegative("killTargetDelay", killTargetDelay);
    notNegative("radiusAreaDetection", radiusAreaDetection);
    notNegative("distanceToEat", distanceToEat);
    notNegative("speed", speed);
}

void ZBGiantGhostConfig::OnValidate() { distanceToEatSQ = distanceToEat * distanceToEat; }

/*
 * Reads and checks a spook's settings, then stores the squares of two radii so that distance tests
 * can compare squared lengths without taking a root.
 */
#include "level_objects/ZBSpookConfiguration.h"

#include <string>

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

ZB_REGISTER_ASSET(ZBSpookConfiguration);

void ZBSpookConfiguration::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, layerToAfraid);
    ZB_FIELD(v, timeToReachTarget);
    ZB_FIELD(v, scareTime);
    ZB_FIELD(v, attackColdDown);
    ZB_FIELD(v, radiusAreaDetection);
    ZB_FIELD(v, attackRange);
    ZB_FIELD(v, attackAreaDistance);
}

void ZBSpookConfiguration::Validate(engine::ValidationContext& ctx) {
    // A negative radius would square into a reach the spook was never meant to have.
    auto notNegative = [&](const char* field, float& value) {
        // Zero passes. NaN fails this comparison and is rejected along with negative numbers.
        if (value >= 0.0f) return;
        ctx.Reject(field, "must not be negative, got " + std::to_string(value));
        ctx.Restore(field, value);
    };
    notNegative("timeToReachTarget", timeToReachTarget);
    notNegative("scareTime", scareTime);
    notNegative("attackColdDown", attackColdDown);
    notNegative("radiusAreaDetection", radiusAreaDetection);
    notNegative("attackRange", attackRange);
    notNegative("attackAreaDistance", attackAreaDistance);
}

void ZBSpookConfiguration::OnValidate() {
    // A radius of 3 is stored as 9. Both squares are copies, so this must run again after either
    // radius changes, or tests against them would use the old reach.
    actionRadiusSq = radiusAreaDetection * radiusAreaDetection;
    attackRangeSq = attackRange * attackRange;
}

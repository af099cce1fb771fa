/*
 * Finds colliders in a sphere each step and changes the temperature of the targets they belong to,
 * by an amount that depends on distance. Validate guards the radius that FixedTick relies on, and
 * the two limits decide both which targets are touched and how far they can be moved.
 */
#include "level_objects/ZBFireZone.h"

#include <string>

#include "core/ZBStep.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTemperatureController.h"

void ZBFireZone::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, layersToAffect);
    ZB_FIELD(v, fireRadius);
    ZB_FIELD(v, nearHeat);
    ZB_FIELD(v, farHeat);
    ZB_FIELD(v, _downLimit);
    ZB_FIELD(v, _upLimit);
}

void ZBFireZone::Validate(engine::ValidationContext& ctx) {
    // The heat is a remap over the radius, which a zero radius turns into a division by zero.
    if (!(fireRadius > 0.0f)) {
        ctx.Reject("fireRadius", "must be above 0, got " + std::to_string(fireRadius));
        fireRadius = 1.0f;
    }
}

void ZBFireZone::Init() { frameCollisions_.fill(nullptr); }

void ZBFireZone::FixedTick(ZBStep& /*step*/) {
    const engine::Vector3 centre = transform()->position();
    // The buffer caps a step at kMaxColliders results. Only the first found entries are read, so
    // pointers left from earlier steps are not used.
    const int found = engine::Physics::OverlapSphereNonAlloc(centre, fireRadius, frameCollisions_.data(), kMaxColliders,
                                                             layersToAffect);
    // Each collider counts on its own: a target with two colliders inside is heated twice.
    for (int i = 0; i < found; ++i) {
        const engine::Collider* collider = frameCollisions_[static_cast<size_t>(i)];
        engine::GameObject* go = collider ? collider->gameObject() : nullptr;
        ZBTarget* target = go ? go->GetComponent<ZBTarget>() : nullptr;
        ZBTemperatureController* temperature = target ? target->temperatureController.Get() : nullptr;
        // Both bounds are strict: a target sitting exactly on a limit is passed over until
        // something else moves its temperature back inside.
        if (!temperature || !(temperature->currTemp > _downLimit && temperature->currTemp < _upLimit)) continue;
        const float distance = engine::Vector3::Distance(target->transform()->position(), centre);
        // With a radius of 2, nearHeat 10 and farHeat 2, a target at distance 1 gets 6.
        float change = ZBUtils::Remap(distance, 0.0f, fireRadius, nearHeat, farHeat);
        // Trims the change so it ends on the limit: at 995 with an upper limit of 1000, a change
        // of 10 becomes 5. The lower limit matters when the heat values are negative.
        if (temperature->currTemp + change < _downLimit)
            change = _downLimit - temperature->currTemp;
        else if (temperature->currTemp + change > _upLimit)
            change = _upLimit - temperature->currTemp;
        temperature->AddTemperature(change, ZBTargetType::Ground);
    }
}

/*
 * Turns a box overlap query into two events, one when the zone becomes occupied and one when it
 * empties, with the active flag remembering the last state between checks.
 */
#include "level_objects/ZBReactiveZone.h"

#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBReactiveZone);

void ZBReactiveZone::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, layerMask);
    ZB_FIELD(v, triggerZone);
    ZB_FIELD(v, OnActiveZone);
    ZB_FIELD(v, OnDesactiveZone);
    ZB_FIELD(v, active);
}

void ZBReactiveZone::CheckZone() {
    const engine::Transform* box = triggerZone.Get();
    if (!box) return;
    // The query takes half extents, so a local scale of 4 becomes 2 on either side of the centre.
    // Only the count matters here; the colliders found are not read.
    const int count = engine::Physics::OverlapBoxNonAlloc(box->position(), box->localScale() * 0.5f, hits_.data(),
                                                          kMaxColliders, box->rotation(), layerMask);
    if (count > 0) {
        if (active) return;
        active = true;
        OnActiveZone.Invoke();
    } else if (active) {
        OnDesactiveZone.Invoke();
        active = false;
    }
}

// Not turned, unlike the query.
void ZBReactiveZone::DrawDebug() const {
    if (const engine::Transform* box = triggerZone.Get())
        engine::DebugDraw::WireBox(box->position(), box->localScale(), engine::Color::green);
}

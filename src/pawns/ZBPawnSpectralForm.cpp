/*
 * Turns three pawn stats into flags and, on a tick, gathers the colliders around the pawn and
 * stops its capsule from colliding with the rolling crushers among them. Init copies the push flag
 * into the movement component, so a stat read after Init changes the flag here but does not reach
 * the movement until Init runs again.
 */
#include "pawns/ZBPawnSpectralForm.h"

#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/FieldVisitor.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"

namespace {

// A missing stat keeps the current flag. A present one must equal 1 exactly, so 0.5 or 2 clears
// the flag just as 0 does.
bool StatIsOne(const ZBAttributeController& attributes, std::string_view key, bool current) {
    const ZBAttribute* a = attributes.GetAttribute(key);
    return a ? a->GetValue() == 1.0f : current;
}

}  // namespace

void ZBPawnSpectralForm::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, layerMask);
    ZB_FIELD(v, radius);
}

void ZBPawnSpectralForm::Init(ZBPawn* inOwner) {
    owner = inOwner;
    pawnIndex = inOwner ? inOwner->pawnIndex : -1;
    collisionsAmount = 0;
    if (ZBPawnMovement* movement = inOwner ? inOwner->movement.Get() : nullptr)
        movement->dontPushObjects = dontPushObjects;
}

void ZBPawnSpectralForm::CatchAllAttributesToLocalVariables(ZBAttributeController& attributes) {
    ignoreHazards = StatIsOne(attributes, ZBStatsList::PAWN_IGNORE_HAZZARD, ignoreHazards);
    ignorePhysics = StatIsOne(attributes, ZBStatsList::PAWN_IGNORE_PHYSICS, ignorePhysics);
    dontPushObjects = StatIsOne(attributes, ZBStatsList::PAWN_DONPUHS_OBJECT, dontPushObjects);
}

void ZBPawnSpectralForm::FixedTick(ZBStep& /*step*/) {
    if (!owner) return;
    engine::Collider* capsule = owner->capsule.Get();
    // The buffer holds 50 colliders, so any beyond that are not seen on this tick. Triggers are
    // included by the Collide argument.
    collisionsAmount = engine::Physics::OverlapSphereNonAlloc(owner->physicPosition(), radius, frameColliders.data(),
                                                              static_cast<int>(frameColliders.size()), layerMask,
                                                              engine::QueryTriggerInteraction::Collide);
    if (!capsule) return;
    for (int i = 0; i < collisionsAmount; ++i) {
        engine::Collider* collider = frameColliders[static_cast<size_t>(i)];
        engine::GameObject* go = collider->gameObject();
        const ZBPhysicsHazard* hazard = go ? go->GetComponent<ZBPhysicsHazard>() : nullptr;
        // The pair is ignored again on each tick the crusher is in range. Nothing here switches it
        // back when the crusher leaves.
        if (hazard && hazard->zbHazzardType == ZBHazzardType::RollingCrusher)
            engine::Physics::IgnoreCollision(capsule, collider, true);
    }
}

#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class ZBPawn;

// A water volume. For now only what floating bodies read: the height of its top surface.
// Its trigger, splashes and pawn reactions come with the level objects.
class ZBWater : public engine::Script {
    ZB_TYPE(ZBWater, engine::Script)
public:
    engine::Ref<engine::Transform> topWater;  // the surface; the collider's transform when unset
    engine::Ref<engine::Collider> waterCollider;

    void Fields(engine::FieldVisitor& v) override;

    engine::Transform* GetTopWaterTransform() const;
    // A pawn walked in. Its splash and reactions come with the water's own behaviour; the
    // damage of standing in water is the pawn locomotion's.
    void OnPawnEnter(ZBPawn& /*pawn*/) {}
};

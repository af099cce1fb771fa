#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// A water volume. A stand-in (docs/STAND-INS.md): only what floating bodies read, the
// height of its top surface.
class ZBWater : public engine::Script {
    ZB_TYPE(ZBWater, engine::Script)
public:
    engine::Ref<engine::Transform> topWater;  // the surface; the collider's transform when unset
    engine::Ref<engine::Collider> waterCollider;

    void Fields(engine::FieldVisitor& v) override;

    engine::Transform* GetTopWaterTransform() const;
    // A pawn walked in. The damage of standing in water is the pawn locomotion's.
    void OnPawnEnter(ZBPawn& /*pawn*/) {}
};

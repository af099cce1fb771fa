#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Rigidbody;
}

// A grenade of the grenadier AI: thrown on an arc, it blasts every other pawn within
// kBlastRadius at its first touch and then hides. Made per throw, never pooled.
class ZBGranade : public engine::Script {
    ZB_TYPE(ZBGranade, engine::Script)
public:
    static constexpr float kBlastRadius = 3.0f;

    engine::Ref<ZBPawn> owner;
    engine::Ref<engine::Rigidbody> rb;
    float damage = 0.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // The speed argument is not used: the throw's speed follows from the distance.
    void InitGranade(ZBPawn* thrower, const engine::Vector3& targetPosition, float velocity, float inDamage);
    void OnCollisionEnter(const engine::Collision& collision) override;
};

#pragma once

#include "ai/ZBBaseAI.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Transform;
}

// A stationary grenade thrower: idle until a pawn comes within distanceToAttack, then one
// grenade every speedAttack seconds at it, back to idle once none is near.
class ZBGranadierAI : public engine::Script, public IAIPawn {
    ZB_TYPE(ZBGranadierAI, engine::Script)
public:
    ZBBaseAI* ownerAi = nullptr;           // on the same object
    engine::Ref<ZBGranade> granade;        // a template; each throw makes a copy
    engine::Ref<engine::Transform> point;  // where grenades appear, with its rotation
    float distanceToAttack = 0.0f;
    float speedAttack = 2.0f;  // seconds between throws
    float damage = 0.0f;
    float timeAttack = 0.0f;  // seconds since the last throw

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    void InitAI(ZBBaseAI* baseAI) override;
    void IUpdate(float deltaTime) override;
    // The search radius, and the target when there is one.
    void DrawDebug() const;

private:
    void IdleState();
    void AttackState(float deltaTime);
    void Throw(const ZBPawn& target);
};

#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"

// Stands in for the shield bearer's defend clips on the shield itself: the look of the worn
// shield eases from where it is carried to held up in front while the bearer defends. It moves
// only its own object, which carries no collider, so the shield's catch stays where it was.
class ZBShieldRaise : public engine::Script {
    ZB_TYPE(ZBShieldRaise, engine::Script)
public:
    engine::Vector3 loweredPosition{0.45f, -0.35f, -0.2f};  // local, at the bearer's side
    engine::Vector3 loweredEuler{0.0f, 70.0f, 15.0f};        // degrees
    engine::Vector3 raisedPosition{0.0f, 0.2f, 0.1f};        // local, up in front
    engine::Vector3 raisedEuler{0.0f, 0.0f, 0.0f};
    float raiseTime = 0.2f;  // seconds from one pose to the other

    void Fields(engine::FieldVisitor& v) override;

    // Frame time: the pose follows the defending state, never the other way round.
    void Tick(bool raised, float deltaTime);
    // Straight to the carried pose, for a new life.
    void Lower();
    float Raised() const { return amount_; }

private:
    void Apply();
    float amount_ = 0.0f;  // 0 carried, 1 held up
};

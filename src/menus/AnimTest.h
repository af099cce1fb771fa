#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBPawn;
class ZBPawnPuppet;

// Drives a pawn's puppet and its arm IK in an animation test scene: with testWithPawn the pawn
// is reset and its own puppet is used, else the test's puppet is put on the pawn. The scene has
// no level root, so the arm IK is stepped here, at the game's fixed step.
class AnimTest : public engine::Script {
    ZB_TYPE(AnimTest, engine::Script)
public:
    engine::Ref<ZBPawnPuppet> _puppet;
    engine::Ref<ZBPawn> _pawn;
    bool testWithPawn = false;
    engine::Vector3 hitDirection = engine::Vector3(1.0f, 0.0f, 0.0f);
    engine::Vector3 pushForceDirection;
    float pushForceMagnitude = 0.0f;
    static constexpr const char* INPUT_FORMAT = "%.1f";

    void Fields(engine::FieldVisitor& v) override;
    // When it starts: the puppet and the pawn tied together.
    void Init();
    // One fixed step of the puppet's arm IK.
    void FixedTick();
    // Fixed steps for the frame's time; the rest is carried to the next frame.
    void Tick(float deltaTime);
    int stepsRun() const { return steps_; }

protected:
    void Start() override { Init(); }
    void Update() override;

private:
    float accumulator_ = 0.0f;
    int steps_ = 0;
};

// A body of the physics test scene.
struct Anims {
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> colliders;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, rb);
        ZB_FIELD(v, colliders);
    }
};

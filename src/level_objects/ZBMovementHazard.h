#pragma once

#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Transform;
}

// Stored as their numbers.
enum class movementState : int32_t { noMove = 0, toFinalPosition = 1, toInitialPosition = 2, endMovement = 3 };

// One move of a movement hazard: from where the object stands when the step starts to a point,
// and back when it ping-pongs.
struct MovementSteps {
    engine::Vector3 initialPosition;  // taken when the step starts
    engine::Ref<engine::Transform> finalPoint;
    bool pingPong = false;
    float delayTime = 0.0f;
    float durationMovement = 1.0f;
    int loops = 1;  // kept; has no effect
    engine::AnimationCurve Movement = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::EventList initialEvent;
    engine::EventList finalEvent;
    float middleDelayTime = 0.0f;   // pause at the final point before the way back
    engine::EventList middleEvent;  // kept; never raised
    movementState state = movementState::noMove;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, finalPoint);
        ZB_FIELD(v, pingPong);
        ZB_FIELD(v, delayTime);
        ZB_FIELD(v, durationMovement);
        ZB_FIELD(v, loops);
        ZB_FIELD(v, Movement);
        ZB_FIELD(v, initialEvent);
        ZB_FIELD(v, finalEvent);
        ZB_FIELD(v, middleDelayTime);
        ZB_FIELD(v, middleEvent);
    }

    bool isFinish() const { return state == movementState::endMovement; }
    void StartMovement(const engine::Vector3& from);
    void EndMovement() { finalEvent.Invoke(); }
    void EvaluatePosition(float time, engine::Transform& objectToMove);
    void Restart() { state = movementState::noMove; }
};

// Moves its object through a list of steps. The registry starts it at load, puts it back where
// it was placed at each round start and advances it every fixed step.
class ZBMovementHazard : public engine::Script {
    ZB_TYPE(ZBMovementHazard, engine::Script)
public:
    bool Loop = false;
    std::vector<MovementSteps> Movements;
    int idx = 0;
    float currentTime = 0.0f;
    engine::Ref<engine::Transform> transformReference;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
    void Init();
    // Back to the first step, its object where Init found it, so a restarted round replays.
    void Restart();
    void FixedTick(ZBStep& step);

private:
    engine::Vector3 placedPosition_;
};

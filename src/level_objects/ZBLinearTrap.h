#pragma once

#include <cstdint>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Transform;
}

// Stored as their numbers.
enum class ZBLinearTrapState : int32_t { WaitingAtStart = 0, Running = 1, WaitingAtEnd = 2, Returning = 3 };

// Moves its target out to a point and back on curves, with waits, once per loop. The registry
// initialises it at load and at each round start and advances it every fixed step, before the
// physics hazards, so a hazard it carries sees the move of the same step.
class ZBLinearTrap : public engine::Script {
    ZB_TYPE(ZBLinearTrap, engine::Script)
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<ZBLifeController> lifeController;  // optional
    float startDelay = 0.0f;
    float loopTime = 5.0f;  // one cycle, at least 0.01
    float movementTime = 1.0f;
    engine::AnimationCurve movementCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float timeWaitAtTarget = 1.0f;
    float returnTime = 1.0f;
    engine::AnimationCurve returnCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector3 startPosition;  // in the trap's local space
    engine::Vector3 targetPosition;
    engine::EventList OnMovementStart;
    engine::EventList OnMovementEnd;
    engine::EventList OnReturnStart;
    engine::EventList OnReturnEnd;
    engine::Vector3 currentPosition;
    ZBLinearTrapState state = ZBLinearTrapState::WaitingAtStart;
    float time = 0.0f;
    engine::Vector3 startPositionWorld;
    engine::Vector3 targetPositionWorld;
    float waitTimeFromStart = 0.0f;
    float returnTimeFromStart = 0.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    void Init();
    void Refresh();
    void FixedTick(ZBStep& step);
    // Raises the callbacks of the state entered, and only on a change.
    void SetState(ZBLinearTrapState newState);
};

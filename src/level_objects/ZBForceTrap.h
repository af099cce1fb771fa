#pragma once

#include <array>
#include <cstdint>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class BoxCollider;
}

enum class ZBForceTrapState : int32_t { WaitingAtStart = 0, Running = 1, WaitingAtEnd = 2, Returning = 3, Froozen = 4 };

// A block that slides out, waits and slides back every loopTime seconds. It carries the pawns
// in its way by its own displacement and is slowed by their mass.
class ZBForceTrap : public engine::Script {
    ZB_TYPE(ZBForceTrap, engine::Script)
public:
    static constexpr int kMaxHits = 10;

    engine::Ref<engine::BoxCollider> target;
    engine::Ref<engine::Transform> targetTransform;
    float startDelay = 0.0f;
    float loopTime = 5.0f;
    float movementTime = 1.0f;
    engine::AnimationCurve movementCurve;
    float timeWaitAtTarget = 1.0f;
    float returnTime = 1.0f;
    engine::AnimationCurve returnCurve;
    // In the trap's local space.
    engine::Vector3 startPosition;
    engine::Vector3 targetPosition;
    engine::EventList OnMovementStart;
    engine::EventList OnMovementEnd;
    engine::EventList OnReturnStart;
    engine::EventList OnReturnEnd;
    engine::Vector3 currentPosition;
    ZBForceTrapState previewsFroozenState = ZBForceTrapState::WaitingAtStart;
    engine::EventList OnFrozeStart;
    engine::EventList OnFrozeEnd;
    ZBForceTrapState state = ZBForceTrapState::WaitingAtStart;
    float time = 0.0f;
    engine::Vector3 startPositionWorld;
    engine::Vector3 targetPositionWorld;
    engine::Vector3 currentStartPositionWorld;
    engine::Vector3 currentTargetPositionWorld;
    float waitTimeFromStart = 0.0f;
    float returnTimeFromStart = 0.0f;
    engine::Vector3 deltaPos;
    engine::Vector3 direction;
    float distance = 0.0f;
    float lastProgress = 0.0f;
    std::array<engine::RaycastHit, kMaxHits> hitResults{};
    float baseMass = 300.0f;  // pawns this heavy in the way stop the block
    float totalMass = 0.0f;
    int32_t hits = 0;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void Refresh();
    void RefreshIntervals();
    void FixedTick(ZBStep& step);
    void SetState(ZBForceTrapState newState);
    void TryMoveTo(float newProgress);
    void FreezeForceTrap();
    void UnfreezeForceTrap();
    // Where the pawns' hazard scan measures to: the block.
    engine::Vector3 TargetPoint() const;
};

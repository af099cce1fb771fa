#pragma once

#include <array>
#include <string>
#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Collider;
namespace tween {
class TweenAnimation;
}
}  // namespace engine

// A designer's stand-alone timed trap: it activates, detects something in a box or sphere,
// reacts after a delay, deactivates and may come back after a cool-down, raising a callback list
// at each phase. The level's registry ticks it on the fixed step with the step's time, so its
// cycle replays bit for bit; a round start puts it back to its first activation, deactivated.
class ZBTrap : public engine::Script {
    ZB_TYPE(ZBTrap, engine::Script)
public:
    enum class OverlapShape : int32_t { Box = 0, Sphere = 1 };
    static constexpr int kBufferSize = 5;

    bool useManualCheck = true;  // false: detection comes from trigger and collision notifications
    engine::LayerMask checkLayer;
    OverlapShape checkShape = OverlapShape::Box;
    engine::Vector3 checkSize = engine::Vector3(1.0f, 1.0f, 1.0f);  // a box's full size; a sphere's diameter in x
    bool hasInitialAutomaticActivation = true;
    float initialActivationTime = 0.0f;
    engine::EventList OnActivateTrap;
    float triggerReactionTime = 0.0f;
    bool mustDeactivateAfterTriggered = true;
    float timeTriggeredBeforeDeactivate = 4.0f;
    engine::EventList OnTrapTriggered;
    bool hasAutomaticDeactivation = false;
    float deactivationTime = 0.0f;
    engine::EventList OnDeactivateTrap;
    bool mustReactivate = false;
    float reactivationCooldown = 3.0f;
    bool isFirstTime = false;
    bool isActive = false;
    bool wasTriggered = false;
    bool reactedToTrigger = false;
    float timer = 0.0f;
    std::array<engine::Collider*, kBufferSize> triggeredByBuffer{};

    void Fields(engine::FieldVisitor& v) override;

    virtual void Initialize();
    virtual void Reset();
    // A round start: the cycle from its beginning, and what the trap moves back as its
    // deactivation leaves it (its deactivate callbacks).
    void Restart();
    // One step of the cycle while the round runs.
    void FixedTick(ZBStep& step);
    virtual void Tick(float deltaTime);
    virtual void Activate();
    virtual void Deactivate();
    virtual void Reactivate();
    virtual void TrapTriggered();
    virtual void ReactToTrigger();
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void ManualCheck();
    void ResetTimer() { timer = 0.0f; }

private:
    void OnNotification(const char* what);
};

// Hands the tweens of a trap model to the level's hand-driven tween clock.
class ZBTrapBase : public engine::Script {
    ZB_TYPE(ZBTrapBase, engine::Script)
public:
    std::vector<engine::Ref<engine::tween::TweenAnimation>> tweenAnimations;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

// Counts what stands in a sphere and says whether the camp still has room. The registry checks
// it every fixed step, so what its events open or close replays with the run.
class ZBCampController : public engine::Script {
    ZB_TYPE(ZBCampController, engine::Script)
public:
    int32_t pawnsInCamp = 1;  // capacity
    bool avalibleCamp = false;
    int32_t currPawns = 0;
    engine::LayerMask collision;
    float radius = 0.0f;
    engine::Ref<engine::Transform> position;  // kept; the camp's own position is used
    // Raised when a check finds the camp newly full, and when it has room again.
    engine::EventList onCampFull;
    engine::EventList onCampRoom;

    void Fields(engine::FieldVisitor& v) override;
    // Round start: empty, with room, and no event until a check sees otherwise.
    void Restart();
    void Check();
};

class ZBCampManager : public engine::Script {
    ZB_TYPE(ZBCampManager, engine::Script)
public:
    std::vector<engine::Ref<ZBCampController>> camps;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, camps); }
    // The first camp with room, or none.
    ZBCampController* GetCamp() const;
};

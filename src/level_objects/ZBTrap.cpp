#include "level_objects/ZBTrap.h"

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

ZB_REGISTER_COMPONENT(ZBTrap);
ZB_REGISTER_COMPONENT(ZBTrapBase);
ZB_REGISTER_COMPONENT(ZBCampController);
ZB_REGISTER_COMPONENT(ZBCampManager);

void ZBTrap::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, useManualCheck);
    ZB_FIELD(v, checkLayer);
    ZB_FIELD(v, checkShape);
    ZB_FIELD(v, checkSize);
    ZB_FIELD(v, hasInitialAutomaticActivation);
    ZB_FIELD(v, initialActivationTime);
    ZB_FIELD(v, OnActivateTrap);
    ZB_FIELD(v, triggerReactionTime);
    ZB_FIELD(v, mustDeactivateAfterTriggered);
    ZB_FIELD(v, timeTriggeredBeforeDeactivate);
    ZB_FIELD(v, OnTrapTriggered);
    ZB_FIELD(v, hasAutomaticDeactivation);
    ZB_FIELD(v, deactivationTime);
    ZB_FIELD(v, OnDeactivateTrap);
    ZB_FIELD(v, mustReactivate);
    ZB_FIELD(v, reactivationCooldown);
}

void ZBTrap::Initialize() {
    isFirstTime = true;
    if (hasAutomaticDeactivation && deactivationTime <= 0.0f)
        engine::Log::Error("Deactivation time should be more than zero, it's gonna be always deactivated :c", this);
    Reset();
}

void ZBTrap::Reset() {
    isActive = false;
    wasTriggered = false;
    reactedToTrigger = false;
    timer = 0.0f;
}

void ZBTrap::Restart() {
    isFirstTime = true;
    Reset();
    OnDeactivateTrap.Invoke();
}

void ZBTrap::FixedTick(ZBStep& step) {
    if (!step.Running()) return;
    Tick(step.deltaTime);
}

void ZBTrap::Tick(float deltaTime) {
    timer += deltaTime;
    if (wasTriggered && !reactedToTrigger) {
        if (timer > triggerReactionTime) ReactToTrigger();
    } else if (wasTriggered) {
        if (mustDeactivateAfterTriggered && timer > timeTriggeredBeforeDeactivate) {
            Deactivate();
            wasTriggered = false;
        }
    } else if (isFirstTime) {
        if (!hasInitialAutomaticActivation) {
            Deactivate();
            isFirstTime = false;
        } else if (timer > initialActivationTime) {
            Activate();
            isFirstTime = false;
        }
    } else if (isActive) {
        if (hasAutomaticDeactivation && timer > deactivationTime) Deactivate();
        if (useManualCheck && isActive) ManualCheck();
    } else if (mustReactivate && timer > reactivationCooldown) {
        Reactivate();
    }
}

void ZBTrap::ManualCheck() {
    const engine::Vector3 at = transform()->position();
    int found = 0;
    if (checkShape == OverlapShape::Sphere)
        found = engine::Physics::OverlapSphereNonAlloc(at, checkSize.x * 0.5f, triggeredByBuffer.data(), kBufferSize,
                                                       checkLayer);
    else
        found = engine::Physics::OverlapBoxNonAlloc(at, checkSize * 0.5f, triggeredByBuffer.data(), kBufferSize,
                                                    transform()->rotation(), checkLayer);
    if (found > 0) TrapTriggered();
}

void ZBTrap::Activate() {
    engine::Log::Info("Activated", this);
    isActive = true;
    OnActivateTrap.Invoke();
    timer = 0.0f;
}

void ZBTrap::Deactivate() {
    engine::Log::Info("Deactivated", this);
    isActive = false;
    OnDeactivateTrap.Invoke();
    timer = 0.0f;
}

void ZBTrap::Reactivate() {
    engine::Log::Info("Reactivate", this);
    Reset();
    Activate();
}

void ZBTrap::TrapTriggered() {
    engine::Log::Info("Traps was triggered", this);
    wasTriggered = true;
    reactedToTrigger = false;
    timer = 0.0f;
}

void ZBTrap::ReactToTrigger() {
    reactedToTrigger = true;
    timer = 0.0f;
    OnTrapTriggered.Invoke();
}

void ZBTrap::OnNotification(const char* what) {
    engine::Log::Info(std::string(what) + " enter", this);
    if (useManualCheck) {
        engine::Log::Warning(std::string(what) + " notification arrived while the trap uses its manual check; ignored",
                             gameObject());
        return;
    }
    if (isActive) TrapTriggered();
}

void ZBTrap::OnTriggerEnter(engine::Collider& /*other*/) { OnNotification("Trigger"); }
void ZBTrap::OnCollisionEnter(const engine::Collision& /*collision*/) { OnNotification("Collision"); }

void ZBTrapBase::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, tweenAnimations); }

void ZBTrapBase::Awake() {
    // Every tween is already moved by hand; these follow the frame clock.
    for (const auto& ref : tweenAnimations)
        if (engine::tween::TweenAnimation* tween = ref.Get()) tween->ignoreTimeScale = true;
    const float dt = engine::Time::DeltaTime();
    engine::tween::Tweens::Update(dt, dt);
}

void ZBCampController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnsInCamp);
    ZB_FIELD(v, avalibleCamp);
    ZB_FIELD(v, currPawns);
    ZB_FIELD(v, collision);
    ZB_FIELD(v, radius);
    ZB_FIELD(v, position);
    ZB_FIELD(v, onCampFull);
    ZB_FIELD(v, onCampRoom);
}

void ZBCampController::Restart() {
    currPawns = 0;
    avalibleCamp = pawnsInCamp > 0;
}

void ZBCampController::Check() {
    std::array<engine::Collider*, 64> found{};
    const int count = engine::Physics::OverlapSphereNonAlloc(transform()->position(), radius, found.data(),
                                                             static_cast<int>(found.size()), collision);
    // Logged when it changes, not every step.
    if (count != currPawns) engine::Log::Info(std::to_string(count), this);
    currPawns = count;
    const bool hadRoom = avalibleCamp;
    avalibleCamp = count < pawnsInCamp;
    if (hadRoom && !avalibleCamp) onCampFull.Invoke();
    if (!hadRoom && avalibleCamp) onCampRoom.Invoke();
}

ZBCampController* ZBCampManager::GetCamp() const {
    for (const auto& ref : camps)
        if (ZBCampController* camp = ref.Get(); camp && camp->avalibleCamp) return camp;
    return nullptr;
}

// The pawn's reactions: fright, the stat effects of its temperature, hooks and the callbacks
// the round recount runs when a bomber dies.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "ai/ZBPawnAI.h"
#include "core/AttributeOperation.h"
#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBAttributeModifier.h"
#include "core/ZBStatsList.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "core/ZBStepEvents.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnExplotions.h"
#include "pawns/ZBPawnLightBearer.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBRagdollController.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTemperatureController.h"

namespace {

constexpr float kChanceToDieOfFright = 0.4f;
// Compared with a squared velocity, so the limit is a speed of about 0.14 units per second.
constexpr float kStandingSpeedSq = 0.02f;  // a spooked pawn this slow picks a new way out

// A draw that decides a death must replay: the level's generator, else the pawn's.
float GameplayDraw(ZBPawn& pawn) {
    if (SeededRandom* level = pawn.manager ? pawn.manager->LevelRandom() : nullptr) return level->NextFloat();
    return pawn.rng.NextFloat();
}

// Registers a new modifier at each call, so repeated calls with the same owner add up. An
// attribute the pawn lacks is skipped.
void AddSumModifier(ZBAttributeController& attributes, std::string_view key, ZBPawn* owner, float value) {
    if (ZBAttribute* attribute = attributes.GetAttribute(key))
        attribute->RegisterNewModifier(std::make_shared<ZBAttributeModifier>(owner, value, AttributeOperation::Sum));
}

// Hands the owner to the attribute, which changes or creates that owner's modifier, where
// AddSumModifier would register another.
void ChangeSumModifier(ZBAttributeController& attributes, std::string_view key, ZBPawn* owner, float value) {
    if (ZBAttribute* attribute = attributes.GetAttribute(key))
        attribute->ChangeOrCreateModifier(owner, value, AttributeOperation::Sum);
}

// Text for log lines only: prefers the game object's name and copes with a null target.
std::string TargetName(const ZBTarget* target) {
    if (!target) return "null";
    return target->gameObject() ? target->gameObject()->name : target->name;
}

}  // namespace

// --- Fright ----------------------------------------------------------------------------

void ZBPawn::GetSpook(float time) {
    // A fright during a fright is ignored, so it neither extends the time nor overwrites the saved
    // goal with a fleeing one. A percentSpookToApply of zero or less makes the pawn immune.
    if (pawnState == ZBPawnsState::Spooked || percentSpookToApply <= 0.0f) return;
    // Must be read before ChangeSpookedGoal() replaces the goal; DeactiveSpook() hands it back to
    // the AI.
    goalBeforeSpooked = ai2->GetGoalPosition();
    float delay = 0.0f;
    if (ZBPawnAnimation* anim = animController.Get()) delay = anim->GetDelaySpookToLocomotion(*this);
    if (delay > 0.0f)
        movement->StopMovementBy(delay);
    else
        delay = 0.0f;
    ChangeSpookedGoal();
    // The delay is added on top so that standing still for the animation does not eat into the
    // flight. With a delay of 0.5, a share of 0.5 and a time of 4, the pawn is spooked for 2.5
    // seconds.
    spookTime = delay + percentSpookToApply * time;
    pawnState = ZBPawnsState::Spooked;
    // Drawn once per accepted fright, after the state is set, so a pawn that dies here is already
    // in the Spooked state.
    if (GameplayDraw(*this) < kChanceToDieOfFright)
        lifeController->KillEntity(ZBDamageFrom::Undefined, thisTarget.Get(), false, ZBDamageType::Spooked);
}

void ZBPawn::NotifySpookPrevented() {
    if (pawnType != ZBPawnType::PawnLightBearer) return;
    if (ZBPawnLightBearer* light = lightBearerBehaviour.Get()) light->OnSpookPrevented();
}

// Turns the pawn to a random heading on the ground plane. A draw of 0.25 gives a quarter turn,
// which is the direction (0, 0, 1). The velocity keeps its full length, with any vertical part
// turned into horizontal speed, and the goal lands maxSpookDistance from where the pawn is now.
void ZBPawn::ChangeSpookedGoal() {
    const float angle = 2.0f * std::numbers::pi_v<float> * rng.NextFloat();
    const engine::Vector3 direction{std::cos(angle), 0.0f, std::sin(angle)};
    ZBPawnMovement& locomotion = *movement;
    locomotion.velocity = direction * locomotion.velocity.magnitude();
    ai2->SetGoal(physicPosition_ + direction * maxSpookDistance, true);
}

// The timer is tested before it is lowered, so the step that takes it to zero still counts as
// fleeing and the fright ends on the next one.
void ZBPawn::EvaluateSpookedTime(float deltaTime) {
    if (spookTime <= 0.0f) {
        DeactiveSpook();
        return;
    }
    spookTime -= deltaTime;
    // A pawn that has all but stopped, whether blocked or arrived, would otherwise stand there for
    // the rest of its fright.
    if (movement->velocity.sqrMagnitude() <= kStandingSpeedSq) ChangeSpookedGoal();
}

// Undoes what GetSpook() set: the timer, the state and the goal. The scream is stopped here too,
// through a voice cue.
void ZBPawn::DeactiveSpook() {
    spookTime = 0.0f;
    pawnState = ZBPawnsState::normal;
    ai2->SetGoal(goalBeforeSpooked, true);
    Cry(ZBStepSound::Voice::ScaredScreamStop);
}

// --- Temperature -----------------------------------------------------------------------

void ZBPawn::RefreshPawnTemperature() {
    const ZBTemperatureController& temperature = *tempController;
    ZBAttributeController& attributes = *attributesController;
    const ZBPawnMovement& locomotion = *movement;
    using S = ZBStatsList;
    // Overheating stacks: each time adds a fresh pair until the attributes are rebuilt.
    if (temperature.CheckIfJustGotOverheated()) {
        AddSumModifier(attributes, S::PAWN_SPEED_LEVEL, this, locomotion.speedWinOnOverHead);
        AddSumModifier(attributes, S::PAWN_STEER_LEVEL, this, locomotion.stearLoseOnOverhead);
    }
    // The checks are independent, so one refresh may apply several of these changes. Ignition is
    // the one that also shifts the AI's leadership.
    if (temperature.CheckIfJustGotIgnited()) {
        ChangeSumModifier(attributes, S::PAWN_AI_LEADERSHIP, this, ai2->leadershipChangeOnIgnited);
        ChangeSumModifier(attributes, S::PAWN_SPEED_LEVEL, this, locomotion.speedWinOnIgnited);
        ChangeSumModifier(attributes, S::PAWN_STEER_LEVEL, this, locomotion.stearLoseOnIngited);
    }
    if (temperature.CheckIfJustGotCold()) {
        ChangeSumModifier(attributes, S::PAWN_SPEED_LEVEL, this, locomotion.speedChangeOnCold);
        ChangeSumModifier(attributes, S::PAWN_STEER_LEVEL, this, locomotion.steerChangeOnCold);
    }
    if (temperature.CheckIfJustGotFrozed())
        lifeController->KillEntity(ZBDamageFrom::Undefined, thisTarget.Get(), false, ZBDamageType::Froze);
}

// --- Hooks -----------------------------------------------------------------------------

void ZBPawn::GetHookedBy(ZBTarget* owner) {
    // The first holder keeps the pawn: a later hook is logged and dropped until ReleaseHook()
    // clears the holder.
    if (const ZBTarget* holder = hookedBy.Get()) {
        logger.Warn("Trying to hook but was already hooked by: " + TargetName(holder) +
                        " target trying to hook: " + TargetName(owner) + " Ignoring",
                    this);
        return;
    }
    hookedBy = owner;
}

// The pawn becomes its own holder, replacing any other without a check. From then on GetHookedBy()
// refuses new hooks until ReleaseHook().
void ZBPawn::ForceHook() { hookedBy = thisTarget; }

// Gives the pawn back to its own movement. Apart from getting up, which needs the ragdoll state,
// all of it runs even when nobody held the pawn.
void ZBPawn::ReleaseHook() {
    hookedBy.Reset();
    ZBPawnMovement& locomotion = *movement;
    if (locomotion.inRagdollState) {
        locomotion.inRagdollState = false;
        if (ZBRagdollController* body = locomotion.ragdoll.Get()) body->GetUp();
    }
    capsule->SetEnabled(true);
    // Speed and a waiting push from before the release are dropped, so the pawn starts again from
    // rest.
    locomotion.velocity = engine::Vector3::zero;
    locomotion.hasPushPending = false;
}

// --- Bomber callbacks ------------------------------------------------------------------

float ZBPawn::CameraDelayAfterExplosion() const {
    // A negative value tells the caller that this pawn has no explosion component and so no delay
    // of its own.
    const ZBPawnExplotions* bomber = pawnExplotions.Get();
    return bomber ? bomber->delayCamMoveAfterExplosion : -1.0f;
}

void ZBPawn::OnBomberDies(ZBStepEvents& events) {
    // Pawns without an explosion component queue nothing, so the spell bar keeps its selection for
    // them.
    if (!pawnExplotions.Get()) return;
    // The spell bar moves on after the step.
    events.spellReselects.push_back({static_cast<int32_t>(pawnType)});
}

/*
 * Holds the few animation numbers that the simulation waits on: the injury threshold, the spook
 * and goal delays, and a timed birth. Init ties the controller to its pawn and must run after the
 * life controller's highest life is set, because the threshold is computed from it once.
 */
#include "pawns/ZBAnimController.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/time/Time.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBAnimController);

void ZBAnimController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, healthPercentageToGetInjured);
    ZB_FIELD(v, minValueToExplode);
    ZB_FIELD(v, delaySpookToLocomotion);
    ZB_FIELD(v, delaySpookToLocomotionWithCry);
    ZB_FIELD(v, chanceCryWhenSpook);
    ZB_FIELD(v, poolGoalStartDelay);
    ZB_FIELD(v, ascendGoalStartDelay);
    ZB_FIELD(v, puppet);
    ZB_FIELD(v, birthClipLength);
}

void ZBAnimController::Init(ZBPawn* pawn, bool /*hasBuilder*/) {
    owner = pawn;
    // With a highest life of 10 and the default 0.3 the threshold is 3. Without a life controller
    // the earlier threshold stays.
    if (pawn && pawn->lifeController.Get())
        healthToSetInjured = healthPercentageToGetInjured * static_cast<float>(pawn->lifeController->initialLifeMax);
    blockNextFallAnimation = false;
    InitThoughts(pawn);
}

float ZBAnimController::GetDelaySpookToLocomotion(ZBPawn& pawn) const {
    // No draw is made when a cry is impossible, so the pawn's generator does not advance.
    if (chanceCryWhenSpook <= 0.0f) return delaySpookToLocomotion;
    return pawn.rng.NextFloat() < chanceCryWhenSpook ? delaySpookToLocomotionWithCry : delaySpookToLocomotion;
}

float ZBAnimController::GetGoalStartAnimDelay(ZBGoalBehaviourType type) const {
    switch (type) {
        case ZBGoalBehaviourType::Pool:
            return poolGoalStartDelay;
        case ZBGoalBehaviourType::Ascend:
            return ascendGoalStartDelay;
    }
    return 0.0f;
}

void ZBAnimController::PlayBirthAnimation() {
    // A clip length of 0 or less stores -1, so the birth counts as over at once.
    birthEndsAt_ = birthClipLength > 0.0f ? engine::Time::TimeSinceStartPrecise() + birthClipLength : -1.0;
}

bool ZBAnimController::CheckAnimatorIsPlayingBirth() const {
    return birthEndsAt_ >= 0.0 && engine::Time::TimeSinceStartPrecise() < birthEndsAt_;
}

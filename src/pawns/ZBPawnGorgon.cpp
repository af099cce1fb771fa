/*
 * Cycles through search, cast, freeze, thaw and cooldown, driven by FixedTick. CheckObjectsToStop
 * fills objectsFound and StartPower begins the cast; StartFreeze freezes that list and EndFreeze
 * thaws the same one, so it must not change in between. The cast and the freeze have separate
 * flags and timers because they overlap: the freeze starts during the cast and either may finish
 * first.
 */
#include "pawns/ZBPawnGorgon.h"

#include <algorithm>
#include <string>

#include "core/ZBAttributeController.h"
#include "core/ZBScoreType.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "core/ZBStepLooks.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "core/ZBTypeSpells.h"

void ZBPawnGorgon::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, amountObjectsToAffect);
    ZB_FIELD(v, maxRangeAction);
    ZB_FIELD(v, timeToFreezeObject);
    ZB_FIELD(v, maxColdDown);
    ZB_FIELD(v, layerToAffect);
    ZB_FIELD(v, isActive);
    ZB_FIELD(v, castPowerDuration);
    ZB_FIELD(v, freezeDelay);
}

void ZBPawnGorgon::Validate(engine::ValidationContext& ctx) {
    // A count below 1 would give the search no buffer at all.
    if (amountObjectsToAffect < 1) {
        ctx.Reject("amountObjectsToAffect", "must be at least 1, got " + std::to_string(amountObjectsToAffect));
        ctx.Restore("amountObjectsToAffect", amountObjectsToAffect);
    }
    // The test is for a valid value, not for a negative one, so NaN fails the comparison and is
    // rejected too.
    auto notNegative = [&](const char* field, float& value) {
        if (value >= 0.0f) return;
        ctx.Reject(field, "must not be negative, got " + std::to_string(value));
        ctx.Restore(field, value);
    };
    notNegative("maxRangeAction", maxRangeAction);
    notNegative("timeToFreezeObject", timeToFreezeObject);
    notNegative("maxColdDown", maxColdDown);
    notNegative("castPowerDuration", castPowerDuration);
    notNegative("freezeDelay", freezeDelay);
}

void ZBPawnGorgon::ResizeBuffer(int size) {
    // Reserved once at the largest size, so a resize never allocates in play.
    objectsToStop.reserve(static_cast<size_t>(std::max(size, kRefreshedBufferSize)));
    // Sets the size the query may fill and nulls each slot; a negative size gives an empty buffer.
    objectsToStop.assign(static_cast<size_t>(std::max(size, 0)), nullptr);
}

void ZBPawnGorgon::Init(ZBPawn* inOwner) {
    owner = inOwner;
    pawnIndex = inOwner ? inOwner->pawnIndex : -1;
    currentTime = 0.0f;
    ResizeBuffer(amountObjectsToAffect);
    objectsFound.reserve(static_cast<size_t>(kRefreshedBufferSize));
    isUsingPower = false;
    madeShoot = false;
    freezingObject = false;
    timerPower = 0.0f;
}

void ZBPawnGorgon::CatchAllAttributesToLocalVariables(ZBAttributeController& attributes) {
    float amount = static_cast<float>(amountObjectsToAffect);
    if (attributes.ReadValue(ZBStatsList::PAWN_GORGON_MAX_STOP_OBJ, amount))
        amountObjectsToAffect = static_cast<int32_t>(amount);
    attributes.ReadValue(ZBStatsList::PAWN_GORGON_RANGE_ACTION, maxRangeAction);
    attributes.ReadValue(ZBStatsList::PAWN_GORGON_TIME_FREEZE, timeToFreezeObject);
    attributes.ReadValue(ZBStatsList::PAWN_GORGON_COLD_DOWN, maxColdDown);
    attributes.ReadValue(ZBStatsList::PAWN_GORGON_CAST_POWER_TIME, castPowerDuration);
    // The query also returns colliders without a freezable target, and these take up slots. A
    // buffer of 20 leaves room to get past them, while amountObjectsToAffect still decides when
    // the search ends. A later Init sizes the buffer by that count again.
    ResizeBuffer(kRefreshedBufferSize);
}

void ZBPawnGorgon::FixedTick(ZBStep& step) {
    if (!owner || !step.level || !step.Running()) return;
    const bool standing = !owner->IsDead() && !owner->inFinalGoal;

    if (isUsingPower && standing) {
        // The timer is tested before it is advanced. With a delay of 0.5 and steps of 0.25, the
        // ticks after the cast begins see 0, 0.25 and 0.5, so the third one freezes.
        if (!madeShoot && timerPower >= freezeDelay) {
            StartFreeze(step);
            madeShoot = true;
        } else if (timerPower >= castPowerDuration) {
            isUsingPower = false;
            // Reached when the freeze delay is longer than the cast: with a delay of 2 and a cast
            // of 1, the freeze happens as the cast ends instead of being lost.
            if (!madeShoot) {
                StartFreeze(step);
                madeShoot = true;
            }
        }
        timerPower += step.deltaTime;
        // Turns toward the first target on each tick of the cast, so the pawn follows one that
        // moves.
        if (!objectsFound.empty())
            if (const ZBTarget* first = objectsFound.front().Get())
                owner->SetForwardDirVector((first->GetPosition() - owner->physicPosition()).normalized(), true);
    }

    if (freezingObject) {
        // Death or reaching the goal ends the freeze at once instead of letting its time run out.
        // While it lasts, the return keeps the cooldown and the search waiting.
        if (currentTime > 0.0f && standing) {
            currentTime -= step.deltaTime;
            return;
        }
        EndFreeze();
    }

    // If the thaw comes before the cast is over, the cooldown stands still until the cast ends.
    if (isUsingPower || !standing) return;
    if (currentColdDown > 0.0f)
        currentColdDown -= step.deltaTime;
    else
        CheckObjectsToStop();
}

void ZBPawnGorgon::CheckObjectsToStop() {
    // FixedTick gets here only with no cast and no freeze running. Clearing the list while targets
    // are frozen would leave EndFreeze nothing to thaw.
    objectsFound.clear();
    const int found = engine::Physics::OverlapSphereNonAlloc(
        owner->physicPosition(), maxRangeAction, objectsToStop.data(), static_cast<int>(objectsToStop.size()),
        layerToAffect, engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < found; ++i) {
        const engine::Collider* collider = objectsToStop[static_cast<size_t>(i)];
        engine::GameObject* go = collider ? collider->gameObject() : nullptr;
        ZBTarget* target = go ? go->GetComponent<ZBTarget>() : nullptr;
        if (!target || !target->canFreezes) continue;
        objectsFound.emplace_back(target);
        // Reaching the count casts at once. With a count of 3 and only 2 targets in range, the
        // check after the loop casts at those 2.
        if (static_cast<int>(objectsFound.size()) >= amountObjectsToAffect) {
            StartPower();
            return;
        }
    }
    if (!objectsFound.empty()) StartPower();
}

void ZBPawnGorgon::StartPower() {
    isUsingPower = true;
    madeShoot = false;
    freezingObject = false;
    timerPower = 0.0f;
    // Held still for the whole cast.
    owner->movement->StopMovementBy(castPowerDuration);
    // The ray's particles: presentation, handed the target and the range only.
    if (const ZBTarget* first = objectsFound.front().Get())
        ZBStepLooks::Play(owner->StepLevel(), ZBStepLook::FreezeRayOf(gameObject(), first->transform(), maxRangeAction));
}

void ZBPawnGorgon::StartFreeze(ZBStep& step) {
    bool anyFrozen = false;
    for (const engine::Ref<ZBTarget>& ref : objectsFound) {
        ZBTarget* target = ref.Get();
        // Checked again because the target may have gone or stopped being freezable during the
        // delay since the search.
        if (!target || !target->canFreezes) continue;
        target->FrozenTarget(true, owner->StepLevel());
        anyFrozen = true;
        const int score = owner->GetScoreSpell(ZBTypeSpells::Gorgon);
        // Scored once for each frozen entry; a refused score does not undo the freeze.
        if (step.level && step.level->TryToScore(score, ZBScoreType::EspecialPawnAction, ZBTypeSpells::Gorgon, 0))
            owner->ShowAddScoreSpell(ZBTypeSpells::Gorgon, score);
    }
    // With nothing frozen there is no thaw and so no new cooldown; the next search follows as soon
    // as the cast ends.
    if (!anyFrozen) return;
    freezingObject = true;
    currentTime = timeToFreezeObject;
}

void ZBPawnGorgon::EndFreeze() {
    freezingObject = false;
    currentColdDown = maxColdDown;
    // Every target found thaws, also one that became unfreezable before the freeze.
    for (const engine::Ref<ZBTarget>& ref : objectsFound)
        if (ZBTarget* target = ref.Get()) target->FrozenTarget(false, owner->StepLevel());
}

void ZBPawnGorgon::FinishPower(ZBStep& step) {
    isUsingPower = false;
    // A freeze that already happened is left alone and runs out its time in FixedTick.
    if (madeShoot) return;
    StartFreeze(step);
    madeShoot = true;
}

/*
 * Tracks a target's temperature and announces each state it enters. AddTemperature clamps the
 * value, picks the state and leaves a pending flag; the next FixedTick turns that flag into events
 * and a just-got flag. Init sets the starting value and clears the flags, so it belongs before the
 * first change.
 */
#include "pawns/ZBTemperatureController.h"

#include <algorithm>

#include "core/ZBStep.h"
#include "engine/serialize/FieldVisitor.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"

void ZBTemperatureController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, ownerTarget);
    ZB_FIELD(v, initialTemp);
    ZB_FIELD(v, minTemp);
    ZB_FIELD(v, maxTemp);
    ZB_FIELD(v, receiveTempChangeTickRate);
    ZB_FIELD(v, OnOverheatedStart);
    ZB_FIELD(v, OnIgnitedStart);
    ZB_FIELD(v, OnColdStart);
    ZB_FIELD(v, OnFrozenStart);
}

void ZBTemperatureController::Init(ZBPawn* owner) {
    // Heat finds a target's temperature through the target, so the two point at each other.
    if (owner && !ownerTarget.Get()) ownerTarget = owner->thisTarget;
    // A link already set on either side is kept, so a target that has another controller does not
    // switch to this one.
    if (ZBTarget* target = ownerTarget.Get(); target && !target->temperatureController.Get())
        target->temperatureController = this;
    currTemp = initialTemp;
    // A full timer means there is no wait to count down, matching the open gate.
    timer = receiveTempChangeTickRate;
    tempState = ZBTemperatureState::normal;
    justGotOverheated = justGotIgnited = justGotOverCold = justGotForzen = false;
    overheatedFlag = ignitedFlag = coldFlag = frozedFlag = false;
    changedThisFrame = false;
    canReceiveTemperatureChanges = true;
}

void ZBTemperatureController::AddTemperature(float changeAmount, ZBTargetType sender) {
    // The snowball hears every change, also those the gate drops.
    if (ZBTarget* target = ownerTarget.Get()) target->TemperatureChangedBy(changeAmount, sender);
    if (!canReceiveTemperatureChanges) return;
    // The gate closes in FixedTick, not here, so several changes between two ticks all count and
    // can leave more than one state pending.
    changedThisFrame = true;
    // At 180 with a maximum of 200, adding 50 gives 200. The clamp needs minTemp to be no greater
    // than maxTemp.
    currTemp = std::clamp(currTemp + changeAmount, minTemp, maxTemp);
    const float t = currTemp;
    // Each test sees the same value; between cold and overheated the state stays as it was.
    if (overheatedTreshold <= t && t < ignitedTreshold && tempState != ZBTemperatureState::overheated) {
        tempState = ZBTemperatureState::overheated;
        overheatedFlag = true;
    }
    if (t >= ignitedTreshold && tempState != ZBTemperatureState::ignited) {
        tempState = ZBTemperatureState::ignited;
        ignitedFlag = true;
    }
    if (frozedTreshold < t && t <= coldTreshold && tempState != ZBTemperatureState::cold) {
        tempState = ZBTemperatureState::cold;
        coldFlag = true;
    }
    if (t <= frozedTreshold && tempState != ZBTemperatureState::frozed) {
        tempState = ZBTemperatureState::frozed;
        frozedFlag = true;
    }
}

void ZBTemperatureController::FixedTick(ZBStep& step) {
    if (changedThisFrame) {
        timer = 0.0f;
        changedThisFrame = false;
        canReceiveTemperatureChanges = false;
    }
    if (timer < receiveTempChangeTickRate) {
        if (timer + step.deltaTime > receiveTempChangeTickRate) canReceiveTemperatureChanges = true;
        timer += step.deltaTime;
    }
    // Overheated raises its flag before its events, the other three after theirs.
    if (overheatedFlag) {
        justGotOverheated = true;
        OnOverheatedStart.Invoke();
        overheatedFlag = false;
    } else {
        justGotOverheated = false;
    }
    auto stage = [](bool& pending, bool& justGot, engine::EventList& events) {
        if (pending) {
            events.Invoke();
            justGot = true;
            pending = false;
        } else {
            justGot = false;
        }
    };
    // States pending together raise their events in this fixed order, after overheated, whatever
    // order they were entered in.
    stage(ignitedFlag, justGotIgnited, OnIgnitedStart);
    stage(coldFlag, justGotOverCold, OnColdStart);
    stage(frozedFlag, justGotForzen, OnFrozenStart);
}

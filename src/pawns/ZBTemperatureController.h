#pragma once

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Slab.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBAnimState.h"

enum class ZBTargetType : int32_t;

// The temperature of a target: a clamped value that moves between four named states. Entering
// a state raises its start events and a just-got flag that holds for exactly one tick, which is
// what the pawn's reactions read. The state never returns to normal except through Init.
class ZBTemperatureController : public engine::Script {
    ZB_TYPE(ZBTemperatureController, engine::Script)
public:
    ZB_SLAB_ALLOCATED(ZBTemperatureController)
    engine::Ref<ZBTarget> ownerTarget;
    bool canReceiveTemperatureChanges = true;  // closed for a tick rate after each accepted change
    float initialTemp = 100.0f;
    float minTemp = 0.0f;
    float maxTemp = 200.0f;
    float currTemp = 100.0f;
    float receiveTempChangeTickRate = 0.5f;  // seconds
    float timer = 0.0f;
    ZBTemperatureState tempState = ZBTemperatureState::normal;
    // The step's flags side by side, ahead of the event lists: every step reads and writes
    // them for every pawn.
    bool justGotOverheated = false;
    bool justGotIgnited = false;
    bool justGotOverCold = false;
    bool justGotForzen = false;
    bool changedThisFrame = false;
    bool overheatedFlag = false;
    bool ignitedFlag = false;
    bool coldFlag = false;
    bool frozedFlag = false;
    engine::EventList OnOverheatedStart;
    float overheatedTreshold = 0.0f;  // thresholds come from a pawn's attributes, not from data
    engine::EventList OnIgnitedStart;
    float ignitedTreshold = 0.0f;
    engine::EventList OnColdStart;
    float coldTreshold = 0.0f;
    engine::EventList OnFrozenStart;
    float frozedTreshold = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBPawn* owner = nullptr);
    void FixedTick(ZBStep& step);
    // The only way to change the temperature; dropped while the gate is closed.
    void AddTemperature(float changeAmount, ZBTargetType sender);

    bool CheckIfJustGotIgnited() const { return justGotIgnited; }
    bool CheckIfJustGotOverheated() const { return justGotOverheated; }
    bool CheckIfJustGotCold() const { return justGotOverCold; }
    bool CheckIfJustGotFrozed() const { return justGotForzen; }
};

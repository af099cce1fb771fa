#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBConditionsGroup.h"
#include "core/ZBPawnType.h"

struct ZBStep;

enum class InGameConditionalActionTypes : int32_t { FocusCameraOnTarget = 0, SetTimeSlow = 1 };
enum class InGameCondActionFocusCameraTargetTypes : int32_t {
    Pawns = 0,
    Hazzards = 1,
    WorldPosition = 2,
    Goal = 3,
    Spawner = 4,
    TransformTarget = 5,
};
enum class ZBIGCAFocusCameraPawnsTargetOptions : int32_t {
    ByPawnType = 0,
    ClosestToGoal = 1,
    ClosestToHazzard = 2,
    CenterOfActivePawns = 3,
};
enum class ZBIGCAFocusCameraHazzardTargetOptions : int32_t {
    ClosestToGoal = 0,
    ClosestToMostPawns = 1,
    SetReference = 2
};

struct ZBInGameConditionalAction {
    InGameConditionalActionTypes actionType = InGameConditionalActionTypes::FocusCameraOnTarget;
    InGameCondActionFocusCameraTargetTypes FocusCameraTargetType = InGameCondActionFocusCameraTargetTypes::Pawns;
    ZBIGCAFocusCameraPawnsTargetOptions focusCameraPawnTargetType = ZBIGCAFocusCameraPawnsTargetOptions::ByPawnType;
    ZBPawnType focusCamPawnType = ZBPawnType::Invalid;
    ZBIGCAFocusCameraHazzardTargetOptions focusCameraHazzardsTargetTypes =
        ZBIGCAFocusCameraHazzardTargetOptions::ClosestToGoal;

    void Fields(engine::FieldVisitor& v);
};

struct ZBInGameConditionalEvent {
    ZBConditionsGroup conditions;
    engine::EventList events;
    std::vector<ZBInGameConditionalAction> actions;
    bool fired = false;  // run time: raised this round

    void Fields(engine::FieldVisitor& v);
};

// A designer's "when this holds, do that" for one level: each record raises its event list the
// first step of a round in which its condition group holds, and not again until the next round.
// The registry ticks it inside the fixed step, so what the lists change replays with the round.
class ZBInGameConditionalEventSystem : public engine::Script {
    ZB_TYPE(ZBInGameConditionalEventSystem, engine::Script)
public:
    std::vector<ZBInGameConditionalEvent> events;
    // Raised at every round start, to put back what the records' lists changed.
    engine::EventList restartEvents;

    void Fields(engine::FieldVisitor& v) override;
    void Restart();
    // Only while the round is active: a condition met during the intro waits for the run.
    void FixedTick(ZBStep& step);
};

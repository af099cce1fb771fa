#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBConditionsGroup.h"
#include "core/ZBPawnType.h"

// Records only: nothing evaluates the conditions or performs the actions yet.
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

    void Fields(engine::FieldVisitor& v);
};

class ZBInGameConditionalEventSystem : public engine::Script {
    ZB_TYPE(ZBInGameConditionalEventSystem, engine::Script)
public:
    std::vector<ZBInGameConditionalEvent> events;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, events); }
};

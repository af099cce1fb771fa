#pragma once

#include <string>

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/CoreFwd.h"
#include "level/ZBRoundScores.h"

// Lets a level object's event list send a mission status. Its event list may run inside the
// step, so it reaches the level only through the step calls the registry hands it.
class ZBAnalitycsEventTrigger : public engine::Script {
    ZB_TYPE(ZBAnalitycsEventTrigger, engine::Script)
public:
    MissionStatus missionStatus = MissionStatus::Start;
    std::string statusName;
    bool needToSendAnalytic = true;
    ZBStepLevel* stepLevel = nullptr;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, missionStatus);
        ZB_FIELD(v, statusName);
        ZB_FIELD(v, needToSendAnalytic);
    }

    // Nothing without a level, or when needToSendAnalytic is off.
    void SendAnalytics();
};

#pragma once

#include <string>

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level/ZBRoundScores.h"

// Lets a level object's event list send a mission status through the level root.
class ZBAnalitycsEventTrigger : public engine::Script {
    ZB_TYPE(ZBAnalitycsEventTrigger, engine::Script)
public:
    MissionStatus missionStatus = MissionStatus::Start;
    std::string statusName;
    bool needToSendAnalytic = true;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, missionStatus);
        ZB_FIELD(v, statusName);
        ZB_FIELD(v, needToSendAnalytic);
    }

    // Nothing outside a level, or when needToSendAnalytic is off.
    void SendAnalytics();
};

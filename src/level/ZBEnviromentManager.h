#pragma once

#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// The level's bounds and world centre, and three designer event lists fired when a round is
// set up, when the run starts and when a round ends quickly.
class ZBEnviromentManager : public engine::Script {
    ZB_TYPE(ZBEnviromentManager, engine::Script)
public:
    engine::Vector3 minPosition;
    engine::Vector3 maxPosition;
    engine::Ref<engine::Transform> refWorldPoint;
    engine::EventList roundBeginEvents;
    engine::EventList restartEvents;
    engine::EventList roundEndEvents;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("minPosition", minPosition);
        v.Field("maxPosition", maxPosition);
        v.Field("refWorldPoint", refWorldPoint);
        v.Field("roundBeginEvents", roundBeginEvents);
        v.Field("restartEvents", restartEvents);
        v.Field("roundEndEvents", roundEndEvents);
    }

    // Where dialogs centre their text; the origin when no reference point is set.
    engine::Vector3 worldCenter() const;
    void Restart() { restartEvents.Invoke(); }
    void StartRun() { roundBeginEvents.Invoke(); }
    void OnQuickRoundEnded() { roundEndEvents.Invoke(); }
};

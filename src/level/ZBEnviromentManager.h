#pragma once

#include "board/BoardFwd.h"
#include "engine/core/Script.h"
#include <vector>

#include "engine/core/Transform.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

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
    std::vector<engine::Ref<ZBGround>> currentLevelGrounds;  // found by the last bounds update

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, minPosition);
        ZB_FIELD(v, maxPosition);
        ZB_FIELD(v, refWorldPoint);
        ZB_FIELD(v, roundBeginEvents);
        ZB_FIELD(v, restartEvents);
        ZB_FIELD(v, roundEndEvents);
    }

    // Where dialogs centre their text; the origin when no reference point is set.
    engine::Vector3 worldCenter() const;
    void Restart() { restartEvents.Invoke(); }
    void StartRun() { roundBeginEvents.Invoke(); }
    void OnQuickRoundEnded() { roundEndEvents.Invoke(); }

    // Every ground of the scene, inactive ones included, whose definition is walkable.
    static std::vector<ZBGround*> GetLevelGrounds();
    // Editor action "Update boundries": the box around the walkable grounds' colliders, with
    // the world centre at its middle. A level without walkable grounds keeps its old box.
    void UpdateBoundries();
};

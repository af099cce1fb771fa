#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The two obsolete values stay because level data may still hold them; they never play.
enum class ZBOnTimeEventType : int32_t { obsolete = 0, obsolete2 = 1, FullRoundTimer = 2, FullRoundEnd = 3, RoundIsSetted = 4 };

std::string_view ZBOnTimeEventTypeName(ZBOnTimeEventType type);

// One designer-wired event list raised at round set-up, at round end, or once the round's
// active time reaches timeToActive.
struct ZBOnTimeEvent {
    ZBOnTimeEventType type = ZBOnTimeEventType::FullRoundTimer;
    float timeToActive = 0.0f;  // seconds of active round time, FullRoundTimer only
    engine::EventList eventsToCall;
    bool alreadyPlayed = false;
    float height = 0.0f;  // editor layout only
    std::string label;    // editor caption only

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, type);
        ZB_FIELD(v, timeToActive);
        ZB_FIELD(v, eventsToCall);
        ZB_FIELD(v, alreadyPlayed);
        ZB_FIELD(v, height);
        ZB_FIELD(v, label);
    }

    void Reset() { alreadyPlayed = false; }
    // Reads the level root's fixedRoundActivetime; false without a level root.
    bool CanPlayOnCurrTime(const ZBStep& step) const;
    void PlayEvents(const engine::Object* context = nullptr);
};

// The level's timed round events. The level root calls it at round start, at the end of the
// round's set-up, at round end and in every fixed step that advances the active time.
class ZBEventsOverTimeMananger : public engine::Script {
    ZB_TYPE(ZBEventsOverTimeMananger, engine::Script)
public:
    std::vector<ZBOnTimeEvent> eventsPerTime;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, eventsPerTime); }

    void OnRoundStart();
    void OnRoundSetted();
    void OnRoundEnded();
    // The step length is not consulted: the time is the root's fixedRoundActivetime.
    void FixedTick(ZBStep& step);

private:
    void PlayAllOfType(ZBOnTimeEventType type);
};

/*
 * Plays designer-wired event lists at set moments of a round. Round start clears each entry's
 * played flag, the end of set-up and the end of the round play the entries of their own type, and
 * each fixed tick plays the timer entries whose time has come. The flag holds a timer entry back
 * until the next round start, so OnRoundStart has to run before the new round's ticks or the last
 * round's timers stay silent.
 */
#include "level_objects/ZBEventsOverTimeMananger.h"

#include <charconv>

#include "core/ZBStep.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBEventsOverTimeMananger);

std::string_view ZBOnTimeEventTypeName(ZBOnTimeEventType type) {
    switch (type) {
        case ZBOnTimeEventType::obsolete: return "obsolete";
        case ZBOnTimeEventType::obsolete2: return "obsolete2";
        case ZBOnTimeEventType::FullRoundTimer: return "FullRoundTimer";
        case ZBOnTimeEventType::FullRoundEnd: return "FullRoundEnd";
        case ZBOnTimeEventType::RoundIsSetted: return "RoundIsSetted";
    }
    return "";
}

bool ZBOnTimeEvent::CanPlayOnCurrTime(const ZBStep& step) const {
    // A step that jumps past the time still plays it: with timeToActive 2.5 and steps at 2.49 and
    // 2.51, the event plays at 2.51.
    return step.level && type == ZBOnTimeEventType::FullRoundTimer && !alreadyPlayed &&
           step.roundActiveTime >= timeToActive;
}

void ZBOnTimeEvent::PlayEvents(const engine::Object* context) {
    // Shortest text that reads back as the same float: "2.5", "10", "0.1".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), timeToActive);
    std::string message = "Playing event: ";
    message += ZBOnTimeEventTypeName(type);
    message += " on time: ";
    message.append(buffer, result.ptr);
    engine::Log::Info(message, context);
    // Set before the list runs, so a tick reached from inside it finds this timer already played.
    alreadyPlayed = true;
    eventsToCall.Invoke();
}

void ZBEventsOverTimeMananger::OnRoundStart() {
    for (ZBOnTimeEvent& e : eventsPerTime) e.Reset();
}

void ZBEventsOverTimeMananger::OnRoundSetted() { PlayAllOfType(ZBOnTimeEventType::RoundIsSetted); }

void ZBEventsOverTimeMananger::OnRoundEnded() { PlayAllOfType(ZBOnTimeEventType::FullRoundEnd); }

void ZBEventsOverTimeMananger::FixedTick(ZBStep& step) {
    // By index: an event list may add events to this manager while it plays.
    for (size_t i = 0; i < eventsPerTime.size(); ++i)
        if (eventsPerTime[i].CanPlayOnCurrTime(step)) eventsPerTime[i].PlayEvents(this);
}

// Set-up and end events ignore alreadyPlayed: each set-up and each end raises them again.
void ZBEventsOverTimeMananger::PlayAllOfType(ZBOnTimeEventType type) {
    for (size_t i = 0; i < eventsPerTime.size(); ++i)
        if (eventsPerTime[i].type == type) eventsPerTime[i].PlayEvents(this);
}

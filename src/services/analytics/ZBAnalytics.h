#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialize/JsonFwd.h"
#include "services/analytics/GameEvent.h"

class PlenwickSdk;

namespace QxAnalytics {
class IEventDispatcher;
}

// The game's analytics facade: one operation per kind of event. Each builds a GameEvent, dumps
// it to the log and hands it to the service wrapper, which exists from Init (after login) on.
class ZBAnalytics {
public:
    static constexpr std::string_view kEconomyEvent = "economyTransactions";
    static constexpr std::string_view kMissionEvent = "missions";
    static constexpr std::string_view kUiInteractionEvent = "uiInteraction";
    static constexpr std::string_view kTutorialEvent = "tutorial";
    static constexpr std::string_view kLevelUpEvent = "playerLevelUps";
    static constexpr std::string_view kSurveyEvent = "survey_response";

    // Option lists kept for callers.
    static constexpr std::array<std::string_view, 6> kMissionStatusOptions = {"start",      "power_unlock", "bonus",
                                                                              "high_score", "waypoint",     "exit"};
    static constexpr std::array<std::string_view, 4> kLevelResultOptions = {"success", "fail", "reset", "abandon"};
    static constexpr std::string_view kTutorialBegin = "begin";
    static constexpr std::string_view kTutorialComplete = "complete";

    // Fields in the order they are sent.
    struct MissionData {
        std::optional<std::string> biome_id;
        float high_score_attempt = 0.0f;
        float high_score_mission = 0.0f;
        int32_t mission_attempt = 0;
        float attempt_duration = 0.0f;  // seconds
        float mission_duration = 0.0f;  // seconds
        std::optional<std::string> mission_id;
        std::optional<std::string> mission_name;
        std::optional<std::string> powers_available;  // never filled: sent as null
        std::optional<std::string> status;
        std::optional<std::string> status_name;
    };
    struct LevelUpdData {
        int32_t newLevel = 0;
        float timeToLevelMinutes = 0.0f;
        float timeToLevelSeconds = 0.0f;
    };

    // In-process observers (tests, tools) hear every recorded event as game code wrote it,
    // before the wrapper converts it, whether or not Init has run. params mirrors the fields
    // as a JSON object in field order (null as null).
    struct Event {
        std::string name;
        const engine::Json& params;
        const GameEvent& event;
    };
    using Listener = std::function<void(const Event&)>;
    // The id is for RemoveListener; ids are never reused.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Starts the analytics side once per run; later calls do nothing. The id is not used.
    static void Init(std::string_view playerId);
    static bool IsInitialized();
    // The wrapper, null before Init.
    static PlenwickSdk* Sdk();

    // Builds the event sink of the wrapper Init makes; without one the wrapper drops events.
    // Set before Init (the application's start-up passes the event-hub dispatcher).
    using DispatcherFactory = std::function<std::unique_ptr<QxAnalytics::IEventDispatcher>()>;
    static void SetDispatcherFactory(DispatcherFactory factory);

    static void Mission(const MissionData& data);
    static void UiInteraction(std::string_view action, std::string_view location, std::string_view elementName,
                              std::string_view interactionType);
    // "economyTransactions" with "type" "SOURCE": the player received something.
    static void EconomyTransactionReceive(std::string_view context, std::string_view contextId,
                                          std::string_view itemName, std::string_view itemType, int amount,
                                          int newBalance);
    // The same with "type" "SINK": the player spent something.
    static void EconomyTransactionsSpend(std::string_view context, std::string_view contextId,
                                         std::string_view itemName, std::string_view itemType, int amount,
                                         int newBalance);
    static void TutorialStep(std::string_view stepId, std::string_view substepId, std::string_view status);
    static void LevelUpEvent(const LevelUpdData& data);
    // Nothing at all for an empty answer.
    static void SendChatData(std::string_view chatAnswer);

    // The common tail: dump to the log, listeners, then the wrapper (dropped before Init). An
    // event raised inside the level's fixed step reaches the wrapper after the step (at the
    // next frame's update or the next event outside it), so the step never reads the wall clock.
    static void RecordEvent(const GameEvent& event);
    static void FlushHeldEvents();
    // "[ZBAnalytics] name: \n" then a tab, key, ": ", value and a line break per field; a null
    // value writes nothing after ": ", not even the line break.
    static std::string Dump(const GameEvent& event);

    // Tests: forget the wrapper and the Init, so the next Init makes a new one.
    static void ResetForTests();
    // Tests of other modules that count saves and uploads: Init does nothing until the reset.
    static void DisableForTests();
};

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/serialize/JsonFwd.h"

// The game's analytics events. No analytics service is on this machine: an event goes to the
// listeners in this process (tests, tools) and to the log's debug level.
class ZBAnalytics {
public:
    static constexpr std::string_view kEconomyEvent = "economyTransactions";

    struct Event {
        std::string name;
        const engine::Json& params;  // an object, keys in the order sent
    };
    using Listener = std::function<void(const Event&)>;

    // The id is for RemoveListener; ids are never reused.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static void Record(std::string_view name, const engine::Json& params);

    // "economyTransactions" with "type" "SOURCE": the player received something.
    static void EconomyTransactionReceive(std::string_view context, std::string_view contextId,
                                          std::string_view itemName, std::string_view itemType, int amount,
                                          int newBalance);
    // The same with "type" "SINK": the player spent something.
    // "uiInteraction": the player pressed something on a screen.
    static void UiInteraction(std::string_view action, std::string_view location, std::string_view elementName,
                              std::string_view interactionType);
    static void EconomyTransactionsSpend(std::string_view context, std::string_view contextId,
                                         std::string_view itemName, std::string_view itemType, int amount,
                                         int newBalance);
};

#include "services/analytics/ZBAnalytics.h"

#include <map>
#include <string>
#include <utility>

#include "core/ZBDebug.h"
#include "engine/serialize/Json.h"

namespace {

struct Listeners {
    std::map<int, ZBAnalytics::Listener> byId;  // ordered: listeners hear events in the order they were added
    int nextId = 1;
};

Listeners& State() {
    static Listeners state;
    return state;
}

void EconomyTransaction(std::string_view type, std::string_view context, std::string_view contextId,
                        std::string_view itemName, std::string_view itemType, int amount, int newBalance) {
    engine::Json params = engine::Json::object();
    params["context"] = context;
    params["context_id"] = contextId;
    params["item_name"] = itemName;
    params["item_type"] = itemType;
    params["new_balance"] = newBalance;
    params["quantity"] = static_cast<float>(amount);
    params["type"] = type;
    ZBAnalytics::Record(ZBAnalytics::kEconomyEvent, params);
}

}  // namespace

int ZBAnalytics::AddListener(Listener listener) {
    Listeners& state = State();
    const int id = state.nextId++;
    state.byId.emplace(id, std::move(listener));
    return id;
}

void ZBAnalytics::RemoveListener(int id) { State().byId.erase(id); }

void ZBAnalytics::Record(std::string_view name, const engine::Json& params) {
    ZBDebug::New("ZBAnalytics").Debug(std::string(name) + " " + params.dump());
    const Event event{std::string(name), params};
    // A copy: a listener may remove itself.
    const std::map<int, Listener> listeners = State().byId;
    for (const auto& [id, listener] : listeners)
        if (listener) listener(event);
}

void ZBAnalytics::EconomyTransactionReceive(std::string_view context, std::string_view contextId,
                                            std::string_view itemName, std::string_view itemType, int amount,
                                            int newBalance) {
    EconomyTransaction("SOURCE", context, contextId, itemName, itemType, amount, newBalance);
}

void ZBAnalytics::EconomyTransactionsSpend(std::string_view context, std::string_view contextId,
                                           std::string_view itemName, std::string_view itemType, int amount,
                                           int newBalance) {
    EconomyTransaction("SINK", context, contextId, itemName, itemType, amount, newBalance);
}

void ZBAnalytics::UiInteraction(std::string_view action, std::string_view location, std::string_view elementName,
                                std::string_view interactionType) {
    engine::Json params = engine::Json::object();
    params["ui_action"] = action;
    params["ui_location"] = location;
    params["ui_name"] = elementName;
    params["ui_type"] = interactionType;
    Record("uiInteraction", params);
}

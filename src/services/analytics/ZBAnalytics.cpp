/*
 * Turns typed game calls (missions, purchases, tutorial steps and so on) into named GameEvents and
 * passes them through RecordEvent, which logs a dump, tells the listeners, and then sends the
 * event to the SDK wrapper or holds it while a fixed step runs. All state sits in one Facade. Init
 * builds the wrapper and hooks FlushHeldEvents to the update and quit streams, so the dispatcher
 * factory has to be set before it. Nothing locks, so the calls must share one thread.
 */
#include "services/analytics/QxAnalyticsDebugger.h"
#include "services/analytics/ZBAnalytics.h"

#include <charconv>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ZBDebug.h"
#include "core/ZBTime.h"
#include "engine/serialize/Json.h"
#include "profile/ZBPlayerProfile.h"
#include "services/analytics/IEventDispatcher.h"
#include "services/analytics/PlenwickSdk.h"
#include "services/analytics/ZBMainThreadDispatcher.h"

using QxAnalytics::FieldValue;

namespace {

// Before Init, plenwickSdk is null while listeners already work. After DisableForTests,
// initialized is true with plenwickSdk still null, so test the pointer, not the flag, before
// sending.
struct Facade {
    std::unique_ptr<PlenwickSdk> plenwickSdk;
    // Raised inside the level's fixed step: handed on after it, since the common fields read
    // the wall clock (play time, event time), which the step must never do.
    std::vector<GameEvent> held;
    engine::ui::UiEvent<float>::Id flushId = 0;
    engine::ui::UiEvent<>::Id quitFlushId = 0;
    bool initialized = false;
    ZBAnalytics::DispatcherFactory dispatcherFactory;
    std::map<int, ZBAnalytics::Listener> listeners;  // ordered: heard in the order they were added
    // Starts at 1 and only grows, so 0 is never a listener's id.
    int nextListenerId = 1;
};

// Never destroyed: the wrapper it holds lives for the run, and tearing it down during the
// process's exit would reach statics already gone. The quit stream has done the last work.
Facade& State() {
    // Built on the first call, so code that runs during static initialisation can already add a
    // listener or set the factory.
    static auto* state = new Facade();
    return *state;
}

// Indentation of the dump, by depth.
constexpr std::string_view kPrefixes[] = {"", "\t", "\t\t", "\t\t\t", "\t\t\t\t"};

// Keeps float and double apart so each gets its own shortest digits: 0.1f prints "0.1", not the
// longer digits of its double value. The longest double needs 24 characters, so 32 are enough.
template <class T>
std::string Shortest(T v) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Text for the log dump. The visitor needs an overload for each type FieldValue can hold, and a
// type added there needs one here and a matching case in ToJson's conversion.
std::string ValueText(const FieldValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(float v) const { return Shortest(v); }
        std::string operator()(double v) const { return Shortest(v); }
    };
    return std::visit(Visitor{}, value);
}

// Unlike ValueText, this keeps the type: a number stays a JSON number and a bool a JSON bool, so
// listeners can compare values without parsing text.
engine::Json ToJson(const FieldValue& value) {
    return std::visit(
        [](const auto& v) -> engine::Json {
            // v arrives as a const reference, so decay strips that before the comparison.
            // monostate has no JSON form of its own and becomes null.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                return nullptr;
            else
                return v;
        },
        value);
}

// Shared by both economy calls. Amount goes out as given, with no sign change: spending 50 is
// "quantity" 50 with "type" "SINK", so callers pass a positive amount both ways. newBalance is the
// balance after the transaction, and it is not checked against amount.
void EconomyTransaction(std::string_view type, std::string_view context, std::string_view contextId,
                        std::string_view itemName, std::string_view itemType, int amount, int newBalance) {
    GameEvent event{std::string(ZBAnalytics::kEconomyEvent)};
    event.AddParam("context", std::string(context));
    event.AddParam("context_id", std::string(contextId));
    event.AddParam("item_name", std::string(itemName));
    event.AddParam("item_type", std::string(itemType));
    event.AddParam("new_balance", static_cast<int32_t>(newBalance));
    // Sent as a float, while new_balance stays an integer. Whole amounts above 16777216 may be
    // rounded.
    event.AddParam("quantity", static_cast<float>(amount));
    event.AddParam("type", std::string(type));
    ZBAnalytics::RecordEvent(event);
}

}  // namespace

int ZBAnalytics::AddListener(Listener listener) {
    Facade& state = State();
    const int id = state.nextListenerId++;
    state.listeners.emplace(id, std::move(listener));
    return id;
}

// An unknown or already removed id erases nothing.
void ZBAnalytics::RemoveListener(int id) { State().listeners.erase(id); }

void ZBAnalytics::SetDispatcherFactory(DispatcherFactory factory) { State().dispatcherFactory = std::move(factory); }

void ZBAnalytics::Init(std::string_view /*playerId*/) {
    Facade& state = State();
    if (state.initialized) return;
    // Set before the work below, so an Init reached again from the profile, the factory or the
    // wrapper returns at once instead of building a second wrapper.
    state.initialized = true;
    ZBPlayerProfile::TryGet();
    ZBMainThreadDispatcher::Launch();
    // Without a factory the wrapper is still made, with a null dispatcher.
    std::unique_ptr<QxAnalytics::IEventDispatcher> dispatcher =
        state.dispatcherFactory ? state.dispatcherFactory() : nullptr;
    state.plenwickSdk = std::make_unique<PlenwickSdk>(std::move(dispatcher));
    // The streams are static, so subscribing works even where Launch made no component. The ids
    // are kept for ResetForTests.
    state.flushId = ZBMainThreadDispatcher::UpdateStream().AddListener([](float) { FlushHeldEvents(); });
    // What the last step raised still goes when the run ends there.
    state.quitFlushId = ZBMainThreadDispatcher::QuitStream().AddListener([] { FlushHeldEvents(); });
}

// Sends what fixed steps left behind, oldest first. Called inside a step it does nothing and the
// events stay held for a later call.
void ZBAnalytics::FlushHeldEvents() {
    Facade& state = State();
    if (state.held.empty() || ZBTime::InFixedStep()) return;
    std::vector<GameEvent> held;
    // Emptied before sending, so an event recorded during SendEvent cannot change the vector being
    // walked, and a nested flush does not send these again.
    held.swap(state.held);
    if (!state.plenwickSdk) return;
    for (const GameEvent& event : held) state.plenwickSdk->SendEvent(event.name, event.values);
}

// The reset drops any wrapper, then the raised flag makes Init return early. Events are still
// dumped and heard by listeners but go no further.
void ZBAnalytics::DisableForTests() {
    ResetForTests();
    State().initialized = true;
}

bool ZBAnalytics::IsInitialized() { return State().initialized; }

PlenwickSdk* ZBAnalytics::Sdk() { return State().plenwickSdk.get(); }

// Held events are discarded, not sent. Listeners stay subscribed and ids keep counting, so a test
// removes its own. The factory is cleared too and must be set again before the next Init if events
// are to reach a dispatcher.
void ZBAnalytics::ResetForTests() {
    Facade& state = State();
    ZBMainThreadDispatcher::UpdateStream().RemoveListener(state.flushId);
    ZBMainThreadDispatcher::QuitStream().RemoveListener(state.quitFlushId);
    state.held.clear();
    // The inspector must not keep the library that goes now.
    if (QxAnalytics::QxAnalyticsDebugger::Existing()) QxAnalytics::QxAnalyticsDebugger::SetApi(nullptr, nullptr);
    state.plenwickSdk.reset();
    state.initialized = false;
    state.dispatcherFactory = nullptr;
}

// ---- Events ----

void ZBAnalytics::Mission(const MissionData& data) {
    GameEvent event{std::string(kMissionEvent)};
    event.SetNonEmpty("biome_id", data.biome_id);
    event.Set("high_score_attempt", data.high_score_attempt);
    event.Set("high_score_mission", data.high_score_mission);
    event.SetNonZero("mission_attempt", data.mission_attempt);
    event.Set("attempt_duration", data.attempt_duration);
    event.Set("mission_duration", data.mission_duration);
    event.SetNonEmpty("mission_id", data.mission_id);
    event.SetNonEmpty("mission_name", data.mission_name);
    event.Set("powers_available", data.powers_available);
    event.SetNonEmpty("status", data.status);
    bool knownStatus = false;
    // The match is exact and case-sensitive: "start" keeps its status_name, while "Start" or a
    // missing status sends an empty one.
    for (std::string_view option : kMissionStatusOptions) knownStatus |= data.status && *data.status == option;
    // A name under an unknown status would be read as that status's name.
    if (knownStatus)
        event.SetNonEmpty("status_name", data.status_name);
    else
        event.Set("status_name", std::optional<std::string>(""));
    RecordEvent(event);
}

void ZBAnalytics::UiInteraction(std::string_view action, std::string_view location, std::string_view elementName,
                                std::string_view interactionType) {
    GameEvent event{std::string(kUiInteractionEvent)};
    event.AddParam("UIAction", std::string(action));
    event.AddParam("UILocation", std::string(location));
    event.AddParam("UIName", std::string(elementName));
    event.AddParam("UIType", std::string(interactionType));
    RecordEvent(event);
}

// Both public economy calls differ just in the type text they pass on.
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

void ZBAnalytics::TutorialStep(std::string_view stepId, std::string_view substepId, std::string_view status) {
    GameEvent event{std::string(kTutorialEvent)};
    event.AddParam("tutorial_step_id", std::string(stepId));
    event.AddParam("tutorial_substep_id", std::string(substepId));
    event.AddParam("status", std::string(status));
    RecordEvent(event);
}

// Minutes and seconds go out as the caller filled them; neither is worked out from the other.
void ZBAnalytics::LevelUpEvent(const LevelUpdData& data) {
    GameEvent event{std::string(kLevelUpEvent)};
    event.AddParam("new_level", data.newLevel);
    event.AddParam("time_to_level_minutes", data.timeToLevelMinutes);
    event.AddParam("time_to_level_seconds", data.timeToLevelSeconds);
    RecordEvent(event);
}

void ZBAnalytics::SendChatData(std::string_view chatAnswer) {
    if (chatAnswer.empty()) return;
    GameEvent event{std::string(kSurveyEvent)};
    event.AddParam("response", std::string(chatAnswer));
    RecordEvent(event);
}

// Fields {a: null, b: 2} give "\ta: \tb: 2\n" after the heading, since a null field skips its line
// break.
std::string ZBAnalytics::Dump(const GameEvent& event) {
    std::string dump = "[ZBAnalytics] " + event.name + ": \n";
    for (const auto& [key, value] : event.values) {
        dump += kPrefixes[1];
        dump += key;
        dump += ": ";
        if (QxAnalytics::IsNull(value)) continue;
        dump += ValueText(value);
        dump += '\n';
    }
    return dump;
}

// The steps run in a fixed order: log, listeners, wrapper. Listeners hear an event at once even
// inside a fixed step, while the wrapper gets it later.
void ZBAnalytics::RecordEvent(const GameEvent& event) {
    ZBDebug::Emit(ZBDebug::Level::Information, Dump(event));
    Facade& state = State();
    if (!state.listeners.empty()) {
        // Built only when somebody listens, so an event without listeners costs no JSON.
        engine::Json params = engine::Json::object();
        for (const auto& [key, value] : event.values) params[key] = ToJson(value);
        // params and event are references to objects that end with this call. A listener that
        // wants to keep them must copy them.
        const Event heard{event.name, params, event};
        // A copy: a listener may remove itself.
        const std::map<int, Listener> listeners = state.listeners;
        for (const auto& [id, listener] : listeners)
            if (listener) listener(heard);
    }
    // Before Init there is no wrapper: the event ends with its dump.
    if (!state.plenwickSdk) return;
    if (ZBTime::InFixedStep()) {
        // Stores a copy, because the caller's event is gone by the time the step ends.
        state.held.push_back(event);
        return;
    }
    // If A and B were raised in a step and C comes after it, before the next update, this sends A
    // and B ahead of C.
    FlushHeldEvents();  // the order of events is kept
    state.plenwickSdk->SendEvent(event.name, event.values);
}

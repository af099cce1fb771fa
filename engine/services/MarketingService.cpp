/*
 * Keeps what the game asks of the marketing service in one process-wide State, which the setters
 * fill and the getters read back. Start opens the way for Track, which discards events until then.
 * Settings is separate from the app id and key: it holds what Configure or the environment gave,
 * and the caller has to pass the values on through one of the SetAppIdFor methods.
 */
#include "engine/services/MarketingService.h"

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

struct State {
    std::optional<MarketingSettings> settings;
    std::string platform;
    bool socketHelper = false;
    std::string appVersion;
    std::string appId;
    std::string appKey;
    bool developmentMode = false;
    std::string userId;
    int startCalls = 0;
    std::vector<MarketingService::TrackedEvent> tracked;
    ui::UiEvent<> inboxChanged;
    ui::UiEvent<bool> forceContentUpdate;
};

State& S() {
    static State state;
    return state;
}

// An unset variable and an empty one both come back as an empty string, as a null pointer must not
// reach std::string.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

MarketingSettings MarketingSettings::FromEnvironment() {
    MarketingSettings settings;
    settings.appId = Env("ZB_MARKETING_APP_ID");
    settings.productionKey = Env("ZB_MARKETING_PRODUCTION_KEY");
    settings.developmentKey = Env("ZB_MARKETING_DEVELOPMENT_KEY");
#ifdef NDEBUG
    settings.developmentBuild = false;
#endif
    // A non-empty variable overrides the build's default in both directions; only the exact text 0
    // turns development off.
    if (const std::string dev = Env("ZB_MARKETING_DEVELOPMENT"); !dev.empty()) settings.developmentBuild = dev != "0";
    return settings;
}

void MarketingService::Configure(const MarketingSettings& settings) { S().settings = settings; }

const MarketingSettings& MarketingService::Settings() {
    State& s = S();
    // Read once and kept: later changes to the environment are not seen until Reset.
    if (!s.settings) s.settings = MarketingSettings::FromEnvironment();
    return *s.settings;
}

void MarketingService::SelectPlatform(std::string_view platform) { S().platform = platform; }
void MarketingService::SetUpSocketHelper() { S().socketHelper = true; }
void MarketingService::SetAppVersion(std::string_view version) { S().appVersion = version; }

// Shares appId and appKey with the production variant, so the last call of the two wins.
// developmentMode records which it was and is independent of settings.developmentBuild.
void MarketingService::SetAppIdForDevelopmentMode(std::string_view appId, std::string_view key) {
    State& s = S();
    s.appId = appId;
    s.appKey = key;
    s.developmentMode = true;
}

void MarketingService::SetAppIdForProductionMode(std::string_view appId, std::string_view key) {
    State& s = S();
    s.appId = appId;
    s.appKey = key;
    s.developmentMode = false;
}

ui::UiEvent<>& MarketingService::InboxChanged() { return S().inboxChanged; }
ui::UiEvent<bool>& MarketingService::InboxForceContentUpdate() { return S().forceContentUpdate; }

// May be called again: the count goes up and the newest user id replaces the old one.
void MarketingService::Start(std::string_view userId) {
    State& s = S();
    s.userId = userId;
    ++s.startCalls;
}

bool MarketingService::HasStarted() { return S().startCalls > 0; }

void MarketingService::Track(std::string_view name, double value, std::string_view info, Parameters parameters) {
    State& s = S();
    if (s.startCalls == 0) return;
    // The views are copied into strings, so the caller's text need not outlive the call.
    s.tracked.push_back({std::string(name), value, std::string(info), std::move(parameters)});
}

const std::string& MarketingService::Platform() { return S().platform; }
bool MarketingService::SocketHelperSet() { return S().socketHelper; }
const std::string& MarketingService::AppVersion() { return S().appVersion; }
const std::string& MarketingService::AppId() { return S().appId; }
const std::string& MarketingService::AppKey() { return S().appKey; }
bool MarketingService::DevelopmentMode() { return S().developmentMode; }
const std::string& MarketingService::UserId() { return S().userId; }
int MarketingService::StartCalls() { return S().startCalls; }
const std::vector<MarketingService::TrackedEvent>& MarketingService::Tracked() { return S().tracked; }

void MarketingService::Reset() { S() = State(); }

}  // namespace engine

/*
 * Builds the hub and spool settings from environment variables, then derives the host name, the
 * request URL and a log line from them. FromEnvironment starts with the struct's defaults and
 * replaces one only when its variable holds usable text. Configured decides between hub and spool,
 * so Describe and the missing-variable warning both follow its answer.
 */
#include "engine/services/EventHubSettings.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

// An unset variable and one set to nothing both come back as empty text. The null test is needed
// because a std::string may not be built from a null pointer.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A positive whole number from the environment, or the default with a warning naming the variable.
template <typename Number>
void ReadNumber(const char* name, Number& into) {
    const std::string text = Env(name);
    if (text.empty()) return;
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "30s" parses as 30 but stops before the s, so the
    // default stays. Out-of-range numbers come back through ec, and zero is refused by the last
    // test.
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) {
        Log::Warning(std::string("Event hub settings: ") + name + ": expected a positive whole number, got '" + text +
                     "'; keeping " + std::to_string(into));
        return;
    }
    into = value;
}

}  // namespace

EventHubSettings EventHubSettings::FromEnvironment() {
    EventHubSettings settings;
    settings.namespaceName = Env("ZB_EVENT_HUB_NAMESPACE");
    // An empty suffix must not replace the default, or Host would end in a bare dot.
    if (std::string suffix = Env("ZB_EVENT_HUB_HOST_SUFFIX"); !suffix.empty()) settings.hostSuffix = suffix;
    settings.hubName = Env("ZB_EVENT_HUB_NAME");
    if (std::string keyName = Env("ZB_EVENT_HUB_KEY_NAME"); !keyName.empty()) settings.keyName = keyName;
    settings.key = Env("ZB_EVENT_HUB_KEY");
    settings.baseUrl = Env("ZB_EVENT_HUB_URL");
    settings.caFile = Env("ZB_EVENT_HUB_CA_FILE");
    ReadNumber("ZB_EVENT_HUB_CONNECT_TIMEOUT_MS", settings.connectTimeoutMs);
    ReadNumber("ZB_EVENT_HUB_TIMEOUT_MS", settings.requestTimeoutMs);
    settings.spoolPath = Env("ZB_ANALYTICS_SPOOL");
    if (settings.spoolPath.empty()) settings.spoolPath = DefaultSpoolPath();
    ReadNumber("ZB_ANALYTICS_SPOOL_MAX_BYTES", settings.spoolMaxBytes);

    // Nothing set at all is the ordinary offline case and passes silently. One or two of the three
    // set looks like a mistake, so the warning lists the ones still empty.
    const bool partly = !settings.namespaceName.empty() || !settings.hubName.empty() || !settings.key.empty();
    if (partly && !settings.Configured()) {
        std::string missing;
        if (settings.namespaceName.empty()) missing += " ZB_EVENT_HUB_NAMESPACE";
        if (settings.hubName.empty()) missing += " ZB_EVENT_HUB_NAME";
        if (settings.key.empty()) missing += " ZB_EVENT_HUB_KEY";
        Log::Warning("Event hub settings: missing" + missing + "; analytics stay in the offline spool");
    }
    return settings;
}

std::string EventHubSettings::DefaultSpoolPath() {
    namespace fs = std::filesystem;
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return (fs::path(xdg) / "zb/analytics/spool.jsonl").string();
    if (std::string home = Env("HOME"); !home.empty())
        return (fs::path(home) / ".local/share/zb/analytics/spool.jsonl").string();
    // With neither folder variable usable, the spool is a relative path and lands in the process's
    // working directory.
    return "zb-analytics-spool.jsonl";
}

std::string EventHubSettings::Host() const { return namespaceName + "." + hostSuffix; }

// A base URL replaces the scheme and host only; the hub name and query are still added. Trailing
// slashes are stripped first so the path never starts with a double slash.
std::string EventHubSettings::Url() const {
    std::string base = baseUrl.empty() ? "https://" + Host() : baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + hubName + "/messages?timeout=60&api-version=2014-01";
}

std::string EventHubSettings::Describe() const {
    if (!Configured()) return "offline, no event hub configured; batches go to the spool " + spoolPath;
    return "event hub '" + hubName + "' on " + Host() + (baseUrl.empty() ? "" : " via " + baseUrl) + " (key name " +
           keyName + ")";
}

}  // namespace engine

/*
 * Checks how hub settings are built from environment variables, which sender the factory picks for
 * them, and that the key stays out of the log. Tests that call FromEnvironment first put their
 * variables in place through a ScopedEnv, which restores the old values when it leaves scope. A
 * LogCapture is made before the calls whose messages are counted. The last two tests go further
 * and drive real senders through Send and Poll, one writing to a spool file and one failing to
 * connect.
 */
#include "engine/services/EventHubSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/services/EventHubSenderFactory.h"
#include "engine/services/EventSpool.h"
#include "engine/services/HttpEventHubSender.h"

namespace engine {
namespace {

constexpr const char* kKey = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";

// Sets variables for one test and puts the old values back.
class ScopedEnv {
public:
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            // An empty optional means the variable did not exist before, so it is unset again
            // rather than left as an empty string.
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const char* value) {
        // Only the first Set of a name saves the old value. The spool folder test sets
        // XDG_DATA_HOME twice; saving again there would make "/data/home" the value to restore.
        if (!saved_.count(name)) {
            // The text is copied into a std::string before setenv runs, because the pointer from
            // getenv may not stay valid once the variable changes.
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(EventHubSettings, ReadsTheEnvironment) {
    ScopedEnv env;
    env.Set("ZB_EVENT_HUB_NAMESPACE", "studio-ns");
    env.Set("ZB_EVENT_HUB_NAME", "game-events");
    env.Set("ZB_EVENT_HUB_KEY", kKey);
    env.Set("ZB_EVENT_HUB_CONNECT_TIMEOUT_MS", "1500");
    env.Set("ZB_ANALYTICS_SPOOL", "/tmp/somewhere/spool.jsonl");
    env.Set("ZB_ANALYTICS_SPOOL_MAX_BYTES", "65536");
    const EventHubSettings settings = EventHubSettings::FromEnvironment();
    EXPECT_TRUE(settings.Configured());
    // This test sets no variable for the key name, so the expected value is the default, as is the
    // 30000 ms request timeout below.
    EXPECT_EQ(settings.keyName, "ReadWrite");
    EXPECT_EQ(settings.Host(), "studio-ns.servicebus.windows.net");
    EXPECT_EQ(settings.Url(),
              "https://studio-ns.servicebus.windows.net/game-events/messages?timeout=60&api-version=2014-01");
    EXPECT_EQ(settings.connectTimeoutMs, 1500);
    EXPECT_EQ(settings.requestTimeoutMs, 30000);
    EXPECT_EQ(settings.spoolPath, "/tmp/somewhere/spool.jsonl");
    EXPECT_EQ(settings.spoolMaxBytes, 65536u);

    // The base URL replaces only the scheme and host of Url(), and its trailing slash is not
    // doubled. Host() still joins the namespace and the suffix, so the two can name different
    // machines.
    env.Set("ZB_EVENT_HUB_URL", "https://127.0.0.1:4443/");
    env.Set("ZB_EVENT_HUB_HOST_SUFFIX", "servicebus.chinacloudapi.cn");
    const EventHubSettings local = EventHubSettings::FromEnvironment();
    EXPECT_EQ(local.Url(), "https://127.0.0.1:4443/game-events/messages?timeout=60&api-version=2014-01");
    EXPECT_EQ(local.Host(), "studio-ns.servicebus.chinacloudapi.cn");
}

TEST(EventHubSettings, NeedsNamespaceHubAndKeyToBeConfigured) {
    struct Case {
        const char* ns;
        const char* hub;
        const char* key;
        bool configured;
        const char* warned;  // a partial configuration names what it lacks; none at all is quiet
    };
    // The semicolon in the expected text matters: ZB_EVENT_HUB_NAME is also the start of
    // ZB_EVENT_HUB_NAMESPACE, and without it a warning about the wrong variable would match.
    const Case cases[] = {
        {"ns", "hub", kKey, true, nullptr},
        {nullptr, "hub", kKey, false, "missing ZB_EVENT_HUB_NAMESPACE;"},
        {"ns", nullptr, kKey, false, "missing ZB_EVENT_HUB_NAME;"},
        {"ns", "hub", nullptr, false, "missing ZB_EVENT_HUB_KEY;"},
        {nullptr, nullptr, nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        ScopedEnv env;
        // A null value unsets the variable, so one already present in the developer's shell cannot
        // fill the gap being tested.
        env.Set("ZB_EVENT_HUB_NAMESPACE", c.ns);
        env.Set("ZB_EVENT_HUB_NAME", c.hub);
        env.Set("ZB_EVENT_HUB_KEY", c.key);
        LogCapture log;
        EXPECT_EQ(EventHubSettings::FromEnvironment().Configured(), c.configured)
            << (c.ns ? c.ns : "-") << " " << (c.hub ? c.hub : "-") << " " << (c.key ? "key" : "-");
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1 : 0);
        if (c.warned) {
            EXPECT_TRUE(log.Contains(c.warned)) << c.warned;
        }
    }
}

TEST(EventHubSettings, SpoolDefaultsToTheUsersDataFolder) {
    ScopedEnv env;
    env.Set("ZB_ANALYTICS_SPOOL", nullptr);
    env.Set("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(EventHubSettings::FromEnvironment().spoolPath, "/data/home/zb/analytics/spool.jsonl");
    // A relative XDG_DATA_HOME falls through to HOME plus .local/share, so the path never depends
    // on the working directory.
    env.Set("XDG_DATA_HOME", "relative/is/ignored");
    env.Set("HOME", "/home/player");
    EXPECT_EQ(EventHubSettings::FromEnvironment().spoolPath, "/home/player/.local/share/zb/analytics/spool.jsonl");
}

TEST(EventHubSettings, PickTheSpoolUnlessAHubIsConfigured) {
    // No namespace, hub or key is set yet, which is what makes the factory fall back to the spool.
    EventHubSettings settings;
    settings.spoolPath = testing::TempDir() + "picked/spool.jsonl";
    std::filesystem::remove(settings.spoolPath);  // a repeat in the same process starts afresh
    LogCapture log;
    std::unique_ptr<EventHubSender> offline = MakeEventHubSender(settings);
    ASSERT_NE(dynamic_cast<SpoolEventHubSender*>(offline.get()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Info, "offline"), 1);
    offline->Send(R"([{"Body":"1"}])", nullptr);
    offline->Poll();
    // A second EventSpool on the same path shows that the record reached the file. The batch's
    // array brackets are gone: one record is kept, as its bare object.
    EXPECT_EQ(EventSpool(settings.spoolPath, 1 << 20).Read(), std::vector<std::string>{R"({"Body":"1"})"});

    settings.namespaceName = "ns";
    settings.hubName = "hub";
    settings.key = kKey;
    // The temporary sender lives until the end of this statement, so the cast pointer may be
    // compared with null here but not kept.
    EXPECT_NE(dynamic_cast<HttpEventHubSender*>(MakeEventHubSender(settings).get()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Info, "event hub 'hub' on ns.servicebus.windows.net"), 1);
    for (const LogEntry& entry : log.Entries()) EXPECT_EQ(entry.message.find(kKey), std::string::npos);
}

TEST(EventHubSettings, NeverLogsTheKeyOrAToken) {
    ScopedEnv env;
    env.Set("ZB_EVENT_HUB_NAMESPACE", "ns");
    env.Set("ZB_EVENT_HUB_KEY", kKey);
    // A value that is not a number draws a warning and leaves the default in place.
    env.Set("ZB_EVENT_HUB_TIMEOUT_MS", "soon");
    LogCapture log;
    EventHubSettings settings = EventHubSettings::FromEnvironment();
    EXPECT_EQ(log.Count(LogLevel::Warning, "ZB_EVENT_HUB_NAME"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "ZB_EVENT_HUB_TIMEOUT_MS"), 1);
    EXPECT_EQ(settings.requestTimeoutMs, 30000);

    // A failed send logs what went wrong, never the Authorization header.
    settings.hubName = "hub";
    settings.baseUrl = "https://127.0.0.1:1";
    settings.connectTimeoutMs = 500;
    // Clears the two configuration warnings, so what follows looks only at messages from the send
    // onward.
    log.Clear();
    HttpEventHubSender sender(settings);
    bool done = false;
    sender.Send("[]", [&](const EventHubAnswer&) { done = true; });
    // The loop has no deadline of its own. It relies on the sender calling back for a failed
    // connection too, which the 500 ms connect timeout keeps short.
    while (!done) {
        sender.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "127.0.0.1"), 1);
    const std::string describe = settings.Describe();
    EXPECT_EQ(describe.find(kKey), std::string::npos);
    for (const LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(kKey), std::string::npos) << entry.message;
        // "sig=" introduces the signature in a token's text, so finding it would mean that a token
        // was logged.
        EXPECT_EQ(entry.message.find("sig="), std::string::npos) << entry.message;
    }
}

}  // namespace
}  // namespace engine

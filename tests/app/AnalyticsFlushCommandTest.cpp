/*
 * Runs the zb program's "analytics flush" as a child process against a spool file that each test
 * fills first, then checks the exit status, both output streams and what is left in the spool. The
 * parent and the child share state through environment variables: one names the spool, and
 * HubEnvironment sets those that point the child at a FakeEventHub. The spool must be filled and
 * the hub's variables set before RunZb starts the child. Tests that need the hub are skipped when
 * it cannot run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/EventSpool.h"
#include "support/FakeEventHub.h"
#include "support/ZbProcess.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// The hub's variables for the child zb, removed again when the test ends.
class HubEnvironment {
public:
    // setenv copies each value, so the settings may be a temporary that dies after this call. The
    // last argument, 1, replaces a value already set.
    explicit HubEnvironment(const engine::EventHubSettings& settings) {
        ::setenv("ZB_EVENT_HUB_NAMESPACE", settings.namespaceName.c_str(), 1);
        ::setenv("ZB_EVENT_HUB_NAME", settings.hubName.c_str(), 1);
        ::setenv("ZB_EVENT_HUB_KEY", settings.key.c_str(), 1);
        ::setenv("ZB_EVENT_HUB_URL", settings.baseUrl.c_str(), 1);
        ::setenv("ZB_EVENT_HUB_CA_FILE", settings.caFile.c_str(), 1);
    }
    // Unsets the names rather than restoring them, so a value set before the test is lost.
    ~HubEnvironment() {
        for (const char* name : {"ZB_EVENT_HUB_NAMESPACE", "ZB_EVENT_HUB_NAME", "ZB_EVENT_HUB_KEY", "ZB_EVENT_HUB_URL",
                                 "ZB_EVENT_HUB_CA_FILE"})
            ::unsetenv(name);
    }
};

// The variable must be set: getenv gives null otherwise, and a std::string cannot be built from
// null.
std::string SpoolPath() { return std::getenv("ZB_ANALYTICS_SPOOL"); }

TEST(AnalyticsFlushCommand, WithoutAHubSaysSoAndKeepsTheSpool) {
    engine::EventSpool spool(SpoolPath(), 1 << 20);
    // Records left by an earlier test would change the counts; removing a file that does not exist
    // is no error.
    fs::remove(SpoolPath());
    ASSERT_TRUE(spool.Append({"{\"Body\":\"1\"}", "{\"Body\":\"2\"}"}));
    const ZbResult result = RunZb({"analytics", "flush"}, 120);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.FirstErrorLine().rfind("zb: no event hub is configured", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("2 records stay in " + SpoolPath()), std::string::npos) << result.err;
    EXPECT_EQ(spool.Read().size(), 2u);
    EXPECT_EQ(RunZb({"analytics", "send"}, 120).exitCode, 2);
}

TEST(AnalyticsFlushCommand, SendsTheSpoolToTheConfiguredHub) {
    FakeEventHub hub;
    if (!hub.Running()) GTEST_SKIP() << "no loopback TLS hub: " << hub.Error();
    engine::EventSpool spool(SpoolPath(), 1 << 20);
    fs::remove(SpoolPath());
    ASSERT_TRUE(spool.Append({"{\"Body\":\"1\"}", "{\"Body\":\"2\"}", "{\"Body\":\"3\"}"}));
    HubEnvironment env(hub.Settings());
    const ZbResult result = RunZb({"analytics", "flush"}, 120);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("sent 3 records in 1 batches"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("0 kept"), std::string::npos) << result.out;
    ASSERT_EQ(hub.Accepted().size(), 1u);
    EXPECT_EQ(hub.Accepted()[0], R"([{"Body":"1"},{"Body":"2"},{"Body":"3"}])");
    EXPECT_TRUE(spool.Read().empty());
    EXPECT_EQ(result.out.find(hub.Settings().key), std::string::npos);
    EXPECT_EQ(result.err.find(hub.Settings().key), std::string::npos);
}

// The summary accounts for every line: sent, dropped (a record the hub refuses alone, a line
// that is no record) or kept with the reason (a busy hub); a CRLF line is a record.
TEST(AnalyticsFlushCommand, CountsWhatItSentDroppedAndKept) {
    FakeEventHub hub;
    if (!hub.Running()) GTEST_SKIP() << "no loopback TLS hub: " << hub.Error();
    engine::EventSpool spool(SpoolPath(), 1 << 20);
    fs::remove(SpoolPath());
    ASSERT_TRUE(spool.Append({"{\"Body\":\"1\"}", "{\"Body\":\"bad\"}", "{\"Body\":\"3\"}", "{\"Body\":\"4\"}"}));
    std::ofstream(SpoolPath(), std::ios::binary | std::ios::app) << "{\"Body\":\"\x01\x02\"}\n{\"Body\":\"5\"}\r\n";
    // All five readable records are refused while "bad" is among them, then split: 1 and bad, and
    // 3, 4 and 5. Refusals leave the scripted answers unused, so 201 goes to record 1 and 503 to
    // the last three.
    hub.Refuse("bad", 400);
    hub.Script({FakeEventHub::Kind::Status, 201});  // 1, once the bad record's halves are apart
    hub.Script({FakeEventHub::Kind::Status, 503});  // 3, 4 and 5
    HubEnvironment env(hub.Settings());
    const engine::LogCapture log;
    const ZbResult result = RunZb({"analytics", "flush"}, 120);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "answered 400 for a single record of 14 bytes; dropped it"), 1);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.out.find("sent 1 records in 1 batches"), std::string::npos) << result.out;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "line 5 holds binary bytes"), 1);
    // Six lines in all: 1 sent, 2 dropped, 3 kept.
    EXPECT_NE(result.out.find("dropped 2 (1 refused as malformed, 0 too large, 1 unreadable lines); 3 kept in " +
                              SpoolPath()),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.err.find("zb: analytics flush stopped: the hub answered 503"), std::string::npos) << result.err;
    EXPECT_EQ(spool.Read(), std::vector<std::string>({"{\"Body\":\"3\"}", "{\"Body\":\"4\"}", "{\"Body\":\"5\"}"}));
}

}  // namespace
}  // namespace zbtest

#include "services/analytics/ZBEventHubDispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/EventSpool.h"
#include "services/analytics/ZBMainThreadDispatcher.h"
#include "support/FakeEventHub.h"

namespace {

using QxAnalytics::FieldMap;

// Offline, the game's sink keeps every event: what was sent lands in the spool, and what was
// still queued joins it when the game quits.
TEST(ZBEventHubDispatcher, OfflineNothingIsLostAcrossAQuit) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "hub_dispatcher_quit";
    std::filesystem::remove_all(dir);
    engine::EventHubSettings settings;
    settings.spoolPath = (dir / "spool.jsonl").string();
    ASSERT_FALSE(settings.Configured());

    ZBEventHubDispatcher sink(settings);
    for (int i = 0; i < 25; ++i) sink.AddEvent("missions", FieldMap{{"n", i}}, std::nullopt, FieldMap{});
    // Twenty queued start a send at the next frame: the spool takes that batch at once.
    sink.Update(0.02f);
    sink.Update(0.02f);
    EXPECT_EQ(sink.Dispatcher().GetCounters().sent, 25u);
    for (int i = 25; i < 30; ++i) sink.AddEvent("missions", FieldMap{{"n", i}}, std::nullopt, FieldMap{});

    ZBMainThreadDispatcher::QuitStream().Invoke();
    const std::vector<std::string> spooled = engine::EventSpool(settings.spoolPath, settings.spoolMaxBytes).Read();
    ASSERT_EQ(spooled.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_NE(spooled[i].find("\\\\\\\"n\\\\\\\":" + std::to_string(i) + "}"), std::string::npos) << spooled[i];
    EXPECT_EQ(sink.Dispatcher().PendingCount(), 0u);
}

// With a hub, what a quit or an offline run left in the spool goes at start, by the live
// sender's rules (a record the hub refuses alone is dropped and counted); after a failure the
// rest waits in the spool for the hub's next 201.
TEST(ZBEventHubDispatcher, WithAHubTheSpoolIsSentAtStartAndAgainOnceTheHubAnswers) {
    zbtest::FakeEventHub hub;
    if (!hub.Running()) GTEST_SKIP() << "no loopback TLS hub: " << hub.Error();
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "hub_dispatcher_spool";
    std::filesystem::remove_all(dir);
    engine::EventHubSettings settings = hub.Settings();
    settings.spoolPath = (dir / "spool.jsonl").string();
    engine::EventSpool spool(settings.spoolPath, settings.spoolMaxBytes);
    const std::vector<std::string> left = {R"({"Body":"left 0"})", R"({"Body":"left 1"})", R"({"Body":"left 2"})",
                                           R"({"Body":"bad"})",    R"({"Body":"left 4"})", R"({"Body":"left 5"})"};
    ASSERT_TRUE(spool.Append(left));
    hub.Refuse("bad", 400);
    // The whole spool is refused for the bad record; its first half then meets a busy hub.
    hub.Script({zbtest::FakeEventHub::Kind::Status, 503});

    engine::LogCapture log;
    ZBEventHubDispatcher sink(settings);
    const auto runUntil = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            sink.Update(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return !sink.SendingSpool(); }));
    EXPECT_EQ(sink.LastSpoolReport().error, "the hub answered 503");
    EXPECT_EQ(sink.LastSpoolReport().kept, 6u);
    EXPECT_EQ(spool.Read(), left);

    // A live event answered 201: the hub is back, and the spool goes after it.
    sink.AddEvent("missions", FieldMap{{"n", 1}}, std::nullopt, FieldMap{});
    sink.Dispatcher().SendQueuedWebRequests();
    ASSERT_TRUE(runUntil([&] { return sink.Dispatcher().GetCounters().sent == 1 && !sink.SendingSpool(); }));
    ASSERT_TRUE(runUntil([&] { return spool.Read().empty(); }));
    EXPECT_EQ(sink.LastSpoolReport().sent, 5u);
    EXPECT_EQ(sink.LastSpoolReport().droppedMalformed, 1u);
    EXPECT_EQ(sink.LastSpoolReport().error, "");
    std::vector<std::string> accepted;
    for (const std::string& body : hub.Accepted()) {
        std::vector<std::string> records;
        ASSERT_TRUE(engine::event_hub::SplitBatch(body, records)) << body;
        for (const std::string& record : records)
            if (record.find("left") != std::string::npos) accepted.push_back(record);
    }
    EXPECT_EQ(accepted, std::vector<std::string>({left[0], left[1], left[2], left[4], left[5]}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "single record"), 1);
}

}  // namespace

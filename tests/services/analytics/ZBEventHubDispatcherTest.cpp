#include "services/analytics/ZBEventHubDispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/services/EventSpool.h"
#include "services/analytics/ZBMainThreadDispatcher.h"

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

}  // namespace

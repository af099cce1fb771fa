// One session of the whole analytics road, from the game's facade to the event hub's request
// body, pinned byte for byte: any change to a name, a field, its order or its JSON shows here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ZBTime.h"
#include "engine/services/EventHubSender.h"
#include "services/analytics/AnalyticsTestSupport.h"
#include "services/analytics/AzureEventDispatcher.h"
#include "services/analytics/DataUtils.h"
#include "services/analytics/NativeDataProvider.h"
#include "services/analytics/PlenwickSdk.h"
#include "services/analytics/ZBAnalytics.h"
#include "support/AccountsFixture.h"

namespace analytics_golden_batch_test {

using QxAnalytics::INativePlatformPlugin;
using QxAnalytics::NativeDataProvider;

// The hub as far as the dispatcher sees it: every body is kept and answered 201.
class KeepingSender : public engine::EventHubSender {
public:
    // Keeps a reference, so the vector must outlive the sender and the dispatcher that owns it.
    explicit KeepingSender(std::vector<std::string>& bodies) : bodies_(bodies) {}
    void Send(std::string body, Done done) override {
        bodies_.push_back(std::move(body));
        // There is room for one callback, which suits a dispatcher that has one request out at a
        // time.
        pending_ = std::move(done);
    }
    void Poll() override {
        // The slot is emptied before the callback runs, so a callback that sends again can store
        // its own without it being lost.
        if (pending_) std::exchange(pending_, nullptr)(engine::EventHubAnswer{201, {}, -1});
    }
    bool Idle() const override { return !pending_; }

private:
    std::vector<std::string>& bodies_;
    Done pending_;
};

// A device whose answers do not depend on the machine the test runs on.
class FixedPlugin : public INativePlatformPlugin {
public:
    std::optional<std::string> Call(std::string_view method) override {
        if (method == "getClientOsVersion") return "Linux 6.1.0";
        if (method == "getCountryCode") return "CA";
        if (method == "getDataConnectionType") return "wifi";
        if (method == "getDevClientVersion") return "1.0.0";
        if (method == "getPkgSrc") return "linux";
        if (method == "getGoogleAdId") return "";
        // Methods not listed get an empty answer, not a missing one.
        return std::string();
    }
};


// A file that can't be opened yields an empty string, so a missing golden file shows up as a
// mismatch with the body.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AnalyticsGoldenBatch : public zbtest::AccountsFixture {
protected:
    // The device, the plugin and the clock are static overrides that would otherwise leak into
    // later tests.
    void TearDown() override {
        PlenwickSdk::SetDeviceForTests(std::nullopt);
        NativeDataProvider::SetDevicePluginForTests(nullptr);
        ZBTime::UseDeviceClock();
        AccountsFixture::TearDown();
    }
};

TEST_F(AnalyticsGoldenBatch, ASessionWithAMissionStartAndEndAnEconomyChangeAndALevelUpMatchesItsBody) {
    const QxAnalytics::Testing::ZoneScope zone("UTC");
    // In the usual locale order LC_ALL and LC_MESSAGES come before LANG, so both are unset to let
    // the French Canadian value stand.
    const QxAnalytics::Testing::EnvScope lcAll("LC_ALL", nullptr), lcMessages("LC_MESSAGES", nullptr), lang("LANG", "fr_CA.UTF-8");
    const QxAnalytics::Testing::EnvScope model("ZB_DEVICE_MODEL", "Desktop 64");
    PlenwickSdk::DeviceInfo device;
    device.kind = PlenwickSdk::DeviceKind::Desktop;
    device.operatingSystem = "Linux 6.1.0";
    device.model = "Desktop 64";
    device.systemLanguage = "French";
    device.screenWidth = 1080;
    device.screenHeight = 1920;
    device.dpi = 96.0f;
    PlenwickSdk::SetDeviceForTests(device);
    NativeDataProvider::SetDevicePluginForTests([] { return std::make_unique<FixedPlugin>(); });
    ZBTime::PinClock(int64_t{1'709'632'800} * 1000, 0);  // 2024-03-05T10:00:00Z

    // The facade's own wrapper stays out: this test builds the one it watches.
    ZBAnalytics::DisableForTests();
    Begin();
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(Flush());

    std::vector<std::string> bodies;
    auto dispatcher = std::make_shared<QxAnalytics::AzureEventDispatcher>(std::make_unique<KeepingSender>(bodies));
    auto clock = std::make_unique<QxAnalytics::Testing::FakeClock>(1'709'632'800);
    // Ownership of the clock moves into the SDK below; this pointer keeps it adjustable and is
    // valid as long as the SDK lives.
    QxAnalytics::Testing::FakeClock* time = clock.get();
    // Seeded before the SDK is built, because its constructor already sends two events and their
    // random values must repeat from run to run.
    QxAnalytics::DataUtils::SeedRandomForTests(20240305);
    PlenwickSdk sdk(dispatcher, std::move(clock));  // "installs" and "session_starts"
    // Moves the clock 1.25 s before each forwarded event, so the four events below fall 1.25, 2.5,
    // 3.75 and 5 s after the start and their times differ in the body. The lambda refers to
    // locals, so it is removed before they go out of scope.
    const int listener = ZBAnalytics::AddListener([&](const ZBAnalytics::Event& e) {
        time->AdvanceMilliseconds(1250);
        sdk.SendEvent(e.event.name, e.event.values);
    });

    ZBAnalytics::MissionData mission;
    mission.biome_id = "island0";
    mission.mission_attempt = 1;
    mission.mission_id = "island0.Tutorial1";
    mission.mission_name = "Tutorial1";
    mission.status = "start";
    mission.status_name = "Start";
    ZBAnalytics::Mission(mission);
    mission.status = "exit";
    mission.status_name = "victory";
    mission.high_score_attempt = 100.0f;
    mission.attempt_duration = 12.34f;
    mission.mission_duration = 12.34f;
    ZBAnalytics::Mission(mission);
    ZBAnalytics::EconomyTransactionReceive("complete_level", "Tutorial1", "Coins", "currency", 5, 105);
    ZBAnalytics::LevelUpEvent({2, 1.5f, 90.0f});
    ZBAnalytics::RemoveListener(listener);

    // Two events from the constructor and four from the facade make six.
    dispatcher->Update(5.0f);  // the interval: one batch of all six
    // The sender holds its answer until it is polled, so it takes a second update for the 201 to
    // arrive and the six to count as sent.
    dispatcher->Update(0.02f);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(dispatcher->GetCounters().sent, 6u);

    const std::string golden = std::string(ZB_FIXTURES_DIR) + "/analytics/session_road_batch.json";
    // The temporary stream is closed at the end of this statement, so the comparison below reads
    // the file just written.
    if (std::getenv("ZB_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << bodies[0];
    EXPECT_EQ(bodies[0], ReadFile(golden)) << "ZB_UPDATE_GOLDEN=1 rewrites " << golden;
}

}  // namespace

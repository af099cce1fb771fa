// The dispatcher over the real HTTPS sender against the loopback TLS hub. Both come with the
// event-hub client; until it is in the tree this file holds nothing.
#if __has_include("support/FakeEventHub.h") && __has_include("engine/services/HttpEventHubSender.h")

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/HttpEventHubSender.h"
#include "services/analytics/AzureEventDispatcher.h"
#include "support/FakeEventHub.h"

namespace QxAnalytics {
namespace azure_event_dispatcher_hub_test {

using zbtest::FakeEventHub;
using Kind = FakeEventHub::Kind;

// The ids of every record the hub took, read back through both embeddings.
std::map<int, int> Arrivals(const std::vector<std::string>& bodies) {
    std::map<int, int> arrived;
    for (const std::string& body : bodies)
        for (const nlohmann::json& record : nlohmann::json::parse(body)) {
            // A record's Body is a string holding JSON, and the payload inside it is a string
            // holding JSON again, so reaching the id takes three parses in all.
            const nlohmann::json message = nlohmann::json::parse(record.at("Body").get<std::string>());
            ++arrived[nlohmann::json::parse(message.at("payload").get<std::string>()).at("id").get<int>()];
        }
    return arrived;
}

class AzureEventDispatcherHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a machine that can't open the
        // loopback hub reports a skip and not a failure.
        if (!hub.Running()) GTEST_SKIP() << "no loopback TLS hub: " << hub.Error();
    }
    std::unique_ptr<AzureEventDispatcher> Make(engine::EventHubSettings hubSettings) {
        AzureEventDispatcher::Settings settings;
        // Waits pass in frame time; short ones keep the real run short.
        settings.firstRetryWaitSeconds = 0.5f;
        settings.maxRetryWaitSeconds = 2.0f;
        // A fixed seed makes the jitter of the waits the same on each run.
        settings.jitterSeed = 3;
        return std::make_unique<AzureEventDispatcher>(std::make_unique<engine::HttpEventHubSender>(hubSettings),
                                                      settings);
    }
    static void Add(AzureEventDispatcher& dispatcher, int id) {
        dispatcher.AddEvent("test_event", FieldMap{{"id", int32_t{id}}}, std::nullopt,
                            FieldMap{{"session_id", std::string("s")}});
    }
    // Frames until nothing is pending, or ten seconds of real time.
    static void Drain(AzureEventDispatcher& dispatcher) {
        // Two clocks are at work: the dispatcher's waits pass by the 0.05 s given to each update,
        // while the network needs real time, which the short sleep grants. A first wait of 0.5 s
        // thus takes about ten rounds, and the real deadline ends the loop if the hub stays
        // silent.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (dispatcher.PendingCount() > 0 && std::chrono::steady_clock::now() < end) {
            dispatcher.Update(0.05f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(dispatcher.PendingCount(), 0u) << "still pending after 10 s";
    }

    FakeEventHub hub;
};

TEST_F(AzureEventDispatcherHubTest, EachAnswerOfTheHubIsSentRetriedSplitOrDropped) {
    struct Case {
        const char* name;
        FakeEventHub::Answer answer;
        int events;
        uint64_t sent, retries, splits, malformed, tooLarge;
    };
    // The answer is scripted once, and what follows it is accepted. A 400 for four events
    // therefore splits them once and both halves arrive: 4 sent, 1 split. A 400 for one event
    // leaves nothing to split, so it is dropped as malformed. The passing faults cost one retry
    // and lose nothing.
    const Case cases[] = {
        {"201", {Kind::Status, 201}, 4, 4, 0, 0, 0, 0},
        {"400", {Kind::Status, 400}, 4, 4, 0, 1, 0, 0},
        {"400 alone", {Kind::Status, 400}, 1, 0, 0, 0, 1, 0},
        {"413", {Kind::Status, 413}, 4, 4, 0, 1, 0, 0},
        {"413 alone", {Kind::Status, 413}, 1, 0, 0, 0, 0, 1},
        {"401", {Kind::Status, 401}, 4, 4, 1, 0, 0, 0},
        {"429", {Kind::Status, 429, 1}, 4, 4, 1, 0, 0, 0},
        {"500", {Kind::Status, 500}, 4, 4, 1, 0, 0, 0},
        {"503", {Kind::Status, 503}, 4, 4, 1, 0, 0, 0},
        {"hang", {Kind::Hang, 201, -1, 3000}, 4, 4, 1, 0, 0, 0},
        {"drop", {Kind::Drop}, 4, 4, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // One hub serves all the cases and its accepted list keeps growing, so the old size marks
        // where this case's bodies begin.
        const size_t acceptedBefore = hub.Accepted().size();
        hub.Script(c.answer);
        engine::LogCapture log;
        // A new dispatcher for each case, so its counters start from zero.
        auto dispatcher = Make(hub.Settings());
        for (int id = 0; id < c.events; ++id) Add(*dispatcher, id);
        // Five seconds reach the sending interval, which is needed because four events are too few
        // to start a send by their number.
        dispatcher->Update(5.0f);
        Drain(*dispatcher);
        // A post that gets no answer is warned about; any answer is counted instead.
        const bool unanswered = c.answer.kind == Kind::Hang || c.answer.kind == Kind::Drop;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Event hub: POST to"), unanswered ? 1 : 0) << c.name;

        const AzureEventDispatcher::Counters& counters = dispatcher->GetCounters();
        EXPECT_EQ(counters.sent, c.sent) << c.name;
        EXPECT_EQ(counters.retries, c.retries) << c.name;
        EXPECT_EQ(counters.splits, c.splits) << c.name;
        EXPECT_EQ(counters.droppedMalformed, c.malformed) << c.name;
        EXPECT_EQ(counters.droppedTooLarge, c.tooLarge) << c.name;
        const std::vector<std::string> accepted = hub.Accepted();
        const std::map<int, int> arrived = Arrivals(
            std::vector<std::string>(accepted.begin() + static_cast<std::ptrdiff_t>(acceptedBefore), accepted.end()));
        // The map's size counts distinct ids; the loop below then rules out that one of them came
        // twice.
        EXPECT_EQ(arrived.size(), c.sent) << c.name;
        for (const auto& [id, times] : arrived) EXPECT_EQ(times, 1) << c.name << " id " << id;
    }
    EXPECT_TRUE(hub.RequestsWereWellFormed());
    EXPECT_EQ(hub.Unauthorized(), 0);
}

TEST_F(AzureEventDispatcherHubTest, AWrongKeyIsRefusedAndRetriedWithoutLosingTheEvents) {
    engine::EventHubSettings settings = hub.Settings();
    // The key is the one setting that differs from what the hub expects.
    settings.key = "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVowMTIzNDU=";
    auto dispatcher = Make(settings);
    Add(*dispatcher, 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waiting for a second refusal proves that the event was sent again after the first. The loop
    // can't wait for an empty queue, since this event stays pending for good.
    while (hub.Unauthorized() < 2 && std::chrono::steady_clock::now() < end) {
        dispatcher->Update(0.5f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(hub.Unauthorized(), 2);
    EXPECT_GE(dispatcher->GetCounters().retries, 1u);
    EXPECT_EQ(dispatcher->GetCounters().sent, 0u);
    // The refused event is still held, neither sent nor dropped.
    EXPECT_EQ(dispatcher->PendingCount(), 1u);
    EXPECT_TRUE(hub.Accepted().empty());
}

// A run in which one request in ten fails, after a few of every other kind: every event
// arrives exactly once or is counted as dropped.
TEST_F(AzureEventDispatcherHubTest, NothingIsLostOrDoubledWithTenPercentFailures) {
    // The scripted answers guarantee one failure of each kind at the start, whatever the random
    // ones later turn out to be.
    for (const FakeEventHub::Answer answer :
         {FakeEventHub::Answer{Kind::Status, 500}, FakeEventHub::Answer{Kind::Drop},
          FakeEventHub::Answer{Kind::Status, 413}, FakeEventHub::Answer{Kind::Status, 429, 1},
          FakeEventHub::Answer{Kind::Status, 400}})
        hub.Script(answer);
    hub.FailRandomly(0.1, 11, 503);
    engine::LogCapture log;
    auto dispatcher = Make(hub.Settings());
    constexpr int kEvents = 600;
    for (int id = 0; id < kEvents; ++id) {
        Add(*dispatcher, id);
        // One frame for each three events, so new ones keep arriving while earlier batches are
        // out, being split or waiting.
        if (id % 3 == 0) dispatcher->Update(0.05f);
    }
    Drain(*dispatcher);

    const AzureEventDispatcher::Counters& counters = dispatcher->GetCounters();
    const std::map<int, int> arrived = Arrivals(hub.Accepted());
    for (const auto& [id, times] : arrived) EXPECT_EQ(times, 1) << id;
    // The balance of the run: distinct ids that arrived plus those counted as dropped must make up
    // the 600 added. An event lost without being counted would leave the sum short.
    EXPECT_EQ(arrived.size() + counters.Dropped(), size_t{kEvents});
    EXPECT_EQ(counters.sent, arrived.size());
    EXPECT_GT(counters.retries, 1u);
    EXPECT_EQ(hub.Unauthorized(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Event hub: POST to"), 1);  // the scripted drop
}

}  // namespace
}  // namespace QxAnalytics

#endif

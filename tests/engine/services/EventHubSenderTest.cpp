/*
 * Posts batches through HttpEventHubSender to a TLS hub on the loopback address and checks the
 * answer passed to the callback: status, retry delay and error text. Send only starts a request
 * and Poll delivers its answer, so SendAndWait polls until the callback has run. The cases go from
 * accepted batches through scripted statuses and broken connections to refused tokens, a foreign
 * CA and settings that name no hub.
 */
#include "engine/services/HttpEventHubSender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/EventHubToken.h"
#include "support/FakeEventHub.h"

namespace engine {
namespace {

using zbtest::FakeEventHub;
using Kind = FakeEventHub::Kind;

// Turns the callback into a return value. The callback writes to locals by reference, so it has to
// run before this returns; the limit of 10 s makes a lost answer a test failure instead of an
// endless loop.
EventHubAnswer SendAndWait(EventHubSender& sender, std::string body) {
    bool done = false;
    EventHubAnswer answer;
    sender.Send(std::move(body), [&](const EventHubAnswer& a) {
        answer = a;
        done = true;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < end) {
        sender.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(done) << "no answer within 10 s";
    EXPECT_TRUE(sender.Idle());
    return answer;
}

class EventHubSenderTest : public testing::Test {
protected:
    void SetUp() override {
        if (!hub_.Running()) GTEST_SKIP() << "no loopback TLS hub: " << hub_.Error();
    }
    FakeEventHub hub_;
};

// One record whose Body is JSON held in a string, with a payload that is JSON in a string again.
// Both levels of escaping must reach the hub byte for byte.
constexpr const char* kBatch = R"([{"Body":"{\"event_type\":\"level_up\",\"payload\":\"{\\\"level\\\":2}\"}"}])";

TEST_F(EventHubSenderTest, PostsTheBatchBytesWithAFreshTokenAndAnswersOnPoll) {
    int64_t now = event_hub::UtcNowSeconds();
    HttpEventHubSender sender(hub_.Settings(), [&] { return now; });
    bool early = false;
    sender.Send("[]", [&](const EventHubAnswer&) { early = true; });
    EXPECT_FALSE(early) << "answers come from Poll only";
    EXPECT_FALSE(sender.Idle());
    while (!sender.Idle()) sender.Poll();

    const EventHubAnswer answer = SendAndWait(sender, kBatch);
    EXPECT_EQ(answer.status, 201);
    EXPECT_EQ(answer.error, "");
    // -1 means that the answer named no delay, which keeps it apart from a delay of 0.
    EXPECT_EQ(answer.retryAfterSeconds, -1);
    ASSERT_EQ(hub_.Accepted().size(), 2u);
    // Index 0 is the "[]" sent first.
    EXPECT_EQ(hub_.Accepted()[1], kBatch);
    EXPECT_TRUE(hub_.RequestsWereWellFormed());
    EXPECT_EQ(hub_.Unauthorized(), 0);
    EXPECT_EQ(sender.Requests(), 2);
}

TEST_F(EventHubSenderTest, ReportsEachScriptedAnswer) {
    struct Case {
        FakeEventHub::Answer script;
        int status;
        int retryAfter;
        bool error;
    };
    // Each row gives the script, then the expected status, the delay or -1, and whether there is
    // an error text. A refusal such as 400 or 503 is still an answer and leaves the error empty; a
    // broken or late exchange gives status 0 and an error.
    const Case cases[] = {
        {{Kind::Status, 201}, 201, -1, false},
        {{Kind::Status, 400}, 400, -1, false},
        {{Kind::Status, 401}, 401, -1, false},
        {{Kind::Status, 413}, 413, -1, false},
        {{Kind::Status, 429, 7}, 429, 7, false},
        {{Kind::Status, 500}, 500, -1, false},
        {{Kind::Status, 503, 4}, 503, 4, false},
        {{Kind::Hang, 201, -1, 3000}, 0, -1, true},  // past the client's 300 ms
        {{Kind::Drop}, 0, -1, true},                 // a 201 status line, then the connection cut
    };
    EventHubSettings settings = hub_.Settings();
    settings.requestTimeoutMs = 300;
    HttpEventHubSender sender(settings);
    LogCapture log;
    for (const Case& c : cases) {
        hub_.Script(c.script);
        const EventHubAnswer answer = SendAndWait(sender, kBatch);
        EXPECT_EQ(answer.status, c.status) << c.status << "/" << static_cast<int>(c.script.kind);
        EXPECT_EQ(answer.retryAfterSeconds, c.retryAfter) << c.script.status;
        EXPECT_EQ(!answer.error.empty(), c.error) << answer.error;
    }
    // Only the two transport failures are the sender's to log; statuses are the dispatcher's.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Event hub"), 2);
}

TEST_F(EventHubSenderTest, RandomFailuresAreReproducibleAndOnlyAcceptedBodiesCount) {
    hub_.FailRandomly(0.3, 42, 503);
    HttpEventHubSender sender(hub_.Settings());
    std::vector<int> statuses;
    for (int i = 0; i < 20; ++i)
        statuses.push_back(SendAndWait(sender, "[{\"Body\":\"" + std::to_string(i) + "\"}]").status);
    const auto accepted = static_cast<size_t>(std::count(statuses.begin(), statuses.end(), 201));
    // The two counts add up to 20, so no request ended in any other way, such as status 0.
    EXPECT_EQ(accepted + static_cast<size_t>(std::count(statuses.begin(), statuses.end(), 503)), 20u);
    EXPECT_GT(accepted, 0u);
    EXPECT_LT(accepted, 20u);
    EXPECT_EQ(hub_.Accepted().size(), accepted);

    // A new hub with the same rate and seed must fail the same requests. The bodies differ from
    // the first run, so the outcome hangs on the order of requests and not on their content.
    FakeEventHub again;
    ASSERT_TRUE(again.Running());
    again.FailRandomly(0.3, 42, 503);
    HttpEventHubSender second(again.Settings());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(SendAndWait(second, "[]").status, statuses[i]) << i;
}

TEST_F(EventHubSenderTest, HubRefusesAnExpiredOrWronglyKeyedToken) {
    {
        // A device clock more than a week slow sends a token that has already expired.
        HttpEventHubSender slow(hub_.Settings(), [] { return event_hub::UtcNowSeconds() - 604800 - 10; });
        // The clock runs behind by 604800 s, which is seven days, and 10 s more, so the expiry
        // lies in the past for the hub.
        EXPECT_EQ(SendAndWait(slow, kBatch).status, 401);
    }
    {
        EventHubSettings settings = hub_.Settings();
        // The key name still matches, but the token is signed with a key that is not the hub's.
        settings.key = "BBECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
        HttpEventHubSender wrongKey(settings);
        EXPECT_EQ(SendAndWait(wrongKey, kBatch).status, 401);
    }
    {
        EventHubSettings settings = hub_.Settings();
        // Here the key is right and its name is not.
        settings.keyName = "Listen";
        HttpEventHubSender wrongName(settings);
        EXPECT_EQ(SendAndWait(wrongName, kBatch).status, 401);
    }
    {
        // A token for another namespace does not cover this one.
        EventHubSettings settings = hub_.Settings();
        settings.namespaceName = "other-ns";
        HttpEventHubSender otherNamespace(settings);
        EXPECT_EQ(SendAndWait(otherNamespace, kBatch).status, 401);
    }
    // All four senders post to the same hub, so its count covers every block above.
    EXPECT_EQ(hub_.Unauthorized(), 4);
    EXPECT_TRUE(hub_.Accepted().empty());
}

TEST_F(EventHubSenderTest, RefusesAServerItsCaDidNotSign) {
    zbtest::TestCertificate otherCa;
    ASSERT_TRUE(otherCa.Valid()) << otherCa.Error();
    EventHubSettings settings = hub_.Settings();
    // The sender now accepts only certificates from another CA, so the TLS handshake fails and no
    // HTTP request is made.
    settings.caFile = otherCa.CaFile();
    HttpEventHubSender sender(settings);
    LogCapture log;
    const EventHubAnswer answer = SendAndWait(sender, kBatch);
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.error, "");
    // The failure is logged once, with the address and the same error text that the callback
    // received.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Event hub: POST to " + settings.Url() + " failed: " + answer.error), 1);
    EXPECT_TRUE(hub_.Requests().empty()) << "nothing may be sent over an unverified connection";
}

TEST(EventHubSender, AnswersWithAnErrorWhenNoHubIsConfigured) {
    // Without a hub the answer still comes through Poll, as SendAndWait needs, but no request is
    // made or counted.
    HttpEventHubSender sender(EventHubSettings{});
    const EventHubAnswer answer = SendAndWait(sender, "[]");
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.error, "no event hub is configured");
    EXPECT_EQ(sender.Requests(), 0);
}

}  // namespace
}  // namespace engine

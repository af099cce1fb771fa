/*
 * Feeds a batching event dispatcher through a scripted sender and checks what goes into each
 * request body, when it goes and what the counters say afterwards. Events are added to a queue, an
 * update or a direct call turns the oldest into a batch, and the sender's answer decides whether
 * the batch counts as sent, is split, waits for a retry or is dropped. Time passes only as the
 * seconds given to Update, so waits of minutes run at once. The sender normally holds its answer
 * until it is polled, so a send and its outcome take two updates.
 */
#include "services/analytics/AzureEventDispatcher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics/EventHubMessage.h"
#include "services/logger/PWLogger.h"

namespace QxAnalytics {
namespace {

using engine::EventHubAnswer;
using PWTools::Logger::LogEntry;
using PWTools::Logger::LogLevel;
using PWTools::Logger::PWLogger;

// The hub as the dispatcher sees it: records every body, answers from a script (or a
// function of the body) on the next Poll, or at once from inside Send.
class ScriptedSender final : public engine::EventHubSender {
public:
    std::vector<std::string> bodies;
    std::deque<EventHubAnswer> script;                           // used first, one answer a send
    std::function<EventHubAnswer(const std::string&)> answerer;  // then this; else 201
    bool answerInsideSend = false;
    bool neverAnswer = false;
    bool throwOnSend = false;
    bool throwOnPoll = false;

    // A throw comes before the body is recorded, so a failed send leaves no trace in bodies. With
    // neverAnswer set the body is still recorded and a scripted answer still used up, but the
    // callback is discarded.
    void Send(std::string body, Done done) override {
        if (throwOnSend) throw std::runtime_error("socket exploded");
        bodies.push_back(body);
        EventHubAnswer answer = Next(body);
        if (neverAnswer) return;
        if (answerInsideSend)
            done(answer);
        else
            waiting_.emplace_back(std::move(answer), std::move(done));
    }
    void Poll() override {
        if (throwOnPoll) throw std::runtime_error("poll exploded");
        // The list is moved out before the callbacks run, because a callback may lead to another
        // Send, which would add to the list being walked. An answer queued that way waits for the
        // next Poll.
        auto ready = std::move(waiting_);
        waiting_.clear();
        for (auto& [answer, done] : ready) done(answer);
    }
    // An unanswered request isn't kept here, so the sender reports idle even while the dispatcher
    // still counts it as out.
    bool Idle() const override { return waiting_.empty(); }

private:
    EventHubAnswer Next(const std::string& body) {
        if (!script.empty()) {
            EventHubAnswer answer = script.front();
            script.pop_front();
            return answer;
        }
        return answerer ? answerer(body) : EventHubAnswer{201, "", -1};
    }

    std::vector<std::pair<EventHubAnswer, Done>> waiting_;
};

// The "id" field of each record of a batch body, read back through both embeddings.
std::vector<int> Ids(const std::string& body) {
    std::vector<int> ids;
    for (const nlohmann::json& record : nlohmann::json::parse(body)) {
        const nlohmann::json message = nlohmann::json::parse(record.at("Body").get<std::string>());
        // The payload is a JSON string inside the JSON string of Body, hence one parse for each
        // layer.
        ids.push_back(nlohmann::json::parse(message.at("payload").get<std::string>()).at("id").get<int>());
    }
    return ids;
}

// Half open: Range(40, 45) gives 40 to 44, and equal ends give an empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id < to; ++id) ids.push_back(id);
    return ids;
}

class AzureEventDispatcherTest : public ::testing::Test {
protected:
    AzureEventDispatcher& Make() { return Make(AzureEventDispatcher::Settings{}); }
    // The dispatcher owns the sender, and the raw pointer stays behind for scripting. Calling this
    // again destroys both earlier objects, so answers and flags must be set after the call, and
    // references to the old dispatcher end with it.
    AzureEventDispatcher& Make(AzureEventDispatcher::Settings settings) {
        auto owned = std::make_unique<ScriptedSender>();
        sender = owned.get();
        dispatcher = std::make_unique<AzureEventDispatcher>(std::move(owned), settings);
        return *dispatcher;
    }
    // The padding field is left out when empty, so plain events stay small and only the size tests
    // make large ones.
    void Add(int id, std::string padding = {}) {
        FieldMap fields{{"id", int32_t{id}}};
        if (!padding.empty()) fields.Set("padding", std::move(padding));
        dispatcher->AddEvent("test_event", fields, std::nullopt, FieldMap{{"session_id", std::string("s")}});
    }
    void AddRange(int from, int to) {
        for (int id = from; id < to; ++id) Add(id);
    }
    void Frames(float seconds, float frame = 0.1f) {
        // The half frame taken off absorbs rounding in the running sum, so the number of updates
        // is the nearest whole one: 2 s in frames of 1 s gives two updates, at t = 0 and t = 1.
        for (float t = 0.0f; t < seconds - frame / 2; t += frame) dispatcher->Update(frame);
    }
    // Throws when there is no such body, which fails the test instead of reading past the end.
    std::vector<int> SentIds(size_t body) const { return Ids(sender->bodies.at(body)); }

    std::unique_ptr<AzureEventDispatcher> dispatcher;
    ScriptedSender* sender = nullptr;
};

TEST(TimeIntervalHandler, ALongFrameFiresOnceAndKeepsTheRemainder) {
    int fired = 0;
    // The interval is given in milliseconds but read back, and advanced, in seconds.
    TimeIntervalHandler handler(5000.0f, [&] { ++fired; });
    EXPECT_FLOAT_EQ(handler.Interval(), 5.0f);
    // 12 s hold two whole intervals, yet the handler fires once and keeps 2 s. Then 2 + 2.9 = 4.9
    // is short of 5, and another 0.1 reaches it.
    handler.Update(12.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(handler.Elapsed(), 2.0f);
    handler.Update(2.9f);
    EXPECT_EQ(fired, 1);
    handler.Update(0.1f);
    EXPECT_EQ(fired, 2);
    // A broken frame time neither fires nor winds the clock back.
    handler.Update(-3.0f);
    // A NaN or an infinity let into the elapsed time could not be cleared again by adding ordinary
    // frames.
    handler.Update(std::numeric_limits<float>::quiet_NaN());
    handler.Update(std::numeric_limits<float>::infinity());
    EXPECT_EQ(fired, 2);
    // Near and not equal, since the sum of 2, 2.9 and 0.1 is rounded.
    EXPECT_NEAR(handler.Elapsed(), 0.0f, 1e-5f);
}

TEST_F(AzureEventDispatcherTest, IntervalWithAnEmptyQueueSendsNothing) {
    Make();
    dispatcher->Update(5.0f);
    EXPECT_TRUE(sender->bodies.empty());
    EXPECT_FALSE(dispatcher->Sending());
}

TEST_F(AzureEventDispatcherTest, SendsTheFortyOldestAndTheRestNextTime) {
    Make();
    AddRange(0, 45);
    // Called directly, so neither the interval nor the queue length has a part in this first send.
    dispatcher->SendQueuedWebRequests();
    ASSERT_EQ(sender->bodies.size(), 1u);
    EXPECT_EQ(SentIds(0), Range(0, 40));
    EXPECT_EQ(dispatcher->QueuedCount(), 5u);
    EXPECT_TRUE(dispatcher->Sending());

    dispatcher->Update(0.1f);  // the 201 arrives
    EXPECT_FALSE(dispatcher->Sending());
    // The five left over are too few to start a send by number, so the interval has to do it.
    dispatcher->Update(5.0f);
    ASSERT_EQ(sender->bodies.size(), 2u);
    EXPECT_EQ(SentIds(1), Range(40, 45));
    dispatcher->Update(0.1f);
    EXPECT_EQ(dispatcher->GetCounters().sent, 45u);
    EXPECT_EQ(dispatcher->PendingCount(), 0u);
}

TEST_F(AzureEventDispatcherTest, TwentyQueuedStartASendAndAFullQueueWaitsForTheOneInFlight) {
    Make();
    AddRange(0, 19);
    dispatcher->Update(0.1f);
    // Nineteen are one short of the count that starts a send. The twentieth does so at the next
    // update, not inside AddEvent.
    EXPECT_TRUE(sender->bodies.empty());
    Add(19);
    dispatcher->Update(0.1f);
    ASSERT_EQ(sender->bodies.size(), 1u);
    EXPECT_EQ(SentIds(0), Range(0, 20));

    // Set after the first send, whose answer is already waiting in the sender and still gets
    // delivered.
    sender->neverAnswer = true;  // the next one stays in flight
    AddRange(20, 45);
    dispatcher->Update(0.1f);  // answers the first, starts the second
    ASSERT_EQ(sender->bodies.size(), 2u);
    AddRange(45, 90);
    // Fifty frames of 0.1 s cover the 5 s interval with 45 events queued, so both triggers are met
    // and the request in flight alone holds the third send back.
    for (int i = 0; i < 50; ++i) dispatcher->Update(0.1f);  // interval and a full queue, still in flight
    EXPECT_EQ(sender->bodies.size(), 2u);
}

TEST_F(AzureEventDispatcherTest, OnlyCreatedCountsAsSent) {
    for (const int status : {200, 202}) {
        Make();
        // One scripted answer; the resend then gets the default 201.
        sender->script = {{status, "", -1}};
        AddRange(0, 3);
        dispatcher->Update(5.0f);
        AddRange(3, 5);  // arrive while the request is out
        dispatcher->Update(0.1f);
        EXPECT_TRUE(dispatcher->WaitingToRetry()) << status;
        EXPECT_FLOAT_EQ(dispatcher->RetryWaitRemaining(), 30.0f) << status;

        Frames(29.8f);
        EXPECT_EQ(sender->bodies.size(), 1u) << "nothing goes during the wait, " << status;
        // 29.8 s and 6 s together pass the 30 s wait and leave time for the next interval.
        Frames(6.0f);
        ASSERT_EQ(sender->bodies.size(), 2u) << status;
        EXPECT_EQ(SentIds(1), (std::vector<int>{3, 4, 0, 1, 2})) << "re-queued behind the newer, " << status;
        dispatcher->Update(0.1f);
        EXPECT_EQ(dispatcher->GetCounters().sent, 5u);
        EXPECT_EQ(dispatcher->GetCounters().retries, 1u);
    }
}

// Four records, the third of which the hub objects to: how each answer is handled.
TEST_F(AzureEventDispatcherTest, EachAnswerIsSentRetriedSplitOrDropped) {
    // The record refused is id 2 of 0 to 3, and the last five numbers are the counters expected
    // once nothing is pending.
    struct Case {
        int status;
        int timesRefused;  // how many answers carry the status before the hub takes the record
        uint64_t sent, retries, splits, malformed, tooLarge;
    };
    // For 400 the road is: 0-3 refused and split, 0-1 taken, 2-3 refused and split, 2 refused
    // alone and dropped, 3 taken. That makes 3 sent, 2 splits and 1 malformed. The 99 is more
    // refusals than this road can use up, so the record is refused to the end.
    const Case cases[] = {
        {201, 0, 4, 0, 0, 0, 0},
        // Refused for what it is: halves until the record is alone, then dropped.
        {400, 99, 3, 0, 2, 1, 0},
        {413, 99, 3, 0, 2, 0, 1},
        // A small batch's 403 is a quota: back off, as for the passing faults.
        {403, 1, 4, 1, 0, 0, 0},
        {401, 1, 4, 1, 0, 0, 0},
        {429, 1, 4, 1, 0, 0, 0},
        {500, 1, 4, 1, 0, 0, 0},
        {503, 1, 4, 1, 0, 0, 0},
        {404, 1, 4, 1, 0, 0, 0},
        {0, 1, 4, 1, 0, 0, 0},  // no answer: a time-out or a dropped connection
        {401, 3, 4, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Make();
        int refused = 0;
        sender->answerer = [&](const std::string& body) {
            const std::vector<int> ids = Ids(body);
            // Batches without the bad record are taken, and so is the one with it after the set
            // number of refusals.
            const bool holdsBad = std::find(ids.begin(), ids.end(), 2) != ids.end();
            if (holdsBad && refused < c.timesRefused) {
                ++refused;
                return EventHubAnswer{c.status, c.status ? "" : "Connection reset by peer", -1};
            }
            return EventHubAnswer{201, "", -1};
        };
        AddRange(0, 4);
        dispatcher->Update(5.0f);
        // Runs until nothing is pending; the cap of 20000 frames, 2000 s of dispatcher time, keeps
        // an event that gets stuck from hanging the test.
        for (int frame = 0; frame < 20000 && dispatcher->PendingCount() > 0; ++frame) dispatcher->Update(0.1f);
        dispatcher->Update(0.1f);

        const AzureEventDispatcher::Counters& counters = dispatcher->GetCounters();
        EXPECT_EQ(counters.sent, c.sent) << c.status;
        EXPECT_EQ(counters.retries, c.retries) << c.status;
        EXPECT_EQ(counters.splits, c.splits) << c.status;
        EXPECT_EQ(counters.droppedMalformed, c.malformed) << c.status;
        EXPECT_EQ(counters.droppedTooLarge, c.tooLarge) << c.status;
        EXPECT_EQ(dispatcher->PendingCount(), 0u) << c.status;
    }
}

TEST_F(AzureEventDispatcherTest, SplitHalvesGoOneAFrameWithoutWaitingForATrigger) {
    Make();
    sender->script = {{413, "", -1}};
    AddRange(0, 5);
    dispatcher->Update(5.0f);
    dispatcher->Update(0.1f);  // 413: split; the first half goes in the same frame
    // Five split into two and three, the smaller half being the older events. The second half
    // leaves in the frame that brings the first one's answer, though 0.1 s is far from the
    // interval and nothing is queued.
    ASSERT_EQ(sender->bodies.size(), 2u);
    EXPECT_EQ(SentIds(1), Range(0, 2));
    dispatcher->Update(0.1f);
    ASSERT_EQ(sender->bodies.size(), 3u);
    EXPECT_EQ(SentIds(2), Range(2, 5));
    EXPECT_FALSE(dispatcher->WaitingToRetry());
}

TEST_F(AzureEventDispatcherTest, ForbiddenSplitsOnlyABatchNearTheSizeLimit) {
    AzureEventDispatcher::Settings settings;
    // The two paddings alone make 3000 of these 4096 bytes, which is near enough to the limit for
    // a 403 to be read as a size refusal. The small batch in the table above gets the same status
    // and backs off instead.
    settings.maxBatchBytes = 4096;
    Make(settings);
    sender->script = {{403, "", -1}};
    Add(0, std::string(1500, 'x'));
    Add(1, std::string(1500, 'x'));
    dispatcher->Update(5.0f);
    dispatcher->Update(0.1f);
    EXPECT_EQ(dispatcher->GetCounters().splits, 1u);
    EXPECT_FALSE(dispatcher->WaitingToRetry());
}

TEST_F(AzureEventDispatcherTest, BackOffDoublesWithJitterUpToItsCapAndASuccessResetsIt) {
    Make();
    sender->answerer = [](const std::string&) { return EventHubAnswer{503, "", -1}; };
    Add(0);
    std::vector<float> waits;
    for (int attempt = 0; attempt < 7; ++attempt) {
        dispatcher->Update(5.0f);
        // An update of zero seconds fetches the answer without using up any of the wait, so the
        // value read next is the wait in full.
        dispatcher->Update(0.0f);
        ASSERT_TRUE(dispatcher->WaitingToRetry());
        waits.push_back(dispatcher->RetryWaitRemaining());
        Frames(waits.back());
        dispatcher->Update(0.01f);
    }
    // The ceiling doubles from 30 and stops at 300. The jitter picks a wait between half the
    // ceiling and the ceiling, but not under 30, so the third lies in 60 to 120 and the first can
    // only be 30.
    const float caps[] = {30, 60, 120, 240, 300, 300, 300};
    for (size_t i = 0; i < waits.size(); ++i) {
        EXPECT_GE(waits[i], std::max(30.0f, caps[i] / 2)) << i;
        EXPECT_LE(waits[i], caps[i]) << i;
    }
    EXPECT_FLOAT_EQ(waits[0], 30.0f);

    sender->answerer = nullptr;
    dispatcher->Update(5.0f);
    dispatcher->Update(0.0f);
    EXPECT_EQ(dispatcher->GetCounters().sent, 1u);
    sender->answerer = [](const std::string&) { return EventHubAnswer{503, "", -1}; };
    // After seven failures the wait had reached its top range; one success in between brings the
    // next one back to exactly 30.
    Add(1);
    dispatcher->Update(5.0f);
    dispatcher->Update(0.0f);
    EXPECT_FLOAT_EQ(dispatcher->RetryWaitRemaining(), 30.0f);
}

TEST_F(AzureEventDispatcherTest, LongerRetryAfterIsHonouredUpToItsCap) {
    Make();
    // The last number is the hub's Retry-After in seconds, with -1 for none. 90 beats the first
    // back-off of 30 and is taken as it is; 5 loses to the second back-off, which lies in 30 to
    // 60; a million is cut to 3600.
    sender->script = {{429, "", 90}, {429, "", 5}, {429, "", 1'000'000}};
    Add(0);
    // A Retry-After shorter than the back-off's own wait changes nothing.
    const float lowest[] = {90.0f, 30.0f, 3600.0f}, highest[] = {90.0f, 60.0f, 3600.0f};
    for (int attempt = 0; attempt < 3; ++attempt) {
        dispatcher->Update(5.0f);
        dispatcher->Update(0.0f);
        EXPECT_GE(dispatcher->RetryWaitRemaining(), lowest[attempt]) << attempt;
        EXPECT_LE(dispatcher->RetryWaitRemaining(), highest[attempt]) << attempt;
        // Frames of one second keep the hour-long wait cheap to run.
        Frames(dispatcher->RetryWaitRemaining() + 0.1f, 1.0f);
    }
}

TEST_F(AzureEventDispatcherTest, QueueDropsItsOldestPastEitherBoundAndCountsThem) {
    AzureEventDispatcher::Settings settings;
    settings.maxQueuedRecords = 10;
    Make(settings);
    // Fourteen events against a bound of ten push out 0 to 3, so the batch starts at 4.
    AddRange(0, 14);
    EXPECT_EQ(dispatcher->QueuedCount(), 10u);
    EXPECT_EQ(dispatcher->GetCounters().droppedByBound, 4u);
    dispatcher->SendQueuedWebRequests();
    EXPECT_EQ(SentIds(0), Range(4, 14));

    // Measures a record with the same fields as those added below. The ids 10 to 14 all have two
    // digits, so the five records are equally long and the sum is exact.
    const size_t recordBytes = EventHubMessage::Record("test_event", FieldMap{{"id", int32_t{10}},
                                                                              {"padding", std::string(1000, 'x')},
                                                                              {"session_id", std::string("s")}})
                                   .size();
    settings.maxQueuedRecords = 100;
    // Three and a half records: three fit and a fourth does not, so five additions drop the two
    // oldest and leave 12 to 14.
    settings.maxQueuedBytes = recordBytes * 3 + recordBytes / 2;
    Make(settings);
    for (int id = 10; id < 15; ++id) Add(id, std::string(1000, 'x'));
    EXPECT_EQ(dispatcher->QueuedCount(), 3u);
    EXPECT_EQ(dispatcher->GetCounters().droppedByBound, 2u);
    dispatcher->SendQueuedWebRequests();
    EXPECT_EQ(SentIds(0), Range(12, 15));
}

TEST_F(AzureEventDispatcherTest, BatchesStayWithinTheirBytesAndAnOversizedEventIsDroppedAtOnce) {
    AzureEventDispatcher::Settings settings;
    settings.maxBatchBytes = 10'000;
    Make(settings);
    for (int id = 0; id < 5; ++id) Add(id, std::string(3000, 'x'));
    // Larger than a whole batch may be, so it is refused when added and never reaches the queue.
    Add(99, std::string(20'000, 'x'));
    EXPECT_EQ(dispatcher->GetCounters().droppedTooLarge, 1u);
    EXPECT_EQ(dispatcher->QueuedCount(), 5u);
    // Each update can bring one answer and start one send; ten leave room to spare. Three records
    // of a little over 3000 bytes fit into 10,000 and a fourth would not, hence bodies of three
    // and two.
    for (int frame = 0; frame < 10; ++frame) dispatcher->Update(5.0f);
    ASSERT_EQ(sender->bodies.size(), 2u);
    for (const std::string& body : sender->bodies) EXPECT_LE(body.size(), 10'000u);
    EXPECT_EQ(SentIds(0), Range(0, 3));
    EXPECT_EQ(SentIds(1), Range(3, 5));
}

TEST_F(AzureEventDispatcherTest, AFailingSenderLosesNothing) {
    Make();
    sender->throwOnSend = true;
    AddRange(0, 3);
    dispatcher->Update(5.0f);
    // The exception from Send does not escape Update: the batch returns to the queue and the
    // back-off starts.
    EXPECT_EQ(dispatcher->QueuedCount(), 3u);
    EXPECT_TRUE(dispatcher->WaitingToRetry());

    sender->throwOnSend = false;
    sender->throwOnPoll = true;  // a broken poll is logged; the answer comes on a later one
    // 35 s outlast the 30 s wait, so the batch has gone out again by the end. Its three events
    // count as pending while they are in flight.
    Frames(35.0f);
    EXPECT_EQ(dispatcher->PendingCount(), 3u);
    // The poll threw before it touched the waiting answers, so the 201 is still there to be
    // delivered.
    sender->throwOnPoll = false;
    dispatcher->Update(0.1f);
    EXPECT_EQ(dispatcher->GetCounters().sent, 3u);
}

TEST_F(AzureEventDispatcherTest, AnAnswerThatNeverComesCountsAsAFailureAfterTheTimeOut) {
    Make();
    sender->neverAnswer = true;
    AddRange(0, 2);
    dispatcher->Update(5.0f);
    // 179 s after the send the request still counts as in flight; two more seconds take it past
    // the time-out, and its events go back to the queue for a retry.
    Frames(179.0f, 1.0f);
    EXPECT_FALSE(dispatcher->WaitingToRetry());
    Frames(2.0f, 1.0f);
    EXPECT_TRUE(dispatcher->WaitingToRetry());
    EXPECT_EQ(dispatcher->QueuedCount(), 2u);
    EXPECT_EQ(dispatcher->GetCounters().retries, 1u);
}

TEST_F(AzureEventDispatcherTest, AnAnswerGivenInsideSendIsHandled) {
    Make();
    sender->answerInsideSend = true;
    sender->script = {{500, "", -1}};
    AddRange(0, 25);
    // Twenty-five events start the send without the interval. The callback runs while Send is
    // still on the stack, so the dispatcher must cope with an outcome that arrives before the call
    // returns.
    dispatcher->Update(0.1f);
    EXPECT_TRUE(dispatcher->WaitingToRetry());
    EXPECT_EQ(dispatcher->QueuedCount(), 25u);
    Frames(31.0f);
    dispatcher->Update(5.0f);
    EXPECT_EQ(dispatcher->GetCounters().sent, 25u);
}

TEST_F(AzureEventDispatcherTest, TakePendingHandsOverEverythingUnsentOldestFirst) {
    Make();
    sender->script = {{413, "", -1}};
    AddRange(0, 8);
    dispatcher->Update(5.0f);
    // Queued behind the eight already in flight, so pending events will sit in three places: the
    // half in flight, the half waiting and the queue.
    AddRange(8, 10);
    dispatcher->Update(0.1f);  // split: first half [0, 4) in flight, [4, 8) waits its turn
    ASSERT_EQ(sender->bodies.size(), 2u);

    // The expected list joins the three places in the order the events were added, 0 to 9. It is
    // built from complete records, because what is handed over is the serialized text and not the
    // fields.
    EXPECT_EQ(dispatcher->TakePending(), [&] {
        std::vector<std::string> records;
        for (int id = 0; id < 10; ++id)
            records.push_back(
                EventHubMessage::Record("test_event", FieldMap{{"id", int32_t{id}}, {"session_id", std::string("s")}}));
        return records;
    }());
    EXPECT_FALSE(dispatcher->Sending());
    dispatcher->Update(0.1f);  // the late 201 for [0, 4) changes nothing
    EXPECT_EQ(dispatcher->GetCounters().sent, 0u);
    EXPECT_EQ(dispatcher->GetCounters().takenPending, 10u);
    EXPECT_EQ(dispatcher->PendingCount(), 0u);
}

TEST_F(AzureEventDispatcherTest, ADroppedEventIsLoggedAndCounted) {
    std::vector<std::string> lines;
    // Loggers are shared by name, so the level raised here is put back below.
    const auto logger = PWLogger::GetLogger<AzureEventDispatcher>();
    logger->SetLevel(LogLevel::Trace);
    const int listener = PWLogger::AddLogPublishedListener([&](const LogEntry& entry) {
        if (entry.LoggerName == "QxAnalytics.AzureEventDispatcher") lines.push_back(entry.Message);
    });
    Make();
    sender->script = {{400, "", -1}};
    Add(0);
    dispatcher->Update(5.0f);
    dispatcher->Update(0.1f);
    // Level and listener are restored before the first fatal assertion, since that would leave the
    // function early with a listener still referring to a local vector.
    logger->SetLevel(LogLevel::None);
    PWLogger::RemoveLogPublishedListener(listener);

    EXPECT_EQ(dispatcher->GetCounters().droppedMalformed, 1u);
    ASSERT_FALSE(lines.empty());
    // The published message is the template with its placeholder unfilled, which is why the search
    // text contains {0}.
    EXPECT_NE(lines.back().find("Response [{0}] for a single event"), std::string::npos) << lines.back();
}

TEST(AzureEventDispatcherSettings, QueueBoundsComeFromTheEnvironmentAndBadOnesAreLoggedAndIgnored) {
    struct Case {
        const char* text;
        size_t records;
    };
    const size_t fallback = AzureEventDispatcher::Settings{}.maxQueuedRecords;
    // Zero, a sign, trailing letters, plain words and a number too large for 64 bits all fall back
    // to the default.
    const Case cases[] = {{"2500", 2500},
                          {"0", fallback},
                          {"-4", fallback},
                          {"12x", fallback},
                          {"lots", fallback},
                          {"", fallback},
                          {"99999999999999999999999", fallback}};
    std::vector<std::string> lines;
    const auto logger = PWLogger::GetLogger<AzureEventDispatcher>();
    logger->SetLevel(LogLevel::Error);
    const int listener =
        PWLogger::AddLogPublishedListener([&](const LogEntry& entry) { lines.push_back(entry.Message); });
    for (const Case& c : cases) {
        lines.clear();
        setenv("ZB_ANALYTICS_QUEUE_RECORDS", c.text, 1);
        // The byte bound is valid in each case, so a line in the log can only come from the record
        // bound, and a bad record bound is shown not to spoil its neighbour.
        setenv("ZB_ANALYTICS_QUEUE_BYTES", "1048576", 1);
        const AzureEventDispatcher::Settings settings = AzureEventDispatcher::Settings::FromEnvironment();
        EXPECT_EQ(settings.maxQueuedRecords, c.records) << c.text;
        EXPECT_EQ(settings.maxQueuedBytes, 1048576u) << c.text;
        // An empty value counts as not set: it falls back like the bad ones but logs nothing.
        EXPECT_EQ(lines.size(), c.records == fallback && *c.text ? 1u : 0u) << c.text;
    }
    unsetenv("ZB_ANALYTICS_QUEUE_RECORDS");
    unsetenv("ZB_ANALYTICS_QUEUE_BYTES");
    logger->SetLevel(LogLevel::None);
    PWLogger::RemoveLogPublishedListener(listener);
}

// A long run against a hub that fails one request in ten, in every way it can: each event
// reaches the hub exactly once or is counted as dropped.
TEST_F(AzureEventDispatcherTest, NothingIsLostOrDoubledAcrossARunWithInjectedFailures) {
    AzureEventDispatcher::Settings settings;
    settings.jitterSeed = 7;
    // Events come at about 11 a second, so a wait near 16 s gathers around 180 and overruns the
    // bound of 60.
    settings.maxQueuedRecords = 60;  // overflows during the longer waits
    // Short waits, so that most events live to be sent.
    settings.firstRetryWaitSeconds = 4.0f;
    settings.maxRetryWaitSeconds = 16.0f;
    Make(settings);
    // A fixed seed gives the same sequence of failures and bursts each time, so a failing run can
    // be repeated.
    std::mt19937 random(20);
    const EventHubAnswer failures[] = {{400, "", -1},
                                       {401, "", -1},
                                       {413, "", -1},
                                       {429, "", 2},
                                       {500, "", -1},
                                       {503, "", -1},
                                       {0, "Operation timed out", -1}};
    std::map<int, int> arrived;
    sender->answerer = [&](const std::string& body) {
        // Decided before the ids are read, so a batch that fails here does not count as arrived. A
        // second draw picks the kind of failure.
        if (random() % 10 == 0) return failures[random() % std::size(failures)];
        const std::vector<int> ids = Ids(body);
        // A few records the hub always refuses, to be found and dropped.
        for (const int id : ids)
            if (id % 211 == 0) return EventHubAnswer{400, "", -1};
        // Counted once the whole batch is accepted; a batch holding a refused id has returned
        // above, so its other events count when a later, smaller batch brings them.
        for (const int id : ids) ++arrived[id];
        return EventHubAnswer{201, "", -1};
    };
    constexpr int kEvents = 5000;
    int next = 0;
    // Adding goes on until the 5000 are in; after that the loop drains what is pending, and the
    // frame cap ends it if something is stuck.
    for (int frame = 0; next < kEvents || (dispatcher->PendingCount() > 0 && frame < 2'000'000); ++frame) {
        // The draw is 0 to 7 and adds events only above 5: a 6 adds one, a 7 adds two, the rest
        // none. That averages three events in eight frames.
        for (int burst = static_cast<int>(random() % 8); burst > 5 && next < kEvents; --burst) Add(next++);
        dispatcher->Update(1.0f / 30.0f);
    }
    dispatcher->Update(0.1f);

    const AzureEventDispatcher::Counters& counters = dispatcher->GetCounters();
    EXPECT_EQ(dispatcher->PendingCount(), 0u);
    EXPECT_EQ(counters.added, uint64_t{kEvents});
    // These four show that the run really met retries, splits, refused records and overflow;
    // without them the balance below could hold trivially.
    EXPECT_GT(counters.retries, 0u);
    EXPECT_GT(counters.splits, 0u);
    EXPECT_GT(counters.droppedMalformed, 0u);
    EXPECT_GT(counters.droppedByBound, 0u);
    for (const auto& [id, times] : arrived) EXPECT_EQ(times, 1) << id;
    // An event lost silently would make this sum fall short of 5000, and one that was both
    // delivered and counted as dropped would push it over.
    EXPECT_EQ(arrived.size() + counters.Dropped(), size_t{kEvents});
    EXPECT_EQ(counters.sent, arrived.size());
}

}  // namespace
}  // namespace QxAnalytics

/*
 * Runs FlushEventSpool from a spool file to a hub and checks three things against each other: the
 * report, the bodies the hub accepted and what is left in the spool. Most tests use a TLS hub on
 * the loopback address, steered by scripted answers or by texts it refuses. The last two need no
 * hub: one checks the table that turns a status into a verdict, the other uses a sender that
 * appends to the same spool file while the flush runs.
 */
#include "engine/services/EventHubFlush.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/HttpEventHubSender.h"
#include "support/FakeEventHub.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<std::string>;
using zbtest::FakeEventHub;

// Makes numbered records of exactly `bytes` bytes. For 40, the text is padded to 38 and the
// closing quote and brace add 2. A size too small for the opening and the number would cut the
// number off, and records could no longer be told apart.
Records MakeRecords(int count, size_t bytes = 40) {
    Records records;
    for (int i = 0; i < count; ++i) {
        std::string text = "{\"Body\":\"" + std::to_string(i) + " ";
        text.resize(bytes - 2, 'x');
        records.push_back(text + "\"}");
    }
    return records;
}

// Joins the records of all bodies in the order given, so a test can compare content and order
// without caring where one batch ended and the next began. A body that is not a valid batch fails
// the test.
Records Concatenated(const std::vector<std::string>& bodies) {
    Records all;
    for (const std::string& body : bodies) {
        Records records;
        EXPECT_TRUE(event_hub::SplitBatch(body, records)) << body;
        all.insert(all.end(), records.begin(), records.end());
    }
    return all;
}

class EventHubFlushTest : public testing::Test {
protected:
    void SetUp() override {
        if (!hub_.Running()) GTEST_SKIP() << "no loopback TLS hub: " << hub_.Error();
        const fs::path dir = fs::path(testing::TempDir()) / "flush";
        fs::create_directories(dir);
        // The file is named after the running test, so tests do not share a spool, and one left by
        // an earlier run is removed because Append would add to it.
        path_ =
            (dir / (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".jsonl")).string();
        fs::remove(path_);
    }
    FakeEventHub hub_;
    std::string path_;
};

TEST_F(EventHubFlushTest, SendsEverythingInOrderInBatchesOfForty) {
    // Ninety records of 40 bytes, each with its line end, take 3690 bytes, far below this cap of 1
    // MiB, so the spool itself pushes nothing out.
    EventSpool spool(path_, 1 << 20);
    const Records records = MakeRecords(90);
    ASSERT_TRUE(spool.Append(records));
    HttpEventHubSender sender(hub_.Settings());
    const EventHubFlushReport report = FlushEventSpool(spool, sender);
    EXPECT_EQ(report.sent, 90u);
    // 40 + 40 + 10: the short last batch is sent too, not held until it is full.
    EXPECT_EQ(report.batches, 3u);
    EXPECT_EQ(report.kept, 0u);
    EXPECT_EQ(report.error, "");
    const auto bodies = hub_.Accepted();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(Concatenated(bodies), records);
    EXPECT_EQ(Concatenated({bodies[2]}).size(), 10u);
    // A spool with nothing left has no file.
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(EventHubFlushTest, CapsEachBatchByBytesAndDropsARecordNoBatchCouldHold) {
    EventSpool spool(path_, 1 << 20);
    Records records = MakeRecords(10, 100);
    records.insert(records.begin() + 4, MakeRecords(1, 400)[0]);
    ASSERT_TRUE(spool.Append(records));
    HttpEventHubSender sender(hub_.Settings());
    LogCapture log;
    // At most 40 records and 350 bytes to a batch. Three records of 100 bytes with brackets and
    // commas make 304 bytes and a fourth would make 405, so here the bytes end a batch. The record
    // of 400 bytes does not fit even alone.
    const EventHubFlushReport report = FlushEventSpool(spool, sender, {40, 350});
    EXPECT_EQ(report.sent, 10u);
    EXPECT_EQ(report.dropped, 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "dropped a record of 400 bytes"), 1);
    for (const std::string& body : hub_.Accepted()) EXPECT_LE(body.size(), 350u);
    records.erase(records.begin() + 4);
    EXPECT_EQ(Concatenated(hub_.Accepted()), records);
}

TEST_F(EventHubFlushTest, StopsAtTheFirstFailureKeepingTheRest) {
    EventSpool spool(path_, 1 << 20);
    const Records records = MakeRecords(90);
    ASSERT_TRUE(spool.Append(records));
    // Scripted answers are used in order, one to a request: the first batch is taken, the second
    // fails. With the script used up, the hub accepts again, which the second flush relies on.
    hub_.Script({FakeEventHub::Kind::Status, 201});
    hub_.Script({FakeEventHub::Kind::Status, 503});
    HttpEventHubSender sender(hub_.Settings());
    const EventHubFlushReport report = FlushEventSpool(spool, sender);
    EXPECT_EQ(report.sent, 40u);
    // The 40 of the failed batch and the 10 never tried.
    EXPECT_EQ(report.kept, 50u);
    EXPECT_EQ(report.error, "the hub answered 503");
    EXPECT_EQ(spool.Read(), Records(records.begin() + 40, records.end()));

    // The next flush picks up where this one stopped.
    const EventHubFlushReport again = FlushEventSpool(spool, sender);
    EXPECT_EQ(again.sent, 50u);
    EXPECT_EQ(Concatenated(hub_.Accepted()), records);
}

// One record the hub cannot take (400 malformed, 413 too large) used to stop every flush at its
// batch: the batch is halved until the record stands alone, which is dropped and counted, and
// every other record goes in order.
TEST_F(EventHubFlushTest, HalvesARefusedBatchUntilTheBadRecordIsAloneAndDropsIt) {
    EventSpool spool(path_, 1 << 20);
    Records records = MakeRecords(90);
    // Record 10 falls in the first batch (0..39) and record 70 in the second (40..79), so each
    // batch is halved for a different status.
    records[10] = R"({"Body":"malformed"})";
    records[70] = R"({"Body":"too large"})";
    ASSERT_TRUE(spool.Append(records));
    hub_.Refuse("malformed", 400);
    hub_.Refuse("too large", 413);
    HttpEventHubSender sender(hub_.Settings());
    LogCapture log;
    const EventHubFlushReport report = FlushEventSpool(spool, sender);
    EXPECT_EQ(report.sent, 88u);
    EXPECT_EQ(report.dropped, 2u);
    EXPECT_EQ(report.droppedMalformed, 1u);
    EXPECT_EQ(report.droppedTooLarge, 1u);
    EXPECT_EQ(report.kept, 0u);
    EXPECT_EQ(report.error, "");
    EXPECT_GT(report.splits, 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "the hub answered 400 for a single record"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "the hub answered 413 for a single record"), 1);
    // The higher index goes first, as erasing 10 would move record 70 to 69.
    records.erase(records.begin() + 70);
    records.erase(records.begin() + 10);
    EXPECT_EQ(Concatenated(hub_.Accepted()), records);
    EXPECT_FALSE(fs::exists(path_));
}

// A busy hub while a refused batch is being halved: nothing is dropped, what went is gone and the
// rest, the refused record too, waits for the next flush.
TEST_F(EventHubFlushTest, ATransientFailureWhileHalvingKeepsTheRestForTheNextFlush) {
    EventSpool spool(path_, 1 << 20);
    Records records = MakeRecords(8);
    records[5] = R"({"Body":"malformed"})";
    ASSERT_TRUE(spool.Append(records));
    hub_.Refuse("malformed", 400);
    // 0..7 and 4..7 and 4..5 are refused for 5; 0..3 and 4 go, 5 is dropped, 6..7 meet a 500.
    hub_.Script({FakeEventHub::Kind::Status, 201});
    // A refusal by text uses up no scripted answer, so the three answers meet just the batches
    // without the bad record: 0..3, 4 and 6..7.
    hub_.Script({FakeEventHub::Kind::Status, 201});
    hub_.Script({FakeEventHub::Kind::Status, 500});
    HttpEventHubSender sender(hub_.Settings());
    LogCapture log;
    const EventHubFlushReport report = FlushEventSpool(spool, sender);
    EXPECT_EQ(report.sent, 5u);  // 0..3 and 4
    EXPECT_EQ(report.dropped, 1u);
    EXPECT_EQ(report.kept, 2u);
    EXPECT_EQ(report.error, "the hub answered 500");
    // Records sent or dropped have left the file although the flush ended with an error, so the
    // next one starts at 6.
    EXPECT_EQ(spool.Read(), Records(records.begin() + 6, records.end()));

    const EventHubFlushReport again = FlushEventSpool(spool, sender);
    EXPECT_EQ(again.sent, 2u);
    EXPECT_EQ(again.kept, 0u);
    EXPECT_EQ(again.error, "");
}

TEST(EventHubVerdict, OnlyA201IsSentAndOnlySizeOrFormRefusalsSplitOrDrop) {
    using event_hub::Verdict;
    // Status 0 means no HTTP answer came, and it is retried like a 503. In these rows a lone
    // record is dropped for 400 or 413 alone; a 403 keeps it even at 200 KiB of the 256 KiB limit.
    const struct {
        int status;
        size_t records, bytes;
        Verdict verdict;
    } cases[] = {
        {201, 40, 1000, Verdict::Sent},
        {200, 40, 1000, Verdict::Retry},
        {400, 40, 1000, Verdict::Split},
        {400, 1, 1000, Verdict::DropMalformed},
        {413, 2, 1000, Verdict::Split},
        {413, 1, 1000, Verdict::DropTooLarge},
        // 403 is a quota as often as a size: only a batch near the limit is halved.
        {403, 40, 200 * 1024, Verdict::Split},
        {403, 40, 1000, Verdict::Retry},
        {403, 1, 200 * 1024, Verdict::Retry},
        {401, 40, 1000, Verdict::Retry},
        {503, 1, 1000, Verdict::Retry},
        {0, 1, 1000, Verdict::Retry},
    };
    for (const auto& c : cases)
        EXPECT_EQ(event_hub::Judge(c.status, c.records, c.bytes, 256 * 1024), c.verdict)
            << c.status << " for " << c.records << " records of " << c.bytes << " bytes";
}

// Stands for the hub and for the game at once: the game appends to the spool (its cap pushing the
// oldest out) while each batch is on its way; every batch is accepted.
class AppendingSender final : public EventHubSender {
public:
    // The spool is held by reference and must outlive the sender.
    AppendingSender(EventSpool& game, Records appended) : game_(game), appended_(std::move(appended)) {}
    void Send(std::string body, Done done) override {
        bodies.push_back(std::move(body));
        // The append comes after the flush has chosen its batch and before the answer, so the
        // answer must be applied to a file that has changed since.
        if (!appended_.empty()) game_.Append({appended_.front()});
        if (!appended_.empty()) appended_.erase(appended_.begin());
        // There is room for one callback, so a second Send before Poll would replace the first.
        done_ = std::move(done);
    }
    void Poll() override {
        // The exchange empties done_ before the callback runs, so a callback that sends again
        // keeps its new done_.
        if (done_) std::exchange(done_, nullptr)(EventHubAnswer{201, "", -1});
    }
    bool Idle() const override { return !done_; }
    std::vector<std::string> bodies;

private:
    EventSpool& game_;
    Records appended_;
    Done done_;
};

TEST(EventHubFlush, KeepsWhatTheGameAppendsWhileItRuns) {
    const std::string path = testing::TempDir() + "flush-while-playing.jsonl";
    fs::remove(path);
    const Records old = MakeRecords(8);
    Records fresh;
    for (int i = 0; i < 3; ++i) fresh.push_back("{\"Body\":\"fresh " + std::to_string(i) + "\"}");
    EventSpool flushing(path, 1 << 20);
    ASSERT_TRUE(flushing.Append(old));
    // The game's spool is full at eight old records: each append pushes one out, unsent or not.
    EventSpool game(path, 8 * 41);
    AppendingSender sender(game, fresh);
    LogCapture log;
    // The batches are 0..2, 3..5 and 6..7. The first append pushes out record 0 while it is on its
    // way, so afterwards just 1 and 2 may be removed; taking three off the front would take record
    // 3 as well.
    const EventHubFlushReport report = FlushEventSpool(flushing, sender, {3, 1 << 20});
    EXPECT_EQ(log.Count(LogLevel::Warning, ": full at 328 bytes; dropped the oldest 1 records"), 1);
    EXPECT_EQ(report.sent, 8u);
    EXPECT_EQ(Concatenated(sender.bodies), old);
    EXPECT_EQ(flushing.Read(), fresh);
    // The last batch had room for a third record, yet those appended during the flush are left for
    // the next one.
    EXPECT_EQ(report.kept, 3u);
}

}  // namespace
}  // namespace engine

/*
 * Exercises the spool that keeps unsent event records in a file, one per line, along with the
 * helpers that split and join JSON batches and the sender built on them. Records go in through
 * Append, come back in order through Read and leave by value through Remove. Several tests write
 * raw bytes to the file first, to show how torn, blank or unreadable lines are treated. The sender
 * tests then send whole batches and collect the answers on Poll.
 */
#include "engine/services/EventSpool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace event_hub_spool_test {

namespace fs = std::filesystem;
using Records = std::vector<std::string>;

// Removes what an earlier run left under this name, so a test starts without a file, and creates
// the folder so that WriteRaw can open one there.
std::string ScratchPath(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / "spool";
    fs::create_directories(dir);
    const fs::path path = dir / name;
    fs::remove(path);
    return path.string();
}

// A record of exactly `bytes` characters, numbered so order shows.
std::string Record(int n, size_t bytes = 20) {
    // The opening takes 9 characters and the closing 2. Record(1) is therefore 9 + 1 digit + 8 x's
    // + 2 = 20. The size must leave room for the number, or resize would cut it.
    std::string text = "{\"Body\":\"" + std::to_string(n);
    text.resize(bytes - 2, 'x');
    return text + "\"}";
}

void WriteRaw(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the caller reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(EventSpool, KeepsRecordsInOrderAcrossInstances) {
    const std::string path = ScratchPath("order.jsonl");
    {
        // The inner scope destroys this spool before the next one opens, so the records can only
        // come from the file.
        EventSpool spool(path, 1 << 20);
        ASSERT_TRUE(spool.Append({Record(1), Record(2)}));
        ASSERT_TRUE(spool.Append({Record(3)}));
    }
    EventSpool again(path, 1 << 20);
    EXPECT_EQ(again.Read(), (Records{Record(1), Record(2), Record(3)}));
    // Three records of 20 bytes, each with its newline: 3 * 21 = 63.
    EXPECT_EQ(again.Bytes(), 63u);
    ASSERT_TRUE(again.Remove({Record(1), Record(3)}));
    EXPECT_EQ(again.Read(), Records{Record(2)});
    // Record(4) was never stored. Removing an absent record is no failure, and taking out the last
    // stored one deletes the file.
    ASSERT_TRUE(again.Remove({Record(2), Record(4)}));
    EXPECT_TRUE(again.Read().empty());
    EXPECT_FALSE(fs::exists(path));
}

TEST(EventSpool, DropsTheOldestRecordsPastItsCap) {
    const std::string path = ScratchPath("cap.jsonl");
    EventSpool spool(path, 100);  // room for four lines of 21 bytes
    LogCapture log;
    ASSERT_TRUE(spool.Append({Record(1), Record(2), Record(3)}));
    // Six lines would need 126 bytes and five 105, both over the cap of 100. Dropping records 1
    // and 2 leaves 84.
    ASSERT_TRUE(spool.Append({Record(4), Record(5), Record(6)}));
    EXPECT_EQ(spool.Read(), (Records{Record(3), Record(4), Record(5), Record(6)}));
    EXPECT_EQ(spool.Dropped(), 2u);
    EXPECT_LE(spool.Bytes(), 100u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "dropped the oldest 2"), 1);
}

TEST(EventSpool, RefusesRecordsItCouldNotReadBack) {
    const std::string path = ScratchPath("refused.jsonl");
    EventSpool spool(path, 100);
    LogCapture log;
    // Three of the five are refused: one longer than the whole cap, one whose raw newline would
    // split it over two lines, and an empty one. Append still succeeds and stores the other two.
    ASSERT_TRUE(spool.Append({Record(1), Record(2, 120), "{\"Body\":\"a\nb\"}", "", Record(3)}));
    EXPECT_EQ(spool.Read(), (Records{Record(1), Record(3)}));
    EXPECT_EQ(spool.Dropped(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "refused"), 3);
}

TEST(EventSpool, SurvivesATornLastLine) {
    const std::string path = ScratchPath("torn.jsonl");
    WriteRaw(path, Record(1) + "\n" + Record(2) + "\n" + "{\"Body\":\"hal");
    EventSpool spool(path, 1 << 20);
    LogCapture log;
    EXPECT_EQ(spool.Read(), (Records{Record(1), Record(2)}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "line 3 was cut short"), 1);
    // The next append must not glue its record to the torn tail.
    ASSERT_TRUE(spool.Append({Record(3)}));
    EXPECT_EQ(spool.Read(), (Records{Record(1), Record(2), Record(3)}));

    // The file is replaced behind the same spool object, so Read has to go back to the file
    // instead of trusting what it saw before.
    WriteRaw(path, Record(1) + "\nnot a record\n\n" + Record(2) + "\n");
    EXPECT_EQ(spool.Read(), (Records{Record(1), Record(2)}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "line 2 is not a record"), 1);
}

// A line is sent (a CRLF line's CR is line ending), or it can never be: counted, and gone
// once the spool is rewritten.
TEST(EventSpool, ReadsCrlfLinesAndCountsLinesThatAreNoRecord) {
    const std::string path = ScratchPath("mixed.jsonl");
    struct Line {
        std::string bytes;
        // True also for a blank line, which yields no record but is not counted as unreadable
        // either.
        bool record;
    };
    // Unreadable lines here hold a raw control character, bytes that are not valid UTF-8, or no
    // JSON object. Only one trailing CR counts as line ending, so the line with two keeps a stray
    // one and fails.
    const Line lines[] = {
        {Record(1) + "\r", true},
        {"{\"Body\":\"caf\xc3\xa9 \xf0\x9f\x8e\xb2\"}", true},
        {"\r", true},  // a blank line: nothing to send, nothing lost
        {"{\"Body\":\"a\x00b\"}", false},
        {"{\"Body\":\"\x1b[0m\"}", false},
        {"{\"Body\":\"\xff\xfe\"}", false},
        {"{\"Body\":\"\xc0\xaf\"}", false},  // an overlong '/'
        {"{\"Body\":\"\xed\xa0\x80\"}", false},  // a surrogate
        {"{\"Body\":\"\xe2\x82\"}", false},  // cut inside a character
        {"\x89PNG\r", false},
        {Record(2) + "\r\r", false},
    };
    std::string bytes;
    Records expected;
    size_t unreadable = 0;
    // Builds the file and the expectation together, stripping at most one CR as the spool should.
    for (const Line& line : lines) {
        bytes += line.bytes + "\n";
        std::string text = line.bytes;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!line.record) ++unreadable;
        else if (!text.empty()) expected.push_back(text);
    }
    // The torn tail has no newline and counts as unreadable too: eight lines from the table plus
    // this one make nine.
    WriteRaw(path, bytes + "{\"Body\":\"torn");
    ++unreadable;
    EventSpool spool(path, 1 << 20);
    LogCapture log;
    size_t counted = 0;
    EXPECT_EQ(spool.Read(&counted), expected);
    EXPECT_EQ(counted, unreadable);
    EXPECT_EQ(log.Count(LogLevel::Warning, "not sent"), static_cast<int>(unreadable));
    // Read only reported the bad lines and left them in place. This call takes them out of the
    // file and adds them to Dropped(), so the next Read counts none.
    EXPECT_EQ(spool.DropUnreadable(), unreadable);
    EXPECT_EQ(spool.Dropped(), unreadable);
    EXPECT_EQ(spool.Read(&counted), expected);
    EXPECT_EQ(counted, 0u);
    EXPECT_EQ(spool.DropUnreadable(), 0u);
    // Sent records go by value, whatever line ending they were read with.
    ASSERT_TRUE(spool.Remove({Record(1)}));
    EXPECT_EQ(spool.Read(), Records{expected[1]});
}

TEST(EventSpool, SplitsBatchBodiesWithoutChangingABit) {
    // The string value holds escaped quotes, brackets, braces and commas. A splitter that counted
    // nesting without tracking strings and escapes would cut it in the middle.
    const std::string tricky = R"({"Body":"{\"event_type\":\"a\",\"payload\":\"{\\\"t\\\":\\\"},]{[\\\"}\"}"})";
    Records records;
    ASSERT_TRUE(event_hub::SplitBatch("[" + tricky + "," + Record(2) + "]", records));
    EXPECT_EQ(records, (Records{tricky, Record(2)}));
    EXPECT_EQ(event_hub::JoinBatch(records, 0, 2), "[" + tricky + "," + Record(2) + "]");
    // A range that runs past the last record stops there.
    EXPECT_EQ(event_hub::JoinBatch(records, 1, 5), "[" + Record(2) + "]");
    // The vector still holds two records from the first split. It must come back empty, so a split
    // replaces the contents rather than appending.
    ASSERT_TRUE(event_hub::SplitBatch(" [ ] ", records));
    EXPECT_TRUE(records.empty());
    ASSERT_TRUE(event_hub::SplitBatch("[ {\"a\":[1,{}]} ,\n{} ]", records));
    EXPECT_EQ(records, (Records{"{\"a\":[1,{}]}", "{}"}));
    // In turn: no array, an object instead of an array, an element that is no object, a missing
    // close, a trailing comma, text after the array, a missing comma and an unclosed string.
    for (const char* bad : {"", "{}", "[1]", "[{}", "[{},]", "[{}] x", "[{}{}]", "[{\"a\":\"}]"})
        EXPECT_FALSE(event_hub::SplitBatch(bad, records)) << bad;
}

TEST(SpoolEventHubSender, SpoolsEachBatchAndAnswers201OnPoll) {
    const std::string path = ScratchPath("sender.jsonl");
    SpoolEventHubSender sender(EventSpool(path, 1 << 20));
    // The sender owns its spool, so this reference is good only as long as the sender lives.
    EventSpool& spool = sender.Spool();
    std::vector<int> statuses;
    auto record = [&](const EventHubAnswer& answer) { statuses.push_back(answer.status); };
    sender.Send(event_hub::JoinBatch({Record(1), Record(2)}, 0, 2), record);
    {
        LogCapture log;
        sender.Send("[{\"Body\":", record);
        EXPECT_EQ(log.Count(LogLevel::Warning, "a batch of 9 bytes is not a JSON array of records"), 1);
    }
    // Send never calls back directly. Both answers wait for Poll, which delivers them in sending
    // order: 201 for the stored batch, 400 for the malformed one.
    EXPECT_TRUE(statuses.empty());
    EXPECT_FALSE(sender.Idle());
    sender.Poll();
    EXPECT_EQ(statuses, (std::vector<int>{201, 400}));
    EXPECT_TRUE(sender.Idle());
    EXPECT_EQ(spool.Read(), (Records{Record(1), Record(2)}));
}

TEST(SpoolEventHubSender, AWriteFailureIsNoAnswerSoTheBatchIsKept) {
    // A plain file sits where the spool path needs a folder, so the spool file cannot be created.
    const std::string blocker = ScratchPath("not-a-folder");
    WriteRaw(blocker, "x");
    SpoolEventHubSender sender(EventSpool(blocker + "/spool.jsonl", 1 << 20));
    EventHubAnswer answer;
    LogCapture log;
    sender.Send("[" + Record(1) + "]", [&](const EventHubAnswer& a) { answer = a; });
    sender.Poll();
    // Zero stands for no answer at all, unlike the 400 a malformed batch gets, so a caller can
    // tell a batch worth keeping from one that can't succeed.
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.error.find("not-a-folder/spool.jsonl"), std::string::npos) << answer.error;
    EXPECT_GE(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine

/*
 * Checks which messages a logging channel lets through, what prefix and context it gives them, and
 * how it behaves once its owner is gone. The minimum level is static and shared by all channels,
 * so the fixture saves it and puts it back after each test. Tests send messages through a channel
 * while an engine::LogCapture is alive, then read the captured entries.
 */
#include "core/ZBDebug.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace {

struct ZBPawnLike {
    static constexpr std::string_view kTypeName = "ZBPawn";
};

class ZBDebugTest : public ::testing::Test {
protected:
    void TearDown() override { ZBDebug::SetLogLevel(saved_); }
    // Read while the fixture is constructed, before the test body can change the level. The level
    // is static, so without the restore in TearDown one test's filter would carry over into the
    // next.
    int saved_ = ZBDebug::logLevel;
};

// Sends one message of each kind through the channel and returns what reached the log.
std::vector<engine::LogEntry> SendAll(const ZBDebug& channel) {
    engine::LogCapture capture;
    channel.Trace("t");
    channel.Debug("d");
    channel.Log("l");
    channel.Warn("w");
    channel.Error("e");
    return capture.Entries();
}

TEST_F(ZBDebugTest, GlobalLevelFiltersEachKind) {
    const ZBDebug channel = ZBDebug::New("Probe");
    struct Case {
        int level;
        std::string passed;  // last letters of the messages that get through
    };
    const Case cases[] = {{0, "tdlwe"}, {1, "dlwe"}, {2, "lwe"}, {3, "we"}, {4, "e"}, {5, ""}};
    for (const Case& c : cases) {
        ZBDebug::SetLogLevel(c.level);
        std::string passed;
        // A prefix goes in front of the text, so the last character of a message is still the
        // letter that was sent. At level 2 the letters t and d are filtered out and the string
        // becomes "lwe".
        for (const engine::LogEntry& e : SendAll(channel)) passed += e.message.back();
        EXPECT_EQ(passed, c.passed) << "logLevel " << c.level;
    }
}

TEST_F(ZBDebugTest, StartsAtInformationAndMapsKindsToEngineLevels) {
    EXPECT_EQ(saved_, 2);  // nothing in the test run changes it before this
    ZBDebug::SetLogLevel(0);
    // Level 0 lets all five kinds through, so the entries line up by index with the sending order
    // in SendAll. Trace, Debug and Log all arrive as Info.
    const auto entries = SendAll(ZBDebug::New("Probe"));
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].level, engine::LogLevel::Info);
    EXPECT_EQ(entries[1].level, engine::LogLevel::Info);
    EXPECT_EQ(entries[2].level, engine::LogLevel::Info);
    EXPECT_EQ(entries[3].level, engine::LogLevel::Warning);
    EXPECT_EQ(entries[4].level, engine::LogLevel::Error);
}

TEST_F(ZBDebugTest, ClassChannelPutsTheClassNameInBrackets) {
    engine::LogCapture capture;
    ZBDebug::New<ZBPawnLike>().Log("spawned");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "[ZBPawn] spawned");
    EXPECT_EQ(capture.Entries()[0].context, "");
}

TEST_F(ZBDebugTest, OwnerChannelUsesTheOwnerNameAndContextUnlessATargetIsGiven) {
    engine::Object owner;
    owner.name = "Spawner_A";
    engine::Object other;
    other.name = "Pawn_7";
    const ZBDebug channel(&owner);

    engine::LogCapture capture;
    channel.Warn("queue empty");
    channel.Warn("blocked", &other);
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_EQ(capture.Entries()[0].message, "[Spawner_A] queue empty");
    EXPECT_EQ(capture.Entries()[0].context, "Spawner_A");
    EXPECT_EQ(capture.Entries()[1].message, "[Spawner_A] blocked");
    EXPECT_EQ(capture.Entries()[1].context, "Pawn_7");
}

TEST_F(ZBDebugTest, ChannelOutlivingItsOwnerLogsWithoutContext) {
    auto owner = std::make_unique<engine::Object>();
    owner->name = "Shortlived";
    const ZBDebug channel(owner.get());
    // The owner dies before the first message. The name must therefore have been taken at
    // construction, while the context has to be looked up at the time of the call and comes out
    // empty.
    owner.reset();

    engine::LogCapture capture;
    channel.Error("late");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "[Shortlived] late");
    EXPECT_EQ(capture.Entries()[0].context, "");
}

TEST_F(ZBDebugTest, NullOwnerDoesNotCrash) {
    const ZBDebug channel(nullptr);
    EXPECT_EQ(channel.prefix(), "[null] ");
}

TEST_F(ZBDebugTest, LevelLabelsOfThePanel) {
    EXPECT_EQ(ZBDebug::LevelLabel(0), "Trace");
    EXPECT_EQ(ZBDebug::LevelLabel(2), "Information");
    EXPECT_EQ(ZBDebug::LevelLabel(5), "Critical");
    // Labels exist for levels 0 to 5; 6 lies past the end and gives an empty text.
    EXPECT_EQ(ZBDebug::LevelLabel(6), "");
}

}  // namespace

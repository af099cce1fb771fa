/*
 * Follows log entries from a named logger to whoever receives them. PWLogger hands out one shared
 * logger per name; a call passes that logger's level and then goes as a LogEntry to the listeners,
 * or for warnings and above to the engine's log when nobody listens. Engine exceptions take
 * another path, straight to the publishers. A new logger gets its level from a tree of dotted
 * names, but only if the library was already initialised when the logger was made. Registry,
 * listeners, publishers and levels are static, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "services/analytics/AzureEventDispatcher.h"
#include "services/logger/PWLogger.h"

// The real dispatcher names the logger; a stand-in of the same name would clash with it.
namespace QxAnalytics {
// The virtual destructor makes the type polymorphic, so a Derived seen through a Base reference
// can still be named by its real type.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
}  // namespace QxAnalytics

namespace pw_logger_test {

using namespace PWTools::Logger;
// Ours, not the engine's, wherever a neighbour's file brought that one in.
using PWTools::Logger::LogLevel;

class PWLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset forgets listeners, so it has to run before this one is added; the other way round,
        // entries would stay empty in every test.
        PWLogger::Reset();
        PWLogger::AddLogPublishedListener([this](const LogEntry& entry) { entries.push_back(entry); });
    }
    void TearDown() override {
        // Common properties and levels are static as well and are emptied here, so that a later
        // test does not inherit them.
        PWLogger::SetCommonProperties({});
        PWLogger::SetLevels({});
        PWLogger::Reset();
    }

    std::vector<LogEntry> entries;
};

// At None even Error and Exception are dropped. The loop tries the numeric levels 1 to 6, none of
// which may count as enabled.
TEST_F(PWLoggerTest, UninitialisedLoggersStartAtNoneAndWriteNothing) {
    auto logger = PWLogger::GetLogger("QxAnalytics.QxAnalyticsApi");
    EXPECT_EQ(logger->CurrentLevel(), LogLevel::None);
    for (int level = 1; level < 7; ++level) EXPECT_FALSE(logger->IsEnabled(static_cast<LogLevel>(level))) << level;
    logger->Trace("t");
    logger->Debug("d", 1);
    logger->Warning("w");
    logger->Error("e", 2);
    logger->Exception(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_TRUE(entries.empty());
}

// With the level at Debug, four calls give three entries, since Trace lies below it. Arguments are
// stored as pairs of position and text, so "x" becomes {"0", "x"}.
TEST_F(PWLoggerTest, LevelLetsThroughEntriesAtOrAboveIt) {
    auto logger = PWLogger::GetLogger("A");
    logger->SetLevel(LogLevel::Debug);
    logger->Trace("trace");
    logger->Debug("debug");
    logger->Warning("warning", "x");
    logger->Error("error");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Level, LogLevel::Debug);
    EXPECT_EQ(entries[0].Message, "debug");
    EXPECT_FALSE(entries[0].Args.has_value());  // the form without arguments
    EXPECT_EQ(entries[1].Level, LogLevel::Warning);
    ASSERT_TRUE(entries[1].Args.has_value());
    EXPECT_EQ(*entries[1].Args, (std::vector<LogPair>{{"0", "x"}}));
    EXPECT_EQ(entries[2].Level, LogLevel::Error);
    ASSERT_TRUE(entries[2].Args.has_value());  // Error always carries its (here empty) arguments
    EXPECT_TRUE(entries[2].Args->empty());
    EXPECT_EQ(entries[2].LoggerName, "A");
    EXPECT_FALSE(entries[2].StackTrace.empty());

    // The level is read at each call, so raising it takes effect at once on a logger already in
    // use.
    logger->SetLevel(LogLevel::Error);
    logger->Warning("dropped");
    EXPECT_EQ(entries.size(), 3u);
}

// All holders of a name share one object, so a level set through one of them changes what the
// others let through.
TEST_F(PWLoggerTest, OneNameGivesOneLoggerForEveryUser) {
    auto first = PWLogger::GetLogger("QxAnalytics.SessionManager");
    auto second = PWLogger::GetLogger(std::string("QxAnalytics.SessionManager"));
    EXPECT_EQ(first.get(), second.get());
    first->SetLevel(LogLevel::Warning);
    EXPECT_EQ(second->CurrentLevel(), LogLevel::Warning);
    EXPECT_NE(PWLogger::GetLogger("QxAnalytics.sessionmanager").get(), first.get());  // names are exact
}

TEST_F(PWLoggerTest, TypesNameTheirLoggersByFullName) {
    // The type's namespace is joined with dots, not "::", so the name fits the dotted paths of the
    // level tree.
    EXPECT_EQ(PWLogger::GetLogger<QxAnalytics::AzureEventDispatcher>()->Name(), "QxAnalytics.AzureEventDispatcher");
    const QxAnalytics::Derived derived;
    const QxAnalytics::Base& base = derived;
    EXPECT_EQ(PWLogger::GetLogger(base)->Name(), "QxAnalytics.Derived");  // the object's own type
    // A string is taken as the name itself; its own type is not looked up.
    EXPECT_EQ(PWLogger::GetLogger("plain text")->Name(), "plain text");
}

TEST_F(PWLoggerTest, EntryTextListsArgumentsBesideTheMessage) {
    auto logger = PWLogger::GetLogger("A");
    logger->SetLevel(LogLevel::Trace);
    const char* none = nullptr;
    logger->Debug("Hello", 5, nullptr);
    // The "{0}" stays in the message as written: arguments are never filled in, only listed after
    // it with their positions. The values cover a float printed as 0.1 without rounding digits, a
    // bool as "True", and a null pointer and an empty optional, both "<null>".
    logger->Debug("Hello {0}", 0.1f, 2.5, true, -3, none, std::string("s"), std::optional<int>());
    logger->Warning("No args");
    // The entry's message is the exception's type with dots; the what() text "index" does not
    // appear, but the exception itself stays in the entry.
    logger->Exception(std::make_exception_ptr(std::out_of_range("index")));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].ToString(), "[A]: [Debug] Hello [(0, 5),(1, <null>)]");
    EXPECT_EQ(entries[1].ToString(),
              "[A]: [Debug] Hello {0} [(0, 0.1),(1, 2.5),(2, True),(3, -3),(4, <null>),(5, s),(6, <null>)]");
    EXPECT_EQ(entries[2].ToString(), "[A]: [Warning] No args []");
    EXPECT_EQ(entries[3].ToString(), "[A]: [Exception] std.out_of_range []");
    EXPECT_TRUE(entries[3].Exception);
}

TEST_F(PWLoggerTest, CommonPropertiesAreCopiedIntoEveryEntry) {
    PWLogger::SetCommonProperties({{"build", "7"}});
    auto logger = PWLogger::GetLogger("A");
    logger->SetLevel(LogLevel::Trace);
    logger->Trace("t");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].CommonProperties, (std::vector<LogPair>{{"build", "7"}}));
}

// The walk starts at "*" and follows the name part by part, remembering the last level it met. For
// QxAnalytics.PlatformData.PlatformDataProvider it meets Error, then Warning, then a node without
// a level, then no node at all, so the answer is Warning.
TEST_F(PWLoggerTest, BestMatchTakesTheDeepestConfiguredLevelOnTheNamePath) {
    const std::vector<LogLevelNode> tree = LogLevelNode::BuildTree({
        {"*", LogLevel::Error},
        {"QxAnalytics", LogLevel::Warning},
        {"QxAnalytics.AzureEventDispatcher", LogLevel::Debug},
        {"QxAnalytics.PlatformData.AndroidNativeDataProvider", LogLevel::Trace},
    });
    struct Case {
        const char* name;
        std::optional<LogLevel> level;
    };
    const Case cases[] = {
        {"QxAnalytics.AzureEventDispatcher", LogLevel::Debug},
        {"QxAnalytics.AzureEventDispatcher.Inner", LogLevel::Debug},
        {"QxAnalytics.SessionManager", LogLevel::Warning},
        {"QxAnalytics.PlatformData.PlatformDataProvider", LogLevel::Warning},  // PlatformData has no level
        {"QxAnalytics.PlatformData.AndroidNativeDataProvider", LogLevel::Trace},
        {"qxanalytics.AzureEventDispatcher", LogLevel::Error},  // parts are case-sensitive
        {"Other", LogLevel::Error},
        {"", LogLevel::Error},
    };
    for (const Case& c : cases) EXPECT_EQ(LogLevelNode::BestMatch(tree, c.name), c.level) << c.name;

    // Without a "*" root nothing matches, however deep the rest of the tree goes.
    const std::vector<LogLevelNode> rootless{{"QxAnalytics", LogLevel::Debug, {}}};
    // This tree is put together by hand because BuildTree supplies the "*" node itself, even when
    // the list has no entry for it.
    EXPECT_EQ(LogLevelNode::BestMatch(rootless, "QxAnalytics"), std::nullopt);
    const std::vector<LogLevelNode> noTop =
        LogLevelNode::BuildTree({{"QxAnalytics.AzureEventDispatcher", LogLevel::Debug}});
    // Matching goes from the top down: an equal last part under a different first part does not
    // count.
    EXPECT_EQ(LogLevelNode::BestMatch(noTop, "Other.AzureEventDispatcher"), std::nullopt);
    EXPECT_EQ(LogLevelNode::BestMatch(noTop, "QxAnalytics"), std::nullopt);  // "*" and QxAnalytics unset
}

// The order of calls decides the level. A name asked for before SetInitialized keeps None for
// good, unless its level is set by hand, so levels and initialisation must come before the first
// use of a logger.
TEST_F(PWLoggerTest, TheLevelTreeAppliesOnlyOnceInitialised) {
    PWLogger::SetLevels(LogLevelNode::BuildTree({{"QxAnalytics", LogLevel::Debug}}));
    // This call also creates and registers the logger, which is why the same name still gives None
    // after initialisation.
    EXPECT_EQ(PWLogger::GetLogger("QxAnalytics.A")->CurrentLevel(), LogLevel::None);
    PWLogger::SetInitialized(true);
    EXPECT_EQ(PWLogger::GetLogger("QxAnalytics.A")->CurrentLevel(), LogLevel::None);  // made before, kept
    EXPECT_EQ(PWLogger::GetLogger("QxAnalytics.B")->CurrentLevel(), LogLevel::Debug);
    // The tree has no level at its root, so a name outside QxAnalytics falls back to None.
    EXPECT_EQ(PWLogger::GetLogger("Unlisted")->CurrentLevel(), LogLevel::None);
}

// PWLogger owns the publisher through a unique_ptr and destroys it. What it records therefore
// lives with the test and is reached by pointer, so it can be read after the publisher is gone.
struct RecordingPublisher : ILogPublisher {
    std::vector<LogEntry>* seen;
    bool* destroyed;
    RecordingPublisher(std::vector<LogEntry>* s, bool* d) : seen(s), destroyed(d) {}
    ~RecordingPublisher() override { *destroyed = true; }
    void Publish(const LogEntry& entry) override { seen->push_back(entry); }
};

TEST_F(PWLoggerTest, EngineExceptionsGoToPublishersButTheEnginesOwn) {
    std::vector<LogEntry> seen;
    bool destroyed = false;
    PWLogger::AddPublisher(std::make_unique<EngineLogPublisher>());
    PWLogger::AddPublisher(std::make_unique<RecordingPublisher>(&seen, &destroyed));
    // Only the Exception type is passed on; this Error leaves no entry, so the one entry seen
    // comes from the second call.
    PWLogger::HandleEngineException("not an exception", "stack", EngineLogType::Error);
    PWLogger::HandleEngineException("Boom", "at Main()", EngineLogType::Exception);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].LoggerName, "Engine");
    EXPECT_EQ(seen[0].Level, LogLevel::Exception);
    EXPECT_EQ(seen[0].Message, "Boom");
    // The engine's trace text has a field of its own, and the logger's StackTrace stays empty.
    EXPECT_EQ(seen[0].EngineStackTrace, "at Main()");
    EXPECT_TRUE(seen[0].StackTrace.empty());
    EXPECT_TRUE(entries.empty());  // listeners of logger entries are not told
    EXPECT_FALSE(destroyed);
    // Reset also drops the publishers, and since PWLogger is their only owner, they are destroyed
    // there and then.
    PWLogger::Reset();
    EXPECT_TRUE(destroyed);
}

// A logger held across Reset is no longer the registered one: the same name now gives a new object
// at None, while the held one keeps its level of Trace.
TEST_F(PWLoggerTest, ResetForgetsLoggersAndListenersButHeldLoggersStillWork) {
    auto held = PWLogger::GetLogger("A");
    held->SetLevel(LogLevel::Trace);
    PWLogger::SetInitialized(true);
    PWLogger::SetConfigurationFactory([] { return engine::Result<LevelConfig>(LevelConfig{}); });
    PWLogger::Reset();
    EXPECT_FALSE(PWLogger::Initialized());
    auto fresh = PWLogger::GetLogger("A");
    EXPECT_NE(fresh.get(), held.get());
    EXPECT_EQ(fresh->CurrentLevel(), LogLevel::None);
    held->Trace("to nobody");  // no listener left, and no crash
    EXPECT_TRUE(entries.empty());
    int seen = 0;
    // The held logger reaches a listener added after the Reset, so listeners are looked up when an
    // entry is published, not when the logger is made.
    PWLogger::AddLogPublishedListener([&](const LogEntry&) { ++seen; });
    held->Trace("heard");
    EXPECT_EQ(seen, 1);
}

// With no listener, warnings and errors still reach the engine's log (where a test's undeclared
// one fails it); the lower levels stay quiet.
TEST_F(PWLoggerTest, AWarningOrErrorNoOneListensForGoesToTheEngineLog) {
    // Drops the fixture's own listener, without which these entries would not fall through to the
    // engine's log.
    PWLogger::Reset();
    auto logger = PWLogger::GetLogger("A");
    logger->SetLevel(LogLevel::Trace);
    engine::LogCapture log;
    logger->Trace("trace");
    logger->Debug("debug");
    logger->Warning("low on %s", "coins");
    logger->Error("lost");
    // An exception is written at the engine's Error level, so the log holds three entries: one
    // warning and two errors.
    logger->Exception(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "low on"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "lost"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "std.runtime_error"), 1);
    EXPECT_EQ(log.Entries().size(), 3u);
}

// Removal by id touches one listener only: the fixture's still hears both messages, while this one
// stops after the first.
TEST_F(PWLoggerTest, RemovedListenersHearNothing) {
    int seen = 0;
    const int id = PWLogger::AddLogPublishedListener([&](const LogEntry&) { ++seen; });
    auto logger = PWLogger::GetLogger("A");
    logger->SetLevel(LogLevel::Trace);
    logger->Trace("one");
    PWLogger::RemoveLogPublishedListener(id);
    logger->Trace("two");
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(entries.size(), 2u);
}

// The assert handler is a plain function pointer and cannot capture, so the message goes into a
// global. It arrives as a view and is copied to outlast the call.
std::string lastAssert;
void RecordAssert(std::string_view message, const char*, int) { lastAssert = std::string(message); }

TEST_F(PWLoggerTest, ALoggerWithoutAHookIsRefused) {
    if (!engine::kAssertsEnabled) GTEST_SKIP() << "asserts are off in this build";
    lastAssert.clear();
    // The recording handler returns instead of stopping the program, so the constructor runs on
    // and the logger can be used below. It is swapped in for the construction alone and put back
    // before any check.
    const engine::AssertHandler previous = engine::SetAssertHandler(&RecordAssert);
    PWLogger logger("Orphan", nullptr);
    engine::SetAssertHandler(previous);
    EXPECT_NE(lastAssert.find("publisher"), std::string::npos) << lastAssert;
    logger.SetLevel(LogLevel::Trace);
    logger.Trace("dropped");  // its release fallback drops entries
}

}  // namespace

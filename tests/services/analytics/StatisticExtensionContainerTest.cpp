/*
 * Checks how the container drives its list of statistic extensions and the session statistics
 * beside them, during migration from a legacy store, reset, disposal and a published session
 * start. The fake extensions and the fake store write into one shared journal, so a single
 * comparison proves the order across all of them. Session values do not appear in the journal and
 * are read back through the data access, which works on the same map.
 */
#include "services/analytics/StatisticExtensionContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/analytics/AnalyticsTestSupport.h"
#include "services/analytics/QxAnalyticsDataAccess.h"
#include "services/analytics/SessionMessages.h"
#include "services/statistics/StatisticMap.h"

namespace QxAnalytics {
namespace {

using Testing::FakeClock;
using Tollivar::Statistics::StatisticMap;

// Writes each call it gets into a shared journal, so the test sees the order across extensions.
class JournalExtension : public IQxStatisticExtension {
public:
    // The journal is held by reference and must outlive the extension. Here it is a fixture
    // member, while the containers are locals of the tests.
    JournalExtension(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void LoadFromLegacyData(const QxAnalyticsModel& model) override {
        // A model without a player id is written as "-"; with the id "P" the entry reads
        // "player.load P".
        journal_.push_back(name_ + ".load " + model.PlayerId.value_or("-"));
    }
    void Reset() override { journal_.push_back(name_ + ".reset"); }
    void Dispose() override { journal_.push_back(name_ + ".dispose"); }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class FakeLegacyStore : public ILegacyDataStore {
public:
    FakeLegacyStore(std::optional<QxAnalyticsModel> model, std::vector<std::string>& journal)
        : model_(std::move(model)), journal_(journal) {}
    // Null stands for no pending migration, both for a store made without a model and for one
    // already cleared.
    const QxAnalyticsModel* Data() const override { return model_ ? &*model_ : nullptr; }
    void ClearAndMarkMigrated() override {
        // Destroys the model, so a pointer obtained from Data() earlier must not be used after
        // this call.
        model_.reset();
        journal_.push_back("store.cleared");
    }

private:
    std::optional<QxAnalyticsModel> model_;
    std::vector<std::string>& journal_;
};

class ContainerTest : public ::testing::Test {
protected:
    // The container is given a reference to the data access, so each test declares the data first
    // and the container is destroyed before it.
    std::unique_ptr<StatisticExtensionContainer> Make(QxAnalyticsDataAccess& data) {
        StatisticExtensionContainer::ExtensionList list;
        // This order is the one the journal comparisons expect; changing it means changing those
        // lists too.
        for (const char* name : {"application", "first_play", "platform", "player", "legacy_time"})
            list.push_back(std::make_unique<JournalExtension>(name, journal));
        return std::make_unique<StatisticExtensionContainer>(data, clock, broker, std::move(list));
    }
    LegacyDataStoreFactory Legacy(std::optional<QxAnalyticsModel> model) {
        // The model is captured by value, because the factory is called after the argument of
        // Legacy is gone. The time provider is not needed for a fixed model.
        return [this, model](IQxAnalyticTimeProvider&) { return std::make_unique<FakeLegacyStore>(model, journal); };
    }

    Testing::ZoneScope zone{"UTC"};
    FakeClock clock{1'700'000'000};
    StatisticMap map;
    MessageBroker broker;
    std::vector<std::string> journal;
};

TEST_F(ContainerTest, APendingMigrationLoadsTheExtensionsInOrderThenTheSessionThenClearsTheStore) {
    QxAnalyticsModel model;
    model.PlayerId = "P";
    model.NumSessions = 7;
    model.IsFirstPlay = false;
    // The four values are id, start, last activity and finish request, as the checks below read
    // them back.
    model.CurrentSession = QxSessionModel{"old-session", 100, 160, true};
    QxAnalyticsDataAccess data(map, clock, Legacy(model));
    auto container = Make(data);

    container->Initialize();

    // Clearing comes last, so the legacy data is still there while each extension loads from it.
    EXPECT_EQ(journal, (std::vector<std::string>{"application.load P", "first_play.load P", "platform.load P",
                                                 "player.load P", "legacy_time.load P", "store.cleared"}));
    EXPECT_EQ(data.NumSessions(), 7);
    EXPECT_FALSE(data.IsFirstPlay());
    EXPECT_EQ(data.SessionId(), "old-session");
    EXPECT_EQ(data.SessionStart(), 100);
    EXPECT_EQ(data.SessionActive(), 160);
    EXPECT_TRUE(data.SessionFinishRequested());
    // The cleared store has no model left, and this is what makes the second Initialize below do
    // nothing.
    EXPECT_EQ(data.GetLegacyModel(), nullptr);

    journal.clear();
    container->Initialize();  // migrated once only
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContainerTest, NoPendingMigrationTouchesNothing) {
    // A store exists here but holds no model, unlike the tests further down, which pass no factory
    // at all.
    QxAnalyticsDataAccess data(map, clock, Legacy(std::nullopt));
    auto container = Make(data);
    container->Initialize();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(data.NumSessions(), 0);
    EXPECT_TRUE(data.IsFirstPlay());
}

TEST_F(ContainerTest, ResetAndDisposeWalkTheExtensionsInOrderAndDisposeOnlyOnce) {
    QxAnalyticsDataAccess data(map, clock);
    auto container = Make(data);
    map.GetLong("num_sessions")->SetValue(4);
    container->Reset();
    // The journal extensions write no statistics, so it is the container itself that puts the
    // session count back to 0.
    EXPECT_EQ(data.NumSessions(), 0);
    EXPECT_TRUE(data.IsFirstPlay());
    container->Dispose();
    // Runs the destructor after an explicit Dispose; the list below would show ten dispose entries
    // instead of five if it disposed again.
    container.reset();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"application.reset", "first_play.reset", "platform.reset", "player.reset",
                                        "legacy_time.reset", "application.dispose", "first_play.dispose",
                                        "platform.dispose", "player.dispose", "legacy_time.dispose"}));
}

TEST_F(ContainerTest, ADamagedSaveWithASessionKeyOfAnotherTypeStillRunsTheSession) {
    map.GetString("num_sessions")->SetValue("seven");  // a text where a count belongs
    QxAnalyticsDataAccess data(map, clock);
    // The capture has to exist before Make, since the type error is logged while the container is
    // being made.
    engine::LogCapture engineLog;
    auto container = Make(data);
    EXPECT_EQ(engineLog.Count(engine::LogLevel::Error, "\"num_sessions\" is saved with another type"), 1);
    // Initialize is not called in this test: the container reacts to the message from construction
    // on.
    broker.Publish(StartSessionEvent{SessionData{50, 50}});
    EXPECT_TRUE(data.SessionId());
    // The start would normally raise the count to 1, but a text statistic cannot take it; the id
    // and the start time are still written.
    EXPECT_EQ(data.NumSessions(), 0);  // unreadable as a count
    EXPECT_EQ(data.SessionStart(), 50);
}

}  // namespace
}  // namespace QxAnalytics

// Analytics lives for the process: a test that starts it (a start-up, a login, a round) and
// leaves it running would have every later test's transactions and rounds send events through
// it. Each game test starts with it stopped, as a fresh process does.
#include <gtest/gtest.h>

#include "services/analytics/ZBAnalytics.h"

namespace {

class StopAnalyticsAfterEachTest : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override { ZBAnalytics::ResetForTests(); }
};

class AddListener : public testing::Environment {
public:
    void SetUp() override {
        if (added_) return;  // each --gtest_repeat sets the environment up again
        added_ = true;
        testing::UnitTest::GetInstance()->listeners().Append(new StopAnalyticsAfterEachTest);  // the list owns it
    }

private:
    bool added_ = false;
};

const testing::Environment* const kAdded = testing::AddGlobalTestEnvironment(new AddListener);

}  // namespace

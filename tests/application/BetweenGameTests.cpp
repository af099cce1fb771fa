// What the game reads or starts once a process, each game test starts without, as a fresh
// process does:
// - analytics: a test that starts it (a start-up, a login, a round) and leaves it running would
//   have every later test's transactions and rounds send events through it;
// - the time texts, read from whatever data root is set then: a test on a fixture without the
//   localisation asset leaves them empty, and every later test's timers would read "".
#include <gtest/gtest.h>

#include "core/ZBTime.h"
#include "services/analytics/ZBAnalytics.h"

namespace between_game_tests {

class ResetAfterEachTest : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override {
        ZBAnalytics::ResetForTests();
        ZBTime::ForgetFormatTexts();
    }
};

class AddResetListener : public testing::Environment {
public:
    void SetUp() override {
        if (added_) return;  // each --gtest_repeat sets the environment up again
        added_ = true;
        testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);  // the list owns it
    }

private:
    bool added_ = false;
};

const testing::Environment* const kResetListenerAdded = testing::AddGlobalTestEnvironment(new AddResetListener);

}  // namespace between_game_tests

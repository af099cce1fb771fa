// The time texts are read once a process, from whatever data root is set then: a test on a
// fixture without the localisation asset leaves them empty, and every later test's timers would
// read "". Each game test starts with them unread, as a fresh process does.
#include <gtest/gtest.h>

#include "core/ZBTime.h"

namespace time_texts_between_tests {

class ForgetTimeTextsAfterEachTest : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override { ZBTime::ForgetFormatTexts(); }
};

class AddTimeTextsListener : public testing::Environment {
public:
    void SetUp() override {
        if (added_) return;  // each --gtest_repeat sets the environment up again
        added_ = true;
        testing::UnitTest::GetInstance()->listeners().Append(new ForgetTimeTextsAfterEachTest);  // the list owns it
    }

private:
    bool added_ = false;
};

const testing::Environment* const kTimeTextsListenerAdded =
    testing::AddGlobalTestEnvironment(new AddTimeTextsListener);

}  // namespace time_texts_between_tests

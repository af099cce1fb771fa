/*
 * Builds an event manager in code and steps it against a round clock that the test sets by hand,
 * recording the index of each event that plays. This covers the due times, the order of events
 * within a step and the arming at round start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBEventsOverTimeMananger.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/TestStep.h"

namespace {

class ZBEventsOverTimeTimerTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gm = zbtest::CreateDormantRoot();
        events = engine::GameObject::Create("Events")->AddComponent<ZBEventsOverTimeMananger>();
        // Deliberately not sorted by time, so list order and time order give different results.
        for (float t : {1.0f, 0.5f, 0.5f, 0.0f}) {
            ZBOnTimeEvent e;
            e.timeToActive = t;
            // Taken before the push, so it equals the event's position in the list; the lambda
            // copies it.
            const int index = static_cast<int>(events->eventsPerTime.size());
            e.eventsToCall.AddListener([this, index](const engine::EventArg&) { played.push_back(index); });
            events->eventsPerTime.push_back(std::move(e));
        }
        ZBOnTimeEvent obsolete;
        obsolete.type = ZBOnTimeEventType::obsolete;
        obsolete.eventsToCall.AddListener([this](const engine::EventArg&) { played.push_back(-1); });
        events->eventsPerTime.push_back(std::move(obsolete));
    }
    // Sets the round's active time outright instead of adding to it. The 0.02 step does not
    // advance that clock, so a test can jump from 0.5 to 2.
    void Step(float activeTime) {
        gm->fixedRoundActivetime = activeTime;
        events->FixedTick(zbtest::Step(0.02f));
    }
    ZBGameManager* gm = nullptr;
    ZBEventsOverTimeMananger* events = nullptr;
    std::vector<int> played;
};

TEST_F(ZBEventsOverTimeTimerTest, DueEventsPlayOncePerRoundInListOrder) {
    Step(0.0f);
    EXPECT_EQ(played, (std::vector<int>{3}));  // time 0 plays at the first active step
    Step(0.48f);
    EXPECT_EQ(played, (std::vector<int>{3}));
    Step(0.5f);
    EXPECT_EQ(played, (std::vector<int>{3, 1, 2}));  // same time, same step, list order
    Step(2.0f);
    Step(3.0f);
    EXPECT_EQ(played, (std::vector<int>{3, 1, 2, 0}));  // the obsolete one never plays
}

TEST_F(ZBEventsOverTimeTimerTest, RoundStartArmsThemAgain) {
    Step(2.0f);
    events->OnRoundStart();
    played.clear();
    Step(0.5f);
    // At 0.5 the events at 0.5, 0.5 and 0 are due, while index 0 waits for time 1. All four had
    // played at 2.0, so the three come back only because they were armed again.
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3}));
}

}  // namespace

/*
 * Loads a scene holding a list of seven events and drives their manager through its round
 * callbacks. Set-up and end are checked through the strings that the events record, playing
 * through the log text and the alreadyPlayed flag, and round start through that flag alone. The
 * tests address events by index, so the order of the list in the scene matters.
 */
#include "level_objects/ZBEventsOverTimeMananger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {

class TimedEventsLog : public engine::Script {
    ZB_TYPE(TimedEventsLog, engine::Script)
public:
    // Shared by every instance and kept between tests, so Load clears it.
    static inline std::vector<std::string> calls;
    void Record(std::string what) { calls.push_back(std::move(what)); }
};

}  // namespace

ZB_REGISTER_COMPONENT(TimedEventsLog);
ZB_REGISTER_METHOD(TimedEventsLog, Record);

namespace {

using Calls = std::vector<std::string>;

// The fixture holds one event of each kind; the FullRoundTimer ones need a level root and
// are covered by the level tests.
class ZBEventsOverTimeManangerTest : public zbtest::EngineFixture {
protected:
    ZBEventsOverTimeManangerTest() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/level_objects") {}

    // Returns null when the scene has no manager, so callers assert on the result before using it.
    // The list is cleared before loading, which means anything recorded during the load would show
    // up in a test's expectations.
    ZBEventsOverTimeMananger* Load() {
        TimedEventsLog::calls.clear();
        const auto result = engine::SceneManager::LoadScene("scenes/TimedEvents");
        // Here ok can be false with an empty error list, hence the check before front().
        EXPECT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
        std::vector<ZBEventsOverTimeMananger*> found;
        engine::SceneManager::ActiveScene().FindObjectsOfType(found, true);
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(ZBEventsOverTimeManangerTest, SetUpAndEndPlayOnlyTheirOwnTypeEveryTime) {
    ZBEventsOverTimeMananger* events = Load();
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->eventsPerTime.size(), 7u);
    // Index 0 is the set-up event; the later tests rely on index 1 being the end event and on 2
    // and 3 being timer events at 1 and 0.5.
    EXPECT_EQ(events->eventsPerTime[0].type, ZBOnTimeEventType::RoundIsSetted);

    events->OnRoundSetted();
    EXPECT_EQ(TimedEventsLog::calls, (Calls{"setted"}));
    events->OnRoundEnded();
    // Neither looks at alreadyPlayed: a second set-up and end raise them again.
    events->OnRoundSetted();
    events->OnRoundEnded();
    EXPECT_EQ(TimedEventsLog::calls, (Calls{"setted", "ended", "setted", "ended"}));
}

TEST_F(ZBEventsOverTimeManangerTest, PlayingLogsTheTypeAndTimeAndMarksTheEventPlayed) {
    ZBEventsOverTimeMananger* events = Load();
    ASSERT_NE(events, nullptr);
    engine::LogCapture capture;
    events->OnRoundEnded();
    EXPECT_TRUE(capture.Contains("Playing event: FullRoundEnd on time: 0"));
    EXPECT_TRUE(events->eventsPerTime[1].alreadyPlayed);

    // Played directly, which passes by the manager and its clock, so no level root is needed. The
    // time is logged in its shortest form: 1, not 1.0.
    events->eventsPerTime[2].PlayEvents();
    EXPECT_TRUE(capture.Contains("Playing event: FullRoundTimer on time: 1"));
    events->eventsPerTime[3].PlayEvents();
    EXPECT_TRUE(capture.Contains("Playing event: FullRoundTimer on time: 0.5"));
}

TEST_F(ZBEventsOverTimeManangerTest, RoundStartRearmsEveryEvent) {
    ZBEventsOverTimeMananger* events = Load();
    ASSERT_NE(events, nullptr);
    // Every flag is raised by hand, so the check covers all event types and not just those a
    // callback would have played.
    for (ZBOnTimeEvent& e : events->eventsPerTime) e.alreadyPlayed = true;
    events->OnRoundStart();
    for (const ZBOnTimeEvent& e : events->eventsPerTime) EXPECT_FALSE(e.alreadyPlayed);
    // Arming must not raise anything by itself.
    EXPECT_TRUE(TimedEventsLog::calls.empty());
}

}  // namespace

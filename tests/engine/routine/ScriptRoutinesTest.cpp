/*
 * Checks that routines started through a script last no longer than the script allows: a start is
 * refused while the object is inactive or the script disabled, and a stop call, deactivation or
 * destruction ends what runs. Each routine body writes to one shared list when it first runs and
 * when its frame is destroyed, so a test can compare the whole order. The fixture empties that
 * list before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

namespace engine {
namespace script_routines_test {

class Mover : public Script {};

std::vector<std::string> events;

// Lives in the coroutine's frame, so its destructor runs when the frame is destroyed, even though
// the loop in Forever never ends by itself.
struct Guard {
    ~Guard() { events.push_back("unwound"); }
};

Routine Forever() {
    Guard g;
    events.push_back("ran");
    for (;;) co_await NextFrame{};
}

class RoutineScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Time::Reset();
        events.clear();
        go = GameObject::Create("mover");
        mover = go->AddComponent<Mover>();
    }
    void TearDown() override {
        SceneManager::Reset();
        Time::Reset();
    }

    GameObject* go = nullptr;
    Mover* mover = nullptr;
};

TEST_F(RoutineScriptTest, StartIsRefusedWhileTheScriptIsInactiveOrDisabled) {
    LogCapture log;
    go->SetActive(false);
    EXPECT_TRUE(mover->StartRoutine(Forever()).IsNull());
    go->SetActive(true);
    mover->SetEnabled(false);
    EXPECT_TRUE(mover->StartRoutine(Forever()).IsNull());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Routine not started: object inactive"), 2);
    EXPECT_TRUE(events.empty());  // the refused bodies never ran
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineScriptTest, ScriptStopsAndLifecycleStopsEndItsRoutines) {
    const RoutineHandle a = mover->StartRoutine(Forever());
    const RoutineHandle b = mover->StartRoutine(Forever());
    ASSERT_TRUE(a.IsRunning());
    mover->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    mover->StopAllRoutines();
    EXPECT_FALSE(b.IsRunning());

    // Deactivating the object stops its routines, as does destroying it.
    const RoutineHandle c = mover->StartRoutine(Forever());
    go->SetActive(false);
    EXPECT_FALSE(c.IsRunning());
    go->SetActive(true);
    mover->StartRoutine(Forever());
    DestroyImmediate(go);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
    // No frame is advanced here, so each "ran" comes from StartRoutine itself, which runs the body
    // up to its first co_await. The pairs are a and b, then c, then the routine ended by the
    // destruction.
    EXPECT_EQ(events, (std::vector<std::string>{"ran", "ran", "unwound", "unwound", "ran", "unwound", "ran",
                                                "unwound"}));
}

}  // namespace
}  // namespace engine

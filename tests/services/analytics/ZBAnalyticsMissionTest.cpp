/*
 * Checks the mission events of a round from its start to its exit. Some tests play a recorded
 * solution through the headless run, others load the level and step it themselves. Events are
 * caught at two points: a listener on the analytics facade fills missions, and one test puts a
 * recording dispatcher behind the wrapper to see what reaches the library. The last test covers
 * timing: an event raised inside a fixed step is held back until the step is over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "application/ZBHeadlessRun.h"
#include "level/ZBPlayReport.h"
#include "level/ZBAnalitycsEventTrigger.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBEventsOverTimeMananger.h"
#include "core/ZBAppContext.h"
#include "engine/app/Application.h"
#include "services/analytics/ZBAnalytics.h"
#include "services/analytics/RecordingDispatcher.h"
#include "engine/core/Log.h"
#include "support/LevelFixture.h"

namespace {

using QxAnalytics::FieldValue;

class MissionEvents : public zbtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The listener captures this fixture, so TearDown removes it by its id before the fixture
        // goes away. It is added after the base SetUp and removed before the base TearDown, and it
        // keeps a copy of each mission event.
        listener_ = ZBAnalytics::AddListener([this](const ZBAnalytics::Event& e) {
            if (e.name == ZBAnalytics::kMissionEvent) missions.push_back(e.event);
        });
    }
    void TearDown() override {
        ZBAnalytics::RemoveListener(listener_);
        LevelFixture::TearDown();
    }
    // A missing key and a value of another type both give the marker text, so a comparison fails
    // with a readable message instead of an exception.
    static std::string Text(const GameEvent& e, const char* key) {
        const FieldValue* v = e.values.Find(key);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<not a text>";
    }
    // -1 lies outside what the tests accept, as durations and scores are checked to be 0 or more.
    // A missing or wrongly typed field thus fails the check.
    static float Float(const GameEvent& e, const char* key) {
        const FieldValue* v = e.values.Find(key);
        return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : -1.0f;
    }

    std::vector<GameEvent> missions;

private:
    int listener_ = 0;
};

// The first tutorial from its recorded solution: one start at the first run, one exit at the end.
TEST_F(MissionEvents, ALevelWonFromItsSolutionSendsAStartAndAVictoryExit) {
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = "Tutorial1";
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/Tutorial1.txt";
    settings.seconds = 180.0f;
    ZBPlayReport report;
    std::string error;
    // Asserted, not expected: the report means nothing unless the run was played, and the error
    // text explains why it was not.
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    ASSERT_TRUE(report.won);

    // At least two, because other mission events may lie between the start and the exit. It also
    // makes front() and back() valid.
    ASSERT_GE(missions.size(), 2u);
    const GameEvent& start = missions.front();
    const GameEvent& exit = missions.back();
    EXPECT_EQ(Text(start, "status"), "start");
    EXPECT_EQ(Text(start, "status_name"), "Start");
    EXPECT_EQ(Text(exit, "status"), "exit");
    EXPECT_EQ(Text(exit, "status_name"), "victory");
    for (const GameEvent* e : {&start, &exit}) {
        EXPECT_FALSE(Text(*e, "mission_id").empty());
        EXPECT_FALSE(Text(*e, "mission_name").empty());
        EXPECT_FALSE(Text(*e, "biome_id").empty());
        // The value has to be an int32_t as well as equal to 1, since a field value compares its
        // type too.
        EXPECT_EQ(*e->values.Find("mission_attempt"), FieldValue(int32_t{1}));
        EXPECT_TRUE(QxAnalytics::IsNull(*e->values.Find("powers_available")));
    }
    EXPECT_EQ(Text(start, "mission_id"), Text(exit, "mission_id"));
    EXPECT_EQ(Float(start, "attempt_duration"), 0.0f) << "no round time before the run";
    EXPECT_GT(Float(exit, "attempt_duration"), 0.0f);
    // The mission's time covers its attempts, so it cannot be shorter than the one attempt played
    // here.
    EXPECT_GE(Float(exit, "mission_duration"), Float(exit, "attempt_duration"));
    EXPECT_GE(Float(exit, "high_score_attempt"), 0.0f);
    EXPECT_LE(Float(exit, "high_score_attempt"), 100.0f);
}

// With the wrapper running, the events reach the library in underscore case and in order, and
// the exit raised inside the last fixed step never makes the step read the wall clock.
TEST_F(MissionEvents, ThroughTheWrapperTheRoundsEventsArriveInOrderWithoutAWallClockReadInTheStep) {
    // An earlier test's login may have started the facade already.
    ZBAnalytics::ResetForTests();
    // Shared between the test and the dispatcher, so the events can still be read after
    // ResetForTests below has taken the facade down. Both lambdas capture the pointer by value for
    // the same reason.
    auto sent = std::make_shared<zbtest::RecordingDispatcher::Log>();
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = "Tutorial1";
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/Tutorial1.txt";
    // Runs while the round is being set up, so the wrapper is ready before the start event. The
    // factory is set before Init, which would otherwise begin without the recorder.
    settings.onRoundSetUp = [sent] {
        ZBAnalytics::SetDispatcherFactory([sent] { return std::make_unique<zbtest::RecordingDispatcher>(sent); });
        ZBAnalytics::Init("player");
    };
    // The capture must exist before Play, as the message it is searched for would be logged during
    // a fixed step of the run.
    engine::LogCapture log;
    ZBPlayReport report;
    std::string error;
    const ZBHeadlessRun::PlayStatus status = ZBHeadlessRun::Play(settings, report, error);
    // Placed before the assertions because a failed ASSERT leaves the test at once, and the facade
    // would then stay running with this test's factory.
    ZBAnalytics::ResetForTests();
    ASSERT_EQ(status, ZBHeadlessRun::PlayStatus::Played) << error;
    ASSERT_TRUE(report.won);
    EXPECT_FALSE(log.Contains("the wall clock was read inside the fixed step"));

    std::vector<std::string> statuses;
    for (const zbtest::DispatchedEvent& e : *sent) {
        // The type is checked before the fields are dereferenced: they are optional, and an event
        // such as "installs" can come without them.
        if (e.eventType != "missions") continue;
        statuses.push_back(std::get<std::string>(*e.eventFields->Find("status")));
        EXPECT_EQ(e.gameFields->Size(), 24u);
    }
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(statuses.front(), "start");
    EXPECT_EQ(statuses.back(), "exit");
    ASSERT_GE(sent->size(), 2u);
    // Index 0 and 1 hold because the log was empty when the wrapper started, and Init opens the
    // session before the round sends its first mission.
    EXPECT_EQ((*sent)[0].eventType, "installs") << "a fresh device: the wrapper's first session comes first";
    EXPECT_EQ((*sent)[1].eventType, "session_starts");
}

TEST_F(MissionEvents, ATriggerSendsItsStatusThroughTheLevelRootOnlyWhileItIsArmed) {
    ZBGameManager* gm = Load("scenes/Levels/Tutorial1");
    ASSERT_NE(gm, nullptr);
    RunUntilSetUp(*gm);
    gm->StartRun(0, 0, false);  // a shrine's trigger fires while the round runs
    // Drops whatever the start of the run has sent, so the counts below belong to the trigger
    // alone.
    missions.clear();
    auto* trigger = engine::GameObject::Create("Shrine")->AddComponent<ZBAnalitycsEventTrigger>();
    trigger->missionStatus = MissionStatus::PowerUnlock;
    trigger->statusName = "Shaman";
    trigger->SendAnalytics();
    // stepLevel is still null here, and the call returns without sending or failing.
    EXPECT_TRUE(missions.empty()) << "a trigger the level never took in has no level to send through";
    trigger->stepLevel = gm;
    trigger->SendAnalytics();
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_EQ(Text(missions[0], "status"), "power_unlock");
    EXPECT_EQ(Text(missions[0], "status_name"), "Shaman");
    // The level remembers the last status sent through it, which shows that the event went by way
    // of the manager.
    EXPECT_EQ(gm->lastMissionStatus, MissionStatus::PowerUnlock);
    // Disarming leaves the status, name and level in place, so this flag alone keeps the count at
    // 1.
    trigger->needToSendAnalytic = false;
    trigger->SendAnalytics();
    EXPECT_EQ(missions.size(), 1u);
}

// A timed round event fires the trigger inside a fixed step: the mission goes out after the
// step, with the round time the step had reached, between the round's own start and exit.
TEST_F(MissionEvents, ATriggerFiredInsideTheStepIsSentAfterItInTheRoundsOrder) {
    ZBGameManager* gm = Load("scenes/Levels/Tutorial1");
    ASSERT_NE(gm, nullptr);
    auto* trigger = engine::GameObject::Create("Shrine")->AddComponent<ZBAnalitycsEventTrigger>();
    trigger->missionStatus = MissionStatus::PowerUnlock;
    trigger->statusName = "Shaman";
    trigger->stepLevel = gm;
    auto* timed = engine::GameObject::Create("Events")->AddComponent<ZBEventsOverTimeMananger>();
    // The reference stays valid as long as no further entry is added to the vector, which could
    // move its elements.
    ZBOnTimeEvent& at = timed->eventsPerTime.emplace_back();
    at.timeToActive = 0.5f;
    // The negative value also means "not fired yet"; the frame loop below runs until it changes.
    float stepTime = -1.0f;
    bool sentInStep = false;
    at.eventsToCall.AddListener([&](const engine::EventArg&) {
        stepTime = gm->fixedRoundtime;
        // Compares sizes instead of testing for empty, because the round's own start event is
        // already in the list.
        const size_t before = missions.size();
        trigger->SendAnalytics();
        sentInStep = missions.size() != before;
    });
    gm->eventsOverTimeManager = timed;
    RunUntilSetUp(*gm);
    // Set before StartRun, since the expected list opens with the round's "start".
    ZBAppContext::Current().needToSendAnalyticsAtStart = true;
    gm->StartRun(0, 0, false);
    // The limit of 300 frames makes an event that does not fire end in a failed assertion instead
    // of an endless loop. The loop stops after the whole frame in which it fired, by which time
    // the held mission has gone out.
    for (int i = 0; i < 300 && stepTime < 0.0f; ++i) engine::Application::RunFrame(kFrame);
    ASSERT_GE(stepTime, 0.0f) << "the timed event never played";
    EXPECT_FALSE(sentInStep) << "nothing reaches analytics from inside the step";

    std::vector<std::string> statuses;
    for (const GameEvent& e : missions) statuses.push_back(Text(e, "status"));
    ASSERT_EQ(statuses, (std::vector<std::string>{"start", "power_unlock"}));
    EXPECT_EQ(Text(missions[1], "status_name"), "Shaman");
    // Compared as the exact float: the mission carries the round time read inside the step,
    // although it is sent later.
    EXPECT_EQ(Float(missions[1], "attempt_duration"), stepTime);
    EXPECT_EQ(*missions[1].values.Find("mission_attempt"), FieldValue(int32_t{1}));
}

}  // namespace

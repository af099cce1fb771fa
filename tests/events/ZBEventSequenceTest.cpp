/*
 * Plays event sequences step by step on a system of their own and checks where each one stands and
 * what it reported. A test builds a sequence and its steps in code, or loads them from the fixture
 * data, hands the sequence to the system and then moves the clock and the system together, frame
 * by frame. An analytics listener writes the begin and complete reports into one string, while a
 * second string sums up a sequence's runtime state. The sequences refer to steps that the fixture
 * or the test owns, so destroying a step stands for unloading it. The last test leaves this
 * machinery aside and loads each step of the bundled sequences.
 */
#include "events/ZBEventSequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugGui.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialize/Json.h"
#include "engine/time/Time.h"
#include "core/ZBPrefs.h"
#include "events/ZBActionsFlow.h"
#include "events/ZBEventsSecuenceList.h"
#include "events/ZBEventsSystem.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "core/ZBSceneManager.h"
#include "profile/ScriptableLevelData.h"
#include "services/analytics/ZBAnalytics.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"

namespace {

using Behaviour = ZBActionCheckCondition::ConditionBehaviour;
// Frame counts in the tests translate into seconds through this: 30 frames are 1 s, 62 are about
// 2.07 s.
constexpr float kFrame = 1.0f / 30.0f;

// Sequences built in code, run by a system of their own, with every step report kept as
// "+N" (begin) and "-N" (complete), N the step's order.
class EventRunner : public zbtest::EngineFixture {
protected:
    EventRunner() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/events") {}

public:  // the scenario table's builders take the fixture by reference
    // The base fixture is set up first, then the listener, then the system, so the listener is in
    // place before any sequence can report a step.
    void SetUp() override {
        EngineFixture::SetUp();
        unplayed.levelId = "Unplayed";
        listener = ZBAnalytics::AddListener([this](const ZBAnalytics::Event& e) {
            if (e.name != ZBEventSequence::kTutorialStepEvent) return;
            // A substep id looks like "007_Intro-004_Wait". The three characters after the first
            // '-' are "004", which stoi turns into 4, so this step adds "+4" or "-4" to the trail.
            // A sequence name with a '-' of its own would break the parsing, and an order above
            // 999 would be cut to its first three digits.
            const std::string sub = e.params["tutorial_substep_id"].get<std::string>();
            const std::string order = sub.substr(sub.find('-') + 1, 3);
            if (!trail.empty()) trail += ' ';
            trail += (e.params["status"] == "begin" ? "+" : "-") + std::to_string(std::stoi(order));
        });
        system = engine::GameObject::Create("Events")->AddComponent<ZBEventsSystem>();
        system->SetApplication(ZBAppContext::Current());
    }
    // The listener captures this fixture, so it is removed before the base fixture is torn down; a
    // report sent later would write into a trail that may be gone.
    void TearDown() override {
        ZBAnalytics::RemoveListener(listener);
        EngineFixture::TearDown();
    }

    // The analytics id is built from the name and the order, so it is rebuilt once both are set;
    // the defaults give "007_Intro". The returned reference stays valid while `owned` grows,
    // because the vector moves the pointers and not the sequences.
    ZBEventSequence& Sequence(std::string name = "Intro", int order = 7) {
        auto s = std::make_unique<ZBEventSequence>();
        s->secuenceName = std::move(name);
        s->sequenceOrder = order;
        s->RebuildAnalyticsId();
        ZBEventSequence& ref = *s;
        owned.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T& Step(ZBEventSequence& s) {
        auto step = std::make_unique<T>();
        // Taken before the step is added, so the order equals the step's index in the sequence:
        // the first step gets 0. The trail's numbers and the index in State() can therefore be
        // compared directly.
        step->order = static_cast<int32_t>(s.actions.size());
        T& ref = *step;
        // The sequence gets the raw pointer before ownership moves into `owned`; after the move,
        // step.get() would be null.
        s.actions.emplace_back(step.get());
        owned.push_back(std::move(step));
        return ref;
    }
    // An unplayed level's condition: false, or true when inverted. An empty group never holds.
    ZBConditionsGroup Holds(bool holds) {
        ZBConditionsGroup g;
        ZBCondition c;
        c.connectedLevel = &unplayed;
        // The plain condition is false because the level is unplayed, so inverting it exactly when
        // `holds` is true gives the wanted answer.
        c.inverse = holds;
        g.conditions.push_back(c);
        return g;
    }
    // With 0 seconds the step begins and completes within one tick, and the sequence goes on to
    // the next step in the same frame.
    ZBActionWait& Wait(ZBEventSequence& s, float seconds) {
        ZBActionWait& w = Step<ZBActionWait>(s);
        w.waitSeconds = seconds;
        return w;
    }
    // `target` matters to the JumpToStep behaviour; the other callers leave it at 0.
    ZBActionCheckCondition& Check(ZBEventSequence& s, Behaviour behaviour, bool holds, int target = 0) {
        ZBActionCheckCondition& c = Step<ZBActionCheckCondition>(s);
        c.behaviour = behaviour;
        c.condition = Holds(holds);
        c.targetStep = target;
        return c;
    }
    // The clock moves before the system ticks, so a wait that runs out in this frame is seen in
    // this frame. Time moves on even while the system is switched off.
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            engine::Time::BeginFrame(dt);
            system->Tick();
        }
    }
    // Gives for example "RUNNING@1": the state, then the index of the current step. A finished
    // sequence has an index past its last step, so three steps end as "DONE@3". Done is looked at
    // before running. A routine left behind by a stopped sequence adds a suffix, which makes a
    // plain "OFF@0" comparison fail.
    static std::string State(const ZBEventSequence& s) {
        const auto& info = s.runtimeInfo;
        return std::string(info.isDone    ? "DONE"
                           : info.running ? "RUNNING"
                                          : "OFF") +
               "@" + std::to_string(info.actionIdx) +
               // A sequence that is not running keeps no routine unless it was jumped while stopped.
               (!info.running && info.actionTask ? " with a routine" : "");
    }

    engine::LogCapture log;
    // Declared before `owned`, so it is destroyed after the sequences and steps whose conditions
    // refer to it.
    ScriptableLevelData unplayed;
    ZBEventsSystem* system = nullptr;
    // Keeps the sequences and steps alive, since a sequence's list of actions does not. Erasing a
    // step here is how a test unloads it.
    std::vector<std::unique_ptr<engine::Object>> owned;
    std::string trail;
    int listener = 0;
};

// Each case builds a fresh sequence, plays it for the given number of frames, and compares the
// final state and the reports. A step that is left by a jump, a stop or an abort shows a "+N" with
// no "-N" after it.
TEST_F(EventRunner, ScenarioTable) {
    struct Case {
        const char* name;
        std::function<void(EventRunner&, ZBEventSequence&)> build;
        int frames;
        const char* state;  // after the frames
        const char* trail;
    };
    using R = EventRunner;
    const Case cases[] = {
        {"instant steps all run in one frame",
         [](R& r, ZBEventSequence& s) { r.Wait(s, 0), r.Wait(s, 0), r.Wait(s, 0); }, 1, "DONE@3", "+0 -0 +1 -1 +2 -2"},
        {"a real-time wait holds its step", [](R& r, ZBEventSequence& s) { r.Wait(s, 2), r.Wait(s, 5); }, 30,
         "RUNNING@0", "+0"},
        {"a real-time wait ends on time", [](R& r, ZBEventSequence& s) { r.Wait(s, 2), r.Wait(s, 5); }, 62, "RUNNING@1",
         "+0 -0 +1"},
        {"a condition waited for that never holds waits forever",
         [](R& r, ZBEventSequence& s) { r.Check(s, Behaviour::WaitForCondition, false), r.Wait(s, 0); }, 100,
         "RUNNING@0", "+0"},
        {"a condition waited for that holds goes on",
         [](R& r, ZBEventSequence& s) { r.Check(s, Behaviour::WaitForCondition, true), r.Wait(s, 5); }, 1, "RUNNING@1",
         "+0 -0 +1"},
        {"an empty condition group never holds",
         [](R& r, ZBEventSequence& s) {
             // The check is built as one that holds and then loses its only condition, so the
             // result comes from the empty group and not from a false condition.
             r.Check(s, Behaviour::WaitForCondition, true).condition.conditions.clear();
             r.Wait(s, 0);
         },
         3, "RUNNING@0", "+0"},
        {"Stop on a false condition goes on with the next step",
         [](R& r, ZBEventSequence& s) { r.Check(s, Behaviour::Stop, false), r.Wait(s, 5); }, 1, "RUNNING@1",
         "+0 -0 +1"},
        {"Stop on a true condition stops without a complete report",
         [](R& r, ZBEventSequence& s) { r.Check(s, Behaviour::Stop, true), r.Wait(s, 5); }, 3, "OFF@0", "+0"},
        {"a jump to step 5 goes on at step 6, reporting 5 on the way",
         [](R& r, ZBEventSequence& s) {
             // Steps 1 to 5 are instant and step 6 waits 5 s, so the sequence comes to rest at 6.
             // The trail has nothing for steps 1 to 4, which shows they were skipped, while the
             // target itself is reported without being where the sequence goes on.
             r.Check(s, Behaviour::JumpToStep, true, 5);
             for (int i = 1; i < 7; ++i) r.Wait(s, i == 6 ? 5.0f : 0.0f);
         },
         1, "RUNNING@6", "+0 +5 -5 +6"},
        {"a jump past the last step ends the sequence",
         [](R& r, ZBEventSequence& s) { r.Check(s, Behaviour::JumpToStep, true, 9), r.Wait(s, 0); }, 1, "DONE@9", "+0"},
        {"an abort (value 1) restarts its sequence: step 0 reported, step 1 next",
         [](R& r, ZBEventSequence& s) {
             ZBActionWait& w = r.Wait(s, 60);
             w.useAbortCondition = true;
             w.abortCondition = r.Holds(true);
             // The reports match a jump to step 0: a second "+0 -0" for the target, then step 1.
             // Step 0 is not waited on again; if it were, its abort condition, which still holds,
             // would abort it once more.
             w.abortAction = static_cast<AbortWaitBehaviour>(1);
             r.Wait(s, 5);
         },
         1, "RUNNING@1", "+0 +0 -0 +1"},
        {"an abort that jumps goes on after its target",
         [](R& r, ZBEventSequence& s) {
             ZBActionCheckCondition& c = r.Check(s, Behaviour::WaitForCondition, false);
             c.useAbortCondition = true;
             c.abortCondition = r.Holds(true);
             c.abortAction = AbortWaitBehaviour::JumpToStep;
             // Step 0 is left without a complete report, step 2 is reported as begun and
             // completed, and the sequence goes on at step 3, as with a JumpToStep check.
             c.targetAbortStep = 2;
             r.Wait(s, 0), r.Wait(s, 0), r.Wait(s, 5);
         },
         1, "RUNNING@3", "+0 +2 -2 +3"},
        {"an abort that stops leaves the sequence off",
         [](R& r, ZBEventSequence& s) {
             ZBActionWait& w = r.Wait(s, 60);
             w.useAbortCondition = true;
             // The abort action is left at its default, and the expected "OFF@0" shows that this
             // default stops the sequence.
             w.abortCondition = r.Holds(true);
             r.Wait(s, 0);
         },
         2, "OFF@0", "+0"},
        {"an abort condition that does not hold keeps waiting",
         [](R& r, ZBEventSequence& s) {
             ZBActionWait& w = r.Wait(s, 60);
             w.useAbortCondition = true;
             w.abortCondition = r.Holds(false);
         },
         5, "RUNNING@0", "+0"},
        {"a step without analytics sends no report",
         [](R& r, ZBEventSequence& s) { r.Wait(s, 0).triggerAnalytic = false, r.Wait(s, 0); }, 1, "DONE@2", "+1 -1"},
        {"forced progress with nothing set changes nothing",
         [](R& r, ZBEventSequence& s) {
             r.Step<ZBActionForceEventSecuenceProgress>(s).targetSecuence = &s;
             r.Wait(s, 5);
         },
         1, "RUNNING@1", "+0 -0 +1"},
        {"forced progress that jumps its own sequence",
         [](R& r, ZBEventSequence& s) {
             ZBActionForceEventSecuenceProgress& f = r.Step<ZBActionForceEventSecuenceProgress>(s);
             f.targetSecuence = &s;
             // The step moves the very sequence it belongs to, so its own complete report is
             // missing: "+0" is followed by the target's "+2 -2" and then "+3".
             f.jump = 2;
             r.Wait(s, 0), r.Wait(s, 0), r.Wait(s, 5);
         },
         1, "RUNNING@3", "+0 +2 -2 +3"},
        {"a step of no known kind waits once and goes on",
         [](R& r, ZBEventSequence& s) { r.Step<ZBAction>(s), r.Wait(s, 5); }, 1, "RUNNING@1", "+0 -0 +1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZBEventSequence& s = Sequence();
        c.build(*this, s);
        // Earlier cases leave sequences that still run and stay alive in `owned`. Emptying the
        // system's list keeps them from being ticked and from adding their reports to this case's
        // trail.
        trail.clear();
        system->runningSequences.clear();
        system->Start(s);
        Frames(c.frames);
        EXPECT_EQ(State(s), c.state);
        EXPECT_EQ(trail, c.trail);
    }
}

// A jump to step 0 goes on at step 1, which is the jump itself, so no step ever makes the sequence
// wait for a later frame. The tick has to break off by itself, or Frames() would not return. Two
// frames cut the loop twice, yet the error is logged once.
TEST_F(EventRunner, ALoopOfInstantStepsIsCutEachFrameAndReportedOnce) {
    ZBEventSequence& s = Sequence();
    Wait(s, 0);
    Check(s, Behaviour::JumpToStep, true, 0);  // back to step 1, for ever
    system->Start(s);
    Frames(2);
    EXPECT_EQ(State(s), "RUNNING@1");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "007_Intro"), 1);
}

TEST_F(EventRunner, ANestedSequenceRunsThroughItsOwnEntry) {
    ZBEventSequence& inner = Sequence("Inner", 8);
    Wait(inner, 0);
    Wait(inner, 1);
    ZBEventSequence& outer = Sequence("Outer", 9);
    Wait(outer, 2);
    ZBActionForceEventSecuenceProgress& again = Step<ZBActionForceEventSecuenceProgress>(outer);
    again.targetSecuence = &inner;
    again.restart = true;
    Wait(outer, 5);
    system->Start(inner);
    system->Start(outer);
    // 35 frames are about 1.17 s: the inner sequence's 1 s wait is over, while the outer one still
    // stands in its 2 s wait.
    Frames(35);
    EXPECT_EQ(State(inner), "DONE@2");
    Frames(30);  // the outer sequence restarts the inner one, which runs again through its old entry
    EXPECT_EQ(State(outer), "RUNNING@2");
    EXPECT_EQ(State(inner), "RUNNING@1");
    EXPECT_EQ(system->runningSequences.size(), 2u);
    // The restart came after about 2 s, near frame 62. With 96 frames played in all, the inner
    // sequence's second 1 s wait is over as well.
    Frames(31);
    EXPECT_EQ(State(inner), "DONE@2");
}

// The other sequence is added to the system's list while the system is going through that list.
// Its single step is instant, so had the same tick reached it, it would already be "DONE@1" after
// the first frame.
TEST_F(EventRunner, ASequenceStartedDuringATickIsFirstAdvancedNextFrame) {
    ZBEventSequence& later = Sequence("Later", 2);
    Wait(later, 0);
    ZBEventSequence& first = Sequence();
    // A step of no known kind is advanced twice: it starts the other sequence on its first advance.
    struct Starter : ZBAction {
        ZBEventsSystem* system = nullptr;
        ZBEventSequence* other = nullptr;
        std::unique_ptr<ZBStepRoutine> DoAction() override {
            return std::make_unique<ZBStepRoutine>([this](const ZBEventContext&) {
                system->Start(*other);
                return ZBStepAnswer::Finished;
            });
        }
    };
    auto starter = std::make_unique<Starter>();
    starter->system = system;
    starter->other = &later;
    // The starter is owned by this test and not by the fixture. Its routine captures the step's
    // `this`, so the step has to live as long as the routine is advanced.
    first.actions.emplace_back(starter.get());
    Wait(first, 5);
    system->Start(first);
    Frames(1);
    EXPECT_EQ(State(later), "RUNNING@0");  // started, not yet advanced
    Frames(1);
    EXPECT_EQ(State(later), "DONE@1");
}

TEST_F(EventRunner, StartingASequenceTwiceReusesItsEntry) {
    ZBEventSequence& s = Sequence();
    Wait(s, 1);
    Wait(s, 0);
    // Start() returns the index of the sequence's entry. The second call returns 0 again and the
    // list keeps its size, so the same entry is used and no second one is added.
    EXPECT_EQ(system->Start(s), 0);
    Frames(20);
    EXPECT_EQ(system->Start(s), 0);  // back at step 0
    EXPECT_EQ(system->runningSequences.size(), 1u);
    EXPECT_EQ(State(s), "RUNNING@0");
    // 40 frames, about 1.33 s, have passed since the first start, but 20 since the second. Still
    // being at step 0 shows that the 1 s wait was begun anew; the next 13 frames bring it to 33,
    // or 1.1 s.
    Frames(20);
    EXPECT_EQ(State(s), "RUNNING@0");
    Frames(13);
    EXPECT_EQ(State(s), "DONE@2");
}

TEST_F(EventRunner, SwitchedOffTheSequencesHoldAndResumeWhereTheyStood) {
    ZBEventSequence& s = Sequence();
    Wait(s, 0);
    ZBActionCheckCondition& gate = Check(s, Behaviour::WaitForCondition, false);
    Wait(s, 5);
    system->Start(s);
    Frames(1);
    system->eventSystemActive = false;  // as SetActive(false), without the preference
    // The gate opens while the system is off. Five frames leave the sequence at step 1, and the
    // first tick after switching on moves it along. The trail holds a single "+1", so the step was
    // resumed and not begun again.
    gate.condition = Holds(true);
    Frames(5);
    EXPECT_EQ(State(s), "RUNNING@1");
    system->eventSystemActive = true;
    Frames(1);
    EXPECT_EQ(State(s), "RUNNING@2");
    EXPECT_EQ(trail, "+0 -0 +1 -1 +2");
}

// The sequence's first step registers a sequence with the level root, here the very one it belongs
// to. The root can then restart it without knowing how it was started, and the restart goes
// through the entry it already has.
TEST_F(EventRunner, TheLevelRootRestartsItsChosenSequenceOnANewRound) {
    ZBGameManager* root = zbtest::CreateDormantRoot();
    ZBAppContext::Current().levelRoot = root;  // the level the system's application plays
    ZBEventSequence& other = Sequence("Other", 1);
    ZBEventSequence& s = Sequence();
    Step<ZBActionRestartSequenceOnGameRestart>(s).sequenceToReset = &s;
    Wait(s, 0);
    system->Start(s);
    Frames(1);
    ASSERT_EQ(State(s), "DONE@2");
    // An assertion and not an expectation, because the pointer is dereferenced below and the test
    // has to end here if the root holds nothing.
    ASSERT_EQ(root->sequenceToReset.Get(), &s);

    trail.clear();
    root->sequenceToReset->Restart();  // as the root's round restart does
    Frames(1);
    EXPECT_EQ(trail, "+0 -0 +1 -1");
    EXPECT_EQ(system->runningSequences.size(), 1u);

    // Unchoosing leaves another sequence's choice alone.
    ZBEventSequence& unchoose = Sequence("Unchoose", 2);
    Step<ZBActionRestartSequenceOnGameRestart>(unchoose).sequenceToReset = &s;
    // With the flag off, the step clears the root's choice, but only if that choice is the step's
    // own `sequenceToReset`. The first run finds `other` there and leaves it; the second finds `s`
    // and sets the choice to null.
    static_cast<ZBActionRestartSequenceOnGameRestart*>(unchoose.actions[0].Get())->shouldBeReseted = false;
    root->sequenceToReset = &other;
    system->Start(unchoose);
    Frames(1);
    EXPECT_EQ(root->sequenceToReset.Get(), &other);
    root->sequenceToReset = &s;
    unchoose.Restart();
    Frames(1);
    EXPECT_EQ(root->sequenceToReset.Get(), nullptr);
}

// A wait on the scene and the level played is not read again while they stay, and goes on at
// the next tick once either moves: another level played, the level's index, the scene.
TEST_F(EventRunner, AWaitOnTheLevelPlayedGoesOnWhenTheLevelOrTheSceneMoves) {
    ZBAppContext& app = ZBAppContext::Current();
    ZBSceneManager::EnsureSetUp(app);  // its first call reads the engine's scene into the context
    const std::string savedScene = app.currSceneId;
    ZBGameManager* root = zbtest::CreateDormantRoot();
    app.levelRoot = root;
    ScriptableLevelData wanted, other;
    wanted.idx = 3;
    other.idx = 4;
    using Type = ZBCondition::EspecificLevelTypes;
    struct Case {
        const char* name;
        Type by;
        const char* sceneBefore;
        ScriptableLevelData* playedBefore;
        std::function<void()> move;
    };
    const std::string level = "scenes/Levels/Test";
    // Each case starts from a state where the condition fails for one reason and then removes that
    // reason. In the second, the level played keeps its identity, and its index goes from 4 to the
    // wanted 3.
    const Case cases[] = {
        {"another level played", Type::levelData, "scenes/Levels/Test", &other, [&] { root->currentLevelData = &wanted; }},
        {"the index of the level played", Type::activeIndex, "scenes/Levels/Test", &other, [&] { other.idx = 3; }},
        {"the scene", Type::levelData, ZBSceneManager::SCENE_ID_MAINMENU.data(), &wanted,
         [&] { app.currSceneId = level; }},
    };
    for (const Case& c : cases) {
        // The second case changes this index to 3, so it is set back for each round; the scene and
        // the level played are set anew too.
        other.idx = 4;
        app.currSceneId = c.sceneBefore;
        root->currentLevelData = c.playedBefore;
        ZBEventSequence& s = Sequence(c.name);
        ZBActionCheckCondition& check = Step<ZBActionCheckCondition>(s);
        ZBCondition onLevel;
        onLevel.otherConditionObjectSelected = ZBConditionOtherObjects::sceneManager;
        onLevel.sceneManagerConditions = ZBConditionOptionsForSceneManager::isOnGameScene;
        onLevel.useEspecificLevelForSceneManager = true;
        onLevel.especificLevelType = c.by;
        onLevel.especificLevelData = &wanted;
        onLevel.especificLevelActiveIndex = 3;
        check.condition.conditions.push_back(onLevel);
        Wait(s, 5.0f);
        system->Start(s);
        // Several ticks pass before the change, so the wait has settled and the next tick has to
        // notice the change by itself.
        Frames(3);
        EXPECT_EQ(State(s), "RUNNING@0") << c.name;
        c.move();
        Frames(1);
        EXPECT_EQ(State(s), "RUNNING@1") << c.name;
        // The next case ticks the same system, so this sequence is stopped first and does not run
        // along with it.
        s.Stop();
    }
    app.currSceneId = savedScene;
    app.levelRoot = nullptr;
}

// Frames where every sequence waits on the scene alone are skipped whole: a stop, a step
// unloaded or a level change is still seen on the next frame.
TEST_F(EventRunner, SequencesWaitingOnTheSceneAloneMoveOnTheFrameAfterAnythingChanges) {
    ZBAppContext& app = ZBAppContext::Current();
    ZBSceneManager::EnsureSetUp(app);
    const std::string savedScene = app.currSceneId;
    ZBGameManager* root = zbtest::CreateDormantRoot();
    app.levelRoot = root;
    ScriptableLevelData wanted, other;
    app.currSceneId = "scenes/Levels/Test";
    root->currentLevelData = &other;
    // Builds a sequence that waits until the game scene plays the level `wanted`, followed by a 5
    // s wait where it comes to rest. Since `other` is played at first, each sequence built this
    // way is held at step 0.
    auto waitForWanted = [&](const char* name) -> ZBEventSequence& {
        ZBEventSequence& s = Sequence(name);
        ZBCondition onLevel;
        onLevel.otherConditionObjectSelected = ZBConditionOtherObjects::sceneManager;
        onLevel.sceneManagerConditions = ZBConditionOptionsForSceneManager::isOnGameScene;
        onLevel.useEspecificLevelForSceneManager = true;
        onLevel.especificLevelType = ZBCondition::EspecificLevelTypes::levelData;
        onLevel.especificLevelData = &wanted;
        Step<ZBActionCheckCondition>(s).condition.conditions.push_back(onLevel);
        Wait(s, 5.0f);
        return s;
    };
    ZBEventSequence& stopped = waitForWanted("Stopped");
    ZBEventSequence& unloaded = waitForWanted("Unloaded");
    ZBEventSequence& moved = waitForWanted("Moved");
    for (ZBEventSequence* s : {&stopped, &unloaded, &moved}) system->Start(*s);
    Frames(3);
    EXPECT_EQ(system->numRunningSequences, 3);

    // Stop() acts on the sequence alone; the system's count is compared after one more tick, when
    // it has dropped from 3 to 2.
    stopped.Stop();
    Frames(1);
    EXPECT_EQ(system->numRunningSequences, 2);

    const engine::Object* step = unloaded.actions[0].Get();
    // Destroys the step through its owner, found by its address. The sequence keeps its reference,
    // notices on the next tick that the step is gone, logs one error and goes off.
    std::erase_if(owned, [&](const std::unique_ptr<engine::Object>& o) { return o.get() == step; });
    Frames(1);
    EXPECT_EQ(State(unloaded), "OFF@0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "was unloaded while it ran"), 1);
    EXPECT_EQ(system->numRunningSequences, 1);

    Frames(2);
    EXPECT_EQ(State(moved), "RUNNING@0");
    root->currentLevelData = &wanted;
    Frames(1);
    EXPECT_EQ(State(moved), "RUNNING@1");
    moved.Stop();
    app.currSceneId = savedScene;
    app.levelRoot = nullptr;
}

// Restarting uses up the remembered sequence: the first call returns true and empties the memory,
// the second returns false and leaves the finished sequence as it is.
TEST_F(EventRunner, TheMenuRestartsARememberedSequenceOnce) {
    ZBEventSequence& s = Sequence();
    Wait(s, 0);
    system->Start(s);
    Frames(1);
    system->RememberSequenceForMenu(&s);
    EXPECT_TRUE(system->RestartRememberedSequence());
    EXPECT_EQ(State(s), "RUNNING@0");
    EXPECT_EQ(system->RememberedSequence(), nullptr);
    Frames(1);
    EXPECT_FALSE(system->RestartRememberedSequence());
    EXPECT_EQ(State(s), "DONE@1");
}

TEST_F(EventRunner, ASceneTransitionToTheCurrentSceneFinishesAtOnce) {
    // The scene asked for is made the current one beforehand, so a step told to wait for the
    // transition has nothing to wait for, and both transitions pass within one frame.
    ZBAppContext::Current().currSceneId = "scenes/MainMenu";
    ZBEventSequence& s = Sequence();
    auto& toMenu = Step<ZBActionTransitionToScene>(s);
    toMenu.criteria = ZBActionTransitionToScene::LevelSelectionCriteria::MainMenu;
    toMenu.acionWaitsUntilIsDone = true;
    Step<ZBActionTransitionToScene>(s);  // a level reference with no level: does nothing
    Wait(s, 5);
    system->Start(s);
    Frames(1);
    EXPECT_EQ(State(s), "RUNNING@2");
    ZBAppContext::Current().currSceneId.clear();
}

TEST_F(EventRunner, AnalyticsIdsPadTheNumbersToThreeDigitsAtLeast) {
    ZBEventSequence& s = Sequence("Intro", 7);
    ZBActionWait& w = Wait(s, 0);
    w.order = 4;
    // Step() does not set the parent, and the step's analytics id begins with the parent's id, so
    // it is set by hand here.
    w.parentSequence = &s;
    EXPECT_EQ(s.analyticsId, "007_Intro");
    EXPECT_EQ(w.GetAnalyticsId(), "007_Intro-004_Wait");
    EXPECT_EQ(w.HeaderDim(), "#004_Wait");
    s.sequenceOrder = 1234;
    // The sequence keeps its id as a stored string, so a new order shows after a rebuild. Three
    // digits are a minimum width: 7 becomes "007", while 1234 keeps its four digits. The step's id
    // follows the parent's new one.
    s.RebuildAnalyticsId();
    EXPECT_EQ(w.GetAnalyticsId(), "1234_Intro-004_Wait");
}

// The problem is reported in two places: the loader's error list names the step's own file and the
// unknown type, and the log names the sequence's file and the field that refers to it. The
// sequence passes over the step it could not load and ends at index 3.
TEST_F(EventRunner, AStepOfAnUnknownKindIsAnErrorNamingTheFileAndField) {
    auto* list = engine::Resources::Load<ZBEventsSecuenceList>("EventSequencesLists");
    ASSERT_NE(list, nullptr);
    ZBEventSequence* broken = engine::Resources::Load<ZBEventSequence>("Events/Broken");
    ASSERT_NE(broken, nullptr);
    // A step is read when the sequence reaches it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Shake"), 0);
    system->Start(*broken);
    Frames(1);
    std::string errors;
    for (const std::string& e : engine::Resources::LoadErrors()) errors += e + "\n";
    EXPECT_NE(errors.find("Events/Broken/Shake.asset.json: type: unknown asset type 'ZBActionShakeTheBoard'"),
              std::string::npos)
        << errors;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Events/Broken.asset.json: actions[1]: no asset 'Events/Broken/Shake'"), 1);
    // The rest of the sequence still plays.
    EXPECT_EQ(State(*broken), "DONE@3");
}

TEST_F(EventRunner, OnlySwitchingOnWhileOnStartsTheAutomaticSequencesAndEntriesAreReused) {
    // SetActive() saves the switch as a preference, so the preferences are moved to a temporary
    // directory and emptied before the first call.
    engine::Prefs::SetDirectory(::testing::TempDir() + "zb_events_prefs");
    engine::Prefs::DeleteAll();
    const auto key = ZBPrefs::EVENT_SYSTEM_ACTIVE;
    system->eventSystemActive = false;
    system->SetActive(true);  // off to on resumes; it starts nothing
    EXPECT_TRUE(system->runningSequences.empty());
    // The fallback is the opposite of the expected value, so a preference that was not written
    // fails the check. The same holds below, where the fallback is true and false is expected.
    EXPECT_TRUE(ZBPrefs::GetBool(key, false));

    system->SetActive(true);  // on to on: the automatic sequences, in list order
    ASSERT_EQ(system->runningSequences.size(), 2u);
    ZBEventSequence& intro = *system->runningSequences[0];
    ZBEventSequence& broken = *system->runningSequences[1];
    EXPECT_EQ(intro.analyticsId, "007_Intro");
    EXPECT_EQ(broken.analyticsId, "003_Broken");
    Frames(1);
    EXPECT_EQ(State(intro), "RUNNING@0");
    EXPECT_EQ(State(broken), "DONE@3");

    system->SetActive(false);
    EXPECT_FALSE(ZBPrefs::GetBool(key, true));
    system->Init();  // nothing while off
    // 40 frames are about 1.33 s, longer than the 1 s wait of the first sequence. The clock runs
    // on while the system is off, so the wait is over by the time of the first tick after
    // switching on.
    Frames(40);
    EXPECT_EQ(State(intro), "RUNNING@0");
    system->SetActive(true);
    Frames(1);
    EXPECT_EQ(State(intro), "DONE@1");  // resumed where it stood: its second is long past
    EXPECT_EQ(State(broken), "DONE@3");

    system->Init();  // the debug menus' reset: both again from step 0, through their entries
    EXPECT_EQ(system->runningSequences.size(), 2u);
    EXPECT_EQ(State(intro), "RUNNING@0");
    EXPECT_EQ(State(broken), "RUNNING@0");
    engine::Prefs::SetDirectory("");
}

TEST_F(EventRunner, TheDebugViewCountsTheEntriesAndFoldsEachSequence) {
    using engine::DebugGui;
    // The system is on already, so this is the on-to-on call that starts the automatic sequences.
    system->SetActive(true);  // Intro waits, Broken ends at once
    Frames(1);
    DebugGui::Reset();
    DebugGui::BeginFrame();
    system->GUIDebug();
    EXPECT_TRUE(DebugGui::HasItem(DebugGui::Kind::Label, "1 running / 2 total"));
    EXPECT_TRUE(DebugGui::HasItem(DebugGui::Kind::Label, "RUNNING"));
    EXPECT_TRUE(DebugGui::HasItem(DebugGui::Kind::Label, "DONE"));
    EXPECT_FALSE(DebugGui::HasItem(DebugGui::Kind::Label, "Wait for 1 seconds."));
    DebugGui::Press(">");  // the first row's, Intro's
    // Two passes follow the press: the first takes it up, and the checks read the second, which is
    // drawn with the row already unfolded.
    DebugGui::BeginFrame();
    system->GUIDebug();
    DebugGui::BeginFrame();
    system->GUIDebug();
    EXPECT_TRUE(DebugGui::HasItem(DebugGui::Kind::Button, "v"));
    EXPECT_TRUE(DebugGui::HasItem(DebugGui::Kind::Label, "Wait for 1 seconds."));
    DebugGui::Reset();
}

TEST_F(EventRunner, AStepUnloadedWhileItRunsStopsItsSequence) {
    ZBEventSequence& s = Sequence();
    // Built by hand and not with Step(), so that the test owns the step and can destroy it between
    // two frames.
    auto wait = std::make_unique<ZBActionWait>();
    wait->waitSeconds = 5;
    s.actions.emplace_back(wait.get());
    system->Start(s);
    Frames(1);
    wait.reset();
    Frames(1);
    EXPECT_EQ(State(s), "OFF@0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "was unloaded while it ran"), 1);
}

// A play reads a step when its sequence reaches it, so a broken bundled step would show only in
// the round that gets that far: every step of every bundled sequence is read here.
class BundledSequences : public zbtest::EngineFixture {
protected:
    BundledSequences() : EngineFixture(ZB_DATA_DIR) {}
};

// Action() loads the step at the given index, which is what makes a broken file show up here. Each
// failing step is named by its sequence and index, and the loop goes on to find the others.
TEST_F(BundledSequences, EveryStepOfEverySequenceLoads) {
    engine::LogCapture log;
    ZBEventsSecuenceList* list = ZBEventsSecuenceList::Get();
    ASSERT_NE(list, nullptr);
    size_t steps = 0;
    for (const engine::Ref<ZBEventSequence>& ref : list->sequences) {
        ZBEventSequence* sequence = ref.Get();
        ASSERT_NE(sequence, nullptr);
        for (size_t i = 0; i < sequence->actions.size(); ++i, ++steps)
            EXPECT_NE(sequence->Action(i), nullptr) << sequence->resourceName() << " step " << i;
    }
    // Guards against passing on empty data: with no sequences, or with sequences that have no
    // steps, the loop would check nothing and no error would be logged.
    EXPECT_GT(steps, list->sequences.size());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(engine::Resources::LoadErrors().empty());
}

}  // namespace

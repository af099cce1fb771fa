/*
 * Steps trap controllers, their buttons and a state switcher by hand and checks what they report.
 * Two clocks are driven apart: Step runs a trap's fixed steps of 0.02 s, while Frame advances the
 * engine's time and resumes routines, which delayed work such as the door or a late press waits
 * for. Each trap built by the fixture reports into the same listener and the same two counters, so
 * a test that builds several has to reset them in between. Pawns act on a trap simply by being
 * placed in or out of its box; nothing else moves them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/Validation.h"
#include "engine/ui/Text.h"
#include "level_objects/ZBButtonTrap.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBPlayerButton.h"
#include "level_objects/ZBSwitcher.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "core/ZBStepEvents.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "support/TestStep.h"

namespace trap_controller_test {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;
// The centre of the trap's box, which spans 1 to either side in x and z; small offsets from here
// stay inside, and 40 is far out.
const Vector3 kOnTrap(0.0f, 0.5f, 0.0f);
const Vector3 kAway(40.0f, 0.5f, 0.0f);

// Counts what a trap tells its listeners.
struct Listener : iTrapCallbackUser {
    int restarts = 0;
    int actives = 0;
    // One entry for each report, in order, so a test can check both the shares and how many there
    // were.
    std::vector<float> progress;
    void OnRestartedTrap() override { ++restarts; }
    void OnTrapProgress(float p) override { progress.push_back(p); }
    void OnActiveTrap() override { ++actives; }
};

class TrapController : public zbtest::DormantRootFixture {
protected:
    // An altar or button at the origin: pawns standing in its 2 x 1 x 2 box set it off.
    ZBTrapController* Trap(ZBTargetType type = ZBTargetType::Other, ZBButtonType button = ZBButtonType::None) {
        GameObject* go = GameObject::Create("Trap");
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = Vector3(2.0f, 1.0f, 2.0f);
        box->center = Vector3(0.0f, 0.5f, 0.0f);
        box->isTrigger = true;
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = type;
        target->buttonType = button;
        // FindMissingLinks runs once the collisions controller is on the object; any earlier and
        // that component would not be there to be found.
        go->AddComponent<ZBTargetsCollisionsController>()->Validate();
        target->FindMissingLinks();
        ZBTrapController* trap = go->AddComponent<ZBTrapController>();
        trap->thisTarget = target;
        trap->AddCallbackUser(&listener_);
        // Counters and listener live in the fixture and sum over its traps.
        trap->activeTrap.AddListener([this](const engine::EventArg&) { ++fired_; });
        trap->onNoUnitsOnTrapEvents.AddListener([this](const engine::EventArg&) { ++released_; });
        return trap;
    }

    ZBPawn* Pawn(const std::string& name, ZBPawnType type, const Vector3& at) {
        ZBPawn* pawn = zbtest::MakeCompletePawn(name);
        // The type is set before ResetPawn and the position after it, so the reset sees the final
        // type and cannot undo the placement.
        pawn->pawnType = type;
        pawn->ResetPawn();
        pawn->SetPosition(at, true);
        return pawn;
    }

    void Step(ZBTrapController& trap, int steps = 1) {
        // Only the trap is stepped; no engine time passes, so waiting routines do not advance
        // here.
        for (int i = 0; i < steps; ++i) trap.FixedTick(zbtest::Step(kStep));
    }

    Listener listener_;
    int fired_ = 0;
    int released_ = 0;
};

// One frame of the given length, as far as the routines see it.
void Frame(float dt) {
    // The frame's length has to be set before the routines resume, since their waits are measured
    // by it.
    engine::Time::BeginFrame(dt);
    engine::RoutineScheduler::ResumeAfterUpdate();
    engine::RoutineScheduler::ResumeEndOfFrame();
}

// Needs a trap whose textInfoPawns is set, which Trap() does not do.
std::string CounterText(const ZBTrapController& trap) { return trap.textInfoPawns->GetText(); }

// One pawn a step is consumed; the third pays the altar: its danger lifts and it fires once.
TEST_F(TrapController, AnIncrementalAltarConsumesOnePawnAStepAndFiresWhenPaid) {
    ZBTrapController* trap = Trap();
    trap->isIncrementalTrap = true;
    trap->pawnsToActive = 3;
    trap->consumePawn = true;
    // Two and a half steps, so the altar is paid in one step and fires in a later one.
    trap->timeToStartTrap = 0.05f;
    trap->textInfoPawns = GameObject::Create("Counter")->AddComponent<engine::ui::Text>();
    // Four marks for three pawns make the rounding visible: the shares 1.33, 2.67 and 4 show 1, 2
    // and 4 marks, so a part of a mark is not shown.
    for (int i = 0; i < 4; ++i) trap->trapIncrementalProgressVfx.emplace_back(GameObject::Create("Mark"));
    ZBTileGroup* group = GameObject::Create("Group")->AddComponent<ZBTileGroup>();
    trap->detectionArea = GameObject::Create("Area")->AddComponent<ZBDetectionArea>();
    trap->detectionArea->tileGroupsInside.emplace_back(group);
    std::vector<ZBPawn*> pawns;
    for (int i = 0; i < 3; ++i)
        pawns.push_back(Pawn("P" + std::to_string(i), ZBPawnType::PawnBasic, kOnTrap + Vector3(0.2f * i, 0, 0)));
    trap->Init();
    trap->Restart();
    EXPECT_EQ(group->typeZone, ZBTileGroup::TypeZone::DANGEROUS);
    // One entry after both Init and Restart: the altar is not registered twice as the group's
    // danger.
    ASSERT_EQ(group->objectsUpdateItAsDangerous.size(), 1u);
    EXPECT_EQ(CounterText(*trap), "0/3");

    auto shownMarks = [&] {
        int n = 0;
        for (const auto& m : trap->trapIncrementalProgressVfx) n += m->activeSelf() ? 1 : 0;
        return n;
    };
    Step(*trap);
    EXPECT_EQ(CounterText(*trap), "1/3");
    EXPECT_EQ(shownMarks(), 1);
    // All three stand in the box from the start, at x 0, 0.2 and 0.4, yet a step takes just one of
    // them, beginning with the first.
    EXPECT_TRUE(pawns[0]->IsDead());
    EXPECT_FALSE(pawns[1]->IsDead());
    Step(*trap);
    EXPECT_EQ(CounterText(*trap), "2/3");
    EXPECT_EQ(shownMarks(), 2);
    Step(*trap);
    EXPECT_EQ(CounterText(*trap), "3/3");
    EXPECT_EQ(shownMarks(), 4);
    // The danger is gone in the step that pays the altar, not later when it fires.
    EXPECT_EQ(group->typeZone, ZBTileGroup::TypeZone::DEFAULT);
    EXPECT_EQ(fired_, 0);  // paid, waiting out timeToStartTrap
    // 0.1 s, twice the wait of 0.05 s.
    Step(*trap, 5);
    EXPECT_EQ(fired_, 1);
    EXPECT_EQ(listener_.actives, 1);
    // Three payments, three reports: neither the restart nor the firing adds one.
    ASSERT_EQ(listener_.progress.size(), 3u);
    EXPECT_FLOAT_EQ(listener_.progress[0], 1.0f / 3.0f);
    EXPECT_EQ(listener_.progress[2], 1.0f);
    EXPECT_FALSE(trap->canDetect);
    // The door closes 2 seconds after the altar was paid.
    for (int i = 0; i < 19; ++i) Frame(0.1f);
    // 1.9 s of frames have passed; the fixed steps above do not count towards the wait.
    EXPECT_EQ(trap->closeDoorRequests, 0);
    Frame(0.1f);
    // Twenty additions of 0.1f may end a hair below 2, so a second frame takes the sum clearly
    // past it.
    Frame(0.1f);
    EXPECT_EQ(trap->closeDoorRequests, 1);
}

// An altar cheers a special pawn that pays a part of it, and one it fires with, when it is
// told to: the cheer is the pawn's own sound, an event of the step.
TEST_F(TrapController, AnAltarCheersTheSpecialPawnThatPaysOrFiresIt) {
    struct Case {
        const char* name;
        bool incremental;
        bool celebrateOnActive;
        ZBPawnType type;
        int cheers;
    };
    // One manager serves all four cases; each pawn joins it in turn.
    ZBPawnManager* manager = zbtest::CreateDormantPawnManager(root_);
    for (const Case& c : {Case{"a special pawn pays a part", true, false, ZBPawnType::PawnClimber, 1},
                          Case{"a basic pawn pays a part", true, false, ZBPawnType::PawnBasic, 0},
                          Case{"fired, told to celebrate", false, true, ZBPawnType::PawnClimber, 1},
                          Case{"fired, not told to", false, false, ZBPawnType::PawnClimber, 0}}) {
        SCOPED_TRACE(c.name);
        ZBTrapController* trap = Trap();
        trap->isIncrementalTrap = c.incremental;
        // With a single pawn an incremental altar gets only half its price and must not fire; the
        // other kind fires in spite of the 2.
        trap->pawnsToActive = 2;
        trap->demigodCelebrateOnActive = c.celebrateOnActive;
        ZBPawn* pawn = zbtest::JoinedTo(manager, Pawn("P", c.type, kOnTrap));
        trap->Restart();
        // Clears what the restart may have left, so that only sounds of the three steps below are
        // counted. Three steps, and not one, show that a pawn that stays does not cheer again.
        root_->StepEvents().Clear();
        Step(*trap, 3);
        EXPECT_EQ(fired_, c.incremental ? 0 : 1);
        int cheers = 0;
        for (const ZBStepSound& sound : root_->StepEvents().sounds)
            cheers += sound.kind == ZBStepSound::Kind::Voice && sound.pawn.Get() == pawn &&
                      sound.voice == ZBStepSound::Voice::CelebratingPuzzleStep;
        EXPECT_EQ(cheers, c.cheers);
        // The pawn's flag follows the celebrate setting and not the cheer: in the first case the
        // pawn is heard, but its flag stays false.
        EXPECT_EQ(pawn->celebratingPuzzleStep, c.celebrateOnActive);
        fired_ = 0;
        // The next case uses the same spot, so the old trap and pawn are switched off; otherwise
        // this pawn would stand in the new box too.
        trap->gameObject()->SetActive(false);
        pawn->gameObject()->SetActive(false);
    }
}

// The cool-down counts from the firing, and its end is a restart.
TEST_F(TrapController, AReactivatingButtonRestartsItsCooldownAfterFiring) {
    ZBTrapController* trap = Trap();
    trap->canReactivate = true;
    trap->reactivateCooldown = 3.0f;
    ZBPawn* pawn = Pawn("P", ZBPawnType::PawnBasic, kOnTrap);
    trap->Restart();
    // Drops the restart made by hand, so that only the one ending the cooldown is counted.
    listener_.restarts = 0;
    Step(*trap);
    EXPECT_EQ(fired_, 1);
    // Off the trap, or the restart at the end of the cooldown would find a pawn to fire with at
    // once.
    pawn->SetPosition(kAway, true);
    Step(*trap, 145);
    EXPECT_EQ(listener_.restarts, 0);
    // The 3 s are 150 steps. After 145 (2.9 s) nothing has happened, and 151 (3.02 s) are enough,
    // with room for rounding on both sides.
    Step(*trap, 6);
    EXPECT_EQ(listener_.restarts, 1);
    EXPECT_TRUE(trap->canDetect);
    pawn->SetPosition(kOnTrap, true);
    Step(*trap);
    EXPECT_EQ(fired_, 2);
}

// A special pawn walking off a held button releases it; a basic pawn that set it off does not.
TEST_F(TrapController, OnlyASpecialPawnLeavingReleasesTheButton) {
    struct Case {
        ZBPawnType type;
        bool staysActive;
    };
    for (const Case c : {Case{ZBPawnType::PawnBasic, true}, Case{ZBPawnType::PawnClimber, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        fired_ = 0;
        ZBTrapController* trap = Trap(ZBTargetType::Button, ZBButtonType::NormalButton);
        // Fifty steps of waiting, so the pawn can leave while the trap is active but has not
        // fired.
        trap->timeToStartTrap = 1.0f;
        ZBPawn* pawn = Pawn("P", c.type, kOnTrap);
        trap->Restart();
        Step(*trap, 2);
        ASSERT_TRUE(trap->isActive);
        pawn->SetPosition(kAway, true);
        Step(*trap);
        EXPECT_EQ(trap->isActive, c.staysActive);
        EXPECT_EQ(trap->currentPawnEnter.Get() != nullptr, c.staysActive);
        // 1.2 s, longer than the wait: the trap still held by the basic pawn fires although nobody
        // stands on it, and the released one does not.
        Step(*trap, 60);
        EXPECT_EQ(fired_, c.staysActive ? 1 : 0);
        trap->gameObject()->SetActive(false);
        pawn->gameObject()->SetActive(false);
    }
}

// Tapping a toggle button releases it: its release events run every step until tapped back.
TEST_F(TrapController, AToggleButtonTappedAgainRaisesItsReleaseEveryStep) {
    ZBTrapController* trap = Trap(ZBTargetType::Button, ZBButtonType::ToggleButton);
    auto* buttonTrap = trap->gameObject()->AddComponent<ZBButtonTrap>();
    // Without this the taps below would be ignored, as the next test shows.
    buttonTrap->canDoActionIfStaysHere = true;
    buttonTrap->trapControllers.emplace_back(trap);
    ZBPawn* pawn = Pawn("P", ZBPawnType::PawnClimber, kOnTrap);
    trap->Restart();
    Step(*trap);
    EXPECT_EQ(fired_, 1);
    Step(*trap, 3);
    EXPECT_EQ(released_, 0);

    // The pawn does not move in this test, so the releases that start here and stop after the
    // second tap come from the taps alone.
    buttonTrap->OnRepeatAction(pawn);
    Step(*trap, 3);
    EXPECT_EQ(released_, 3);
    buttonTrap->OnRepeatAction(pawn);
    Step(*trap, 3);
    EXPECT_EQ(released_, 3);
    EXPECT_FALSE(trap->pawnInButton);
}

// A normal button fires again with the pawn that stays on it when the player taps.
TEST_F(TrapController, ATapOnANormalButtonFiresItAgainWithThePawnOnIt) {
    ZBTrapController* trap = Trap(ZBTargetType::Button, ZBButtonType::NormalButton);
    auto* buttonTrap = trap->gameObject()->AddComponent<ZBButtonTrap>();
    buttonTrap->trapControllers.emplace_back(trap);
    ZBPawn* pawn = Pawn("P", ZBPawnType::PawnClimber, kOnTrap);
    trap->Restart();
    Step(*trap, 2);
    EXPECT_EQ(fired_, 1);
    buttonTrap->OnRepeatAction(pawn);  // not allowed on this button
    Step(*trap);
    EXPECT_EQ(fired_, 1);
    buttonTrap->canDoActionIfStaysHere = true;
    buttonTrap->OnRepeatAction(pawn);
    // One restart was made by hand above and one by this tap, at once and before any step. The tap
    // that was not allowed has therefore restarted nothing, and firing waits for the next step.
    EXPECT_EQ(listener_.restarts, 2);
    Step(*trap);
    EXPECT_EQ(fired_, 2);
}

// Only a pawn that a lightning cloud killed on it sets a lightning button off.
TEST_F(TrapController, ALightningButtonWantsAPawnKilledByACloud) {
    ZBTrapController* trap = Trap();
    trap->isLightningButton = true;
    ZBPawn* spiked = Pawn("Spiked", ZBPawnType::PawnBasic, kOnTrap);
    ZBPawn* struck = Pawn("Struck", ZBPawnType::PawnBasic, kOnTrap + Vector3(0.3f, 0, 0));
    auto* cloud = GameObject::Create("Cloud")->AddComponent<ZBTarget>();
    cloud->targetType = ZBTargetType::LightningCloud;
    auto* spikes = GameObject::Create("Spikes")->AddComponent<ZBTarget>();
    spikes->targetType = ZBTargetType::PhysicHazzard;
    trap->Restart();
    // Living pawns on the button come first; the check after the spikes covers these two steps as
    // well.
    Step(*trap, 2);
    spiked->lifeController->KillInmediatly(ZBDamageFrom::Spikes, spikes, true, ZBDamageType::Normal);
    Step(*trap, 2);
    EXPECT_FALSE(trap->isActive);
    EXPECT_EQ(fired_, 0);
    // The damage source is Undefined, so the cloud can be told only by the type of the target
    // passed as the killer.
    struck->lifeController->KillInmediatly(ZBDamageFrom::Undefined, cloud, true, ZBDamageType::Normal);
    Step(*trap);
    EXPECT_EQ(fired_, 1);
    // The struck pawn is chosen although the spiked one lies in the box too and was created first.
    EXPECT_EQ(trap->currentPawnEnter.Get(), struck);
}

// A frozen trap holds its timer and its state; the thaw picks the timer up where it was.
TEST_F(TrapController, AFrozenTrapHoldsItsTimerUntilThawed) {
    ZBTrapController* trap = Trap();
    trap->timeToStartTrap = 0.5f;
    Pawn("P", ZBPawnType::PawnBasic, kOnTrap);
    trap->Restart();
    // 0.2 s of the 0.5 s are used up here.
    Step(*trap, 10);
    const float held = trap->currTime;
    trap->FreezeTrap();
    trap->FreezeTrap();  // a second freeze keeps the first snapshot
    // 2 s, four times the whole wait, so a timer that ran on would have fired long ago.
    Step(*trap, 100);
    trap->Restart();  // nor does a frozen trap restart
    EXPECT_EQ(fired_, 0);
    // The single restart is the one made before the freeze.
    EXPECT_EQ(listener_.restarts, 1);
    trap->UnfreezeTrap();
    EXPECT_TRUE(trap->isActive);
    EXPECT_EQ(trap->currTime, held);
    Step(*trap, 13);  // 0.3 s were left
    EXPECT_EQ(fired_, 0);
    // 17 steps since the thaw make 0.34 s, just over what was left; 13 made 0.26 s, just under it.
    Step(*trap, 4);
    EXPECT_EQ(fired_, 1);
}

TEST_F(TrapController, ATrapWithoutATargetIsReportedWithItsObject) {
    engine::LogCapture log;
    // Built without Trap(), which would have set thisTarget.
    auto* trap = GameObject::Create("LonelyAltar")->AddComponent<ZBTrapController>();
    trap->Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LonelyAltar: ZBTrapController.thisTarget"), 1)
        << log.Entries().size();
    trap->Restart();
    trap->FixedTick(zbtest::Step(kStep));  // and goes on without one
}

// An altar's progress is a share of its count, so a count below 1 is refused at load.
TEST_F(TrapController, AnAltarNeedingNoPawnIsReportedWithItsFileAndField) {
    std::vector<std::string> errors;
    auto* trap = GameObject::Create("Altar")->AddComponent<ZBTrapController>();
    const engine::Json json = engine::Json::parse(R"({"isIncrementalTrap": true, "pawnsToActive": 0})");
    // Reader and validation share one error list and the same object path. Fields has to run
    // first, because Validate judges the values it has read.
    engine::JsonFieldReader reader(json, "altar.scene.json", "objects[4].components[2]", errors, nullptr);
    trap->Fields(reader);
    engine::ValidationContext validation("altar.scene.json", "objects[4].components[2]", errors, nullptr);
    trap->Validate(validation);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("altar.scene.json: objects[4].components[2].pawnsToActive: an incremental altar"),
              std::string::npos)
        << errors[0];
    // The refused 0 is replaced by 1, so a share of the count can still be worked out without
    // dividing by zero.
    EXPECT_EQ(trap->pawnsToActive, 1);
}

// Clients hear of a press before its events, and of the late press after them, one frame on;
// a second press in the frame starts the late press over, so it comes once.
TEST_F(TrapController, APlayerButtonsLatePressComesOnceAFrameLater) {
    struct Client : iZBPlayerBtnClient {
        // Has no initial value, so it must point at the list before the button first calls the
        // client.
        std::vector<std::string>* order;
        void OnRestart() override { order->push_back("client restart"); }
        void OnPressed() override { order->push_back("client pressed"); }
        void OnLatePressed() override { order->push_back("client late"); }
    };
    std::vector<std::string> order;
    Client client;
    client.order = &order;
    auto* button = GameObject::Create("Lever")->AddComponent<ZBPlayerButton>();
    button->clients.push_back(&client);
    button->OnRestartEvents.AddListener([&](const engine::EventArg&) { order.push_back("restart"); });
    button->OnPressedEvents.AddListener([&](const engine::EventArg&) { order.push_back("pressed"); });
    button->OnLatePressedEvents.AddListener([&](const engine::EventArg&) { order.push_back("late"); });
    button->Restart();
    button->OnPressed();
    // No frame runs between the two presses, so the late press of the first is still pending when
    // the second comes.
    button->OnPressed();
    EXPECT_EQ(order, (std::vector<std::string>{"client restart", "restart", "client pressed", "pressed",
                                               "client pressed", "pressed"}));
    // From here the list holds only what the frames bring; the second frame shows that the late
    // press is not repeated.
    order.clear();
    Frame(kStep);
    Frame(kStep);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "client late"}));
}

TEST(Switcher, StepsThroughItsStatesLoopingOrClamped) {
    struct Case {
        bool loop;
        int delta;
        int start;
        std::vector<int> expected;
    };
    // Each row gives loop, direction, start and the state after each step; the length of the last
    // list sets how many steps are made. Without looping the state stays at the end: from 1
    // forwards it is 2 and then 2 again.
    const Case cases[] = {
        {true, 1, 0, {1, 2, 0, 1}}, {true, -1, 0, {2, 1, 0, 2}},
        {true, -1, -1, {1, 0, 2}},  // from no state backwards: n - 2
        {true, 1, -1, {0, 1}},      {false, 1, 1, {2, 2}},
        {false, -1, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loop) + " " + std::to_string(c.delta) + " " + std::to_string(c.start));
        // These states have neither graphic nor listeners and the switcher has no object, so
        // stepping has to work without them.
        ZBSwitcher switcher;
        switcher.states.resize(3);
        switcher.loop = c.loop;
        switcher.currentState = c.start;
        std::vector<int> seen;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            c.delta > 0 ? switcher.NextState() : switcher.PrevState();
            seen.push_back(switcher.currentState);
        }
        EXPECT_EQ(seen, c.expected);
    }
}

// A state change hides the old look and raises its deactivation before the new one's.
TEST_F(TrapController, ASwitcherShowsOnlyItsCurrentState) {
    auto* switcher = GameObject::Create("Switcher")->AddComponent<ZBSwitcher>();
    std::vector<std::string> order;
    for (int i = 0; i < 2; ++i) {
        ZBSwitcher::StateSetup& s = switcher->states.emplace_back();
        s.graphic = GameObject::Create("Look" + std::to_string(i));
        s.graphic->SetActive(false);
        // The index is captured by value, since the listener runs after the loop has ended; the
        // list is captured by reference and outlives the calls.
        s.onActivate.AddListener([&order, i](const engine::EventArg&) { order.push_back("on" + std::to_string(i)); });
        s.onDeactivate.AddListener(
            [&order, i](const engine::EventArg&) { order.push_back("off" + std::to_string(i)); });
    }
    switcher->SetState(0);
    switcher->SetState(0);  // no change, no events
    switcher->NextState();
    // Raises the last state's deactivation with no activation after it, which is why the list ends
    // with off1.
    switcher->ClearState();
    EXPECT_EQ(order, (std::vector<std::string>{"on0", "off0", "on1", "off1"}));
    EXPECT_FALSE(switcher->states[0].graphic->activeSelf());
    EXPECT_FALSE(switcher->states[1].graphic->activeSelf());
    switcher->SetState(7);  // out of range: nothing shown
    // With two states, 7 is stored as given and not clamped to the last one.
    EXPECT_EQ(switcher->currentState, 7);
}

}  // namespace

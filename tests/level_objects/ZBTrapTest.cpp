#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "level_objects/ZBTrap.h"
#include "support/EngineFixture.h"

namespace trap_test {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 0.02f;
constexpr int kLayer = 3;

class StandAloneTrap : public zbtest::EngineFixture {
protected:
    StandAloneTrap() : EngineFixture(ZB_DATA_DIR) {}

    ZBTrap* Trap() {
        ZBTrap* trap = GameObject::Create("Trap")->AddComponent<ZBTrap>();
        trap->checkLayer = 1 << kLayer;
        trap->checkSize = Vector3(2.0f, 2.0f, 2.0f);
        const auto note = [this, trap](const char* what) {
            return [this, trap, what](const engine::EventArg&) { events_.push_back({what, clock_}); };
        };
        trap->OnActivateTrap.AddListener(note("on"));
        trap->OnTrapTriggered.AddListener(note("react"));
        trap->OnDeactivateTrap.AddListener(note("off"));
        return trap;
    }
    GameObject* Thing(const Vector3& at) {
        GameObject* go = GameObject::Create("Thing");
        go->layer = kLayer;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        return go;
    }
    void RunUntil(ZBTrap& trap, float until) {
        while (clock_ < until - kFrame * 0.5f) {
            clock_ += kFrame;
            trap.Tick(kFrame);
        }
    }

    struct Event {
        std::string what;
        float at;
    };
    std::vector<Event> events_;
    float clock_ = 0.0f;
};

// Activates at 2 s; an object arriving at 3 s sets it off; it reacts half a second later,
// deactivates 4 s after that and is back after its 3 s cool-down. The object staying inside does
// not restart the reaction delay.
TEST_F(StandAloneTrap, ACycleFollowsItsDelays) {
    engine::LogCapture quiet;
    ZBTrap* trap = Trap();
    trap->initialActivationTime = 2.0f;
    trap->triggerReactionTime = 0.5f;
    trap->mustReactivate = true;
    trap->Initialize();
    RunUntil(*trap, 3.0f);
    Thing(Vector3(0.0f, 0.0f, 0.0f));
    RunUntil(*trap, 11.0f);

    const std::vector<std::pair<std::string, float>> expected = {
        {"on", 2.0f}, {"react", 3.5f}, {"off", 7.5f}, {"on", 10.5f}};
    ASSERT_GE(events_.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events_[i].what, expected[i].first);
        EXPECT_NEAR(events_[i].at, expected[i].second, 5.0f * kFrame);
    }
}

// Ticked by the level's step: its clock runs only while the round does, and a round start
// puts it back to its first activation, deactivated through its callbacks.
TEST_F(StandAloneTrap, TheStepRunsItsCycleOnlyWhileTheRoundRunsAndARoundStartRewindsIt) {
    engine::LogCapture quiet;
    ZBTrap* trap = Trap();
    trap->initialActivationTime = 1.0f;
    trap->Initialize();
    ZBStep step;
    step.deltaTime = kFrame;
    step.roundState = ZBGameState::Waiting;
    for (int i = 0; i < 100; ++i) trap->FixedTick(step);
    EXPECT_TRUE(events_.empty());
    step.roundState = ZBGameState::Running;
    for (int i = 0; i < 51; ++i) trap->FixedTick(step);  // just past the second
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].what, "on");
    EXPECT_TRUE(trap->isActive);

    trap->Restart();
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[1].what, "off");
    EXPECT_FALSE(trap->isActive);
    for (int i = 0; i < 49; ++i) trap->FixedTick(step);
    EXPECT_EQ(events_.size(), 2u);  // the first activation's wait again
    for (int i = 0; i < 2; ++i) trap->FixedTick(step);
    ASSERT_EQ(events_.size(), 3u);
    EXPECT_EQ(events_[2].what, "on");
}

TEST_F(StandAloneTrap, WithoutInitialActivationItSwitchesOffInItsFirstFrame) {
    engine::LogCapture quiet;
    ZBTrap* trap = Trap();
    trap->hasInitialAutomaticActivation = false;
    trap->Initialize();
    RunUntil(*trap, kFrame);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].what, "off");
    EXPECT_FALSE(trap->isActive);
}

// A notification on a trap that checks by hand is reported and ignored; a zero deactivation time
// is reported at start.
TEST_F(StandAloneTrap, MisconfiguredTrapsAreReported) {
    engine::LogCapture log;
    ZBTrap* trap = Trap();
    trap->hasAutomaticDeactivation = true;
    trap->Initialize();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Deactivation time should be more than zero"), 1);
    trap->isActive = true;
    trap->OnTriggerEnter(*Thing(Vector3(50.0f, 0.0f, 0.0f))->GetComponent<engine::Collider>());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "manual check"), 1);
    EXPECT_FALSE(trap->wasTriggered);
    trap->useManualCheck = false;
    trap->OnTriggerEnter(*Thing(Vector3(50.0f, 0.0f, 0.0f))->GetComponent<engine::Collider>());
    EXPECT_TRUE(trap->wasTriggered);
}

TEST_F(StandAloneTrap, ACampHasRoomUntilItsCapacityIsInside) {
    engine::LogCapture quiet;
    ZBCampController* camp = GameObject::Create("Camp")->AddComponent<ZBCampController>();
    camp->collision = 1 << kLayer;
    camp->radius = 2.0f;
    ZBCampManager* manager = GameObject::Create("Camps")->AddComponent<ZBCampManager>();
    manager->camps.emplace_back(camp);
    camp->Check();
    EXPECT_TRUE(camp->avalibleCamp);
    EXPECT_EQ(manager->GetCamp(), camp);
    Thing(Vector3(1.0f, 0.0f, 0.0f));
    camp->Check();
    EXPECT_FALSE(camp->avalibleCamp);
    EXPECT_EQ(camp->currPawns, 1);
    EXPECT_EQ(manager->GetCamp(), nullptr);
}

// A camp of two tells once when the second arrives and once when one leaves again; checks that
// change nothing tell nothing, and a round start empties it without a word.
TEST_F(StandAloneTrap, ACampTellsWhenItFillsAndWhenItHasRoomAgain) {
    engine::LogCapture quiet;
    ZBCampController* camp = GameObject::Create("Camp")->AddComponent<ZBCampController>();
    camp->collision = 1 << kLayer;
    camp->radius = 2.0f;
    camp->pawnsInCamp = 2;
    std::vector<std::string> told;
    camp->onCampFull.AddListener([&](const engine::EventArg&) { told.push_back("full"); });
    camp->onCampRoom.AddListener([&](const engine::EventArg&) { told.push_back("room"); });
    camp->Restart();
    EXPECT_TRUE(camp->avalibleCamp);
    camp->Check();
    Thing(Vector3(1.0f, 0.0f, 0.0f));
    camp->Check();
    EXPECT_TRUE(told.empty());
    GameObject* second = Thing(Vector3(-1.0f, 0.0f, 0.0f));
    camp->Check();
    camp->Check();
    EXPECT_EQ(told, (std::vector<std::string>{"full"}));
    EXPECT_EQ(camp->currPawns, 2);
    second->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    camp->Check();
    EXPECT_EQ(told, (std::vector<std::string>{"full", "room"}));
    EXPECT_EQ(camp->currPawns, 1);
    second->transform()->SetPosition(Vector3(-1.0f, 0.0f, 0.0f));
    camp->Check();
    camp->Restart();
    EXPECT_TRUE(camp->avalibleCamp);
    EXPECT_EQ(camp->currPawns, 0);
    EXPECT_EQ(told.size(), 3u);
}

}  // namespace

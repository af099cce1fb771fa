#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBLinearTrap.h"
#include "level_objects/ZBMovementHazard.h"
#include "support/EngineFixture.h"
#include "support/TestStep.h"

namespace linear_trap_test {

using engine::GameObject;
using engine::Vector3;

constexpr float kDt = 0.25f;

class LinearTrap : public zbtest::EngineFixture {
protected:
    LinearTrap() : EngineFixture(ZB_DATA_DIR) {}
};

// One loop of 5 s: out in 1 s, 1 s at the end, back in 1 s, then 2 s at the start without
// moving; the start delay holds it at the start point.
TEST_F(LinearTrap, ALoopRunsOutWaitsComesBackAndRaisesEachPhaseOnce) {
    GameObject* go = GameObject::Create("Trap");
    go->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    GameObject* blade = GameObject::Create("Blade");
    auto* trap = go->AddComponent<ZBLinearTrap>();
    trap->target = blade->transform();
    trap->startDelay = 0.5f;
    trap->targetPosition = {4.0f, 0.0f, 0.0f};
    std::vector<std::string> events;
    trap->OnMovementStart.AddListener([&](const engine::EventArg&) { events.push_back("start"); });
    trap->OnMovementEnd.AddListener([&](const engine::EventArg&) { events.push_back("end"); });
    trap->OnReturnStart.AddListener([&](const engine::EventArg&) { events.push_back("return"); });
    trap->OnReturnEnd.AddListener([&](const engine::EventArg&) { events.push_back("back"); });
    trap->Init();
    EXPECT_EQ(blade->transform()->position(), Vector3::zero);  // Init does not move it

    struct Expect {
        float x;
        ZBLinearTrapState state;
    };
    using S = ZBLinearTrapState;
    // time after each step of 0.25 s, starting at -0.5
    const Expect expected[] = {
        {10.0f, S::WaitingAtStart}, {10.0f, S::WaitingAtStart}, {11.0f, S::Running},      {12.0f, S::Running},
        {13.0f, S::Running},        {14.0f, S::WaitingAtEnd},   {14.0f, S::WaitingAtEnd}, {14.0f, S::WaitingAtEnd},
        {14.0f, S::WaitingAtEnd},   {14.0f, S::Returning},      {13.0f, S::Returning},    {12.0f, S::Returning},
        {11.0f, S::Returning},      {11.0f, S::WaitingAtStart},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        trap->FixedTick(zbtest::Step(kDt));
        EXPECT_FLOAT_EQ(blade->transform()->position().x, expected[i].x) << i;
        EXPECT_EQ(trap->state, expected[i].state) << i;
    }
    // Past the return the blade stays where the last pose left it.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "return", "back"}));
}

// Each step goes from where the object stands; a ping-pong step pauses at the point first.
TEST_F(LinearTrap, MovementStepsGoToTheirPointAndBackAfterTheirPause) {
    GameObject* go = GameObject::Create("Mover");
    GameObject* point = GameObject::Create("Point");
    point->transform()->SetPosition({0.0f, 0.0f, 2.0f});
    auto* mover = go->AddComponent<ZBMovementHazard>();
    mover->Init();
    MovementSteps out;
    out.finalPoint = point->transform();
    out.Movement = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    GameObject* farPoint = GameObject::Create("FarPoint");
    farPoint->transform()->SetPosition({0.0f, 0.0f, 4.0f});
    MovementSteps pingPong = out;
    pingPong.finalPoint = farPoint->transform();
    pingPong.pingPong = true;
    pingPong.middleDelayTime = 0.5f;
    mover->Movements = {out, pingPong};

    std::vector<float> z;
    for (int i = 0; i < 14; ++i) {
        mover->FixedTick(zbtest::Step(kDt));
        z.push_back(go->transform()->position().z);
    }
    // Four steps out and one to close it; then out to the far point, 0.5 s there, and back.
    const std::vector<float> expected = {0.5f, 1.0f, 1.5f, 2.0f, 2.0f, 2.5f, 3.0f,
                                         3.5f, 4.0f, 4.0f, 4.0f, 3.5f, 3.0f, 2.5f};
    EXPECT_EQ(z, expected);
    EXPECT_EQ(mover->idx, 1);
}

}  // namespace

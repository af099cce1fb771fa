/*
 * Drives animation by hand: a clip moves on only when a test calls Evaluate on its player, so each
 * clip end happens at a chosen line. The sequence tests build a machine of steps, play it, and
 * read its progress, done flags and end callback around those calls. The other two check that
 * footprints appear staggered in time and that freezing a target pauses the tweens listed beside
 * it.
 */
#include "presentation/animation/AvailableAnimMachine.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "pawns/ZBTarget.h"
#include "presentation/animation/FootprintController.h"
#include "support/EngineFixture.h"
#include "support/PawnAnimRig.h"

namespace {

// The clip library is reached through static calls and outlives a single fixture; emptying it on
// both sides keeps one test's clips from reaching the next.
class Sequencer : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::ClipLibrary::Clear();
    }
    void TearDown() override {
        engine::ClipLibrary::Clear();
        EngineFixture::TearDown();
    }
    engine::AnimationPlayer* Player(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::AnimationPlayer>();
    }
};

TEST_F(Sequencer, AStepEndsAfterItsLastClipAndTheMachineEndsOnceThenStartsAgain) {
    engine::AnimationPlayer* a = Player("A");
    engine::AnimationPlayer* b = Player("B");
    AvailableAnimMachine machine;
    machine.steps.resize(2);
    auto config = [](engine::AnimationPlayer* player, const char* clip, float length) {
        AvailableAnimConfig c;
        c.animPlayer = player;
        c.anim = zbtest::At(zbtest::StillClip(clip, length));
        return c;
    };
    machine.steps[0].animsPerStep = {config(a, "short", 1.0f), config(b, "long", 2.0f)};
    machine.steps[1].animsPerStep = {config(a, "next", 1.0f)};
    int over = 0;
    machine.Reset();
    machine.OnSecuenceIsOver = [&] { ++over; };
    machine.PlaySecuence();

    a->Evaluate(1.5f);  // the short clip ended; the step waits for the long one
    EXPECT_EQ(machine.progress, 0);
    EXPECT_TRUE(machine.steps[0].animsPerStep[0].isDone);
    // At 2.5 s the 2 s clip is over, so both entries of step 0 are done. The same call moves
    // progress to 1 and starts "next" on player A, which is why evaluating A again can finish the
    // sequence.
    b->Evaluate(2.5f);
    EXPECT_EQ(machine.progress, 1);
    a->Evaluate(1.5f);
    EXPECT_EQ(over, 1);
    // Ready again from step 0, with no callback until one is installed.
    EXPECT_EQ(machine.progress, 0);
    EXPECT_FALSE(machine.isDone);
    // The callback is spent with the run: a caller that plays the machine again and wants to hear
    // of the end has to install it anew.
    EXPECT_FALSE(machine.OnSecuenceIsOver);

    // A machine without steps finishes at once.
    AvailableAnimMachine empty;
    empty.Reset();
    int emptyOver = 0;
    empty.OnSecuenceIsOver = [&] { ++emptyOver; };
    empty.PlaySecuence();
    EXPECT_EQ(emptyOver, 1);
}

// The players hold the end callbacks: a machine destroyed while its clip plays is never called
// back, and a copy made mid-play (an instantiated owner) does not take the original's ends.
TEST_F(Sequencer, AClipEndingAfterItsMachineWentOrWasCopiedReachesOnlyTheMachineThatStartedIt) {
    engine::AnimationPlayer* player = Player("A");
    // Hands the machine out on the heap so that a test can end its life at a chosen moment, while
    // the player and its clip go on.
    const auto oneClip = [&](const char* clip) {
        auto machine = std::make_unique<AvailableAnimMachine>();
        machine->steps.resize(1);
        AvailableAnimConfig c;
        c.animPlayer = player;
        c.anim = zbtest::At(zbtest::StillClip(clip, 1.0f));
        machine->steps[0].animsPerStep = {c};
        machine->Reset();
        return machine;
    };
    int over = 0;
    std::unique_ptr<AvailableAnimMachine> gone = oneClip("gone");
    gone->OnSecuenceIsOver = [&] { ++over; };
    gone->PlaySecuence();
    gone.reset();
    player->Evaluate(1.5f);
    EXPECT_EQ(over, 0);

    std::unique_ptr<AvailableAnimMachine> original = oneClip("kept");
    original->OnSecuenceIsOver = [&] { ++over; };
    original->PlaySecuence();
    // Taken between PlaySecuence and the end of the clip, so the copy holds a sequence under way
    // without having started its clip itself.
    const AvailableAnimMachine copy = *original;
    player->Evaluate(1.5f);
    EXPECT_EQ(over, 1) << "the original ends once";
    EXPECT_EQ(copy.progress, 0);
    EXPECT_FALSE(copy.steps[0].animsPerStep[0].isDone) << "the copy started no clip";
}

TEST_F(Sequencer, FootprintsStartHiddenAndAppearOneAfterAnother) {
    engine::GameObject* trail = engine::GameObject::Create("Trail");
    for (int i = 0; i < 5; ++i)
        engine::GameObject::Create("Step", trail->transform())->AddComponent<engine::AnimationPlayer>();
    auto* footprints = trail->AddComponent<FootprintController>();
    footprints->appearAnimation = zbtest::At(zbtest::StillClip("appear", 0.5f));
    footprints->desappearAnimation = zbtest::At(zbtest::StillClip("disappear", 0.5f));
    footprints->CollectParts();
    ASSERT_EQ(footprints->footprintParts.size(), 5u);
    footprints->Init();
    for (const auto& part : footprints->footprintParts) {
        engine::AnimationState* s = part->currentState();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->hasEnded());  // the last frame of the disappear clip
    }
    // The delay lies in the start time: part 0 begins at 0 and part 4 at -0.4 s, so it needs 0.4 s
    // to reach the start of its clip. Spread evenly over four gaps, that is 0.1 s per part.
    footprints->ActiveFootPrint();
    EXPECT_FLOAT_EQ(footprints->footprintParts[0]->currentState()->time(), 0.0f);
    EXPECT_FLOAT_EQ(footprints->footprintParts[4]->currentState()->time(), -0.4f);
}

// A target frozen by a gorgon stops its scene animations, and they go on when it thaws.
TEST_F(Sequencer, AFrozenTargetsTweensPauseAndPlayAgainWhenItThaws) {
    engine::GameObject* go = engine::GameObject::Create("Frozen");
    auto* target = go->AddComponent<ZBTarget>();
    auto* tween = go->AddComponent<engine::tween::TweenAnimation>();
    tween->loops = -1;
    tween->Play();
    // The freeze component sits on the target's object and lists the tween. The test talks only to
    // the target, so the pause has to travel through that list.
    go->AddComponent<ZBFreezeAnimaiton>()->animToFreeze.emplace_back(tween);
    ASSERT_TRUE(tween->IsPlaying());
    target->FrozenTarget(true);
    EXPECT_FALSE(tween->IsPlaying());
    target->FrozenTarget(false);
    EXPECT_TRUE(tween->IsPlaying());
}

}  // namespace

/*
 * Drives an AnimationPlayer on the three-bone rig through fades, forced durations, clip events,
 * end callbacks, layers and mixers. Play picks a state, and Evaluate then moves time and weights
 * and fires events and callbacks. Bones are posed as a separate step, so tests that check a pose
 * ask for one with SampleNow or PoseAll. Expected numbers follow from the rig's simple clips,
 * which hold a constant pose or slide Arm along x in a straight line.
 */
#include "engine/anim/AnimationPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "tests/engine/anim/AnimTestRig.h"

namespace {

using namespace engine;

// Takes clip events by registered method and as a receiver.
class EventLog : public Behaviour, public AnimationEventReceiver {
    ZB_TYPE(EventLog, Behaviour)
public:
    // Event names in the order received. One test also pushes "|" into it from an end callback, to
    // see ends and events in a single sequence.
    std::vector<std::string> seen;
    std::vector<int> footsteps;
    void Footstep(int foot) { footsteps.push_back(foot); }
    void OnAnimationEvent(const AnimationEvent& e) override { seen.push_back(e.name); }
};
ZB_REGISTER_COMPONENT(EventLog);
// Registration by name is what lets an event called "Footstep" reach this method, with the event's
// integer as its argument.
ZB_REGISTER_METHOD(EventLog, Footstep);

// Sets only the clip, so the fade keeps its default duration and mode unless a test changes them.
ClipTransition Transition(std::string clip) {
    ClipTransition t;
    t.clip = std::move(clip);
    return t;
}

// The time is a fraction of the clip's length, not seconds: 0.25 in a clip of 2 seconds is reached
// after half a second.
AnimationEvent Mark(std::string name, float t, int arg = 0) {
    AnimationEvent e;
    e.name = std::move(name);
    e.normalizedTime = t;
    e.intParameter = arg;
    return e;
}

class PlayerTest : public zbtest::AnimRigFixture {
protected:
    void SetUp() override {
        AnimRigFixture::SetUp();
        player = root->gameObject()->AddComponent<AnimationPlayer>();
    }
    AnimationPlayer* player = nullptr;
};

TEST_F(PlayerTest, FadesShareWeightByMode) {
    ClipTransition a = Transition(Hold("a", 1.0f, 0.0f, 0.0f));
    ClipTransition b = Transition(Hold("b", 1.0f, 8.0f, 0.0f));
    struct Row {
        FadeMode mode;
        float backAt;      // seconds into the fade to b when a is played back with the same fade
        float aBackAfter;  // seconds after that until a is full again
    };
    const Row rows[] = {
        {FadeMode::FixedSpeed, 0.25f, 0.25f},    // a at 0.5 climbs at 2/s
        {FadeMode::FixedDuration, 0.25f, 0.5f},  // whatever is left takes the whole fade
    };
    for (const Row& row : rows) {
        player->Stop();
        a.fadeMode = b.fadeMode = row.mode;
        a.fadeDuration = b.fadeDuration = 0.5f;
        // Playing by clip name involves no fade, so the state has its full weight immediately.
        AnimationState* sa = player->Play(a.clip);  // at once
        ASSERT_NE(sa, nullptr);
        EXPECT_FLOAT_EQ(sa->weight(), 1.0f);
        AnimationState* sb = player->Play(b);
        // Each step of 0.125 s is a quarter of the 0.5 s fade, and what one state gains the other
        // loses, so the two weights add up to 1.
        for (const float w : {0.25f, 0.5f}) {
            player->Evaluate(0.125f);
            EXPECT_FLOAT_EQ(sb->weight(), w);
            EXPECT_FLOAT_EQ(sa->weight(), 1.0f - w);
        }
        player->SampleNow();
        EXPECT_NEAR(arm->localPosition().x, 4.0f,
                    1e-5f);  // half way between the two poses
        EXPECT_EQ(player->currentState(), sb);

        AnimationState* sa2 = player->Play(a);  // the state kept for the transition, not the plain clip's
        EXPECT_NE(sa2, sa);
        // The plain clip's state may still be running while it fades out, but it must no longer be
        // heading for a weight above 0.
        EXPECT_FALSE(sa->isPlaying() && sa->targetWeight() > 0.0f);
        player->Stop();
        // Starts again from a known point: the transition's state at full weight, then a fade to b
        // that is cut short by going back to a.
        player->Play(sa2);
        player->Play(b);
        player->Evaluate(row.backAt);
        player->Play(a);
        // Stops a millisecond before the expected end of the fade, and the next step ends a
        // millisecond after it, so the fade can be neither too short nor too long.
        player->Evaluate(row.aBackAfter - 1e-3f);
        EXPECT_LT(sa2->weight(), 1.0f) << static_cast<int>(row.mode);
        player->Evaluate(2e-3f);
        EXPECT_FLOAT_EQ(sa2->weight(), 1.0f) << static_cast<int>(row.mode);
        EXPECT_FALSE(sb->isPlaying());  // faded out, stopped, back at 0
        EXPECT_FLOAT_EQ(sb->normalizedTime(), 0.0f);
    }
}

TEST_F(PlayerTest, PlayAtOnceStopsTheLayerAndKeepsARunningTime) {
    // The list on the player is what allows the short name "a" to be used further down in place of
    // the full one.
    player->clips = {Slide("a", 2.0f, 0.0f, 2.0f)};
    AnimationState* a = player->Play(player->clips[0]);
    AnimationState* b = player->Play(Slide("b", 2.0f, 0.0f, 2.0f), 1);
    player->Evaluate(0.5f);
    EXPECT_EQ(player->Play("a"), a);  // short name, already playing: time kept
    EXPECT_FLOAT_EQ(a->time(), 0.5f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(a->remainingDuration(), 1.5f);
    EXPECT_TRUE(b->isPlaying());  // another layer
    AnimationState* c = player->Play(Slide("c", 1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(a->isPlaying());
    // Being replaced at once also rewinds the old state, so it would start from the beginning if
    // played again.
    EXPECT_FLOAT_EQ(a->time(), 0.0f);
    EXPECT_FLOAT_EQ(c->weight(), 1.0f);
    EXPECT_EQ(player->currentState(), c);
    player->StopLayer(1);
    EXPECT_FALSE(b->isPlaying());
    // Stopping a layer takes its weight to 0, while the base layer plays on.
    EXPECT_FLOAT_EQ(player->GetLayerWeight(1), 0.0f);
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->currentState(), nullptr);
}

TEST_F(PlayerTest, ForcedDurationSetsSpeedFromTheLength) {
    ClipTransition t = Transition(Slide("long", 2.0f, 0.0f, 4.0f, false));
    t.fadeDuration = 0.0f;
    int ends = 0;
    AnimationState* s = player->Play(t);
    // Moves the state off 0 first, so the check on its time below shows that a forced play starts
    // over.
    player->Evaluate(0.7f);
    s = player->PlayWithDuration(t, 0.5f, AnimationPlayer::kBaseLayer, [&] { ++ends; });
    ASSERT_NE(s, nullptr);
    // A clip of 2 seconds squeezed into 0.5 has to run at 2 / 0.5 = 4.
    EXPECT_FLOAT_EQ(s->speed, 4.0f);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_FLOAT_EQ(s->remainingDuration(), 0.5f);
    player->Evaluate(0.25f);
    // A quarter second at speed 4 covers 1 of the 2 seconds.
    EXPECT_FLOAT_EQ(s->normalizedTime(), 0.5f);
    EXPECT_EQ(ends, 0);
    player->Evaluate(0.25f);
    EXPECT_EQ(ends, 1);
    player->Evaluate(1.0f);  // past the end a one-shot holds: no second end
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(s->hasEnded());
    // A finished one-shot no longer counts as playing, yet it still supplies its last pose, as the
    // Arm position shows below.
    EXPECT_FALSE(player->IsPlaying());
    player->SampleNow();
    EXPECT_FLOAT_EQ(arm->localPosition().x, 4.0f);

    EXPECT_EQ(player->PlayWithDuration(t, 0.0f, 0, [&] { ++ends; }),
              nullptr);  // no time: ends at once
    // The callback still runs when no state is returned, so a caller waiting for the end is not
    // left hanging.
    EXPECT_EQ(ends, 2);
}

TEST_F(PlayerTest, EventsFireOncePerPassInOrderAlsoOverBigSteps) {
    auto* log = root->gameObject()->AddComponent<EventLog>();
    // The marks are listed out of order on purpose: they must fire by their time in the clip, not
    // by their place in the list.
    const std::string loop =
        Slide("loop", 1.0f, 0.0f, 1.0f, true, {Mark("b", 0.75f), Mark("a", 0.25f), Mark("start", 0.0f)});
    const std::string once = Slide("once", 1.0f, 0.0f, 1.0f, false, {Mark("a", 0.25f), Mark("b", 0.75f)});
    struct Row {
        std::string clip;
        float speed;
        std::vector<float> steps;
        std::string expected;  // names in order, "|" the end callback
    };
    // In the first row the steps reach 0.125, 0.5 and 1, so the last one fires b, the end and the
    // start mark of the next pass. In the second, 2.6 seconds make two whole passes plus 0.6 of a
    // third, which gets past a at 0.25 but not b at 0.75.
    const Row rows[] = {
        {loop, 1.0f, {0.125f, 0.375f, 0.5f}, "start a b | start"},  // the next pass begins at 1
        {loop, 1.0f, {2.6f}, "start a b | start a b | start a"},    // one step over two whole passes
        {loop, 1.0f, {0.25f, 0.25f}, "start a"},                    // exactly on a mark: once
        {loop, -1.0f, {0.375f, 0.625f}, "b a start |"},             // backwards from the end to 0
        {once, 1.0f, {5.0f, 5.0f}, "a b |"},                        // a one-shot: once, then nothing
    };
    for (const Row& row : rows) {
        log->seen.clear();
        player->Stop();
        AnimationState* s = player->Play(row.clip);
        s->speed = row.speed;
        // Playing backwards has to begin at the end. The two steps lead to 0.625, past b, and then
        // to 0, past a and the start mark, where the pass ends.
        if (row.speed < 0.0f) s->SetNormalizedTime(1.0f);
        // Set after Play so that it belongs to this run of the state.
        s->onEnd = [&] { log->seen.push_back("|"); };
        for (float dt : row.steps)
            player->Evaluate(dt);
        std::string got;
        for (const std::string& n : log->seen)
            got += (got.empty() ? "" : " ") + n;
        EXPECT_EQ(got, row.expected) << row.clip << " speed " << row.speed;
    }
}

TEST_F(PlayerTest, EventsGoToTheStateThenThePlayerThenTheObject) {
    auto* log = root->gameObject()->AddComponent<EventLog>();
    const std::string clip = Slide("walk", 1.0f, 0.0f, 1.0f, true, {Mark("Footstep", 0.5f, 2), Mark("Land", 0.9f)});
    AnimationState* s = player->Play(clip);
    player->Evaluate(1.0f);
    EXPECT_EQ(log->footsteps, std::vector<int>{2});  // the registered method, with the parameter
    // The object gets Footstep by both routes, the registered method and the receiver; Land has no
    // method and arrives only here.
    EXPECT_EQ(log->seen, (std::vector<std::string>{"Footstep", "Land"}));

    int playerLands = 0, stateSteps = 0;
    // Callbacks for an event are asked in order, state before player before object, and the first
    // that takes it keeps it from the rest.
    player->SetEventCallback("Land", [&] { ++playerLands; });
    s->SetEventCallback("Footstep", [&] { ++stateSteps; });
    player->Evaluate(1.0f);
    EXPECT_EQ(stateSteps, 1);
    EXPECT_EQ(playerLands, 1);
    EXPECT_EQ(log->footsteps.size(), 1u);  // both were taken before the object
    EXPECT_FLOAT_EQ(s->EventTime("Land"), 0.9f);
    // An unknown event gives -1, which cannot be mistaken for a mark at the very start.
    EXPECT_FLOAT_EQ(s->EventTime("nope"), -1.0f);

    player->Play(Slide("other", 1.0f, 0.0f, 1.0f));
    player->Play(s);  // a new play forgets the state's callbacks
    // Far enough to pass Footstep at 0.5 but not Land at 0.9. With the state's callback gone, the
    // step reaches the object's method again.
    player->Evaluate(0.6f);
    EXPECT_EQ(stateSteps, 1);
    EXPECT_EQ(log->footsteps.size(), 2u);
}

TEST_F(PlayerTest, EndCallbacksCanBeReplacedAndMissingClipsEndAtOnce) {
    const std::string loop = Slide("loop", 1.0f, 0.0f, 1.0f);
    std::vector<std::string> calls;
    AnimationState* s = player->Play(loop, 0, [&] { calls.push_back("first"); });
    // Replaces the callback given to Play before any end was reached, so "first" does not appear
    // in the calls.
    s->onEnd = [&] { calls.push_back("second"); };
    player->Evaluate(1.0f);
    // Replacing itself from inside: the new one runs at the next end only.
    s->onEnd = [&] {
        calls.push_back("self");
        // Takes effect from the next end, so the three steps of one second give "second", "self"
        // and "after", one call each.
        s->onEnd = [&] { calls.push_back("after"); };
    };
    player->Evaluate(1.0f);
    player->Evaluate(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "self", "after"}));

    // An end that plays the next clip: the old state's later marks of the same step are dropped.
    calls.clear();
    const std::string next = Slide("next", 1.0f, 0.0f, 1.0f);
    s = player->Play(loop, 0, [&] {
        calls.push_back("loop");
        player->Play(next, 0, [&] { calls.push_back("next"); });
    });
    // The step would cover two ends of the loop, but the first one switches clips, so "loop" is
    // called once. The 1.5 seconds left over are not passed on either, or the one-second "next"
    // would have ended within this step.
    player->Evaluate(2.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"loop"});
    player->Evaluate(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"loop", "next"}));

    // A state fading out does not call back: what replaced it decides.
    calls.clear();
    ClipTransition fadeTo = Transition(next);
    fadeTo.fadeDuration = 1.0f;
    player->Play(loop, 0, [&] { calls.push_back("old"); });
    player->Play(fadeTo);
    player->Evaluate(0.99f);
    EXPECT_TRUE(calls.empty());

    LogCapture capture;
    int ends = 0;
    EXPECT_EQ(player->Play("Test/Rig.gltf#missing", 0, [&] { ++ends; }), nullptr);
    ClipTransition missing = Transition("Test/Rig.gltf#missing");
    EXPECT_EQ(player->Play(missing, 1, [&] { ++ends; }), nullptr);
    EXPECT_EQ(player->Play(ClipTransition(), 0, [&] { ++ends; }),
              nullptr);  // no clip set: quietly
    // Each of the three failed plays called its callback, so code that waits for an end goes on
    // even without a clip.
    EXPECT_EQ(ends, 3);
    // Two plays asked for the same missing clip, but it is reported only once.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Test/Rig.gltf#missing"), 1);
}

TEST_F(PlayerTest, LayersMaskAndAddOnTheBase) {
    player->Play(Hold("base", 1.0f, 1.0f, 10.0f));
    AnimationState* action = player->Play(Hold("action", 1.0f, 5.0f, 50.0f), 1);
    // Limits the layer to Hand, so Arm keeps the base layer's value whatever weight this layer
    // has.
    player->SetLayerMask(1, {"Arm/Hand"});
    struct Row {
        float actionWeight;
        float armX;
        float handYaw;
    };
    // At half weight the yaw lies midway between the layers: 10 + (50 - 10) x 0.5 = 30.
    const Row rows[] = {{1.0f, 1.0f, 50.0f}, {0.5f, 1.0f, 30.0f}, {0.0f, 1.0f, 10.0f}};
    for (const Row& row : rows) {
        player->SetLayerWeight(1, row.actionWeight);
        player->SampleNow();
        EXPECT_FLOAT_EQ(arm->localPosition().x, row.armX) << row.actionWeight;  // masked out
        EXPECT_NEAR(HandYaw(), row.handYaw, 1e-3f) << row.actionWeight;
    }
    player->SetLayerMask(1, {});
    // The last row left the weight at 0, which would hide the layer with or without a mask.
    player->SetLayerWeight(1, 1.0f);
    player->SampleNow();
    EXPECT_FLOAT_EQ(arm->localPosition().x, 5.0f);  // no mask: the whole body
    player->StopLayer(1);
    EXPECT_FALSE(action->isPlaying());
    player->SampleNow();
    EXPECT_FLOAT_EQ(arm->localPosition().x, 1.0f);

    // Additive: the clip's change from its first frame, scaled by the layer weight.
    auto clip = std::make_unique<AnimationClip>();
    clip->name = "nod";
    clip->length = 1.0f;
    clip->loop = false;
    // The first frame is turned by 5 degrees rather than 0, so the expected yaw comes out only if
    // that frame is subtracted: the change is 25 - 5 = 20.
    const Quaternion q0 = Quaternion::Euler(0, 5, 0), q1 = Quaternion::Euler(0, 25, 0);
    clip->channels.push_back(Key("Arm/Hand", AnimationChannel::Property::Rotation, {0, 1},
                                 {{q0.x, q0.y, q0.z, q0.w}, {q1.x, q1.y, q1.z, q1.w}}));
    clip->channels.push_back(Key("Arm", AnimationChannel::Property::Translation, {0, 1}, {{2, 0, 0, 0}, {4, 0, 0, 0}}));
    ClipLibrary::Add("Test/Rig.gltf#nod", std::move(clip));
    // Layer 1 is stopped by now, so this layer adds to the base pose alone: Arm.x 1 and a yaw of
    // 10.
    player->SetLayerAdditive(2, true);
    AnimationState* nod = player->Play("Test/Rig.gltf#nod", 2);
    // Pins the clip to its last frame, where the change from the first is greatest.
    nod->SetNormalizedTime(1.0f);
    nod->speed = 0.0f;
    player->SetLayerWeight(2, 0.5f);
    player->SampleNow();
    EXPECT_FLOAT_EQ(arm->localPosition().x, 2.0f);  // 1 + (4 - 2) x 0.5
    EXPECT_NEAR(HandYaw(), 20.0f, 1e-3f);           // 10 + 20 x 0.5
}

TEST_F(PlayerTest, MixerBlendsNeighboursByThreshold) {
    MixerTransition m;
    m.clips = {Hold("idle", 1.0f, 0.0f, 0.0f), Hold("walk", 2.0f, 4.0f, 0.0f), Hold("run", 4.0f, 12.0f, 0.0f)};
    // Pairs with the clips by index and rises from one to the next; a parameter between two
    // thresholds blends those two clips.
    m.thresholds = {0.0f, 2.0f, 6.0f};
    m.fadeDuration = 0.0f;
    AnimationState* s = player->Play(m);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind(), AnimationState::Kind::Mixer);
    EXPECT_EQ(s->childCount(), 3);
    // The longest clip, whatever the parameter, while length() below follows the current blend.
    EXPECT_FLOAT_EQ(s->MaxChildLength(), 4.0f);
    struct Row {
        float parameter;
        float armX;
        float length;
        float speed;  // effective
    };
    // Parameter 1 is halfway between 0 and 2, so Arm.x is 2 and the length 1.5; 4 is halfway
    // between 2 and 6, giving 8 and 3. Past the last threshold the speed grows by 9 / 6 = 1.5, but
    // below the first one it stays at 1.
    const Row rows[] = {
        {-1.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f},  {1.0f, 2.0f, 1.5f, 1.0f},  {2.0f, 4.0f, 2.0f, 1.0f},
        {4.0f, 8.0f, 3.0f, 1.0f},  {6.0f, 12.0f, 4.0f, 1.0f}, {9.0f, 12.0f, 4.0f, 1.5f},  // past the last threshold:
                                                                                          // faster, same pose
    };
    for (const Row& row : rows) {
        s->SetParameter(row.parameter);
        player->SampleNow();
        EXPECT_NEAR(arm->localPosition().x, row.armX, 1e-5f) << row.parameter;
        EXPECT_FLOAT_EQ(s->length(), row.length) << row.parameter;
        EXPECT_FLOAT_EQ(s->effectiveSpeed(), row.speed) << row.parameter;
    }
    // The parameter is still 9 from the last row, so only this switch brings the speed back to 1.
    s->extrapolateSpeed = false;
    EXPECT_FLOAT_EQ(s->effectiveSpeed(), 1.0f);
    EXPECT_EQ(player->GetOrCreateState(m), s);  // one state per transition
    EXPECT_NE(player->CreateState(m), s);       // unless a fresh one is asked for
}

TEST_F(PlayerTest, FrameAdvanceFiresHeadlessAndPosesOnlyBeforeRender) {
    int ends = 0;
    player->Play(Slide("once", 1.0f, 0.0f, 2.0f, false), 0, [&] { ++ends; });
    AnimationSystem::AdvanceAll(0.5f);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 0.0f);  // time moved, no bone did
    AnimationSystem::PoseAll();
    EXPECT_FLOAT_EQ(arm->localPosition().x, 1.0f);
    // Scales the time of the whole player, for AdvanceAll and Evaluate alike.
    player->speed = 2.0f;
    AnimationSystem::AdvanceAll(0.25f);
    EXPECT_EQ(ends, 1);  // at double speed the half second left took a quarter

    player->Pause();
    // A paused player still accepts a new clip; its time just does not move with the frames.
    AnimationState* loop = player->Play(Slide("loop", 1.0f, 0.0f, 1.0f));
    AnimationSystem::AdvanceAll(0.5f);
    EXPECT_FLOAT_EQ(loop->normalizedTime(),
                    0.0f);  // paused: only Evaluate moves it
    player->Evaluate(0.25f);
    EXPECT_FLOAT_EQ(loop->normalizedTime(), 0.5f);  // by dt x speed
    player->Resume();
    AnimationSystem::AdvanceAll(0.25f);
    // 0.5 plus 0.25 at double speed. The looping state reads 1 here and not 0, so reaching the end
    // does not wrap its time.
    EXPECT_FLOAT_EQ(loop->normalizedTime(), 1.0f);
}

}  // namespace

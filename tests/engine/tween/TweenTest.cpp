/*
 * Tests the tween engine: easing, loops, delays, callbacks, control by id or target, transform and
 * colour tweens, sequences and paths. A tween reads its start value through a getter, writes
 * through a setter and is reached by a handle that turns empty once it is killed. Nothing moves by
 * itself: Tweens::Update takes scaled and unscaled seconds, and each tween follows one of the two.
 * Most checks therefore compare a value with one worked out by hand for that moment.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::tween;

class TweenTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Tweens::Clear();
    }
    void TearDown() override {
        // Tweens left over still refer to local variables of the finished test body, so they are
        // dropped before the fixture goes on tearing down.
        Tweens::Clear();
        EngineFixture::TearDown();
    }
    // A float tween 0 -> 10 over 1 s, linear, that writes into value.
    TweenHandle Linear(float& value, float end = 10.0f, float duration = 1.0f) {
        // The getter supplies the start value, so the variable is set to zero first. It is held by
        // reference and must outlive the tween.
        value = 0.0f;
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

struct EaseCase {
    Ease ease;
    // Share of the duration that has passed, from 0 to 1.
    float t;
    float expected;
};

TEST_F(TweenTest, EasesMatchTheirFormulasAtFixedTimes) {
    // The values can be checked by hand. InOutQuad at 0.25 is 2 * 0.0625 = 0.125, InCirc at 0.6 is
    // 1 - sqrt(1 - 0.36) = 0.2, and InBounce at 0.5 is 1 minus OutBounce at 0.5. The Back and
    // Elastic rows leave the range 0 to 1, so a clamp on the result would break them.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 1.0f / 3.0f, 1.0f - 0.8660254f},
        {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InExpo, 0.0f, 0.0f},
        {Ease::OutExpo, 1.0f, 1.0f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InElastic, 0.9f, -0.25f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
        // Every ease runs from 0 to 1.
        EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f) << static_cast<int>(c.ease);
        // Both ends need care in the Expo eases: the bare power 2^(10(t - 1)) gives about 0.001 at
        // t = 0, far outside this tolerance.
        EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f) << static_cast<int>(c.ease);
    }
}

TEST_F(TweenTest, AnEasedTweenAndACustomCurveAtFixedTimes) {
    float a = 0.0f, b = 0.0f;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 10.0f, 2.0f).SetEase(Ease::InQuad);
    // The curve goes up to 4 and back to 0: a custom ease need not end at 1.
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f)
        .SetEase(AnimationCurve({{0.0f, 0.0f}, {0.5f, 4.0f}, {1.0f, 0.0f}}));
    Tweens::Update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(a, 0.625f);  // (0.25)^2 * 10
    // The curve's value scales the way from 0 to 1 without a clamp, so its peak of 4 is written as
    // it is.
    EXPECT_FLOAT_EQ(b, 4.0f);
    Tweens::Update(0.5f, 0.0f);
    // One of two seconds has passed, so t is 0.5 and the value 0.25 * 10.
    EXPECT_FLOAT_EQ(a, 2.5f);
    // The last key is 0, so the tween finishes on its start value and not on its end value of 1.
    EXPECT_FLOAT_EQ(b, 0.0f);
}

struct LoopCase {
    const char* name;
    // Number of passes; -1 repeats without end.
    int loops;
    LoopType type;
    float delay;
    std::vector<float> steps;     // update times
    std::vector<float> expected;  // value after each
    // Passes finished during the whole case, which is also how often OnStepComplete must run.
    int stepCompletes;
    bool complete;
};

TEST_F(TweenTest, LoopsYoyoIncrementalAndDelays) {
    // Each case runs the 0 to 10 tween of one second, and the steps add up. In the yoyo case the
    // times are 0.25, 1.25 and 2: a quarter out, a quarter back (7.5), then home at 0. In the
    // incremental case each pass starts where the last ended, so 2.5 s gives 25 and the end is 30.
    // In the endless case 3.25 s lies in the fourth pass, which runs backwards from 10.
    const LoopCase cases[] = {
        {"restart", 3, LoopType::Restart, 0.0f, {0.5f, 0.75f, 1.0f, 1.0f}, {5.0f, 2.5f, 2.5f, 10.0f}, 3, true},
        {"yoyo", 2, LoopType::Yoyo, 0.0f, {0.25f, 1.0f, 0.75f}, {2.5f, 7.5f, 0.0f}, 2, true},
        {"incremental", 3, LoopType::Incremental, 0.0f, {1.5f, 1.0f, 1.0f}, {15.0f, 25.0f, 30.0f}, 3, true},
        {"endless", -1, LoopType::Yoyo, 0.0f, {3.25f}, {7.5f}, 3, false},
        {"delay", 1, LoopType::Restart, 0.5f, {0.25f, 0.5f, 0.75f}, {0.0f, 2.5f, 10.0f}, 1, true},
        {"one long step", 2, LoopType::Restart, 0.0f, {5.0f}, {10.0f}, 2, true},
    };
    for (const LoopCase& c : cases) {
        // The tweens of the last case are kept after completion and point to a variable that no
        // longer exists, so they go first.
        Tweens::Clear();
        float v = 0.0f;
        int steps = 0, completes = 0;
        // Without automatic kill the handle stays valid after the end, so IsComplete can still be
        // asked below.
        TweenHandle h = Linear(v)
                            .SetLoops(c.loops, c.type)
                            .SetDelay(c.delay)
                            .SetAutoKill(false)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completes; });
        for (size_t i = 0; i < c.steps.size(); ++i) {
            Tweens::Update(c.steps[i], 0.0f);
            EXPECT_NEAR(v, c.expected[i], 1e-5f) << c.name << " after step " << i;
        }
        EXPECT_EQ(steps, c.stepCompletes) << c.name;
        EXPECT_EQ(completes, c.complete ? 1 : 0) << c.name;
        EXPECT_EQ(h.IsComplete(), c.complete) << c.name;
    }
}

TEST_F(TweenTest, ScaledAndUnscaledTweensMoveOnlyWithTheirTime) {
    float scaled = 0.0f, unscaled = 0.0f;
    Linear(scaled);
    // SetUpdate(true) makes the tween follow the second argument of Update; by default it follows
    // the first.
    Tweens::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // The level root: the frame moves unscaled time, the simulation step scaled
    // time.
    Tweens::Update(0.0f, 0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 2.5f);
    Tweens::Update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(scaled, 5.0f);
    EXPECT_FLOAT_EQ(unscaled, 2.5f);
}

TEST_F(TweenTest, AutoKillFreesTheTweenAndItsHandleReadsEmpty) {
    float v = 0.0f;
    int kills = 0;
    TweenHandle h = Linear(v).OnKill([&] { ++kills; });
    Tweens::Update(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(v, 10.0f);
    // The kill happens within the update that completed the tween, so the handle is already empty
    // here.
    EXPECT_FALSE(h);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Tweens::Count(), 0);
    // A new tween may take the slot; the old handle still reads empty.
    float w = 0.0f;
    TweenHandle other = Linear(w);
    EXPECT_TRUE(other);
    EXPECT_FALSE(h);
}

TEST_F(TweenTest, KillsAndNewTweensInsideCallbacksAreSafe) {
    float a = 0.0f, b = 0.0f, c = 0.0f, made = 0.0f;
    // Declared before the callbacks, which capture the handles by reference and use them only when
    // Update runs, after all three are set.
    TweenHandle hb, hc;
    int aUpdates = 0;
    // a kills b (later in the list) on its first update and itself on its second.
    TweenHandle ha = Linear(a).OnUpdate([&] {
        ++aUpdates;
        if (aUpdates == 1) {
            hb.Kill();
            Linear(made);  // made now, first moves next update
        }
        if (aUpdates == 2) ha.Kill();
    });
    hb = Linear(b);
    hc = Linear(c).OnUpdate([&] { hc.Kill(true); });  // completes and kills itself
    Tweens::Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(a, 2.5f);
    // Killed by a before its own turn in the same update, so b was not written even once.
    EXPECT_FLOAT_EQ(b, 0.0f);
    // Kill(true) jumps to the end value first, which is why c reads 10 after a quarter of a
    // second.
    EXPECT_FLOAT_EQ(c, 10.0f);
    EXPECT_FLOAT_EQ(made, 0.0f);
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hc);
    Tweens::Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FALSE(ha);
    // Made during the first update but moved only from the second on, so it has a quarter of a
    // second and not half.
    EXPECT_FLOAT_EQ(made, 2.5f);
    Tweens::Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(a, 5.0f);  // killed in its own callback: stopped at once
    EXPECT_EQ(aUpdates, 2);
    // Only the tween made inside the callback is left.
    EXPECT_EQ(Tweens::Count(), 1);
}

TEST_F(TweenTest, AKillFromOnCompleteStopsTheLoopsAtOnce) {
    float v = 0.0f;
    int steps = 0;
    TweenHandle h = Linear(v).SetLoops(5);
    // Set after the handle exists, because the callback kills the tween through it.
    h.OnStepComplete([&] {
        if (++steps == 2) h.Kill();
    });
    // Ten seconds would finish all five passes in one update. The kill in the second callback must
    // end that inner walk, or steps would reach 5.
    Tweens::Update(10.0f, 0.0f);  // would cross every loop
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(h);
}

TEST_F(TweenTest, IdsAndTargetsControlTheirTweens) {
    GameObject* go = GameObject::Create("Box");
    Transform& tr = *go->transform();
    float s = 0.0f, n = 0.0f;
    // Kept after completion so that Goto, Rewind and Restart below still find the tweens.
    Linear(s).SetId("door").SetAutoKill(false);
    Linear(n).SetId(7).SetAutoKill(false);
    TweenHandle move = Tweens::Move(tr, Vector3(4, 0, 0), 2.0f).SetEase(Ease::Linear).SetDelay(0.5f);

    EXPECT_TRUE(Tweens::IsTweening("door"));
    EXPECT_TRUE(Tweens::IsTweening(7));
    // Move registers its transform as the target. The tween counts as tweening although it is
    // still in its delay.
    EXPECT_TRUE(Tweens::IsTweening(&tr));
    EXPECT_FALSE(Tweens::IsTweening("window"));
    EXPECT_FALSE(Tweens::IsTweening(8));

    // The control calls return how many tweens they reached.
    EXPECT_EQ(Tweens::Pause("door"), 1);
    // The second argument asks for tweens that are really playing; a paused one counts only
    // without it.
    EXPECT_FALSE(Tweens::IsTweening("door", true));
    Tweens::Update(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(s, 0.0f);
    EXPECT_FLOAT_EQ(n, 10.0f);
    // One second less the delay of 0.5 leaves half a second at 2 units per second.
    EXPECT_FLOAT_EQ(tr.position().x, 1.0f);
    EXPECT_FLOAT_EQ(move.Delay(), 0.5f);
    EXPECT_FLOAT_EQ(move.Duration(), 2.0f);
    EXPECT_EQ(move.EndValue<Vector3>(), Vector3(4, 0, 0));
    // Asking for the wrong value type gives an empty optional and not a converted number.
    EXPECT_FALSE(move.EndValue<float>().has_value());

    Tweens::Play("door");
    Tweens::Goto("door", 0.75f);  // a jump pauses unless told to play
    EXPECT_FLOAT_EQ(s, 7.5f);
    EXPECT_FALSE(Tweens::IsTweening("door", true));
    Tweens::Rewind(7);
    EXPECT_FLOAT_EQ(n, 0.0f);
    Tweens::Restart(7);
    Tweens::Update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(n, 5.0f);
    // Total time is now 1.5 s, of which 1 s lies past the delay.
    EXPECT_FLOAT_EQ(tr.position().x, 2.0f);

    EXPECT_EQ(Tweens::Kill(&tr, true), 1);  // completing first
    EXPECT_FLOAT_EQ(tr.position().x, 4.0f);
    EXPECT_FALSE(move);
    EXPECT_FALSE(Tweens::IsTweening(&tr));
}

TEST_F(TweenTest, ATransformTweenStopsWhenItsTransformDies) {
    GameObject* go = GameObject::Create("Box");
    TweenHandle h = Tweens::Scale(*go->transform(), 3.0f, 1.0f);
    Tweens::Update(0.5f, 0.0f);
    engine::DestroyImmediate(go);
    Tweens::Update(0.25f, 0.0f);
    // The tween had half its time left, so it is gone because its transform died and not because
    // it finished.
    EXPECT_FALSE(h);
}

TEST_F(TweenTest, LocalYScaleAndColourTweens) {
    GameObject* go = GameObject::Create("Box");
    Transform& tr = *go->transform();
    tr.SetLocalPosition(Vector3(1, 2, 3));
    Color tint = Color::black;
    Tweens::LocalMoveY(tr, 6.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(tr, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::ColorTo([&] { return tint; }, [&](const Color& c) { tint = c; }, Color(1, 0.5f, 0, 0), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::Update(0.5f, 0.0f);
    // Only y moves, half way from 2 to 6; x and z keep the values set before.
    EXPECT_EQ(tr.localPosition(), Vector3(1, 4, 3));
    EXPECT_EQ(tr.localScale(), Vector3(2, 2, 2));
    // Alpha is tweened like the other channels: black starts at 1 and the target is 0, which gives
    // 0.5.
    EXPECT_EQ(tint, Color(0.5f, 0.25f, 0, 0.5f));
}

TEST_F(TweenTest, FromAndRelativeStarts) {
    float v = 2.0f, w = 2.0f, x = 2.0f;
    auto tw = [](float& f) { return Tweens::To([&f] { return f; }, [&f](float y) { f = y; }, 10.0f, 1.0f); };
    // A relative end is added to the start value, so half way is 7.
    tw(v).SetEase(Ease::Linear).SetRelative();  // 2 -> 12
    TweenHandle from = tw(w).SetEase(Ease::Linear);
    // SetFrom belongs to the typed tween, so the handle's pointer is cast down. The cast is
    // unchecked and must match the value type the tween was made with.
    static_cast<Tweener<float>*>(from.Get())->SetFrom(6.0f);  // written at once
    EXPECT_FLOAT_EQ(w, 6.0f);
    TweenHandle back = tw(x).SetEase(Ease::Linear);
    // This swaps the ends: the given 10 becomes the start and the current 2 the end, so half way
    // is 6.
    static_cast<Tweener<float>*>(back.Get())->isFrom = true;  // 10 -> 2
    Tweens::Update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(v, 7.0f);
    EXPECT_FLOAT_EQ(w, 8.0f);
    EXPECT_FLOAT_EQ(x, 6.0f);
}

TEST_F(TweenTest, SequencesAppendJoinInsertAndCallbacks) {
    GameObject* go = GameObject::Create("Box");
    Transform& tr = *go->transform();
    float f = 0.0f;
    std::vector<std::string> calls;
    TweenHandle seq = Tweens::NewSequence();
    Sequence& s = *Tweens::AsSequence(seq);
    // 0..1 move to x 2; 1..2 move on to x 6 (starts where the first ended) with f
    // 0 -> 10 joined; an interval to 3; f is at 20 from 2.5 to 3.5 by an insert.
    s.AppendCallback([&] { calls.push_back("start"); });
    s.Append(Tweens::Move(tr, Vector3(2, 0, 0), 1.0f).SetEase(Ease::Linear));
    s.Append(Tweens::Move(tr, Vector3(6, 0, 0), 1.0f).SetEase(Ease::Linear));
    // Join starts the tween together with the last appended one, at 1, and does not move the end
    // of the sequence.
    s.Join(Linear(f));
    s.AppendInterval(1.0f);
    s.AppendCallback([&] { calls.push_back("end of interval"); });
    // Insert takes a time from the start of the sequence. Starting at 2.5 and lasting 1 s, this
    // tween stretches the whole length from 3 to 3.5.
    s.Insert(2.5f, Tweens::To([&] { return f; }, [&](float v) { f = v; }, 20.0f, 1.0f).SetEase(Ease::Linear));
    s.InsertCallback(1.5f, [&] { calls.push_back("1.5"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 3.5f);
    EXPECT_EQ(Tweens::Count(), 1);  // the tweens inside are the sequence's

    seq.OnComplete([&] { calls.push_back("complete"); });
    Tweens::Update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(tr.position().x, 1.0f);
    Tweens::Update(1.0f, 0.0f);
    // At 1.5 s the second move is half way from 2 to 6. It took its start value when its turn
    // came, not when it was appended.
    EXPECT_FLOAT_EQ(tr.position().x, 4.0f);
    EXPECT_FLOAT_EQ(f, 5.0f);
    Tweens::Update(1.5f, 0.0f);
    EXPECT_FLOAT_EQ(tr.position().x, 6.0f);
    EXPECT_FLOAT_EQ(f, 15.0f);  // the insert went on from 10 at 2.5
    Tweens::Update(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(f, 20.0f);
    // The order follows the place in time and not the order of the calls: the callback at 1.5 was
    // added last but runs second.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "1.5", "end of interval", "complete"}));
    EXPECT_FALSE(seq);
}

TEST_F(TweenTest, ALoopingSequenceRestartsItsTweensAndYoyoPlaysThemBack) {
    float a = 0.0f, b = 0.0f;
    int starts = 0;
    TweenHandle seq = Tweens::NewSequence().SetLoops(2, LoopType::Restart);
    Sequence& s = *Tweens::AsSequence(seq);
    s.AppendCallback([&] { ++starts; });
    s.Append(Linear(a, 10.0f, 1.0f));
    s.Append(Linear(b, 10.0f, 1.0f));
    // One pass takes 2 s, so 2.5 s is 0.5 s into the second. The restart must put b back to 0
    // although its turn has not come yet.
    Tweens::Update(2.5f, 0.0f);  // second pass, half way into a
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(starts, 2);

    Tweens::Clear();
    TweenHandle yoyo = Tweens::NewSequence().SetLoops(2, LoopType::Yoyo);
    Sequence& y = *Tweens::AsSequence(yoyo);
    y.Append(Linear(a, 10.0f, 1.0f));
    y.Append(Linear(b, 10.0f, 1.0f));
    // Time runs backwards after 2 s, so 2.5 s equals place 1.5 of the first pass: b is half way
    // and a is still at its end.
    Tweens::Update(2.5f, 0.0f);  // back half way through b
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(b, 5.0f);
    // At 3.5 s the place is 0.5: b is back at its start and a is half way home.
    Tweens::Update(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
}

TEST_F(TweenTest, KillingASequenceFromItsCallbackStopsItAndItsTweens) {
    float a = 0.0f;
    TweenHandle seq = Tweens::NewSequence();
    Sequence& s = *Tweens::AsSequence(seq);
    TweenHandle inner = Linear(a, 10.0f, 2.0f);
    s.Append(inner);
    s.InsertCallback(0.5f, [&] { seq.Kill(); });
    Tweens::Update(0.5f, 0.0f);
    // The value at the kill is taken as it is; what matters is that the next update does not
    // change it.
    const float at = a;
    Tweens::Update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(a, at);
    EXPECT_FALSE(seq);
    // The sequence owns what was appended to it, so its kill empties the inner handle as well.
    EXPECT_FALSE(inner);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, ASequenceRefusesATweenThatHasStarted) {
    float a = 0.0f;
    TweenHandle started = Linear(a);
    // Any update starts the tween. From then on its start value is fixed and it runs on its own,
    // so a sequence must turn it down.
    Tweens::Update(0.1f, 0.0f);
    TweenHandle seq = Tweens::NewSequence();
    LogCapture log;
    EXPECT_FALSE(Tweens::AsSequence(seq)->Append(started));
    EXPECT_TRUE(log.Contains("Sequence: cannot add a tween: the tween has already started"));
    // A sequence inside itself would have no end to its nesting, so this is refused with a warning
    // of its own.
    EXPECT_FALSE(Tweens::AsSequence(seq)->Append(seq));
    EXPECT_TRUE(log.Contains("Sequence: cannot add a tween: a sequence cannot hold itself"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(TweenTest, PathsWalkAtConstantSpeed) {
    GameObject* go = GameObject::Create("Walker");
    Transform& tr = *go->transform();
    // From the origin: 2 along x, then 8 along z; half the length is 3 units into
    // the second leg.
    Tweens::Path(tr, {Vector3(2, 0, 0), Vector3(2, 0, 8)}, 2.0f).SetEase(Ease::Linear);
    Tweens::Update(1.0f, 0.0f);
    EXPECT_NEAR(tr.position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(tr.position().z, 3.0f, 1e-5f);
    Tweens::Update(1.0f, 0.0f);
    EXPECT_EQ(tr.position(), Vector3(2, 0, 8));

    // A smooth path through points in a line stays on the line, at its middle at
    // half time.
    GameObject* other = GameObject::Create("Smooth");
    Transform& t2 = *other->transform();
    Tweens::Path(t2, {Vector3(1, 0, 0), Vector3(4, 0, 0)}, 1.0f, PathType::CatmullRom).SetEase(Ease::Linear);
    Tweens::Update(0.5f, 0.0f);
    // The waypoints lie at 1 and 4. Half time gives the middle of the length, 2, and not the
    // middle waypoint, 1. The tolerance is wider than for straight legs because the length of a
    // smooth curve is not met as exactly.
    EXPECT_NEAR(t2.position().x, 2.0f, 2e-2f);
    EXPECT_NEAR(t2.position().y, 0.0f, 1e-6f);

    // The curve is given its first point outright, whereas Tweens::Path starts from where the
    // transform stands.
    PathCurve curve({Vector3(0, 0, 0), Vector3(1, 1, 0), Vector3(2, 0, 0)}, PathType::CatmullRom);
    EXPECT_EQ(curve.PointAt(0.0f), Vector3(0, 0, 0));
    EXPECT_EQ(curve.PointAt(1.0f), Vector3(2, 0, 0));
    EXPECT_NEAR(curve.PointAt(0.5f).x, 1.0f, 1e-4f);
    // The three points are symmetric, so half the length falls on the middle one, and the curve
    // must pass through it.
    EXPECT_NEAR(curve.PointAt(0.5f).y, 1.0f, 1e-4f);
}

// The same calls give the same values to the bit: no clock, no unordered walk.
TEST_F(TweenTest, TheSameStepsReplayBitForBit) {
    auto run = [] {
        // Each run starts with an empty list. This also drops the endless colour tween of the run
        // before, which still refers to that run's local variables, before anything is updated.
        Tweens::Clear();
        GameObject* go = GameObject::Create("Replay");
        Transform& tr = *go->transform();
        float f = 0.0f;
        Color c = Color::black;
        // Bits are compared instead of floats, because 0.0 == -0.0 would hide a difference.
        std::vector<uint32_t> bits;
        TweenHandle seq = Tweens::NewSequence().SetLoops(3, LoopType::Yoyo);
        Sequence& s = *Tweens::AsSequence(seq);
        s.Append(Tweens::Move(tr, Vector3(3, 1, -2), 0.7f).SetEase(Ease::InOutElastic));
        s.Join(Tweens::To([&] { return f; }, [&](float v) { f = v; }, 9.0f, 0.9f).SetEase(Ease::OutBounce));
        s.Append(Tweens::Path(tr, {Vector3(0, 2, 0), Vector3(5, 0, 5), Vector3(1, 1, 1)}, 1.3f, PathType::CatmullRom)
                     .SetEase(Ease::InOutSine));
        Tweens::ColorTo([&] { return c; }, [&](const Color& v) { c = v; }, Color(1, 0.3f, 0.7f, 1), 2.0f)
            .SetEase(Ease::OutBack)
            .SetLoops(-1, LoopType::Incremental)
            .SetUpdate(true);
        // Each clock gets 5 s: 300 frames of 1/60 s unscaled, and 150 steps of 1/30 s scaled on
        // every other frame. That takes the sequence into its third pass, so the way back is
        // covered too.
        for (int i = 0; i < 300; ++i) {
            Tweens::Update(0.0f, 1.0f / 60.0f);
            if (i % 2 == 0) Tweens::Update(1.0f / 30.0f, 0.0f);
            const Vector3 p = tr.position();
            for (float v : {p.x, p.y, p.z, f, c.r, c.g, c.b, c.a}) bits.push_back(std::bit_cast<uint32_t>(v));
        }
        engine::DestroyImmediate(go);
        return bits;
    };
    const std::vector<uint32_t> first = run();
    const std::vector<uint32_t> second = run();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
}

}  // namespace

/*
 * Checks the coroutine scheduler by recording what routines and frames do as strings in one global
 * trace, then comparing the sequence. Frame advances the clock and runs the after-update and
 * end-of-frame phases, with a mark ahead of each. Small coroutines add marks at their own steps,
 * and a Guard in a body marks the moment its locals are destroyed. From this the tests pin down
 * resume order, timed and predicate waits, nesting, handles, and what happens when a routine is
 * stopped, throws or loses its owner. Scheduler, clock and trace are global, so the fixture resets
 * them before each test.
 */
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Script.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// What the routines and the frame driver did, in order. "U1"/"E1" mark the
// after-update and end-of-frame phases of frame 1.
Trace trace;

void Mark(std::string what) { trace.push_back(std::move(what)); }

// Notes its destruction, to see a stopped routine's frame unwind.
struct Guard {
    std::string name;
    // Runs on normal completion as well as on a forced stop, so the place of this mark in the
    // trace shows when the routine's locals went away.
    ~Guard() { Mark("~" + name); }
};

// Serves purely as an owner to tie routines to.
class TestScript : public Script {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before trace.clear() because destroying leftover routines runs their Guards, which
        // write to the trace.
        RoutineScheduler::Clear();
        Time::Reset();
        trace.clear();
    }
    void TearDown() override {
        // Runs while owner still exists, so no routine is left behind when the script it belongs
        // to is destroyed.
        RoutineScheduler::Clear();
        Time::Reset();
    }

    // BeginFrame comes first so that the marks and the timed waits see the new frame's number and
    // clock. The expected traces depend on the order of the two phases. The default step of 0.25
    // is exact in binary.
    static void Frame(float dt = 0.25f) {
        Time::BeginFrame(dt);
        Mark("U" + std::to_string(Time::FrameCount()));
        RoutineScheduler::ResumeAfterUpdate();
        Mark("E" + std::to_string(Time::FrameCount()));
        RoutineScheduler::ResumeEndOfFrame();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    TestScript owner;
};

// The name is taken by value because a coroutine keeps its parameters in its own frame. A
// reference to the caller's temporary would dangle after the first wait.
Routine Steps(std::string name) {
    Mark(name + "0");
    co_await NextFrame{};
    Mark(name + "1");
    co_await WaitForEndOfFrame{};
    Mark(name + "2");
    co_await WaitForEndOfFrame{};  // awaited inside the end-of-frame phase: next frame's
    Mark(name + "3");
    co_await NextFrame{};
    Mark(name + "4");
}

Routine Spawner(Script* owner) {
    co_await NextFrame{};
    Mark("s1");
    // Runs to its first wait here, then waits for the next phase even though it is due.
    RoutineScheduler::Start(owner, Steps("n"));
    Mark("s2");
}

// The start order is a, spawner, b, and each phase resumes in that order. The routine n is started
// during frame 1, so it comes after b in the end-of-frame phase of frame 2, and its steps run one
// frame behind: a1 falls in U1, n1 in U2.
TEST_F(RoutineTest, PhasesResumeInStartOrderOncePerPhase) {
    RoutineScheduler::Start(&owner, Steps("a"));
    RoutineScheduler::Start(&owner, Spawner(&owner));
    RoutineScheduler::Start(&owner, Steps("b"));
    Frames(4);
    EXPECT_EQ(trace, (Trace{"a0", "b0",                                  //
                            "U1", "a1", "s1", "n0", "s2", "b1", "E1", "a2", "b2",  //
                            "U2", "n1", "E2", "a3", "b3", "n2",           //
                            "U3", "a4", "b4", "E3", "n3",                 //
                            "U4", "n4", "E4"}));
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

// The frame number is written through the pointer on resumption, so the target must stay alive
// until the routine has finished or been cleared.
Routine WaitThenRecord(bool realtime, float seconds, int* resumedAt) {
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    *resumedAt = Time::FrameCount();
}

TEST_F(RoutineTest, TimedWaitsResumeOnTheFirstFrameThatReachesThem) {
    struct Case {
        const char* name;
        bool realtime;
        float seconds;
        float timeScale;
        int framesBefore;  // frames run before the await, to see it measured from the await
        int expectedFrame;  // -1: still waiting after 12 frames
    };
    // Frames are 0.25 s, so every sum is exact.
    const Case cases[] = {
        {"exactly reached", false, 0.5f, 1.0f, 0, 2},
        {"overshoot", false, 0.6f, 1.0f, 0, 3},
        {"half speed", false, 0.5f, 0.5f, 0, 4},
        {"measured from the await", false, 0.5f, 1.0f, 2, 4},
        {"zero is next frame", false, 0.0f, 1.0f, 0, 1},
        {"negative is next frame", false, -3.0f, 1.0f, 0, 1},
        {"paused", false, 0.5f, 0.0f, 0, -1},
        {"realtime at half speed", true, 0.5f, 0.5f, 0, 2},
        {"realtime while paused", true, 0.5f, 0.0f, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may leave its routine waiting, as the paused one does, with a pointer to that
        // case's resumedAt. It has to be destroyed before another frame runs.
        RoutineScheduler::Clear();
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        Frames(c.framesBefore);
        int resumedAt = -1;
        RoutineScheduler::Start(&owner, WaitThenRecord(c.realtime, c.seconds, &resumedAt));
        // Frames run before the await count towards the 12, so the frame numbers in the table are
        // absolute.
        Frames(12 - c.framesBefore);
        EXPECT_EQ(resumedAt, c.expectedFrame);
    }
}

// A restarted round replays only if its timed waits take the frames they took the first time,
// later on the clock: 0.02 s frames are inexact, and a single-precision reading of a clock
// that has run for a minute rounds the difference to the other side of 0.28 s.
TEST_F(RoutineTest, ATimedWaitTakesTheSameFramesHoweverLongTheClockHasRun) {
    // Returns the number of frames from the await to the resumption, which makes runs begun at
    // different clock readings comparable.
    auto framesWaited = [this](int framesBefore, bool realtime) {
        RoutineScheduler::Clear();
        Time::Reset();
        for (int i = 0; i < framesBefore; ++i) Frame(0.02f);
        int resumedAt = -1;
        RoutineScheduler::Start(&owner, WaitThenRecord(realtime, 0.28f, &resumedAt));
        // The bound ends the loop if the wait never completes. resumedAt then stays -1 and the
        // result is negative, which the check on first would catch.
        for (int i = 0; i < 30 && resumedAt < 0; ++i) Frame(0.02f);
        return resumedAt - framesBefore;
    };
    for (const bool realtime : {false, true}) {
        // The run from a fresh clock is the reference. Comparing with it avoids fixing whether
        // 0.28 seconds in steps of 0.02 takes 14 frames or 15.
        const int first = framesWaited(0, realtime);
        EXPECT_GT(first, 0);
        for (const int framesBefore : {1000, 1628, 3269})
            EXPECT_EQ(framesWaited(framesBefore, realtime), first)
                << framesBefore << " frames in, realtime " << realtime;
    }
}

// The predicate counts its own calls, so the test can see when the scheduler evaluates it. Both
// pointers lead to the test's locals, which must stay alive while the routine waits.
Routine WaitOnFlag(bool until, const bool* flag, int* checks) {
    auto check = [flag, checks] {
        ++*checks;
        return *flag;
    };
    if (until)
        co_await WaitUntil{check};
    else
        co_await WaitWhile{check};
    Mark("resumed F" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, WaitUntilAndWhileAreCheckedOncePerFrameAfterUpdate) {
    for (bool until : {true, false}) {
        SCOPED_TRACE(until ? "WaitUntil" : "WaitWhile");
        RoutineScheduler::Clear();
        Time::Reset();
        trace.clear();

        // Already satisfied at the await: still waits for the next check.
        bool flag = until;
        int checks = 0;
        RoutineScheduler::Start(&owner, WaitOnFlag(until, &flag, &checks));
        // Reaching the await does not call the predicate at all, not even to find out whether a
        // wait is needed.
        EXPECT_EQ(checks, 0);
        Frame();
        EXPECT_EQ(checks, 1);

        // The opposite value keeps either kind waiting: false for WaitUntil, true for WaitWhile.
        flag = !until;
        checks = 0;
        RoutineScheduler::Start(&owner, WaitOnFlag(until, &flag, &checks));
        Frames(3);
        EXPECT_EQ(checks, 3);  // not in the end-of-frame phase
        flag = until;
        Frame();
        EXPECT_EQ(trace, (Trace{"U1", "resumed F1", "E1", "U2", "E2", "U3", "E3", "U4", "E4", "U5", "resumed F5", "E5"}));
        EXPECT_EQ(RoutineScheduler::Count(), 0u);
    }
}

// With waits set, it spans both phases of one frame: "mid" after update and "out" at the end of
// the frame. Without it, the body completes in one go.
Routine Leaf(std::string name, bool waits) {
    Guard g{name};
    Mark(name + " in");
    if (waits) {
        co_await NextFrame{};
        Mark(name + " mid");
        co_await WaitForEndOfFrame{};
    }
    Mark(name + " out");
}

// The child is awaited directly and not passed to Start, yet it belongs to the same owner:
// stopping that owner's routines takes both.
Routine Parent(bool childWaits) {
    Guard g{"parent"};
    Mark("parent in");
    co_await Leaf("child", childWaits);
    Mark("parent out");
}

TEST_F(RoutineTest, ChildThatNeverWaitsContinuesTheParentAtOnce) {
    const RoutineHandle h = RoutineScheduler::Start(&owner, Parent(false));
    // The whole chain has run by the time Start returns, so the handle names a routine that
    // existed and has ended: not running, but not null either.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(h.IsNull());
    EXPECT_EQ(trace, (Trace{"parent in", "child in", "child out", "~child", "parent out", "~parent"}));
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, ParentResumesInThePhaseItsChildFinishes) {
    const RoutineHandle h = RoutineScheduler::Start(&owner, Parent(true));
    EXPECT_TRUE(h.IsRunning());
    // A waiting parent and its nested child count separately.
    EXPECT_EQ(RoutineScheduler::Count(), 2u);
    Frames(2);
    EXPECT_EQ(trace, (Trace{"parent in", "child in",                                            //
                            "U1", "child mid", "E1", "child out", "~child", "parent out", "~parent",  //
                            "U2", "E2"}));
    EXPECT_FALSE(h.IsRunning());
}

// Has no Guard, so destroying a waiter that is still suspended leaves no mark.
Routine Waiter(RoutineHandle target) {
    Mark("waiter in");
    co_await target;
    Mark("waiter out");
    // Woken inside a phase: a wait begun there is not taken in that same phase.
    co_await WaitForEndOfFrame{};
    Mark("waiter end");
}

TEST_F(RoutineTest, AwaitingAHandleGoesOnWhenItsRoutineEnds) {
    // Finished or null before the await: no suspension at all.
    const RoutineHandle done = RoutineScheduler::Start(&owner, Leaf("done", false));
    RoutineScheduler::Start(&owner, Waiter(done));
    RoutineScheduler::Start(&owner, Waiter(RoutineHandle{}));
    EXPECT_EQ(trace, (Trace{"done in", "done out", "~done", "waiter in", "waiter out", "waiter in", "waiter out"}));

    // Woken right after the target's last step, in that phase.
    RoutineScheduler::Clear();
    // Both waiters above were still at their end-of-frame wait, and Clear has dropped them so that
    // they add nothing here. The clock is not reset between the parts, which is why the last one
    // begins at U3.
    trace.clear();
    const RoutineHandle target = RoutineScheduler::Start(&owner, Leaf("t", true));
    RoutineScheduler::Start(&owner, Waiter(target));
    Frames(2);
    EXPECT_EQ(trace, (Trace{"t in", "waiter in",                                  //
                            "U1", "t mid", "E1", "t out", "~t", "waiter out",  //
                            "U2", "E2", "waiter end"}));

    // A stopped target lets the waiter go on at the next phase.
    RoutineScheduler::Clear();
    trace.clear();
    const RoutineHandle stopped = RoutineScheduler::Start(&owner, Leaf("s", true));
    RoutineScheduler::Start(&owner, Waiter(stopped));
    RoutineScheduler::Stop(stopped);
    Frame();
    // Stopping destroys "s" at once, but the waiter goes on only in U3. Its next wait begins
    // there, so E3 of the same frame ends it. In the part before, that wait began inside E1 and
    // had to last until E2.
    EXPECT_EQ(trace, (Trace{"s in", "waiter in", "~s", "U3", "waiter out", "E3", "waiter end"}));
}

TEST_F(RoutineTest, StopDestroysOneRoutineAndStaleHandlesAreHarmless) {
    const RoutineHandle a = RoutineScheduler::Start(&owner, Leaf("a", true));
    const RoutineHandle b = RoutineScheduler::Start(&owner, Leaf("b", true));
    RoutineScheduler::Stop(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    // A new routine may reuse a's slot; a's handle must not name it.
    const RoutineHandle c = RoutineScheduler::Start(&owner, Leaf("c", true));
    // Stopping through an ended handle or a null one does nothing, so c keeps running even if it
    // took over the place a had.
    RoutineScheduler::Stop(a);
    RoutineScheduler::Stop(RoutineHandle{});
    EXPECT_TRUE(c.IsRunning());
    EXPECT_FALSE(a == c);
    Frames(2);
    EXPECT_EQ(trace, (Trace{"a in", "b in", "~a", "c in",  //
                            "U1", "b mid", "c mid", "E1", "b out", "~b", "c out", "~c", "U2", "E2"}));
}

TEST_F(RoutineTest, StopAllTakesEveryRoutineOfTheOwnerWithNestedChildren) {
    TestScript other;
    RoutineScheduler::Start(&owner, Parent(true));
    RoutineScheduler::Start(&other, Leaf("other", true));
    // Parent, nested child and the other owner's routine make three. Stopping the first owner's
    // routines leaves one.
    EXPECT_EQ(RoutineScheduler::Count(), 3u);
    trace.clear();
    RoutineScheduler::StopAll(&owner);
    EXPECT_EQ(trace, (Trace{"~child", "~parent"}));  // innermost first
    EXPECT_EQ(RoutineScheduler::Count(), 1u);
    Frames(2);
    EXPECT_EQ(trace, (Trace{"~child", "~parent", "U1", "other mid", "E1", "other out", "~other", "U2", "E2"}));
}

// With atOnce the throw happens while Start is still running the body, otherwise inside a phase.
// In both cases the scheduler catches it and the caller carries on.
Routine Throws(bool atOnce) {
    Guard g{"thrower"};
    if (!atOnce) co_await NextFrame{};
    throw std::runtime_error("boom");
}

Routine ParentOfThrower() {
    Guard g{"parent"};
    co_await Throws(false);
    Mark("parent out");
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndStopsTheRoutineAndItsParent) {
    LogCapture log;
    const RoutineHandle h = RoutineScheduler::Start(&owner, Throws(true));
    EXPECT_FALSE(h.IsRunning());
    RoutineScheduler::Start(&owner, ParentOfThrower());
    Frames(2);
    // The parent gets no chance to go on: "~parent" follows "~thrower" with no "parent out"
    // between them.
    EXPECT_EQ(trace, (Trace{"~thrower", "U1", "~thrower", "~parent", "E1", "U2", "E2"}));
    // One entry per throw. The end of the parent adds none.
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 2);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);

    // A predicate that throws is handled the same way, outside the routine body.
    RoutineScheduler::Start(&owner, []() -> Routine {
        // The outer lambda captures nothing, and must not: its closure object is gone once the
        // Start statement ends, before the predicate runs, and a capture would then be read from a
        // dead object.
        co_await WaitUntil{[]() -> bool { throw std::logic_error("bad predicate"); }};
        Mark("never");
    }());
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "bad predicate"), 1);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

// Where a routine stops its own owner's routines from.
enum class StopFrom { BodyAtStart, NestedChildAtStart, BodyInAPhase, Predicate };

// A body that is executing is not destroyed under its own feet. It goes on to its next wait and is
// destroyed there, so code after StopAll still runs, but nothing after the following co_await
// does.
Routine StopsOwner(Script* owner, bool later) {
    Guard g{"self"};
    if (later) co_await NextFrame{};
    RoutineScheduler::StopAll(owner);
    Mark("goes on to its next wait");
    co_await NextFrame{};
    Mark("never");
}

Routine ParentOfStopper(Script* owner) {
    Guard g{"parent"};
    co_await StopsOwner(owner, false);
    Mark("never");
}

// Returning true would normally resume the routine. Since it was stopped during that very check,
// it is destroyed instead.
Routine StopsFromPredicate(Script* owner) {
    Guard g{"self"};
    co_await WaitUntil{[owner] {
        RoutineScheduler::StopAll(owner);
        return true;
    }};
    Mark("never");
}

TEST_F(RoutineTest, ARoutineCanStopItselfFromAnywhereInsideIt) {
    struct Case {
        const char* name;
        StopFrom from;
        Trace expected;
    };
    const Case cases[] = {
        {"body inside Start", StopFrom::BodyAtStart, {"goes on to its next wait", "~self", "U1", "E1"}},
        {"nested child inside Start",
         StopFrom::NestedChildAtStart,
         {"goes on to its next wait", "~self", "~parent", "U1", "E1"}},
        {"body inside a phase", StopFrom::BodyInAPhase, {"U1", "goes on to its next wait", "~self", "E1"}},
        {"WaitUntil predicate", StopFrom::Predicate, {"U1", "~self", "E1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutineScheduler::Clear();
        Time::Reset();
        trace.clear();
        // The first two cases stop within Start, so "~self" comes before U1. The other two stop
        // within the after-update phase, so it comes after U1.
        switch (c.from) {
            case StopFrom::BodyAtStart: RoutineScheduler::Start(&owner, StopsOwner(&owner, false)); break;
            case StopFrom::NestedChildAtStart: RoutineScheduler::Start(&owner, ParentOfStopper(&owner)); break;
            case StopFrom::BodyInAPhase: RoutineScheduler::Start(&owner, StopsOwner(&owner, true)); break;
            case StopFrom::Predicate: RoutineScheduler::Start(&owner, StopsFromPredicate(&owner)); break;
        }
        Frame();
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(RoutineScheduler::Count(), 0u);
    }
}

// Takes a pointer because the victim is started later. Its handle has been filled in by the time
// the wait ends.
Routine StopsAnother(RoutineHandle* victim) {
    co_await NextFrame{};
    RoutineScheduler::Stop(*victim);
    Mark("stopped it");
}

TEST_F(RoutineTest, ARoutineStoppedEarlierInThePhaseIsNotResumed) {
    RoutineHandle victim;
    // Started first so that it also resumes first, at a point where the victim is due in the same
    // phase but has not run yet.
    RoutineScheduler::Start(&owner, StopsAnother(&victim));
    victim = RoutineScheduler::Start(&owner, Leaf("victim", true));
    Frame();
    EXPECT_EQ(trace, (Trace{"victim in", "U1", "~victim", "stopped it", "E1"}));
}

// Destroys the script that owns this very routine while the body is running. The body still
// reaches its end, as "owner gone" shows.
Routine DestroysOwner(std::unique_ptr<TestScript>* owner) {
    co_await NextFrame{};
    owner->reset();
    Mark("owner gone");
}

Routine ParentOfOwnerKiller(std::unique_ptr<TestScript>* owner) {
    Guard g{"parent"};
    co_await DestroysOwner(owner);
    Mark("never");
}

TEST_F(RoutineTest, ARoutineOfADestroyedOwnerIsDestroyedWithoutResuming) {
    auto doomed = std::make_unique<TestScript>();
    int resumedAt = -1;
    RoutineScheduler::Start(doomed.get(), Parent(true));
    RoutineScheduler::Start(doomed.get(), WaitThenRecord(false, 100.0f, &resumedAt));  // freed though not due
    // Belongs to the fixture's owner and shows that the remaining routines resume as usual in the
    // phase that drops the others.
    RoutineScheduler::Start(&owner, Leaf("kept", true));
    doomed.reset();  // without StopAll, as if the lifecycle had missed it
    Frame();
    // Destroying the owner leaves its routines in place until the next phase, so "~child" and
    // "~parent" come after U1.
    EXPECT_EQ(trace, (Trace{"parent in", "child in", "kept in", "U1", "~child", "~parent", "kept mid", "E1", "kept out",
                            "~kept"}));
    // The 100 second wait leaves no mark of its own, so the count is what shows that it was freed
    // too.
    EXPECT_EQ(RoutineScheduler::Count(), 0u);

    // The owner dies in a child's last step: the parent is not resumed after it.
    trace.clear();
    doomed = std::make_unique<TestScript>();
    RoutineScheduler::Start(doomed.get(), ParentOfOwnerKiller(&doomed));
    Frame();
    EXPECT_EQ(trace, (Trace{"U2", "owner gone", "~parent", "E2"}));
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

// Calling a routine function only creates the routine. Its body, and the Guard inside, begin with
// Start, so neither "lazy in" nor "~lazy" appears when moved goes out of scope.
TEST_F(RoutineTest, ANeverStartedRoutineNeverRuns) {
    {
        Routine r = Leaf("lazy", true);
        Routine moved = std::move(r);
        // Moving hands the routine over and leaves r empty. Starting an empty routine yields a
        // null handle.
        EXPECT_FALSE(r.IsValid());
        EXPECT_TRUE(RoutineScheduler::Start(&owner, std::move(r)).IsNull());
    }
    Frame();
    EXPECT_EQ(trace, (Trace{"U1", "E1"}));
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

}  // namespace
}  // namespace engine

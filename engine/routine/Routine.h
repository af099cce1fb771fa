#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class Script;
class RoutineScheduler;

// Waits a routine can co_await. Anything else does not compile inside a Routine,
// so a stray std::suspend_always cannot park a routine forever.

// Resumes next frame, after that frame's Updates.
struct NextFrame {};
// Scaled seconds against Time::TimeSinceStart(); resumes on the first frame whose
// elapsed time reaches the wait. Zero, negative or NaN waits one frame.
struct WaitForSeconds {
    float seconds = 0.0f;
};
// As WaitForSeconds, against unscaled time: a time scale of 0 does not hold it.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
// Checked once per after-update phase. Always suspends, even when the predicate is
// already true: it resumes at the next check, which is later in the same frame if
// awaited before that frame's after-update phase (in an Update), else next frame.
struct WaitUntil {
    std::function<bool()> predicate;
};
// As WaitUntil, resuming once the predicate is false.
struct WaitWhile {
    std::function<bool()> predicate;
};
// Resumes in the end-of-frame phase of the current frame; awaited inside that
// phase, in next frame's.
struct WaitForEndOfFrame {};

// Names a started routine. Copyable; a stale or default one reads as not running.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // False once the routine finished or was stopped (or a stop is pending because
    // it is running right now).
    bool IsRunning() const;
    bool IsNull() const { return index_ == 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

namespace detail {

enum class WaitKind : uint8_t {
    None,
    NextFrame,
    ScaledSeconds,
    RealtimeSeconds,
    Until,
    While,
    EndOfFrame,
    Child,   // a nested co_await someRoutine(); resumed by the child itself
    Handle,  // co_await handle
};

struct WaitState {
    WaitKind kind = WaitKind::None;
    int frame = 0;          // Time::FrameCount() at the await
    uint64_t phase = 0;     // scheduler phase serial at the await: never resumed in that same phase
    double start = 0.0;     // clock reading at the await, seconds
    float seconds = 0.0f;
    std::function<bool()> predicate;
    uint32_t targetIndex = 0;  // Handle waits
    uint32_t targetGeneration = 0;
};

}  // namespace detail

// The return type of a routine body:
//   engine::Routine Fade(float t) { co_await engine::WaitForSeconds{t}; ... }
// Lazy and move-only: it owns its frame until started, and one never started is
// destroyed without running a line of its body.
//
// Inside a routine, two more waits:
//   co_await Other();   runs Other as a child of the same owner at once, until its first
//                       wait; the parent goes on in the same phase as soon as the child
//                       finishes (at once, with no frame gap, if it never waited).
//   co_await handle;    waits for a started routine. At once if it is not running; else
//                       right after its last step, in that phase. If the routine is
//                       stopped instead, the waiter goes on at the next resume phase.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False for a default or moved-from Routine.
    bool IsValid() const { return static_cast<bool>(handle_); }

private:
    friend class RoutineScheduler;
    struct WaitAwaiter;
    struct ChildAwaiter;
    struct HandleAwaiter;

    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    Handle handle_;

public:
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspends at the end so the scheduler reads done() and the error, then destroys.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Kept for the scheduler, which logs it and stops the routine.
        void unhandled_exception() { error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForSeconds wait);
        WaitAwaiter await_transform(WaitForSecondsRealtime wait);
        WaitAwaiter await_transform(WaitUntil wait);
        WaitAwaiter await_transform(WaitWhile wait);
        WaitAwaiter await_transform(WaitForEndOfFrame);
        ChildAwaiter await_transform(Routine&& child);
        HandleAwaiter await_transform(RoutineHandle handle);

        detail::WaitState wait;
        std::exception_ptr error;
        uint32_t slot = 0;  // set by the scheduler
    };
};

struct Routine::WaitAwaiter {
    detail::WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h);
    void await_resume() const noexcept {}
};

// Runs the child at once until its first wait; the parent goes on without a
// suspension when the child finishes inside that first run.
struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.IsValid(); }
    bool await_suspend(Handle h);
    void await_resume() const noexcept {}
};

struct Routine::HandleAwaiter {
    RoutineHandle target;
    bool await_ready() const { return !target.IsRunning(); }
    bool await_suspend(Handle h);
    void await_resume() const noexcept {}
};

namespace detail {
inline WaitState MakeWait(WaitKind kind, float seconds = 0.0f, std::function<bool()> predicate = {}) {
    WaitState w;
    w.kind = kind;
    w.seconds = seconds;
    w.predicate = std::move(predicate);
    return w;
}
}  // namespace detail

inline Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return {detail::MakeWait(detail::WaitKind::NextFrame)};
}
inline Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
    return {detail::MakeWait(detail::WaitKind::ScaledSeconds, wait.seconds)};
}
inline Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    return {detail::MakeWait(detail::WaitKind::RealtimeSeconds, wait.seconds)};
}
inline Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
    return {detail::MakeWait(detail::WaitKind::Until, 0.0f, std::move(wait.predicate))};
}
inline Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile wait) {
    return {detail::MakeWait(detail::WaitKind::While, 0.0f, std::move(wait.predicate))};
}
inline Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return {detail::MakeWait(detail::WaitKind::EndOfFrame)};
}
inline Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return {std::move(child)};
}
inline Routine::HandleAwaiter Routine::promise_type::await_transform(RoutineHandle handle) {
    return {handle};
}

// Runs every routine of the game. Routines are resumed in the order they were
// started. The frame loop calls ResumeAfterUpdate after all Updates (and before
// LateUpdate) and ResumeEndOfFrame last in the frame.
//
// Stops: stopping a routine destroys its frame, so RAII objects in it run their
// destructors. A nested chain (co_await someRoutine()) stops as a whole: stopping
// the parent stops the child it waits on, and a child that is stopped, or throws,
// stops its parent too, since the parent cannot go on without the child's work.
// A routine that stops itself (or its owner's routines) keeps running until its
// next co_await or its end; its frame is destroyed then.
class RoutineScheduler {
public:
    // Runs the body at once until its first wait, so a routine that never waits has
    // finished on return and its handle is not running. A null owner makes a routine
    // that no object's death stops. An empty Routine gives a null handle.
    static RoutineHandle Start(Script* owner, Routine routine);
    static void Stop(RoutineHandle handle);
    // Every routine of the owner, nested children included.
    static void StopAll(const Script* owner);

    // After-update phase: due NextFrame, seconds, WaitUntil and WaitWhile waiters.
    static void ResumeAfterUpdate();
    // End-of-frame phase: WaitForEndOfFrame waiters.
    // Both phases also resume handle waiters whose routine was stopped.
    static void ResumeEndOfFrame();

    // Routines running; a nested child counts as one, a pending self-stop does not.
    static size_t Count();
    // Destroys every routine (tests, shutdown). Not from inside a routine.
    static void Clear();

private:
    friend class RoutineHandle;
    friend struct Routine::WaitAwaiter;
    friend struct Routine::ChildAwaiter;
    friend struct Routine::HandleAwaiter;

    static bool IsRunning(RoutineHandle handle);
    static void BeginWait(Routine::promise_type& promise, detail::WaitState&& state);
    static bool StartChild(uint32_t parent, Routine child);
    static bool AwaitHandle(uint32_t waiter, RoutineHandle target);
};

}  // namespace engine

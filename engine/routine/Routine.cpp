#include "engine/routine/Routine.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Script.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using detail::WaitKind;

struct Slot {
    Routine::Handle handle;  // null when the slot is free
    uint32_t generation = 1;
    // The owner as a raw object slot, so a dead owner is seen without touching it.
    uint32_t ownerSlot = 0;
    uint32_t ownerGeneration = 0;
    // Nested chain links (slot indices); 0 is none.
    uint32_t parent = 0;
    uint32_t child = 0;
    uint32_t awaitedBy = 0;  // handle waiters seen so far; only gates the wake-up scan
    bool executing = false;  // its frame is on the call stack: destruction is deferred
    bool stopRequested = false;
};

// Start order. Entries of dead routines are skipped by generation and compacted
// between phases, so a reused slot never takes an older routine's place.
struct OrderEntry {
    uint32_t index;
    uint32_t generation;
};

enum class Outcome { Suspended, Finished, Stopped };

struct SchedulerState {
    std::vector<Slot> slots{1};  // slot 0 is the null handle
    std::vector<uint32_t> freeSlots;
    std::vector<OrderEntry> order;
    size_t running = 0;
    uint64_t phase = 0;  // bumped at the start of each phase
    bool inPhase = false;
};

SchedulerState& State() {
    static SchedulerState* state = new SchedulerState();  // routines may be stopped from static destructors
    return *state;
}

bool IsLive(const SchedulerState& st, uint32_t index, uint32_t generation) {
    return index != 0 && index < st.slots.size() && st.slots[index].handle && st.slots[index].generation == generation;
}

const Object* OwnerOf(const Slot& s) { return s.ownerSlot ? Object::Resolve(s.ownerSlot, s.ownerGeneration) : nullptr; }
bool OwnerAlive(const Slot& s) { return s.ownerSlot == 0 || OwnerOf(s) != nullptr; }

void MarkStop(Slot& s) {
    if (s.stopRequested) return;
    s.stopRequested = true;
    --State().running;
}

uint32_t Allocate(uint32_t ownerSlot, uint32_t ownerGeneration, Routine::Handle handle) {
    SchedulerState& st = State();
    uint32_t index;
    if (!st.freeSlots.empty()) {
        index = st.freeSlots.back();
        st.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(st.slots.size());
        st.slots.emplace_back();
    }
    Slot& s = st.slots[index];
    s.handle = handle;
    s.ownerSlot = ownerSlot;
    s.ownerGeneration = ownerGeneration;
    handle.promise().slot = index;
    st.order.push_back({index, s.generation});
    ++st.running;
    return index;
}

// Frees the slot first and destroys the frame last: destructors of the routine's
// locals may start or stop routines, and must find a consistent table.
void Release(uint32_t index) {
    SchedulerState& st = State();
    Slot& s = st.slots[index];
    Routine::Handle h = s.handle;
    if (!s.stopRequested) --st.running;
    const uint32_t generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s = Slot{};
    s.generation = generation;
    st.freeSlots.push_back(index);
    h.destroy();
}

// Stops the whole nested chain through index. Members whose frames are on the call
// stack are only marked; they are destroyed once they suspend or return.
void StopChain(uint32_t index) {
    SchedulerState& st = State();
    uint32_t root = index;
    while (st.slots[root].parent) root = st.slots[root].parent;
    std::vector<OrderEntry> chain;
    for (uint32_t k = root; k; k = st.slots[k].child) chain.push_back({k, st.slots[k].generation});
    // Unlink first, so a destructor that reaches the scheduler sees plain routines.
    for (const OrderEntry& e : chain) st.slots[e.index].parent = st.slots[e.index].child = 0;
    // Innermost first, as a call stack unwinds.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!IsLive(st, it->index, it->generation)) continue;
        Slot& s = st.slots[it->index];
        if (s.executing)
            MarkStop(s);
        else
            Release(it->index);
    }
}

void LogFailure(const Slot& s, std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Routine stopped by an exception: " + what, OwnerOf(s));
}

Outcome Run(uint32_t index);

// A finished routine wakes what waits on it, in start order, in the same phase.
void WakeHandleWaiters(uint32_t index, uint32_t generation) {
    SchedulerState& st = State();
    const size_t count = st.order.size();
    for (size_t k = 0; k < count; ++k) {
        const OrderEntry e = st.order[k];
        if (!IsLive(st, e.index, e.generation)) continue;
        const Slot& s = st.slots[e.index];
        if (s.executing || s.stopRequested) continue;
        detail::WaitState& w = s.handle.promise().wait;
        if (w.kind != WaitKind::Handle || w.targetIndex != index || w.targetGeneration != generation) continue;
        w = {};
        Run(e.index);
    }
}

// Resumes a routine and settles the result: an error or a stop request unwinds the
// chain, a finished child resumes its parent, a finished routine wakes its waiters.
Outcome Run(uint32_t index) {
    SchedulerState& st = State();
    if (!OwnerAlive(st.slots[index])) {
        StopChain(index);
        return Outcome::Stopped;
    }
    Routine::Handle h = st.slots[index].handle;
    const uint32_t generation = st.slots[index].generation;
    st.slots[index].executing = true;
    h.resume();
    // Re-read: the body may have grown the slot table.
    Slot& s = st.slots[index];
    s.executing = false;
    if (std::exception_ptr error = h.promise().error) {
        LogFailure(s, error);
        StopChain(index);
        return Outcome::Stopped;
    }
    if (s.stopRequested) {
        StopChain(index);
        return Outcome::Stopped;
    }
    if (!h.done()) return Outcome::Suspended;

    const uint32_t parent = s.parent;
    const uint32_t parentGeneration = parent ? st.slots[parent].generation : 0;
    const bool awaited = s.awaitedBy != 0;
    if (parent) st.slots[parent].child = 0;
    Release(index);
    if (parent && IsLive(st, parent, parentGeneration)) {
        Slot& p = st.slots[parent];
        // An executing parent is inside its co_await of this child: it goes on by itself.
        if (!p.executing && !p.stopRequested && p.handle.promise().wait.kind == WaitKind::Child) {
            p.handle.promise().wait = {};
            Run(parent);
        }
    }
    if (awaited) WakeHandleWaiters(index, generation);
    return Outcome::Finished;
}

bool Due(const detail::WaitState& w, bool endOfFrame, uint64_t phase) {
    if (w.phase >= phase) return false;  // began during this phase
    const int frame = Time::FrameCount();
    switch (w.kind) {
        case WaitKind::NextFrame:
            return !endOfFrame && frame > w.frame;
        case WaitKind::ScaledSeconds:
            return !endOfFrame && frame > w.frame && Time::TimeSinceStartPrecise() - w.start >= w.seconds;
        case WaitKind::RealtimeSeconds:
            return !endOfFrame && frame > w.frame && Time::UnscaledTimePrecise() - w.start >= w.seconds;
        case WaitKind::EndOfFrame:
            return endOfFrame;
        case WaitKind::Handle:
            // Normally woken by the target's end; this catches a target that was stopped.
            return !IsLive(State(), w.targetIndex, w.targetGeneration);
        default:
            return false;  // None, Child; predicates are checked by the caller
    }
}

void Sweep(bool endOfFrame) {
    SchedulerState& st = State();
    if (st.inPhase) {
        Log::Error("RoutineScheduler: a resume phase was started from inside another");
        return;
    }
    st.inPhase = true;
    const uint64_t phase = ++st.phase;
    // Routines started during the phase sit past this count and wait for the next one.
    const size_t count = st.order.size();
    for (size_t k = 0; k < count; ++k) {
        const OrderEntry e = st.order[k];
        if (!IsLive(st, e.index, e.generation)) continue;
        Slot& s = st.slots[e.index];
        if (s.executing || s.stopRequested) continue;
        if (!OwnerAlive(s)) {
            StopChain(e.index);
            continue;
        }
        detail::WaitState& w = s.handle.promise().wait;  // in the frame: stable while predicates run
        if ((w.kind == WaitKind::Until || w.kind == WaitKind::While) && !endOfFrame) {
            if (w.phase >= phase) continue;
            bool value = false;
            s.executing = true;
            try {
                value = w.predicate();
            } catch (...) {
                st.slots[e.index].executing = false;
                LogFailure(st.slots[e.index], std::current_exception());
                StopChain(e.index);
                continue;
            }
            Slot& after = st.slots[e.index];
            after.executing = false;
            if (after.stopRequested) {
                StopChain(e.index);
                continue;
            }
            if (value != (w.kind == WaitKind::Until)) continue;
        } else if (!Due(w, endOfFrame, phase)) {
            continue;
        }
        w = {};
        Run(e.index);
    }
    // Drop the entries of ended routines, keeping start order.
    std::erase_if(st.order, [&](const OrderEntry& e) { return !IsLive(st, e.index, e.generation); });
    st.inPhase = false;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.Release();
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::WaitAwaiter::await_suspend(Handle h) { RoutineScheduler::BeginWait(h.promise(), std::move(state)); }

bool Routine::ChildAwaiter::await_suspend(Handle h) {
    return RoutineScheduler::StartChild(h.promise().slot, std::move(child));
}

bool Routine::HandleAwaiter::await_suspend(Handle h) { return RoutineScheduler::AwaitHandle(h.promise().slot, target); }

bool RoutineHandle::IsRunning() const { return RoutineScheduler::IsRunning(*this); }

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    const SchedulerState& st = State();
    return IsLive(st, handle.index_, handle.generation_) && !st.slots[handle.index_].stopRequested;
}

void RoutineScheduler::BeginWait(Routine::promise_type& promise, detail::WaitState&& state) {
    state.frame = Time::FrameCount();
    state.phase = State().phase;
    if (state.kind == WaitKind::ScaledSeconds || state.kind == WaitKind::RealtimeSeconds) {
        if (!(state.seconds > 0.0f))  // NaN too
            state.kind = WaitKind::NextFrame;
        else
            state.start = state.kind == WaitKind::ScaledSeconds ? Time::TimeSinceStartPrecise() : Time::UnscaledTimePrecise();
    }
    promise.wait = std::move(state);
}

bool RoutineScheduler::StartChild(uint32_t parent, Routine child) {
    SchedulerState& st = State();
    const Slot& p = st.slots[parent];
    const uint32_t index = Allocate(p.ownerSlot, p.ownerGeneration, child.Release());
    st.slots[index].parent = parent;
    st.slots[parent].child = index;
    st.slots[parent].handle.promise().wait = detail::MakeWait(WaitKind::Child);
    if (Run(index) != Outcome::Finished) return true;  // a stopped child has marked the parent too
    st.slots[parent].handle.promise().wait = {};
    return false;
}

bool RoutineScheduler::AwaitHandle(uint32_t waiter, RoutineHandle target) {
    SchedulerState& st = State();
    if (target.index_ == waiter) {
        Log::Warning("A routine awaited its own handle; it goes on at once", OwnerOf(st.slots[waiter]));
        return false;
    }
    ++st.slots[target.index_].awaitedBy;
    detail::WaitState& w = st.slots[waiter].handle.promise().wait;
    w = detail::MakeWait(WaitKind::Handle);
    w.phase = st.phase;
    w.targetIndex = target.index_;
    w.targetGeneration = target.generation_;
    return true;
}

RoutineHandle RoutineScheduler::Start(Script* owner, Routine routine) {
    if (!routine.IsValid()) return {};
    const Object* o = owner;
    const uint32_t index = Allocate(o ? o->Slot() : 0, o ? o->Generation() : 0, routine.Release());
    const RoutineHandle handle(index, State().slots[index].generation);
    Run(index);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (IsLive(State(), handle.index_, handle.generation_)) StopChain(handle.index_);
}

void RoutineScheduler::StopAll(const Script* owner) {
    if (!owner) return;
    const Object* o = owner;
    const uint32_t ownerSlot = o->Slot();
    const uint32_t ownerGeneration = o->Generation();
    SchedulerState& st = State();
    // By index and to the current end: destructors may start routines of this owner too.
    for (size_t k = 0; k < st.order.size(); ++k) {
        const OrderEntry e = st.order[k];
        if (!IsLive(st, e.index, e.generation)) continue;
        const Slot& s = st.slots[e.index];
        if (s.ownerSlot == ownerSlot && s.ownerGeneration == ownerGeneration && !s.stopRequested)
            StopChain(e.index);
    }
}

void RoutineScheduler::ResumeAfterUpdate() { Sweep(false); }
void RoutineScheduler::ResumeEndOfFrame() { Sweep(true); }

size_t RoutineScheduler::Count() { return State().running; }

void RoutineScheduler::Clear() {
    SchedulerState& st = State();
    for (size_t k = 0; k < st.order.size(); ++k) {
        const OrderEntry e = st.order[k];
        if (IsLive(st, e.index, e.generation) && !st.slots[e.index].stopRequested) StopChain(e.index);
    }
    if (!st.inPhase)
        std::erase_if(st.order, [&](const OrderEntry& e) { return !IsLive(st, e.index, e.generation); });
}

}  // namespace engine

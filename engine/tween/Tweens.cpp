/*
 * Owns the adopted tweens in a table of slots and moves them on each Update. Makers wrap a getter
 * and setter in a tween, Adopt puts it in a slot, and the caller gets a handle of slot and
 * generation that Resolve checks at each use. A kill only marks a tween; Compact frees it once no
 * TweenGuard is held, so loops and callbacks can kill freely. The table, the creation order and
 * the guard depth sit in one shared State, without any locking. The handle's setters come last and
 * ignore an empty handle.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenGuard.h"

namespace engine::tween {

// Read by Adopt for each new tween; a change does not touch tweens that already exist.
Ease Tweens::defaultEase = Ease::OutQuad;
bool Tweens::defaultAutoKill = true;

namespace {

// A slot is reused, and its generation goes up whenever its tween is freed, which makes older
// handles stale. It starts at 1 because 0 marks a handle that never had a tween.
struct Slot {
    std::unique_ptr<Tween> tween;
    uint32_t generation = 1;
};

struct State {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> order;  // slots of live tweens in creation order
    // Number of open TweenGuards; killed tweens stay in memory while it is above 0.
    int depth = 0;
    bool pending = false;  // killed tweens wait to be freed
};

State& S() {
    static auto* state = new State();  // never freed: tweens may be killed from static destructors
    return *state;
}

// Frees killed tweens and closes the gaps in place, keeping creation order. With order 4, 7, 2 and
// slot 7 killed, order becomes 4, 2, slot 7 moves up a generation and its number joins freeSlots.
// It must not run while a loop is indexing order, which is what the guard ensures.
void Compact() {
    State& s = S();
    s.pending = false;
    size_t kept = 0;
    for (uint32_t slot : s.order) {
        Slot& sl = s.slots[slot];
        if (sl.tween && !sl.tween->IsActive()) {
            sl.tween.reset();
            ++sl.generation;
            s.freeSlots.push_back(slot);
            continue;
        }
        s.order[kept++] = slot;
    }
    s.order.resize(kept);
}

template <class T>
TweenHandle Make(std::function<T()> get, std::function<void(const T&)> set, const T& end, float duration,
                 const void* target) {
    auto t = std::make_unique<Tweener<T>>(std::move(get), std::move(set), end, duration);
    t->target = target;
    return Tweens::Adopt(std::move(t));
}

TweenHandle MakeFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                      const void* target) {
    // Tweener passes its value by const reference, so the by-value setter is wrapped. The wrapper
    // itself is never empty, which is why the test for a missing setter has to be made inside it.
    std::function<void(const float&)> setter = [set = std::move(set)](const float& v) {
        if (set) set(v);
    };
    return Make<float>(std::move(get), std::move(setter), end, duration, target);
}

// Transform tweens write only while their transform lives.
TweenHandle OnTransform(Transform& tr, TweenHandle h) {
    h.SetTarget(&tr).SetLink(&tr);
    return h;
}

}  // namespace

TweenGuard::TweenGuard() { ++S().depth; }
// With Update at depth 1, a callback that kills by key goes to 2 and back to 1 without freeing
// anything; the tweens go when Update ends and depth reaches 0.
TweenGuard::~TweenGuard() {
    State& s = S();
    if (--s.depth == 0 && s.pending) Compact();
}

// A killed tween reads as null at once, though its memory may wait for Compact. After the slot is
// reused the generation gives it away: handle (3, 1) finds nothing once slot 3 is at generation 2.
Tween* Tweens::Resolve(uint32_t slot, uint32_t generation) {
    State& s = S();
    if (generation == 0 || slot >= s.slots.size()) return nullptr;
    Slot& sl = s.slots[slot];
    if (sl.generation != generation || !sl.tween || !sl.tween->IsActive()) return nullptr;
    return sl.tween.get();
}

// The tween must already be inactive, as Compact looks only at that. Without a guard it is freed
// before this returns, so the caller must not touch it afterwards.
void Tweens::Release(Tween&) {
    State& s = S();
    s.pending = true;
    if (s.depth == 0) Compact();
}

// Adding a slot may move the table, but each tween is held by pointer and keeps its address, so a
// callback can make tweens while Update is inside another one.
TweenHandle Tweens::Adopt(std::unique_ptr<Tween> tween) {
    State& s = S();
    uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    tween->slot_ = slot;
    // A sequence keeps the ease it was built with; the default goes to the other kinds.
    if (!dynamic_cast<Sequence*>(tween.get())) tween->ease = defaultEase;
    tween->autoKill = defaultAutoKill;
    s.slots[slot].tween = std::move(tween);
    s.order.push_back(slot);
    return TweenHandle(slot, s.slots[slot].generation);
}

TweenHandle Tweens::HandleOf(const Tween& tween) {
    State& s = S();
    // The address comparison gives an empty handle for a tween that was never adopted, whose slot_
    // may name a slot holding something else.
    if (tween.slot_ >= s.slots.size() || s.slots[tween.slot_].tween.get() != &tween) return {};
    return TweenHandle(tween.slot_, s.slots[tween.slot_].generation);
}

void Tweens::Update(float dt, float unscaledDt) {
    TweenGuard guard;
    State& s = S();
    const size_t n = s.order.size();  // tweens made by callbacks wait for the next update
    // Indexes are used because a callback may append to order and move its storage; the guard
    // keeps the first n entries in place.
    for (size_t i = 0; i < n; ++i) {
        Tween* t = s.slots[s.order[i]].tween.get();
        // Checked anew for each tween, since an earlier callback may have killed it. Tweens with a
        // parent are left out here and in the key calls below.
        if (!t || !t->IsActive() || t->parent_) continue;
        const float d = t->ignoreTimeScale ? unscaledDt : dt;
        // With dt 0 and unscaledDt 0.016, only the tweens that ignore the time scale move.
        if (d > 0.0f) t->Advance(d);
    }
}

// Shared by the key calls below. The count is of tweens matched, whether or not the call changed
// them, and tweens made by callbacks on the way are not visited.
template <class F>
int Tweens::ForEach(const TweenKey& key, F&& f) {
    TweenGuard guard;
    State& s = S();
    const size_t n = s.order.size();
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        Tween* t = s.slots[s.order[i]].tween.get();
        if (!t || !t->IsActive() || t->parent_ || !t->Matches(key)) continue;
        f(*t);
        ++count;
    }
    return count;
}

int Tweens::Play(const TweenKey& key) {
    return ForEach(key, [](Tween& t) { t.Play(); });
}
int Tweens::Pause(const TweenKey& key) {
    return ForEach(key, [](Tween& t) { t.Pause(); });
}
int Tweens::Restart(const TweenKey& key, bool includeDelay) {
    return ForEach(key, [&](Tween& t) { t.Restart(includeDelay); });
}
int Tweens::Rewind(const TweenKey& key, bool includeDelay) {
    return ForEach(key, [&](Tween& t) { t.Rewind(includeDelay); });
}
int Tweens::Complete(const TweenKey& key) {
    return ForEach(key, [](Tween& t) { t.Complete(); });
}
int Tweens::Kill(const TweenKey& key, bool complete) {
    return ForEach(key, [&](Tween& t) { t.Kill(complete); });
}
int Tweens::Goto(const TweenKey& key, float time, bool andPlay) {
    return ForEach(key, [&](Tween& t) { t.Goto(time, andPlay); });
}

// Only reads, so it needs no guard. Paused tweens count unless onlyPlaying is set.
bool Tweens::IsTweening(const TweenKey& key, bool onlyPlaying) {
    for (uint32_t slot : S().order) {
        const Tween* t = S().slots[slot].tween.get();
        if (t && t->IsActive() && !t->parent_ && t->Matches(key) && (!onlyPlaying || t->IsPlaying())) return true;
    }
    return false;
}

// Appends to out without clearing it, in creation order.
void Tweens::Find(const TweenKey& key, std::vector<TweenHandle>& out) {
    for (uint32_t slot : S().order) {
        const Tween* t = S().slots[slot].tween.get();
        if (t && t->IsActive() && !t->parent_ && t->Matches(key)) out.push_back(HandleOf(*t));
    }
}

// The count is fixed first, so tweens made by callbacks during the kill survive it.
void Tweens::KillAll(bool complete) {
    TweenGuard guard;
    State& s = S();
    const size_t n = s.order.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = s.slots[s.order[i]].tween.get();
        if (t && t->IsActive() && !t->parent_) t->Kill(complete);
    }
}

// Killed tweens still waiting for Compact are not counted.
int Tweens::Count() {
    int n = 0;
    for (uint32_t slot : S().order) {
        const Tween* t = S().slots[slot].tween.get();
        n += t && t->IsActive() && !t->parent_;
    }
    return n;
}

int Tweens::PlayingCount() {
    int n = 0;
    for (uint32_t slot : S().order) {
        const Tween* t = S().slots[slot].tween.get();
        n += t && t->IsPlaying() && !t->parent_;
    }
    return n;
}

// Destroys the tweens without going through Kill and whatever the guard depth is, so call it only
// when no tween call is running. The slots stay, because fresh ones would start again at
// generation 1 and an old handle could match a new tween.
void Tweens::Clear() {
    State& s = S();
    for (Slot& sl : s.slots) {
        if (sl.tween) ++sl.generation;
        sl.tween.reset();
    }
    s.freeSlots.clear();
    // Filled from the highest number down because Adopt takes from the back: three slots give 2,
    // 1, 0, and slot 0 is used first.
    for (uint32_t i = static_cast<uint32_t>(s.slots.size()); i-- > 0;) s.freeSlots.push_back(i);
    s.order.clear();
    s.pending = false;
}

Sequence* Tweens::AsSequence(const TweenHandle& h) { return dynamic_cast<Sequence*>(h.Get()); }

// --- makers ---

TweenHandle Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    // No target is set, so a caller that wants to find the tween by target must call SetTarget.
    return MakeFloat(std::move(get), std::move(set), end, duration, nullptr);
}
TweenHandle Tweens::To(std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& end,
                       float duration) {
    return Make<Vector3>(std::move(get), std::move(set), end, duration, nullptr);
}
TweenHandle Tweens::To(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
                       float duration) {
    return Make<Color>(std::move(get), std::move(set), end, duration, nullptr);
}
TweenHandle Tweens::Fade(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                         const void* target) {
    return MakeFloat(std::move(get), std::move(set), end, duration, target);
}
TweenHandle Tweens::ColorTo(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
                            float duration, const void* target) {
    return Make<Color>(std::move(get), std::move(set), end, duration, target);
}

TweenHandle Tweens::Move(Transform& t, const Vector3& end, float duration) {
    // The lambdas keep a Ref, so once the transform is gone a read gives zero and a write does
    // nothing. The getter runs when the tween leaves its delay, so a move made during the delay
    // shifts the start.
    Ref<Transform> r(&t);
    return OnTransform(t, Make<Vector3>([r] { return r ? r->position() : Vector3{}; },
                                        [r](const Vector3& v) {
                                            if (r) r->SetPosition(v);
                                        },
                                        end, duration, nullptr));
}

TweenHandle Tweens::LocalMove(Transform& t, const Vector3& end, float duration) {
    Ref<Transform> r(&t);
    return OnTransform(t, Make<Vector3>([r] { return r ? r->localPosition() : Vector3{}; },
                                        [r](const Vector3& v) {
                                            if (r) r->SetLocalPosition(v);
                                        },
                                        end, duration, nullptr));
}

TweenHandle Tweens::LocalMoveY(Transform& t, float end, float duration) {
    Ref<Transform> r(&t);
    return OnTransform(t, MakeFloat([r] { return r ? r->localPosition().y : 0.0f; },
                                    [r](float y) {
                                        if (!r) return;
                                        // The position is read again at each write, so x and z can
                                        // be moved by something else meanwhile: (1, 2, 3) with y 5
                                        // becomes (1, 5, 3).
                                        Vector3 p = r->localPosition();
                                        p.y = y;
                                        r->SetLocalPosition(p);
                                    },
                                    end, duration, nullptr));
}

TweenHandle Tweens::Scale(Transform& t, float end, float duration) {
    Ref<Transform> r(&t);
    // The start is taken from x alone and all three axes are written, so a scale of (2, 1, 1)
    // becomes uniform at the first write.
    return OnTransform(t, MakeFloat([r] { return r ? r->localScale().x : 1.0f; },
                                    [r](float s) {
                                        if (r) r->SetLocalScale(Vector3(s, s, s));
                                    },
                                    end, duration, nullptr));
}

TweenHandle Tweens::LocalRotate(Transform& t, const Vector3& endEuler, float duration) {
    Ref<Transform> r(&t);
    // Angles are blended as plain numbers, not along the shortest turn: a start read as 350 with
    // an end of 10 turns back through 340 degrees.
    return OnTransform(t, Make<Vector3>([r] { return r ? r->localEulerAngles() : Vector3{}; },
                                        [r](const Vector3& e) {
                                            if (r) r->SetLocalEulerAngles(e);
                                        },
                                        endEuler, duration, nullptr));
}

TweenHandle Tweens::Path(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type, bool local) {
    Ref<Transform> r(&t);
    // Reading and writing must use the same space, or the path would begin at a point given in the
    // other one.
    PathTweener::Getter get = [r, local] { return r ? (local ? r->localPosition() : r->position()) : Vector3{}; };
    PathTweener::Setter set = [r, local](const Vector3& v) {
        if (!r) return;
        if (local)
            r->SetLocalPosition(v);
        else
            r->SetPosition(v);
    };
    return OnTransform(
        t, Adopt(std::make_unique<PathTweener>(std::move(get), std::move(set), std::move(waypoints), type, duration)));
}

TweenHandle Tweens::NewSequence() { return Adopt(std::make_unique<Sequence>()); }

// --- handle ---

Tween* TweenHandle::Get() const { return Tweens::Resolve(slot_, generation_); }

// Runs expr on a live tween, then returns the handle, so it has to be the last thing in a setter.
// Several statements may be given, but a comma outside parentheses would split the argument.
#define ZB_TWEEN_SET(expr)  \
    if (Tween* t = Get()) { \
        expr;               \
    }                       \
    return *this

TweenHandle& TweenHandle::SetEase(Ease e) { ZB_TWEEN_SET(t->ease = e); }
TweenHandle& TweenHandle::SetEase(const AnimationCurve& c) { ZB_TWEEN_SET(t->ease = Ease::Custom; t->curve = c); }
TweenHandle& TweenHandle::SetOvershoot(float o) { ZB_TWEEN_SET(t->overshoot = o); }
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) { ZB_TWEEN_SET(t->loops = loops; t->loopType = type); }
// Negative delays become 0.
TweenHandle& TweenHandle::SetDelay(float s) { ZB_TWEEN_SET(t->delay = s > 0.0f ? s : 0.0f); }
TweenHandle& TweenHandle::SetId(std::string id) { ZB_TWEEN_SET(t->stringId = std::move(id)); }
// The flag is needed because 0 is a valid id and could not mean "none".
TweenHandle& TweenHandle::SetId(int id) { ZB_TWEEN_SET(t->intId = id; t->hasIntId = true); }
TweenHandle& TweenHandle::SetTarget(const void* target) { ZB_TWEEN_SET(t->target = target); }
TweenHandle& TweenHandle::SetLink(const Object* o) { ZB_TWEEN_SET(t->SetLink(o)); }
TweenHandle& TweenHandle::SetAutoKill(bool a) { ZB_TWEEN_SET(t->autoKill = a); }
TweenHandle& TweenHandle::SetUpdate(bool ignore) { ZB_TWEEN_SET(t->ignoreTimeScale = ignore); }
TweenHandle& TweenHandle::SetTimeScale(float s) { ZB_TWEEN_SET(t->timeScale = s); }
// The flag belongs to each Tweener type, not to Tween, so the three value types are tried in turn
// and other kinds are left alone. Set it before the tween starts: from 2 with an end of 3, it ends
// at 5 instead of 3.
TweenHandle& TweenHandle::SetRelative(bool relative) {
    ZB_TWEEN_SET(if (auto* f = dynamic_cast<Tweener<float>*>(t)) f->relative = relative;
                 else if (auto* v = dynamic_cast<Tweener<Vector3>*>(t)) v->relative = relative;
                 else if (auto* c = dynamic_cast<Tweener<Color>*>(t)) c->relative = relative);
}
// Each of these setters replaces the earlier callback. On a TweenComponent's tween, that cuts off
// the event list EnsureTween connected for the same event.
TweenHandle& TweenHandle::OnStart(Tween::Callback c) { ZB_TWEEN_SET(t->onStart = std::move(c)); }
TweenHandle& TweenHandle::OnPlay(Tween::Callback c) { ZB_TWEEN_SET(t->onPlay = std::move(c)); }
TweenHandle& TweenHandle::OnPause(Tween::Callback c) { ZB_TWEEN_SET(t->onPause = std::move(c)); }
TweenHandle& TweenHandle::OnUpdate(Tween::Callback c) { ZB_TWEEN_SET(t->onUpdate = std::move(c)); }
TweenHandle& TweenHandle::OnStepComplete(Tween::Callback c) { ZB_TWEEN_SET(t->onStepComplete = std::move(c)); }
TweenHandle& TweenHandle::OnComplete(Tween::Callback c) { ZB_TWEEN_SET(t->onComplete = std::move(c)); }
TweenHandle& TweenHandle::OnRewind(Tween::Callback c) { ZB_TWEEN_SET(t->onRewind = std::move(c)); }
TweenHandle& TweenHandle::OnKill(Tween::Callback c) { ZB_TWEEN_SET(t->onKill = std::move(c)); }

#undef ZB_TWEEN_SET

}  // namespace engine::tween

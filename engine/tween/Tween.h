#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

// How a tween with several loops goes on at the end of each: from the start
// again, back the way it came, or from where it ended, adding the same change
// again.
enum class LoopType : int32_t { Restart = 0, Yoyo = 1, Incremental = 2 };

class Sequence;

// What a query of the manager names: an id (string or integer) or a target.
class TweenKey {
public:
    TweenKey(const char* id) : kind_(Kind::String), string_(id ? id : "") {}
    TweenKey(std::string id) : kind_(Kind::String), string_(std::move(id)) {}
    TweenKey(std::string_view id) : kind_(Kind::String), string_(id) {}
    TweenKey(int id) : kind_(Kind::Int), int_(id) {}
    TweenKey(const Object* target) : kind_(Kind::Target), target_(target) {}
    static TweenKey Target(const void* target) {
        TweenKey k(0);
        k.kind_ = Kind::Target;
        k.target_ = target;
        return k;
    }

private:
    friend class Tween;
    enum class Kind { String, Int, Target };
    Kind kind_;
    std::string string_;
    int64_t int_ = 0;
    const void* target_ = nullptr;
};

// One tween: a timeline of `duration` seconds played `loops` times after
// `delay`, which writes values (Tweener) or drives other tweens (Sequence).
// Owned by the manager (Tweens); code holds a TweenHandle. Time moves only in
// Tweens::Update.
class Tween {
public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings (change them before the tween starts; loops and ease may
    // change later) ---
    float delay = 0.0f;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    AnimationCurve curve;  // read when ease is Custom, over time 0..1
    float overshoot = kDefaultOvershoot;
    bool autoKill = true;          // killed once complete
    bool ignoreTimeScale = false;  // moved by the unscaled time of Tweens::Update
    float timeScale = 1.0f;
    std::string stringId;
    int64_t intId = 0;
    bool hasIntId = false;
    const void* target = nullptr;  // what "is tweening" by target compares against

    Callback onStart, onPlay, onPause, onUpdate, onStepComplete, onComplete, onRewind, onKill;

    // --- control ---
    void Play();
    void Pause();
    void TogglePause() { playing_ ? Pause() : Play(); }
    // Back to the start (values included) and playing; the start values caught at
    // the first start are kept.
    void Restart(bool includeDelay = true);
    // Back to the start, paused.
    void Rewind(bool includeDelay = true);
    // To the end of the last loop; OnComplete, then killed when autoKill. Endless
    // tweens go to the end of their current loop and stay.
    void Complete();
    void Kill(bool complete = false);
    // Jumps to a time (seconds after the delay, loops included) without raising
    // the callbacks on the way; OnComplete when it lands on the end.
    void Goto(float time, bool andPlay = false);
    void GotoProgress(float progress, bool andPlay = false) { Goto(progress * Duration(true), andPlay); }

    // --- state ---
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool HasStarted() const { return started_; }
    bool IsInSequence() const { return parent_ != nullptr; }
    // One loop, or every loop (infinite for endless tweens); the delay is not in
    // it.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedProgress() const;  // of the current loop, 0..1
    int CompletedLoops() const { return completedLoops_; }
    bool Matches(const TweenKey& key) const;

    // Kills the tween when this object dies, before it writes again.
    void SetLink(const Object* object) {
        link_ = const_cast<Object*>(object);
        hasLink_ = object != nullptr;
    }

protected:
    Tween() = default;
    // Catches the start values, the first time the tween leaves its delay.
    virtual void Startup() {}
    // Shows the timeline at `position` seconds of loop `loopIndex`. jump: a move
    // that raises no callbacks of what it drives.
    virtual void ApplyAt(float position, int loopIndex, bool jump) = 0;
    // The timeline went back to 0 (rewind, restart).
    virtual void OnRewound() {}
    virtual void OnKilled() {}
    float duration_ = 0.0f;

private:
    friend class Tweens;
    friend class Sequence;
    void Advance(float dt);
    // Sequences move their tweens by time on their own timeline (delay included).
    bool Seek(float time,
              bool fireCallbacks);  // true when it just reached its end
    bool LinkDead() const;
    void Raise(const Callback& c) {
        if (c && !killed_) c();
    }
    void FinishCompletion();
    // The first time it leaves its delay: start values caught, onStart raised when fire.
    // False when that callback killed it.
    bool StartOnce(bool fire = true);

    uint32_t slot_ = 0;
    Sequence* parent_ = nullptr;
    float delayElapsed_ = 0.0f;
    float position_ = 0.0f;  // seconds into the current loop
    int completedLoops_ = 0;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool hasLink_ = false;
    Ref<Object> link_;
};

}  // namespace engine::tween

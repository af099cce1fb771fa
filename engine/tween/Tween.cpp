/*
 * Keeps a tween's clock and state flags and decides when its callbacks run. Advance adds frame
 * time and walks through every loop end it passes, while Seek computes loop and position directly
 * from an absolute time; both start the tween through StartOnce and show the result through
 * ApplyAt. Callbacks may kill the tween, so killed_ is tested again after the steps that can run
 * them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/TweenGuard.h"

namespace engine::tween {

namespace {
int LoopCount(int loops) { return loops < 0 ? -1 : std::max(loops, 1); }
}  // namespace

bool Tween::Matches(const TweenKey& key) const {
    switch (key.kind_) {
        case TweenKey::Kind::String:
            return !stringId.empty() && stringId == key.string_;
        case TweenKey::Kind::Int:
            // hasIntId is needed because 0 is a valid integer id.
            return hasIntId && intId == key.int_;
        case TweenKey::Kind::Target:
            return target != nullptr && target == key.target_;
    }
    return false;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    const int n = LoopCount(loops);
    return n < 0 ? std::numeric_limits<float>::infinity() : duration_ * static_cast<float>(n);
}

float Tween::Elapsed(bool includeLoops) const {
    // A complete tween holds both the full loop count and a full position_, so the sum below would
    // count a loop too many: 3 loops of 2 s would read 8 instead of 6.
    if (complete_) return includeLoops ? Duration(true) : duration_;
    return includeLoops ? static_cast<float>(completedLoops_) * duration_ + position_ : position_;
}

float Tween::ElapsedProgress() const {
    if (complete_) return 1.0f;
    return duration_ > 0.0f ? position_ / duration_ : 0.0f;
}

bool Tween::LinkDead() const { return hasLink_ && !link_.Get(); }

void Tween::Play() {
    TweenGuard guard;
    if (killed_ || playing_) return;
    playing_ = true;
    Raise(onPlay);
}

void Tween::Pause() {
    TweenGuard guard;
    if (killed_ || !playing_) return;
    playing_ = false;
    Raise(onPause);
}

void Tween::Rewind(bool includeDelay) {
    TweenGuard guard;
    if (killed_) return;
    playing_ = false;
    // Read before the fields are cleared, so rewinding a tween already at its start raises no
    // onRewind.
    const bool atStart =
        position_ == 0.0f && completedLoops_ == 0 && !complete_ && (!includeDelay || delayElapsed_ == 0.0f);
    position_ = 0.0f;
    completedLoops_ = 0;
    complete_ = false;
    if (includeDelay) delayElapsed_ = 0.0f;
    // Before the first start there are no start values to show. started_ stays set, so a replay
    // does not catch them again.
    if (started_ && !LinkDead()) ApplyAt(0.0f, 0, true);
    OnRewound();
    if (!atStart) Raise(onRewind);
}

void Tween::Restart(bool includeDelay) {
    TweenGuard guard;
    if (killed_) return;
    Rewind(includeDelay);
    // onRewind may have killed it.
    if (killed_) return;
    playing_ = true;
}

void Tween::Complete() {
    TweenGuard guard;
    if (killed_ || complete_) return;
    delayElapsed_ = delay;
    if (!StartOnce()) return;
    const int n = LoopCount(loops);
    // An endless tween never sets complete_ here, so neither onComplete nor autoKill follows.
    if (n < 0) {
        position_ = duration_;
        ApplyAt(duration_, completedLoops_, true);
        Raise(onUpdate);
        return;
    }
    completedLoops_ = n;
    position_ = duration_;
    // Loop indexes count from 0: after 3 loops completedLoops_ is 3 but the loop shown is 2.
    ApplyAt(duration_, n - 1, true);
    if (killed_) return;
    complete_ = true;  // set before the callbacks: one that completes it again
                       // does nothing
    Raise(onUpdate);
    FinishCompletion();
}

void Tween::Kill(bool complete) {
    TweenGuard guard;
    if (killed_) return;
    if (complete && !complete_) {
        Complete();
        if (killed_) return;
    }
    // Set first, so a Kill from inside the callbacks returns at once. onKill is then called
    // directly, because Raise is silent on a killed tween.
    killed_ = true;
    OnKilled();
    if (onKill) onKill();
    Tweens::Release(*this);
}

void Tween::Goto(float time, bool andPlay) {
    TweenGuard guard;
    if (killed_) return;
    delayElapsed_ = delay;
    playing_ = andPlay;
    // Seek counts the delay in its time, so it is added here. The silent seek also uses up the
    // first start: onStart is not raised then or later.
    if (Seek(delay + std::max(time, 0.0f), false)) FinishCompletion();
}

bool Tween::StartOnce(bool fire) {
    if (!started_) {
        started_ = true;
        Startup();
        if (fire) Raise(onStart);
    }
    return !killed_;
}

void Tween::FinishCompletion() {
    complete_ = true;
    if (!killed_) Raise(onComplete);
    if (!killed_ && autoKill && !parent_) Kill();
}

void Tween::Advance(float dt) {
    if (killed_ || !playing_ || complete_) return;
    if (LinkDead()) {
        Kill();
        return;
    }
    dt *= timeScale;
    if (delayElapsed_ < delay) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay) return;
        // Time beyond the delay goes into the first loop: delay 1, 0.9 elapsed and dt 0.25 leave
        // 0.15.
        dt = delayElapsed_ - delay;
        delayElapsed_ = delay;
    }
    if (!StartOnce()) return;
    const int n = LoopCount(loops);
    position_ += dt;
    // One step may cross several ends: with duration 1, 3 loops and position 2.5, loops 0 and 1
    // are shown at their ends, then loop 2 at 0.5.
    for (;;) {
        if (duration_ > 0.0f && position_ < duration_) break;
        // This loop ends here: show its end, so sequences see everything on it.
        ApplyAt(duration_, completedLoops_, false);
        if (killed_) return;
        if (n >= 0 && completedLoops_ + 1 >= n) {
            completedLoops_ = n;
            position_ = duration_;
            complete_ = true;
            Raise(onUpdate);
            Raise(onStepComplete);
            if (killed_) return;
            FinishCompletion();
            return;
        }
        Raise(onStepComplete);
        if (killed_) return;
        ++completedLoops_;
        if (duration_ <= 0.0f) {
            position_ = 0.0f;  // an endless tween of no length: one loop an update
            break;
        }
        position_ -= duration_;
    }
    ApplyAt(position_, completedLoops_, false);
    if (killed_) return;
    Raise(onUpdate);
}

bool Tween::Seek(float time, bool fire) {
    if (killed_) return false;
    if (time < delay && !started_) return false;  // not reached yet
    const float t = std::max(time - delay, 0.0f);
    if (!StartOnce(fire)) return false;
    const int n = LoopCount(loops);
    // A finite tween of no length is at its end as soon as its delay is over.
    const bool end = n > 0 && t >= duration_ * static_cast<float>(n);
    int index = 0;
    int completed = 0;
    float pos = 0.0f;
    if (end) {
        index = n - 1;
        completed = n;
        pos = duration_;
    } else if (duration_ > 0.0f) {
        // Delay 0.5, duration 2, 3 loops: time 5.5 gives t = 5, index 2 and pos 1. Time 6.5 gives
        // t = 6 and takes the end branch, since dividing would name a loop 3 that does not exist.
        index = static_cast<int>(std::floor(t / duration_));
        completed = index;
        pos = t - static_cast<float>(index) * duration_;
    }
    if (fire)
        for (int k = completedLoops_; k < completed && !killed_; ++k) Raise(onStepComplete);
    if (killed_) return false;
    completedLoops_ = completed;
    position_ = pos;
    if (LinkDead()) {
        Kill();
        return false;
    }
    ApplyAt(pos, index, !fire);
    if (killed_) return false;
    if (fire) Raise(onUpdate);
    const bool was = complete_;
    complete_ = end;
    // True only on arrival, so staying at the end does not complete it twice; seeking back clears
    // complete_ and lets it arrive again.
    return end && !was;
}

}  // namespace engine::tween

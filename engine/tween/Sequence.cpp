/*
 * Lays tweens and callbacks on one timeline and moves them from ApplyAt. Take and InsertCallback
 * fill the item list and stretch duration_ until the sequence starts. After that each ApplyAt
 * compares the new position with playhead_, seeks the tweens to their local time and runs the
 * callbacks crossed in between.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenGuard.h"

namespace engine::tween {

// Delay 0.5, duration 2 and 3 loops give 6.5; endless gives 2.5. The tween's own timeScale plays
// no part, here or in Seek.
float Sequence::ItemLength(const Item& item) const {
    const Tween* t = item.tween.Get();
    if (!t) return 0.0f;
    // An endless tween counts one loop: a sequence needs an end.
    const float body = t->loops < 0 ? t->Duration(false) : t->Duration(true);
    return t->delay + body;
}

bool Sequence::Take(float time, TweenHandle handle) {
    Tween* t = handle.Get();
    const char* why = nullptr;
    if (!t)
        why = "the tween is gone";
    else if (t == this)
        why = "a sequence cannot hold itself";
    else if (t->parent_)
        why = "the tween is already in a sequence";
    else if (t->HasStarted())
        why = "the tween has already started";
    else if (HasStarted())
        why = "the sequence has already started";
    if (why) {
        Log::Warning(std::string("[Tweens] Sequence: cannot add a tween: ") + why);
        return false;
    }
    // With a parent set, FinishCompletion skips autoKill, so the tween survives to be shown again
    // on later loops or after a rewind.
    t->parent_ = this;
    t->playing_ = true;
    if (t->loops < 0) Log::Warning("[Tweens] Sequence: an endless tween plays one loop in a sequence");
    items_.push_back({time, handle, {}});
    lastStart_ = time;
    // Measured once, here: changing the tween's delay or loops later does not move the sequence's
    // end.
    duration_ = std::max(duration_, time + ItemLength(items_.back()));
    return true;
}

bool Sequence::Append(TweenHandle tween) { return Take(duration_, tween); }
// Intervals and callbacks leave lastStart_ alone, so a Join after AppendInterval still starts with
// the previous tween.
bool Sequence::Join(TweenHandle tween) { return Take(lastStart_, tween); }
bool Sequence::Insert(float time, TweenHandle tween) { return Take(std::max(time, 0.0f), tween); }

void Sequence::AppendInterval(float seconds) {
    if (!HasStarted() && seconds > 0.0f) duration_ += seconds;
}

void Sequence::AppendCallback(Callback callback) { InsertCallback(duration_, std::move(callback)); }

void Sequence::InsertCallback(float time, Callback callback) {
    if (HasStarted() || !callback) return;
    time = std::max(time, 0.0f);
    items_.push_back({time, {}, std::move(callback)});
    duration_ = std::max(duration_, time);
}

void Sequence::ApplyAt(float position, int loopIndex, bool jump) {
    const bool backwardsLoop = loopType == LoopType::Yoyo && (loopIndex & 1);
    // Odd Yoyo loops run mirrored: with duration 4, position 1 of loop 1 is p = 3.
    const float p = backwardsLoop ? duration_ - position : position;
    if (loopIndex != lastLoop_) {
        if (loopType != LoopType::Yoyo) {
            // A new pass from the start: every tween back to its start, the latest
            // first so the earliest one's start is what stays on a shared target.
            for (auto it = items_.rbegin(); it != items_.rend(); ++it)
                if (Tween* c = it->tween.Get(); c && c->HasStarted()) {
                    c->Seek(0.0f, false);
                    if (IsActive() == false) return;
                }
            playhead_ = -1.0f;
        }
        lastLoop_ = loopIndex;
    }
    const bool forward = p >= playhead_;
    const float from = playhead_;
    auto visit = [&](const Item& item) {
        if (item.callback) {
            // The span is open at the old playhead and closed at the new one, so a callback at 2
            // fires on the step 1 to 2 and not again on 2 to 3.
            const bool crossed =
                forward ? (from < item.start && item.start <= p) : (p <= item.start && item.start < from);
            if (crossed && !jump) item.callback();
            return;
        }
        Tween* c = item.tween.Get();
        if (!c) return;
        const float local = p - item.start;
        // Seeking a tween that has not started would catch its start values too early. One already
        // started is sought even before its start, which puts it back to its first value.
        if (local < 0.0f && !c->HasStarted()) return;                         // not reached yet
        if (forward && c->IsComplete() && local >= ItemLength(item)) return;  // stays at its end
        // Seek raises no onComplete itself; it returns true only when the tween has just reached
        // its end.
        if (c->Seek(local, !jump) && !jump) c->Raise(c->onComplete);
    };
    // A callback may kill the sequence (and so every tween in it): stop at once
    // then.
    if (forward) {
        for (size_t i = 0; i < items_.size() && IsActive(); ++i) visit(items_[i]);
    } else {
        for (size_t i = items_.size(); i-- > 0 && IsActive();) visit(items_[i]);
    }
    playhead_ = p;
}

void Sequence::OnRewound() {
    // Rewind calls this after ApplyAt has left the playhead at 0; -1 lets callbacks at time 0 be
    // crossed again.
    playhead_ = -1.0f;
    lastLoop_ = 0;
}

void Sequence::OnKilled() {
    for (const Item& item : items_)
        if (Tween* c = item.tween.Get()) c->Kill();
}

}  // namespace engine::tween

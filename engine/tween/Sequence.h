#pragma once

#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine::tween {

// A timeline of tweens and callbacks. The tweens put in it belong to it from
// then on: the manager neither moves nor finds them by themselves, and they die
// with it. A tween starts (catches its start values) when the sequence first
// reaches it, so a tween appended after another on the same target goes on from
// where that one ended.
class Sequence : public Tween {
public:
    Sequence() { ease = Ease::Linear; }

    // Each returns false, with a warning, for a tween it cannot take (dead,
    // started, already in a sequence, the sequence itself, or a sequence already
    // started).
    bool Append(TweenHandle tween);
    // At the start of the last tween appended or inserted.
    bool Join(TweenHandle tween);
    bool Insert(float time, TweenHandle tween);
    void AppendInterval(float seconds);
    void AppendCallback(Callback callback);
    void InsertCallback(float time, Callback callback);

protected:
    void ApplyAt(float position, int loopIndex, bool jump) override;
    void OnRewound() override;
    void OnKilled() override;

private:
    struct Item {
        float start = 0.0f;
        TweenHandle tween;  // empty for a callback
        Callback callback;
    };
    bool Take(float time, TweenHandle tween);
    float ItemLength(const Item& item) const;

    std::vector<Item> items_;
    float lastStart_ = 0.0f;
    float playhead_ = -1.0f;  // where the timeline was last shown; -1 before its first show
    int lastLoop_ = 0;
};

}  // namespace engine::tween

#pragma once

#include <functional>
#include <optional>

#include "engine/tween/Tween.h"

namespace engine::tween {

// A tween of one value through a getter and a setter: float, Vector3 or Color
// (anything with +, - and * float). The start is read from the getter when the
// tween first leaves its delay, unless it was given.
template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Tweener(Getter get, Setter set, const T& end, float duration)
        : get_(std::move(get)), set_(std::move(set)), endArg_(end) {
        duration_ = duration > 0.0f ? duration : 0.0f;
    }

    // Starts from this value instead of the current one, written at once.
    void SetFrom(const T& from) {
        from_ = from;
        if (set_) set_(from);
    }
    // The end is an offset from the start.
    bool relative = false;
    // Plays from the end value to the current one.
    bool isFrom = false;

    T StartValue() const { return start_; }
    // The value it ends at, once started; before that, the end it was given.
    T EndValue() const { return started() ? end_ : endArg_; }
    // A new end; a started tween keeps its start and goes on towards the new end.
    void ChangeEndValue(const T& end) {
        endArg_ = end;
        if (started()) end_ = relative ? start_ + end : end;
    }
    // Value at an eased progress of loop loopIndex (incremental loops add their
    // change).
    virtual T ValueAt(float eased, int loopIndex) const {
        const T change = end_ - start_;
        T base = start_;
        if (loopType == LoopType::Incremental) base = base + change * static_cast<float>(loopIndex);
        return base + change * eased;
    }

protected:
    bool started() const { return HasStarted(); }
    void Startup() override {
        const T current = from_ ? *from_ : (get_ ? get_() : T{});
        if (isFrom) {
            start_ = relative ? current + endArg_ : endArg_;
            end_ = current;
        } else {
            start_ = current;
            end_ = relative ? current + endArg_ : endArg_;
        }
    }
    void ApplyAt(float position, int loopIndex, bool) override {
        float t = duration_ > 0.0f ? position / duration_ : 1.0f;
        if (loopType == LoopType::Yoyo && (loopIndex & 1)) t = 1.0f - t;
        const float eased = ease == Ease::Custom ? curve.Evaluate(t) : Evaluate(ease, t, overshoot);
        if (set_) set_(ValueAt(eased, loopIndex));
    }

    Getter get_;
    Setter set_;
    T endArg_;
    std::optional<T> from_;
    T start_{};
    T end_{};
};

}  // namespace engine::tween

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

template <class T>
class Tweener;

// A checked reference to a tween. It reads as empty once the tween is killed
// (its slot may then hold another tween), so holding one past a kill is safe.
// The setters return the handle for chaining and do nothing on an empty one.
class TweenHandle {
public:
    TweenHandle() = default;

    Tween* Get() const;
    Tween* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const TweenHandle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetEase(const AnimationCurve& curve);
    TweenHandle& SetOvershoot(float overshoot);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetId(std::string id);
    TweenHandle& SetId(int id);
    TweenHandle& SetTarget(const void* target);
    TweenHandle& SetLink(const Object* object);
    TweenHandle& SetAutoKill(bool autoKill);
    // true: moved by the unscaled time given to Tweens::Update.
    TweenHandle& SetUpdate(bool ignoreTimeScale);
    TweenHandle& SetTimeScale(float scale);
    // Value tweens only: the end is an offset from the start.
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& OnStart(Tween::Callback c);
    TweenHandle& OnPlay(Tween::Callback c);
    TweenHandle& OnPause(Tween::Callback c);
    TweenHandle& OnUpdate(Tween::Callback c);
    TweenHandle& OnStepComplete(Tween::Callback c);
    TweenHandle& OnComplete(Tween::Callback c);
    TweenHandle& OnRewind(Tween::Callback c);
    TweenHandle& OnKill(Tween::Callback c);

    void Play() const {
        if (Tween* t = Get()) t->Play();
    }
    void Pause() const {
        if (Tween* t = Get()) t->Pause();
    }
    void Restart(bool includeDelay = true) const {
        if (Tween* t = Get()) t->Restart(includeDelay);
    }
    void Rewind(bool includeDelay = true) const {
        if (Tween* t = Get()) t->Rewind(includeDelay);
    }
    void Complete() const {
        if (Tween* t = Get()) t->Complete();
    }
    void Kill(bool complete = false) const {
        if (Tween* t = Get()) t->Kill(complete);
    }
    void Goto(float time, bool andPlay = false) const {
        if (Tween* t = Get()) t->Goto(time, andPlay);
    }
    bool IsPlaying() const {
        const Tween* t = Get();
        return t && t->IsPlaying();
    }
    bool IsComplete() const {
        const Tween* t = Get();
        return t && t->IsComplete();
    }
    float Duration(bool includeLoops = true) const {
        const Tween* t = Get();
        return t ? t->Duration(includeLoops) : 0.0f;
    }
    float Delay() const {
        const Tween* t = Get();
        return t ? t->delay : 0.0f;
    }
    float Elapsed(bool includeLoops = true) const {
        const Tween* t = Get();
        return t ? t->Elapsed(includeLoops) : 0.0f;
    }

    // The value tween's end (its given end before it starts); empty for another
    // kind.
    template <class T>
    std::optional<T> EndValue() const;

private:
    friend class Tweens;
    TweenHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0: never a tween
};

}  // namespace engine::tween

#include "engine/tween/Tweener.h"

namespace engine::tween {
template <class T>
std::optional<T> TweenHandle::EndValue() const {
    if (auto* t = dynamic_cast<Tweener<T>*>(Get())) return t->EndValue();
    return std::nullopt;
}
}  // namespace engine::tween

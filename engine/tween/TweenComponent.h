#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/TypeName.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine::tween {

// A tween described in scene data. Its tween is made when the object first goes
// live (or at the first call, for objects that never do), plays at once when
// autoPlay is set, and dies with the component. It keeps its tween when
// complete unless autoKill is set, so it can be restarted, rewound and played
// again; calls after a kill make a new one.
class TweenComponent : public Script {
    ZB_TYPE(TweenComponent, Script)
public:
    // Shared by the tweens the game plays together. Not "id": that key names the
    // component in its file.
    std::string tweenId;
    Ref<GameObject> target;  // data key "target"; empty: this object
    float duration = 1.0f;   // seconds per loop
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;  // Custom reads easeCurve over 0..1
    AnimationCurve easeCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    bool autoKill = false;
    bool ignoreTimeScale = false;  // moves with the unscaled time (per frame in a level)
    bool isRelative = false;
    bool isFrom = false;  // plays from the end value back to where the target is
    EventList onStart, onUpdate, onStepComplete, onComplete, onRewind;

    void Fields(FieldVisitor& v) override;
    void Validate(ValidationContext& ctx) override;

    void Play();
    void Pause();
    void TogglePause();
    void Restart();
    void Rewind();
    void Complete();
    void Kill();
    void Goto(float time, bool andPlay = false);
    void GotoProgress(float progress) { Goto(progress * Duration(), false); }
    // Ids of this component's kind (events bind these with a string argument).
    void PlayById(std::string tweenId);
    void RestartById(std::string tweenId);
    void PauseById(std::string tweenId);
    void RewindById(std::string tweenId);

    bool IsPlaying() const { return tween_.IsPlaying(); }
    bool IsComplete() const { return tween_.IsComplete(); }
    // Every loop, delay not included.
    float Duration() const {
        return tween_ ? tween_.Duration(true) : duration * static_cast<float>(loops < 1 ? 1 : loops);
    }
    float Delay() const { return delay; }
    TweenHandle tween() const { return tween_; }
    // Makes the tween now if there is none (paused unless autoPlay); the handle.
    TweenHandle EnsureTween();
    // A new tween from the settings as they are now (code that changed them after
    // waking).
    TweenHandle Rebuild() {
        tween_.Kill();
        tween_ = {};
        return EnsureTween();
    }

    // Live components with that id, in the order they were made.
    static void Find(std::string_view tweenId, std::vector<TweenComponent*>& out);
    static const std::vector<TweenComponent*>& All();

    ~TweenComponent() override;

protected:
    TweenComponent() = default;
    void Awake() override;
    void OnDestroy() override;
    // The kind's tween; empty when the target cannot take it (the reason is
    // logged).
    virtual TweenHandle Build(GameObject& targetObject) = 0;

private:
    void Register();
    TweenHandle tween_;
    bool registered_ = false;
};

}  // namespace engine::tween

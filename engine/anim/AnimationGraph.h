#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// One layer of a graph. Layers pose in index order: a normal layer replaces what the layers below gave (by its weight,
// only on the bones of its mask when it has one), an additive one adds its clips' change from their first frame.
struct AnimationLayer {
    float weight = 1.0f;
    float targetWeight = 1.0f;
    float fadeRate = 0.0f;
    bool additive = false;
    // Playing on a layer that shows nothing fades the layer in (players); an animator keeps the weights it was given.
    bool fadeInOnPlay = true;
    // Bone paths under the root ("Hips/Spine"); each covers its subtree. Empty: every bone.
    std::vector<std::string> mask;

    void SetWeight(float w) {
        weight = targetWeight = w;
        fadeRate = 0.0f;
    }
    // To the target over the duration (at once when it is 0 or less).
    void StartFade(float target, float duration);
    bool IsFading() const { return fadeRate > 0.0f && weight != targetWeight; }
};

// The playback core shared by AnimationPlayer and Animator: layers of states, fades, time, events, and the blended pose
// written to the transforms under a root. Advancing moves time and fires callbacks only; the transforms change only in
// Pose.
class AnimationGraph {
public:
    static constexpr int kBaseLayer = 0;

    AnimationGraph();
    ~AnimationGraph();
    AnimationGraph(const AnimationGraph&) = delete;
    AnimationGraph& operator=(const AnimationGraph&) = delete;

    void SetRoot(Transform* root);
    Transform* root() const;
    // Where events go that no callback took (the owning component sends them to its object).
    std::function<void(const AnimationEvent&)> eventFallback;
    // Names the graph in its warnings.
    const Object* logContext = nullptr;

    float speed = 1.0f;

    // Grows to the index on first use.
    AnimationLayer& layer(int index);
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // At once: full weight now, every other state of the layer stops. A state already playing keeps its time. A missing
    // clip logs once, calls onEnd at once and gives null.
    AnimationState* Play(std::string_view clip, int layer = kBaseLayer, AnimationCallback onEnd = {});
    AnimationState* Play(AnimationState* state, AnimationCallback onEnd = {});
    // With the transition's fade, mode, speed and start time.
    AnimationState* Play(const ClipTransition& transition, int layer = kBaseLayer, AnimationCallback onEnd = {});
    AnimationState* Play(const MixerTransition& transition, int layer = kBaseLayer, AnimationCallback onEnd = {});
    // An existing state with a fade.
    AnimationState* Play(AnimationState* state, float fadeDuration, FadeMode mode, AnimationCallback onEnd = {});
    // With the transition's fade, from time 0, at the speed that makes one pass take the duration. A duration of 0 or
    // less, or a missing clip, calls onEnd at once and gives null.
    AnimationState* PlayWithDuration(const ClipTransition& transition, float duration, int layer = kBaseLayer,
                                     AnimationCallback onEnd = {});

    // The state kept for a transition or clip on a layer, made on first use (null when the clip is missing); not
    // played.
    AnimationState* GetOrCreateState(const ClipTransition& transition, int layer = kBaseLayer);
    AnimationState* GetOrCreateState(const MixerTransition& transition, int layer = kBaseLayer);
    AnimationState* GetOrCreateState(std::string_view clip, int layer = kBaseLayer);
    // A new state every call (a locomotion change builds a fresh one).
    AnimationState* CreateState(const MixerTransition& transition, int layer = kBaseLayer);
    AnimationState* FindState(std::string_view clip, int layer = kBaseLayer) const;

    // The state last played on the layer, while it plays.
    AnimationState* currentState(int layer = kBaseLayer) const;
    // Whether any state with weight is still moving: looping, or a one-shot before its end.
    bool IsPlaying() const;
    void Stop();
    void StopLayer(int layer);
    void Stop(AnimationState* state);

    // Moves fades and times by dt x speed and fires the events and end callbacks passed.
    void Advance(float dt);
    // Writes the blended pose of every layer to the bones.
    void Pose();
    // Puts the bones back as they were when first bound.
    void RestorePose();
    // Drops every state (their owners' transitions change).
    void Clear();
    const AnimationLayer* FindLayer(int index) const {
        return index >= 0 && static_cast<size_t>(index) < layers_.size() ? &layers_[static_cast<size_t>(index)]
                                                                         : nullptr;
    }

    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

private:
    struct Slot {
        std::string path;
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale;
    };
    struct Pending {
        AnimationState* state;
        uint32_t generation;
        int event;  // index into the state's events, -1 the end
    };

    AnimationState* MakeState(int layer, std::vector<const AnimationClip*> clips, std::vector<float> thresholds,
                              std::string name, bool loop);
    AnimationState* Missing(std::string_view what, AnimationCallback& onEnd);
    void BeginPlay(AnimationState& state, AnimationCallback onEnd);
    void StopState(AnimationState& state);
    void StepState(AnimationState& state, float dt);
    void Dispatch();
    int SlotFor(const std::string& path);
    void Bind(AnimationState::Child& child);
    const std::vector<uint8_t>& MaskOf(int layer);

    Ref<Transform> root_;
    std::vector<AnimationLayer> layers_;
    std::vector<AnimationState*> current_;  // per layer
    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Slot> slots_;
    std::vector<Pending> pending_;
    // Pose scratch, one entry per slot.
    struct Accum {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        float wp, wr, ws;
    };
    std::vector<Accum> out_, layerAccum_;
    struct MaskCache {
        std::vector<std::string> mask;
        size_t slots = 0;
        std::vector<uint8_t> in;  // per slot
    };
    std::vector<MaskCache> maskCache_;  // per layer
    bool dispatching_ = false;
};

}  // namespace engine

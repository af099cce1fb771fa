#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationGraph.h"
#include "engine/core/Component.h"
#include "engine/serialize/TypeName.h"

namespace engine {

// Layered playback of clips and mixers on the transforms under its object (see AnimationGraph). Presentation only:
// AdvanceAll moves time with the game's frame clock and fires events and end callbacks, headless too; PoseAll writes
// the bones just before a render. A paused player moves only through Evaluate (a puppet that updates by hand).
//
// Layer 0 is the base; the game uses 1 as its masked action layer and 2 as additive.
class AnimationPlayer : public Behaviour {
    ZB_TYPE(AnimationPlayer, Behaviour)
public:
    static constexpr int kBaseLayer = 0;

    // Clips by full name; Play(name) also takes their short names ("walk").
    std::vector<std::string> clips;
    float speed = 1.0f;

    void Fields(FieldVisitor& v) override;

    // At once (no fade; the layer's other states stop). Name: full, or short from `clips`.
    AnimationState* Play(std::string_view clip, int layer = kBaseLayer, AnimationCallback onEnd = {});
    AnimationState* Play(AnimationState* state, AnimationCallback onEnd = {});
    // With the transition's fade, mode, speed and start time.
    AnimationState* Play(const ClipTransition& transition, int layer = kBaseLayer, AnimationCallback onEnd = {});
    AnimationState* Play(const MixerTransition& transition, int layer = kBaseLayer, AnimationCallback onEnd = {});
    AnimationState* Play(AnimationState* state, float fadeDuration, FadeMode mode = FadeMode::FixedSpeed,
                         AnimationCallback onEnd = {});
    // Speed = length / duration, from time 0.
    AnimationState* PlayWithDuration(const ClipTransition& transition, float duration, int layer = kBaseLayer,
                                     AnimationCallback onEnd = {});

    AnimationState* GetOrCreateState(const ClipTransition& t, int layer = kBaseLayer) {
        return graph_.GetOrCreateState(t, layer);
    }
    AnimationState* GetOrCreateState(const MixerTransition& t, int layer = kBaseLayer) {
        return graph_.GetOrCreateState(t, layer);
    }
    AnimationState* CreateState(const MixerTransition& t, int layer = kBaseLayer) {
        return graph_.CreateState(t, layer);
    }
    AnimationState* FindState(std::string_view clip, int layer = kBaseLayer) const;
    AnimationState* currentState(int layer = kBaseLayer) const { return graph_.currentState(layer); }

    AnimationLayer& layer(int index) { return graph_.layer(index); }
    int layerCount() const { return graph_.layerCount(); }
    float GetLayerWeight(int index) const;
    void SetLayerWeight(int index, float weight) { graph_.layer(index).SetWeight(weight); }
    void SetLayerMask(int index, std::vector<std::string> bonePaths) {
        graph_.layer(index).mask = std::move(bonePaths);
    }
    void SetLayerAdditive(int index, bool additive) { graph_.layer(index).additive = additive; }

    bool IsPlaying() const { return graph_.IsPlaying(); }
    void Stop() { graph_.Stop(); }
    void StopLayer(int index) { graph_.StopLayer(index); }
    void Stop(AnimationState* state) { graph_.Stop(state); }

    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool paused() const { return paused_; }
    // Moves time by dt x speed now, paused or not, and fires what it passes.
    void Evaluate(float dt);
    // Writes the pose to the bones now (a pose needed before the next render).
    void SampleNow();

    // A callback for an event name on every state; a state's own callback wins.
    void SetEventCallback(std::string_view name, AnimationCallback callback);

    AnimationGraph& graph() { return graph_; }

    static void AdvanceAll(float dt);
    static void PoseAll();

private:
    std::string Resolve(std::string_view name) const;
    void Prepare();

    AnimationGraph graph_;
    bool paused_ = false;
    bool prepared_ = false;
    std::vector<std::pair<std::string, AnimationCallback>> eventCallbacks_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"

namespace engine {

class AnimationClip;
class AnimationGraph;

using AnimationCallback = std::function<void()>;

// One playable thing on a layer of a graph: a clip, or a linear mixer of clips driven by one parameter. Owned by its
// graph and alive as long as it; the graph reuses it on every play.
//
// Time runs in normalised units (0 the start, 1 the end of one pass); a looping state wraps, a one-shot holds its last
// pose past 1. Events and the end callback fire once for every pass over them, in time order, also when one step jumps
// over several.
class AnimationState {
public:
    enum class Kind : uint8_t { Clip, Mixer };

    Kind kind() const { return kind_; }
    // The clip's resource name, or the mixer's first clip's.
    const std::string& name() const { return name_; }
    int layerIndex() const { return layer_; }
    bool loop() const { return loop_; }

    float speed = 1.0f;
    // Called at the end of every pass. Cleared by every play of the state, so the one who plays it sets it after; may
    // be replaced at any time, also from inside itself.
    AnimationCallback onEnd;

    float normalizedTime() const { return normalized_; }
    void SetNormalizedTime(float t);
    // Seconds into the current length; negative before a delayed start.
    float time() const { return normalized_ * length(); }
    void SetTime(float seconds);
    // Seconds of one pass (a mixer: its children's lengths by their weights).
    float length() const;
    // Seconds left until the end of this pass at the state's speed; 0 once a one-shot ended, infinite at speed 0.
    float remainingDuration() const;
    // speed, times the mixer's extrapolation.
    float effectiveSpeed() const;

    float weight() const { return weight_; }
    float targetWeight() const { return target_; }
    // Played and not stopped since (a one-shot past its end still counts: it holds its pose).
    bool isPlaying() const { return playing_; }
    // A one-shot past its end.
    bool hasEnded() const { return !loop_ && (speed >= 0.0f ? normalized_ >= 1.0f : normalized_ <= 0.0f); }

    // A callback for the named event, instead of the player's receivers; cleared by every play.
    void SetEventCallback(std::string_view name, AnimationCallback callback);
    // Normalised time of the first event of that name (the transition's, then the clip's); -1 none.
    float EventTime(std::string_view name) const;
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Mixers; a clip state has one child and ignores the parameter.
    float parameter() const { return parameter_; }
    void SetParameter(float value);
    int childCount() const { return static_cast<int>(children_.size()); }
    float MaxChildLength() const;
    const std::vector<float>& thresholds() const { return thresholds_; }
    bool extrapolateSpeed = true;

private:
    friend class AnimationGraph;

    struct Child {
        const AnimationClip* clip = nullptr;
        std::vector<int> slots;  // the graph's bone slot per channel, -1 none; filled when first posed
        bool bound = false;
        float weight = 0.0f;  // share of the state's weight
    };

    void UpdateChildWeights();

    Kind kind_ = Kind::Clip;
    std::string name_;
    int layer_ = 0;
    bool loop_ = true;
    std::vector<Child> children_;
    std::vector<float> thresholds_;
    float parameter_ = 0.0f;
    std::vector<AnimationEvent> events_;  // sorted by time
    std::vector<std::pair<std::string, AnimationCallback>> eventCallbacks_;

    float normalized_ = 0.0f;
    float weight_ = 0.0f;
    float target_ = 0.0f;
    float fadeRate_ = 0.0f;  // weight per second toward target_
    bool playing_ = false;
    bool fresh_ = false;         // the first step after a play includes its start time
    uint32_t generation_ = 0;    // moves on every play and stop: queued callbacks of an older one are dropped
    const void* key_ = nullptr;  // the transition it was made from, or null
    std::string keyName_;        // the clip name of a plain play
};

}  // namespace engine

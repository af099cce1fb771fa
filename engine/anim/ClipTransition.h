#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"

namespace engine {

class AnimationClip;

// How a fade shares out its time.
enum class FadeMode : uint8_t {
    FixedSpeed,     // weights move at 1 / fadeDuration a second: a state half in arrives in half the time
    FixedDuration,  // every weight arrives after fadeDuration, however far it has to go
    FromStart,      // as FixedDuration, and the state restarts at time 0 even when already playing
};

// How one clip is played: the fade into it, its speed and start, and its events. Components hold these as data; a
// player keeps one state per transition and layer.
struct ClipTransition {
    std::string clip;  // "Models/Caveman.gltf#walk"
    float fadeDuration = 0.25f;
    FadeMode fadeMode = FadeMode::FixedSpeed;
    float speed = 1.0f;
    float normalizedStartTime = -1.0f;   // below 0: a state already playing keeps its time
    std::vector<AnimationEvent> events;  // besides the clip's own

    void Fields(FieldVisitor& v);
    const AnimationClip* Resolve() const;
    // Whether it names a clip that exists; its model's clips need not be read for it.
    bool IsValid() const;
};

// A one-parameter linear blend of clips: child i has full weight at thresholds[i] (ascending), neighbours share it in
// between, the ends hold beyond the range.
struct MixerTransition {
    std::vector<std::string> clips;
    std::vector<float> thresholds;  // one per clip; missing ones count 0, 1, 2, ...
    float defaultParameter = 0.0f;
    // Past the last threshold, speed grows with parameter / last threshold (a run faster than the fastest clip).
    bool extrapolateSpeed = true;
    bool loop = true;
    float fadeDuration = 0.25f;
    FadeMode fadeMode = FadeMode::FixedSpeed;
    float speed = 1.0f;
    float normalizedStartTime = -1.0f;
    std::vector<AnimationEvent> events;  // on the mixer's normalised time, besides its first clip's own

    void Fields(FieldVisitor& v);
    // Whether at least one of its clips exists.
    bool IsValid() const;
    int childCount() const { return static_cast<int>(clips.size()); }
};

}  // namespace engine

#pragma once

#include <string_view>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/ClipTransition.h"
#include "engine/random/Random.h"

// Safe plays: a transition or clip that is not there never fails, its end callback runs at once
// and nothing is returned, so a caller waiting on the end goes on.
struct AnimationExtensions {
    // The generator of animation choices (start phases, variants): never the gameplay one.
    static engine::RandomStream& AnimRandom();

    static bool CustomIsValid(const engine::ClipTransition* transition);
    static bool CustomIsValid(const engine::MixerTransition* transition);

    // With the transition's fade; `time` in seconds when 0 or more.
    static engine::AnimationState* CustomPlay(engine::AnimationPlayer* player, const engine::ClipTransition& transition,
                                              float time, float speed, engine::AnimationCallback onEnd = {},
                                              int layer = engine::AnimationPlayer::kBaseLayer);
    static engine::AnimationState* CustomPlay(engine::AnimationPlayer* player,
                                              const engine::MixerTransition& transition, float time, float speed,
                                              engine::AnimationCallback onEnd = {},
                                              int layer = engine::AnimationPlayer::kBaseLayer);
    // A plain clip at once, from a normalised time.
    static engine::AnimationState* CustomPlayClip(engine::AnimationPlayer* player, std::string_view clip,
                                                  float normalizedTime, float speed,
                                                  engine::AnimationCallback onEnd = {});
    static engine::AnimationState* CustomPlayWithRandomTime(engine::AnimationPlayer* player,
                                                            const engine::ClipTransition& transition, float speed,
                                                            engine::AnimationCallback onEnd = {});
    // Stretched to forceDuration seconds; customLayer below 0 is the base layer.
    static engine::AnimationState* CustomPlayWithDuration(engine::AnimationPlayer* player,
                                                          const engine::ClipTransition& transition, float forceDuration,
                                                          engine::AnimationCallback onEnd, int customLayer = -1);
    // An existing state at once.
    static void PlayAnimPlayerState(engine::AnimationPlayer* player, engine::AnimationState* state, float time,
                                    float speed, engine::AnimationCallback onEnd = {});
    // Plays the clip, then the state that was current before it, from its start.
    static engine::AnimationState* PlayClipStateAndReturn(engine::AnimationPlayer* player,
                                                          const engine::ClipTransition& transition, float time,
                                                          float speed);
};

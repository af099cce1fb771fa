/*
 * Wraps the animation player's plays so that a caller's end callback runs even when nothing can be
 * played. Each play checks its input first; on failure it calls onEnd before returning null,
 * otherwise it stores onEnd on the new state. Callers must therefore be ready for the callback to
 * arrive inside the call itself, before they hold the returned state. The two CustomPlay overloads
 * share one template, and the random-time and return variants build on CustomPlay.
 */
#include "presentation/animation/AnimationExtensions.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

using engine::AnimationCallback;
using engine::AnimationPlayer;
using engine::AnimationState;

engine::RandomStream& AnimationExtensions::AnimRandom() {
    // The fixed seed makes the sequence of draws start the same in every run.
    static engine::RandomStream stream(0xa11e);
    return stream;
}

bool AnimationExtensions::CustomIsValid(const engine::ClipTransition* transition) {
    return transition && transition->IsValid();
}

bool AnimationExtensions::CustomIsValid(const engine::MixerTransition* transition) {
    return transition && transition->IsValid();
}

namespace {

void RunNow(const AnimationCallback& onEnd) {
    if (onEnd) onEnd();
}

void Finish(AnimationState* state, float time, float speed, AnimationCallback onEnd) {
    state->speed = speed;
    // A negative time is the callers' way to leave the state's time as Play set it; 0 explicitly
    // rewinds.
    if (time >= 0.0f) state->SetTime(time);
    state->onEnd = std::move(onEnd);
}

// A transition that cannot play still ends at once, so whoever waits on it goes on.
template <typename Transition>
AnimationState* PlayValid(AnimationPlayer* player, const Transition& transition, float time, float speed,
                          AnimationCallback onEnd, int layer) {
    AnimationState* state = player && AnimationExtensions::CustomIsValid(&transition) ? player->Play(transition, layer)
                                                                                      : nullptr;
    // onEnd is moved only on the success path, so it is still whole here and runs exactly once.
    if (!state) {
        RunNow(onEnd);
        return nullptr;
    }
    Finish(state, time, speed, std::move(onEnd));
    return state;
}

}  // namespace

AnimationState* AnimationExtensions::CustomPlay(AnimationPlayer* player, const engine::ClipTransition& transition,
                                                float time, float speed, AnimationCallback onEnd, int layer) {
    return PlayValid(player, transition, time, speed, std::move(onEnd), layer);
}

AnimationState* AnimationExtensions::CustomPlay(AnimationPlayer* player, const engine::MixerTransition& transition,
                                                float time, float speed, AnimationCallback onEnd, int layer) {
    return PlayValid(player, transition, time, speed, std::move(onEnd), layer);
}

AnimationState* AnimationExtensions::CustomPlayClip(AnimationPlayer* player, std::string_view clip,
                                                    float normalizedTime, float speed, AnimationCallback onEnd) {
    // The library is asked first, so a name it does not know never reaches the player.
    if (!player || clip.empty() || !engine::ClipLibrary::Find(clip)) {
        RunNow(onEnd);
        return nullptr;
    }
    AnimationState* state = player->Play(clip);
    if (!state) {
        RunNow(onEnd);
        return nullptr;
    }
    state->speed = speed;
    // Here the time is a fraction of the clip, not seconds: 0.5 starts halfway, and a negative
    // value leaves it alone.
    if (normalizedTime >= 0.0f) state->SetNormalizedTime(normalizedTime);
    state->onEnd = std::move(onEnd);
    return state;
}

AnimationState* AnimationExtensions::CustomPlayWithRandomTime(AnimationPlayer* player,
                                                              const engine::ClipTransition& transition, float speed,
                                                              AnimationCallback onEnd) {
    AnimationState* state = CustomPlay(player, transition, -1.0f, speed, std::move(onEnd));
    // The time can only be drawn now, as the length comes from the state. Crowds sharing a clip
    // fall out of step this way, and the end comes sooner: a 2 second clip started at 1.5 has 0.5
    // seconds left at speed 1. On failure onEnd has already run.
    if (state) state->SetTime(AnimRandom().Range(0.0f, state->length()));
    return state;
}

AnimationState* AnimationExtensions::CustomPlayWithDuration(AnimationPlayer* player,
                                                            const engine::ClipTransition& transition,
                                                            float forceDuration, AnimationCallback onEnd,
                                                            int customLayer) {
    // A duration of zero or less cannot be stretched to, so it counts as a failed play and ends at
    // once.
    if (!player || forceDuration <= 0.0f || !CustomIsValid(&transition)) {
        RunNow(onEnd);
        return nullptr;
    }
    const int layer = customLayer >= 0 ? customLayer : AnimationPlayer::kBaseLayer;
    // No speed is set afterwards, because it would undo the fit to forceDuration.
    AnimationState* state = player->PlayWithDuration(transition, forceDuration, layer);
    if (!state) {
        RunNow(onEnd);
        return nullptr;
    }
    state->onEnd = std::move(onEnd);
    return state;
}

void AnimationExtensions::PlayAnimPlayerState(AnimationPlayer* player, AnimationState* state, float time, float speed,
                                              AnimationCallback onEnd) {
    if (!player || !state || state->childCount() == 0) {
        RunNow(onEnd);
        return;
    }
    player->Play(state);
    Finish(state, time, speed, std::move(onEnd));
}

AnimationState* AnimationExtensions::PlayClipStateAndReturn(AnimationPlayer* player,
                                                            const engine::ClipTransition& transition, float time,
                                                            float speed) {
    // Read before the new play, which replaces the current state. When nothing was playing it is
    // null, and the return then does nothing.
    AnimationState* previous = player ? player->currentState() : nullptr;
    // The callback holds a Ref rather than the raw pointer, so it can tell that the player is gone
    // and skip the return.
    engine::Ref<AnimationPlayer> guard(player);
    // If the transition cannot play, this callback runs at once: the previous state restarts from
    // 0 and the caller gets null.
    return CustomPlay(player, transition, time, speed, [guard, previous] {
        if (AnimationPlayer* p = guard.Get()) PlayAnimPlayerState(p, previous, 0.0f, 1.0f);
    });
}

/*
 * Starts, pauses and resumes clips for the looks, accepting a missing player so that callers need
 * no check.
 */
#include "level_objects/ZBSpookLooks.h"

#include <utility>

void PlaySpookClipAt(engine::AnimationPlayer* player, const engine::ClipTransition& clip, float normalizedTime,
                     engine::AnimationCallback onEnd) {
    if (!player || !clip.IsValid()) {
        if (onEnd) onEnd();
        return;
    }
    // A copy is adjusted, so the caller's clip keeps its own speed and start time.
    engine::ClipTransition at = clip;
    at.speed = 1.0f;
    at.normalizedStartTime = normalizedTime;
    player->Play(at, engine::AnimationPlayer::kBaseLayer, std::move(onEnd));
}

void FreezeSpookLook(engine::AnimationPlayer* player, bool freeze) {
    if (!player) return;
    if (freeze)
        player->Pause();
    else
        player->Resume();
}

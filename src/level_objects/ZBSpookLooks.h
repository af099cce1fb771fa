#pragma once

#include "engine/anim/AnimationPlayer.h"

// Shared by the spooks' and the giant ghost's looks: plays a clip from a point of its length at
// normal speed; with no player or no clip, the end callback runs at once so the look's state
// still moves on.
void PlaySpookClipAt(engine::AnimationPlayer* player, const engine::ClipTransition& clip, float normalizedTime,
                     engine::AnimationCallback onEnd = {});

// A frozen spook's look holds its pose; an unfrozen one plays on from it.
void FreezeSpookLook(engine::AnimationPlayer* player, bool freeze);

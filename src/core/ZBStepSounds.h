#pragma once

#include "core/ZBStepEvents.h"
#include "core/ZBStepLevel.h"
#include "engine/core/Object.h"

class ZBAudioController;
class ZBSoundCue;

// A level object's one-shot sound is an event of its level's step: the audio reader plays it
// after the frame's steps, and the run hash counts it. A bare fixture has no level root and no
// reader, so there the sound plays at once, through the hook the audio reader installs.
namespace ZBStepSounds {

// Plays one sound now; null until the audio reader's file installs it.
inline void (*playNow)(const ZBStepSound& sound) = nullptr;

inline void Play(ZBStepLevel* level, const ZBStepSound& sound) {
    if (level)
        level->StepEvents().sounds.push_back(sound);
    else if (playNow)
        playNow(sound);
}
inline void Play(ZBStepLevel* level, const engine::Ref<ZBAudioController>& player) {
    if (player.IsAlive()) Play(level, ZBStepSound::RandomOf(player));
}
inline void PlayCue(ZBStepLevel* level, const engine::Ref<ZBSoundCue>& cue) {
    if (cue.IsAlive()) Play(level, ZBStepSound::CueOf(cue));
}

}  // namespace ZBStepSounds

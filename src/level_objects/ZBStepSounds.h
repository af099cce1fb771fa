#pragma once

#include "engine/core/Object.h"

class ZBAudioController;
class ZBSoundCue;
class ZBStepLevel;

// A level object's one-shot sound is an event of its level's step: the audio reader plays it
// after the frame's steps, and the run hash counts it. A bare fixture has no level root and no
// reader, so there the sound plays at once.
namespace ZBStepSounds {
void Play(ZBStepLevel* level, const engine::Ref<ZBAudioController>& player);
void Play(ZBStepLevel* level, const engine::Ref<ZBSoundCue>& cue);
}  // namespace ZBStepSounds

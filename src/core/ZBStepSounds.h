#pragma once

#include <type_traits>

#include "core/ZBStepEvents.h"
#include "core/ZBStepLevel.h"
#include "engine/core/Object.h"

class ZBAudioController;
class ZBSoundCue;

// A level object's one-shot sound is an event of its level's step: the audio reader plays it
// after the frame's steps, and the run hash counts it. A bare fixture has no level root and no
// reader, so there the sound plays at once. A template, so that only a caller that knows the
// player (it serialises the handle anyway) reads it.
namespace ZBStepSounds {
template <class Player>
void Play(ZBStepLevel* level, const engine::Ref<Player>& player) {
    static_assert(std::is_same_v<Player, ZBAudioController> || std::is_same_v<Player, ZBSoundCue>);
    Player* p = player.Get();
    if (!p) return;
    constexpr bool kCue = std::is_same_v<Player, ZBSoundCue>;
    if (level) {
        if constexpr (kCue)
            level->StepEvents().sounds.push_back(ZBStepSound::CueOf(player));
        else
            level->StepEvents().sounds.push_back(ZBStepSound::RandomOf(player));
    } else if constexpr (kCue) {
        p->Play();
    } else {
        p->PlayRandomSoundOneShoot();
    }
}
}  // namespace ZBStepSounds

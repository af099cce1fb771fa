#include "level_objects/ZBStepSounds.h"

#include "core/ZBStepEvents.h"
#include "core/ZBStepLevel.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBSoundCue.h"

void ZBStepSounds::Play(ZBStepLevel* level, const engine::Ref<ZBAudioController>& player) {
    if (!player.Get()) return;
    if (level)
        level->StepEvents().sounds.push_back(ZBStepSound::RandomOf(player));
    else
        player.Get()->PlayRandomSoundOneShoot();
}

void ZBStepSounds::Play(ZBStepLevel* level, const engine::Ref<ZBSoundCue>& cue) {
    if (!cue.Get()) return;
    if (level)
        level->StepEvents().sounds.push_back(ZBStepSound::CueOf(cue));
    else
        cue.Get()->Play();
}

#include "presentation/audio/ZBAudioStepReader.h"

#include "pawns/ZBLifeController.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBSFXManager.h"
#include "level/ZBFrameEventReaders.h"
#include "level/ZBGameManager.h"
#include "presentation/audio/ZBSoundCue.h"

void ZBAudioStepReader::Read(const ZBStepEvents& events, ZBSFXManager* sfx) {
    for (const ZBStepSound& sound : events.sounds) {
        switch (sound.kind) {
            case ZBStepSound::Kind::Random:
                if (ZBAudioController* player = sound.player.Get()) player->PlayRandomSoundOneShoot();
                break;
            case ZBStepSound::Kind::ShieldHit:
                if (const ZBLifeController* life = sound.shieldLife.Get(); life && sfx)
                    sfx->PlayRandomSFX(life->hitShieldAudios, sound.position);
                break;
            case ZBStepSound::Kind::Cue:
                if (ZBSoundCue* cue = sound.cue.Get()) cue->Play();
                break;
        }
    }
}

namespace {
[[maybe_unused]] const bool kRegistered =
    ZBFrameEventReaders::Add(ZBFrameEventReaders::Audio, [](const ZBStepEvents& events, ZBGameManager& root) {
        ZBAudioStepReader::Read(events, root.sfxManager.Get());
    });
}  // namespace

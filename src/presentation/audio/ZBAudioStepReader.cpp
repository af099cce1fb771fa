#include "presentation/audio/ZBAudioStepReader.h"

#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "pawns/ZBLifeController.h"
#include "presentation/audio/ZBEnvironmentAudios.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBSFXManager.h"
#include "level/ZBFrameEventReaders.h"
#include "level/ZBGameManager.h"
#include "presentation/audio/ZBSoundCue.h"

namespace {

engine::Routine GroundSoundAfter(float delay, GroundSoundType type, engine::Vector3 at) {
    while (delay > 0.0f) {
        delay -= engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    if (const ZBEnvironmentAudios* sounds = ZBEnvironmentAudios::Get()) sounds->PlayAudioByGroundType(type, at);
}

}  // namespace

void ZBAudioStepReader::Read(const ZBStepEvents& events, ZBSFXManager* sfx, engine::Script* host) {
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
            case ZBStepSound::Kind::Ground:
                if (host)
                    host->StartRoutine(
                        GroundSoundAfter(sound.delay, static_cast<GroundSoundType>(sound.groundSound), sound.position));
                break;
        }
    }
}

namespace {
[[maybe_unused]] const bool kRegistered =
    ZBFrameEventReaders::Add(ZBFrameEventReaders::Audio, [](const ZBStepEvents& events, ZBGameManager& root) {
        ZBAudioStepReader::Read(events, root.sfxManager.Get(), &root);
    });
}  // namespace

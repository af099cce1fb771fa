/*
 * Turns the sounds recorded in a step's events into calls on controllers, cues, pawns and the
 * ground sounds. Read walks the list in order and Play chooses by kind; pawn cries go on to
 * PlayVoice, and footsteps become a routine on the host because they may wait. Two initialisers at
 * the end connect this to the program, one as the frame's audio reader and one as the immediate
 * player. References are checked at the moment of playing, so a sound whose object has gone is
 * skipped.
 */
#include "presentation/audio/ZBAudioStepReader.h"

#include "engine/app/Application.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "presentation/audio/ZBEnvironmentAudios.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBSFXManager.h"
#include "level/ZBFrameEventReaders.h"
#include "level/ZBGameManager.h"
#include "presentation/audio/ZBSoundCue.h"
#include "core/ZBStepSounds.h"

namespace {

// The arguments are taken by value because the routine can outlive the event record they came
// from.
engine::Routine GroundSoundAfter(float delay, GroundSoundType type, engine::Vector3 at) {
    // The current frame's time is taken off before waiting. With a delay of 0.05 and frames of
    // 0.02 the rest is 0.03, 0.01, then -0.01, so the sound plays after three waits. A delay of
    // zero or less plays without waiting.
    while (delay > 0.0f) {
        delay -= engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    // Looked up after the wait, so no pointer to the asset is held across frames.
    if (const ZBEnvironmentAudios* sounds = ZBEnvironmentAudios::Get()) sounds->PlayAudioByGroundType(type, at);
}

void PlayVoice(ZBPawn& pawn, const ZBStepSound& sound) {
    switch (sound.voice) {
        case ZBStepSound::Voice::InAir:
            if (ZBPawnAudio* audio = ZBPawnAudio::Of(pawn)) audio->PlayAirCharacterAudio(ZBPawnAudio::TeamZeroDeaths(pawn.manager));
            break;
        case ZBStepSound::Voice::FallDown:
            if (ZBPawnAudio* audio = ZBPawnAudio::Of(pawn)) audio->PlayFallDownSound(ZBPawnAudio::TeamZeroDeaths(pawn.manager));
            break;
        case ZBStepSound::Voice::ScaredScream:
            // The scream calls take the pawn itself, since they find its audio on their own.
            ZBPawnAudio::PlayScaredScream(pawn);
            break;
        case ZBStepSound::Voice::ScaredScreamStop:
            ZBPawnAudio::StopScaredScream(pawn);
            break;
        case ZBStepSound::Voice::Tap:
            if (ZBPawnAudio* audio = ZBPawnAudio::Of(pawn)) audio->PlayTapAudio();
            break;
        case ZBStepSound::Voice::TapBurst:
            if (ZBPawnAudio* audio = ZBPawnAudio::Of(pawn)) audio->PlayTapExplodeAudio();
            break;
        case ZBStepSound::Voice::CelebratingPuzzleStep:
            if (ZBPawnAudio* audio = ZBPawnAudio::Of(pawn)) audio->PlayCelebratingPuzzleStepSound();
            break;
        case ZBStepSound::Voice::SpellBurst:
            if (ZBPawnAudio* audio = ZBPawnAudio::Of(pawn)) audio->PlaySpellBurst(sound.burstSounds);
            break;
    }
}

}  // namespace

void ZBAudioStepReader::Read(const ZBStepEvents& events, ZBSFXManager* sfx, engine::Script* host) {
    for (const ZBStepSound& sound : events.sounds) Play(sound, sfx, host);
}

void ZBAudioStepReader::Play(const ZBStepSound& sound, ZBSFXManager* sfx, engine::Script* host) {
    switch (sound.kind) {
        case ZBStepSound::Kind::Random:
            if (ZBAudioController* player = sound.player.Get()) player->PlayRandomSoundOneShoot();
            break;
        case ZBStepSound::Kind::Held:
            if (ZBAudioController* player = sound.player.Get()) {
                // Acts only on a change of state, so repeating the same event neither restarts a
                // sounding loop nor stops a silent one.
                if (sound.on && !player->IsPlaying()) player->Play();
                if (!sound.on && player->IsPlaying()) player->Stop();
            }
            break;
        case ZBStepSound::Kind::ShieldHit:
            // The life controller supplies the clips and sfx plays them, so both must be present.
            // Sounds played at once come with a null sfx and are silent here.
            if (const ZBLifeController* life = sound.shieldLife.Get(); life && sfx)
                sfx->PlayRandomSFX(life->hitShieldAudios, sound.position);
            break;
        case ZBStepSound::Kind::Cue:
            if (ZBSoundCue* cue = sound.cue.Get()) cue->Play();
            break;
        case ZBStepSound::Kind::Voice:
            if (ZBPawn* pawn = sound.pawn.Get()) PlayVoice(*pawn, sound);
            break;
        case ZBStepSound::Kind::Ground:
            // The host runs the wait across frames. The ground number is cast unchecked; one that
            // no record lists ends in a logged warning instead of a sound.
            if (host)
                host->StartRoutine(
                    GroundSoundAfter(sound.delay, static_cast<GroundSoundType>(sound.groundSound), sound.position));
            break;
    }
}

namespace {
// The constant exists for its initialiser, which adds the reader before any frame needs it; its
// value is not read.
[[maybe_unused]] const bool kRegistered =
    ZBFrameEventReaders::Add(ZBFrameEventReaders::Audio, [](const ZBStepEvents& events, ZBGameManager& root) {
        if (!engine::Application::Settings().presented) return;  // nothing is heard
        ZBAudioStepReader::Read(events, root.sfxManager.Get(), &root);
    });
// Without a level root to read the step's events (a bare fixture), level objects' sounds play at once.
[[maybe_unused]] const bool kPlaysNow = (
    ZBStepSounds::playNow = [](const ZBStepSound& sound) { ZBAudioStepReader::Play(sound, nullptr, nullptr); }, true);
}  // namespace

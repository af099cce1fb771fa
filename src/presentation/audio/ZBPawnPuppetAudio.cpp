// A pawn's cries and its step loop, as the audio reader and the pawn's look play them. Sounds
// draw only from the audio's own generator and write nothing the simulation reads.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAnimation.h"
#include "core/ZBPawnType.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"

ZBPawnAudio* ZBPawnAudio::Of(ZBPawn& pawn) {
    if (!pawn.puppetAudioSought) {
        pawn.puppetAudioSought = true;
        // The puppet's own cues when it names them; else the "Sounds" child the templates carry
        // beside the puppet. Read from the puppet object, not the brain's `_puppet`, which is set
        // only at its first Init.
        const ZBPawnAnimation* anim = pawn.animController.Get();
        const engine::GameObject* look = anim ? anim->puppet.Get() : nullptr;
        const ZBPawnPuppet* body = look ? look->GetComponent<ZBPawnPuppet>() : nullptr;
        pawn.puppetAudio = body ? body->GetAudioComponent() : nullptr;
        if (!pawn.puppetAudio.Get()) pawn.puppetAudio = pawn.gameObject()->GetComponentInChildren<ZBPawnAudio>(true);
    }
    return pawn.puppetAudio.Get();
}

void ZBPawnAudio::PlayScaredScream(ZBPawn& pawn) {
    ZBPawnAudio* audio = Of(pawn);
    ZBAudioController* scream = audio ? audio->Cue(audio->screamScaredAudios) : nullptr;
    if (!scream) {
        if (const ZBPawnAnimation* anim = pawn.animController.Get(); anim && anim->lookLeftOut) return;
        engine::Log::Warning("Scream scared audios not found for pawn: " + PawnTypeName(pawn.pawnType));
        return;
    }
    if (scream->IsPlaying()) return;
    // Neighbours share one round of clips, so a crowd never screams the same clip at once.
    scream->ActivateNoRepeatingSounds();
    scream->PlayRandomSound();
}

void ZBPawnAudio::StopScaredScream(ZBPawn& pawn) {
    const ZBPawnAudio* audio = Of(pawn);
    if (ZBAudioController* scream = audio ? audio->OwnCue(audio->screamScaredAudios) : nullptr; scream && scream->IsPlaying())
        scream->Stop();
}

void ZBPawnAudio::RefreshWalkingSound(ZBPawn& pawn, bool onFloor, bool dead, float squaredSpeed) {
    ZBPawnAudio* audio = Of(pawn);
    if (!audio) return;
    if (onFloor && !dead && squaredSpeed > 0.1f) {
        ZBAudioController* walk = audio->Cue(audio->walk);
        if (walk && !walk->IsPlaying()) walk->PlayRandomSound();
    } else if (ZBAudioController* walk = audio->OwnCue(audio->walk); walk && walk->IsPlaying()) {
        walk->Stop();
    }
}

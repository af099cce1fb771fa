// The pawn's calls into its puppet's sound cues. Sounds draw only from the audio's own
// generator and write nothing the simulation reads, so playing them from the step is safe.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "pawns/ZBPawn.h"
#include "core/ZBPawnType.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"

ZBPawnAudio* ZBPawn::PuppetAudio() {
    if (!puppetAudioSought_) {
        puppetAudioSought_ = true;
        // The puppet's own cues when it names them; else the "Sounds" child the templates carry
        // beside the puppet. Read from the puppet object, not the brain's `_puppet`, which is set
        // only at its first Init.
        const ZBPawnAnimation* anim = animController.Get();
        const engine::GameObject* look = anim ? anim->puppet.Get() : nullptr;
        const ZBPawnPuppet* body = look ? look->GetComponent<ZBPawnPuppet>() : nullptr;
        puppetAudio_ = body ? body->GetAudioComponent() : nullptr;
        if (!puppetAudio_.Get()) puppetAudio_ = gameObject()->GetComponentInChildren<ZBPawnAudio>(true);
    }
    return puppetAudio_.Get();
}

void ZBPawn::PlayScaredScream() {
    const ZBPawnAudio* audio = PuppetAudio();
    ZBAudioController* scream = audio ? audio->screamScaredAudios.Get() : nullptr;
    if (!scream) {
        engine::Log::Warning("Scream scared audios not found for pawn: " + PawnTypeName(pawnType));
        return;
    }
    if (scream->IsPlaying()) return;
    // Neighbours share one round of clips, so a crowd never screams the same clip at once.
    scream->ActivateNoRepeatingSounds();
    scream->PlayRandomSound();
}

void ZBPawn::StopScaredScream() {
    const ZBPawnAudio* audio = PuppetAudio();
    if (ZBAudioController* scream = audio ? audio->screamScaredAudios.Get() : nullptr; scream && scream->IsPlaying())
        scream->Stop();
}

void ZBPawn::RefreshWalkingSound(bool onFloor, bool dead, float squaredSpeed) {
    const ZBPawnAudio* audio = PuppetAudio();
    ZBAudioController* walk = audio ? audio->walk.Get() : nullptr;
    if (!walk) return;
    if (onFloor && !dead && squaredSpeed > 0.1f) {
        if (!walk->IsPlaying()) walk->PlayRandomSound();
    } else if (walk->IsPlaying()) {
        walk->Stop();
    }
}

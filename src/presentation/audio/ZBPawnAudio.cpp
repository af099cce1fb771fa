/*
 * Plays a pawn's sounds by two routes: lists of definitions go to the pooled effects player at the
 * pawn's position, and cues go through controllers. Cue fetches a controller this pawn may play,
 * OwnCue looks without making one, and Free adds the rule that a playing cue is left alone. Most
 * play methods are thin choices among these helpers and between one-shot and ordinary play. The
 * falling voices also weigh the team's deaths before they sound.
 */
#include "presentation/audio/ZBPawnAudio.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBTeamStats.h"
#include "presentation/ZBSharedLookPart.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBAudioDefinition.h"
#include "presentation/audio/ZBSFXManager.h"

ZB_REGISTER_COMPONENT(ZBPawnAudio);


// Must visit each controller field of the class: one left out would go on naming the shared cue
// after this pawn had copied it. The list holds pointers so that f can change the fields
// themselves.
template <class F> void ZBPawnAudio::ForEachCue(F&& f) {
    for (engine::Ref<ZBAudioController>* cue :
         {&walk, &externalSFX, &internalSFX, &screamScaredAudios, &idleAudio, &attackAudio, &jumpAudio, &defendAudio,
          &powerAudio, &spellIdleAudio, &pushAudio, &dunnoAudio, &idleCollectionAudio, &fallDownAudio, &hitAudio,
          &hitVoiceAudio, &levelUpGamePlayAudio, &celebratingPuzzleStepAudio, &startWalkReactAudio, &grabPlanksAudio})
        f(*cue);
    for (ZBDeadTypeAudios& record : deadTypeAudios) f(record.deadTypeAudio);
}

ZBAudioController* ZBPawnAudio::Cue(engine::Ref<ZBAudioController>& cue) {
    // The lambda lets the helper reach all fields when a copy is made. If hitAudio and
    // hitVoiceAudio name the same shared cue, the first to play makes the copy and both then name
    // it.
    return zb_look_part::Own(*this, cue, [this](auto&& repoint) { ForEachCue(repoint); });
}

ZBAudioController* ZBPawnAudio::OwnCue(const engine::Ref<ZBAudioController>& cue) const {
    // Makes no copy, so asking whether a cue is playing, or stopping it, costs nothing for a cue
    // this pawn has not sounded.
    return zb_look_part::OwnIfMade(cue);
}

// Guarded: nothing when the cue is absent or still playing.
ZBAudioController* ZBPawnAudio::Free(engine::Ref<ZBAudioController>& cue) {
    // The question goes to the pawn's own copy: a shared cue not yet played has none, passes the
    // check and is copied by Cue below.
    if (const ZBAudioController* own = OwnCue(cue); own && own->IsPlaying()) return nullptr;
    return Cue(cue);
}
void ZBPawnAudio::GuardedOneShot(engine::Ref<ZBAudioController>& cue) {
    if (ZBAudioController* c = Free(cue)) c->PlayRandomSoundOneShoot();
}
void ZBPawnAudio::GuardedRandom(engine::Ref<ZBAudioController>& cue) {
    if (ZBAudioController* c = Free(cue)) c->PlayRandomSound();
}

void ZBPawnAudio::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, walk);
    ZB_FIELD(v, externalSFX);
    ZB_FIELD(v, internalSFX);
    ZB_FIELD(v, mustDecreaseVolume);
    ZB_FIELD(v, pawnsDeadLimitDecreaseVol);
    ZB_FIELD(v, decreaseVolumeLevel);
    ZB_FIELD(v, characterAirAudios);
    ZB_FIELD(v, fallAudios);
    ZB_FIELD(v, landAudios);
    ZB_FIELD(v, failLandAudios);
    ZB_FIELD(v, tapAudios);
    ZB_FIELD(v, tapExplodeAudios);
    ZB_FIELD(v, screamScaredAudios);
    ZB_FIELD(v, idleAudio);
    ZB_FIELD(v, attackAudio);
    ZB_FIELD(v, jumpAudio);
    ZB_FIELD(v, defendAudio);
    ZB_FIELD(v, powerAudio);
    ZB_FIELD(v, spellIdleAudio);
    ZB_FIELD(v, pushAudio);
    ZB_FIELD(v, dunnoAudio);
    ZB_FIELD(v, idleCollectionAudio);
    ZB_FIELD(v, fallDownAudio);
    ZB_FIELD(v, hitAudio);
    ZB_FIELD(v, hitVoiceAudio);
    ZB_FIELD(v, levelUpGamePlayAudio);
    ZB_FIELD(v, celebratingPuzzleStepAudio);
    ZB_FIELD(v, startWalkReactAudio);
    ZB_FIELD(v, deadTypeAudios);
    ZB_FIELD(v, grabPlanksAudio);
}

void ZBPawnAudio::Validate(engine::ValidationContext&) {
    ZBSFXManager::ValidateArraySounds(fallAudios, this);
    ZBSFXManager::ValidateArraySounds(landAudios, this);
    ZBSFXManager::ValidateArraySounds(tapAudios, this);
    ZBSFXManager::ValidateArraySounds(failLandAudios, this);
}

int ZBPawnAudio::TeamZeroDeaths(const ZBPawnManager* pawns) {
    const std::vector<ZBTeamStats>* teams = pawns ? pawns->TeamStats() : nullptr;
    // Without a manager, a list or a first team the count is 0, which leaves voices at full volume
    // under the default limit.
    if (!teams || teams->empty()) return 0;
    const ZBTeamStats& team = teams->front();
    // Both kinds count alike: two basic and two special deaths make 4.
    return team.cumulativeDeadPlodlets + team.cumulativeDeadSpecialPawns;
}

bool ZBPawnAudio::VoicesLowered(int teamZeroDeaths) const {
    // The comparison is strict: with the limit at 3, the third death changes nothing and the
    // fourth lowers the voices.
    return mustDecreaseVolume && teamZeroDeaths > pawnsDeadLimitDecreaseVol;
}

void ZBPawnAudio::PlayPooled(const Definitions& audios) {
    // The position is read once, at the call, so the sound is not told of later movement. Without
    // a transform a default vector is used.
    if (ZBSFXManager* sfx = ZBSFXManager::GetInstance())
        sfx->PlayRandomSFX(audios, transform() ? transform()->position() : engine::Vector3());
}

void ZBPawnAudio::PlayStartFallAudio() { PlayPooled(fallAudios); }
void ZBPawnAudio::PlayLandAudio() { PlayPooled(landAudios); }
void ZBPawnAudio::PlayFailLandAudio() { PlayPooled(failLandAudios); }
void ZBPawnAudio::PlayTapAudio() { PlayPooled(tapAudios); }
void ZBPawnAudio::PlayTapExplodeAudio() { PlayPooled(tapExplodeAudios); }

void ZBPawnAudio::PlayAirCharacterAudio(int teamZeroDeaths) {
    // Taken through Cue, not Free, so a new cry is played even while the last one sounds.
    ZBAudioController* voice = Cue(internalSFX);
    if (!voice) return;
    // Has to come before the play call, since it sets the volume for the next sound.
    if (VoicesLowered(teamZeroDeaths)) voice->ChangeVolumeNextAudio(decreaseVolumeLevel);
    // Set again on each call because ChangeInternalSFX may have put other sounds on this same
    // controller.
    voice->audios = characterAirAudios;
    voice->PlayRandomSound();
}

void ZBPawnAudio::PlayFallDownSound(int teamZeroDeaths) {
    // The guard comes before the volume change, so a dropped request leaves no lowered volume
    // waiting for a later sound.
    ZBAudioController* voice = Free(fallDownAudio);
    if (!voice) return;
    if (VoicesLowered(teamZeroDeaths)) voice->ChangeVolumeNextAudio(decreaseVolumeLevel);
    voice->PlayRandomSound();
}

void ZBPawnAudio::PlayAttackSound() { GuardedOneShot(attackAudio); }
void ZBPawnAudio::PlayIdleSound() { GuardedOneShot(idleAudio); }
void ZBPawnAudio::PlayDunnoAudio() { GuardedOneShot(dunnoAudio); }
void ZBPawnAudio::PlayDefendSound() { GuardedOneShot(defendAudio); }
void ZBPawnAudio::PlayPowerSound() { GuardedOneShot(powerAudio); }
void ZBPawnAudio::PlaySpellIdleSound() { GuardedRandom(spellIdleAudio); }
void ZBPawnAudio::PlayPushSound() { GuardedRandom(pushAudio); }
void ZBPawnAudio::PlayHitSound() { GuardedRandom(hitAudio); }
void ZBPawnAudio::PlayHitVoiceSound() { GuardedRandom(hitVoiceAudio); }

void ZBPawnAudio::PlayJumpSound() {
    // Not guarded: each jump asks for its sound, even if the last one is still playing.
    if (ZBAudioController* jump = Cue(jumpAudio)) jump->PlayOneShoot();
}

void ZBPawnAudio::PlayDeadSoundByType(ZBDamageType inDeadType) {
    // Records are taken by reference because playing may repoint the cue inside them. The first
    // match is used, and a damage type with no record is silent.
    for (ZBDeadTypeAudios& record : deadTypeAudios)
        if (record.deadType == inDeadType) {
            GuardedOneShot(record.deadTypeAudio);
            return;
        }
}

engine::Routine ZBPawnAudio::PlaySpellSkeletonIdleSound(float waitTime) {
    // A cue already playing drops the request before the wait begins.
    ZBAudioController* idle = Free(spellIdleAudio);
    if (!idle) co_return;
    if (waitTime > 0.0f) co_await engine::WaitForSeconds{waitTime};
    // The controller is fetched again since the earlier one may have gone during the wait. Playing
    // is not checked a second time, so a sound started meanwhile does not hold this one back.
    if (ZBAudioController* still = Cue(spellIdleAudio)) still->PlayRandomSound();
}

void ZBPawnAudio::PlayGrabPlanksSound() { GuardedRandom(grabPlanksAudio); }
void ZBPawnAudio::PlayMenuCollectionIdleSound() { GuardedRandom(idleCollectionAudio); }
void ZBPawnAudio::PlayLevelUpGameplaySound() { GuardedOneShot(levelUpGamePlayAudio); }
void ZBPawnAudio::PlayCelebratingPuzzleStepSound() { GuardedOneShot(celebratingPuzzleStepAudio); }
void ZBPawnAudio::PlayStartWalkReactAudioSound() { GuardedOneShot(startWalkReactAudio); }

void ZBPawnAudio::PlayScreamScaredAudio() {
    // Plays without a guard, unlike PlayScaredScream, which leaves a sounding scream alone.
    if (ZBAudioController* scream = Cue(screamScaredAudios)) scream->PlayRandomSoundOneShoot();
}

void ZBPawnAudio::ChangeExternalSFX(const Definitions& audios) {
    // Replaces the list on the controller without starting a sound. For a shared cue that is this
    // pawn's copy, so other pawns keep their sounds.
    if (ZBAudioController* c = Cue(externalSFX)) c->audios = audios;
}

void ZBPawnAudio::PlaySpellBurst(const Definitions& audios) {
    // The list must be in place before the play call picks from it, and it stays on the controller
    // after the burst.
    ChangeExternalSFX(audios);
    if (ZBAudioController* c = Cue(externalSFX)) c->PlayRandomSound();
}

void ZBPawnAudio::ChangeInternalSFX(const Definitions& audios) {
    // Lasts until the next air cry, which puts characterAirAudios back on this controller.
    if (ZBAudioController* c = Cue(internalSFX)) c->audios = audios;
}

void ZBPawnAudio::ChangeVolumeAirCharacterAudio(float volumeLevel) {
    // Reaches all pawns whose lists name the same definitions, and stays until written again,
    // whereas the lowering in PlayAirCharacterAudio is for one sound. The level is a percentage,
    // so 20 means a fifth; empty entries are skipped.
    for (const auto& definition : characterAirAudios)
        if (ZBAudioDefinition* d = definition.Get()) d->Volume = volumeLevel;
}

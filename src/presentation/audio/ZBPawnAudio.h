#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBDamageTypes.h"
#include "presentation/audio/ZBAudioController.h"

class ZBAudioDefinition;
class ZBPawn;
class ZBPawnManager;

// A death sound for one damage type.
struct ZBDeadTypeAudios {
    ZBDamageType deadType = ZBDamageType::Normal;
    engine::Ref<ZBAudioController> deadTypeAudio;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, deadType);
        ZB_FIELD(v, deadTypeAudio);
    }
};

// The sound cues of one pawn model, on its graphics (the puppet holds it). It decides nothing
// about when to play: the pawn, its animation, the player's commands and traps call it. Its
// rules are which controller and play style each cue uses, that a guarded cue still playing
// is not restarted (a new request is dropped, not queued), and the quieter falling voices
// once many of the player's pawns have died.
// The shipped cues are shared: the fields name the cue objects of one template (Pawns/
// PawnSoundCues), and a pawn copies a cue under itself the first time it plays it, so a crowd
// holds only the cues it has sounded (a walking pawn its step loop), not every cue a pawn.
class ZBPawnAudio : public engine::Script {
    ZB_TYPE(ZBPawnAudio, engine::Script)
public:
    using Definitions = std::vector<engine::Ref<ZBAudioDefinition>>;

    // A pawn's cues: its puppet's own when it names them, else the ones beside the puppet,
    // found once a pawn (ZBPawnPuppetAudio.cpp); null for a model without any.
    static ZBPawnAudio* Of(ZBPawn& pawn);
    // While spooked: the scream, one clip of the shared round, unless one still sounds.
    static void PlayScaredScream(ZBPawn& pawn);
    static void StopScaredScream(ZBPawn& pawn);
    // The step loop while moving faster than sqrt(0.1) on a floor, alive; silent otherwise.
    static void RefreshWalkingSound(ZBPawn& pawn, bool onFloor, bool dead, float squaredSpeed);

    engine::Ref<ZBAudioController> walk;
    engine::Ref<ZBAudioController> externalSFX;
    engine::Ref<ZBAudioController> internalSFX;
    bool mustDecreaseVolume = true;
    int32_t pawnsDeadLimitDecreaseVol = 3;
    float decreaseVolumeLevel = 20.0f;  // percent
    Definitions characterAirAudios, fallAudios, landAudios, failLandAudios, tapAudios, tapExplodeAudios;
    engine::Ref<ZBAudioController> screamScaredAudios, idleAudio, attackAudio, jumpAudio, defendAudio, powerAudio,
        spellIdleAudio, pushAudio, dunnoAudio, idleCollectionAudio, fallDownAudio, hitAudio, hitVoiceAudio,
        levelUpGamePlayAudio, celebratingPuzzleStepAudio, startWalkReactAudio;
    std::vector<ZBDeadTypeAudios> deadTypeAudios;
    engine::Ref<ZBAudioController> grabPlanksAudio;

    void Fields(engine::FieldVisitor& v) override;
    // The cue as this pawn plays it: its own copy, made from a shared cue on first asking
    // (every field naming that cue then names the copy); a cue in the scene is used as it is.
    // Null without a cue, or while this object is itself a template's.
    ZBAudioController* Cue(engine::Ref<ZBAudioController>& cue);
    // The cue only when this pawn has one to itself (a shared cue it never played is silent).
    ZBAudioController* OwnCue(const engine::Ref<ZBAudioController>& cue) const;
    // Logs every missing entry of the pooled lists.
    void Validate(engine::ValidationContext& ctx) override;

    // Pooled at the pawn.
    void PlayStartFallAudio();
    void PlayLandAudio();
    void PlayFailLandAudio();
    void PlayTapAudio();
    void PlayTapExplodeAudio();

    // Lowered once team 0 has lost more than pawnsDeadLimitDecreaseVol (TeamZeroDeaths).
    void PlayAirCharacterAudio(int teamZeroDeaths);
    void PlayFallDownSound(int teamZeroDeaths);
    void PlayAttackSound();
    void PlayIdleSound();
    void PlayDunnoAudio();
    void PlayDefendSound();
    void PlayPowerSound();
    void PlaySpellIdleSound();
    void PlayPushSound();
    void PlayHitSound();
    void PlayHitVoiceSound();
    void PlayJumpSound();
    void PlayDeadSoundByType(ZBDamageType inDeadType);
    // Waits waitTime seconds (none at or below 0), then plays the spell idle sound.
    engine::Routine PlaySpellSkeletonIdleSound(float waitTime);
    void PlayGrabPlanksSound();
    void PlayMenuCollectionIdleSound();
    void PlayLevelUpGameplaySound();
    void PlayCelebratingPuzzleStepSound();
    void PlayStartWalkReactAudioSound();
    void PlayScreamScaredAudio();

    void ChangeExternalSFX(const Definitions& audios);
    // A stat spell's bursts become the outer sounds, and one of them plays.
    void PlaySpellBurst(const Definitions& audios);
    void ChangeInternalSFX(const Definitions& audios);
    // Writes the volume into the shared in-air definitions themselves.
    void ChangeVolumeAirCharacterAudio(float volumeLevel);

    // Team 0's deaths this round, basic and special, as the root of the pawns counts them; 0
    // without one.
    static int TeamZeroDeaths(const ZBPawnManager* pawns);

private:
    template <class F> void ForEachCue(F&& f);
    ZBAudioController* Free(engine::Ref<ZBAudioController>& cue);
    void GuardedOneShot(engine::Ref<ZBAudioController>& cue);
    void GuardedRandom(engine::Ref<ZBAudioController>& cue);
    bool VoicesLowered(int teamZeroDeaths) const;
    void PlayPooled(const Definitions& audios);
};

#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/random/Random.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class AudioSource;
}  // namespace engine
class ZBAudioDefinition;

enum class SelectionAudioType : int32_t { random = 0, secuency = 1 };

// Plays one of its sound definitions at a time on its audio source: picked at random
// (avoiding the clip picked last) or in sequence, as the source's own sound or as an
// overlapping one-shot. Controllers sharing a key may take turns through one round-robin
// (ZBRandomNoRepeatingAudioController) so that neighbours do not repeat each other.
class ZBAudioController : public engine::Script {
    ZB_TYPE(ZBAudioController, engine::Script)
public:
    // The sounds' own generator: gameplay shares engine::Random in places, so a sound's
    // variation must never draw from it or a level's run would change with its audio.
    static engine::RandomStream& AudioRandom();

    engine::Ref<engine::AudioSource> AudioSourceBase;  // unset: the source on this object
    std::vector<engine::Ref<ZBAudioDefinition>> audios;
    engine::Ref<ZBAudioDefinition> lastZBAudioDefinition;
    std::string lastNameAudioPlayed;  // empty: none picked yet
    bool playOtherAudioOnFinish = false;
    bool cachedAudios = false;
    SelectionAudioType selectionType = SelectionAudioType::random;
    int32_t idx = 0;
    bool isNoRepeating = false;
    std::string sharedId;
    int64_t instanceId = -1;
    bool mustChangeVolume = false;
    float newLevelVolume = 0.0f;
    bool mustChangeVolumeFromThis = false;
    float newLevelVolumeFromThis = 0.0f;
    int32_t changeVolumeAfterAmountPlays = 0;
    int32_t counterSoundPlays = 0;

    // Every PlayRandomSoundOneShoot asked for, heard or not (kept for the objects' tests).
    int oneShotsRequested = 0;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    // Init, then back to the first sound.
    void Restart();
    void SettingSound();
    void ConfigureAudio(ZBAudioDefinition* GameAudio);
    void SelectSoundByIndex(int index);
    void SelectNextSound();
    void ResetIndex() { idx = 0; }
    void Play() { ActiveAudioSource(true); }
    void Stop() { ActiveAudioSource(false); }
    bool IsPlaying() const;
    void PlaySingleAudio(ZBAudioDefinition* audio);
    void PlayOneShoot();
    void PlayRandomSound();
    void PlayRandomSoundOneShoot();
    void ChangeVolumeNextAudio(float levelVolume);
    void ActivateNoRepeatingSounds();

    engine::AudioSource* Source() const;
    bool AutomaticPlayerRunning() const { return automaticAudioPlayerRoutine.IsRunning(); }

private:
    // The object's own source when AudioSourceBase is unset: asked every step for every
    // walking pawn, it is looked up once and again only when it is gone.
    mutable engine::Ref<engine::AudioSource> ownSource_;

    void SelectRandomSound();
    void SelectNextClip();
    void ActiveAudioSource(bool active);
    bool ActiveInScene() const;
    bool LastingOverrideArmed() const { return mustChangeVolumeFromThis; }
    engine::Routine AutomaticAudioPlayer();

    engine::RoutineHandle automaticAudioPlayerRoutine;
};

// The shared round-robin of controllers that play under one key: every member steps
// through the same index sequence 0, 1, ..., n-1, 0, ... whoever plays. Kept across scenes,
// emptied whenever a scene unloads.
class ZBRandomNoRepeatingAudioController : public engine::Script {
    ZB_TYPE(ZBRandomNoRepeatingAudioController, engine::Script)
public:
    struct DataAudios {
        std::string sharedId;
        std::vector<engine::Ref<ZBAudioController>> randomAudioControllers;
        int currentIndexAudio = 0;
        std::deque<int> availableIndexAudios;
    };

    static ZBRandomNoRepeatingAudioController* Get();

    std::vector<DataAudios> dataAudios;

    void Fields(engine::FieldVisitor&) override {}

    void AddAudioController(const std::string& inSharedId, ZBAudioController* inAudioController);
    int SelectNextAudio(const std::string& inSharedId, ZBAudioController* inAudioController);
    bool EnoughAudioControllers(const std::string& inSharedId) const;
    int CheckContainObject(const std::string& inSharedId) const;
};

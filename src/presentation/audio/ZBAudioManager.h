#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBAppContext;
class ZBAudioController;

enum class AudioMixerSnapShot : int32_t {
    DefaultSnapshot = 0,
    MusicSnapShot = 1,
    DialogSnapShot = 2,
    OpenChestInMenuSnapShot = 3,
};

// The persistent music player and mixer keeper, made from the resource "AudioManager": menu
// music, level music and the level intro; the music and effects mutes kept in the device
// preferences and applied to the mixer's exposed volumes; the mixer's four snapshots.
class ZBAudioManager : public engine::Script {
    ZB_TYPE(ZBAudioManager, engine::Script)
public:
    static constexpr std::string_view ASSET_PATH = "AudioManager";
    static constexpr std::string_view NameVolumeMusic = "MusicVolume";
    static constexpr std::string_view NameMasterVolumeSound = "SFXMasterVolume";
    static constexpr std::string_view NameVolumeVO = "VOVolume";
    static constexpr std::string_view NameVolumeExtraMusic = "VolumeExtraMusic";
    static constexpr std::string_view NameVolumeGameSFX = "SFXGameVolume";
    static constexpr std::string_view NameVolumeMenuSFX = "SFXMenuVolume";
    static constexpr float MUTEVOLUME = -80.0f;

    static ZBAudioManager* Instance();
    // The same from the application's context the caller was handed.
    static ZBAudioManager* Of(ZBAppContext& app);

    engine::Ref<engine::AudioMixer> audioMixer;
    engine::Ref<ZBAudioController> backgroundMenuSound;
    engine::Ref<ZBAudioController> backgroundGameSound;
    engine::Ref<ZBAudioController> introGameSound;
    bool musicActive = true;
    bool sfxActive = true;
    // The mixer's snapshots, by name.
    std::string DefaultSnapshot;
    std::string MusicSnapShot;
    std::string DialogSnapShot;
    std::string OpenChestInMenuSnapShot;
    float transitionToDefaultSnapshotTime = 0.0f;
    float transitionToMusicSnapShotTime = 0.0f;
    float transitionToDialogSnapShotTime = 0.0f;
    float transitionToOpenChestSnapshotTime = 0.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    void ActiveIntroGame();
    void ActiveMainMenuMusic();
    void ActiveGameMusic();

    static bool GetMute();
    static bool GetMuteSFX();
    static void SetMute(bool inMute);
    static void SetMuteSVFX(bool inMute);

    void ChangeSnapShoot(AudioMixerSnapShot snapShot);
    static float dBValue(float linearValue);

    void UpdateMusicMixer(bool masterMute);
    void UpdateSFXVolume(bool masterMute);

protected:
    void Start() override;
};

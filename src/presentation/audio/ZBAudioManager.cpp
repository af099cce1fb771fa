/*
 * Plays menu, level and intro music through three controllers and keeps the mixer in step with two
 * mute flags stored in the device preferences. The static setters save a flag and then pass it to
 * the live manager, while Start reads both flags back, so a choice outlasts the session. Muting
 * overrides a mixer volume and unmuting clears the override, so this code holds no audible level
 * of its own. Snapshot changes pair a configured name with its own transition time.
 */
#include "presentation/audio/ZBAudioManager.h"

#include <cmath>

#include "core/ZBPrefs.h"
#include "core/ZBUtils.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "core/ZBAppContext.h"
#include "presentation/audio/ZBAudioController.h"

ZB_REGISTER_COMPONENT(ZBAudioManager);

ZBAudioManager* ZBAudioManager::Instance() { return Of(ZBAppContext::Current()); }

// The instance is kept in a slot of the application context, not in a static here, so the manager
// belongs to the context passed in.
ZBAudioManager* ZBAudioManager::Of(ZBAppContext& app) { return ZBUtils::GetInstance(app.audioManager, ASSET_PATH); }

void ZBAudioManager::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, audioMixer);
    ZB_FIELD(v, backgroundMenuSound);
    ZB_FIELD(v, backgroundGameSound);
    ZB_FIELD(v, introGameSound);
    ZB_FIELD(v, musicActive);
    ZB_FIELD(v, sfxActive);
    ZB_FIELD(v, DefaultSnapshot);
    ZB_FIELD(v, MusicSnapShot);
    ZB_FIELD(v, DialogSnapShot);
    ZB_FIELD(v, OpenChestInMenuSnapShot);
    ZB_FIELD(v, transitionToDefaultSnapshotTime);
    ZB_FIELD(v, transitionToMusicSnapShotTime);
    ZB_FIELD(v, transitionToDialogSnapShotTime);
    ZB_FIELD(v, transitionToOpenChestSnapshotTime);
}

void ZBAudioManager::Validate(engine::ValidationContext& ctx) {
    const engine::AudioMixer* mixer = audioMixer.Get();
    if (!mixer) {
        ctx.Reject("audioMixer", "names no mixer, so nothing can be muted");
        // The snapshot checks below dereference the mixer, so they cannot run without one.
        return;
    }
    // Reports under the field's own name and carries on, so one validation can list several wrong
    // snapshot names.
    auto snapshot = [&](const char* field, const std::string& name) {
        if (!mixer->FindSnapshot(name)) ctx.Reject(field, "the mixer has no snapshot \"" + name + "\"");
    };
    snapshot("DefaultSnapshot", DefaultSnapshot);
    snapshot("MusicSnapShot", MusicSnapShot);
    snapshot("DialogSnapShot", DialogSnapShot);
    snapshot("OpenChestInMenuSnapShot", OpenChestInMenuSnapShot);
}

void ZBAudioManager::Start() {
    UpdateMusicMixer(GetMute());
    UpdateSFXVolume(GetMuteSFX());
    ChangeSnapShoot(AudioMixerSnapShot::DefaultSnapshot);
}

void ZBAudioManager::ActiveIntroGame() {
    if (ZBAudioController* intro = introGameSound.Get()) intro->PlayRandomSound();
}

void ZBAudioManager::ActiveMainMenuMusic() {
    // The level track is stopped even when no menu controller is set, so the two do not sound
    // together. The menu goes back to sound 0 on each call, unlike the level music, which moves
    // on.
    if (ZBAudioController* game = backgroundGameSound.Get()) game->Stop();
    if (ZBAudioController* menu = backgroundMenuSound.Get()) {
        menu->SelectSoundByIndex(0);
        menu->SettingSound();
        menu->Play();
    }
}

void ZBAudioManager::ActiveGameMusic() {
    if (ZBAudioController* menu = backgroundMenuSound.Get()) menu->Stop();
    if (ZBAudioController* game = backgroundGameSound.Get()) {
        // Nothing here checks for music already playing: a second call selects again and calls
        // Play again.
        game->SelectNextSound();
        game->SettingSound();
        game->Play();
    }
}

// A device with no stored choice reads 0 and so counts as unmuted; any other number than 0 means
// muted.
bool ZBAudioManager::GetMute() { return engine::Prefs::GetInt(ZBPrefs::AUDIO_MUSIC_MUTE, 0) != 0; }
bool ZBAudioManager::GetMuteSFX() { return engine::Prefs::GetInt(ZBPrefs::AUDIO_SFX_MUTE, 0) != 0; }

void ZBAudioManager::SetMute(bool inMute) {
    engine::Prefs::SetInt(ZBPrefs::AUDIO_MUSIC_MUTE, inMute ? 1 : 0);
    // The flag is stored before the manager is looked up, so it is kept even when there is none,
    // and a manager that starts later reads the new value.
    engine::Prefs::Save();
    if (ZBAudioManager* manager = Instance()) manager->UpdateMusicMixer(inMute);
}

void ZBAudioManager::SetMuteSVFX(bool inMute) {
    engine::Prefs::SetInt(ZBPrefs::AUDIO_SFX_MUTE, inMute ? 1 : 0);
    engine::Prefs::Save();
    if (ZBAudioManager* manager = Instance()) manager->UpdateSFXVolume(inMute);
}

void ZBAudioManager::UpdateMusicMixer(bool masterMute) {
    engine::AudioMixer* mixer = audioMixer.Get();
    if (!mixer) return;
    // The music mute drives the VOVolume parameter too, so it silences more than the music tracks.
    for (std::string_view name : {NameVolumeMusic, NameVolumeVO}) {
        // Either switch is enough to silence: with musicActive false, the volumes stay at -80 even
        // when masterMute is false.
        if (!musicActive || masterMute)
            mixer->SetFloat(name, MUTEVOLUME);
        else
            mixer->ClearFloat(name);
    }
}

void ZBAudioManager::UpdateSFXVolume(bool masterMute) {
    engine::AudioMixer* mixer = audioMixer.Get();
    if (!mixer) return;
    // VolumeExtraMusic follows the effects mute despite its name, so muting the music leaves it
    // alone.
    for (std::string_view name : {NameMasterVolumeSound, NameVolumeExtraMusic, NameVolumeGameSFX, NameVolumeMenuSFX}) {
        if (!sfxActive || masterMute)
            mixer->SetFloat(name, MUTEVOLUME);
        else
            mixer->ClearFloat(name);
    }
}

void ZBAudioManager::ChangeSnapShoot(AudioMixerSnapShot snapShot) {
    engine::AudioMixer* mixer = audioMixer.Get();
    if (!mixer) return;
    const std::string* name = nullptr;
    float seconds = 0.0f;
    switch (snapShot) {
        case AudioMixerSnapShot::DefaultSnapshot: name = &DefaultSnapshot; seconds = transitionToDefaultSnapshotTime; break;
        case AudioMixerSnapShot::MusicSnapShot: name = &MusicSnapShot; seconds = transitionToMusicSnapShotTime; break;
        case AudioMixerSnapShot::DialogSnapShot: name = &DialogSnapShot; seconds = transitionToDialogSnapShotTime; break;
        case AudioMixerSnapShot::OpenChestInMenuSnapShot:
            name = &OpenChestInMenuSnapShot;
            seconds = transitionToOpenChestSnapshotTime;
            break;
        // A number outside the enum leaves here, which is why name cannot be null when it is
        // dereferenced below.
        default: return;
    }
    if (const engine::AudioMixerSnapshot* snapshot = mixer->FindSnapshot(*name))
        mixer->TransitionToSnapshot(*snapshot, seconds);
}

float ZBAudioManager::dBValue(float linearValue) {
    // Converts a linear factor to decibels: 0.1 gives -20, and 1 gives 0, which is returned as
    // 0.0001 so that the result is not exactly zero. The input must be above zero, since the
    // logarithm has no finite value at zero and none at all below it.
    const float value = 20.0f * std::log10(linearValue);
    return value == 0.0f ? 0.0001f : value;
}

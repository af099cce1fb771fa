/*
 * Copies a chosen ZBAudioDefinition onto an AudioSource and plays it, as the source's own sound or
 * as a one-shot. The usual path is a selection that sets idx, then SettingSound, which hands that
 * definition to ConfigureAudio, then Play or PlayOneShoot. The shared pool keeps one rotating
 * index queue per key, and a key with fewer than two members falls back to a random draw. Scene
 * unloads empty the pool, so controllers have to register again before they take turns.
 */
#include "presentation/audio/ZBAudioController.h"

#include <string>

#include "core/ZBUtils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Register.h"
#include "core/ZBAppContext.h"
#include "presentation/audio/ZBAudioDefinition.h"

ZB_REGISTER_COMPONENT(ZBAudioController);
ZB_REGISTER_COMPONENT(ZBRandomNoRepeatingAudioController);

// One stream serves all controllers. Its seed is fixed, so the same order of draws gives the same
// variations on each run.
engine::RandomStream& ZBAudioController::AudioRandom() {
    static engine::RandomStream stream(0x5eed);
    return stream;
}

void ZBAudioController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, AudioSourceBase);
    ZB_FIELD(v, audios);
    ZB_FIELD(v, playOtherAudioOnFinish);
    ZB_FIELD(v, cachedAudios);
    ZB_FIELD(v, selectionType);
    ZB_FIELD(v, isNoRepeating);
    ZB_FIELD(v, sharedId);
    ZB_FIELD(v, mustChangeVolumeFromThis);
    ZB_FIELD(v, newLevelVolumeFromThis);
    ZB_FIELD(v, changeVolumeAfterAmountPlays);
}

engine::AudioSource* ZBAudioController::Source() const {
    if (engine::AudioSource* source = AudioSourceBase.Get()) return source;
    if (engine::AudioSource* source = ownSource_.Get()) return source;
    // A failed lookup leaves ownSource_ null, so the next call searches again and finds a source
    // added later.
    engine::AudioSource* found = gameObject() ? gameObject()->GetComponent<engine::AudioSource>() : nullptr;
    ownSource_ = found;
    return found;
}

bool ZBAudioController::ActiveInScene() const { return gameObject() && gameObject()->activeInHierarchy(); }

void ZBAudioController::Init() {
    if (audios.empty()) return;
    if (audios.size() > 1 && selectionType == SelectionAudioType::random) SelectRandomSound();
    SettingSound();
    // Set before ActivateNoRepeatingSounds, because the pool compares instanceId to keep a
    // controller from joining twice.
    instanceId = gameObject() ? static_cast<int64_t>(gameObject()->InstanceId()) : -1;
    if (isNoRepeating) ActivateNoRepeatingSounds();
    counterSoundPlays = 0;
}

void ZBAudioController::Restart() {
    Init();
    idx = 0;
}

void ZBAudioController::SettingSound() {
    if (idx < 0 || idx >= static_cast<int>(audios.size())) return;
    ZBAudioDefinition* definition = audios[static_cast<size_t>(idx)].Get();
    if (!definition) return;
    ConfigureAudio(definition);
    if (!definition->PlayOnAwake) return;
    if (engine::AudioSource* source = Source()) source->Play();
    // The running check matters because the routine itself comes back here through
    // PlayRandomSound; without it each sound would start another routine.
    if (playOtherAudioOnFinish && selectionType == SelectionAudioType::random && !AutomaticPlayerRunning() &&
        ActiveInScene())
        automaticAudioPlayerRoutine = StartRoutine(AutomaticAudioPlayer());
}

void ZBAudioController::ConfigureAudio(ZBAudioDefinition* GameAudio) {
    engine::AudioSource* source = Source();
    if (!GameAudio || !source) return;
    lastZBAudioDefinition = GameAudio;
    // Definitions store pitch, pan, blend and volume as percentages, hence the divisions by 100
    // below: a Pitch of 95 becomes 0.95.
    const float pitch = GameAudio->randomPitch ? AudioRandom().Range(GameAudio->Pitch, GameAudio->pitch2) : GameAudio->Pitch;
    source->clip = GameAudio->audioRef;
    source->bypassEffects = GameAudio->BypassEffect;
    source->bypassReverbZones = GameAudio->BypassReverb;
    source->loop = GameAudio->Loop;
    source->priority = GameAudio->Priority;
    source->pitch = pitch / 100.0f;
    source->panStereo = GameAudio->StereoPan / 100.0f;
    source->spatialBlend = GameAudio->SpatialBlend / 100.0f;
    source->reverbZoneMix = GameAudio->ReberbZoneMix / 100.0f;
    source->dopplerLevel = GameAudio->DopplerLevel / 100.0f;
    source->spread = GameAudio->Spread;
    source->rolloffMode = static_cast<engine::AudioRolloffMode>(GameAudio->RollOffType);
    source->minDistance = GameAudio->MinDistance;
    source->maxDistance = GameAudio->MaxDistance;
    source->playOnAwake = GameAudio->PlayOnAwake;
    float volume = GameAudio->Volume / 100.0f;
    // The lasting override wins over the one-time volume, which then stays pending. The comparison
    // is strict and plays are counted after they start: with changeVolumeAfterAmountPlays at 3,
    // four counted plays keep the old volume and the fifth is the first to use the new one. A
    // threshold of 0 turns the override off.
    if (mustChangeVolumeFromThis && changeVolumeAfterAmountPlays > 0 &&
        changeVolumeAfterAmountPlays < counterSoundPlays) {
        volume = newLevelVolumeFromThis / 100.0f;
    } else if (mustChangeVolume) {
        volume = newLevelVolume / 100.0f;
        // Used up here, so the volume from ChangeVolumeNextAudio applies to one configuration
        // only.
        mustChangeVolume = false;
    }
    source->volume = volume;
    source->mute = GameAudio->Mute;
}

void ZBAudioController::SelectSoundByIndex(int index) {
    idx = index >= 0 && index < static_cast<int>(audios.size()) ? index : 0;
}

void ZBAudioController::SelectNextSound() {
    if (selectionType == SelectionAudioType::secuency) {
        ++idx;
        if (idx >= static_cast<int>(audios.size())) idx = 0;
    } else {
        SelectRandomSound();
    }
}

// Draws among the entries whose clip name differs from the last pick. For sounds A, B, A with B
// picked last, the candidates are 0 and 2, and a draw of 2 is then brought back to 0.
void ZBAudioController::SelectRandomSound() {
    idx = 0;
    if (audios.size() < 2) return;
    std::vector<int> candidates;
    for (size_t i = 0; i < audios.size(); ++i) {
        const ZBAudioDefinition* definition = audios[i].Get();
        // With no name to avoid, every entry is a candidate, even a null one; once a name is
        // known, null entries are left out.
        if (lastNameAudioPlayed.empty()) {
            candidates.push_back(static_cast<int>(i));
            continue;
        }
        const engine::AudioClip* clip = definition ? definition->audioRef.Get() : nullptr;
        if (definition && (!clip || clip->name != lastNameAudioPlayed)) candidates.push_back(static_cast<int>(i));
    }
    // Happens when every usable entry has the last clip's name; idx stays 0 and the remembered
    // name is kept.
    if (candidates.empty()) return;
    const int pick = candidates[static_cast<size_t>(AudioRandom().Range(0, static_cast<int>(candidates.size())))];
    // The first definition that is the same asset, as a list may hold one sound twice.
    idx = pick;
    for (int i = 0; i < pick; ++i)
        if (audios[static_cast<size_t>(i)].Get() == audios[static_cast<size_t>(pick)].Get()) {
            idx = i;
            break;
        }
    const ZBAudioDefinition* chosen = audios[static_cast<size_t>(idx)].Get();
    const engine::AudioClip* clip = chosen ? chosen->audioRef.Get() : nullptr;
    // A pick without a clip clears the name, so the next draw is open to the whole list.
    lastNameAudioPlayed = clip ? clip->name : std::string();
}

// Ignores selectionType: the index comes from the shared rotation or from a random draw. The pool
// is looked up only when isNoRepeating is set.
void ZBAudioController::SelectNextClip() {
    ZBRandomNoRepeatingAudioController* pool = isNoRepeating ? ZBRandomNoRepeatingAudioController::Get() : nullptr;
    if (pool && pool->EnoughAudioControllers(sharedId)) {
        idx = pool->SelectNextAudio(sharedId, this);
        // The queue's length comes from the first controller registered under the key, so a member
        // with a shorter list can be handed an index it lacks.
        if (idx < 0 || idx >= static_cast<int>(audios.size())) idx = 0;
    } else {
        SelectRandomSound();
    }
}

bool ZBAudioController::IsPlaying() const {
    const engine::AudioSource* source = Source();
    return source && source->isPlaying();
}

void ZBAudioController::ActiveAudioSource(bool active) {
    if (!ActiveInScene()) return;
    engine::AudioSource* source = Source();
    if (!source) return;
    // Drawn again on every call, so replaying the same configured clip still varies in pitch.
    if (const ZBAudioDefinition* last = lastZBAudioDefinition.Get(); last && last->randomPitch)
        source->pitch = AudioRandom().Range(last->Pitch, last->pitch2) / 100.0f;
    if (active)
        source->Play();
    else if (source->isPlaying())
        source->Stop();
}

// A null audio leaves the source's settings as they are, and Play then starts whatever clip it
// already holds.
void ZBAudioController::PlaySingleAudio(ZBAudioDefinition* audio) {
    ConfigureAudio(audio);
    Play();
}

void ZBAudioController::PlayOneShoot() {
    engine::AudioSource* source = Source();
    if (!ActiveInScene() || !source) return;
    // A controller nobody has initialised yet (one enabled before the level's Init) still has
    // a current sound: its selected definition.
    if (!source->clip && idx >= 0 && idx < static_cast<int>(audios.size()))
        ConfigureAudio(audios[static_cast<size_t>(idx)].Get());
    if (!source->clip) return;
    source->PlayOneShot(source->clip.Get(), 1.0f);
    // Counted only while the lasting volume override is on, and only once the one-shot has been
    // sent to the source.
    if (LastingOverrideArmed()) ++counterSoundPlays;
}

void ZBAudioController::PlayRandomSound() {
    SelectNextClip();
    SettingSound();
    Play();
    if (LastingOverrideArmed()) ++counterSoundPlays;
}

void ZBAudioController::PlayRandomSoundOneShoot() {
    ++oneShotsRequested;
    SelectNextClip();
    SettingSound();
    PlayOneShoot();
}

void ZBAudioController::ChangeVolumeNextAudio(float levelVolume) {
    mustChangeVolume = true;
    newLevelVolume = levelVolume;
}

void ZBAudioController::ActivateNoRepeatingSounds() {
    isNoRepeating = true;
    // The object's name replaces any stored sharedId, so objects with equal names take turns
    // together. An empty name never qualifies for the shared rotation.
    sharedId = gameObject() ? gameObject()->name : std::string();
    if (ZBRandomNoRepeatingAudioController* pool = ZBRandomNoRepeatingAudioController::Get())
        pool->AddAudioController(sharedId, this);
}

// Ends once the object is inactive in the scene; a later SettingSound with a PlayOnAwake
// definition can start it again.
engine::Routine ZBAudioController::AutomaticAudioPlayer() {
    if (!ActiveInScene()) co_return;
    // Leaves a frame between the sound SettingSound has just started and the first IsPlaying
    // check.
    co_await engine::NextFrame{};
    while (ActiveInScene()) {
        if (!IsPlaying()) PlayRandomSound();
        co_await engine::NextFrame{};
    }
}

// --- The shared round-robin ------------------------------------------------------------------

ZBRandomNoRepeatingAudioController* ZBRandomNoRepeatingAudioController::Get() {
    // The static flag registers the unload listener once, however often Get is called.
    static bool listening = false;
    if (!listening) {
        listening = true;
        engine::SceneManager::AddSceneUnloadedListener([](engine::Scene&) {
            // Looks the pool up at unload time instead of capturing a pointer, so a pool that is
            // absent or has been replaced is handled.
            if (ZBRandomNoRepeatingAudioController* pool = ZBAppContext::Current().noRepeatingAudio.Get())
                pool->dataAudios.clear();
        });
    }
    return ZBUtils::GetInstance(ZBAppContext::Current().noRepeatingAudio, "ZBRandomNoRepeatingAudioController");
}

int ZBRandomNoRepeatingAudioController::CheckContainObject(const std::string& inSharedId) const {
    for (size_t i = 0; i < dataAudios.size(); ++i)
        if (dataAudios[i].sharedId == inSharedId) return static_cast<int>(i);
    return -1;
}

// The first controller under a key fixes the index sequence from its own sound count: three sounds
// give 0, 1, 2. Later ones only join as members, so controllers sharing a key should hold matching
// lists.
void ZBRandomNoRepeatingAudioController::AddAudioController(const std::string& inSharedId,
                                                            ZBAudioController* inAudioController) {
    if (!inAudioController) return;
    const int found = CheckContainObject(inSharedId);
    if (found < 0) {
        DataAudios data;
        data.sharedId = inSharedId;
        data.randomAudioControllers.emplace_back(inAudioController);
        const int count = static_cast<int>(inAudioController->audios.size());
        if (count < static_cast<int>(data.randomAudioControllers.size()))
            engine::Log::Info("There is no enough audios to avoid repeating in " + inSharedId);
        for (int i = 0; i < count; ++i) data.availableIndexAudios.push_back(i);
        dataAudios.push_back(std::move(data));
        return;
    }
    auto& members = dataAudios[static_cast<size_t>(found)].randomAudioControllers;
    // Running Init again must not add the same controller twice, or a lone controller would pass
    // for two in EnoughAudioControllers.
    for (const auto& member : members)
        if (const ZBAudioController* m = member.Get(); m && m->instanceId == inAudioController->instanceId) return;
    members.emplace_back(inAudioController);
}

bool ZBRandomNoRepeatingAudioController::EnoughAudioControllers(const std::string& inSharedId) const {
    if (inSharedId.empty()) return false;
    const int found = CheckContainObject(inSharedId);
    return found >= 0 && dataAudios[static_cast<size_t>(found)].randomAudioControllers.size() > 1;
}

// Takes the front index and puts it back at the end: from 0, 1, 2 it returns 0 and leaves 1, 2, 0.
// The queue belongs to the key, so a call by one member advances the turn for all. An unknown key
// or an empty queue gives 0.
int ZBRandomNoRepeatingAudioController::SelectNextAudio(const std::string& inSharedId, ZBAudioController*) {
    const int found = CheckContainObject(inSharedId);
    if (found < 0) return 0;
    DataAudios& data = dataAudios[static_cast<size_t>(found)];
    if (data.availableIndexAudios.empty()) return 0;
    const int next = data.availableIndexAudios.front();
    data.availableIndexAudios.pop_front();
    data.availableIndexAudios.push_back(next);
    data.currentIndexAudio = next;
    return next;
}

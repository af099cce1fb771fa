/*
 * Holds a source's settings, passes its play, stop and seek calls on to AudioSystem, and keeps the
 * list of active listeners. The mixer group is stored as text: Fields writes it from the live
 * group, and after reading, Validate has to run to turn it back into a group. startTime_ carries a
 * seek made while no main clip plays until the next Play uses it up. Enabling a source may start
 * its clip, and disabling it stops its sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

namespace engine {

ZB_REGISTER_COMPONENT(AudioSource);
ZB_REGISTER_COMPONENT(AudioListener);

void AudioSource::Fields(FieldVisitor& v) {
    ZB_FIELD(v, clip);
    // Named as "<mixer resource>#<group name or path>", resolved in Validate.
    if (!v.IsReading()) {
        // Rebuilt at each write, as the group may have changed since loading. No group, or one
        // without a mixer, gives an empty name, which Validate reads as no output.
        const AudioMixerGroup* group = outputAudioMixerGroup.Get();
        const AudioMixer* mixer = group ? group->audioMixer() : nullptr;
        outputName_ = mixer ? mixer->resourceName() + "#" + mixer->GroupPath(*group) : std::string();
    }
    v.Field("outputAudioMixerGroup", outputName_);
    ZB_FIELD(v, mute);
    ZB_FIELD(v, bypassEffects);
    ZB_FIELD(v, bypassListenerEffects);
    ZB_FIELD(v, bypassReverbZones);
    ZB_FIELD(v, playOnAwake);
    ZB_FIELD(v, loop);
    ZB_FIELD(v, priority);
    ZB_FIELD(v, volume);
    ZB_FIELD(v, pitch);
    ZB_FIELD(v, panStereo);
    ZB_FIELD(v, spatialBlend);
    ZB_FIELD(v, reverbZoneMix);
    ZB_FIELD(v, dopplerLevel);
    ZB_FIELD(v, spread);
    ZB_FIELD(v, rolloffMode);
    ZB_FIELD(v, minDistance);
    ZB_FIELD(v, maxDistance);
    ZB_FIELD(v, customRolloffCurve);
}

void AudioSource::Validate(ValidationContext& ctx) {
    struct Range {
        const char* field;
        float* value;
        float lo, hi;
    };
    // The limits are inclusive. The check below is negated so that NaN, which fails both
    // comparisons, is refused too.
    const Range ranges[] = {{"volume", &volume, 0.0f, 1.0f},
                            {"pitch", &pitch, -3.0f, 3.0f},
                            {"panStereo", &panStereo, -1.0f, 1.0f},
                            {"spatialBlend", &spatialBlend, 0.0f, 1.0f},
                            {"reverbZoneMix", &reverbZoneMix, 0.0f, 1.1f},
                            {"dopplerLevel", &dopplerLevel, 0.0f, 5.0f},
                            {"spread", &spread, 0.0f, 360.0f},
                            {"minDistance", &minDistance, 0.0f, 1e9f},
                            {"maxDistance", &maxDistance, 0.0f, 1e9f}};
    for (const Range& r : ranges)
        if (!(*r.value >= r.lo && *r.value <= r.hi)) {
            ctx.Reject(r.field, "expected " + FieldNumber(r.lo) + " to " + FieldNumber(r.hi));
            ctx.Restore(r.field, *r.value);
        }
    if (priority < 0 || priority > 256) {
        ctx.Reject("priority", "expected 0 to 256");
        ctx.Restore("priority", priority);
    }
    if (outputName_.empty()) {
        outputAudioMixerGroup.Reset();
        return;
    }
    // The first '#' splits the name: "Mix#Master/SFX" loads "Mix" and looks up "Master/SFX" in it.
    // Without a '#' the mixer stays null, so hash + 1 is never used on npos.
    const size_t hash = outputName_.find('#');
    AudioMixer* mixer = hash == std::string::npos ? nullptr : Resources::Load<AudioMixer>(outputName_.substr(0, hash));
    AudioMixerGroup* group = mixer ? mixer->FindGroup(outputName_.substr(hash + 1)) : nullptr;
    if (!group) {
        ctx.Reject("outputAudioMixerGroup", "no mixer group '" + outputName_ + "' (expected \"<mixer>#<group>\")");
        outputAudioMixerGroup.Reset();
        return;
    }
    outputAudioMixerGroup = group;
}

// A pending start time serves one Play, and the next begins at 0. When there is no clip or the
// source is inactive, the pending time is kept.
void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    AudioSystem::StartClip(*this, startTime_);
    startTime_ = 0.0f;
    paused_ = false;
}

void AudioSource::Stop() {
    AudioSystem::StopAll(*this);
    paused_ = false;
    startTime_ = 0.0f;
}

// With no voices there is nothing to hold, so a pause made before Play is not remembered.
void AudioSource::Pause() {
    if (voices_ > 0) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

// Leaves paused_ and startTime_ alone, so a one-shot neither resumes a paused source nor uses up a
// pending seek.
void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    AudioSystem::StartOneShot(*this, *oneShot, volumeScale);
}

float AudioSource::time() const {
    float seconds = 0.0f;
    return AudioSystem::MainPosition(*this, seconds) ? seconds : 0.0f;
}

// Moves the main clip if it has a position; otherwise the time waits for Play, with negative
// values raised to 0. Until then time() still gives 0.
void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    float now = 0.0f;
    if (AudioSystem::MainPosition(*this, now))
        AudioSystem::SetMainPosition(*this, seconds);
    else
        startTime_ = std::max(seconds, 0.0f);
}

std::string AudioSource::clipName() const { return clip ? clip->name : std::string(); }
float AudioSource::clipLength() const { return clip ? clip->length() : 0.0f; }

AudioSource::~AudioSource() {
    if (voices_ > 0) AudioSystem::StopAll(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Listeners in the order they became active; the first one hears.
namespace {
// Never freed, so a listener destroyed during static teardown can still take itself off the list.
std::vector<AudioListener*>& Listeners() {
    static auto* listeners = new std::vector<AudioListener*>();
    return *listeners;
}
void Unlist(AudioListener* l) {
    std::vector<AudioListener*>& all = Listeners();
    all.erase(std::remove(all.begin(), all.end(), l), all.end());
}
}  // namespace

float AudioListener::volume = 1.0f;
bool AudioListener::pause = false;

AudioListener* AudioListener::current() { return Listeners().empty() ? nullptr : Listeners().front(); }
AudioListener::~AudioListener() { Unlist(this); }
// Unlisting first keeps one entry per listener. A re-enabled one goes to the back: with A and B
// active, turning A off and on makes B current.
void AudioListener::OnEnable() {
    Unlist(this);
    Listeners().push_back(this);
}
void AudioListener::OnDisable() { Unlist(this); }

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialize/TypeName.h"

namespace engine {

enum class AudioRolloffMode : int32_t { Logarithmic = 0, Linear = 1, Custom = 2 };

// A sound emitter on a scene object. It plays its clip (Play, Stop, Pause), and
// overlapping one-shots of any clip that follow its settings while they sound.
// What is heard is mixed by AudioSystem once a frame on the game's clock; the
// settings are read at every mix, so a change is heard from the next frame.
// Disabling the source or its object stops it; enabling it plays the clip when
// playOnAwake.
class AudioSource : public Script {
    ZB_TYPE(AudioSource, Script)
public:
    Ref<AudioClip> clip;
    // Where its sound goes; none: straight out, at full volume.
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    bool mute = false;
    // Kept for whoever sets them: the mixer has no effects or reverb zones.
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    bool playOnAwake = true;
    bool loop = false;
    // 0 is the most important, 256 the least: past AudioSystem's voice limit the
    // least important voices go on silently.
    int32_t priority = 128;
    float volume = 1.0f;        // 0 to 1
    float pitch = 1.0f;         // playback speed, -3 to 3; 0 and below hold the sound
    float panStereo = 0.0f;     // -1 left to 1 right, for the part not spatialised
    float spatialBlend = 0.0f;  // 0 plain stereo, 1 placed in the world around the listener
    float reverbZoneMix = 1.0f;
    float dopplerLevel = 1.0f;  // 0 to 5
    float spread = 0.0f;        // degrees, 0 to 360: 0 pans a spatial sound fully, 180
                                // and up not at all
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // Custom roll-off: gain by distance over maxDistance (0 to 1).
    AnimationCurve customRolloffCurve;

    void Fields(FieldVisitor& v) override;
    void Validate(ValidationContext& ctx) override;

    // Plays the clip from the start (or from time when it was set while stopped);
    // again from the start when it already plays. Nothing without a clip or while
    // the source is not active and enabled.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip over whatever sounds, at volume times volumeScale; Stop ends
    // it too.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

    // Its clip or a one-shot is sounding (not paused); false from the mix in
    // which the last one ended.
    bool isPlaying() const { return voices_ > 0 && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip, 0 when it is not playing.
    float time() const;
    void SetTime(float seconds);
    // The clip's name and length, or empty and 0 without one.
    std::string clipName() const;
    float clipLength() const;

    ~AudioSource() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    int voices_ = 0;  // kept by AudioSystem
    bool paused_ = false;
    float startTime_ = 0.0f;  // time set while stopped
    std::string outputName_;  // "Mixer#Group" as the data gives it
};

// Where the sound is heard from: the first enabled listener that became active
// (the camera's).
class AudioListener : public Script {
    ZB_TYPE(AudioListener, Script)
public:
    // Scales everything heard; 0 to 1.
    static float volume;
    // Holds every source in place, silent, while set.
    static bool pause;
    static AudioListener* current();

    ~AudioListener() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

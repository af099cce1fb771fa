#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClip;
class AudioSource;

// Mixes every sounding voice (a source's clip or one of its one-shots) into
// stereo float frames at kSampleRate and hands them to the device.
// Application::RunFrame advances it once a frame after the late updates, by as
// many frames as the frame's unscaled time: sound runs on the game's clock,
// whatever the time scale, so a run with the same frames hears the same samples
// and sees the same isPlaying. It reads scenes and never writes them, and draws
// from no generator.
//
// Spatial sound is our own: the part of a source given by spatialBlend is
// attenuated by its roll-off over the distance to the listener, panned by the
// side it is on (less the wider its spread) and shifted in pitch by the Doppler
// effect of their movements. Without a listener it is heard as if at the
// listener. Pan is a balance: the centre keeps both channels at full gain.
class AudioSystem {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr float kSpeedOfSound = 343.0f;  // metres a second, for the Doppler shift

    // Not owned; null gives back the built-in null device, which records nothing.
    static void SetDevice(AudioDevice* device);
    static AudioDevice& device();

    // The next unscaledDeltaTime of sound; deltaTime moves the mixers'
    // transitions that follow the scaled clock.
    static void Advance(float deltaTime, float unscaledDeltaTime);
    // Every voice stopped and the clock back at 0 (a new run); the listener's
    // volume and pause back to their defaults.
    static void Reset();

    static int voiceCount();
    // Voices mixed at most; past it the least important (priority, then the
    // latest) go on silently, still advancing.
    static void SetMaxAudibleVoices(int count);
    static int maxAudibleVoices();
    // Frames produced since the last Reset.
    static uint64_t framesMixed();

private:
    friend class AudioSource;
    static void StartClip(AudioSource& source, float startSeconds);
    static void StartOneShot(AudioSource& source, AudioClip& clip, float volumeScale);
    static void StopAll(AudioSource& source);
    static bool MainPosition(const AudioSource& source, float& seconds);
    static void SetMainPosition(AudioSource& source, float seconds);
    // Drops voice i, keeping the others in their order.
    static void Remove(size_t i);
};

}  // namespace engine

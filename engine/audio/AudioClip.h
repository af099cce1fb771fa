#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Result.h"
#include "engine/serialize/TypeName.h"

namespace engine {

// A sound: interleaved float samples in [-1, 1], one or two channels. Loaded by
// resource name ("Audio/Pop.wav", through Resources like any asset, so a field
// can name one as {"asset": "Audio/Pop.wav"}) or made in code. A WAV file is
// checked whole when loaded but its samples are decoded with the first read of
// them: a headless run only counts a voice's frames and never holds the floats.
class AudioClip : public DataAsset {
    ZB_TYPE(AudioClip, DataAsset)
public:
    // Refused when loaded: past this many samples (all channels) a file is not a
    // stand-in sound.
    static constexpr size_t kMaxSamples = size_t(1) << 25;
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

    // Silence of lengthSamples frames; channels 1 or 2, frequency 1000 to 192000
    // Hz (clamped).
    static std::unique_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames (one sample per channel each).
    int samples() const { return frames_; }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    // Decodes the file on the first call.
    const std::vector<float>& data() const {
        if (!source_.empty()) DecodeNow();
        return data_;
    }
    // Whether the samples are in memory (made in code, or read once).
    bool decoded() const { return source_.empty(); }
    // Writes interleaved samples from the frame offsetSamples on; false when they
    // do not fit.
    bool SetData(const float* values, size_t count, int offsetSamples = 0);
    float Sample(int frame, int channel) const { return data()[static_cast<size_t>(frame) * channels_ + channel]; }

    // WAV (PCM 8 or 16 bit, float 32) or OGG Vorbis, told apart by their first
    // bytes, decoded at once. Errors name the source (the file's path) and what
    // is wrong.
    static Result<std::unique_ptr<AudioClip>> Decode(const uint8_t* bytes, size_t size, std::string_view source);
    static Result<std::unique_ptr<AudioClip>> LoadFile(const std::string& path);
    // PCM 16-bit WAV bytes of the clip (the sound generator's output).
    std::vector<uint8_t> EncodeWav16() const;

private:
    // Reads source_ again; a file that changed or broke since it was checked
    // gives silence of the same length, logged once.
    void DecodeNow() const;

    int channels_ = 1;
    int frequency_ = 48000;
    int frames_ = 0;
    mutable std::vector<float> data_;
    mutable std::string source_;  // the file to decode from; empty once decoded
};

// Clips by resource name, through the Resources cache: a broken file is logged
// once, with its path and the fault, and gives null.
class AudioClipLibrary {
public:
    static AudioClip* Find(std::string_view name);
    // Whether the name asks for a sound file (".wav" or ".ogg").
    static bool IsClipName(std::string_view name);
};

}  // namespace engine

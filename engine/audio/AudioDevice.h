#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Where the mixed sound goes: interleaved stereo float frames at
// AudioSystem::kSampleRate, handed over once a frame, as many as the game's
// clock moved.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // False when it would throw the frames away: the mix then only advances the
    // sources.
    virtual bool wantsSamples() const { return true; }
    virtual void Write(const float* frames, size_t frameCount) = 0;
};

// Keeps what it is given (headless runs and tests), up to a limit, or nothing
// while not recording.
class NullAudioDevice : public AudioDevice {
public:
    // Past maxFrames the oldest frames are dropped.
    explicit NullAudioDevice(bool recording = true, size_t maxFrames = size_t(48000) * 60);

    bool wantsSamples() const override { return recording_; }
    void Write(const float* frames, size_t frameCount) override;

    void SetRecording(bool recording) { recording_ = recording; }
    bool recording() const { return recording_; }
    // Interleaved left, right.
    const std::vector<float>& samples() const { return samples_; }
    size_t frameCount() const { return samples_.size() / 2; }
    // Frames written since the last Clear, kept or not.
    size_t framesWritten() const { return written_; }
    void Clear();

    // The largest magnitude of a channel (0 left, 1 right, -1 both) over frames
    // [from, to).
    float Peak(int channel = -1, size_t from = 0, size_t to = SIZE_MAX) const;
    // The first and one past the last frame louder than threshold; both 0 when
    // none is.
    void AudibleSpan(float threshold, size_t& first, size_t& end) const;

private:
    bool recording_;
    size_t maxFrames_;
    size_t written_ = 0;
    std::vector<float> samples_;
};

}  // namespace engine

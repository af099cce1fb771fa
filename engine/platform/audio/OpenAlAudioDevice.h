#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays the engine's mix through OpenAL Soft: one streaming source fed with the
// frames each game frame produces, a little ahead of the speakers. Frames that
// arrive faster than they are heard (more than kMaxQueuedSeconds ahead) are
// dropped; when the queue runs dry it starts again after a short silence, so a
// slow frame is a gap, never a stall.
class OpenAlAudioDevice : public AudioDevice {
public:
    static constexpr float kLeadSeconds = 0.05f;
    static constexpr float kMaxQueuedSeconds = 0.25f;

    // Null, with the reason, when no output device or context can be opened.
    static std::unique_ptr<OpenAlAudioDevice> Create(std::string& error);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    void Write(const float* frames, size_t frameCount) override;

    size_t queuedFrames() const { return queuedFrames_; }
    size_t droppedFrames() const { return dropped_; }
    const std::string& deviceName() const { return name_; }

private:
    OpenAlAudioDevice() = default;
    void Reclaim();
    bool Queue(const int16_t* samples, size_t frameCount);

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    unsigned source_ = 0;
    bool sourceMade_ = false;
    std::vector<unsigned> free_;
    std::deque<size_t> queued_;  // frames in each queued buffer, oldest first
    size_t queuedFrames_ = 0;
    size_t dropped_ = 0;
    int buffersMade_ = 0;
    std::vector<int16_t> scratch_;
    std::string name_;
};

}  // namespace engine

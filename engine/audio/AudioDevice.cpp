/*
 * Keeps the mixed stereo frames in one flat vector, trimmed from the front once it outgrows the
 * limit, and measures loudness over what is still held, so frame numbers count from the oldest
 * kept frame.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

NullAudioDevice::NullAudioDevice(bool recording, size_t maxFrames) : recording_(recording), maxFrames_(maxFrames) {}

void NullAudioDevice::Write(const float* frames, size_t frameCount) {
    written_ += frameCount;
    if (!recording_) return;
    samples_.insert(samples_.end(), frames, frames + frameCount * 2);
    // Both sides count floats, two per frame: with maxFrames_ at 3 and 4 frames held, 8 > 6, so
    // the first 2 floats go.
    if (samples_.size() > maxFrames_ * 2)
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<ptrdiff_t>(samples_.size() - maxFrames_ * 2));
}

void NullAudioDevice::Clear() {
    samples_.clear();
    written_ = 0;
}

float NullAudioDevice::Peak(int channel, size_t from, size_t to) const {
    // The clamp lets the default SIZE_MAX mean the end; an empty range gives 0.
    to = std::min(to, frameCount());
    float peak = 0.0f;
    for (size_t f = from; f < to; ++f)
        for (int c = 0; c < 2; ++c)
            if (channel < 0 || channel == c) peak = std::max(peak, std::fabs(samples_[f * 2 + static_cast<size_t>(c)]));
    return peak;
}

void NullAudioDevice::AudibleSpan(float threshold, size_t& first, size_t& end) const {
    first = end = 0;
    bool any = false;
    for (size_t f = 0; f < frameCount(); ++f) {
        if (std::fabs(samples_[f * 2]) <= threshold && std::fabs(samples_[f * 2 + 1]) <= threshold) continue;
        if (!any) first = f;
        any = true;
        end = f + 1;
    }
}

}  // namespace engine

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/audio/OpenAlAudioDevice.h"

namespace {

using engine::AudioSystem;
using engine::OpenAlAudioDevice;

// OpenAL Soft's own silent output, unless the run asks for another: machines
// without a sound card (CI) run this too. ctest runs each test in a process of
// its own, before OpenAL starts.
TEST(OpenAlAudioDevice, QueuesFramesAheadAndDropsWhatOverrunsItsLead) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    std::string error;
    auto device = OpenAlAudioDevice::Create(error);
    if (!device) GTEST_SKIP() << error;
    std::vector<float> frame(1600 * 2);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = 0.1f * std::sin(float(i) * 0.05f);
    device->Write(frame.data(), 1600);
    // The lead of silence, then the frame.
    EXPECT_EQ(device->queuedFrames(), size_t(OpenAlAudioDevice::kLeadSeconds * AudioSystem::kSampleRate) + 1600);
    // Far faster than it plays: the queue stays within its bound and the rest is
    // dropped.
    for (int i = 0; i < 20; ++i) device->Write(frame.data(), 1600);
    EXPECT_LE(device->queuedFrames(), size_t(OpenAlAudioDevice::kMaxQueuedSeconds * AudioSystem::kSampleRate));
    EXPECT_GT(device->droppedFrames(), 0u);
}

}  // namespace

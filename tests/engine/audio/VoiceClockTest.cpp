#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/audio/VoiceClock.h"

namespace {

// The mixer's own loop, one add a frame.
bool FrameByFrame(double& position, double step, size_t frames, double length, bool loop) {
    for (size_t f = 0; f < frames; ++f) {
        if (position >= length) {
            if (!loop) return true;
            position = std::fmod(position, length);
        }
        position += step;
        if (loop && position >= length) position = std::fmod(position, length);
    }
    return position >= length && !loop;
}

struct Case {
    double position, step;
    size_t frames;
    double length;
    bool loop;
};

void ExpectSame(const Case& c) {
    double fast = c.position, slow = c.position;
    const bool fastEnded = engine::AdvanceVoice(fast, c.step, c.frames, c.length, c.loop);
    const bool slowEnded = FrameByFrame(slow, c.step, c.frames, c.length, c.loop);
    const auto where = ::testing::Message() << "from " << c.position << " by " << c.step << " x" << c.frames
                                            << " of " << c.length << (c.loop ? " looping" : "");
    EXPECT_EQ(fastEnded, slowEnded) << where;
    if (!slowEnded) {
        EXPECT_EQ(std::bit_cast<uint64_t>(fast), std::bit_cast<uint64_t>(slow)) << where;
    }
}

TEST(VoiceClock, AdvancesExactlyAsOneAddAFrame) {
    constexpr double k22k = 22050.0 / 48000.0;  // the stand-in clips' rate into the mix
    const Case cases[] = {
        {0.0, k22k, 800, 44100.0, false},            // from the start, across many binades
        {0.0, k22k, 800, 300.0, false},              // ends inside the block
        {299.5, k22k, 800, 300.0, false},            // ends on the first frames
        {300.0, k22k, 10, 300.0, false},             // already at its end
        {0.0, k22k, 2000, 300.0, true},              // wraps several times
        {44099.7, 1.0, 800, 44100.0, true},          // wraps straight away
        {1023.9, 0.25, 800, 100000.0, false},        // a power of two crossed
        {0.0, 1.0, 800, 44100.0, false},             // exact steps
        {5.0, 0.0, 800, 10.0, false},                // pitch 0 stands still
        {1.0e6, 1.0e-12, 800, 2.0e6, false},         // steps below the ulp do nothing
        {3.0, std::ldexp(1.0, -52) * 3.0, 800, 8.0, false},  // steps of one and a half ulps: ties
        {0.0, 3.0 * k22k * 1.37, 800, 5000.0, true},  // pitch and Doppler raised
    };
    for (const Case& c : cases) ExpectSame(c);
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 2000; ++i) {
        const double length = std::floor(1.0 + unit(rng) * 60000.0);
        const double step = unit(rng) * 3.0 * k22k * (0.5 + unit(rng));
        ExpectSame({unit(rng) * length, step, static_cast<size_t>(unit(rng) * 3000.0), length, i % 2 == 0});
    }
}

}  // namespace

/*
 * Builds short mono sounds as float vectors: the sources return a fresh Signal, the envelope and
 * level functions reshape one in place, and MixInto layers one over another. Durations and mix
 * offsets in seconds go through one rounding helper, so they agree to the sample. Levels may pass
 * 1 while layers add up; Normalize, run last, brings the result to a chosen peak.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr double kTau = 6.283185307179586;

size_t Samples(float seconds) { return static_cast<size_t>(std::lround(static_cast<double>(seconds) * kRate)); }

// The phase is summed in double so a glide is the same sound on every build.
template <class Wave>
Signal Glide(float seconds, float f0, float f1, Wave wave) {
    Signal s(Samples(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Runs from 0 on the first sample to 1 on the last, so f1 is really reached; a single
        // sample uses 0 instead of dividing by zero.
        const double t = s.size() > 1 ? static_cast<double>(i) / static_cast<double>(s.size() - 1) : 0.0;
        phase += kTau * (f0 + (f1 - f0) * t) / kRate;
        s[i] = static_cast<float>(wave(phase));
    }
    return s;
}

}  // namespace

Signal Silence(float seconds) { return Signal(Samples(seconds), 0.0f); }

Signal Tone(float seconds, float f0, float f1) {
    return Glide(seconds, f0, f1, [](double p) { return std::sin(p); });
}

Signal Buzz(float seconds, float f0, float f1) {
    return Glide(seconds, f0, f1, [](double p) { return std::sin(p) + std::sin(3 * p) / 3 + std::sin(5 * p) / 5; });
}

Signal Noise(float seconds, uint32_t seed, float cutoff0, float cutoff1) {
    Signal s(Samples(seconds));
    // Xorshift can't leave a state of zero, so seed 0 becomes 1 and gives the same noise as seed
    // 1.
    uint32_t x = seed ? seed : 1u;
    double low = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const double white = static_cast<double>(x) / 2147483648.0 - 1.0;
        const double t = s.size() > 1 ? static_cast<double>(i) / static_cast<double>(s.size() - 1) : 0.0;
        const double cutoff = cutoff0 + (cutoff1 - cutoff0) * t;
        const double a = 1.0 - std::exp(-kTau * cutoff / kRate);
        low += (white - low) * a;
        s[i] = static_cast<float>(low);
    }
    return s;
}

void Pluck(Signal& s, float attackSeconds, float decayPerSecond) {
    // At least one sample, so a zero attack doesn't divide by zero below.
    const double attack = std::max(1.0, static_cast<double>(attackSeconds) * kRate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double rise = std::min(1.0, static_cast<double>(i) / attack);
        s[i] = static_cast<float>(s[i] * rise * std::exp(-decayPerSecond * t));
    }
    Fade(s, 0.0f, 0.01f);  // no click at the cut
}

void Fade(Signal& s, float inSeconds, float outSeconds) {
    const size_t in = Samples(inSeconds), out = Samples(outSeconds);
    for (size_t i = 0; i < s.size(); ++i) {
        double g = 1.0;
        if (i < in) g = static_cast<double>(i) / static_cast<double>(in);
        // The last sample gets a gain of exactly 0. With a zero fade-out this is never true, as
        // size minus i is at least 1.
        if (s.size() - i <= out) g = std::min(g, static_cast<double>(s.size() - 1 - i) / static_cast<double>(out));
        s[i] = static_cast<float>(s[i] * g);
    }
}

void Gain(Signal& s, float gain) {
    for (float& v : s) v *= gain;
}

void MixInto(Signal& a, const Signal& b, float atSeconds, float gain) {
    const size_t at = Samples(atSeconds);
    if (a.size() < at + b.size()) a.resize(at + b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i) a[at + i] += b[i] * gain;
}

void Normalize(Signal& s, float peak) {
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::fabs(v));
    // Silence has no peak to divide by and is left as it is.
    if (top > 0.0f) Gain(s, peak / top);
}

}  // namespace soundgen

#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;  // half the size of 44.1 kHz, plenty for stand-ins

// A mono signal being built, in samples at kRate.
using Signal = std::vector<float>;

Signal Silence(float seconds);
// A sine gliding from f0 to f1 Hz.
Signal Tone(float seconds, float f0, float f1);
// Square-ish tone (odd harmonics), for a buzzier voice.
Signal Buzz(float seconds, float f0, float f1);
// White noise from a fixed seed, through a one-pole low-pass whose cut-off
// glides.
Signal Noise(float seconds, uint32_t seed, float cutoff0, float cutoff1);

// Envelopes, in place: attack then exponential decay to the end; a linear fade
// in and out.
void Pluck(Signal& s, float attackSeconds, float decayPerSecond);
void Fade(Signal& s, float inSeconds, float outSeconds);
void Gain(Signal& s, float gain);
// Adds b into a from sample offset (a grows to fit).
void MixInto(Signal& a, const Signal& b, float atSeconds = 0.0f, float gain = 1.0f);
// Scales so the loudest sample is peak.
void Normalize(Signal& s, float peak);

}  // namespace soundgen

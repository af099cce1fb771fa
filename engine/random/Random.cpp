#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

RandomStream& Shared() {
    static RandomStream stream;
    return stream;
}

}  // namespace

void RandomStream::Seed(std::uint32_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    state_.s[0] = static_cast<std::uint32_t>(a);
    state_.s[1] = static_cast<std::uint32_t>(a >> 32);
    state_.s[2] = static_cast<std::uint32_t>(b);
    state_.s[3] = static_cast<std::uint32_t>(b >> 32);
}

void RandomStream::SetState(const RandomState& state) {
    if (state == RandomState{}) {
        Seed(kDefaultSeed);
        return;
    }
    state_ = state;
}

std::uint32_t RandomStream::NextUInt() {
    std::uint32_t* s = state_.s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float RandomStream::Value() {
    // 24 bits fill a float mantissa exactly; dividing (not multiplying by a rounded
    // reciprocal) makes the top draw exactly 1.
    constexpr float kTop = 16777215.0f;  // 2^24 - 1
    return static_cast<float>(NextUInt() >> 8) / kTop;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span can reach 2^32 - 1 (INT_MIN to INT_MAX), so it is computed in 64 bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-and-shift with rejection of the short tail: unbiased, one draw almost always.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    if (static_cast<std::uint32_t>(m) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(m) < threshold) m = static_cast<std::uint64_t>(NextUInt()) * span;
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(m >> 32));
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // This form hits both ends exactly and cannot overflow on far-apart bounds; the
    // clamp catches the one-ulp overshoot rounding can give in between.
    const float value = (1.0f - t) * minInclusive + t * maxInclusive;
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    return std::clamp(value, lo, hi);
}

// Rejection from the enclosing square or cube keeps the points uniform; it takes
// under two tries on average, and the count depends only on the state, so it replays.
Vector2 RandomStream::InsideUnitCircle() {
    for (;;) {
        const float x = 2.0f * Value() - 1.0f;
        const float y = 2.0f * Value() - 1.0f;
        if (x * x + y * y <= 1.0f) return Vector2(x, y);
    }
}

Vector3 RandomStream::InsideUnitSphere() {
    for (;;) {
        const float x = 2.0f * Value() - 1.0f;
        const float y = 2.0f * Value() - 1.0f;
        const float z = 2.0f * Value() - 1.0f;
        if (x * x + y * y + z * z <= 1.0f) return Vector3(x, y, z);
    }
}

Vector3 RandomStream::OnUnitSphere() {
    for (;;) {
        const float x = 2.0f * Value() - 1.0f;
        const float y = 2.0f * Value() - 1.0f;
        const float z = 2.0f * Value() - 1.0f;
        const float sqrLength = x * x + y * y + z * z;
        // Points near the centre have too few bits of direction to normalise well.
        if (sqrLength > 1e-4f && sqrLength <= 1.0f) {
            const float length = std::sqrt(sqrLength);
            return Vector3(x / length, y / length, z / length);
        }
    }
}

void Random::Seed(std::uint32_t seed) { Shared().Seed(seed); }
void Random::InitState(int seed) { Shared().Seed(static_cast<std::uint32_t>(seed)); }
RandomState Random::State() { return Shared().State(); }
void Random::SetState(const RandomState& state) { Shared().SetState(state); }

float Random::Value() { return Shared().Value(); }
int Random::Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Shared().Range(minInclusive, maxInclusive); }
Vector2 Random::InsideUnitCircle() { return Shared().InsideUnitCircle(); }
Vector3 Random::InsideUnitSphere() { return Shared().InsideUnitSphere(); }
Vector3 Random::OnUnitSphere() { return Shared().OnUnitSphere(); }

}  // namespace engine

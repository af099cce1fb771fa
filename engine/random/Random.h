#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Full state of a generator, for saving and restoring a sequence.
struct RandomState {
    std::uint32_t s[4] = {};
    bool operator==(const RandomState&) const = default;
};

// xoshiro128** with its own state; seeded from a 32-bit value through splitmix64.
// Draws use only integer math and correctly rounded float operations, so a seed
// gives the same sequence on every machine.
class RandomStream {
public:
    static constexpr std::uint32_t kDefaultSeed = 1;

    RandomStream() { Seed(kDefaultSeed); }
    explicit RandomStream(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed);
    RandomState State() const { return state_; }
    // An all-zero state would stick at zero forever; it is replaced by the default seed.
    void SetState(const RandomState& state);

    std::uint32_t NextUInt();
    // Uniform in [0, 1], both ends reachable.
    float Value();
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive], both ends reachable.
    float Range(float minInclusive, float maxInclusive);

    // Uniform over the disc / ball of radius 1, edge included.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    // Uniform direction, length 1.
    Vector3 OnUnitSphere();

private:
    RandomState state_;
};

// The engine's shared generator, for draws that need not replay in gameplay:
// particles, sound variation, presentation jitter. Gameplay must use the game's own
// seeded generator, never this one: anything here may draw from it in any order.
// It still starts from a fixed seed, and headless runs seed it, so a run replays.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // Same as Seed; negative values wrap to their unsigned bit pattern.
    static void InitState(int seed);
    static RandomState State();
    static void SetState(const RandomState& state);

    static float Value();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
};

}  // namespace engine

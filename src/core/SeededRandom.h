#pragma once

#include <cstdint>

// The gameplay generator: a 32-bit xorshift whose whole state is one word, so a level,
// a spawner or a pawn can be re-seeded and replayed exactly. Presentation draws use
// engine::Random instead and never touch these.
class SeededRandom {
public:
    // Any non-zero word; owners seed the generator before it is used.
    static constexpr uint32_t kDefaultState = 1;

    SeededRandom() = default;
    explicit SeededRandom(uint32_t state) { SetState(state); }

    // A generator for an index: hashed so that neighbouring indices give unrelated sequences.
    static SeededRandom CreateFromIndex(uint32_t index);
    static uint32_t WangHash(uint32_t n);

    uint32_t state() const { return state_; }
    // Zero would make xorshift emit zeros forever; it is replaced by kDefaultState.
    void SetState(uint32_t state) { state_ = state != 0 ? state : kDefaultState; }

    // Returns the current state, then advances it.
    uint32_t NextState();
    uint32_t NextUInt() { return NextState() - 1u; }
    // [0, 1): the top 23 bits of a state as the mantissa of a float in [1, 2), minus 1.
    float NextFloat();
    // [min, max) for floats; [min, max) for ints, min when the range is empty.
    float Range(float min, float max) { return min + (max - min) * NextFloat(); }
    int Range(int min, int max) {
        return max <= min ? min : min + static_cast<int>(NextUInt() % static_cast<uint32_t>(max - min));
    }

    // A child seeded from this generator's next value; advances this one by one step.
    SeededRandom CreateChild() { return CreateFromIndex(NextUInt()); }

private:
    uint32_t state_ = kDefaultState;
};

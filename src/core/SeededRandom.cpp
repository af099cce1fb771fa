/*
 * Draws repeatable numbers from one 32-bit word that each draw advances.
 */
#include "core/SeededRandom.h"

#include <bit>

SeededRandom SeededRandom::CreateFromIndex(uint32_t index) {
    // The sum may wrap: index 0xFFFFFFFF gives 61, which hashes to 0, and the constructor swaps
    // that for kDefaultState.
    SeededRandom random(WangHash(index + 62u));
    // Drops the hash itself, which would otherwise be the first draw.
    random.NextState();
    return random;
}

uint32_t SeededRandom::WangHash(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n = n ^ (n >> 4);
    n *= 668265261u;
    n = n ^ (n >> 15);
    return n;
}

uint32_t SeededRandom::NextState() {
    const uint32_t current = state_;
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return current;
}

float SeededRandom::NextFloat() {
    // Exponent field 127 puts the value in [1, 2); the subtraction is exact.
    const uint32_t bits = 0x3F800000u | (NextState() >> 9);
    return std::bit_cast<float>(bits) - 1.0f;
}

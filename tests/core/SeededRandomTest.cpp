#include "core/SeededRandom.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

// Expected values come from an independent script of the same bit operations, so a
// change here means replays of recorded levels would diverge.
namespace {

constexpr uint32_t kRoundStartState = 0x506fc838u;

TEST(SeededRandom, NextStateReturnsTheStateThenAdvancesByXorshift) {
    SeededRandom random;
    random.SetState(kRoundStartState);
    EXPECT_EQ(random.NextState(), 0x506fc838u);
    EXPECT_EQ(random.NextState(), 0x847b0d0cu);
    EXPECT_EQ(random.NextState(), 0x5e8503c1u);
    EXPECT_EQ(random.NextState(), 0x2156cb5fu);
    EXPECT_EQ(random.state(), 0xff97bf61u);
}

TEST(SeededRandom, NextUIntIsTheStateMinusOne) {
    SeededRandom random(kRoundStartState);
    EXPECT_EQ(random.NextUInt(), 0x506fc837u);
    EXPECT_EQ(random.NextUInt(), 0x847b0d0bu);
    EXPECT_EQ(random.NextUInt(), 0x5e8503c0u);
}

TEST(SeededRandom, NextFloatUsesTheTop23BitsAsMantissa) {
    SeededRandom random(kRoundStartState);
    // Compared bit for bit: a rounding difference is a replay difference.
    EXPECT_EQ(std::bit_cast<uint32_t>(random.NextFloat()), 0x3ea0df90u);  // 0.31420565
    EXPECT_EQ(std::bit_cast<uint32_t>(random.NextFloat()), 0x3f047b0cu);  // 0.51750255
    EXPECT_EQ(std::bit_cast<uint32_t>(random.NextFloat()), 0x3ebd0a04u);  // 0.36921704

    SeededRandom top(0xFFFFFFFFu);
    const float highest = top.NextFloat();
    EXPECT_LT(highest, 1.0f);
    EXPECT_GT(highest, 0.99999f);
}

TEST(SeededRandom, CreateFromIndexHashesThenStepsOnce) {
    EXPECT_EQ(SeededRandom::WangHash(62), 0x0b9ff5adu);
    EXPECT_EQ(SeededRandom::WangHash(63), 0xf4cc9dcdu);
    // Index 0 lands on the level's round-start state.
    EXPECT_EQ(SeededRandom::CreateFromIndex(0).state(), kRoundStartState);
    EXPECT_EQ(SeededRandom::CreateFromIndex(1).state(), 0x89d4c097u);
    EXPECT_EQ(SeededRandom::CreateFromIndex(12345).state(), 0x3b864d52u);
}

TEST(SeededRandom, ChildIsSeededFromTheParentsNextUIntAndAdvancesIt) {
    SeededRandom parent(kRoundStartState);
    SeededRandom child = parent.CreateChild();
    EXPECT_EQ(child.state(), 0x86845c55u);
    EXPECT_EQ(parent.state(), 0x847b0d0cu);  // one step
    EXPECT_EQ(child.NextUInt(), 0x86845c54u);
}

TEST(SeededRandom, ZeroStateIsNeverKept) {
    SeededRandom random(0);
    EXPECT_NE(random.state(), 0u);
    random.SetState(0);
    EXPECT_NE(random.NextState(), 0u);
    EXPECT_NE(random.state(), 0u);
}

}  // namespace

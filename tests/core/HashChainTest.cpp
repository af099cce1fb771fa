#include "core/HashChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

// Expected values come from an independent script of the same 32-bit arithmetic
// (every step masked with & 0xffffffff); a change here breaks comparing recorded runs.
namespace {

TEST(HashBlock, ShakeWrapsInThirtyTwoBitsAndKeepsTheSignOnTheRightShift) {
    EXPECT_EQ(HashBlock::Shake(1), 32 * 657180);
    EXPECT_EQ(HashBlock::Shake(-1), 31 * 657180);
    EXPECT_EQ(HashBlock::Shake(0), 0);
    EXPECT_EQ(HashBlock::Shake(INT32_MAX), -449389468);
    EXPECT_EQ(HashBlock::Shake(INT32_MIN), -469762048);
    EXPECT_EQ(HashBlock::Shake(123456789), -690034600);
}

TEST(HashBlock, StringHashIsFnv1a) {
    EXPECT_EQ(HashBlock::StringHash(""), -2128831035);
    EXPECT_EQ(HashBlock::StringHash("a"), -468965076);
    EXPECT_EQ(HashBlock::StringHash("pawn.position"), -1930940612);
}

TEST(HashBlock, BlockHashesArePinned) {
    struct Case {
        const char* description;
        int32_t value;
        int32_t indent;
        int32_t hash;
    };
    const Case cases[] = {
        {"tick", 0, 0, 1279063108},          {"tick", 1, 0, 1258033348},
        {"pawn.position", -5, 2, 1122960508}, {"", 0, 0, 1984943632},
        {"score", INT32_MAX, 14, 234420428},
    };
    for (const Case& c : cases) {
        HashBlock block{c.description, c.value, 0, c.indent};
        block.CalcHash(0);
        EXPECT_EQ(block.hash, c.hash) << c.description << " " << c.value;
        // Blocks are compared by position, so the previous hash must not leak in.
        block.CalcHash(987654321);
        EXPECT_EQ(block.hash, c.hash);
    }
}

TEST(HashBlock, ToStringShowsDescriptionValueAndHash) {
    HashBlock block{"tick", 1, 0, 0};
    block.CalcHash(0);
    EXPECT_EQ(block.ToString(), "tick:1 #1258033348");
}

TEST(HashChain, FloatsAreHashedByTheirBits) {
    HashChain chain;
    chain.PushValue("speed", 0.1f, 1);
    ASSERT_EQ(chain.Count(), 1);
    EXPECT_EQ(chain.Item(0)->blockValue, 1036831949);
    EXPECT_EQ(chain.Item(0)->hash, 671072360);

    HashChain nudged;
    nudged.PushValue("speed", std::nextafter(0.1f, 1.0f), 1);
    EXPECT_NE(nudged.Item(0)->hash, chain.Item(0)->hash);
}

HashChain RecordRun(int32_t valueAtTwo) {
    HashChain chain;
    chain.PushValue("round", 1, 0);
    chain.PushValue("tick", 0, 1);
    chain.PushValue("pawn.x", valueAtTwo, 2);
    chain.PushValue("tick", 1, 1);
    return chain;
}

TEST(HashChain, SameSequencesAgreeAndOneChangeMarksOnlyItsIndex) {
    const HashChain a = RecordRun(10);
    const HashChain b = RecordRun(10);
    const HashChain c = RecordRun(11);
    ASSERT_EQ(a.Count(), 4);
    EXPECT_EQ(HashChain::FirstMismatch(a, b), -1);
    EXPECT_EQ(HashChain::FirstMismatch(a, c), 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.Item(i)->hash, b.Item(i)->hash);
        if (i != 2) {
            EXPECT_EQ(a.Item(i)->hash, c.Item(i)->hash) << i;
        }
    }
}

TEST(HashChain, IndentAndDescriptionAreHashedToo) {
    HashChain a, b, c;
    a.PushValue("tick", 0, 1);
    b.PushValue("tick", 0, 2);
    c.PushValue("tock", 0, 1);
    EXPECT_EQ(HashChain::FirstMismatch(a, b), 0);
    EXPECT_EQ(HashChain::FirstMismatch(a, c), 0);
}

TEST(HashChain, ALongerRunMismatchesWhereTheShorterEnds) {
    HashChain shorter = RecordRun(10);
    HashChain longer = RecordRun(10);
    longer.PushValue("tick", 2, 1);
    EXPECT_EQ(HashChain::FirstMismatch(shorter, longer), 4);
    EXPECT_EQ(HashChain::FirstMismatch(longer, shorter), 4);
    EXPECT_EQ(HashChain::FirstMismatch(HashChain{}, HashChain{}), -1);
}

// A long round's chain spans many of its storage chunks: every block reads back as pushed,
// the ones either side of a chunk's edge included, and a copy compares equal.
TEST(HashChain, ALongChainReadsBackEveryBlock) {
    HashChain chain;
    constexpr int kBlocks = 3 * 8192 + 7;
    for (int i = 0; i < kBlocks; ++i) chain.PushValue(i % 3 == 0 ? "x" : "y", i, i % 5);
    ASSERT_EQ(chain.Count(), kBlocks);
    for (int i = 0; i < kBlocks; ++i) {
        HashBlock expected{i % 3 == 0 ? "x" : "y", i, 0, i % 5};
        expected.CalcHash(0);
        ASSERT_EQ(chain.HashAt(i), expected.hash) << i;
        ASSERT_EQ(chain.IndentAt(i), i % 5) << i;
        ASSERT_EQ(chain.Item(i)->blockValue, i) << i;
        ASSERT_EQ(chain.Item(i)->description, expected.description) << i;
    }
    const HashChain copy = chain;
    EXPECT_EQ(HashChain::FirstMismatch(chain, copy), -1);
    // A round's chain is moved to the previous one's place; the one it leaves records afresh.
    HashChain previous = std::move(chain);
    EXPECT_EQ(HashChain::FirstMismatch(previous, copy), -1);
    EXPECT_EQ(chain.Count(), 0);
    chain.PushValue("x", 7, 1);
    ASSERT_EQ(chain.Count(), 1);
    EXPECT_EQ(chain.Item(0)->blockValue, 7);
}

// A loop pushes by a key looked up once: the blocks are those its text would give, in a copy
// of the chain too, and a text pushed again from the same buffer with other letters is that text.
TEST(HashChain, PushingByKeyOrFromAReusedBufferGivesTheTextsBlocks) {
    HashChain byText, byKey;
    const char* names[] = {"x", "rx", "y", "ry"};  // short neighbours, one the other's tail
    for (int i = 0; i < 40; ++i) byText.PushValue(names[i % 4], i, 2);
    uint32_t keys[4];
    for (int n = 0; n < 4; ++n) keys[n] = byKey.KeyOf(names[n], 2);
    HashChain copy = byKey;
    for (int i = 0; i < 40; ++i) {
        byKey.PushKeyed(keys[i % 4], i);
        copy.PushKeyed(keys[i % 4], i);
    }
    EXPECT_EQ(HashChain::FirstMismatch(byText, byKey), -1);
    EXPECT_EQ(HashChain::FirstMismatch(byText, copy), -1);
    EXPECT_EQ(copy.Item(39)->description, "ry");

    char buffer[] = "tick";
    HashChain chain;
    chain.PushValue(buffer, 1, 1);
    buffer[1] = 'o';
    buffer[2] = 'c';
    chain.PushValue(buffer, 1, 1);
    EXPECT_EQ(chain.Item(0)->description, "tick");
    EXPECT_EQ(chain.Item(1)->description, "tock");

    // From the same address under another indent, with another chain's lookup of it between:
    // each block keeps its own indent.
    HashChain other;
    other.PushValue(buffer, 1, 2);
    chain.PushValue(buffer, 1, 2);
    chain.PushValue(buffer, 1, 1);
    EXPECT_EQ(chain.IndentAt(2), 2);
    EXPECT_EQ(chain.HashAt(2), other.HashAt(0));
    EXPECT_EQ(chain.IndentAt(3), 1);
    EXPECT_EQ(chain.HashAt(3), chain.HashAt(1));
}

// Every key of the table gives the block its text and indent give, read back with its text, and
// a text push of it in the same chain afterwards finds that key. A chain's own keys, made
// between, keep their blocks too.
TEST(HashChain, TableKeysGiveTheBlocksOfTheirTexts) {
    HashChain byKey, byText;
    for (uint32_t i = 0; i < hash_keys::kCount; ++i) {
        const hash_keys::Entry& entry = hash_keys::kTable[i];
        const int32_t value = static_cast<int32_t>(i * 7919u) - 100;
        byKey.Push(HashKey{i}, value);
        byKey.PushValue("own", value, 5);
        byKey.PushValue(entry.text, value, entry.indent);
        byText.PushValue(entry.text, value, entry.indent);
        byText.PushValue("own", value, 5);
        byText.PushValue(entry.text, value, entry.indent);
    }
    ASSERT_EQ(byKey.Count(), static_cast<int>(3 * hash_keys::kCount));
    EXPECT_EQ(HashChain::FirstMismatch(byKey, byText), -1);
    for (int i = 0; i < byKey.Count(); ++i) {
        const HashBlock block = *byKey.Item(i);
        HashBlock expected{block.description, block.blockValue, 0, block.indent};
        expected.CalcHash(0);
        ASSERT_EQ(block.hash, expected.hash) << i;
        ASSERT_EQ(block.description, byText.Item(i)->description) << i;
        ASSERT_EQ(block.indent, byText.IndentAt(i)) << i;
    }
    const hash_keys::Entry& first = hash_keys::kTable[0];
    EXPECT_EQ(byKey.Item(0)->description, first.text);
    EXPECT_EQ(byKey.IndentAt(0), first.indent);
    static_assert(hash_keys::Of("x", 2).index != hash_keys::Of("x", 3).index);
}

TEST(HashChain, ItemOutsideTheChainIsEmpty) {
    const HashChain chain = RecordRun(0);
    EXPECT_FALSE(chain.Item(-1).has_value());
    EXPECT_FALSE(chain.Item(4).has_value());
    EXPECT_EQ(chain.Item(3)->description, "tick");
}

}  // namespace

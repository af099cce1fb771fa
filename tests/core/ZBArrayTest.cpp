/*
 * Pins the edge cases of the array helpers in ZBArray and ZBUtils: empty arrays, null elements,
 * duplicates and indexes out of range. Tests with many combinations run over a table of start
 * values and expected results, the others call the helpers directly. Int and pointer arrays are
 * both used, since the default element is 0 for one and null for the other.
 */
#include "core/ZBArray.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"

namespace {

using Ints = std::vector<int>;

TEST(ZBArray, GrowNeverShrinksAndResizeTruncatesOrPads) {
    struct Case {
        Ints start;
        int size;
        Ints grown, resized;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, 3, {1, 2, 3, 4, 5}, {1, 2, 3}},
        {{1, 2}, 4, {1, 2, 0, 0}, {1, 2, 0, 0}},
        {{}, 2, {0, 0}, {0, 0}},  // the empty array stands for a null one
        {{7}, 1, {7}, {7}},
    };
    for (const Case& c : cases) {
        // Each helper changes its argument in place, so both get a fresh copy of the row's start
        // value.
        Ints grown = c.start;
        ZBUtils::GrowArray(grown, c.size);
        EXPECT_EQ(grown, c.grown) << c.size;
        Ints resized = c.start;
        ZBUtils::ResizeArray(resized, c.size);
        EXPECT_EQ(resized, c.resized) << c.size;
    }
}

TEST(ZBArray, CleanEitherEmptiesOrResetsEachElement) {
    Ints values{4, 3, 2, 1};
    // With true the length stays and each element is set to its default; with false the elements
    // are removed.
    ZBArray::Clean(values, true);
    EXPECT_EQ(values, (Ints{0, 0, 0, 0}));
    ZBArray::Clean(values, false);
    EXPECT_TRUE(values.empty());

    int a = 1;
    // Both entries point at a local variable, so Clean may only reset the pointers and must not
    // delete what they point at.
    std::vector<int*> refs{&a, &a};
    ZBArray::Clean(refs, true);
    EXPECT_EQ(refs, (std::vector<int*>{nullptr, nullptr}));
}

TEST(ZBArray, FillDefaultReplacesOnlyAnEmptyArray) {
    struct Case {
        Ints start, defaults;
        Ints after;
        // True means the array is still empty after the call. The first row gives false although
        // it was filled, because there is now something to work with.
        bool result;
    };
    const Case cases[] = {
        {{}, {5, 6}, {5, 6}, false},
        {{}, {}, {}, true},        // still nothing to work with
        {{1}, {5, 6}, {1}, false},  // left alone
        {{1}, {}, {1}, false},
    };
    for (const Case& c : cases) {
        Ints array = c.start;
        EXPECT_EQ(ZBArray::FillDefault(array, c.defaults), c.result);
        EXPECT_EQ(array, c.after);
    }
}

TEST(ZBArray, ContainsNeverFindsNullButIndexOfDoes) {
    int a = 1, b = 2, c = 3;
    const std::vector<int*> refs{nullptr, &a, &b};
    EXPECT_TRUE(ZBArray::Contains(refs, &b));
    EXPECT_FALSE(ZBArray::Contains(refs, &c));
    // A null is stored at index 0, yet Contains denies it, while IndexOf further down finds it
    // there. The two can't be swapped for each other on pointer arrays. The cast gives the bare
    // nullptr the element type.
    EXPECT_FALSE(ZBArray::Contains(refs, static_cast<int*>(nullptr)));
    EXPECT_EQ(ZBArray::IndexOf(refs, &b), 2);
    EXPECT_EQ(ZBArray::IndexOf(refs, &c), -1);
    EXPECT_EQ(ZBArray::IndexOf(refs, static_cast<int*>(nullptr)), 0);

    const Ints values{3, 1, 3};
    EXPECT_TRUE(ZBArray::Contains(values, 1));
    // The value 3 stands at 0 and 2; the first position wins.
    EXPECT_EQ(ZBArray::IndexOf(values, 3), 0);
    EXPECT_EQ(ZBArray::IndexOf(Ints{}, 3), -1);
}

TEST(ZBArray, LengthAndValidIndex) {
    const Ints values{1, 2, 3};
    EXPECT_EQ(ZBArray::Length(values), 3);
    EXPECT_EQ(ZBArray::Length(Ints{}), 0);
    EXPECT_TRUE(ZBArray::ValidIndex(values, 0));
    EXPECT_TRUE(ZBArray::ValidIndex(values, 2));
    EXPECT_FALSE(ZBArray::ValidIndex(values, 3));
    EXPECT_FALSE(ZBArray::ValidIndex(values, -1));
}

TEST(ZBArray, GetRandomOfAnEmptyArrayWarnsAndGivesTheDefault) {
    engine::LogCapture log;
    int a = 0;
    EXPECT_EQ(ZBArray::GetRandom(std::vector<int*>{}), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Trying to get random item from empty array, returning default."), 1);

    // The warning from the empty array must go first, or the check for an empty log below would
    // count it.
    log.Clear();
    // A fixed seed makes the draws repeatable. With one element, each of the 20 draws has to land
    // on index 0, so an index past the end would show up as a wrong pointer or a warning.
    engine::Random::Seed(3);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ZBArray::GetRandom(std::vector<int*>{&a}), &a);
    EXPECT_EQ(log.Entries().size(), 0u);
}

}  // namespace

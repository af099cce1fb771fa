/*
 * Checks the ZBUtils helpers that need no scene: comparisons and their labels, ids made from
 * names, and shuffling. The first two run through tables, where each row is one input with its
 * expected results. Shuffle draws from the engine's shared random generator, so its tests seed
 * that first to be repeatable.
 */
#include "core/ZBUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/random/Random.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

TEST(ZBUtils, CompareAndLabelCoverEveryKindAndRejectUnknownOnes) {
    struct Case {
        // A plain number rather than the enum, so the table can also hold the unknown kinds 6 and
        // -1, which compare false and have an empty label.
        int kind;
        bool less, equal, greater;  // Compare(kind, first, 2) for first = 1, 2, 3
        const char* label;
    };
    const Case cases[] = {
        {0, false, true, false, "Has to be: "},
        {1, false, false, true, "Has to be more than: "},
        {2, true, false, false, "Has to be less than: "},
        {3, false, true, true, "Has to be at least: "},
        {4, true, true, false, "Has to be less or equal than: "},
        {5, true, false, true, "Has to be different than: "},
        {6, false, false, false, ""},
        {-1, false, false, false, ""},
    };
    for (const Case& c : cases) {
        const auto kind = static_cast<Comparisions>(c.kind);
        EXPECT_EQ(ZBUtils::Compare(kind, 1, 2), c.less) << c.kind;
        EXPECT_EQ(ZBUtils::Compare(kind, 2, 2), c.equal) << c.kind;
        // This column passes floats, so the comparison is checked for both operand types.
        EXPECT_EQ(ZBUtils::Compare(kind, 3.0f, 2.0f), c.greater) << c.kind;
        EXPECT_EQ(ZBUtils::GetLabel(kind), c.label) << c.kind;
    }
}

TEST(ZBUtils, CreateIDBaseOnNameTitleCasesDotsAndStripsWithOneWarningPerDrop) {
    struct Case {
        const char* name;
        const char* id;
        // One per dropped character: "Mega-Bomb!" loses "-" and "!" and so expects 2. Blank space
        // trimmed from the ends costs nothing, so the last row counts only its inner tab.
        int warnings;
    };
    const Case cases[] = {
        {"  golden axe of doom  ", "Golden.Axe.Of.Doom", 0},
        {"Mega-Bomb!", "MegaBomb", 2},
        {"NASA rocket", "NASA.Rocket", 0},     // an all-capitals word is kept
        {"mIxEd CASE", "Mixed.CASE", 0},
        {"don't stop", "Dont.Stop", 1},        // the apostrophe does not start a word
        {"level 2b_final", "Level.2B_Final", 0},  // digits and "_" end a word; "_" is kept
        {"caf\xC3\xA9 au lait", "Caf.Au.Lait", 1},  // one warning for a two-byte character
        {"two  blanks", "Two..Blanks", 0},
        {"\t tab\tinside ", "TabInside", 1},  // only a blank turns into a dot
    };
    for (const Case& c : cases) {
        // Made anew for each row, so the count starts from zero.
        LogCapture log;
        EXPECT_EQ(ZBUtils::CreateIDBaseOnName(c.name), c.id) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning, "Your text had especial characters, replacing them with empty, check "
                                               "the result if this is not what you want it"),
                  c.warnings)
            << c.name;
    }
}

TEST(ZBUtils, ShuffleOfOneItemDrawsNothing) {
    engine::Random::Seed(77);
    // The first value after this seed. The same seed is set again below, so the final draw matches
    // only if neither shuffle took a number.
    const float expectedNext = engine::Random::Value();

    engine::Random::Seed(77);
    std::vector<int> one{42};
    ZBUtils::Shuffle(one);
    std::vector<int> none;
    ZBUtils::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_EQ(engine::Random::Value(), expectedNext);
}

TEST(ZBUtils, ShuffleKeepsEveryItemAndReturnsTheSameArray) {
    engine::Random::Seed(5);
    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int>& result = ZBUtils::Shuffle(items);
    // Comparing addresses shows that the shuffle works in place and returns its argument, not a
    // copy.
    EXPECT_EQ(&result, &items);
    // Sorts a copy, so the test pins which items remain and not the order that this seed produces.
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace

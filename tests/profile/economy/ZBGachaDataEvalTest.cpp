/*
 * Checks the two contexts that gacha tables plug into the expression engine: one decides whether
 * an entry may be drawn, the other computes how many of it are given. Both answer unknown names
 * with a default instead of failing, but the defaults differ: 1 in a filter, which lets the entry
 * through, and 0 in a modifier. Wrong calls are logged, and the evaluation still produces a
 * number.
 */
#include "profile/economy/ZBGachaDataEval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/random/Random.h"

namespace {

double Eval(const std::string& text, SimpleExpressionEngine::IContext& ctx) {
    const engine::Result<double> result = SimpleExpressionEngine::Evaluate(text, ctx);
    EXPECT_TRUE(result.ok()) << text << ": " << result.error();
    return result.ok() ? *result : std::nan("");
}

TEST(ZBGachaDataFilterEval, ComparesAgainstTheAccountLevel) {
    ZBGachaDataFilterEval below(4);
    ZBGachaDataFilterEval at(5);
    // Comparisons give 1 or 0 as numbers. Level 5 against 5 is the edge that separates the strict
    // forms from the others.
    EXPECT_EQ(Eval("greater_or_equal_than(account_level, 5)", below), 0);
    EXPECT_EQ(Eval("greater_or_equal_than(account_level, 5)", at), 1);
    EXPECT_EQ(Eval("greater_than(account_level, 5)", at), 0);
    EXPECT_EQ(Eval("less_or_equal_than(account_level, 5)", at), 1);
    EXPECT_EQ(Eval("less_than(account_level, 5)", below), 1);
    // Any other variable is 1, so an unknown name lets the entry through.
    EXPECT_EQ(Eval("some_flag", at), 1);
}

TEST(ZBGachaDataFilterEval, LogsBadCallsAndGoesOn) {
    engine::LogCapture log;
    ZBGachaDataFilterEval ctx(3);
    // A known comparison with the wrong number of arguments gives 0 and so shuts the entry out,
    // while an unknown function gives 1 and lets it in.
    EXPECT_EQ(Eval("less_than(1)", ctx), 0);
    EXPECT_TRUE(log.Contains("less_than function should have 2 arguments"));
    EXPECT_EQ(Eval("is_weekend(1)", ctx), 1);
    EXPECT_TRUE(log.Contains("Couldn't find function 'is_weekend' when evaluating filter expression"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST(ZBGachaDataModifierEval, DrawsFromTheRollsGenerator) {
    engine::RandomStream first(42);
    // Equal seeds must give equal values draw by draw. This holds only if the context takes its
    // numbers from the stream it was handed and from no other source.
    engine::RandomStream second(42);
    ZBGachaDataModifierEval a(first);
    ZBGachaDataModifierEval b(second);
    for (int i = 0; i < 50; ++i) {
        const double value = Eval("random(1, 3)", a);
        EXPECT_GE(value, 1.0);
        EXPECT_LE(value, 3.0);
        EXPECT_EQ(value, Eval("random(1, 3)", b));
    }
    EXPECT_EQ(Eval("level * 10 + 2", a), 2);  // every variable is 0
}

TEST(ZBGachaDataModifierEval, LogsBadCallsAndGivesZero) {
    engine::LogCapture log;
    engine::RandomStream random(1);
    ZBGachaDataModifierEval ctx(random);
    EXPECT_EQ(Eval("random(1)", ctx), 0);
    EXPECT_TRUE(log.Contains("random function should have 2 arguments"));
    // The failed call counts as 0 and the rest is still computed: 1 + 0 is 1.
    EXPECT_EQ(Eval("1 + dice(6)", ctx), 1);
    EXPECT_TRUE(log.Contains("Couldn't find function 'dice' when evaluating modifier expression"));
}

TEST(ZBGachaDataModifierEval, CountsTruncateTowardsZeroAndStayInRange) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Converting a double outside the int32_t range, or NaN, is undefined in C++, so these values
    // must be caught before the cast. Large ones stop at the nearest limit, and NaN becomes 0.
    const std::pair<double, int32_t> cases[] = {
        {0.9, 0},          {2.99, 2},     {-1.5, -1},     {3.0, 3},
        {std::nan(""), 0}, {1e300, kMax}, {-1e300, kMin}, {std::numeric_limits<double>::infinity(), kMax},
    };
    for (const auto& [value, count] : cases) EXPECT_EQ(ZBGachaDataModifierEval::ToCount(value), count) << value;
}

}  // namespace

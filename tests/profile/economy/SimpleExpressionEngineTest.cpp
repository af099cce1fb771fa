/*
 * Evaluates short arithmetic texts and checks values, error columns and size limits. A text is
 * parsed into a tree without any context; variables and functions are then looked up through an
 * IContext during evaluation, so a bad name is reported only by Evaluate. The test context offers
 * three variables and one function, and keeps a log of requests that shows the order of
 * evaluation. Syntax tests call the parser directly to read the position and message of its error.
 */
#include "profile/economy/SimpleExpressionEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using SimpleExpressionEngine::Evaluate;
using SimpleExpressionEngine::IContext;
using SimpleExpressionEngine::kMaxDepth;
using SimpleExpressionEngine::kMaxTextLength;
using SimpleExpressionEngine::Parser;

// Offers a few variables and max(); records what the expression asked for, in order.
class TestContext final : public IContext {
public:
    // The transparent comparator std::less<> lets find take a string_view without building a
    // std::string for the lookup.
    std::map<std::string, double, std::less<>> variables{{"x", 2.0}, {"account_level", 7.0}, {"_x9", 4.0}};
    std::vector<std::string> asked;
    std::vector<std::vector<double>> calls;

    std::optional<double> ResolveVariable(std::string_view name) override {
        asked.emplace_back(name);
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    }
    std::optional<double> CallFunction(std::string_view name, std::span<const double> arguments) override {
        // A function is recorded when it is called, which is after its arguments were evaluated,
        // so its name follows theirs in the log.
        asked.emplace_back(name);
        calls.emplace_back(arguments.begin(), arguments.end());
        if (name != "max") return std::nullopt;
        // Dereferencing the result needs at least one argument. The parser guarantees that,
        // because it refuses "f()" at the closing parenthesis.
        return *std::max_element(arguments.begin(), arguments.end());
    }
};

// Each call gets its own context, so no log carries over. A failure returns NaN, which equals
// nothing, so the caller's EXPECT_EQ fails as well and cannot pass by accident.
double Value(const std::string& text) {
    TestContext ctx;
    const engine::Result<double> result = Evaluate(text, ctx);
    EXPECT_TRUE(result.ok()) << text << ": " << result.error();
    return result.ok() ? *result : std::nan("");
}

TEST(SimpleExpressionEngine, EvaluatesByPrecedenceAndGroupsFromTheLeft) {
    struct Case {
        const char* text;
        double value;
    };
    // Left grouping shows in "8 / 2 / 2": (8 / 2) / 2 is 2, while grouping from the right would
    // give 8. In the same way "2 - 3 - 4" is -5 and not 3. In "max(x, -x * 3, (1))" the arguments
    // are 2, -6 and 1.
    const Case cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"8 / 2 / 2", 2},
        {"2 - 3 - 4", -5},
        {"-2 * 3", -6},
        {"+-+5", -5},
        {"3 * -2", -6},
        {"2--3", 5},
        {"--2", 2},
        {"-(2 + 3)", -5},
        {".5 + 1.", 1.5},
        {" \t1\n+\r\n2 ", 3},
        {"007", 7},
        {"1 / 4", 0.25},
        {"x * account_level", 14},
        {"_x9 - x", 2},
        {"max(1, 2, 3)", 3},
        {"max(x, -x * 3, (1))", 2},
        {"2 * max(1, 3) + 1", 7},
        {"((((5))))", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(Value(c.text), c.value) << c.text;
}

TEST(SimpleExpressionEngine, ArithmeticFollowsIeeeDoubles) {
    EXPECT_EQ(Value("1 / 0"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Value("-1 / 0"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(Value("0 / 0")));
    const std::string big = "1" + std::string(300, '0');
    // Each factor is 10^300 and fits a double, but the product 10^600 does not, so it becomes
    // infinity and not an error. A single literal that large is refused by the parser instead.
    EXPECT_EQ(Value(big + " * " + big), std::numeric_limits<double>::infinity());
    // One correctly rounded conversion per number, not a digit-by-digit sum.
    EXPECT_EQ(Value("0.1 + 0.2"), 0.1 + 0.2);
}

TEST(SimpleExpressionEngine, EvaluatesOperandsAndArgumentsLeftToRight) {
    TestContext ctx;
    ASSERT_TRUE(Evaluate("x + account_level * max(_x9, 1, x)", ctx).ok());
    // The literal 1 asks the context for nothing, so four variable reads come before max. The
    // recorded arguments 4, 1, 2 are _x9, the literal and x.
    EXPECT_EQ(ctx.asked, (std::vector<std::string>{"x", "account_level", "_x9", "x", "max"}));
    ASSERT_EQ(ctx.calls.size(), 1u);
    EXPECT_EQ(ctx.calls[0], (std::vector<double>{4, 1, 2}));
}

TEST(SimpleExpressionEngine, SyntaxErrorsNameTheirColumn) {
    struct Case {
        std::string text;
        const char* message;
        int position;
    };
    // Columns count from 1, and an error at the end of the text points one past the last
    // character: "1 +" has three characters and reports 4. "1..2" stops after "1.", so the rest
    // starts at column 3, while "1.2.3" is refused as one number at its start. The zero byte needs
    // the explicit length 3 to survive, and its literal is split because "\02" would be read as a
    // single octal escape.
    const Case cases[] = {
        {"", "Unexpected token: EOF", 1},
        {"1 +", "Unexpected token: EOF", 4},
        {"* 2", "Unexpected token: Multiply", 1},
        {")", "Unexpected token: CloseParens", 1},
        {"f()", "Unexpected token: CloseParens", 3},
        {"f(1,)", "Unexpected token: CloseParens", 5},
        {"1 2", "Unexpected characters at end of expression", 3},
        {"9x", "Unexpected characters at end of expression", 2},
        {"1..2", "Unexpected characters at end of expression", 3},
        {"f(1 2)", "Missing close parenthesis", 5},
        {"max(1, 2", "Missing close parenthesis", 9},
        {"(1 + 2", "Missing close parenthesis", 7},
        {"1.2.3", "'1.2.3' is not a number", 1},
        {"2 * .", "'.' is not a number", 5},
        {"1 > 2", "Unexpected character '>'", 3},
        {"a == b", "Unexpected character '='", 3},
        {"2 % 3", "Unexpected character '%'", 3},
        {"\"x\"", "Unexpected character '\"'", 1},
        {std::string("1\0"
                     "2",
                     3),
         "Unexpected character byte 0x00", 2},
        {"x + \xC3\xA9", "Unexpected character byte 0xC3", 5},
        {"1" + std::string(400, '0'), "is out of range", 1},
    };
    for (const Case& c : cases) {
        const auto parsed = Parser::Parse(c.text);
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error.position, c.position) << c.text;
        EXPECT_NE(parsed.error.message.find(c.message), std::string::npos) << c.text << ": " << parsed.error.message;
        // Searching backwards from index 0 can match only at the start, so this tests that the
        // message begins with its column.
        EXPECT_EQ(parsed.error.message.rfind("column " + std::to_string(c.position) + ": ", 0), 0u)
            << parsed.error.message;
    }
}

TEST(SimpleExpressionEngine, ReadsOnlyTheNamesItsContextOffers) {
    TestContext ctx;
    engine::Result<double> result = Evaluate("x + nope", ctx);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "column 5: unknown variable 'nope'");

    result = Evaluate("1 + (2 * system(3))", ctx);
    ASSERT_FALSE(result.ok());
    // The column is that of the name inside the whole text, not inside the parentheses: "system"
    // starts at character 10.
    EXPECT_EQ(result.error(), "column 10: unknown function 'system'");

    // Names are exact: the context sees the text of the name and nothing else.
    result = Evaluate("X", ctx);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "column 1: unknown variable 'X'");
}

TEST(SimpleExpressionEngine, RefusesTreesDeeperThanTheLimit) {
    auto parens = [](int n) { return std::string(n, '(') + "1" + std::string(n, ')'); };
    EXPECT_EQ(Value(parens(kMaxDepth)), 1);
    auto parsed = Parser::Parse(parens(kMaxDepth + 1));
    ASSERT_FALSE(parsed.ok());
    // The reported column is that of the first opening parenthesis beyond the limit.
    EXPECT_EQ(parsed.error.position, kMaxDepth + 1);
    EXPECT_NE(parsed.error.message.find("nested deeper"), std::string::npos);

    // Each call adds a level and the innermost 1 takes one too, so kMaxDepth - 1 calls reach the
    // limit exactly.
    auto calls = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "max(";
        return text + "1" + std::string(n, ')');
    };
    EXPECT_EQ(Value(calls(kMaxDepth - 1)), 1);
    EXPECT_FALSE(Parser::Parse(calls(kMaxDepth + 1)).ok());

    // A long left-grouped chain and a run of signs make deep trees without any parentheses.
    std::string chain = "1";
    // The loop leaves kMaxDepth ones joined by kMaxDepth - 1 additions. Counting the innermost 1
    // as a level, that is the deepest chain allowed, and one more "+1" is refused.
    for (int i = 1; i < kMaxDepth; ++i) chain += "+1";
    EXPECT_EQ(Value(chain), kMaxDepth);
    EXPECT_FALSE(Parser::Parse(chain + "+1").ok());
    // The result -1 relies on kMaxDepth - 1 being odd. If kMaxDepth were changed to an odd number,
    // the signs would cancel and the value would be 1.
    EXPECT_EQ(Value(std::string(kMaxDepth - 1, '-') + "1"), -1);
    EXPECT_FALSE(Parser::Parse(std::string(2000, '-') + "1").ok());
    EXPECT_FALSE(Parser::Parse(std::string(2000, '(')).ok());
    // Leading plus signs make no node, so any number of them is fine.
    EXPECT_EQ(Value(std::string(1000, '+') + "1"), 1);
}

TEST(SimpleExpressionEngine, RefusesTextsLongerThanTheLimit) {
    std::string text = "1";
    while (static_cast<int>(text.size()) <= kMaxTextLength) text += " + 1";
    const auto parsed = Parser::Parse(text);
    ASSERT_FALSE(parsed.ok());
    // Each round adds four characters, so the text may run up to four past the limit. The error
    // still names the first character beyond the limit and not the end of the text.
    EXPECT_EQ(parsed.error.position, kMaxTextLength + 1);
}

}  // namespace

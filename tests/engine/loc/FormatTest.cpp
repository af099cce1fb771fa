/*
 * Checks how a pattern and its arguments become text, how a pattern is checked without arguments,
 * and which plural form a language takes for a count. The tests are tables of cases run through
 * FormatText and PluralFormFor, plus a few direct calls of CheckPattern.
 */
#include "engine/loc/Format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/loc/Plural.h"

namespace engine::loc {
namespace {

// The two flags are the faults FormatText should report; rows without a fault leave them out. They
// are positional, so a row with only a bad placeholder has to write "false, true".
struct FormatCase {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
    bool missingArgument = false;
    bool badPlaceholder = false;
};

TEST(LocFormat, FillsPlaceholdersAsTheTableSays) {
    // Rounding may carry into the whole part: 59.96 gives "60.0" and 9.999 gives "10.00". In
    // "{{{0}}}" the outer pairs become single braces around the filled {0}, giving "{5}".
    const std::vector<FormatCase> cases = {
        {"{0} and {1}", {"cats", 3}, "cats and 3"},
        {"{1} before {0}, {1} again", {"a", "b"}, "b before a, b again"},
        {"no placeholders", {1}, "no placeholders"},
        // Numbers without a precision: the shortest exact form, never scientific.
        {"{0}|{1}|{2}|{3}", {2.5f, 3.0f, 0.1f, -7}, "2.5|3|0.1|-7"},
        {"{0}", {1e-7f}, "0.0000001"},
        {"{0}", {123456789.0}, "123456789"},
        // One decimal place, as the remaining-seconds text asks.
        {"{0:1}", {12.34f}, "12.3"},
        {"{0:1}", {59.96f}, "60.0"},
        {"{0:1}", {2.25}, "2.3"},   // half away from zero on the decimal value
        {"{0:1}", {0.15f}, "0.2"},  // 0.15f is 0.1499999... in binary; a reader sees 0.15
        {"{0:1}", {-2.25}, "-2.3"},
        {"{0:1}", {-0.04f}, "0.0"},  // no "-0.0"
        {"{0:1}", {7}, "7.0"},       // a whole number takes the decimals too
        {"{0:0}", {2.5}, "3"},
        {"{0:2}", {9.999}, "10.00"},
        {"{0:3}", {1.5f}, "1.500"},
        {"{0:25}", {1.5}, "1.500000000"},  // clamped to kMaxFormatPrecision
        {"{0:1}", {"text"}, "text"},       // a text ignores the precision
        {"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        // Braces.
        {"{{0}} is {0}", {5}, "{0} is 5"},
        {"{{{0}}}", {5}, "{5}"},
        {"a } alone", {}, "a } alone"},
        // Faults keep the text as written and say so.
        {"{0} of {1}", {1}, "1 of {1}", true},
        {"{2:1}", {}, "{2:1}", true},
        {"{x} {0", {1}, "{x} {0", false, true},
        {"{0:y}", {1}, "{0:y}", false, true},
        {"{-1}", {1}, "{-1}", false, true},
    };
    for (const FormatCase& c : cases) {
        // Made anew for each case, so a fault flagged by one row cannot show in the next.
        FormatIssues issues;
        EXPECT_EQ(FormatText(c.pattern, c.args, &issues), c.expected) << c.pattern;
        EXPECT_EQ(issues.missingArgument, c.missingArgument) << c.pattern;
        EXPECT_EQ(issues.badPlaceholder, c.badPlaceholder) << c.pattern;
    }
}

TEST(LocFormat, PatternCheckNamesTheFirstFault) {
    // An empty result means that the pattern is sound.
    EXPECT_EQ(CheckPattern("{0} {1:2} {{literal}}"), "");
    // Positions count from 0: "Hello " takes 0 to 5, so the brace is at 6.
    EXPECT_NE(CheckPattern("Hello {0").find("'{' at 6"), std::string::npos);
    // Stricter than FormatText, which prints a lone '}' as it stands and reports nothing.
    EXPECT_NE(CheckPattern("a } b").find("lone '}' at 2"), std::string::npos);
    EXPECT_NE(CheckPattern("{name}").find("'{' at 0"), std::string::npos);
}

TEST(LocPlural, EachLanguagePicksItsForms) {
    struct Case {
        const char* code;
        double count;
        PluralForm form;
    };
    // Russian goes by the last digit except in the teens: 21 is One and 24 Few, but 11 and 13 are
    // Many. Polish keeps One for 1 alone, so 21 is Many. French counts 0 and 1.5 as One. A region
    // does not matter here ("pt-BR"), nor does the sign ("en", -1), and the unknown "xx" splits 1
    // from the rest.
    const Case cases[] = {
        {"en", 1, PluralForm::One},     {"en", 0, PluralForm::Other},   {"en", 2, PluralForm::Other},
        {"en", 1.5, PluralForm::Other}, {"en", -1, PluralForm::One},    {"es-ES", 1, PluralForm::One},
        {"fr", 0, PluralForm::One},     {"fr", 1.5, PluralForm::One},   {"fr", 2, PluralForm::Other},
        {"pt-BR", 0, PluralForm::One},  {"ja", 1, PluralForm::Other},   {"ko", 5, PluralForm::Other},
        {"ru", 1, PluralForm::One},     {"ru", 21, PluralForm::One},    {"ru", 11, PluralForm::Many},
        {"ru", 3, PluralForm::Few},     {"ru", 13, PluralForm::Many},   {"ru", 24, PluralForm::Few},
        {"ru", 5, PluralForm::Many},    {"ru", 2.5, PluralForm::Other}, {"pl", 1, PluralForm::One},
        {"pl", 21, PluralForm::Many},   {"pl", 22, PluralForm::Few},    {"pl", 12, PluralForm::Many},
        {"xx", 1, PluralForm::One},     {"xx", 3, PluralForm::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(PluralFormFor(c.code, c.count), c.form) << c.code << " " << c.count;
}

}  // namespace
}  // namespace engine::loc

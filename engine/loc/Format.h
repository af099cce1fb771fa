#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine::loc {

// One argument of a localised format: a whole number, a float or double, or a
// text. Floats keep their own type so that 0.1f prints as "0.1", not as the
// double it widens to.
class FormatArg {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
        : value_(static_cast<int64_t>(value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(std::string value) : value_(std::move(value)) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const char* value) : value_(std::string(value ? value : "")) {}
    // A flag would print as a number; say which text it stands for instead.
    FormatArg(bool) = delete;

    bool IsNumber() const { return !std::holds_alternative<std::string>(value_); }
    // 0 for a text.
    double AsNumber() const;
    // The text of the value as {n} shows it; precision < 0 is the shortest exact
    // form.
    std::string ToText(int precision = -1) const;

    bool operator==(const FormatArg&) const = default;

private:
    std::variant<int64_t, float, double, std::string> value_;
};

// Precisions above this are clamped: a float has no more meaningful decimals to
// show.
constexpr int kMaxFormatPrecision = 9;

// What went wrong while formatting; the text is still produced.
struct FormatIssues {
    // A placeholder named an argument that was not given: it is kept as written.
    bool missingArgument = false;
    // A '{' that starts no valid placeholder ("{x}", "{0", "{0:y}"): kept as
    // written.
    bool badPlaceholder = false;
    bool Any() const { return missingArgument || badPlaceholder; }
};

// Fills a pattern's placeholders: "{0}" is the first argument, "{1:2}" the
// second with two decimal places (numbers only; a text ignores the precision).
// "{{" and "}}" are single braces. Decimals round half away from zero on the
// value's shortest decimal form, so 2.25 shows as "2.3" and 0.15f as "0.2", as
// a reader of the number expects.
std::string FormatText(std::string_view pattern, std::span<const FormatArg> args, FormatIssues* issues = nullptr);

// The first fault of a pattern's placeholders ("unclosed '{' at 4"), or empty;
// for checks at load.
std::string CheckPattern(std::string_view pattern);

// The number in fixed notation: shortest exact form when precision < 0, else
// that many decimals.
std::string FormatNumber(double value, int precision);
std::string FormatNumber(float value, int precision);

}  // namespace engine::loc

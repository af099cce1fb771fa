/*
 * Turns numbers and texts into display strings and splices them into patterns with numbered
 * placeholders. FormatText walks a pattern from left to right, has ReadPlaceholder decode each '{'
 * that is not doubled, and appends what the argument's ToText gives. Floating values are written
 * in their shortest exact form first and rounded as decimal text afterwards, so binary
 * representation error never reaches the rounding. CheckPattern walks the same syntax without
 * arguments but is stricter: it reports a lone '}', which FormatText prints. No state is kept
 * between calls.
 */
#include "engine/loc/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::loc {
namespace {

// Rounds the decimal text of a magnitude ("12.345") to `precision` decimals,
// half away from zero.
std::string RoundDecimal(std::string_view digits, int precision) {
    // Expects plain digits without sign or exponent, and a precision of 0 or more, since it is
    // cast to size_t. One dropped digit decides the rounding: "2.25" at 1 keeps "2", sees '5' and
    // becomes "2.3".
    const size_t dot = digits.find('.');
    std::string whole(digits.substr(0, dot));
    std::string frac = dot == std::string_view::npos ? std::string() : std::string(digits.substr(dot + 1));
    const auto keep = static_cast<size_t>(precision);
    bool roundUp = false;
    if (frac.size() > keep) {
        roundUp = frac[keep] >= '5';
        frac.resize(keep);
    }
    frac.append(keep - frac.size(), '0');
    if (roundUp) {
        // The carry runs over whole and fraction joined, so it can cross the point. "9.96" at 1
        // gives "99", which turns into "00" with roundUp still set; the '1' put in front makes
        // "100", split as "10.0".
        std::string all = whole + frac;
        size_t i = all.size();
        while (i > 0) {
            --i;
            if (all[i] == '9') {
                all[i] = '0';
                continue;
            }
            ++all[i];
            roundUp = false;
            break;
        }
        if (roundUp) all.insert(all.begin(), '1');
        // Split from the end, because a carry may have made the whole part one digit longer.
        whole = all.substr(0, all.size() - keep);
        frac = all.substr(all.size() - keep);
    }
    return keep ? whole + "." + frac : whole;
}

template <class F>
std::string FormatFloating(F value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Enough for a double's largest value written out in full.
    char buffer[400];
    // F stays float for a float, so to_chars writes the shortest text that reads back as that
    // float: 0.15f gives "0.15", where the widened double would give a long tail of digits.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    std::string magnitude = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    if (precision >= 0) magnitude = RoundDecimal(magnitude, std::min(precision, kMaxFormatPrecision));
    // No "-0": a value that shows as zero has no sign.
    const bool zero = std::all_of(magnitude.begin(), magnitude.end(), [](char c) { return c == '0' || c == '.'; });
    return (value < 0 && !zero) ? "-" + magnitude : magnitude;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Placeholder {
    size_t end = 0;  // one past the closing brace
    int index = -1;
    int precision = -1;
};

// Reads "{index}" or "{index:precision}" at pattern[at] == '{'; false when it
// is not one.
bool ReadPlaceholder(std::string_view pattern, size_t at, Placeholder& out) {
    size_t i = at + 1;
    auto number = [&](int& value) {
        const size_t start = i;
        int64_t v = 0;
        while (i < pattern.size() && IsDigit(pattern[i])) {
            // Capped at each step so that a long run of digits cannot overflow; the capped index
            // then simply counts as an argument that was not given.
            v = std::min<int64_t>(v * 10 + (pattern[i] - '0'), 1'000'000);
            ++i;
        }
        value = static_cast<int>(v);
        // At least one digit is required, which makes "{}" and "{0:}" invalid.
        return i > start;
    };
    if (!number(out.index)) return false;
    if (i < pattern.size() && pattern[i] == ':') {
        ++i;
        if (!number(out.precision)) return false;
    }
    if (i >= pattern.size() || pattern[i] != '}') return false;
    out.end = i + 1;
    return true;
}

}  // namespace

double FormatArg::AsNumber() const {
    if (auto* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
    if (auto* f = std::get_if<float>(&value_)) return *f;
    if (auto* d = std::get_if<double>(&value_)) return *d;
    return 0.0;
}

std::string FormatArg::ToText(int precision) const {
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    if (auto* f = std::get_if<float>(&value_)) return FormatNumber(*f, precision);
    if (auto* d = std::get_if<double>(&value_)) return FormatNumber(*d, precision);
    const int64_t i = std::get<int64_t>(value_);
    std::string text = std::to_string(i);
    // Zeros are appended as text instead of converting to double, so large whole numbers keep all
    // their digits: 5 at precision 2 is "5.00".
    if (precision > 0) text += "." + std::string(static_cast<size_t>(std::min(precision, kMaxFormatPrecision)), '0');
    return text;
}

std::string FormatNumber(double value, int precision) { return FormatFloating(value, precision); }
std::string FormatNumber(float value, int precision) { return FormatFloating(value, precision); }

std::string FormatText(std::string_view pattern, std::span<const FormatArg> args, FormatIssues* issues) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}') {
            // "}}" is one brace; a lone one is kept as it is.
            out += '}';
            i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        Placeholder p;
        if (!ReadPlaceholder(pattern, i, p)) {
            if (issues) issues->badPlaceholder = true;
            // Only the brace is consumed; the rest is read on as ordinary pattern text, so "{x}"
            // comes out unchanged.
            out += '{';
            ++i;
            continue;
        }
        if (static_cast<size_t>(p.index) < args.size()) {
            // The argument's text is not scanned again, so braces inside it stay literal.
            out += args[static_cast<size_t>(p.index)].ToText(p.precision);
        } else {
            if (issues) issues->missingArgument = true;
            out.append(pattern.substr(i, p.end - i));
        }
        i = p.end;
    }
    return out;
}

std::string CheckPattern(std::string_view pattern) {
    size_t i = 0;
    while (i < pattern.size()) {
        // Doubled braces are skipped before placeholders are tried, as in FormatText: in "{{0}"
        // the first two characters are one brace and the '}' at 3 is reported as lone.
        if ((pattern[i] == '{' || pattern[i] == '}') && i + 1 < pattern.size() && pattern[i + 1] == pattern[i]) {
            i += 2;
            continue;
        }
        if (pattern[i] == '}') return "a lone '}' at " + std::to_string(i) + " (write '}}' for a brace)";
        if (pattern[i] == '{') {
            Placeholder p;
            if (!ReadPlaceholder(pattern, i, p))
                return "a '{' at " + std::to_string(i) +
                       " that starts no placeholder such as {0} or {0:1} (write '{{' "
                       "for a brace)";
            i = p.end;
            continue;
        }
        ++i;
    }
    return {};
}

}  // namespace engine::loc

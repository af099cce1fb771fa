/*
 * Turns analytics field values and whole field maps into text for people to read. ToPrettyString
 * walks a map and leaves each value to ToText, which picks the text by the type held.
 */
#include "services/analytics/StringUtils.h"

#include <charconv>

namespace QxAnalytics {

namespace {

// With no precision given, to_chars writes the fewest digits that read back as the same F,
// whatever the locale. F has to stay the value's own type: 0.1f gives "0.1", but widened to double
// it would give "0.10000000149011612".
template <class F>
std::string ShortestFloat(F value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string StringUtils::ToText(const FieldValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(int32_t number) const { return std::to_string(number); }
        std::string operator()(int64_t number) const { return std::to_string(number); }
        std::string operator()(float number) const { return ShortestFloat(number); }
        std::string operator()(double number) const { return ShortestFloat(number); }
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    };
    return std::visit(Visitor{}, value);
}

// {a: 1, b: null} gives "[a]=[1], [b]=[]". Keys and values are not escaped, so the text cannot be
// split back reliably.
std::string StringUtils::ToPrettyString(const FieldMap& map) {
    std::string text;
    for (const auto& [key, value] : map) {
        // An entry adds at least "[]=[]", so text is empty here for the first entry alone.
        if (!text.empty()) text += ", ";
        text += '[';
        text += key;
        text += "]=[";
        text += ToText(value);
        text += ']';
    }
    return text;
}

}  // namespace QxAnalytics

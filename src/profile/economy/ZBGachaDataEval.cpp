/*
 * Answers the variable and function names that RollPool's filter and modifier expressions use.
 * Both contexts return a number for every name, never an empty optional. A filter can read the
 * account level, while a modifier can draw from the roll's random stream.
 */
#include "profile/economy/ZBGachaDataEval.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/random/Random.h"

std::optional<double> ZBGachaDataFilterEval::ResolveVariable(std::string_view name) {
    if (name == "account_level") return accountLevel_;
    // 1 is also the passing mark, so a filter made of one unknown variable lets its entry through.
    return 1.0;
}

std::optional<double> ZBGachaDataFilterEval::CallFunction(std::string_view name, std::span<const double> arguments) {
    using Compare = bool (*)(double, double);
    struct Function {
        std::string_view name;
        Compare compare;
    };
    static constexpr Function kFunctions[] = {
        {"greater_or_equal_than", [](double a, double b) { return a >= b; }},
        {"greater_than", [](double a, double b) { return a > b; }},
        {"less_or_equal_than", [](double a, double b) { return a <= b; }},
        {"less_than", [](double a, double b) { return a < b; }},
    };
    for (const Function& function : kFunctions) {
        if (function.name != name) continue;
        if (arguments.size() != 2) {
            engine::Log::Error(std::string(name) + " function should have 2 arguments");
            // A known comparison with the wrong number of arguments gives 0, which does not pass,
            // unlike an unknown function, which gives 1.
            return 0.0;
        }
        return function.compare(arguments[0], arguments[1]) ? 1.0 : 0.0;
    }
    engine::Log::Error("Couldn't find function '" + std::string(name) + "' when evaluating filter expression");
    return 1.0;
}

std::optional<double> ZBGachaDataModifierEval::ResolveVariable(std::string_view) { return 0.0; }

std::optional<double> ZBGachaDataModifierEval::CallFunction(std::string_view name, std::span<const double> arguments) {
    if (name == "random") {
        if (arguments.size() != 2) {
            engine::Log::Error("random function should have 2 arguments");
            return 0.0;
        }
        // Takes its number from the stream that also picks entries, so the order of evaluation
        // matters for a seed.
        return random_.Range(static_cast<float>(arguments[0]), static_cast<float>(arguments[1]));
    }
    engine::Log::Error("Couldn't find function '" + std::string(name) + "' when evaluating modifier expression");
    return 0.0;
}

int32_t ZBGachaDataModifierEval::ToCount(double value) {
    // Has to come before the cast: NaN fails both range tests below and its conversion to an
    // integer is undefined.
    if (std::isnan(value)) return 0;
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    // Compared before the cast, since converting a double outside int32's range is undefined. 1e12
    // becomes 2147483647, and -2.9 becomes -2.
    if (value <= kLowest) return std::numeric_limits<int32_t>::min();
    if (value >= kHighest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(value));
}

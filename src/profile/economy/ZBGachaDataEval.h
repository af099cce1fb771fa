#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "profile/economy/SimpleExpressionEngine.h"

namespace engine {
class RandomStream;
}

// The two contexts the chest tables evaluate their expressions in. Both answer every name, so
// a table with a typo still rolls: unknown functions are logged and give the neutral value.

// Filters: an entry is drawn only while each of its filters gives at least 1.
// account_level is the player's; any other variable is 1.
class ZBGachaDataFilterEval final : public SimpleExpressionEngine::IContext {
public:
    explicit ZBGachaDataFilterEval(int32_t accountLevel) : accountLevel_(accountLevel) {}

    std::optional<double> ResolveVariable(std::string_view name) override;
    std::optional<double> CallFunction(std::string_view name, std::span<const double> arguments) override;

private:
    int32_t accountLevel_;
};

// Modifiers: how many of an item one draw gives. Every variable is 0; random(a, b) draws a
// float in [a, b] from the roll's own generator.
class ZBGachaDataModifierEval final : public SimpleExpressionEngine::IContext {
public:
    explicit ZBGachaDataModifierEval(engine::RandomStream& random) : random_(random) {}

    std::optional<double> ResolveVariable(std::string_view name) override;
    std::optional<double> CallFunction(std::string_view name, std::span<const double> arguments) override;

    // A modifier's value as a count: truncated towards zero, NaN as 0, clamped to int32.
    static int32_t ToCount(double value);

private:
    engine::RandomStream& random_;
};

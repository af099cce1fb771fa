/*
 * Maps a locale code and a count to a plural form, and converts forms to and from their data
 * names. The code is cut to its language, then languages that ignore the count or accept fractions
 * are settled before the whole-number rules.
 */
#include "engine/loc/Plural.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine::loc {
namespace {

// Indexed by PluralForm's value, so the order must match the enum.
constexpr std::array<std::string_view, kPluralFormCount> kNames = {"zero", "one", "two", "few", "many", "other"};

std::string_view Language(std::string_view code) { return code.substr(0, code.find_first_of("-_")); }

// The last digits rule shared by Russian and Polish for whole counts.
bool IsFew(uint64_t n) { return n % 10 >= 2 && n % 10 <= 4 && !(n % 100 >= 12 && n % 100 <= 14); }

}  // namespace

std::string_view PluralFormName(PluralForm form) { return kNames[static_cast<size_t>(form)]; }

std::optional<PluralForm> PluralFormFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PluralForm>(i);
    return std::nullopt;
}

PluralForm PluralFormFor(std::string_view localeCode, double count) {
    const std::string_view lang = Language(localeCode);
    if (lang == "ja" || lang == "ko" || lang == "zh") return PluralForm::Other;
    if (!std::isfinite(count)) return PluralForm::Other;
    const double magnitude = std::fabs(count);
    if (lang == "fr" || lang == "pt") return magnitude < 2.0 ? PluralForm::One : PluralForm::Other;
    // The upper limit keeps the cast to uint64_t below in range.
    if (magnitude != std::floor(magnitude) || magnitude > 1e18) return PluralForm::Other;
    const auto n = static_cast<uint64_t>(magnitude);
    if (lang == "ru" || lang == "uk") {
        // 21 is One, 22 is Few, and 11, 12 and 25 are Many.
        if (n % 10 == 1 && n % 100 != 11) return PluralForm::One;
        return IsFew(n) ? PluralForm::Few : PluralForm::Many;
    }
    if (lang == "pl") {
        // Unlike the branch above, only 1 itself is One: 21 gives Many.
        if (n == 1) return PluralForm::One;
        return IsFew(n) ? PluralForm::Few : PluralForm::Many;
    }
    return n == 1 ? PluralForm::One : PluralForm::Other;
}

}  // namespace engine::loc

#pragma once

#include <optional>
#include <string_view>

namespace engine::loc {

// The plural forms a table entry may give; every plural entry gives Other.
enum class PluralForm { Zero = 0, One, Two, Few, Many, Other };
constexpr int kPluralFormCount = 6;

// The data key of a form ("one") and back.
std::string_view PluralFormName(PluralForm form);
std::optional<PluralForm> PluralFormFromName(std::string_view name);

// Which form a language uses for a count, by the language part of the code
// ("pt" of "pt-BR"). Whole counts follow the language's rules (English: 1 is
// One, else Other; French and Portuguese: 0 and 1 are One; Russian and Polish:
// One, Few, Many by the last digits; Japanese and Korean: always Other); a
// count with a fraction is Other, except below 2 in French and Portuguese.
// Languages without rules here use the English ones.
PluralForm PluralFormFor(std::string_view localeCode, double count);

}  // namespace engine::loc

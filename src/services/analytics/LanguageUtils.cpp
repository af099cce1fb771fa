/*
 * Turns the locale environment into a language number, and a language number into a short code
 * through one table indexed by the enum. The device path cuts the language part out of the locale
 * text, tries the aliases, then the table, and ends at Unknown when neither has it. Chinese also
 * needs the territory or script, because its three enum values share one code.
 */
#include "services/analytics/LanguageUtils.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace QxAnalytics {

namespace {

// Indexed by SystemLanguage.
constexpr std::array<std::string_view, 42> kCodes = {
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
    "fr", "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl",
    "pt", "ro", "ru", "sr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh", "zh",
};

struct IsoLanguage {
    std::string_view iso;
    SystemLanguage language;
};

// ISO 639-1 codes (and the old ones some systems still report) that differ from the table's
// code or share it; the rest are looked up in kCodes.
constexpr IsoLanguage kAliases[] = {
    {"iw", SystemLanguage::Hebrew},        {"in", SystemLanguage::Indonesian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string LanguageUtils::GetLanguageCode() { return LanguageCode(static_cast<int>(DeviceLanguage())); }

// Valid numbers are 0 to 41. Unknown is 42, one past the table, so the range test catches it
// together with negative numbers.
std::string LanguageUtils::LanguageCode(int systemLanguage) {
    if (systemLanguage < 0 || systemLanguage >= static_cast<int>(kCodes.size())) return "un";
    return std::string(kCodes[static_cast<size_t>(systemLanguage)]);
}

// "pt_BR.UTF-8" is cut at the underscore to "pt", which is no alias but stands at index 28 of the
// table, Portuguese. "C" and "POSIX" fail the length test.
SystemLanguage LanguageUtils::LanguageFromLocale(std::string_view locale) {
    const size_t end = locale.find_first_of("_.@-");
    const std::string language = Lower(locale.substr(0, end));
    if (language.size() < 2 || language.size() > 3) return SystemLanguage::Unknown;
    // Handled before the table search, which would stop at the first "zh", index 6, and never tell
    // the two scripts apart. "zh-Hant" without a territory is still found traditional by its
    // script name.
    if (language == "zh") {
        const std::string country = CountryFromLocale(locale);
        const bool traditional =
            country == "TW" || country == "HK" || country == "MO" || Lower(locale).find("hant") != std::string::npos;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    for (const IsoLanguage& alias : kAliases)
        if (alias.iso == language) return alias.language;
    for (size_t i = 0; i < kCodes.size(); ++i)
        if (kCodes[i] == language) return static_cast<SystemLanguage>(i);
    return SystemLanguage::Unknown;
}

// Tries the parts after the language from left to right and returns the first made of exactly two
// letters. In "zh-Hant-TW", "Hant" is passed over for its four letters and "TW" is returned.
std::string LanguageUtils::CountryFromLocale(std::string_view locale) {
    const size_t underscore = locale.find_first_of("_-");
    if (underscore == std::string_view::npos) return {};
    std::string_view rest = locale.substr(underscore + 1);
    // Encoding and modifier go first: the hyphen in "fr_CA.UTF-8" would otherwise make the first
    // part "CA.UTF", which is no territory.
    rest = rest.substr(0, rest.find_first_of(".@"));
    // "zh-Hant-TW": the territory is the last part of two letters or three digits.
    while (true) {
        const size_t next = rest.find_first_of("_-");
        const std::string_view part = rest.substr(0, next);
        if (part.size() == 2 && std::isalpha(static_cast<unsigned char>(part[0])) &&
            std::isalpha(static_cast<unsigned char>(part[1]))) {
            std::string out(part);
            for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return out;
        }
        if (next == std::string_view::npos) return {};
        rest = rest.substr(next + 1);
    }
}

std::string LanguageUtils::DeviceLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

SystemLanguage LanguageUtils::DeviceLanguage() { return LanguageFromLocale(DeviceLocale()); }

}  // namespace QxAnalytics

#pragma once

#include <string>
#include <string_view>

namespace QxAnalytics {

// The device languages as the engine numbers them; Unknown is the engine's value for a
// language it does not know.
enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

class LanguageUtils {
public:
    // The device's system language as the two-letter code the analytics send.
    static std::string GetLanguageCode();
    // "un" for any number past the table (the unknown language included).
    static std::string LanguageCode(int systemLanguage);

    // The system language of this machine, from the locale environment (LC_ALL, then
    // LC_MESSAGES, then LANG); "C", "POSIX" and anything unlisted are Unknown.
    static SystemLanguage DeviceLanguage();
    // "fr_CA.UTF-8" gives French; "zh_TW" Chinese (traditional), "zh_CN" and "zh" simplified.
    static SystemLanguage LanguageFromLocale(std::string_view locale);
    // The territory of a locale text in upper case ("fr_CA.UTF-8" gives "CA"), empty without one.
    static std::string CountryFromLocale(std::string_view locale);
    // The locale text the device reports: the first non-empty of LC_ALL, LC_MESSAGES, LANG.
    static std::string DeviceLocale();
};

}  // namespace QxAnalytics

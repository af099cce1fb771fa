/*
 * Checks two table-driven conversions in LanguageUtils: engine language numbers to short codes,
 * and locale texts to a language and a country.
 */
#include "services/analytics/LanguageUtils.h"

#include <gtest/gtest.h>

namespace QxAnalytics {
namespace {

TEST(LanguageUtils, MapsTheEngineNumbersToCodesAndAnythingPastTheTableToUn) {
    // 41 is the last number here with a code of its own; 42, 99 and the negative -1 all give "un"
    // instead of failing.
    const struct {
        int number;
        const char* code;
    } cases[] = {{0, "af"},  {2, "eu"},  {10, "en"}, {14, "fr"}, {17, "he"}, {26, "no"}, {31, "sr"},
                 {39, "vi"}, {40, "zh"}, {41, "zh"}, {42, "un"}, {99, "un"}, {-1, "un"}};
    for (const auto& c : cases) EXPECT_EQ(LanguageUtils::LanguageCode(c.number), c.code) << c.number;
    EXPECT_EQ(LanguageUtils::LanguageCode(static_cast<int>(SystemLanguage::Unknown)), "un");
}

// Both "_" and "-" separate the parts, and an encoding after "." or a modifier after "@" is
// dropped. In "zh-Hant-HK" the script is not taken for the country, which is HK. The two answers
// are independent: "xx_YY" has no known language but still gives YY.
TEST(LanguageUtils, ReadsTheLanguageAndCountryOfALocaleText) {
    const struct {
        const char* locale;
        SystemLanguage language;
        const char* country;
    } cases[] = {
        {"fr_CA.UTF-8", SystemLanguage::French, "CA"},
        {"en_GB", SystemLanguage::English, "GB"},
        {"pt_BR.utf8", SystemLanguage::Portuguese, "BR"},
        {"de", SystemLanguage::German, ""},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "TW"},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional, "HK"},
        {"zh_CN.GB2312", SystemLanguage::ChineseSimplified, "CN"},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian, "NO"},
        {"sr_RS@latin", SystemLanguage::SerboCroatian, "RS"},
        {"iw_IL", SystemLanguage::Hebrew, "IL"},
        {"C", SystemLanguage::Unknown, ""},
        {"C.UTF-8", SystemLanguage::Unknown, ""},
        {"POSIX", SystemLanguage::Unknown, ""},
        {"", SystemLanguage::Unknown, ""},
        {"xx_YY", SystemLanguage::Unknown, "YY"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageUtils::LanguageFromLocale(c.locale), c.language) << c.locale;
        EXPECT_EQ(LanguageUtils::CountryFromLocale(c.locale), c.country) << c.locale;
    }
}

}  // namespace
}  // namespace QxAnalytics

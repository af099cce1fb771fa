/*
 * Exercises Localization from the locale list through lookup, fall-back, logging, stored selection
 * and change listeners to LocalizedString fields read from JSON. A lookup tries the selected
 * locale, then its language, then the default, and shows the key when none has the entry. The
 * selection, the loaded tables, the messages already logged and the listeners are static state, so
 * the fixture resets it around each test. Preferences outlive a Reset, which is how the tests act
 * out a new run.
 */
#include "engine/loc/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LocFixture.h"
#include "engine/core/Log.h"
#include "engine/loc/LocalizedString.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"

namespace zbtest {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using engine::loc::Localization;
using engine::loc::LocalizedString;

using LocalizationTest = LocFixture;

TEST_F(LocalizationTest, LocalesComeFromTheListWithEnglishAsDefault) {
    const auto& locales = Localization::Locales();
    ASSERT_EQ(locales.size(), 4u);
    // The index relies on the order of the fixture's locale list.
    EXPECT_EQ(locales[2].code, "es-ES");
    EXPECT_EQ(locales[2].name, "Spanish (Spain) (es-ES)");
    EXPECT_EQ(Localization::DefaultLocale().code, "en");
    EXPECT_EQ(Localization::SelectedLocale().code, "en");  // nothing stored yet
    // A code that is not listed gives null, not the default locale.
    EXPECT_EQ(Localization::FindLocale("fr"), nullptr);
}

TEST_F(LocalizationTest, LooksUpFormatsAndPicksPluralForms) {
    EXPECT_EQ(Localization::GetString("Test", "HELLO"), "Hello");
    EXPECT_EQ(Localization::GetString("Test", "GREET", {"Oog"}), "Hello, Oog!");
    // The caller passes the plain number; the one decimal place comes from the entry's text.
    EXPECT_EQ(Localization::GetString("Test", "SCORE", {"Oog", 12.345f}), "Oog scored 12.3 points");
    EXPECT_EQ(Localization::GetString("Test", "COINS", {1}), "1 coin");
    EXPECT_EQ(Localization::GetString("Test", "COINS", {0}), "0 coins");
    EXPECT_EQ(Localization::GetString("Test", "COINS", {2.5f}), "2.5 coins");
    // The count may be any argument the entry names.
    EXPECT_EQ(Localization::GetString("Test", "CRATES", {"Hut", 1}), "Hut: 1 crate");
    EXPECT_EQ(Localization::GetString("Test", "CRATES", {"Hut", 4}), "Hut: 4 crates");

    const LocalizedString greet{"Test", "GREET"};
    EXPECT_EQ(greet.GetLocalizedString("Ug"), "Hello, Ug!");
    // An empty reference gives an empty text rather than a key.
    EXPECT_EQ(LocalizedString().GetLocalizedString(), "");

    // 1, 3 and 11 take the three Russian forms One, Few and Many.
    Localization::SetSelectedLocale("ru");
    EXPECT_EQ(Localization::GetString("Test", "COINS", {1}), "1 монета");
    EXPECT_EQ(Localization::GetString("Test", "COINS", {3}), "3 монеты");
    EXPECT_EQ(Localization::GetString("Test", "COINS", {11}), "11 монет");
}

TEST_F(LocalizationTest, APartialLanguageFallsBackThroughItsLanguageToTheDefault) {
    LogCapture log;
    ASSERT_TRUE(Localization::SetSelectedLocale("es-ES"));
    EXPECT_EQ(Localization::GetString("Test", "HELLO"), "Buenas");  // es-ES
    EXPECT_EQ(Localization::GetString("Test", "GREET", {"Oog"}),
              "¡Hola, Oog!");  // es
    EXPECT_EQ(Localization::GetString("Test", "ONLY_EN"),
              "Only in English");  // en
    // Spanish forms by Spanish rules; an English fall-back by English ones.
    EXPECT_EQ(Localization::GetString("Test", "COINS", {1}), "1 moneda");
    // The es tables lack this entry, so the English text is used, and 1 picks its singular.
    EXPECT_EQ(Localization::GetString("Test", "CRATES", {"Hut", 1}), "Hut: 1 crate");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error),
              0);  // partial is normal
}

TEST_F(LocalizationTest, AMissingKeyOrCollectionShowsTheKeyAndIsLoggedOnce) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Localization::GetString("Test", "NOPE"), "NOPE");
        EXPECT_EQ(Localization::GetString("Nowhere", "ALSO_NOPE", {1}), "ALSO_NOPE");
        EXPECT_EQ(Localization::GetString("Nowhere", "OTHER_KEY"), "OTHER_KEY");
    }
    Localization::SetSelectedLocale("es");  // still missing: no new message
    EXPECT_EQ(Localization::GetString("Test", "NOPE"), "NOPE");
    // Ten lookups make two warnings: one for the missing entry of 'Test', and one for the whole
    // missing table 'Nowhere', whose two keys share it.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Test' has no entry 'NOPE'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No string table 'Nowhere'"), 1);
    EXPECT_FALSE(Localization::HasEntry("Test", "NOPE"));
    EXPECT_TRUE(Localization::HasEntry("Test", "HELLO"));
}

TEST_F(LocalizationTest, MissingArgumentsKeepThePlaceholderAndWarnOnce) {
    LogCapture log;
    EXPECT_EQ(Localization::GetString("Test", "GREET"), "Hello, {0}!");
    EXPECT_EQ(Localization::GetString("Test", "GREET"), "Hello, {0}!");
    // A plural entry without its count shows the "other" form.
    EXPECT_EQ(Localization::GetString("Test", "COINS", {"many"}), "many coins");
    // The second argument narrows the count to messages holding that text, so the two GREET
    // lookups made a single warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Test/GREET"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Test/COINS"), 1);
}

TEST_F(LocalizationTest, ABrokenTableIsReportedOnceByFileAndKeyAndNothingOfItIsUsed) {
    LogCapture log;
    // The fault is in another entry, COUNTED, but it discards the whole table, so even GOOD shows
    // its key.
    EXPECT_EQ(Localization::GetString("Broken", "GOOD"), "GOOD");
    EXPECT_EQ(Localization::GetString("Broken", "GOOD"), "GOOD");
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Localization/en/Broken.strings.json: COUNTED: a plural "
                        "entry needs an \"other\" form"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);  // the error said it all

    // A file that is not JSON at all ends the same way: the key is shown and one error names the
    // file.
    EXPECT_EQ(Localization::GetString("Unparsable", "GOOD"), "GOOD");
    EXPECT_EQ(log.Count(LogLevel::Error, "Localization/en/Unparsable.strings.json"), 1);

    // A bad placeholder is a fault of the file too; English is tried next, and is
    // broken as well.
    Localization::SetSelectedLocale("es");
    EXPECT_EQ(Localization::GetString("Broken", "GOOD", {1}), "GOOD");
    EXPECT_EQ(log.Count(LogLevel::Error, "Localization/es/Broken.strings.json: GOOD: a '{' at 5"), 1);
    // One for each broken file met: en/Broken, en/Unparsable and es/Broken. Falling back to the
    // English table again adds none.
    EXPECT_EQ(Localization::LoadErrors().size(), 3u);
}

TEST_F(LocalizationTest, TheSelectionIsStoredAndRestoredFromThePreferences) {
    std::vector<std::string> told;
    const auto listener =
        Localization::AddLocaleChangedListener([&](const engine::loc::Locale& l) { told.push_back(l.code); });
    ASSERT_TRUE(Localization::SetSelectedLocale("es"));
    // Choosing the current locale again succeeds, but the listener is not told, so the list keeps
    // a single "es".
    EXPECT_TRUE(Localization::SetSelectedLocale("es"));  // no change, no event
    EXPECT_EQ(told, std::vector<std::string>{"es"});
    Localization::RemoveLocaleChangedListener(listener);

    // A new run: memory forgotten, the preferences file read again.
    Prefs::Reload();
    // With the selection forgotten, the next call has only the stored preference to go by, which
    // shows that the choice had reached the file.
    Localization::Reset();
    EXPECT_EQ(Prefs::GetString(Localization::kPrefsKey), "es");
    EXPECT_EQ(Localization::SelectedLocale().code, "es");
    EXPECT_EQ(Localization::GetString("Test", "HELLO"), "Hola");

    // An unknown choice is refused; an unknown stored code shows the default and
    // stays stored.
    LogCapture log;
    EXPECT_FALSE(Localization::SetSelectedLocale("tlh"));
    EXPECT_EQ(Localization::SelectedLocale().code, "es");
    // Writing the preference directly gets round the refusal above, as a code stored by a run with
    // other locales would.
    Prefs::SetString(Localization::kPrefsKey, "tlh");
    Localization::Reset();
    EXPECT_EQ(Localization::SelectedLocale().code, "en");
    EXPECT_EQ(Prefs::GetString(Localization::kPrefsKey), "tlh");
    // One warning for the refused choice and one for the unknown stored code.
    EXPECT_EQ(log.Count(LogLevel::Warning, "'tlh'"), 2);
}

TEST_F(LocalizationTest, ListenersMayComeAndGoWhileTheyAreTold) {
    std::vector<std::string> calls;
    // Declared ahead of the listeners because the first one captures both by reference and uses
    // their values when it is called. 0 stands for "not added yet", which the test of late relies
    // on.
    Localization::ListenerId second = 0;
    Localization::ListenerId late = 0;
    const auto first = Localization::AddLocaleChangedListener([&](const engine::loc::Locale& l) {
        calls.push_back("first:" + l.code);
        // Runs before second has had its turn, so second is not called even in this round. In the
        // next round the id is already gone and the call does nothing.
        Localization::RemoveLocaleChangedListener(second);
        if (!late)
            late = Localization::AddLocaleChangedListener(
                [&](const engine::loc::Locale& x) { calls.push_back("late:" + x.code); });
    });
    second = Localization::AddLocaleChangedListener([&](const engine::loc::Locale&) { calls.push_back("second"); });
    const auto chain = Localization::AddLocaleChangedListener([&](const engine::loc::Locale& l) {
        calls.push_back("chain:" + l.code);
        // The condition ends the chain: the round for "ru" asks for no further change.
        if (l.code == "es") Localization::SetSelectedLocale("ru");  // told after this round
    });

    Localization::SetSelectedLocale("es");
    // In the "es" round first drops second and adds late, which is not told until the next round.
    // The change to "ru" asked for by chain then starts that round, with late last as the newest.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:es", "chain:es", "first:ru", "chain:ru", "late:ru"}));
    // first, chain and late remain.
    EXPECT_EQ(Localization::ListenerCount(), 3u);
    EXPECT_TRUE(Localization::RemoveLocaleChangedListener(first));
    // An id that is already gone gives false and disturbs no other listener.
    EXPECT_FALSE(Localization::RemoveLocaleChangedListener(first));
    // The fixture's TearDown expects no listeners, so each one has to be removed, the one added
    // during a call included.
    Localization::RemoveLocaleChangedListener(chain);
    Localization::RemoveLocaleChangedListener(late);
    EXPECT_EQ(Localization::ListenerCount(), 0u);
}

TEST_F(LocalizationTest, ALocalizedStringFieldReadsAnEntryOrNothing) {
    // Fields shows each member to the visitor; with a JsonFieldReader, the visit writes the JSON
    // values into them.
    struct Holder {
        LocalizedString title;
        LocalizedString none;
        LocalizedString cleared{"Test", "HELLO"};
        void Fields(engine::FieldVisitor& v) {
            ZB_FIELD(v, title);
            ZB_FIELD(v, none);
            ZB_FIELD(v, cleared);
        }
    } holder;
    // "none" is absent and stays empty, and "extra" matches no member; neither counts as an error.
    const engine::Json data =
        *engine::ParseJson(R"({"title": {"table": "Test", "entry": "GREET"}, "cleared": {}, "extra": 1})");
    std::vector<std::string> errors;
    engine::JsonFieldReader reader(data, "holder.json", "", errors);
    holder.Fields(reader);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(holder.title, LocalizedString("Test", "GREET"));
    EXPECT_TRUE(holder.none.IsEmpty());
    // {} keeps what was there: an empty reference is written as {"table": "",
    // "entry": ""}.
    EXPECT_EQ(holder.cleared, LocalizedString("Test", "HELLO"));

    const engine::Json wrong = *engine::ParseJson(R"({"title": "GREET"})");
    engine::JsonFieldReader wrongReader(wrong, "holder.json", "", errors);
    holder.Fields(wrongReader);
    // errors was still empty after the first reader, so the one message comes from this read. It
    // names the file and the field.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "holder.json: title: expected an object");
}

}  // namespace
}  // namespace zbtest

/*
 * Tests the game's analytics wrapper, from its naming and device rules to its life inside a
 * running game. The first tests call static helpers with made-up devices and names. The
 * PlenwickWrapper tests build a wrapper over a RecordingDispatcher, whose shared log shows what
 * was sent. They also follow the statistics map between the wrapper and the player profile, where
 * a pause saves it and a new wrapper reads it back. Order matters there: the login starts a
 * wrapper of its own, so tests that count sessions either drop it or allow for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/app/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "profile/ZBPlayerProfile.h"
#include "services/analytics/PlenwickSdk.h"
#include "services/analytics/RecordingDispatcher.h"
#include "services/analytics/ZBAnalytics.h"
#include "services/analytics/ZBMainThreadDispatcher.h"
#include "support/AccountsFixture.h"

namespace plenwick_sdk_test {

using QxAnalytics::FieldMap;
using QxAnalytics::FieldValue;
using Device = PlenwickSdk::DeviceInfo;
using Kind = PlenwickSdk::DeviceKind;

TEST(PlenwickNames, UnderscoreCase) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"uiInteraction", "ui_interaction"},
        {"economyTransactions", "economy_transactions"},
        {"missionID", "mission_id"},     // a run of capitals is one word
        {"Start", "_start"},             // a leading capital gets the underscore too
        {"new_balance", "new_balance"},  // already converted
        {"survey_response", "survey_response"},
        {"level2Up", "level2_up"},  // digits keep the flag as it was
        {"ABc", "_abc"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PlenwickSdk::ToUnderscoreCase(in), out) << in;
}

TEST(PlenwickNames, KeysLowerTheirUIFirst) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"UILocation", "ui_location"}, {"myUIName", "my_ui_name"},       {"UIAction", "ui_action"}, {"UIUI", "ui_ui"},
        {"context_id", "context_id"},  {"timeToLevel", "time_to_level"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PlenwickSdk::ToUnderscoreKey(in), out) << in;
}

Device Handheld(const std::string& model, int width, int height, float inches) {
    Device d;
    d.kind = Kind::Handheld;
    d.model = model;
    d.screenWidth = width;
    d.screenHeight = height;
    // Works backwards from the wanted diagonal. For 1920 by 1080 it is about 2203 pixels, and over
    // 6.5 inches that gives about 339 dpi. The size must not be zero.
    d.dpi = std::sqrt(static_cast<float>(width * width + height * height)) / inches;
    return d;
}

TEST(PlenwickDevice, DeviceType) {
    struct Case {
        Device device;
        const char* type;
    };
    // The third device keeps its default kind and is expected to be "UNKNOWN"; none of the three
    // has a model.
    Device console, desktop, unknown;
    console.kind = Kind::Console;
    desktop.kind = Kind::Desktop;
    const std::vector<Case> cases = {
        {Handheld("SM-T500", 1920, 1080, 6.5f), "TABLET"},        // wide enough, and over 6 inches
        {Handheld("SM-G991", 2340, 1080, 6.5f), "MOBILE_PHONE"},  // longer side over twice the shorter
        {Handheld("SM-A105", 1520, 720, 5.9f), "MOBILE_PHONE"},   // too small
        {Handheld("iPhone13,4", 2778, 1284, 6.7f), "MOBILE_PHONE"},
        {Handheld("iPhone7,1", 1920, 1080, 6.5f), "MOBILE_PHONE"},  // an iPhone never is a tablet
        {Handheld("iPad11,1", 2048, 1536, 4.0f), "TABLET"},         // an iPad always is
        {console, "CONSOLE"},
        {desktop, "PC"},
        {unknown, "UNKNOWN"},
    };
    // The model is optional, so devices without one print an empty text if the check fails.
    for (const Case& c : cases) EXPECT_EQ(PlenwickSdk::GetDeviceType(c.device), c.type) << c.device.model.value_or("");
    // Dividing the diagonal by the dpi undoes the sum in Handheld; the tolerance covers float
    // rounding.
    EXPECT_NEAR(PlenwickSdk::ScreenSizeInches(cases[0].device), 6.5f, 1e-4f);
    // The ratio is cut to a whole number: 2340 / 1080 is about 2.17 and gives 2.
    EXPECT_EQ(PlenwickSdk::ScreenAspectRatio(cases[1].device), 2);
    // A device left at its defaults gives 0 instead of dividing by its missing size.
    EXPECT_EQ(PlenwickSdk::ScreenAspectRatio(Device{}), 0);
}

TEST(PlenwickDevice, OperatingSystemAndItsVersion) {
    struct Case {
        const char* os;
        const char* model;
        const char* name;
        const char* version;
    };
    // The system's text alone does not decide the name: both Android rows start alike, and the
    // Amazon model makes the second FIREOS. The version is the leading number only, so
    // "6.1.0-13-amd64" gives "6.1.0", and Windows gives "10" and not the longer number in
    // brackets.
    const std::vector<Case> cases = {
        {"Windows 10  (10.0.19041) 64bit", "PC", "WINDOWS", "10"},
        {"Mac OS X 10.15.7", "MacBookPro", "OSX", "10.15.7"},
        {"iPhone OS 14.2", "iPhone12,8", "IOS", "14.2"},
        {"Linux 6.1.0-13-amd64", "Linux x86_64", "LINUX", "6.1.0"},
        {"Android OS 11 / API-30 (RP1A)", "samsung SM-G991", "ANDROID", "11"},
        {"Android OS 9 / API-28", "Amazon KFMUWI", "FIREOS", "9"},
        {"BlackBerry", "Q10", "BLACKBERRY", ""},
        {"Haiku", "box", "UNKNOWN", ""},
    };
    for (const Case& c : cases) {
        Device d;
        d.operatingSystem = c.os;
        d.model = c.model;
        EXPECT_EQ(PlenwickSdk::GetOperatingSystem(d), c.name) << c.os;
        // A system without a readable version gives an empty text, which is not the same as no
        // value.
        EXPECT_EQ(PlenwickSdk::GetOperatingSystemVersion(d), std::optional<std::string>(c.version)) << c.os;
    }
}

TEST(PlenwickDevice, ThisMachineIsALinuxDesktop) {
    // The overloads without arguments describe the machine that runs the tests, so this test
    // passes only on a Linux desktop.
    EXPECT_EQ(PlenwickSdk::GetDeviceType(), "PC");
    EXPECT_EQ(PlenwickSdk::GetOperatingSystem(), "LINUX");
    EXPECT_TRUE(PlenwickSdk::GetOperatingSystemVersion().has_value());
    // Both sides are cut to 72 characters, so a long model name does not break the comparison.
    EXPECT_EQ(PlenwickSdk::GetDeviceModel(), PlenwickSdk::Trim(ZBGameAccountsManager::DeviceModel(), 72));
    EXPECT_EQ(PlenwickSdk::GetManufacturer(), std::nullopt);
    EXPECT_EQ(PlenwickSdk::GetLanguageCode().size(), 2u);
}

// Looks up the language by its exact name; a name without a code of its own falls back to "en".
TEST(PlenwickDevice, LanguageCodes) {
    EXPECT_EQ(PlenwickSdk::GetLanguageCode("French"), "fr");
    EXPECT_EQ(PlenwickSdk::GetLanguageCode("Norwegian"), "nn");
    EXPECT_EQ(PlenwickSdk::GetLanguageCode("SerboCroatian"), "sr");
    EXPECT_EQ(PlenwickSdk::GetLanguageCode("Chinese"), "zh");
    EXPECT_EQ(PlenwickSdk::GetLanguageCode("ChineseSimplified"), "en");
    EXPECT_EQ(PlenwickSdk::GetLanguageCode("Unknown"), "en");
}

// Several model codes may share one name, as iPhone5,1 and iPhone5,2 do. A model that is not in
// the table comes back as it is, cut to 72 characters, and a missing one stays missing.
TEST(PlenwickDevice, DeviceNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"iPhone5,1", "iPhone 5"},
        {"iPhone5,2", "iPhone 5"},
        {"iPhone12,8", "iPhone SE 2"},
        {"iPad13,2", "iPad Air 4"},
        {"iPad6,3", "iPad Pro 9.7"},
        {"iPod7,1", "iPod Touch 6G"},
        {"Amazon KFTHWI", "Kindle Fire HDX 7 (3rd Gen)"},
        {"Amazon KFGIWI", "Fire HD 8 (2016)"},
        {"Amazon Kindle Fire", "Kindle Fire (1st Gen)"},
        {"Amazon KFJWA", "Kindle Fire HD 8.9 (2nd Gen)"},
        {"amazon kfgiwi", "amazon kfgiwi"},  // exact text only
    };
    for (const auto& [model, name] : cases) EXPECT_EQ(PlenwickSdk::GetDeviceName(model), name) << model;
    EXPECT_EQ(PlenwickSdk::GetDeviceName(std::nullopt), std::nullopt);
    EXPECT_EQ(PlenwickSdk::GetDeviceName(std::string(100, 'm')), std::string(72, 'm'));
    EXPECT_EQ(PlenwickSdk::Trim(std::nullopt, 72), std::nullopt);
    EXPECT_EQ(PlenwickSdk::Trim(std::string("abc"), 72), "abc");
}

// Keeps the order in which the map lists its fields, so comparing two results checks the order as
// well as the names.
std::vector<std::string> Keys(const FieldMap& fields) {
    std::vector<std::string> keys;
    for (const auto& entry : fields) keys.push_back(entry.first);
    return keys;
}

class PlenwickWrapper : public zbtest::AccountsFixture {
protected:
    void TearDown() override {
        // The wrapper goes first, while the accounts and the profile it works with are still
        // there.
        sdk.reset();
        // Set by one test only, but the environment belongs to the whole process and would reach
        // the tests after it.
        unsetenv("ZB_DEVICE_MODEL");
        AccountsFixture::TearDown();
    }
    // The new wrapper is built before the assignment destroys an old one. A test that must not
    // have two alive at once resets sdk first.
    void Make() { sdk = std::make_unique<PlenwickSdk>(std::make_unique<zbtest::RecordingDispatcher>(sent)); }

    // The events of one type, in the order sent.
    std::vector<zbtest::DispatchedEvent> Sent(const std::string& type) const {
        std::vector<zbtest::DispatchedEvent> out;
        for (const zbtest::DispatchedEvent& e : *sent)
            if (e.eventType == type) out.push_back(e);
        return out;
    }

    // Shared with the dispatcher, so the events can still be read after the wrapper and its
    // dispatcher are gone.
    std::shared_ptr<zbtest::RecordingDispatcher::Log> sent = std::make_shared<zbtest::RecordingDispatcher::Log>();
    std::unique_ptr<PlenwickSdk> sdk;
};

TEST_F(PlenwickWrapper, TheGameCommonFieldsAreTheTwentyFourInOrderFromTheProfile) {
    // Longer than the limit of 72, so that the device name and hardware version below show the
    // cut. It has to be set before the wrapper reads the model.
    setenv("ZB_DEVICE_MODEL", std::string(100, 'x').c_str(), 1);
    Begin();
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(Flush());
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    // Four different amounts, so that two swapped currencies would fail the checks: coins are the
    // core balance, gems the premium one and energy the secondary one.
    profile->inventory.SetCurrency(CurrencyTypes::Coins, 120);
    profile->inventory.SetCurrency(CurrencyTypes::Gems, 7);
    profile->inventory.SetCurrency(CurrencyTypes::Energy, 4);
    profile->inventory.SetCurrency(CurrencyTypes::Stars, 9);
    profile->currentAccountLevel = 3;
    profile->firstServerVersion = "0.9";
    Make();

    const FieldMap fields = sdk->CommonFieldsDelegate();
    EXPECT_EQ(Keys(fields), (std::vector<std::string>{"fps",
                                                      "quality",
                                                      "game_name",
                                                      "release_scheme",
                                                      "playfab_id",
                                                      "biome_id",
                                                      "server_version",
                                                      "client_version",
                                                      "device_type",
                                                      "operating_system",
                                                      "operating_system_version",
                                                      "title_id",
                                                      "user_language",
                                                      "device_name",
                                                      "manufacturer",
                                                      "hardware_version",
                                                      "country_code",
                                                      "total_time_seconds",
                                                      "currency_balance_core",
                                                      "currency_balance_premium",
                                                      "currency_balance_secondary",
                                                      "player_stars",
                                                      "first_server_version",
                                                      "player_level"}));
    const auto at = [&](const char* key) { return *fields.Find(key); };
    EXPECT_EQ(at("game_name"), FieldValue(std::string("Fennimoss")));
    EXPECT_EQ(at("release_scheme"), FieldValue(std::string("live")));
    EXPECT_EQ(at("playfab_id"), FieldValue(accounts->playerId()));
    EXPECT_EQ(at("country_code"), FieldValue(accounts->countryCode()));
    EXPECT_EQ(at("device_type"), FieldValue(std::string("PC")));
    EXPECT_EQ(at("operating_system"), FieldValue(std::string("LINUX")));
    EXPECT_EQ(at("device_name"), FieldValue(std::string(72, 'x')));
    EXPECT_EQ(at("hardware_version"), FieldValue(std::string(72, 'x')));
    // A value that is not known stays in the list as null, so the set of fields is the same on
    // every machine.
    EXPECT_TRUE(QxAnalytics::IsNull(at("manufacturer")));
    // Values are compared with their type, so the balance must be an int32_t and not just equal
    // 120.
    EXPECT_EQ(at("currency_balance_core"), FieldValue(int32_t{120}));
    EXPECT_EQ(at("currency_balance_premium"), FieldValue(int32_t{7}));
    EXPECT_EQ(at("currency_balance_secondary"), FieldValue(int32_t{4}));
    EXPECT_EQ(at("player_stars"), FieldValue(int32_t{9}));
    EXPECT_EQ(at("first_server_version"), FieldValue(std::string("0.9")));
    EXPECT_EQ(at("player_level"), FieldValue(int32_t{3}));
    // The frame rate and the play time differ from run to run, so only their type is checked.
    EXPECT_TRUE(std::holds_alternative<float>(at("fps")));
    EXPECT_TRUE(std::holds_alternative<float>(at("total_time_seconds")));
    EXPECT_TRUE(accounts->IsSavePending()) << "every event asks for a save";
}

TEST_F(PlenwickWrapper, AnEventGoesOutInUnderscoreCaseWithTheGameFields) {
    Begin();
    Make();
    // The names mix both conversions: the event name goes through plain underscore case and the
    // field names through the form that handles UI. The null field must be sent as null, not
    // dropped.
    FieldMap fields;
    fields.Set("UIAction", std::string("tap"));
    fields.Set("myUIName", int32_t{2});
    fields.Set("powers", FieldValue());
    sdk->SendEvent("uiInteraction", fields);
    const std::vector<zbtest::DispatchedEvent> ui = Sent("ui_interaction");
    ASSERT_EQ(ui.size(), 1u);
    ASSERT_TRUE(ui[0].eventFields);
    EXPECT_EQ(*ui[0].eventFields,
              (FieldMap{{"ui_action", std::string("tap")}, {"my_ui_name", int32_t{2}}, {"powers", FieldValue()}}));
    ASSERT_TRUE(ui[0].gameFields);
    // The game's fields travel apart from the event's own and from the library's 27, so neither
    // count includes the other.
    EXPECT_EQ(ui[0].gameFields->Size(), 24u);
    EXPECT_EQ(ui[0].sdkCommonFields.Size(), 27u);
}

TEST_F(PlenwickWrapper, PausingWritesTheStatisticsAndUploadsAndResumingOnlyRestartsThePlayClock) {
    zbtest::FakeBackend fake;
    UseFake(fake);
    Begin();
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(Flush());
    // The login built a wrapper of its own. Left alive, it would count sessions and react to
    // events beside the one under test.
    ZBAnalytics::ResetForTests();                                   // the wrapper of this test, not the login's
    ZBPlayerProfile::Get()->SetStatisticValueContainer("", false);  // a first start
    Make();
    // The map starts empty and the first session fills it.
    EXPECT_EQ(sdk->statisticMap().GetLong("num_sessions")->Value(), 1);
    EXPECT_EQ(Sent("installs").size(), 1u);
    EXPECT_EQ(Sent("session_starts").size(), 1u);
    // Differs from the 1 counted so far, so an older saved copy could not pass for the one written
    // by the pause.
    sdk->statisticMap().GetLong("num_sessions")->SetValue(4);
    // Taken before the pause. The wrapper is called directly here and not through PauseStream, so
    // the library adds no finish request and the saved text can be compared as a whole.
    const std::string expected = sdk->statisticMap().ToJson();
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();

    // The login and its flush may already have uploaded, so only the difference counts.
    const int before = fake.Requests("UpdateUserData");
    sdk->OnApplicationPause(true);
    EXPECT_EQ(profile->jsonStatisticValueContainerAnalitycs, expected);
    EXPECT_EQ(engine::Prefs::GetString(ZBPlayerProfile::ANALITYCS_KEY), expected);
    // The pause only starts the upload; the request is counted once the flush has run it.
    ASSERT_TRUE(Flush());
    EXPECT_EQ(fake.Requests("UpdateUserData"), before + 1);

    // A marker that any write of the statistics would replace, so that a resume which saved them
    // would be noticed.
    profile->jsonStatisticValueContainerAnalitycs = "untouched";
    profile->lastPlayStart.reset();
    sdk->OnApplicationPause(false);
    EXPECT_EQ(profile->jsonStatisticValueContainerAnalitycs, "untouched");
    EXPECT_TRUE(profile->lastPlayStart.has_value());
    // The flush above left nothing pending, so a save requested by the resume would show here.
    EXPECT_FALSE(accounts->IsSavePending());
}

// On the main thread's pause the library runs first, so the statistics the wrapper saves
// already hold the session's finish request; the quit reaches the library too.
TEST_F(PlenwickWrapper, OnAPauseTheLibraryRunsBeforeTheWrapperSaves) {
    Begin();
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(Flush());
    ZBAnalytics::ResetForTests();
    Make();
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    // Goes through the stream, so the library and the wrapper both hear the pause, in the order
    // they subscribed.
    ZBMainThreadDispatcher::PauseStream().Invoke(true);
    // Parses the stored text into a separate map: the live one would show the finish request even
    // if the save had come too early.
    auto saved = Tollivar::Statistics::StatisticMap::FromJson(profile->jsonStatisticValueContainerAnalitycs, "test");
    EXPECT_TRUE(saved.GetBool("finish_requested")->Value());
    // The login's wrapper opened the first session and its statistics went up with the profile.
    EXPECT_EQ(saved.GetLong("num_sessions")->Value(), 2);

    ZBMainThreadDispatcher::PauseStream().Invoke(false);
    // Coming back takes the finish request away again, so the quit below has to set it anew.
    EXPECT_FALSE(sdk->statisticMap().GetBool("finish_requested")->Value());
    ZBMainThreadDispatcher::QuitStream().Invoke();
    EXPECT_TRUE(sdk->statisticMap().GetBool("finish_requested")->Value());

    // The total is static and keeps growing across tests, so only the increase can be compared.
    const float before = zbtest::RecordingDispatcher::updated;
    ZBMainThreadDispatcher::UpdateStream().Invoke(0.25f);
    EXPECT_FLOAT_EQ(zbtest::RecordingDispatcher::updated - before, 0.25f) << "frame time reaches the dispatcher";
}

TEST_F(PlenwickWrapper, TheStatisticsAreReadBackFromTheProfileAndABrokenCopyGivesAnEmptyMap) {
    Begin();
    ASSERT_TRUE(LogIn());
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    // The stored count is 4, and the session that opens when the wrapper is built makes it 5.
    profile->SetStatisticValueContainer(R"({"Longs":[{"K":"num_sessions","S":1,"V":4}]})", false);
    Make();
    // Read back, then the start of a new session.
    EXPECT_EQ(sdk->statisticMap().GetLong("num_sessions")->Value(), 5);
    // Destroyed before the profile's copy is replaced, so the old wrapper cannot write over the
    // broken text.
    sdk.reset();
    profile->SetStatisticValueContainer("{not json", false);
    // Must be in place before Make, because the error is logged while the wrapper is being built.
    engine::LogCapture log;
    Make();
    // The empty map counts the new session as its first: 0 + 1, not 5 + 1.
    EXPECT_EQ(sdk->statisticMap().GetLong("num_sessions")->Value(), 1) << "a broken copy starts over";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the profile's analytics statistics: "), 1);
}

// Every event asks the profile to save; a stream of them must not keep the upload waiting.
TEST_F(PlenwickWrapper, AStreamOfEventsStillUploadsASecondAfterTheFirst) {
    zbtest::FakeBackend fake;
    UseFake(fake);
    // The login builds the wrapper, so the factory has to be set before it. It captures the
    // fixture to reach the shared log.
    ZBAnalytics::SetDispatcherFactory([this] { return std::make_unique<zbtest::RecordingDispatcher>(sent); });
    Begin();
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(Flush());
    ASSERT_NE(ZBAnalytics::Sdk(), nullptr) << "the login starts analytics";
    const int before = fake.Requests("UpdateUserData");
    int frames = 0;
    // Each pass sends one event and runs one frame, until the save stops being pending. If every
    // event restarted the wait, the loop would run to its limit of 90 frames and fail the upper
    // bound below.
    do {
        ZBAnalytics::UiInteraction("tap", "map", "button", "tap");
        ASSERT_TRUE(accounts->IsSavePending());
        engine::Application::RunFrame(kFrame);
        ++frames;
    } while (accounts->IsSavePending() && frames < 90);
    // About 30 frames make up the second; one frame of slack on each side allows for rounding in
    // the summed frame times.
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31) << "one second of frames from the first event";
    // One event was sent in each frame, so none was lost or merged while the save was waiting.
    EXPECT_EQ(Sent("ui_interaction").size(), static_cast<size_t>(frames));
    // The save stops being pending before its request reaches the backend, so the test has to run
    // on until the request is counted.
    ASSERT_TRUE(RunUntil([&] { return fake.Requests("UpdateUserData") > before; }));
    // Its answer lands before the fake backend goes at the end of the test.
    ASSERT_TRUE(RunUntil([] { return engine::Services::Client().Pending() == 0; }));
}

}  // namespace

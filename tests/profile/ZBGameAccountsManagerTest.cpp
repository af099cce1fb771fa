/*
 * Runs the account manager from login to shutdown and checks what it stores, loads, retries and
 * refuses. A test works on a fake backend scripted to fail or on a store folder on disk, calls
 * Begin, logs in, changes the current profile and asks for a save; Flush lets the writes finish
 * and End closes the run. A second Begin stands for a new start of the game on the same stored
 * data. A normal save has two stages, a countdown in the manager and then the upload, so tests
 * that look at the stored text wait for both.
 */
#include "profile/ZBGameAccountsManager.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/debug/DebugGui.h"
#include "engine/loc/Localization.h"
#include "engine/serialize/Json.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/LocalBackend.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "core/ZBAppContext.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "profile/save/StringCipher.h"
#include "services/analytics/ZBAnalytics.h"
#include "support/AccountsFixture.h"

namespace zbtest {
namespace game_accounts_manager_test {

using engine::LogLevel;
using Kind = FakeBackend::FaultKind;

class AccountsTest : public AccountsFixture {
protected:
    // Parses stored text with the manager's own reader, so a check on the result also shows that
    // the game could load it. On failure the test is marked as failed and the profile read so far
    // is returned.
    ZBPlayerProfile ReadBack(const std::string& text) {
        ZBPlayerProfile read;
        std::string error;
        EXPECT_TRUE(ZBGameAccountsManager::ProfileFromJson(text, read, error)) << error << "\n" << text;
        return read;
    }
    // Catches the log for the whole test, so counts include what login wrote. A test that repeats
    // a scenario has to clear it or use a capture of its own.
    engine::LogCapture log;
};

TEST_F(AccountsTest, NoProfileBeforeThePlayerDataIsLoaded) {
    Begin();
    // Asking for the profile is itself what logs the error, so it is called once here to match the
    // count of one below.
    EXPECT_EQ(ZBPlayerProfile::Get(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Getting profile when not loaded, call EnsurePlayerProfile first"), 1);
}

TEST_F(AccountsTest, TheFirstLoginCreatesAnAccountAndUploadsTheDefaultsAndTheNextLoadsThemBack) {
    FakeBackend fake;
    UseFake(fake);
    Begin();
    ASSERT_TRUE(LogIn());
    const std::string player = accounts->playerId();
    EXPECT_EQ(fake.Players(), 1);
    EXPECT_EQ(player, fake.PlayerOfDevice(ZBGameAccountsManager::DeviceId()));
    EXPECT_EQ(accounts->countryCode(), "NZ");
    ASSERT_TRUE(Flush());
    // Uploaded at once, before any save was asked for, as the load sequence left it.
    const std::optional<std::string> first = fake.Value(player, "profile");
    ASSERT_TRUE(first);
    EXPECT_EQ(ReadBack(*first).currentAccountLevel, 1);
    EXPECT_EQ(ZBPlayerProfile::Get()->saveVersion, ZBPlayerProfile::kCurrentSaveVersion);

    // With true the level's record is created if it is missing; with false it is just looked up,
    // and null means there is none.
    ZBPlayerProfile::Get()->GetLevelProgress("Lvl1", true)->stars = 2;
    ZBPlayerProfile::Get()->Save();
    // Waits for the countdown to hand the save over. Flush comes after it, since before that there
    // may be nothing to flush.
    ASSERT_TRUE(RunUntil([&] { return !accounts->IsSavePending(); }));
    ASSERT_TRUE(Flush());
    End();

    // A new process: a new client, the same preferences.
    engine::Services::Reset();
    UseFake(fake);
    Begin();
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(accounts->playerId(), player);
    EXPECT_EQ(fake.Players(), 1);
    ASSERT_NE(ZBPlayerProfile::Get()->GetLevelProgress("Lvl1", false), nullptr);
    EXPECT_EQ(ZBPlayerProfile::Get()->GetLevelProgress("Lvl1", false)->stars, 2);
    EXPECT_TRUE(fake.HeadersWereRight());
    // The device id is what the player logs in with, so it must not appear in the log.
    EXPECT_FALSE(log.Contains(ZBGameAccountsManager::DeviceId()));
}

// Two installations (two preference folders) on one backend, with no $ZB_DEVICE_ID: each draws
// an id of its own at its first start and logs in as that player for good.
TEST_F(AccountsTest, EachInstallationLogsInWithARandomIdOfItsOwnKeptForGood) {
    // Removes the variable for this test and puts it back when the scope ends, also after a failed
    // assertion. The value is copied into a string first, because the pointer from getenv need not
    // stay valid once the variable is unset.
    struct NoDeviceIdVariable {
        std::string saved = std::getenv("ZB_DEVICE_ID") ? std::getenv("ZB_DEVICE_ID") : "";
        NoDeviceIdVariable() { ::unsetenv("ZB_DEVICE_ID"); }
        ~NoDeviceIdVariable() {
            if (!saved.empty()) ::setenv("ZB_DEVICE_ID", saved.c_str(), 1);
        }
    } noVariable;
    FakeBackend fake;
    std::vector<std::string> players, ids;
    // The third round goes back to the first folder, so its player and id must equal those of
    // round one while the second round's differ.
    for (const char* installation : {"first", "second", "first"}) {
        engine::Prefs::SetDirectory((root / installation).string());
        engine::Services::Reset();
        UseFake(fake);
        Begin();
        ASSERT_TRUE(LogIn()) << installation;
        players.push_back(accounts->playerId());
        std::string id, error;
        // The id is stored encrypted in the preferences. It is decrypted here with the manager's
        // own key, before End closes the run.
        EXPECT_TRUE(StringCipher::Decrypt(engine::Prefs::GetString(ZBGameAccountsManager::kLastDeviceIdPref),
                                          accounts->lastDevicePass, id, error))
            << error;
        ids.push_back(id);
        End();
    }
    EXPECT_EQ(fake.Players(), 2);
    EXPECT_NE(players[0], players[1]);
    EXPECT_EQ(players[2], players[0]);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(ids[2], ids[0]);
    for (int i : {0, 1}) {
        EXPECT_EQ(fake.PlayerOfDevice(ids[i]), players[i]);
        // The id is 32 lower-case hexadecimal digits, which is checked by length and by finding no
        // character outside that set.
        EXPECT_EQ(ids[i].size(), 32u) << ids[i];
        EXPECT_EQ(ids[i].find_first_not_of("0123456789abcdef"), std::string::npos) << ids[i];
        EXPECT_FALSE(log.Contains(ids[i]));
    }
}

TEST_F(AccountsTest, OfflineAtStartItShowsOfflineAndRetriesWithAGrowingWait) {
    FakeBackend fake;
    // Four failures in a row, so the fifth login is the first that can succeed.
    for (int i = 0; i < 4; ++i) fake.Script({Kind::Error, 1123, "LoginWithAndroidDeviceID"});
    UseFake(fake);
    Begin();
    // The login is started by hand and not waited for through LogIn, so that the test can watch
    // the attempts while they happen.
    engine::RoutineScheduler::Start(nullptr, accounts->EnsurePlayerData());
    std::vector<float> attempts;
    bool offlineShown = false;
    ASSERT_TRUE(RunUntil([&] {
        // Notes the time whenever the attempt count has passed the number of times noted so far,
        // which gives one entry for each attempt.
        if (static_cast<int>(attempts.size()) < accounts->LoginAttempts())
            attempts.push_back(engine::Time::RealtimeSinceStartup());
        const ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
        // Remembered as soon as it is seen, because the message is gone again by the time the
        // login has succeeded.
        offlineShown = offlineShown || (panel->IsShowingMessage() && panel->messageTitle() == "OFFLINE");
        return accounts->HasProfile() && !accounts->LoggingIn();
    }));
    EXPECT_TRUE(offlineShown);
    ASSERT_EQ(attempts.size(), 5u);
    EXPECT_EQ(fake.Requests("LoginWithAndroidDeviceID"), 5);
    // Each wait is a jittered doubling: [0.5, 1] x 2^n seconds, plus the answer's frames.
    for (size_t n = 1; n < attempts.size(); ++n) {
        const float wait = attempts[n] - attempts[n - 1];
        // Gap n has the full length 2^(n-1): gap 1 lasts 0.5 to 1 second and gap 4 lasts 4 to 8.
        // The bounds below add a small margin for the frames on either side.
        const float full = std::ldexp(1.0f, static_cast<int>(n) - 1);
        EXPECT_GE(wait, 0.5f * full - 0.05f) << n;
        EXPECT_LE(wait, full + 0.5f) << n;
    }
    EXPECT_FALSE(ZBUITransitionFadePanel::Of(ZBAppContext::Current())->IsShowingMessage());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Failure! ServiceUnavailable (1123)"), 4);
    ASSERT_TRUE(Flush());
    EXPECT_TRUE(fake.Value(accounts->playerId(), "profile"));
}

TEST_F(AccountsTest, AFailedDataReadLogsInAgainAndAFailedCountryStillFinishesTheLogin) {
    FakeBackend fake;
    fake.Script({Kind::Error, 1123, "GetUserData"});
    // Scripted twice because the failed data read causes a second login, and each of the two
    // logins asks for the country.
    fake.Script({Kind::Error, 1001, "GetPlayerProfile"});
    fake.Script({Kind::Error, 1001, "GetPlayerProfile"});
    UseFake(fake);
    Begin();
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(fake.Requests("LoginWithAndroidDeviceID"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "error when getting data: ServiceUnavailable (1123)"), 1);
    // A player id was known: no "OFFLINE" for a fault of the backend's.
    EXPECT_FALSE(ZBUITransitionFadePanel::Of(ZBAppContext::Current())->IsShowingMessage());
    // Searching backwards from position 0 can match at the very start alone, so this tests that
    // the text begins with the error. The country code field holds the error text when the country
    // could not be read.
    EXPECT_EQ(accounts->countryCode().rfind("ERR => AccountNotFound (1001)", 0), 0u) << accounts->countryCode();
    EXPECT_EQ(log.Count(LogLevel::Error, "Error when getting playerprofile: "), 2);
    EXPECT_TRUE(accounts->PlayerProfileLoaded());
}

TEST_F(AccountsTest, SavesWithinTheCountdownGiveOneUploadASecondAfterTheFirstInAnyScene) {
    FakeBackend fake;
    UseFake(fake);
    Begin();  // no scene at all: no event system, only the persistent objects
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(Flush());
    // Login uploads the profile by itself, so the test counts from here and not from zero.
    const int before = fake.Requests("UpdateUserData");
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    profile->Save();
    const float start = engine::Time::RealtimeSinceStartup();
    for (int i = 0; i < 15; ++i) engine::Application::RunFrame(kFrame);
    profile->GetLevelProgress("Lvl2", true)->attempts = 5;
    profile->Save();  // does not push the upload back
    ASSERT_TRUE(RunUntil([&] { return !accounts->IsSavePending(); }));
    // Measured from the first save. Had the second one restarted the countdown, the 15 frames in
    // between would be added and the margin exceeded.
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - start, 1.0f, 1.5f * kFrame);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(fake.Requests("UpdateUserData"), before + 1);
    // The single upload also holds the change made after the first save was asked for, so the
    // profile is turned into text when it is sent and not when Save is called.
    EXPECT_EQ(ReadBack(*fake.Value(accounts->playerId(), "profile")).GetLevelProgress("Lvl2", false)->attempts, 5);
}

TEST_F(AccountsTest, ASessionThatRunsOutLogsInAgainAndTheWriteLands) {
    FakeBackend fake;
    UseFake(fake);
    Begin();
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(Flush());
    fake.Script({Kind::Error, 1100, "UpdateUserData"});
    ZBPlayerProfile::Get()->GetLevelProgress("Lvl3", true)->stars = 1;
    accounts->SaveToServer();
    ASSERT_TRUE(Flush());
    // One login at the start and one caused by the refused write, which is then sent again and
    // stored.
    EXPECT_EQ(fake.Requests("LoginWithAndroidDeviceID"), 2);
    EXPECT_NE(ReadBack(*fake.Value(accounts->playerId(), "profile")).GetLevelProgress("Lvl3", false), nullptr);

    // Only once: a second refusal in a row waits for the next save.
    fake.Script({Kind::Error, 1100, "UpdateUserData"});
    fake.Script({Kind::Error, 1100, "UpdateUserData"});
    accounts->SaveToServer();
    ASSERT_TRUE(RunUntil([&] {
        return fake.Requests("LoginWithAndroidDeviceID") == 3 && engine::Services::Writer().Refused("profile");
    }));
    // The condition never holds, so this just lets the game run on up to the limit. A login that
    // came late would show in the count below.
    RunUntil([] { return false; }, 30);
    EXPECT_EQ(fake.Requests("LoginWithAndroidDeviceID"), 3);
    EXPECT_TRUE(engine::Services::Writer().Refused("profile"));
}

TEST_F(AccountsTest, OnlyAnUnreachableServiceRaisesConnectionLost) {
    // Code 1123 raises the event and the value is stored later; 1287 is retried without the event;
    // 1000 is refused and the value stays unwritten. All three log one error.
    const struct {
        int code;
        int lost;
        bool storedInTheEnd;  // retried by the write rules, or kept until written again
    } cases[] = {{1123, 1, true}, {1287, 0, true}, {1000, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        FakeBackend fake;
        UseFake(fake);
        Begin();
        int lost = 0, succeeded = 0;
        accounts->OnConectionLost.AddListener([&] { ++lost; });
        accounts->OnConnectionSucced.AddListener([&] { ++succeeded; });
        ASSERT_TRUE(LogIn());
        ASSERT_TRUE(Flush());
        // Writes made during login may have raised this event already, so the count starts again
        // just before the check. The other counter is not reset: a loss during login would be
        // wrong as well.
        succeeded = 0;
        fake.Script({Kind::Error, c.code, "UpdateUserData"});
        accounts->CheckConnection();
        ASSERT_TRUE(RunUntil([&] {
            // The write ends in one of two ways, stored with nothing left to send or refused.
            // Waiting for the first alone would not finish in the refused case.
            return !engine::Services::Writer().Dirty() || engine::Services::Writer().Refused("connectionCheck");
        }));
        EXPECT_EQ(lost, c.lost);
        EXPECT_EQ(succeeded, c.storedInTheEnd ? 1 : 0);
        EXPECT_EQ(fake.Value(accounts->playerId(), "connectionCheck").value_or(""), c.storedInTheEnd ? "1" : "");
        EXPECT_EQ(log.Count(LogLevel::Error, "Error while writing to server"), 1);
        End();
        // The fake is destroyed at the end of this round, so the services that use it are dropped
        // before the next round sets up its own.
        engine::Services::Reset();
        log.Clear();
    }
}

TEST_F(AccountsTest, APendingSaveGoesOutWhenTheGameEnds) {
    Begin();
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(Flush());
    ZBPlayerProfile::Get()->GetLevelProgress("Lvl9", true)->gems = 4;
    ZBPlayerProfile::Get()->Save();
    // No wait for the countdown here: the save is still pending, and closing the game has to send
    // it.
    End();
    EXPECT_EQ(ReadBack(StoredValue("profile")).GetLevelProgress("Lvl9", false)->gems, 4);
}

TEST_F(AccountsTest, ASnapshotIsStoredBesideTheProfileAndLoadingItReplacesTheProfile) {
    // Analytics' session start asks for a save and its pause uploads: no save here but the test's.
    ZBAnalytics::DisableForTests();
    Begin();
    ASSERT_TRUE(LogIn());
    ZBPlayerProfile::Get()->GetLevelProgress("Lvl4", true)->stars = 3;
    // Takes the profile's text as it stands now, with the three stars. The profile itself is not
    // saved, which is why the next run does not find the level.
    accounts->AddSnapshotFromString("three stars", accounts->RetrieveStringFromProfile(false));
    ASSERT_TRUE(Flush());
    End();

    Begin();
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(ZBPlayerProfile::Get()->GetLevelProgress("Lvl4", false), nullptr);  // never saved
    ASSERT_TRUE(accounts->snapshots().snapshots);
    ASSERT_EQ(accounts->snapshots().snapshots->size(), 1u);
    std::string error;
    ASSERT_TRUE(accounts->LoadSnapshot(accounts->snapshots().snapshots->front(), error)) << error;
    EXPECT_EQ(ZBPlayerProfile::Get()->GetLevelProgress("Lvl4", false)->stars, 3);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(ReadBack(StoredValue("profile")).GetLevelProgress("Lvl4", false)->stars, 3);

    // The text has a number where a list is expected. The load fails and names the field, and the
    // profile in use keeps its three stars.
    EXPECT_FALSE(accounts->LoadSnapshot(ZBPlayerProgressSnapshot("broken", "{\"levelsProgress\": 1}"), error));
    EXPECT_NE(error.find("levelsProgress"), std::string::npos) << error;
    EXPECT_EQ(ZBPlayerProfile::Get()->GetLevelProgress("Lvl4", false)->stars, 3);
}

TEST_F(AccountsTest, AProfileAlreadyLoadedNeedsNoBackendAndSkipLoginNeedsNone) {
    FakeBackend fake;
    UseFake(fake);
    Begin();
    ASSERT_TRUE(LogIn());
    engine::RoutineHandle again = engine::RoutineScheduler::Start(nullptr, accounts->EnsurePlayerData());
    // With a profile loaded the routine has nothing to wait for and is finished when Start
    // returns, and no second login request is sent.
    EXPECT_FALSE(again.IsRunning());
    EXPECT_EQ(fake.Requests("LoginWithAndroidDeviceID"), 1);
    End();

    engine::Services::Reset();
    UseLocalStore();
    ZBGameAccountsManager::SetSkipLogin(true);
    Begin();
    ASSERT_TRUE(LogIn());
    // The flag is static and outlives the manager, so it is switched off again for whatever runs
    // next.
    ZBGameAccountsManager::SetSkipLogin(false);
    EXPECT_EQ(accounts->playerId(), "DEFAULT");
    EXPECT_EQ(accounts->countryCode(), "EDITOR");
    EXPECT_EQ(log.Count(LogLevel::Info, "Tried to send data, but player used skipLogin"), 1);
    // The store folder was not even created, so nothing was written while the login was skipped.
    EXPECT_FALSE(std::filesystem::exists(StoreDir()));
}

TEST_F(AccountsTest, AnUnreadableStoredProfileIsKeptAsideAndNeverSavedOver) {
    struct Case {
        const char* stored;
        bool readable;
        const char* earlierBackup;  // already under "profileUnreadable", or null
        const char* keptAs;
        const char* reason;
    };
    const Case cases[] = {
        // An older save, with the level record's old key.
        {R"({"levelsProgress": [{"levelId": "Lvl7", "attempts": 4}], "currentAccountLevel": 3})", true, nullptr,
         nullptr, nullptr},
        {R"({"levelsProgress": [{"name": "Lvl7", "attempts": 4}], "currentAcc)", false, nullptr, "profileUnreadable",
         "profile: unterminated string"},
        {R"({"currentAccountLevel": "three"})", false, nullptr, "profileUnreadable",
         "profile: currentAccountLevel: expected a number"},
        // A copy kept earlier is never written over; the same text is not kept twice.
        {R"({"currentAccountLevel": "three"})", false, "{\"older\": ", "profileUnreadable1", "expected a number"},
        {R"({"currentAccountLevel": "three"})", false, R"({"currentAccountLevel": "three"})", "profileUnreadable",
         "expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case needs an empty store, so the fixture is taken down and set up again by hand.
        // The framework's own SetUp and TearDown enclose the loop, which keeps the calls paired.
        TearDown();
        SetUp();
        Store("profile", c.stored);
        if (c.earlierBackup) Store("profileUnreadable", c.earlierBackup);
        // A capture for this case alone. The fixture's log would also count the errors of the
        // cases before.
        engine::LogCapture caught;
        ZBAnalytics::DisableForTests();  // no save but the test's (analytics asks for one at login)
        Begin();
        ASSERT_TRUE(LogIn());
        ASSERT_TRUE(Flush());
        ZBPlayerProfile* profile = ZBPlayerProfile::Get();
        EXPECT_EQ(accounts->IsStoredProfileUnreadable(), !c.readable);
        if (c.readable) {
            EXPECT_EQ(profile->currentAccountLevel, 3);
            ASSERT_NE(profile->GetLevelProgress("Lvl7", false), nullptr);
            EXPECT_EQ(profile->GetLevelProgress("Lvl7", false)->attempts, 4);
            continue;
        }
        EXPECT_EQ(profile->GetLevelProgress("Lvl7", false), nullptr);  // the defaults
        // Kept aside, and the player told why and where.
        EXPECT_EQ(StoredValue(c.keptAs), c.stored);
        // In the fourth case the older copy holds different text, so the new one goes under a
        // numbered key. In the fifth the text is the same and the existing copy serves for both.
        if (c.earlierBackup) {
            EXPECT_EQ(StoredValue("profileUnreadable"), c.earlierBackup);
        }
        const std::string message = accounts->UnreadableProfileMessage();
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        // The key is searched with its quotes, otherwise "profileUnreadable" would also match
        // inside "profileUnreadable1".
        EXPECT_NE(message.find(std::string("\"") + c.keptAs + "\""), std::string::npos) << message;
        // Told once; a save the defaults ask for (their spells' free shards) is refused in the same words.
        EXPECT_EQ(caught.Count(LogLevel::Error, "cannot be read") - caught.Count(LogLevel::Error, "Save refused: "), 1);
        const ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->IsShowingMessage());
        EXPECT_EQ(panel->messageTitle(), "SAVED GAME UNREADABLE");
        EXPECT_NE(panel->messageText().find(c.reason), std::string::npos) << panel->messageText();
        EXPECT_NE(panel->messageText().find(std::string("\"") + c.keptAs + "\""), std::string::npos);
        // A save is refused, saying why, and the stored text stays.
        profile->Save();
        ASSERT_TRUE(RunUntil([&] { return !accounts->IsSavePending(); }));
        ASSERT_TRUE(Flush());
        End();
        // Read after End, which sends pending saves, so the original text must have survived the
        // shutdown as well.
        EXPECT_EQ(StoredValue("profile"), c.stored);
        EXPECT_GE(caught.Count(LogLevel::Error, "Save refused: " + message), 1);
    }
}

TEST_F(AccountsTest, ABrokenSaveFileIsReportedWithItsPathNotAsOffline) {
    Store("profile", "{}");
    // This backend object serves only to work out the file path for this device's player. The
    // profile stored above made sure that the file exists.
    const std::string path = engine::LocalBackend(StoreDir())
                                 .PlayerPath(engine::LocalBackend::PlayerIdFor(ZBGameAccountsManager::DeviceId()));
    // Valid JSON, a number where the store keeps a date.
    const std::string broken = R"({"DataVersion":1,"Data":{"profile":{"Value":"{}","LastUpdated":12}}})";
    // The stream is a temporary and closes at the end of the statement, so the whole text is on
    // disk before the game starts.
    std::ofstream(path, std::ios::trunc) << broken;
    ZBAnalytics::DisableForTests();
    Begin();
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(accounts->LoginAttempts(), 1);  // not retried as if offline
    EXPECT_TRUE(accounts->IsStoredProfileUnreadable());
    const std::string message = accounts->SaveRefusedMessage();
    EXPECT_NE(message.find(path), std::string::npos) << message;
    // The message gives the path down to the field, so the player or a developer can find the bad
    // value in the file.
    EXPECT_NE(message.find("Data.profile.LastUpdated"), std::string::npos) << message;
    const ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->messageTitle(), "SAVED GAME UNREADABLE");
    ZBPlayerProfile::Get()->Save();
    ASSERT_TRUE(RunUntil([&] { return !accounts->IsSavePending(); }));
    End();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The file is compared as raw text, since the store could not parse it. Neither the save nor
    // the shutdown changed a character.
    EXPECT_EQ(text.str(), broken);
    EXPECT_GE(log.Count(LogLevel::Error, "Save refused: " + message), 1);
}

TEST_F(AccountsTest, AProfileOfANewerVersionIsPlayedButNeverSavedOver) {
    // The last field is unknown to this version and must still be in the stored text at the end,
    // which is why saving is refused although the profile loads and can be played.
    const std::string newer = R"({"saveVersion": 99, "currentAccountLevel": 3, "aFieldOfLater": [1, 2]})";
    Store("profile", newer);
    ZBAnalytics::DisableForTests();
    Begin();
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(ZBPlayerProfile::Get()->currentAccountLevel, 3);
    const std::string message = accounts->SaveRefusedMessage();
    EXPECT_NE(message.find("update the game"), std::string::npos) << message;
    EXPECT_EQ(ZBUITransitionFadePanel::Of(ZBAppContext::Current())->messageTitle(), "UPDATE THE GAME");
    // Changes the profile, so that a save going through would leave a visibly different text in
    // the store.
    ZBPlayerProfile::Get()->currentAccountLevel = 4;
    ZBPlayerProfile::Get()->Save();
    ASSERT_TRUE(RunUntil([&] { return !accounts->IsSavePending(); }));
    ASSERT_TRUE(Flush());
    End();
    EXPECT_EQ(StoredValue("profile"), newer);
    EXPECT_GE(log.Count(LogLevel::Error, "Save refused: " + message), 1);
}

TEST_F(AccountsTest, AStoreThatCannotWriteTellsThePlayerUntilAWriteLands) {
    ZBAnalytics::DisableForTests();
    Begin();
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(Flush());
    ASSERT_TRUE(ZBGameAccountsManager::LastSaveFailure().empty());
    // From here on atomic writes fail as if the disk were full, until the call with 0 switches
    // that off.
    engine::FailAtomicWritesWith(ENOSPC);
    ZBPlayerProfile::Get()->currentAccountLevel = 6;
    accounts->SaveToServer();
    // The outcome is kept and asserted after the failure is switched off. An assertion made right
    // here could leave the test with writes still failing for the tests after it.
    const bool failed = RunUntil([] { return !ZBGameAccountsManager::LastSaveFailure().empty(); });
    engine::FailAtomicWritesWith(0);
    ASSERT_TRUE(failed);
    EXPECT_NE(ZBGameAccountsManager::LastSaveFailure().find(std::strerror(ENOSPC)), std::string::npos);
    const ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
    EXPECT_EQ(panel->messageTitle(), "NOT SAVED");
    // A failed write must also remove its temporary file, or such files would pile up on a disk
    // that is already full.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(StoreDir()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    // The write is tried again and lands once the disk has room.
    ASSERT_TRUE(Flush());
    EXPECT_TRUE(ZBGameAccountsManager::LastSaveFailure().empty());
    // The box closes by itself when the write lands; nothing in the test dismisses it.
    EXPECT_FALSE(panel->IsShowingMessage());
    End();
    EXPECT_EQ(ReadBack(StoredValue("profile")).currentAccountLevel, 6);
    EXPECT_GE(log.Count(LogLevel::Error, "Error while writing to server"), 1);
    EXPECT_GE(log.Count(LogLevel::Error, "Local save store"), 1);
}

// The boxes about saves are in the player's language, with the store's own reason inside.
TEST_F(AccountsTest, WhatIsWrongWithTheSaveIsToldInThePlayersLanguage) {
    // Puts the language back on the way out, also when an assertion ends the test early, because
    // the chosen locale is shared by the tests that follow.
    struct BackToEnglish {
        ~BackToEnglish() {
            engine::loc::Localization::SetSelectedLocale("en");
            engine::loc::Localization::Reset();
        }
    } backToEnglish;
    ZBAnalytics::DisableForTests();
    Store("profile", R"({"saveVersion": 99})");
    Begin();
    // Once the game's data is known: before, the only language is the fall-back English, unless
    // an earlier test happened to leave its data folder set.
    ASSERT_TRUE(engine::loc::Localization::SetSelectedLocale("es"));
    ASSERT_TRUE(LogIn());
    const ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
    EXPECT_EQ(panel->messageTitle(), "ACTUALIZA EL JUEGO");
    // Both numbers are filled into the translated sentence: 99 is the version in the store and 2
    // the highest this game reads.
    EXPECT_NE(panel->messageText().find("versión de guardado 99; esta lee hasta la 2"), std::string::npos)
        << panel->messageText();
    End();

    // A full disk: told, and the box goes once a write lands.
    Store("profile", "{}");
    engine::Services::Reset();
    UseLocalStore();
    Begin();
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(Flush());
    // Fetched again because the run that owned the earlier panel has ended.
    panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
    engine::FailAtomicWritesWith(ENOSPC);
    accounts->SaveToServer();
    const bool failed = RunUntil([] { return !ZBGameAccountsManager::LastSaveFailure().empty(); });
    engine::FailAtomicWritesWith(0);
    ASSERT_TRUE(failed);
    EXPECT_EQ(panel->messageTitle(), "NO GUARDADO");
    // The reason from the operating system is put into the Spanish text as it is, so it is
    // compared with what strerror gives.
    EXPECT_NE(panel->messageText().find(std::strerror(ENOSPC)), std::string::npos) << panel->messageText();
    ASSERT_TRUE(Flush());
    EXPECT_FALSE(panel->IsShowingMessage());
    End();
    EXPECT_GE(log.Count(LogLevel::Error, "Local save store"), 1);
}

TEST_F(AccountsTest, AnEarlierGenerationOfTheProfileCanBeRestored) {
    ZBAnalytics::DisableForTests();
    Begin();
    ASSERT_TRUE(LogIn());
    // Flushing inside the loop makes each level a write of its own. Without it the saves could be
    // merged and there would be fewer generations to go back to.
    for (int level = 2; level <= 4; ++level) {
        ZBPlayerProfile::Get()->currentAccountLevel = level;
        accounts->SaveToServer();
        ASSERT_TRUE(Flush());
    }
    const auto generations = accounts->ProfileGenerations();
    ASSERT_GE(generations.size(), 2u);
    // The newest kept is the profile before level 4 went in.
#if ZB_DEBUG_TOOLS
    // From the debug panel, as a developer would.
    engine::DebugGui::BeginFrame();
    // The press is noted by its label and takes effect when the panels are drawn next. The label
    // comes from the manager's own function, so it matches the button exactly.
    engine::DebugGui::Press(ZBGameAccountsManager::GenerationLabel(generations[0].first, generations[0].second));
    engine::DebugGui::DrawPanels();
    // The press only asks: the player's save is written over once confirmed.
    EXPECT_EQ(ZBPlayerProfile::Get()->currentAccountLevel, 4);
    engine::DebugGui::BeginFrame();
    engine::DebugGui::Press("Confirm");
    engine::DebugGui::DrawPanels();
#else
    // Without the debug panel the restore is called directly and there is no confirmation step.
    std::string restoreError;
    ASSERT_TRUE(accounts->RestoreGeneration(generations[0].first, restoreError)) << restoreError;
#endif
    EXPECT_EQ(ZBPlayerProfile::Get()->currentAccountLevel, 3);
    ASSERT_TRUE(Flush());
    // Restoring also writes the older profile back to the store, so level 3 is what the next start
    // would load.
    EXPECT_EQ(ReadBack(StoredValue("profile")).currentAccountLevel, 3);
    std::string error;
    // An unknown generation is refused, and the error repeats the number that was asked for.
    EXPECT_FALSE(accounts->RestoreGeneration(12345, error));
    EXPECT_NE(error.find("12345"), std::string::npos);
}

}  // namespace
}  // namespace zbtest

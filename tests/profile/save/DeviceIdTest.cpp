/*
 * Checks that a device id kept in the preferences as enciphered text survives a reload, a login,
 * unreadable stored text and a damaged preferences file. The fixture points the preferences and
 * the backend's store at one scratch directory, starts the application and takes the accounts
 * manager from it. The tests plant a stored value, ask the manager for the id or let it log in,
 * then compare the preferences, the log and the id's own file. Preferences, services and
 * application are reached through static calls, so the fixture sets them up and undoes them around
 * every test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/routine/Routine.h"
#include "engine/services/LocalBackend.h"
#include "engine/services/Services.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/save/StringCipher.h"

namespace device_id_test {

using engine::Prefs;

// The accounts manager on the real resources, with fresh preferences of its own.
class DeviceIdTest : public ::testing::Test {
protected:
    // The scratch directory is emptied and both stores are pointed at it before Begin, so a start
    // finds no id left by an earlier run. A failed assertion here skips the test body, but
    // TearDown still runs.
    void SetUp() override {
        prefsDir_ = std::filesystem::path(::testing::TempDir()) / "zb_device_id_prefs";
        std::filesystem::remove_all(prefsDir_);
        Prefs::SetDirectory(prefsDir_.string());
        engine::BackendSettings store;
        store.storeDir = (prefsDir_ / "save").string();
        engine::Services::Configure(store);
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
        accounts = ZBGameAccountsManager::Get();
        ASSERT_NE(accounts, nullptr);
    }
    // The application ends while its stores still point at the scratch directory; deleting that
    // directory comes last.
    void TearDown() override {
        engine::Application::End();
        Prefs::SetDirectory("");
        engine::Services::Reset();
        std::filesystem::remove_all(prefsDir_);
    }

    // Deciphers the raw preference with the manager's own pass phrase, bypassing GetDeviceID. A
    // failure is recorded without stopping the test, and the caller then compares against an empty
    // id.
    std::string StoredId() {
        std::string id, error;
        EXPECT_TRUE(StringCipher::Decrypt(Prefs::GetString(ZBGameAccountsManager::kLastDeviceIdPref),
                                          accounts->lastDevicePass, id, error))
            << error;
        return id;
    }

    std::filesystem::path prefsDir_;
    ZBGameAccountsManager* accounts = nullptr;
};

TEST_F(DeviceIdTest, ThePassPhraseComesFromTheTemplate) { EXPECT_EQ(accounts->lastDevicePass, "QW_MARBLEPOND"); }

TEST_F(DeviceIdTest, AFirstStartStoresTheIdEncipheredAndOnDisk) {
    const std::string id = ZBGameAccountsManager::DeviceId();
    EXPECT_EQ(accounts->GetDeviceID(), id);
    const std::string stored = Prefs::GetString(ZBGameAccountsManager::kLastDeviceIdPref);
    EXPECT_EQ(stored.find(id), std::string::npos);
    EXPECT_EQ(StoredId(), id);

    // Written at once, and read back unchanged on the next start.
    Prefs::Reload();
    // Comparing the enciphered text, not just the id, also catches a needless rewrite: a new
    // encryption draws a new salt and would give other text.
    EXPECT_EQ(Prefs::GetString(ZBGameAccountsManager::kLastDeviceIdPref), stored);
    EXPECT_EQ(accounts->GetDeviceID(), id);
    EXPECT_EQ(Prefs::GetString(ZBGameAccountsManager::kLastDeviceIdPref), stored);
}

TEST_F(DeviceIdTest, TheFirstIdOfAnInstallationLogsInForGood) {
    Prefs::SetString(ZBGameAccountsManager::kLastDeviceIdPref, StringCipher::Encrypt("older-device", "QW_MARBLEPOND"));
    engine::LogCapture log;
    engine::RoutineScheduler::Start(nullptr, accounts->EnsurePlayerData());
    // Login is a routine that advances with the frames. The limit of ten turns a login that never
    // finishes into a failure at HasProfile instead of a hang.
    for (int i = 0; i < 10 && accounts->LoggingIn(); ++i) engine::Application::RunFrame(1.0f / 30.0f);
    ASSERT_TRUE(accounts->HasProfile());
    EXPECT_EQ(accounts->playerId(), engine::LocalBackend::PlayerIdFor("older-device"));
    EXPECT_NE(accounts->playerId(), engine::LocalBackend::PlayerIdFor(ZBGameAccountsManager::DeviceId()));
    EXPECT_FALSE(log.Contains("older-device"));
    EXPECT_FALSE(log.Contains("QW_MARBLEPOND"));
}

TEST_F(DeviceIdTest, AnUnreadableStoredIdIsKeptAsideAndReplaced) {
    // The second case is well-formed Base64, so it gets as far as the padding check. Its fixed
    // salt and IV give the same outcome on every run.
    const struct {
        const char* name;
        std::string stored;
        const char* reason;
    } cases[] = {
        {"not Base64", "not*base64", "not Base64"},
        {"written with another pass phrase", StringCipher::EncryptWith("older-device", "ANOTHER_PASS", {}, {}),
         "bad padding"},
    };
    for (const auto& c : cases) {
        // The id file has to go before each case, or one left by the case before could supply the
        // id.
        std::filesystem::remove(ZBGameAccountsManager::DeviceIdPath());  // an install from before the file
        Prefs::SetString(ZBGameAccountsManager::kLastDeviceIdPref, c.stored);
        engine::LogCapture log;
        EXPECT_EQ(accounts->GetDeviceID(), ZBGameAccountsManager::DeviceId()) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.reason), 1) << c.name;
        EXPECT_FALSE(log.Contains("QW_MARBLEPOND")) << c.name;
        // The text that could not be read stays under a second key, byte for byte, while the main
        // key gets a newly enciphered id.
        EXPECT_EQ(Prefs::GetString(ZBGameAccountsManager::kUnreadableDeviceIdPref), c.stored) << c.name;
        EXPECT_EQ(StoredId(), ZBGameAccountsManager::DeviceId()) << c.name;
    }
}

TEST_F(DeviceIdTest, TheIdSurvivesADamagedPreferencesFile) {
    // An older installation: the id only in the preferences; the first read gives it its file.
    Prefs::SetString(ZBGameAccountsManager::kLastDeviceIdPref, StringCipher::Encrypt("older-device", "QW_MARBLEPOND"));
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(accounts->GetDeviceID(), "older-device");
    ASSERT_TRUE(std::filesystem::exists(ZBGameAccountsManager::DeviceIdPath()));

    // The JSON breaks off after the colon, so it cannot be parsed. The unnamed stream closes at
    // the end of this statement, which puts the text on disk before Reload reads it.
    std::ofstream(prefsDir_ / "prefs.json", std::ios::trunc) << "{\"last_device_id\": ";
    engine::LogCapture log;
    Prefs::Reload();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "prefs.json"), 1);
    // The preferences no longer hold the id, so this answer has to come from the file checked
    // above.
    EXPECT_EQ(accounts->GetDeviceID(), "older-device");
    // The next save keeps the damaged file aside and writes a sound one.
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "was kept as"), 1);
}

}  // namespace device_id_test

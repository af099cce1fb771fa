#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/routine/Routine.h"
#include "engine/services/LocalBackend.h"
#include "engine/services/Services.h"
#include "profile/ZBGameAccountsManager.h"
#include "services/analytics/ZBAnalytics.h"
#include "support/FakeBackend.h"

namespace zbtest {

// The accounts manager on the real resources, with preferences and a save store of its own:
// the embedded store in a fresh folder, or the loopback fake when a test asks for it.
class AccountsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        root = std::filesystem::path(::testing::TempDir()) /
               ("zb_accounts_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "prefs");
        engine::Prefs::SetDirectory((root / "prefs").string());
        ZBGameAccountsManager::SetSkipLogin(false);
        // A game test elsewhere may have started analytics and left it running for the process;
        // these tests start it themselves, with their own dispatcher.
        ZBAnalytics::ResetForTests();
        UseLocalStore();
    }
    void TearDown() override {
        engine::Application::End();
        ZBAnalytics::ResetForTests();
        engine::Services::Reset();
        engine::Prefs::SetDirectory("");
        std::filesystem::remove_all(root);
    }

    void UseLocalStore() {
        engine::BackendSettings settings;
        settings.storeDir = StoreDir();
        settings.backoff = {0.01, 0.05};
        engine::Services::Configure(settings);
    }
    // One attempt per call, so the accounts manager's own retries are what the test sees.
    void UseFake(FakeBackend& fake) {
        engine::BackendSettings settings;
        settings.baseUrl = fake.BaseUrl();
        settings.titleId = "TEST";
        settings.connectTimeoutMs = settings.requestTimeoutMs = 2000;
        settings.maxAttempts = 1;
        settings.backoff = {0.01, 0.05};
        settings.jitterSeed = 3;
        engine::Services::Configure(settings);
    }
    std::string StoreDir() const { return (root / "save").string(); }

    // Begins the application with no scene: only the persistent objects run. Not presented:
    // as headless, nothing is drawn or heard.
    void Begin(const std::string& startScene = "", bool presented = true) {
        engine::ApplicationSettings settings;
        settings.presented = presented;
        settings.dataRoot = ZB_DATA_DIR;
        settings.startScene = startScene;
        settings.frameTime = kFrame;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
        accounts = ZBGameAccountsManager::Get();
        ASSERT_NE(accounts, nullptr);
    }
    void End() {
        engine::Application::End();
        accounts = nullptr;
    }

    // Frames of kFrame until done, letting loopback answers arrive in between; false after
    // `frames` frames or ten real seconds.
    bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < frames && !done(); ++i) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Application::RunFrame(kFrame);
            // Real time for the answers in flight, and for the write rules' back-off.
            if (engine::Services::Client().Pending() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            else if (engine::Services::Writer().Dirty())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Starts the login routine and runs frames until the login is done.
    bool LogIn() {
        engine::RoutineScheduler::Start(nullptr, accounts->EnsurePlayerData());
        return RunUntil([&] { return accounts->HasProfile() && !accounts->LoggingIn(); });
    }
    // Runs frames until nothing is waiting to be written: no save counting down (analytics
    // events ask for one) and no write in flight.
    bool Flush() {
        return RunUntil([this] {
            return !(accounts && accounts->IsSavePending()) && !engine::Services::Writer().Dirty();
        });
    }

    // Reads or writes the embedded store straight, as another run would.
    std::string StoredValue(const std::string& key, const std::string& device = ZBGameAccountsManager::DeviceId()) {
        std::string value;
        WithStore(device, [&](engine::LocalBackend& store) {
            store.GetUserData({engine::LocalBackend::PlayerIdFor(device)}, {[&](const engine::GetUserDataResult& r) {
                                                                                if (auto it = r.data.find(key);
                                                                                    it != r.data.end())
                                                                                    value = it->second.value;
                                                                            },
                                                                            nullptr});
        });
        return value;
    }
    void Store(const std::string& key, const std::string& value,
               const std::string& device = ZBGameAccountsManager::DeviceId()) {
        WithStore(device, [&](engine::LocalBackend& store) { store.UpdateUserData({{{key, value}}}, {}); });
    }
    void WithStore(const std::string& device, const std::function<void(engine::LocalBackend&)>& use) {
        engine::LocalBackend store(StoreDir());
        store.LoginWithAndroidDeviceID({device, "test", true}, {});
        store.Poll();
        use(store);
        store.Poll();
    }

    std::filesystem::path root;
    ZBGameAccountsManager* accounts = nullptr;
};

}  // namespace zbtest

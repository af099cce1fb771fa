#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/ZBAppContext.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/prefs/Prefs.h"
#include "level/ZBGameManager.h"
#include "menus/ZBUIFrameRateController.h"

namespace zbtest {

// Plays a level headless, the bundled test level unless told: the application runs with its
// own preferences folder, so a test never touches the user's.
class LevelFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        prefsDir_ = std::filesystem::path(testing::TempDir()) /
                    ("zb_level_prefs_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(prefsDir_);
        std::filesystem::create_directories(prefsDir_);
        engine::Prefs::SetDirectory(prefsDir_.string());
        // The first-run quality check has run on this device.
        ZBUIFrameRateController::MarkQualityCheckDone();
    }

    void TearDown() override {
        engine::Application::End();
        // A hand-off from the menu whose level never loaded outlives the run in this process.
        ZBAppContext& app = ZBAppContext::Current();
        app.needToConsumeEnergy = app.needToShowIntro = false;
        engine::Prefs::SetDirectory("");
        std::filesystem::remove_all(prefsDir_);
        if (!fixtureRoot_.empty()) {
            // The next test in this process must not read from a folder that is gone.
            engine::Resources::SetDataRoot(ZB_DATA_DIR);
            engine::Resources::ClearCache();
            std::filesystem::remove_all(fixtureRoot_);  // the links only, not what they point at
        }
    }

    // Loads the level scene; its root exists and its start routine waits for the first frame.
    ZBGameManager* Load(const std::string& scene = "scenes/Levels/Test", const std::string& dataRoot = ZB_DATA_DIR) {
        engine::ApplicationSettings settings;
        settings.dataRoot = dataRoot;
        settings.startScene = scene;
        settings.frameTime = kFrame;
        std::string error;
        EXPECT_TRUE(engine::Application::Begin(settings, error)) << error;
        return ZBGameManager::Instance();
    }

    // Loads a scene of tests/fixtures/<folder>/scenes ("scenes/<name>") from a data folder of
    // its own that shares the bundled resources, so that a test's level can differ from the
    // shipped one it was copied from.
    ZBGameManager* LoadFixture(const std::string& folder, const std::string& scene) {
        namespace fs = std::filesystem;
        // The process id too: the tests of several builds may run at once.
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        fixtureRoot_ = fs::path(testing::TempDir()) / ("zb_level_data_" + std::to_string(::getpid()) + "_" + test);
        fs::remove_all(fixtureRoot_);
        fs::create_directories(fixtureRoot_);
        fs::create_directory_symlink(fs::path(ZB_DATA_DIR) / "resources", fixtureRoot_ / "resources");
        fs::create_directory_symlink(fs::path(ZB_FIXTURES_DIR) / folder / "scenes", fixtureRoot_ / "scenes");
        return Load(scene, fixtureRoot_.string());
    }

    // Runs frames until the level's start routine has finished (at most a few seconds).
    void RunUntilSetUp(ZBGameManager& gm) {
        for (int i = 0; i < 300 && !gm.setup; ++i) engine::Application::RunFrame(kFrame);
        ASSERT_TRUE(gm.setup);
    }

    std::filesystem::path prefsDir_;
    std::filesystem::path fixtureRoot_;  // empty unless LoadFixture made one
};

}  // namespace zbtest

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/prefs/Prefs.h"
#include "level/ZBGameManager.h"

namespace zbtest {

// Plays the bundled test level headless: the application runs from data/ with its own
// preferences folder, so a test never touches the user's.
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
        engine::Prefs::SetInt("PERFORMANCE_CHECK", 1);
    }

    void TearDown() override {
        engine::Application::End();
        engine::Prefs::SetDirectory("");
        std::filesystem::remove_all(prefsDir_);
    }

    // Loads the level scene; its root exists and its start routine waits for the first frame.
    ZBGameManager* Load(const std::string& scene = "scenes/Levels/Test") {
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.startScene = scene;
        settings.frameTime = kFrame;
        std::string error;
        EXPECT_TRUE(engine::Application::Begin(settings, error)) << error;
        return ZBGameManager::Instance();
    }

    // Runs frames until the level's start routine has finished (at most a few seconds).
    void RunUntilSetUp(ZBGameManager& gm) {
        for (int i = 0; i < 300 && !gm.setup; ++i) engine::Application::RunFrame(kFrame);
        ASSERT_TRUE(gm.setup);
    }

    std::filesystem::path prefsDir_;
};

}  // namespace zbtest

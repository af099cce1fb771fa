/*
 * Runs the headless start-up straight to a level scene and checks the report it fills: scene ids,
 * round state and step count after a set time, or an error when the scene can't be reached.
 */
#include <gtest/gtest.h>

#include "level/ZBHeadlessRun.h"
#include "level/ZBSceneManager.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace {

class ZBHeadlessRunTest : public LevelFixture {};

TEST_F(ZBHeadlessRunTest, StartUpReachesTheLevelAndPlaysItOnTheVirtualClock) {
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.frameTime = kFrame;
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToLevel(settings, "scenes/Levels/Test", 3.0f, report, error)) << error;
    EXPECT_EQ(ZBSceneManager::currSceneId, "scenes/Levels/Test");
    // The level counts as entered from the main menu, even though the run was asked for it
    // directly.
    EXPECT_EQ(ZBSceneManager::lastSceneId, ZBSceneManager::SCENE_ID_MAINMENU);
    // No one taps, so after the intro the round waits; 3 s are 150 steps, whatever the frames.
    EXPECT_EQ(report.state, ZBGameState::Waiting);
    EXPECT_EQ(report.ticks, 150);
    // The round's clock moves only by whole steps: 150 * 0.02 gives 3 s, compared with float
    // tolerance.
    EXPECT_FLOAT_EQ(report.roundTime, report.ticks * 0.02f);
}

TEST_F(ZBHeadlessRunTest, AMissingLevelIsReported) {
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    ZBHeadlessRun::Report report;
    std::string error;
    EXPECT_FALSE(ZBHeadlessRun::StartUpToLevel(settings, "scenes/Levels/Nowhere", 1.0f, report, error));
    // Only the path must appear in the message; its wording may change freely.
    EXPECT_NE(error.find("scenes/Levels/Nowhere"), std::string::npos) << error;
}

}  // namespace
}  // namespace zbtest

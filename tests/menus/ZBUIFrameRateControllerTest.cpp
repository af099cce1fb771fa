/*
 * Drives the frame rate controller with simulated frame lengths and checks the figures it shows,
 * the quality level it settles on and the preference that marks the check as done. Frame lengths
 * arrive in two ways: Tick feeds one straight to the controller, while Application::RunFrame
 * advances the whole application and with it the routines started on the controller. Quality
 * levels, preferences, the overlay flag and the context's controller pointer are process-wide, so
 * the fixture resets them for each test. Begin has to run before a routine is started.
 */
#include "menus/ZBUIFrameRateController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ZBDebug.h"
#include "core/ZBPrefs.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/debug/MemoryStats.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/time/Time.h"
#include "core/ZBAppContext.h"

namespace {

using engine::Application;
using engine::QualitySettings;

// The bundled "ZBFrameRate" template in a running application with no scene, its own
// preferences folder, and a device whose frame time depends on the quality level set.
class ZBUIFrameRateControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per test name, emptied first, so a mark left by an aborted run cannot make a
        // check look already done.
        prefsDir_ = std::filesystem::path(testing::TempDir()) /
                    ("zb_fps_prefs_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(prefsDir_);
        engine::Prefs::SetDirectory(prefsDir_.string());
        QualitySettings::Reset();
        // The flag is static and the context is shared, so both would otherwise carry the last
        // test's values into the next application.
        ZBUIFrameRateController::enabledFps = false;
        ZBAppContext::Current().frameRateController = nullptr;
        // The tests match the controller's messages by text, so the level is set here instead of
        // inherited, and TearDown puts it back.
        savedLogLevel_ = ZBDebug::logLevel;
        ZBDebug::SetLogLevel(static_cast<int>(ZBDebug::Level::Debug));
    }

    void TearDown() override {
        // The application ends first, while its preferences folder and memory reader are still in
        // place. The folder is deleted last, after the preferences have been pointed away from it.
        Application::End();
        engine::MemoryStats::SetReader(nullptr);
        QualitySettings::Reset();
        ZBDebug::SetLogLevel(savedLogLevel_);
        engine::Prefs::SetDirectory("");
        std::filesystem::remove_all(prefsDir_);
    }

    ZBUIFrameRateController* Begin() {
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        std::string error;
        // EXPECT, not ASSERT: GoogleTest's ASSERT macros need a function returning void. Callers
        // therefore check the returned pointer themselves.
        EXPECT_TRUE(Application::Begin(settings, error)) << error;
        engine::Time::SetMaximumDeltaTime(10.0f);  // frames longer than a second are the point here
        return ZBUIFrameRateController::Of(ZBAppContext::Current());
    }

    // Runs frames at the device's speed for the level in use until the routine ends.
    void RunDevice(engine::RoutineHandle routine, const std::vector<float>& frameTimeByLevel, int maxFrames = 400) {
        for (int i = 0; i < maxFrames && routine.IsRunning(); ++i) {
            // Read again for each frame, because the routine lowers the level as it goes and the
            // simulated device must speed up with it. The level is -1 while no levels exist, which
            // must not index the vector; otherwise the vector needs an entry for each level.
            const int level = QualitySettings::GetQualityLevel();
            Application::RunFrame(level >= 0 ? frameTimeByLevel[level] : 0.02f);
        }
        // A routine that never ends fails here after maxFrames instead of hanging the run.
        EXPECT_FALSE(routine.IsRunning());
    }

    // 0 stands for a key that was never written.
    static int DoneMark() { return engine::Prefs::GetInt("PERFORMANCE_CHECK", 0); }

    std::filesystem::path prefsDir_;
    int savedLogLevel_ = 0;
};

TEST_F(ZBUIFrameRateControllerTest, TheRingStartsFromZerosSoTheFirstFramesOverstateTheRate) {
    ZBUIFrameRateController* fps = Begin();
    ASSERT_NE(fps, nullptr);
    // 1572864 / 1048576 = 1.5 and 3145728 / 1048576 = 3, so the label's megabyte is 1024 * 1024
    // bytes.
    engine::MemoryStats::SetReader([] { return engine::MemoryReading{1572864, 3145728}; });
    ZBUIFrameRateController::enabledFps = true;
    // One sample of 0.05 s among twenty slots averages 0.05 / 20 = 0.0025 s, shown as 2.500ms and
    // 1 / 0.0025 = 400 FPS.
    fps->Tick(0.05f);
    EXPECT_NEAR(fps->statFps, 400.0f, 0.01f);
    EXPECT_EQ(fps->frameRateTxt->text, "400.0 FPS");
    EXPECT_EQ(fps->miliSecondsTxt->text, "2.500ms");
    EXPECT_EQ(fps->memoryTxt->text, "1.500 / 3.000 MB");
    // Starts at 1 because the tick above filled one slot. Nineteen more make the average 20 * 0.05
    // / 20 = 0.05 s, which is 20 FPS.
    for (int i = 1; i < ZBUIFrameRateController::NUM_SMOOTH_SAMPLES; ++i) fps->Tick(0.05f);
    EXPECT_NEAR(fps->statFps, 20.0f, 0.001f);
    EXPECT_EQ(fps->frameRateTxt->text, "20.0 FPS");
    EXPECT_EQ(fps->miliSecondsTxt->text, "50.000ms");
    EXPECT_FLOAT_EQ(fps->statFrameTime, 0.05f);
    // The ring forgets: twenty fast frames later the slow ones are gone.
    for (int i = 0; i < ZBUIFrameRateController::NUM_SMOOTH_SAMPLES; ++i) fps->Tick(0.01f);
    EXPECT_NEAR(fps->statFps, 100.0f, 0.01f);
}

TEST_F(ZBUIFrameRateControllerTest, TheSamplingStopsAtItsCountOrOnTheFrameThatCrossesTheTimeLimit) {
    const struct {
        const char* name;
        std::vector<float> frames;
        int samples;
        float avg, min, max;
    } cases[] = {
        {"twenty even frames", std::vector<float>(30, 0.03f), 20, 0.03f, 0.03f, 0.03f},
        {"a frame over a second", {0.02f, 0.04f, 1.2f, 0.02f}, 3, (0.02f + 0.04f + 1.2f) / 3.0f, 0.02f, 1.2f},
    };
    ZBUIFrameRateController* fps = Begin();
    ASSERT_NE(fps, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The routine writes its results into data, so data has to outlive it.
        ZBUIFrameRateController::TimingData data;
        engine::RoutineHandle h = fps->StartRoutine(ZBUIFrameRateController::GetTimings(20, 1.0f, data));
        // The frame index is bounded too, so a routine that runs too long fails the assertion
        // below and does not read past the list. Each case lists more frames than should be used.
        size_t frame = 0;
        while (h.IsRunning() && frame < c.frames.size()) Application::RunFrame(c.frames[frame++]);
        ASSERT_FALSE(h.IsRunning());
        EXPECT_EQ(data.samples, c.samples);
        EXPECT_NEAR(data.frameTimeAvg, c.avg, 1e-6f);
        EXPECT_FLOAT_EQ(data.frameTimeMin, c.min);
        EXPECT_FLOAT_EQ(data.frameTimeMax, c.max);
    }
}

// The search starts at the highest level and steps down until one is fast enough. The rows place
// the limit: 0.04 s passes and 0.05 s fails. With 0.02, 0.035 and 0.06, High fails at 0.06 and
// Medium passes at 0.035, so Low is never tried. When the lowest level fails as well, there is
// nothing below it and it is kept.
TEST_F(ZBUIFrameRateControllerTest, TheCheckKeepsTheHighestLevelThatHoldsTheFrameRate) {
    const struct {
        const char* name;
        std::vector<float> frameTimeByLevel;  // Low, Medium, High
        std::vector<std::string> tried;
        int kept;
    } cases[] = {
        {"only the lowest is fast enough", {0.03f, 0.05f, 0.08f}, {"2 High", "1 Medium", "0 Low"}, 0},
        {"the middle one is", {0.02f, 0.035f, 0.06f}, {"2 High", "1 Medium"}, 1},
        {"exactly the limit passes", {0.02f, 0.03f, 0.04f}, {"2 High"}, 2},
        {"none is: the lowest stays", {0.05f, 0.06f, 0.08f}, {"2 High", "1 Medium", "0 Low"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZBUIFrameRateController* fps = Begin();
        ASSERT_NE(fps, nullptr);
        // Removes the mark of the previous case; with it in place the next check would be skipped.
        engine::Prefs::DeleteAll();
        QualitySettings::SetNames({"Low", "Medium", "High"});
        engine::LogCapture log;
        RunDevice(fps->StartRoutine(fps->DoQualityCheckIfNeeded()), c.frameTimeByLevel);
        std::vector<std::string> tried;
        // "Setting quality " is 16 characters long, so substr(16) leaves the index and name, such
        // as "2 High", in the order tried.
        for (const engine::LogEntry& e : log.Entries())
            if (e.message.rfind("Setting quality ", 0) == 0) tried.push_back(e.message.substr(16));
        EXPECT_EQ(tried, c.tried);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.kept);
        EXPECT_TRUE(log.Contains("Finished performance test with quality level: " + std::to_string(c.kept)));
        EXPECT_EQ(DoneMark(), ZBPrefs::PERFORMANCE_CHECK_VERSION);
        // The level kept holds at the next start, when the renderer offers its levels again.
        QualitySettings::Reset();
        // Reading from the folder again shows that the level was stored and not just held in
        // memory.
        engine::Prefs::Reload();
        QualitySettings::SetNames({"Low", "Medium", "High"});
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.kept);
        Application::End();
        // The context outlives the application, so the pointer is cleared before the next case
        // begins another one.
        ZBAppContext::Current().frameRateController = nullptr;
    }
}

TEST_F(ZBUIFrameRateControllerTest, TheCheckRunsOncePerDeviceAndOnlyACompleteOneCounts) {
    ZBUIFrameRateController* fps = Begin();
    ASSERT_NE(fps, nullptr);
    QualitySettings::SetNames({"Low", "High"});
    const std::vector<float> slow{0.05f, 0.05f};

    // Cut short: the preference stays unset, so the next level start checks again.
    engine::RoutineHandle cut = fps->StartRoutine(fps->DoQualityCheckIfNeeded());
    // Five frames are fewer than the check needs, which the next assertion confirms before the
    // routine is stopped.
    for (int i = 0; i < 5; ++i) Application::RunFrame(0.05f);
    ASSERT_TRUE(cut.IsRunning());
    fps->StopRoutine(cut);
    EXPECT_EQ(DoneMark(), 0);

    // Both levels take 0.05 s and fail, yet the run is complete, so it is marked as done.
    RunDevice(fps->StartRoutine(fps->DoQualityCheckIfNeeded()), slow);
    EXPECT_EQ(DoneMark(), ZBPrefs::PERFORMANCE_CHECK_VERSION);

    engine::LogCapture log;
    // The finished check left level 0. Choosing 1 first makes a repeated check visible, since it
    // would change the level as well as log its start.
    QualitySettings::SetQualityLevel(1);
    engine::RoutineHandle again = fps->StartRoutine(fps->DoQualityCheckIfNeeded());
    // A skipped check ends inside StartRoutine, without waiting for a frame.
    EXPECT_FALSE(again.IsRunning());
    EXPECT_FALSE(log.Contains("Starting quality check"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(ZBUIFrameRateControllerTest, AnEmptyQualityListEndsAtOnceAndStillMarksTheCheckDone) {
    ZBUIFrameRateController* fps = Begin();
    ASSERT_NE(fps, nullptr);
    engine::LogCapture log;
    engine::RoutineHandle h = fps->StartRoutine(fps->DoQualityCheckIfNeeded());
    EXPECT_FALSE(h.IsRunning());  // no frame waited: a level start loses nothing
    EXPECT_TRUE(log.Contains("Finished performance test with quality level: -1"));
    // The mark is the plain 1 and not PERFORMANCE_CHECK_VERSION, which lets the check run again
    // once levels exist.
    EXPECT_EQ(engine::Prefs::GetInt("PERFORMANCE_CHECK", 0), 1);
}

// One install's starts: marked with the old unversioned 1 while the renderer had no levels, it
// checks once more when levels arrive, and then never again.
TEST_F(ZBUIFrameRateControllerTest, AnInstallMarkedBeforeTheRendererHadLevelsChecksOnceMore) {
    ZBUIFrameRateController* fps = Begin();
    ASSERT_NE(fps, nullptr);
    const struct {
        const char* start;
        bool levels;
        bool checks;
        int mark;
    } starts[] = {
        {"no levels yet", false, true, 1},
        {"no levels again", false, false, 1},
        {"the renderer offers levels", true, true, ZBPrefs::PERFORMANCE_CHECK_VERSION},
        {"levels again", true, false, ZBPrefs::PERFORMANCE_CHECK_VERSION},
        {"a headless run after", false, false, ZBPrefs::PERFORMANCE_CHECK_VERSION},
    };
    // The rows depend on their order: preferences are not cleared in between, so each start sees
    // the mark left by the one before. The last row shows that a start without levels does not
    // lower a versioned mark back to 1.
    for (const auto& start : starts) {
        SCOPED_TRACE(start.start);
        QualitySettings::Reset();
        if (start.levels) QualitySettings::SetLevels(QualitySettings::DefaultLevels());
        engine::LogCapture log;
        // 0.02 s is fast enough at each of the three levels, so this test turns on whether a check
        // starts and not on its result.
        RunDevice(fps->StartRoutine(fps->DoQualityCheckIfNeeded()), std::vector<float>(3, 0.02f));
        EXPECT_EQ(log.Contains("Starting quality check"), start.checks);
        EXPECT_EQ(DoneMark(), start.mark);
    }
}

TEST_F(ZBUIFrameRateControllerTest, TheOverlayFollowsItsPreferenceAndTogglingTwiceRestoresIt) {
    // Written before Begin because the controller picks it up on its first frame.
    engine::Prefs::SetInt("PERFORMANCE_SHOW_FPS", 1);
    engine::LogCapture log;
    ZBUIFrameRateController* fps = Begin();
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Entries().front().message;
    // GoogleTest evaluates the streamed message just on failure, so front() is not called on an
    // empty log when the count is zero.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.Entries().front().message;
    ASSERT_NE(fps->objPanelStats.Get(), nullptr);
    Application::RunFrame(1.0f / 30.0f);  // Start reads the preference
    EXPECT_TRUE(ZBUIFrameRateController::enabledFps);
    EXPECT_TRUE(fps->objPanelStats->activeSelf());

    ZBUIFrameRateController::Toggle(ZBAppContext::Current());
    EXPECT_FALSE(fps->objPanelStats->activeSelf());
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(engine::Prefs::GetInt("PERFORMANCE_SHOW_FPS", -1), 0);
    ZBUIFrameRateController::Toggle(ZBAppContext::Current());
    EXPECT_TRUE(fps->objPanelStats->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("PERFORMANCE_SHOW_FPS", -1), 1);

    // The widest readings still fit one line of the panel (520 wide, 12 padding each side).
    engine::MemoryStats::SetReader([] { return engine::MemoryReading{int64_t{9999} << 20, int64_t{9999} << 20}; });
    fps->Tick(0.0001f);
    for (engine::ui::Text* label : {fps->frameRateTxt.Get(), fps->miliSecondsTxt.Get(), fps->memoryTxt.Get()}) {
        SCOPED_TRACE(label->text);
        // 496 is the panel's inner width, 520 - 2 * 12. The preferred width must not exceed it, or
        // the text would need a second line.
        EXPECT_LE(label->LayoutFor({496.0f, 46.0f}).preferredSize.x, 496.0f);
    }

    // Measured while hidden too: analytics read the rate. The hidden labels are left alone,
    // and show this frame's figures as soon as the overlay is back.
    ZBUIFrameRateController::Toggle(ZBAppContext::Current());
    const std::string hiddenAt = fps->miliSecondsTxt->text;
    Application::RunFrame(0.1f);
    // statFrameTime is the last frame's own length, not the ring's average.
    EXPECT_FLOAT_EQ(fps->statFrameTime, 0.1f);
    EXPECT_EQ(fps->miliSecondsTxt->text, hiddenAt);
    for (int i = 0; i < ZBUIFrameRateController::NUM_SMOOTH_SAMPLES; ++i) fps->Tick(0.05f);
    ZBUIFrameRateController::Toggle(ZBAppContext::Current());
    // No frame runs between the toggle and these checks, so Toggle itself has to refresh the
    // labels.
    EXPECT_EQ(fps->frameRateTxt->text, "20.0 FPS");
    EXPECT_EQ(fps->miliSecondsTxt->text, "50.000ms");
}

}  // namespace

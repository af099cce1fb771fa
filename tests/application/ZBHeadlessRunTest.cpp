/*
 * Drives the game without a window through ZBHeadlessRun: start-up to the menu or into a level,
 * choosing a level, and playing one by its id. Results come back through a report and an error
 * string, while engine::LogCapture and the app context show what happened on the way. Backend,
 * preferences folder and application are process-wide, so a test that needs its own sets them
 * before the start-up. Tests that configured a backend end the application before they reset the
 * services.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/LocalBackend.h"
#include "engine/services/Services.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiQuery.h"
#include "core/ZBAppContext.h"
#include "application/ZBHeadlessRun.h"
#include "core/ZBSceneManager.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIMessageBox.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBPlayerProfile.h"
#include "world_map/ZBMap3DController.h"
#include "profile/ZBGameAccountsManager.h"
#include "support/FakeBackend.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace {

class ZBHeadlessRunTest : public LevelFixture {};

// The level is loaded from the main menu and then simulated for the 3 s asked for, with the last
// scene id as proof of the route taken.
TEST_F(ZBHeadlessRunTest, StartUpReachesTheLevelAndPlaysItOnTheVirtualClock) {
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.frameTime = kFrame;
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToLevel(settings, "scenes/Levels/Test", 3.0f, report, error)) << error;
    EXPECT_EQ(ZBAppContext::Current().currSceneId, "scenes/Levels/Test");
    EXPECT_EQ(ZBAppContext::Current().lastSceneId, ZBSceneManager::SCENE_ID_MAINMENU);
    // No one taps, so after the intro the round waits; 3 s are 150 steps, whatever the frames.
    EXPECT_EQ(report.state, ZBGameState::Waiting);
    EXPECT_EQ(report.ticks, 150);
    // A step is 0.02 s, so 150 steps come to 3.0 s of round time.
    EXPECT_FLOAT_EQ(report.roundTime, report.ticks * 0.02f);
}

TEST_F(ZBHeadlessRunTest, AMissingLevelIsReported) {
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    ZBHeadlessRun::Report report;
    std::string error;
    // Made before the start-up, so that the failed load is logged while it listens.
    engine::LogCapture log;
    EXPECT_FALSE(ZBHeadlessRun::StartUpToLevel(settings, "scenes/Levels/Nowhere", 1.0f, report, error));
    EXPECT_NE(error.find("scenes/Levels/Nowhere"), std::string::npos) << error;
    // Exactly one line: the missing scene file is neither passed over in silence nor logged twice.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Nowhere.scene.json: cannot open file"), 1);
}

TEST_F(ZBHeadlessRunTest, ALevelChosenByItsIdLoadsTheSceneItsDefinitionNames) {
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.frameTime = kFrame;
    ZBHeadlessRun::Report report;
    std::string error;
    // Stops at the menu, because the profile and the menu controller used below are there only
    // after a start-up.
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(settings, report, error)) << error;
    // The map opens Tutorial2 only once it is open in the profile.
    ZBPlayerProfile::Get()->GetLevelProgress("Tutorial2", true)->unlocked = true;
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    // Initialised after the profile is changed, so the map is set up with Tutorial2 already
    // unlocked.
    dynamic_cast<ZBMap3DController*>(menu->GetSubMenuDelegate(MainMenuSubMenuTypes::Map))->Init(false);
    ASSERT_TRUE(ZBHeadlessRun::ChooseLevel("Tutorial2", report, error)) << error;
    // Choosing the level may return before its round exists, so frames run until the game manager
    // reports its setup. The limit of 300 frames keeps a load that never finishes from hanging the
    // test; the checks below then decide.
    for (int i = 0; i < 300 && !(ZBGameManager::Instance() && ZBGameManager::Instance()->setup); ++i)
        engine::Application::RunFrame(kFrame);
    EXPECT_EQ(report.levelScene, "scenes/Levels/Tutorial2");
    EXPECT_EQ(ZBAppContext::Current().currSceneId, "scenes/Levels/Tutorial2");
}

// The id and the scene differ on purpose: a lookup built from the id would name
// scenes/Levels/Moved, while the error must name scenes/Levels/New.
TEST_F(ZBHeadlessRunTest, APlayedLevelIsLookedForWhereItsDefinitionsSceneReferencePoints) {
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = std::string(ZB_FIXTURES_DIR) + "/profile";
    settings.level = "Moved";  // listed with its scene at scenes/Levels/New
    ZBPlayReport report;
    std::string error;
    engine::LogCapture log;
    // The scene file is absent from the fixture, so the play ends as BadLevel and its error tells
    // which path was tried.
    EXPECT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::BadLevel);
    // The fixture's level list also holds a level without a scene.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Level Data has no level reference: Levels/Bare"), 1);
    EXPECT_NE(error.find("scenes/Levels/New.scene.json"), std::string::npos) << error;
}

// The start-up's budget is simulated time, which runs in milliseconds; a remote backend answers
// on the real clock, here a loopback server that takes a second over the login.
TEST_F(ZBHeadlessRunTest, StartUpWaitsOnTheRealClockForARemoteBackend) {
    FakeBackend fake;
    // Holds back the login answer for 1000 ms of real time, far longer than simulated frames need
    // to use up a budget.
    fake.Script({FakeBackend::FaultKind::Delay, 1000, "LoginWithAndroidDeviceID"});
    engine::BackendSettings backend;
    backend.baseUrl = fake.BaseUrl();
    backend.titleId = "TEST";
    // Must come before the start-up, which logs in through whatever backend is configured.
    engine::Services::Configure(backend);
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.frameTime = kFrame;
    ZBHeadlessRun::Report report;
    std::string error;
    EXPECT_TRUE(ZBHeadlessRun::StartUpToLevel(settings, "scenes/Levels/Test", 0.5f, report, error)) << error;
    // Checked apart from the comparison below, which two empty ids would also pass.
    EXPECT_FALSE(report.playerId.empty());
    EXPECT_EQ(report.playerId, fake.PlayerOfDevice(ZBGameAccountsManager::DeviceId()));
    EXPECT_EQ(ZBAppContext::Current().currSceneId, "scenes/Levels/Test");
    // The application ends while the fake server still stands, and only then is the backend it
    // used reset.
    engine::Application::End();
    engine::Services::Reset();
}

// Until there is a message box for the player to answer, `zb run` fails with this error.
TEST_F(ZBHeadlessRunTest, AnUnreadableStoredProfileEndsTheRunWithWhyAndWhereItWasKept) {
    const std::string store = testing::TempDir() + "zb_headless_unreadable";
    std::filesystem::remove_all(store);
    {
        // Plays the part of an earlier run. The block ends this backend before the start-up opens
        // the same folder.
        engine::LocalBackend earlier(store);
        // The device id is the one the start-up logs in with, so it finds this player and the
        // profile stored for it.
        earlier.LoginWithAndroidDeviceID({ZBGameAccountsManager::DeviceId(), "test", true}, {});
        // Valid JSON of the wrong shape: levelsProgress is a number where the profile reader
        // expects an array.
        earlier.UpdateUserData({{{"profile", "{\"levelsProgress\": 3}"}}}, {});
        earlier.Poll();
    }
    engine::BackendSettings backend;
    backend.storeDir = store;
    engine::Services::Configure(backend);
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.frameTime = kFrame;
    ZBHeadlessRun::Report report;
    std::string error;
    engine::LogCapture log;
    EXPECT_FALSE(ZBHeadlessRun::StartUpToLevel(settings, "scenes/Levels/Test", 1.0f, report, error));
    EXPECT_NE(error.find("cannot be read (profile: levelsProgress: expected an array"), std::string::npos) << error;
    EXPECT_NE(error.find("kept as \"profileUnreadable\""), std::string::npos) << error;
    // The run stopped in the main menu and did not go on into the level with a profile it could
    // not read.
    EXPECT_EQ(ZBAppContext::Current().currSceneId, ZBSceneManager::SCENE_ID_MAINMENU);
    // Ended before the counting, so that errors from saves at shutdown are captured too.
    engine::Application::End();
    // Said when read, and again by any save it refuses to write over it.
    EXPECT_GE(log.Count(engine::LogLevel::Error, "cannot be read (profile: levelsProgress: expected an array"), 1);
    // Comparing the total with the matching lines rules out any other error without fixing how
    // often this one is repeated.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), log.Count(engine::LogLevel::Error, "cannot be read (profile: "));
    engine::Services::Reset();
    std::filesystem::remove_all(store);
}

// A save folder that cannot be made is no lost connection: logging in again would fail the
// same way behind the box, over and over. The player is told once and plays on unsaved.
TEST_F(ZBHeadlessRunTest, ASaveFolderThatCannotBeMadeIsToldOnceAndTheGamePlaysOnUnsaved) {
    const std::filesystem::path store = std::filesystem::path(testing::TempDir()) / "zb_headless_unwritable";
    std::filesystem::remove_all(store);
    std::filesystem::create_directories(store);
    // A regular file already has the name the folder needs, so creating the folder fails whatever
    // the user's permissions are.
    std::ofstream(store / "players") << "a file where the players' folder goes";
    engine::BackendSettings backend;
    backend.storeDir = store.string();
    engine::Services::Configure(backend);
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.frameTime = kFrame;
    ZBHeadlessRun::Report report;
    std::string error;
    engine::LogCapture log;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToLevel(settings, "scenes/Levels/Test", 1.0f, report, error)) << error;
    EXPECT_EQ(ZBAppContext::Current().currSceneId, "scenes/Levels/Test");
    const ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get();
    ASSERT_NE(accounts, nullptr);
    // A second attempt would mean the failure was treated as a lost connection and retried.
    EXPECT_EQ(accounts->LoginAttempts(), 1);
    // The placeholder id shows that the game went on without a logged-in player.
    EXPECT_EQ(report.playerId, ZBGameAccountsManager::kSkipLoginPlayerId);
    const std::string folder = "cannot create the folder " + (store / "players").string();
    EXPECT_NE(ZBGameAccountsManager::LastSaveFailure().find(folder), std::string::npos)
        << ZBGameAccountsManager::LastSaveFailure();
    const ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->messageTitle(), "NOT SAVED");
    EXPECT_NE(panel->messageText().find(folder), std::string::npos) << panel->messageText();
    // The counts below are taken after the end, so a repeat of either message at shutdown would
    // fail them as well.
    engine::Application::End();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Failure! SaveFileUnwritable"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "without saving"), 1);
    engine::Services::Reset();
    std::filesystem::remove_all(store);
}

// Preferences that cannot be written are told as a refused save is, and the game plays on.
TEST_F(ZBHeadlessRunTest, PreferencesThatCannotBeWrittenAreToldAndTheGamePlaysOn) {
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "zb_headless_prefs_unwritable";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::ofstream(root / "file") << "a file where the preferences' folder goes";
    // The path runs through a regular file, so the folder zb can never be created beneath it.
    const std::string folder = (root / "file" / "zb").string();
    // A guard object, because a failed ASSERT returns early: its destructor still takes the
    // process-wide preferences directory off this path for the tests that follow.
    struct PrefsFolder {
        explicit PrefsFolder(const std::string& path) { engine::Prefs::SetDirectory(path); }
        ~PrefsFolder() { engine::Prefs::SetDirectory(""); }
    } prefs(folder);
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.frameTime = kFrame;
    ZBHeadlessRun::Report report;
    std::string error;
    engine::LogCapture log;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToLevel(settings, "scenes/Levels/Test", 1.0f, report, error)) << error;
    EXPECT_EQ(ZBAppContext::Current().currSceneId, "scenes/Levels/Test");
    const std::string why = "cannot create the folder " + folder;
    EXPECT_NE(engine::Prefs::LastSaveFailure().find(why), std::string::npos) << engine::Prefs::LastSaveFailure();
    const ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->messageTitle(), "SETTINGS NOT SAVED");
    EXPECT_NE(panel->messageText().find(why), std::string::npos) << panel->messageText();
    // Drawn, though no fade runs: the transition panel itself is clear in a level.
    const ZBUIMessageBox* box = panel->messageBox.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->gameObject()->activeInHierarchy());
    // The box must not take on the transparency of the panel it belongs to, or the message would
    // be there but unseen.
    EXPECT_EQ(engine::ui::EffectiveGroupState(*box->gameObject()).alpha, 1.0f);
    // Its button takes the tap, not what lies under the box.
    ASSERT_NE(box->btnConfirm.Get(), nullptr);
    EXPECT_TRUE(engine::ui::UiQuery::Press(box->btnConfirm->gameObject()));
    // Gives the tap 30 frames to be handled and the box time to close.
    for (int i = 0; i < 30; ++i) engine::Application::RunFrame(kFrame);
    EXPECT_FALSE(panel->IsShowingMessage());
    engine::Application::End();
    // The account's save is a separate matter: failing preferences must not be recorded as a
    // refused profile save.
    EXPECT_TRUE(ZBGameAccountsManager::LastSaveFailure().empty()) << ZBGameAccountsManager::LastSaveFailure();
    EXPECT_GE(log.Count(engine::LogLevel::Error, "Prefs: cannot save " + folder), 1);
    // Reading the folder, saving into it and keeping the device id there: nothing else fails.
    EXPECT_EQ(log.Count(engine::LogLevel::Error),
              log.Count(engine::LogLevel::Error, "Prefs: cannot ") +
                  log.Count(engine::LogLevel::Error, "The device id cannot be kept in its file"));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace zbtest

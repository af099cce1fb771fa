/*
 * Boots the real application from the game's data folder for each test and drives the full-screen
 * cover through it: fades, scene changes, loading bar, level card and message box. Time moves only
 * through Run, so most expected values follow from a count of frames. The panel starts opaque, and
 * a test that needs a fade-in or a scene change from a clear screen calls MakeTransparent first.
 * Scene changes, the simple box and the connection events enter by static calls that take the app
 * context, while the results are read from the one panel the fixture holds.
 */
#include "engine/core/Log.h"
#include "core/ZBAppContext.h"
#include "menus/ZBUITransitionFadePanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIMessageBox.h"
#include "services/ZBConnectionsManager.h"

namespace ui_transition_fade_panel_test {

// Given to the application as its frame time and used as Run's default step; the slow-frame test
// also expects it as the longest step a fade takes.
constexpr float kFrame = 1.0f / 30.0f;
const std::string kMainMenu(ZBSceneManager::SCENE_ID_MAINMENU);
const std::string kCinematic(ZBSceneManager::SCENE_ID_CINEMATICPLAYER);

// The game's own transition screen, with no scene running: only the persistent objects tick.
class TransitionScreen : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.frameTime = kFrame;
        std::string error;
        // A fatal failure in SetUp skips the test body, so no test runs with a null panel.
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
        panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
        ASSERT_NE(panel, nullptr);
    }
    // GoogleTest calls this even after a fatal failure in SetUp, so End is also reached when Begin
    // returned false.
    void TearDown() override { engine::Application::End(); }
    static void Run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine::Application::RunFrame(dt);
    }
    // A fade step of 4 * 1/30, about 0.133, crosses the whole range in 8 frames, so ten leave some
    // room. The assert returns only from this helper: a failure is recorded, but the calling test
    // goes on.
    void MakeTransparent() {
        panel->StartFadeOut();
        Run(10);
        ASSERT_EQ(panel->amount, 0.0f);
    }
    // Borrowed from the application: valid between Begin and End, and not deleted here.
    ZBUITransitionFadePanel* panel = nullptr;
};

TEST_F(TransitionScreen, TheTemplateWiresTheCoverTheBarTheStatusAndTheBox) {
    EXPECT_NE(panel->canvasgroup.Get(), nullptr);
    EXPECT_NE(panel->image.Get(), nullptr);
    EXPECT_NE(panel->loadingFillBar.Get(), nullptr);
    EXPECT_NE(panel->txtStatus.Get(), nullptr);
    ASSERT_NE(panel->messageBox.Get(), nullptr);
    ASSERT_NE(panel->messageBox->btnConfirm.Get(), nullptr);
    EXPECT_EQ(panel->messageBox->btnConfirm->label->text, "OK");  // from the string tables
    EXPECT_FALSE(panel->messageBox->gameObject()->activeSelf());
    // The frame counts in the other tests rest on this speed; a slower template would need longer
    // runs.
    EXPECT_FLOAT_EQ(panel->fadeSpeed, 4.0f);
    EXPECT_EQ(panel->canvasgroup->alpha, 1.0f);  // made opaque

    panel->SetStatus(panel->startingLocalize);
    EXPECT_EQ(panel->status(), "Starting...");
    EXPECT_EQ(panel->txtStatus->text, "Starting...");
}

TEST_F(TransitionScreen, ASceneChangeFadesInLoadsOnceAndIgnoresASecondChangeMeanwhile) {
    MakeTransparent();
    // Must exist before the first change, or the refusal two lines further down would be missing
    // from the count of warnings.
    engine::LogCapture log;
    ZBUITransitionFadePanel::StartFadeToScene(ZBAppContext::Current(), kMainMenu, false);
    // No frame has run yet, so the first call must claim the transition itself rather than leave
    // that to a later tick.
    ZBUITransitionFadePanel::StartFadeToScene(ZBAppContext::Current(), kCinematic, false);  // ignored, not queued
    EXPECT_TRUE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    EXPECT_EQ(panel->sceneInTransition(), kMainMenu);
    Run(1);
    EXPECT_TRUE(panel->isFadingIn);
    EXPECT_TRUE(panel->canvasgroup->blocksRaycasts);  // nothing beneath takes a press mid-fade
    ZBUITransitionFadePanel::StartFadeToScene(ZBAppContext::Current(), kCinematic, false);
    // Two refusals: one before the first frame, one during the fade-in.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Ignoring transition to scene: scenes/CinematicPlayer"), 2);
    int frames = 0;
    // The limit of 60 frames, two seconds, turns a change that never ends into a failed check
    // instead of an endless loop.
    while (ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()) && frames < 60) {
        Run(1);
        ++frames;
    }
    EXPECT_FALSE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    EXPECT_EQ(engine::SceneManager::ActiveScenePath(), kMainMenu);
    EXPECT_EQ(panel->amount, 1.0f);  // still opaque when the load ends
    // One second is ample for the fade-out, and it would also reveal a refused change that had
    // been queued after all.
    Run(30);
    EXPECT_EQ(engine::SceneManager::ActiveScenePath(), kMainMenu);
    EXPECT_FALSE(panel->isVisible);
    EXPECT_FALSE(panel->canvasgroup->blocksRaycasts);

    // Once done, the next change goes through.
    ZBUITransitionFadePanel::StartFadeToScene(ZBAppContext::Current(), kCinematic, false);
    EXPECT_EQ(panel->sceneInTransition(), kCinematic);
}

TEST_F(TransitionScreen, ASlowFrameAdvancesTheFadeByTheCappedStepOnly) {
    MakeTransparent();
    engine::Routine fade = panel->FadeIn2();
    panel->StartRoutine(std::move(fade));
    // Uncapped, 0.1 s at speed 4 would give 0.4; the cap of 1/30 s gives about 0.133.
    Run(1, 0.1f);
    EXPECT_FLOAT_EQ(panel->amount, kFrame * panel->fadeSpeed);
}

TEST_F(TransitionScreen, FadeIn2OnAnOpaqueScreenEndsAtOnceAndFadeOutOnATransparentOneStopsNextFrame) {
    // Raised by hand so that the check below proves FadeIn2 clears it even when there is nothing
    // to fade.
    panel->isFadingIn = true;
    const engine::RoutineHandle h = panel->StartRoutine(panel->FadeIn2());
    // With no frame in between, this holds only if StartRoutine already runs the routine's first
    // stretch before returning.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(panel->isFadingIn);

    MakeTransparent();
    panel->StartFadeOut();
    Run(1);
    EXPECT_FALSE(panel->isFadingOut);
    EXPECT_EQ(panel->amount, 0.0f);
    EXPECT_FALSE(panel->isVisible);
}

TEST_F(TransitionScreen, OnlyAChangeIntoALevelRetintsTheCoverAndEmptiesTheStatus) {
    const engine::Color tint{0.2f, 0.4f, 0.6f, 1.0f};
    for (bool gameplay : {false, true}) {
        SCOPED_TRACE(gameplay);
        MakeTransparent();
        // Puts back a colour other than the tint, so a match below can come only from this pass's
        // change.
        panel->SetFadeConfig(engine::Color::white, "");
        panel->SetStatus("Loading");
        ZBUITransitionFadePanel::StartFadeToScene(ZBAppContext::Current(), kMainMenu, gameplay, tint);
        Run(1);
        // One check serves both passes: the colour must equal the tint exactly when gameplay is
        // true, and the status is emptied by the same rule.
        EXPECT_EQ(panel->image->color == tint, gameplay);
        EXPECT_EQ(panel->status().empty(), gameplay);
        Run(40);
        ASSERT_FALSE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    }
}

TEST_F(TransitionScreen, AChangeIntoALevelShowsItsCardWithItsNameUntilTheNextChangeThatIsNoLevel) {
    ASSERT_NE(panel->levelCard.Get(), nullptr);
    EXPECT_FALSE(panel->IsShowingLevelCard());
    const struct {
        std::string scene;
        bool gameplay;
        bool card;
        const char* name;
    } cases[] = {
        {"scenes/Levels/BomberWall", true, true, "The wall"},  // the level list's seventh
        {kMainMenu, false, false, nullptr},
        // Into a level, but one the level list does not hold: no name to show.
        {kCinematic, true, false, nullptr},
    };
    // The order matters: the main menu follows the level, so its pass shows that the card left by
    // the first one is taken down.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        MakeTransparent();
        ZBUITransitionFadePanel::StartFadeToScene(ZBAppContext::Current(), c.scene, c.gameplay);
        Run(1);
        EXPECT_EQ(panel->IsShowingLevelCard(), c.card);
        if (c.name) {
            EXPECT_EQ(panel->levelCardName->text, c.name);
            EXPECT_EQ(panel->levelCardCaption->text, "Level 7");
            EXPECT_EQ(panel->levelCardBand->color, panel->levelCardColor);  // the level has no colour of its own
        }
        // Ends the change in the loaded scene before the next one.
        for (int i = 0; i < 120 && ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()); ++i) Run(1);
        // A change still running would make the next pass's call be ignored, so the test stops
        // here.
        ASSERT_FALSE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    }
}

// Leaves out MakeTransparent on purpose, since the first fade-out is what fills the bar.
TEST_F(TransitionScreen, TheLoadingBarCreepsToNineTenthsAndFillsAtTheFirstFadeOut) {
    panel->timeToFillBar = 1.0f;
    engine::ui::RectTransform* bar = panel->loadingFillBar.Get();
    // 15 frames of 1/30 s are 0.5 s of the 1 s set above; the tolerance of 0.05 allows for one
    // frame more or less.
    Run(15);  // half the time
    EXPECT_NEAR(bar->anchorMax.x, 0.5f, 0.05f);
    // Now 27 frames, 0.9 s in all: the bar must be past 0.8 yet still short of nine tenths.
    Run(12);
    EXPECT_LT(bar->anchorMax.x, 0.9f);
    EXPECT_GT(bar->anchorMax.x, 0.8f);
    panel->StartFadeOut();
    Run(1);
    EXPECT_EQ(bar->anchorMax.x, 1.0f);
}

TEST_F(TransitionScreen, TheMessageBoxWaitsForItsConfirmAndSetsTheButtonOnEveryShow) {
    ZBUIMessageBox* box = panel->messageBox.Get();
    ZBUIButton* confirm = box->btnConfirm.Get();

    panel->ShowMessage("OFFLINE", "Reconnecting...", false);
    Run(1);
    EXPECT_TRUE(box->visible && box->active);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_FALSE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(box->txtTitle->text, "OFFLINE");
    EXPECT_EQ(box->txtContent->text, "Reconnecting...");
    Run(30);
    EXPECT_TRUE(panel->IsShowingMessage());  // only a Hide takes it away
    panel->HideMessage();
    // HideMessage works within the call, with no frame needed; the confirm press further down is
    // given two frames.
    EXPECT_FALSE(panel->IsShowingMessage());
    EXPECT_FALSE(box->gameObject()->activeSelf());

    panel->ShowMessage("OFFLINE", "You need to have internet connection", true);
    Run(1);
    EXPECT_TRUE(confirm->gameObject()->activeSelf());  // back after a box without it
    confirm->OnClick();
    Run(2);
    EXPECT_FALSE(box->active);
    EXPECT_FALSE(panel->IsShowingMessage());
    EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(TransitionScreen, SimpleShowsTheBoxWithItsConfirmButton) {
    ZBUIMessageBox::Simple(ZBAppContext::Current(), "Title", "Text");
    Run(1);
    EXPECT_TRUE(panel->IsShowingMessage());
    EXPECT_EQ(panel->messageTitle(), "Title");
    EXPECT_TRUE(panel->messageBox->btnConfirm->gameObject()->activeSelf());
}

TEST_F(TransitionScreen, TheWatchdogsOfflineBoxHasNoConfirmAndGoesWhenTheConnectionIsBack) {
    ZBConnectionsManager* watchdog = ZBConnectionsManager::Of(ZBAppContext::Current());
    ASSERT_NE(watchdog, nullptr);
    ZBConnectionsManager::OnConnectLost(ZBAppContext::Current());
    Run(1);
    EXPECT_TRUE(panel->IsShowingMessage());
    EXPECT_EQ(panel->messageTitle(), "OFFLINE");
    // The text is compared exactly, including the tab before "game".
    EXPECT_EQ(panel->messageText(),
              "You need to have internet connection to load and save your\tgame progress. Reconnecting...");
    EXPECT_FALSE(panel->messageBox->btnConfirm->gameObject()->activeSelf());
    ZBConnectionsManager::OnConnectionSucced(ZBAppContext::Current());
    EXPECT_FALSE(panel->IsShowingMessage());

    // Another box up (an unreadable saved game) is neither replaced nor taken down.
    panel->ShowMessage("SAVED GAME UNREADABLE", "kept", true);
    // Losing and regaining the connection must both leave this box alone: the title shows it was
    // not replaced, and its still showing that it was not hidden.
    ZBConnectionsManager::OnConnectLost(ZBAppContext::Current());
    ZBConnectionsManager::OnConnectionSucced(ZBAppContext::Current());
    EXPECT_TRUE(panel->IsShowingMessage());
    EXPECT_EQ(panel->messageTitle(), "SAVED GAME UNREADABLE");
}

}  // namespace

// The developer panel as a developer meets it: its keys, its kept choice, and what one GUI pass
// of it draws.
#include "menus/ZBDebugPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ZBAppContext.h"
#include "core/ZBPrefs.h"
#include "engine/app/Application.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "level/ZBGameManager.h"
#include "menus/ZBImGuiHost.h"

namespace {

using engine::DebugGui;
using engine::KeyCode;

// Each test gets a preferences directory of its own and a reset DebugGui, but calls Begin itself.
// That lets a test write preferences before the application starts, or end it and begin another
// that reads what the first one kept.
class DebugPanelTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        // Named after the running test, so two tests never share a kept choice. Clearing it first
        // drops whatever an interrupted run left behind.
        prefs_ = std::filesystem::path(testing::TempDir()) /
                 ("zb_debugpanel_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(prefs_);
        std::filesystem::create_directories(prefs_);
        engine::Prefs::SetDirectory(prefs_.string());
        DebugGui::Reset();
    }
    void TearDown() override {
        // The hook goes first because one test's hook refers to a local variable of its body,
        // which is gone by now. An ASSERT that returns early can also leave a hook set.
        engine::Application::SetFrameStartHook(nullptr);
        engine::Application::End();
        DebugGui::Reset();
        engine::Prefs::SetDirectory("");
        std::filesystem::remove_all(prefs_);
    }
    void Begin() {
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    }
    static void Frame() { engine::Application::RunFrame(kFrame); }
    // One frame with these keys going down, fed as a script feeds them (after the frame's
    // input flags clear), then one with them up again.
    static void PressKeys(const std::vector<KeyCode>& keys) {
        // The hook runs at every frame start until it is cleared, and it holds its own copy of the
        // keys. It has to be cleared before the second frame, or the keys would go down again
        // there.
        engine::Application::SetFrameStartHook([keys] {
            for (KeyCode key : keys) engine::Input::KeyDown(key);
        });
        Frame();
        engine::Application::SetFrameStartHook(nullptr);
        // Released before the second frame, so a later call with the same keys starts from keys
        // that are up.
        for (KeyCode key : keys) engine::Input::KeyUp(key);
        Frame();
    }
    static bool KeptVisible() { return ZBPrefs::GetBool(ZBPrefs::DEBUG_GUI_VISIBLE, false); }
    // One pass of the window's debug GUI.
    static void Gui(const std::string& press = "") {
        // The press is handed over before the pass that draws the button. What a press changes in
        // the drawing is looked for after one more pass.
        if (!press.empty()) DebugGui::Press(press);
        DebugGui::BeginFrame();
        DebugGui::DrawPanels();
    }
    static bool Shows(DebugGui::Kind kind, const std::string& text) { return DebugGui::HasItem(kind, text); }

    std::filesystem::path prefs_;
};

TEST_F(DebugPanelTest, FOneOrTheBackQuoteKeyTogglesThePanelOnceAFrameAndTheChoiceIsKept) {
    // The last case puts both keys down in one frame. A toggle for each key would go from hidden
    // to shown and back to hidden, so the EXPECT_TRUE checks below would fail.
    const std::vector<std::vector<KeyCode>> cases = {{KeyCode::F1}, {KeyCode::BackQuote}, {KeyCode::F1, KeyCode::BackQuote}};
    for (const std::vector<KeyCode>& keys : cases) {
        SCOPED_TRACE(keys.size() == 2 ? "both" : std::string(engine::KeyCodeName(keys[0])));
        Begin();
        ZBDebugPanel* panel = ZBDebugPanel::Of(ZBAppContext::Current());
        ASSERT_NE(panel, nullptr);
        Frame();
        // drawGUI is static and the preferences directory is shared by the three cases. Each case
        // starts hidden only because the one before it ended with a second press that stored
        // false.
        EXPECT_FALSE(ZBDebugPanel::drawGUI);
        EXPECT_FALSE(DebugGui::IsOpen());

        PressKeys(keys);
        EXPECT_TRUE(ZBDebugPanel::drawGUI);
        EXPECT_TRUE(DebugGui::IsOpen());  // the window follows
        EXPECT_TRUE(panel->imGuiHost->enabled());
        EXPECT_TRUE(KeptVisible());

        PressKeys(keys);
        EXPECT_FALSE(ZBDebugPanel::drawGUI);
        EXPECT_FALSE(DebugGui::IsOpen());
        EXPECT_FALSE(panel->imGuiHost->enabled());
        EXPECT_FALSE(KeptVisible());
        engine::Application::End();
    }
}

TEST_F(DebugPanelTest, TheWindowsKeyTogglesItWithoutReachingTheGamesInput) {
    Begin();
    ASSERT_NE(ZBDebugPanel::Of(ZBAppContext::Current()), nullptr);
    Frame();
    // As the window reports F1 from the person at it, also in a scripted run.
    bool press = true;
    // press is captured by reference, so clearing it after the first frame silences the hook while
    // it stays installed.
    engine::Application::SetFrameStartHook([&] {
        if (press) DebugGui::PressToggleKey();
    });
    Frame();
    press = false;
    EXPECT_TRUE(ZBDebugPanel::drawGUI);
    EXPECT_FALSE(engine::Input::GetKeyDown(KeyCode::F1));
    Frame();
    // One report of the key gives one toggle: a frame without a press leaves the panel shown.
    EXPECT_TRUE(ZBDebugPanel::drawGUI);
}

TEST_F(DebugPanelTest, AKeptChoiceShowsThePanelAtStartAndNoKeyDoesAnythingBeforeThePanelIsMade) {
    Begin();
    PressKeys({KeyCode::F1});
    EXPECT_FALSE(ZBAppContext::Current().debugPanel);
    EXPECT_FALSE(DebugGui::IsOpen());
    engine::Application::End();

    // Written between two applications that use the same directory, so the second one finds true
    // at its start. The key press further down then turns it back to false.
    ZBPrefs::SetBool(ZBPrefs::DEBUG_GUI_VISIBLE, true);
    Begin();
    ASSERT_NE(ZBDebugPanel::Of(ZBAppContext::Current()), nullptr);
    Frame();
    EXPECT_TRUE(ZBDebugPanel::drawGUI);
    EXPECT_TRUE(DebugGui::IsOpen());
    PressKeys({KeyCode::F1});
    EXPECT_FALSE(KeptVisible());
}

TEST_F(DebugPanelTest, ShownItDrawsTheTopBarAndTheTabsHiddenItDrawsNothing) {
    Begin();
    ZBDebugPanel* panel = ZBDebugPanel::Of(ZBAppContext::Current());
    ASSERT_NE(panel, nullptr);
    Frame();
    Gui();
    EXPECT_FALSE(Shows(DebugGui::Kind::Label, std::string(ZBDebugPanel::kTitle)));  // no GUI pass while hidden

    // No frame runs between this call and the pass, so the switch has to act at once.
    panel->SetDrawGUI(true);
    Gui();
    EXPECT_TRUE(Shows(DebugGui::Kind::Label, std::string(ZBDebugPanel::kTitle)));
    EXPECT_FALSE(Shows(DebugGui::Kind::Button, "Chests"));  // the core panel is off

    Gui("Core");
    EXPECT_TRUE(ZBDebugPanel::drawCore);
    Gui("Cinematics");
    EXPECT_EQ(panel->activeTab, ZBDebugPanel::DebugTab::Cinematics);
    Gui();
    EXPECT_TRUE(Shows(DebugGui::Kind::Label, "Hey! you found a secret panel!"));
    Gui("Debug");
    Gui();
    EXPECT_TRUE(Shows(DebugGui::Kind::Button, "Analytics inspector"));

    // Opened on the animation tab for the power detail; nothing to show until one is known.
    panel->SetDrawGUI(false);
    // Called while the panel is hidden and the Debug tab was the last one chosen, so it must both
    // show the panel and change the tab.
    ZBDebugPanel::ToggleAnimation(ZBAppContext::Current());
    EXPECT_TRUE(DebugGui::IsOpen());
    EXPECT_EQ(panel->activeTab, ZBDebugPanel::DebugTab::Animation);

    // Closing from inside the GUI has to store the choice just as the keys do.
    Gui("X");
    EXPECT_FALSE(ZBDebugPanel::drawGUI);
    EXPECT_FALSE(KeptVisible());
}

// The panel follows the level its own application plays, not whichever is loaded.
TEST_F(DebugPanelTest, ThePanelFollowsTheLevelOfTheApplicationItWasMadeIn) {
    Begin();
    // A second context beside the application's current one. The panel is made for this one and
    // must read this one's levelRoot.
    ZBAppContext app;
    ZBDebugPanel* panel = ZBDebugPanel::Of(app);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(app.debugPanel.Get(), panel);
    Frame();
    EXPECT_EQ(panel->gameManager.Get(), nullptr);

    engine::GameObject* go = engine::GameObject::Create("Root");
    go->SetActive(false);
    ZBGameManager* root = go->AddComponent<ZBGameManager>();
    app.levelRoot = root;
    // The panel takes up the level during a frame: after the first frame levelRoot was still unset
    // and gameManager null, and after this one it is root.
    Frame();
    EXPECT_EQ(panel->gameManager.Get(), root);
    EXPECT_EQ(ZBDebugPanel::Of(app), panel);  // kept in that context
}

}  // namespace

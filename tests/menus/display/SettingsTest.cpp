/*
 * Drives the display settings menu from start to file on disk, with no real screen: a table of
 * modes stands in for the display and each test gets its own data folder. Make wires a menu by
 * hand and runs one frame, during which the menu loads the settings file or writes one, and
 * applies it. Tests then change dropdowns or press buttons, let frames pass, and compare three
 * places that must agree: the display, the menu's widgets and the file read back through Decode.
 * Anything a test wants found at start, such as a saved file or another window size, has to be set
 * up before Make. One plain test checks the resolution filter alone, without the fixture.
 */
#include "menus/display/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "menus/display/MenuController.h"
#include "menus/display/SaveAndLoadSettings.h"

namespace {

using engine::Display;
using engine::FullScreenMode;
using engine::LogLevel;
using engine::Resolution;
using SObjects::SaveAndLoadSettings;
using SObjects::Settings;
using SObjects::SettingsFile;

TEST(SettingsResolutions, OfferOneEntryPerSizeAboveTheSmallestAndAtTheDisplaysRate) {
    // `walked` is the display's mode list in the order given. Order matters, because of two
    // clashing sizes the first one met is the one kept.
    struct Case {
        const char* what;
        std::vector<Resolution> walked;
        Resolution current;
        std::vector<Resolution> expected;
    };
    const Case cases[] = {
        {"a second mode of the same width is left out",
         {{1280, 720, 60}, {1280, 1024, 60}},
         {1920, 1080, 60},
         {{1280, 720, 60}}},
        {"and one of the same height",
         {{1920, 1080, 60}, {1600, 1080, 60}, {1280, 720, 59}},
         {1920, 1080, 60},
         {{1920, 1080, 60}, {1280, 720, 59}}},
        {"600 pixels or less on a side is not offered",
         {{800, 600, 60}, {600, 800, 60}, {1024, 768, 60}},
         {1920, 1080, 60},
         {{1024, 768, 60}}},
        {"off 59-60 Hz only the display's own rate, sizes repeating",
         {{2560, 1440, 144}, {2560, 1440, 60}, {1920, 1080, 144}, {1920, 1200, 144}},
         {2560, 1440, 144},
         {{2560, 1440, 144}, {1920, 1080, 144}, {1920, 1200, 144}}},
    };
    // The two 600s are exclusive lower bounds for width and height, and both must be passed:
    // 800x600 fails on its height, 600x800 on its width, while 1024x768 gets through.
    for (const Case& c : cases)
        EXPECT_EQ(SObjects::OfferedResolutions(c.walked, c.current, 600, 600), c.expected) << c.what;
}

// The menu built as a scene would place it, over a display made of a table of modes, one of
// which it refuses, in a running application with its own data folder.
class DisplaySettingsMenu : public ::testing::Test {
protected:
    // Folder, display table and window are in place before the application begins. The window is
    // 1280x720 while the display itself runs at 1920x1080, so a test can tell which of the two the
    // menu took as its starting size.
    void SetUp() override {
        dir_ = std::filesystem::path(testing::TempDir()) /
               ("zb_display_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left, since a leftover settings file would
        // turn a first start into a later one.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Prefs::SetDirectory(dir_.string());
        table_.modes = {{1024, 768, 60}, {1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}, {2560, 1440, 60}};
        table_.current = {1920, 1080, 60};
        // This mode is also in the list above, so the menu offers it and learns of the refusal
        // only when it asks for it.
        table_.refused = {{2560, 1440, 60}};
        Display::SetDevice(&table_, 1280, 720, FullScreenMode::Windowed);
        engine::ApplicationSettings app;
        app.dataRoot = ZB_DATA_DIR;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(app, error)) << error;
    }
    // Reverse order of SetUp: the application ends while its display and folder still exist, and
    // the folder is deleted once nothing is running.
    void TearDown() override {
        engine::Application::End();
        Display::Reset();
        engine::Prefs::SetDirectory("");
        std::filesystem::remove_all(dir_);
    }

    template <class T>
    static T* Part(engine::GameObject* parent, const char* name) {
        // The child joins its parent before it gets the component, so under an inactive root the
        // component is added to an object that is not yet active in the scene.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        return go->AddComponent<T>();
    }

    // Builds the menu and returns it already started. The root stays inactive while the fields are
    // filled, because activating it earlier would start Settings with null widgets; the single
    // frame afterwards lets its start-up work finish.
    Settings* Make() {
        current_ = std::make_unique<SObjects::SObjSettings>();
        defaults_ = std::make_unique<SObjects::SObjSettings>();
        // Differs from the false saved in the files below, so a test can see whether vSync came
        // from the defaults or from the file.
        defaults_->vSyncValue = true;
        engine::GameObject* root = engine::GameObject::Create("SettingsMenu");
        root->SetActive(false);
        Settings* s = root->AddComponent<Settings>();
        s->settings = current_.get();
        s->defaultSettings = defaults_.get();
        // Menu and pop-up are objects of their own, not children of the root, so their activeSelf
        // changes without touching the object that carries Settings.
        s->menu = engine::GameObject::Create("Menu");
        s->resPopUp = engine::GameObject::Create("PopUp");
        s->btnApply = Part<engine::ui::Button>(root, "Apply");
        s->btnRevert = Part<engine::ui::Button>(root, "Revert");
        s->btnSave = Part<engine::ui::Button>(root, "Save");
        s->txtCount = Part<engine::ui::Text>(root, "Count");
        s->ddVideoResolution = Part<engine::ui::Dropdown>(root, "Resolutions");
        s->ddDisplay = Part<engine::ui::Dropdown>(root, "Display");
        s->toggleVSync = Part<engine::ui::Toggle>(root, "VSync");
        root->SetActive(true);
        Run(1);
        return s;
    }

    static void Run(int frames, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) engine::Application::RunFrame(dt);
    }
    // Rounds to the nearest whole frame: 0.75 s becomes 3 frames and 15 s becomes 60. A quarter
    // second is exact in binary, so the frame times add up without drift.
    static void RunSeconds(float seconds) { Run(static_cast<int>(seconds / 0.25f + 0.5f)); }

    static std::vector<std::string> Options(const engine::ui::Dropdown& dd) {
        std::vector<std::string> texts;
        for (const auto& o : dd.options) texts.push_back(o.text);
        return texts;
    }
    // A text that is not listed gives the number of options, one past the last index, rather than
    // -1.
    static int IndexOf(const engine::ui::Dropdown& dd, const std::string& text) {
        const std::vector<std::string> texts = Options(dd);
        return static_cast<int>(std::find(texts.begin(), texts.end(), text) - texts.begin());
    }
    // Goes through Decode, so each read also checks that the file on disk is well formed. A file
    // that cannot be opened arrives there as empty text. A failed decode marks the test as failed
    // but still returns the struct.
    static SettingsFile ReadFile() {
        std::ifstream in(SaveAndLoadSettings::Path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SettingsFile file;
        std::string error;
        bool newer = false;
        EXPECT_TRUE(SaveAndLoadSettings::Decode(text, file, error, newer)) << error;
        return file;
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call.
    void WriteFile(const std::string& text) const { std::ofstream(SaveAndLoadSettings::Path()) << text; }

    std::filesystem::path dir_;
    // Handed to Display by address, so it has to outlive the running application. Its `applied`
    // list records the modes asked of it, which lets tests count requests as well as see the
    // result.
    engine::TableDisplay table_;
    // Settings holds plain pointers to these two, so the fixture owns them.
    std::unique_ptr<SObjects::SObjSettings> current_, defaults_;
};

TEST_F(DisplaySettingsMenu, AFirstStartWritesTheScreenAsItIsAndListsTheLargestFirst) {
    Settings* s = Make();
    EXPECT_EQ(Options(*s->ddVideoResolution),
              (std::vector<std::string>{"2560x1440", "1920x1080", "1600x900", "1280x720", "1024x768"}));
    // The 1280x720 window is fourth in a list sorted from the largest down, hence index 3.
    EXPECT_EQ(s->ddVideoResolution->value, 3);
    EXPECT_EQ(s->ddDisplay->value, 1);  // Windowed
    EXPECT_FALSE(s->resPopUp->activeSelf());
    EXPECT_EQ(Display::vSyncCount(), 1);  // the defaults'
    EXPECT_TRUE(s->toggleVSync->isOn);
    const SettingsFile file = ReadFile();
    EXPECT_EQ(file.screenWidth, 1280);
    EXPECT_EQ(file.screenHeight, 720);
    EXPECT_EQ(file.displayType, "Windowed");
    EXPECT_TRUE(file.vSync);
}

// The saved vSync is off while the defaults have it on, so a count of 0 shows that the file wins
// over the defaults.
TEST_F(DisplaySettingsMenu, ASavedFileIsAppliedAtStart) {
    SettingsFile saved{1600, 900, "Exclusive Fullscreen", false};
    WriteFile(SaveAndLoadSettings::Encode(saved));
    // A window of a size the display lists no mode for: exclusive full screen is only ever
    // asked at the saved size.
    Display::SetDevice(&table_, 540, 960, FullScreenMode::Windowed);
    Settings* s = Make();
    EXPECT_EQ(Display::width(), 1600);
    EXPECT_EQ(Display::height(), 900);
    EXPECT_EQ(Display::fullScreenMode(), FullScreenMode::ExclusiveFullScreen);
    EXPECT_EQ(s->ddVideoResolution->value, IndexOf(*s->ddVideoResolution, "1600x900"));
    // Entry 0 is exclusive full screen, 1 is windowed and 2 is the full-screen window.
    EXPECT_EQ(s->ddDisplay->value, 0);
    EXPECT_EQ(Display::vSyncCount(), 0);
}

// The counter shows 15 at once and reaches 0 after 15 s, then the 0 stays up for its own second,
// which makes sixteen in all.
TEST_F(DisplaySettingsMenu, AnUnconfirmedChangeRevertsSixteenSecondsAfterThePopUpOpened) {
    Settings* s = Make();
    s->ddVideoResolution->SetValue(IndexOf(*s->ddVideoResolution, "1920x1080"));
    EXPECT_TRUE(s->resPopUp->activeSelf());
    EXPECT_EQ(Display::width(), 1920);
    EXPECT_EQ(s->txtCount->text, "15");
    // The new size is already in the file while the question is open, so a revert has to write the
    // old one back, as the last check confirms.
    EXPECT_EQ(ReadFile().screenWidth, 1920);

    RunSeconds(15.0f);
    EXPECT_EQ(s->txtCount->text, "0");
    EXPECT_EQ(Display::width(), 1920);
    RunSeconds(0.75f);
    EXPECT_EQ(Display::width(), 1920);  // 15.75 s: still waiting
    // Brings the total to 16.25 s, just past the limit.
    RunSeconds(0.5f);
    EXPECT_FALSE(s->resPopUp->activeSelf());
    EXPECT_EQ(Display::width(), 1280);
    EXPECT_EQ(s->ddVideoResolution->value, IndexOf(*s->ddVideoResolution, "1280x720"));
    EXPECT_EQ(ReadFile().screenWidth, 1280);
}

TEST_F(DisplaySettingsMenu, ApplyKeepsTheChangeAndRevertUndoesIt) {
    Settings* s = Make();
    s->ddVideoResolution->SetValue(IndexOf(*s->ddVideoResolution, "1920x1080"));
    s->btnApply->Press();
    EXPECT_FALSE(s->resPopUp->activeSelf());
    // Longer than the sixteen-second wait, so a countdown still running after Apply would have
    // undone the change by now.
    RunSeconds(20.0f);
    EXPECT_EQ(Display::width(), 1920);
    // The confirmed entry becomes the one a later revert returns to.
    EXPECT_EQ(s->prevResolutionIndex, IndexOf(*s->ddVideoResolution, "1920x1080"));

    s->ddDisplay->SetValue(2);  // a full-screen window
    EXPECT_EQ(Display::fullScreenMode(), FullScreenMode::FullScreenWindow);
    s->btnRevert->Press();
    EXPECT_FALSE(s->resPopUp->activeSelf());
    EXPECT_EQ(Display::fullScreenMode(), FullScreenMode::Windowed);
    Run(2);
    // Revert undoes only the unconfirmed display type; the resolution confirmed earlier stays.
    EXPECT_EQ(Display::width(), 1920);
    EXPECT_EQ(ReadFile().displayType, "Windowed");
}

TEST_F(DisplaySettingsMenu, AChangeWhileThePopUpIsOpenAppliesNothing) {
    Settings* s = Make();
    s->ddVideoResolution->SetValue(IndexOf(*s->ddVideoResolution, "1920x1080"));
    // Taken after the first change has been applied, so any further request to the display, even
    // one for the same mode, would raise the count.
    const size_t applied = table_.applied.size();
    s->ddVideoResolution->SetValue(IndexOf(*s->ddVideoResolution, "1600x900"));
    s->ddDisplay->SetValue(0);
    EXPECT_EQ(table_.applied.size(), applied);
    EXPECT_EQ(Display::width(), 1920);
    EXPECT_EQ(Display::fullScreenMode(), FullScreenMode::Windowed);
    EXPECT_EQ(ReadFile().screenWidth, 1920);
}

TEST_F(DisplaySettingsMenu, AResolutionTheDisplayRefusesLeavesTheLastGoodOneAndNoPopUp) {
    Settings* s = Make();
    // Starts after Make, so only the warning caused by the change below is counted.
    engine::LogCapture log;
    s->ddVideoResolution->SetValue(IndexOf(*s->ddVideoResolution, "2560x1440"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "refused"), 1);
    EXPECT_FALSE(s->resPopUp->activeSelf());
    ASSERT_FALSE(table_.applied.empty());
    EXPECT_EQ(table_.applied.back().width, 1280);  // applied again, not left dark
    EXPECT_EQ(Display::width(), 1280);
    EXPECT_EQ(s->ddVideoResolution->value, IndexOf(*s->ddVideoResolution, "1280x720"));
    EXPECT_EQ(ReadFile().screenWidth, 1280);
}

TEST_F(DisplaySettingsMenu, ASavedModeTheDisplayNowRefusesStartsOnTheScreenAsItIs) {
    WriteFile(SaveAndLoadSettings::Encode({2560, 1440, "Exclusive Fullscreen", false}));
    // Has to exist before Make here, because the refusal is logged while the menu starts.
    engine::LogCapture log;
    Settings* s = Make();
    EXPECT_EQ(log.Count(LogLevel::Warning, "2560x1440 Exclusive Fullscreen refused"), 1);
    EXPECT_EQ(Display::width(), 1280);
    EXPECT_EQ(Display::fullScreenMode(), FullScreenMode::Windowed);
    // The settings object must follow the screen actually in use, not the refused values it was
    // loaded with.
    EXPECT_EQ(current_->widthValue, 1280);
    EXPECT_EQ(current_->displayTypeValue, "Windowed");
    EXPECT_EQ(s->ddVideoResolution->value, IndexOf(*s->ddVideoResolution, "1280x720"));
    EXPECT_EQ(s->ddDisplay->value, 1);
}

TEST_F(DisplaySettingsMenu, AnUnusableFileIsReportedKeptAsideAndReplacedByDefaults) {
    // `reported` is the start of the message that follows the path, and `aside` is the name the
    // bad file is kept under. With `folder` set, a directory takes the place of the file and
    // `text` is not used.
    struct Case {
        const char* what;
        std::string text;
        bool folder;
        const char* reported;
        const char* aside;
    };
    const std::string good = SaveAndLoadSettings::Encode({1600, 900, "Windowed", false});
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), false, "not JSON", "settings.hjg.corrupt"},
        {"garbage", "\x01\x02hjg", false, "not JSON", "settings.hjg.corrupt"},
        {"a field of the wrong kind",
         R"({"version":1,"screenWidth":"wide","screenHeight":900,"displayType":"Windowed","vSync":false})", false,
         "screenWidth: expected a positive whole number", "settings.hjg.corrupt"},
        {"newer", R"({"version":7,"screenWidth":1600,"screenHeight":900,"displayType":"Windowed","vSync":false})",
         false, "written by a newer version of the game (7", "settings.hjg.newer"},
        {"unreadable", "", true, "is a folder", "settings.hjg.corrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder between cases. Otherwise the second corrupt file would find its name
        // taken and be kept as settings.hjg.corrupt1, failing the name check.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        if (c.folder)
            std::filesystem::create_directories(SaveAndLoadSettings::Path());
        else
            WriteFile(c.text);
        engine::LogCapture log;
        Settings* s = Make();
        EXPECT_EQ(log.Count(LogLevel::Error, SaveAndLoadSettings::Path() + ": " + c.reported), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("kept as ") + (dir_ / c.aside).string()), 1);
        EXPECT_TRUE(std::filesystem::exists(dir_ / c.aside));
        if (!c.folder) {
            // Opened as binary to compare exact bytes: the player's file must be moved aside
            // unchanged, even when it is garbage.
            std::ifstream in(dir_ / c.aside, std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), c.text);
        }
        EXPECT_EQ(ReadFile().screenWidth, 1280);  // the defaults, written over nothing of the player's
        EXPECT_EQ(Display::width(), 1280);
        // Switches this menu off before the next Make replaces the settings objects it points to.
        s->gameObject()->SetActive(false);
    }
}

TEST_F(DisplaySettingsMenu, ASecondBadFileTakesTheNextFreeName) {
    WriteFile("{");
    {
        // Scoped to the first start, so its messages are not mixed with those of the second.
        engine::LogCapture log;
        Make();
    }
    // Replaces the file written by the first start. An empty array is valid JSON but not an
    // object, so it takes a different error path than the cut-off brace.
    WriteFile("[]");
    engine::LogCapture log;
    Make();
    EXPECT_TRUE(std::filesystem::exists(dir_ / "settings.hjg.corrupt"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "settings.hjg.corrupt1"));
    EXPECT_EQ(log.Count(LogLevel::Error, "expected an object of settings"), 1);
}

TEST_F(DisplaySettingsMenu, EscapeOpensBacksOutOfTheConfirmationAndCloses) {
    Settings* s = Make();
    auto asset = std::make_unique<SObjects::SOSceneObject>();
    engine::GameObject* holder = engine::GameObject::Create("Controller");
    // Inactive until wired, for the same reason as the root in Make.
    holder->SetActive(false);
    auto* publish = holder->AddComponent<SObjects::InitializeDataAssetGO>();
    publish->soSceneObject = asset.get();
    // The controller is not given the menu object directly: this component puts it in the shared
    // asset, and the controller reads the same asset through settingsMenu.
    publish->assignWithThisGO = s->menu;
    holder->AddComponent<SObjects::CompPlayerInputs>();
    auto* controller = holder->AddComponent<SObjects::MenuController>();
    controller->settingsMenu = asset.get();
    controller->settings = s;
    holder->SetActive(true);
    Run(1);
    EXPECT_FALSE(s->menu->activeSelf());

    // One full key press. Tick is called by hand straight after the release, because the released
    // state lasts only until the next frame starts.
    auto escape = [&] {
        engine::Input::KeyDown(engine::KeyCode::Escape);
        Run(1);
        engine::Input::KeyUp(engine::KeyCode::Escape);  // up until the next frame begins
        controller->Tick();
        Run(1);
    };
    escape();
    EXPECT_TRUE(s->menu->activeSelf());
    s->ddVideoResolution->SetValue(IndexOf(*s->ddVideoResolution, "1920x1080"));
    // With the pop-up open, Escape answers the question with a revert and leaves the menu up; it
    // takes another press to close the menu.
    escape();
    EXPECT_FALSE(s->resPopUp->activeSelf());
    EXPECT_EQ(Display::width(), 1280);
    EXPECT_TRUE(s->menu->activeSelf());
    escape();
    EXPECT_FALSE(s->menu->activeSelf());
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "../core/Probe.h"
#include "engine/app/Application.h"
#include "engine/app/InputAhead.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiQuery.h"

namespace zbtest {
namespace {

// Counts pointer presses it sees in Update, and quits on the Escape key.
class PressCounter : public engine::Script {
    ZB_TYPE(PressCounter, engine::Script)
public:
    static inline int presses = 0;
    static inline int frames = 0;

protected:
    void Update() override {
        ++frames;
        if (engine::Input::GetMouseButtonDown(0)) ++presses;
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
    }
};
ZB_REGISTER_COMPONENT(PressCounter);

// A full-screen element noting the frame of each click, and whether the frame's updates had
// run yet when it came.
class ClickNoter : public engine::Script, public engine::ui::IPointerClickHandler {
    ZB_TYPE(ClickNoter, engine::Script)
public:
    std::vector<int> clicks;
    std::vector<int> downsSeenInUpdate;
    int updatedFrame = 0;
    bool clickAfterUpdate = false;
    void OnPointerClick(engine::ui::PointerEventData&) override {
        clicks.push_back(engine::Time::FrameCount());
        clickAfterUpdate = clickAfterUpdate || updatedFrame == engine::Time::FrameCount();
    }

protected:
    void Update() override {
        updatedFrame = engine::Time::FrameCount();
        if (engine::Input::GetMouseButtonDown(0)) downsSeenInUpdate.push_back(updatedFrame);
    }
};

TEST(Application, RunsTheStartSceneOnAVirtualClockWithScriptedInput) {
    const std::string script = testing::TempDir() + "app_input.txt";
    std::ofstream(script) << "0.05 press 10 10\n0.05 release 10 10\n0.20 press 5 5\n0.5 key Escape down\n";

    engine::ApplicationSettings settings;
    settings.dataRoot = std::string(ZB_FIXTURES_DIR) + "/engine";
    settings.startScene = "scenes/Counter";
    settings.frameTime = 0.1f;
    settings.maxFrames = 100;
    settings.inputScript = script;
    PressCounter::presses = PressCounter::frames = 0;

    std::string error;
    ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    EXPECT_TRUE(engine::Application::IsPlaying());
    const int ran = engine::Application::RunFrames(settings.maxFrames);
    EXPECT_EQ(ran, 5);  // Escape at 0.5 s quits after the fifth frame
    EXPECT_EQ(PressCounter::frames, 5);
    EXPECT_EQ(PressCounter::presses, 2);
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup(), 0.5f, 1e-5f);
    engine::Application::End();
    EXPECT_FALSE(engine::Application::IsPlaying());
    std::remove(script.c_str());
}

// A script handed over mid-run counts its times from then, and the frame its events fall due
// has them before the interface's one pointer pass and before every update.
TEST(Application, AScriptSetMidRunIsFedAtTheStartOfTheFrame) {
    engine::ApplicationSettings settings;
    settings.dataRoot = std::string(ZB_FIXTURES_DIR) + "/engine";
    settings.frameTime = 0.02f;
    std::string error;
    ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    engine::GameObject* go = engine::ui::UiQuery::CreatePanel("Surface", {}, true);
    ClickNoter* noter = go->AddComponent<ClickNoter>();
    engine::Application::RunFrames(3);

    constexpr std::string_view kButtons[] = {"end-game"};
    engine::InputScript script;
    ASSERT_TRUE(script.Parse("0.04 press 10 10\n0.04 release 10 10\n0.06 press end-game\n", "mid", error, kButtons))
        << error;
    std::vector<std::string> pressed;
    std::vector<int> pressedOn;
    engine::Application::SetInputScript(std::move(script), [&](const engine::InputScript::Event& e) {
        pressed.push_back(e.button);
        pressedOn.push_back(engine::Time::FrameCount());
    });
    engine::Application::RunFrames(4);
    EXPECT_EQ(noter->clicks, std::vector<int>{5});  // the second frame after the hand-over, once
    EXPECT_EQ(noter->downsSeenInUpdate, std::vector<int>{5});
    EXPECT_FALSE(noter->clickAfterUpdate);
    EXPECT_EQ(pressed, std::vector<std::string>{"end-game"});
    EXPECT_EQ(pressedOn, std::vector<int>{6});

    // Cleared, and a new script counts from its own hand-over.
    engine::Application::ClearInputScript();
    engine::InputScript again;
    ASSERT_TRUE(again.Parse("0.02 press 10 10\n0.02 release 10 10\n", "again", error)) << error;
    engine::Application::SetInputScript(std::move(again));
    engine::Application::RunFrames(2);
    EXPECT_EQ(noter->clicks, (std::vector<int>{5, 8}));
    engine::Application::End();
}

// The look ahead is true on the frame before one that feeds an event and while the pointer is
// held, and on no other: what only input reads is worked out once before each tap.
TEST(Application, InputIsExpectedOnlyOnTheFrameBeforeAnEventAndWhileThePointerIsHeld) {
    struct Case {
        float frame;
        const char* script;
        std::vector<int> ahead;  // frames after which input may come
    };
    const Case cases[] = {
        {0.02f, "0.10 press 10 10\n0.16 release 10 10\n", {4, 5, 6, 7}},
        // An event due at the very end of a frame, as rounding leaves it, still counts for it.
        {0.02f, "0.0999 press 10 10\n0.1001 release 10 10\n", {4, 5}},
        // A press and its release fed in one frame are read as a press on it and a release on the next.
        {0.1f, "0.3 press 10 10\n0.3 release 10 10\n0.9 press 5 5\n0.95 release 5 5\n", {2, 3, 8, 9}},
    };
    for (const Case& c : cases) {
        engine::ApplicationSettings settings;
        settings.dataRoot = std::string(ZB_FIXTURES_DIR) + "/engine";
        settings.frameTime = c.frame;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
        engine::InputScript script;
        ASSERT_TRUE(script.Parse(c.script, "ahead", error)) << error;
        engine::Application::SetInputScript(std::move(script));
        std::vector<int> ahead;
        for (int frame = 1; frame <= 12; ++frame) {
            engine::Application::RunFrame(c.frame);
            if (engine::InputMayArriveNextFrame()) ahead.push_back(frame);
        }
        EXPECT_EQ(ahead, c.ahead) << c.script;
        engine::Application::End();
    }
}

// The platform polls its events in the frame-start hook: a press made there is seen by the
// interface's pointer pass and by the updates of that same frame, and its flags last that frame.
TEST(Application, APressMadeInTheFrameStartHookLandsInThatFrame) {
    engine::ApplicationSettings settings;
    settings.dataRoot = std::string(ZB_FIXTURES_DIR) + "/engine";
    settings.frameTime = 0.02f;
    std::string error;
    ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    engine::GameObject* go = engine::ui::UiQuery::CreatePanel("Surface", {}, true);
    ClickNoter* noter = go->AddComponent<ClickNoter>();
    std::vector<int> hookFrames;
    engine::Application::SetFrameStartHook([&] {
        hookFrames.push_back(engine::Time::FrameCount());
        EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));  // last frame's flags are gone
        if (engine::Time::FrameCount() == 3) engine::Input::PointerDown({10.0f, 10.0f});
        if (engine::Time::FrameCount() == 3) engine::Input::PointerUp({10.0f, 10.0f});
    });
    engine::Application::RunFrames(4);
    engine::Application::SetFrameStartHook(nullptr);
    EXPECT_EQ(hookFrames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(noter->downsSeenInUpdate, std::vector<int>{3});
    EXPECT_EQ(noter->clicks, std::vector<int>{3});
    engine::Application::End();
}

// Notes the focus and pause callbacks with the frame they came in, and whether that frame's
// update had run yet.
class FocusNoter : public engine::Script {
    ZB_TYPE(FocusNoter, engine::Script)
public:
    std::vector<std::string> calls;
    int updatedFrame = 0;

protected:
    void Update() override { updatedFrame = engine::Time::FrameCount(); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }

private:
    void Note(const char* what) {
        const int frame = engine::Time::FrameCount();
        calls.push_back(std::string(what) + "@" + std::to_string(frame) + (updatedFrame == frame ? " late" : ""));
    }
};

// The window feeds focus and minimising in the frame-start hook; scripts hear of a change once,
// in that frame, before its updates.
TEST(Application, FocusAndPauseFedByThePlatformReachScriptsBeforeUpdates) {
    engine::ApplicationSettings settings;
    settings.dataRoot = std::string(ZB_FIXTURES_DIR) + "/engine";
    settings.frameTime = 0.02f;
    std::string error;
    ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    FocusNoter* noter = engine::GameObject::Create("Noter")->AddComponent<FocusNoter>();
    engine::Application::SetFrameStartHook([&] {
        const int frame = engine::Time::FrameCount();
        if (frame == 2) engine::Input::SetFocus(false);
        if (frame == 3) engine::Input::SetPaused(true);
        if (frame == 5) {
            engine::Input::SetPaused(false);
            engine::Input::SetFocus(true);
        }
    });
    engine::Application::RunFrames(6);
    engine::Application::SetFrameStartHook(nullptr);
    EXPECT_EQ(noter->calls, (std::vector<std::string>{"blur@2", "pause@3", "focus@5", "resume@5"}));
    engine::Application::End();
}

TEST(Application, ABadStartSceneOrScriptIsReported) {
    engine::ApplicationSettings settings;
    settings.dataRoot = std::string(ZB_FIXTURES_DIR) + "/engine";
    settings.startScene = "scenes/NoSuchScene";
    std::string error;
    EXPECT_FALSE(engine::Application::Begin(settings, error));
    EXPECT_NE(error.find("NoSuchScene.scene.json: cannot open file"), std::string::npos) << error;
    engine::Application::End();

    settings.startScene = "scenes/Counter";
    settings.inputScript = "/nonexistent/input.txt";
    EXPECT_FALSE(engine::Application::Begin(settings, error));
    EXPECT_EQ(error, "/nonexistent/input.txt: cannot open file");
    engine::Application::End();
}

// A caller that cleared the cache for the data root itself (the headless play, which reads
// its level list first) keeps what it read since; any other start begins from an empty cache.
TEST(Application, KeepsTheResourcesItsCallerReadOnlyWhenAskedForTheSameDataRoot) {
    engine::ApplicationSettings settings;
    settings.dataRoot = std::string(ZB_FIXTURES_DIR) + "/engine";
    settings.startScene = "scenes/Counter";
    const struct {
        bool keep;
        std::string root;
        bool kept;
    } cases[] = {{true, settings.dataRoot, true}, {false, settings.dataRoot, false}, {true, "elsewhere", false}};
    for (const auto& c : cases) {
        engine::Resources::SetDataRoot(c.root);
        engine::Resources::ClearCache();
        engine::Resources::SetDataRoot(settings.dataRoot);
        const engine::Ref<engine::DataAsset> read = engine::Resources::LoadAsset("Settings");
        ASSERT_TRUE(read);
        // Read under another root: that cache is not the one the run asks for.
        if (c.root != settings.dataRoot) engine::Resources::SetDataRoot(c.root);
        settings.keepLoadedResources = c.keep;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
        EXPECT_EQ(static_cast<bool>(read), c.kept) << c.keep << " " << c.root;
        EXPECT_EQ(engine::Resources::DataRoot(), settings.dataRoot);
        engine::Application::End();
    }
}

}  // namespace
}  // namespace zbtest

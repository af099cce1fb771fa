#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "../core/Probe.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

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

}  // namespace
}  // namespace zbtest

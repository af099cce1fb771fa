/*
 * Checks how the game view is fitted into a window, how SDL events become game input, and how the
 * debug GUI and the game share the pointer. The tests put events into SDL's queue, and Input or
 * DebugGui sees them only once PollEvents has run. Both keep their state in statics, so the
 * fixture resets them between tests. The device and the GUI layer are locals of a test body, so
 * they are destroyed before TearDown closes the window they use.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/platform/ImGuiBackend.h"
#include "engine/platform/Window.h"

namespace {

using engine::PixelRect;

TEST(Letterbox, FitsTheGameScreenAndCentresIt) {
    struct Case {
        int width, height;
        PixelRect expected;
    };
    // The scale is the smaller of the two ratios. For 1000x960 these are 1000/1080 and 960/1920,
    // so 0.5 wins, the view is 540x960 and the spare 460 columns split into bars of 230. An empty
    // side gives a rect of zeros, not one centred in the other side.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},     // exact: no bars
        {1000, 960, {230, 0, 540, 960}},  // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // tall: bars above and below
        {1080, 1920, {0, 0, 1080, 1920}},
        {0, 960, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const PixelRect r = engine::LetterboxRect(c.width, c.height, 1080, 1920);
        EXPECT_EQ(r.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(r.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(r.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_EQ(r.height, c.expected.height) << c.width << "x" << c.height;
    }
}

// An offscreen window (no display needed); the tests skip when no OpenGL context can be made.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver the environment already names. This has to come
        // before Window::Create, which starts SDL's video.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Screen::SetResolution(1080, 1920);
        engine::Input::Reset();
        std::string error;
        window = engine::Window::Create({}, error);
        // A skip here leaves out the test body, but TearDown still runs, so it has to cope with a
        // null window.
        if (!window) GTEST_SKIP() << error;
    }
    void TearDown() override {
        window.reset();
        engine::Input::Reset();
        engine::DebugGui::Reset();
    }

    // Takes window pixels with y down from the top, as SDL reports them. SDL_Event is a union, so
    // the position must go into the member that the type selects.
    static void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    static void PushKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<engine::Window> window;
};

TEST_F(WindowTest, FeedsPointerAndKeysInGameScreenPixels) {
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    // The window is half the game screen's size, so x is 135 * 2 = 270 and y is (960 - 240) * 2 =
    // 1440.
    Push(SDL_MOUSEBUTTONDOWN, 135, 240);  // a quarter in from the left, a quarter down
    PushKey(SDLK_ESCAPE, true);
    PushKey(SDLK_F1, true);
    window->PollEvents();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_EQ(engine::Input::mousePosition().x, 270.0f);
    EXPECT_EQ(engine::Input::mousePosition().y, 1440.0f);  // y up from the bottom
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::F1));  // the debug GUI's, not the game's
    EXPECT_TRUE(engine::DebugGui::ToggleKeyPressed());
    engine::DebugGui::BeginFrame();
    PushKey(SDLK_BACKQUOTE, true);
    window->PollEvents();
    EXPECT_TRUE(engine::DebugGui::ToggleKeyPressed());

    engine::Input::BeginFrame();
    Push(SDL_MOUSEMOTION, 540, 960);
    Push(SDL_MOUSEBUTTONUP, 540, 960);
    window->PollEvents();
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    EXPECT_EQ(engine::Input::mousePosition().x, 1080.0f);
    EXPECT_EQ(engine::Input::mousePosition().y, 0.0f);

    // A quit event must set both the window's own flag and the application-wide one.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PollEvents();
    EXPECT_TRUE(window->closeRequested());
    EXPECT_TRUE(engine::Application::IsQuitting());
}

TEST_F(WindowTest, TheDeviceFillsTheGameViewThatIsReadBack) {
    std::string error;
    std::unique_ptr<engine::GLRenderDevice> device = engine::GLRenderDevice::Create(error);
    ASSERT_TRUE(device) << error;
    // The device draws into the same rect that ReadGameView reads, so the sizes below match only
    // if both agree on the viewport.
    const PixelRect r = window->GameViewport();
    device->SetViewport(r.x, r.y, r.width, r.height);
    engine::RenderView view;
    view.pixelWidth = r.width;
    view.pixelHeight = r.height;
    view.background = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    device->Render(view, engine::RenderList{}, nullptr);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    window->ReadGameView(rgba, width, height);
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    ASSERT_EQ(rgba.size(), 540u * 960u * 4u);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 0);
    // Four bytes a pixel, so size - 4 is the red byte of the last pixel: the clear reached the far
    // corner too.
    EXPECT_EQ(rgba[rgba.size() - 4], 255);
}

// Shown, the panels draw in ImGui windows; the pointer over one is the GUI's, not the game's.
TEST_F(WindowTest, TheImGuiLayerDrawsPanelsAndTakesThePointerOverThem) {
    engine::ImGuiLayer gui(*window);
    int draws = 0;
    bool clicked = false;
    // The panel captures this body's locals by reference, so it must not be drawn after the body
    // ends.
    engine::DebugGui::AddPanel("Tools", [&] {
        ++draws;
        engine::DebugGui::BeginHorizontal();
        engine::DebugGui::Label("hp 3");
        clicked = engine::DebugGui::Button("Restart") || clicked;
        engine::DebugGui::EndHorizontal();
        engine::DebugGui::Toggle(false, "Slow");
    });
    gui.Draw();
    EXPECT_EQ(draws, 0);  // hidden: nothing
    gui.SetVisible(true);
    // ImGui places a new window at (60, 60).
    Push(SDL_MOUSEMOTION, 70, 70);
    // The pointer has to reach the GUI before the frames are drawn, as they work out what it is
    // over.
    window->PollEvents();
    for (int i = 0; i < 3; ++i) gui.Draw();  // a new window shows from its second frame
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(engine::DebugGui::backend(), nullptr);  // only while the GUI frame is open
    EXPECT_EQ(engine::DebugGui::hotControl, 1);
    engine::Input::BeginFrame();
    Push(SDL_MOUSEBUTTONDOWN, 70, 70);
    window->PollEvents();
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));

    // Hiding releases the pointer at once, without another Draw, so the same click now reaches the
    // game.
    gui.SetVisible(false);
    EXPECT_EQ(engine::DebugGui::hotControl, 0);
    Push(SDL_MOUSEBUTTONDOWN, 70, 70);
    window->PollEvents();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    window->Swap();
}

}  // namespace

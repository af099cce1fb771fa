#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawList.h"
#include "support/GlTestContext.h"

namespace engine {
namespace ui_draw_test {

// A tenth of the game screen (1080 x 1920), so screen pixels map to target pixels exactly.
constexpr int kWidth = 108, kHeight = 192;
const Color kScene(0.0f, 0.0f, 1.0f, 1.0f);

::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 2) {
    const bool ok = std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                    std::abs(got.b - want.b) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << "), want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b)
                                         << ")";
}

const Color32 kBlue(0, 0, 255, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kWhite(255, 255, 255, 255),
    kBlack(0, 0, 0, 255);

class UiDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        std::string why;
        context_ = test::GlTestContext::Create(kWidth, kHeight, why);
        if (!context_) GTEST_SKIP() << "no OpenGL context: " << why;
        device_ = GLRenderDevice::Create(why);
        ASSERT_NE(device_, nullptr) << why;
        DrawScene();
    }
    void TearDown() override {
        if (device_) {
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "OpenGL misused";
        }
        device_.reset();
        context_.reset();
    }

    // The scene under the interface: the scene colour over the whole target, bars included.
    void DrawScene() {
        RenderView view;
        view.pixelWidth = kWidth;
        view.pixelHeight = kHeight;
        view.background = kScene;
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(kScene.r, kScene.g, kScene.b, kScene.a);
        glClear(GL_COLOR_BUFFER_BIT);
        device_->Render(view, RenderList(), nullptr);
    }

    Color32 Pixel(int x, int y) {
        std::vector<Color32> one;
        EXPECT_TRUE(device_->ReadPixels(x, y, 1, 1, one));
        return one.empty() ? Color32() : one[0];
    }

    std::unique_ptr<test::GlTestContext> context_;
    std::unique_ptr<GLRenderDevice> device_;
};

TEST_F(UiDrawTest, ColouredRectFillsTheTargetPixelsItMapsTo) {
    // Screen (100, 200) to (500, 800): target pixels 10..49 x 20..79 over the whole target, or
    // half that from the corner of a letterboxed view at (27, 48).
    struct Case {
        const char* name;
        int viewport[4];
        int x0, y0, x1, y1;  // first and last pixel inside
    };
    const Case cases[] = {
        {"whole target", {0, 0, 0, 0}, 10, 20, 49, 79},
        {"letterboxed view", {27, 48, 54, 96}, 32, 58, 51, 87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_->SetViewport(c.viewport[0], c.viewport[1], c.viewport[2], c.viewport[3]);
        DrawScene();
        ui::UiDrawList list;
        list.AddRect(Rect(100.0f, 200.0f, 400.0f, 600.0f), Color::red);
        const int w = c.viewport[2] > 0 ? c.viewport[2] : kWidth, h = c.viewport[3] > 0 ? c.viewport[3] : kHeight;
        device_->DrawUi(list, w, h);
        EXPECT_EQ(device_->uiStats().drawCalls, 1);
        EXPECT_EQ(device_->uiStats().triangles, 2);
        EXPECT_TRUE(Near(Pixel(c.x0, c.y0), kRed));
        EXPECT_TRUE(Near(Pixel(c.x1, c.y1), kRed));
        EXPECT_TRUE(Near(Pixel(c.x0 - 1, c.y0), kBlue));
        EXPECT_TRUE(Near(Pixel(c.x1 + 1, c.y1), kBlue));
        EXPECT_TRUE(Near(Pixel(c.x0, c.y0 - 1), kBlue));
        EXPECT_TRUE(Near(Pixel(c.x1, c.y1 + 1), kBlue));
    }
    // The whole screen stays inside the view: the bar beside it is untouched.
    ui::UiDrawList all;
    all.AddRect(Rect(0.0f, 0.0f, 1080.0f, 1920.0f), Color::white);
    device_->DrawUi(all, 54, 96);
    EXPECT_TRUE(Near(Pixel(27, 48), kWhite));
    EXPECT_TRUE(Near(Pixel(80, 143), kWhite));
    EXPECT_TRUE(Near(Pixel(26, 48), kBlue));
    EXPECT_TRUE(Near(Pixel(81, 143), kBlue));
}

TEST_F(UiDrawTest, TexturedQuadSamplesItsTextureAndFollowsItsVersion) {
    // Quadrants: row 0 is the bottom.
    Texture2D texture(2, 2);
    texture.SetPixel(0, 0, kRed);
    texture.SetPixel(1, 0, kGreen);
    texture.SetPixel(0, 1, kWhite);
    texture.SetPixel(1, 1, kBlack);
    texture.MarkChanged();
    ui::UiDrawList list;
    list.AddRect(Rect(0.0f, 0.0f, 400.0f, 400.0f), Color::white, &texture);  // pixels 0..39
    device_->DrawUi(list, kWidth, kHeight);
    // Near the quad's corners the texels clamp: a repeating wrap would mix in the far side.
    EXPECT_TRUE(Near(Pixel(5, 5), kRed));
    EXPECT_TRUE(Near(Pixel(34, 5), kGreen));
    EXPECT_TRUE(Near(Pixel(5, 34), kWhite));
    EXPECT_TRUE(Near(Pixel(34, 34), kBlack));
    EXPECT_TRUE(Near(Pixel(50, 10), kBlue));

    // The vertex colour tints it; a glyph atlas that grew uploads again.
    texture.SetPixel(0, 0, kWhite);
    texture.MarkChanged();
    ui::UiDrawList tinted;
    tinted.AddRect(Rect(0.0f, 0.0f, 400.0f, 400.0f), Color::green, &texture);
    DrawScene();
    device_->DrawUi(tinted, kWidth, kHeight);
    EXPECT_TRUE(Near(Pixel(5, 5), kGreen));
    EXPECT_TRUE(Near(Pixel(5, 34), kGreen));
    EXPECT_TRUE(Near(Pixel(34, 34), kBlack));
    EXPECT_EQ(device_->cachedTextureCount(), 1u);
}

TEST_F(UiDrawTest, AlphaBlendsOverTheSceneInDrawOrder) {
    ui::UiDrawList list;
    list.AddRect(Rect(0.0f, 0.0f, 500.0f, 500.0f), Color(1.0f, 0.0f, 0.0f, 0.5f));
    // Later commands go over earlier ones: a transparent one leaves what was there.
    list.AddRect(Rect(600.0f, 0.0f, 300.0f, 300.0f), Color::green);
    list.AddRect(Rect(600.0f, 0.0f, 300.0f, 300.0f), Color(1.0f, 1.0f, 1.0f, 0.0f));
    device_->DrawUi(list, kWidth, kHeight);
    EXPECT_TRUE(Near(Pixel(20, 20), Color32(128, 0, 128, 255)));
    EXPECT_TRUE(Near(Pixel(75, 15), kGreen));
}

TEST_F(UiDrawTest, ClippedCommandDrawsOnlyInsideItsClip) {
    const Rect clip(200.0f, 300.0f, 300.0f, 400.0f);  // pixels 20..49 x 30..69
    const Rect away(2000.0f, 0.0f, 100.0f, 100.0f);   // wholly off the screen
    ui::UiDrawList list;
    list.AddRect(Rect(0.0f, 0.0f, 1080.0f, 1000.0f), Color::red, nullptr, Rect(0.0f, 0.0f, 1.0f, 1.0f), &clip);
    list.AddRect(Rect(0.0f, 0.0f, 1080.0f, 1920.0f), Color::green, nullptr, Rect(0.0f, 0.0f, 1.0f, 1.0f), &away);
    // Unclipped after clipped: the whole of it shows.
    list.AddRect(Rect(0.0f, 1500.0f, 1080.0f, 100.0f), Color::white);
    ASSERT_EQ(list.commands.size(), 3u);
    device_->DrawUi(list, kWidth, kHeight);
    EXPECT_TRUE(Near(Pixel(20, 30), kRed));
    EXPECT_TRUE(Near(Pixel(49, 69), kRed));
    EXPECT_TRUE(Near(Pixel(19, 30), kBlue));
    EXPECT_TRUE(Near(Pixel(50, 69), kBlue));
    EXPECT_TRUE(Near(Pixel(20, 29), kBlue));
    EXPECT_TRUE(Near(Pixel(49, 70), kBlue));
    EXPECT_TRUE(Near(Pixel(5, 5), kBlue));
    EXPECT_TRUE(Near(Pixel(0, 155), kWhite));
    EXPECT_TRUE(Near(Pixel(107, 155), kWhite));
    EXPECT_EQ(device_->uiStats().drawCalls, 2);
}

// The grey look of a locked card and the brightness control: luminance first, then the
// factor; a command without an effect draws as it is.
TEST_F(UiDrawTest, EffectsGreyAndBrightenTheirCommandsOnly) {
    ui::UiDrawList list;
    list.effect.grayscale = 1.0f;
    list.AddRect(Rect(0.0f, 0.0f, 540.0f, 960.0f), Color::red);  // screen pixels 0..539: target 0..53
    list.effect = {0.0f, 0.5f};
    list.AddRect(Rect(540.0f, 0.0f, 540.0f, 960.0f), Color::red);
    list.effect = {};
    list.AddRect(Rect(0.0f, 960.0f, 540.0f, 960.0f), Color::red);
    device_->DrawUi(list, kWidth, kHeight);
    EXPECT_EQ(device_->uiStats().drawCalls, 3);
    EXPECT_TRUE(Near(Pixel(20, 20), Color32(76, 76, 76, 255)));   // 0.299 of red's 255
    EXPECT_TRUE(Near(Pixel(80, 20), Color32(128, 0, 0, 255)));    // half as bright
    EXPECT_TRUE(Near(Pixel(20, 150), kRed));
}

TEST_F(UiDrawTest, ListNamingMissingVerticesDrawsNothing) {
    ui::UiDrawList list;
    list.AddRect(Rect(0.0f, 0.0f, 1080.0f, 1920.0f), Color::red);
    list.indices.back() = 99;
    LogCapture log;
    device_->DrawUi(list, kWidth, kHeight);
    EXPECT_EQ(log.Count(LogLevel::Error, "The interface's draw list names vertex 99 of 4"), 1);
    EXPECT_EQ(device_->uiStats().drawCalls, 0);
    EXPECT_TRUE(Near(Pixel(50, 50), kBlue));

    // A command past the indices is left out; the rest draws.
    ui::UiDrawList partly;
    partly.AddRect(Rect(0.0f, 0.0f, 1080.0f, 1920.0f), Color::red);
    partly.commands.push_back({nullptr, false, Rect(), 6, 6, ui::UiEffect{}});
    device_->DrawUi(partly, kWidth, kHeight);
    EXPECT_EQ(log.Count(LogLevel::Error, "An interface draw command asks for indices 6..12 of 6"), 1);
    EXPECT_EQ(device_->uiStats().drawCalls, 1);
    EXPECT_TRUE(Near(Pixel(50, 50), kRed));
}

}  // namespace
}  // namespace engine

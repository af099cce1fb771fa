#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UiDrawList.h"
#include "core/ZBAppContext.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "support/GlTestContext.h"

namespace ui_message_box_draw_test {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

// The transition screen's template drawn under the offscreen driver: the cover fills the
// screen and the message box sits over it in its own colour.
TEST(ZBUIMessageBoxDraw, TheBoxDrawsOverTheOpaqueCover) {
    std::string why;
    auto context = engine::test::GlTestContext::Create(kWidth, kHeight, why);
    if (!context) GTEST_SKIP() << "no OpenGL context: " << why;
    auto device = engine::GLRenderDevice::Create(why);
    ASSERT_TRUE(device) << why;
    engine::Graphics::SetDevice(device.get());

    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    ASSERT_TRUE(engine::Application::Begin(settings, why)) << why;
    ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
    ASSERT_NE(panel, nullptr);
    panel->ShowMessage("", "", false);  // no glyphs where the pixels are read
    engine::Application::RunFrame(1.0f / 30.0f);

    engine::ui::UiDrawList list;
    engine::ui::BuildScreenDrawList(list);
    device->DrawUi(list, kWidth, kHeight);
    std::vector<engine::Color32> pixels;
    ASSERT_TRUE(device->ReadPixels(kWidth, kHeight, pixels));
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * kWidth + x]; };
    const engine::Color32 corner = at(3, 3);
    EXPECT_LT(corner.r + corner.g + corner.b, 10) << "the cover is black";
    const engine::Color32 inBox = at(kWidth * 15 / 100, kHeight / 2);  // the box's left margin
    EXPECT_NEAR(inBox.r, 0x2A, 6);
    EXPECT_NEAR(inBox.g, 0x33, 6);
    EXPECT_NEAR(inBox.b, 0x48, 6);

    engine::Application::End();
    engine::Graphics::SetDevice(nullptr);
}

}  // namespace

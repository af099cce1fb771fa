#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/ZBAppContext.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UiDrawList.h"
#include "events/ZBDialogPlayer.h"
#include "support/GlTestContext.h"

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

std::string Describe(const engine::Color32& c) {
    char text[32];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

// The overlay's template drawn under the offscreen driver: a description line's bubble sits in
// the middle of the screen in its own colour, over the dimmed background.
TEST(ZBDialogDraw, ADescriptionBubbleDrawsInTheMiddleOfTheScreen) {
    std::string why;
    auto context = engine::test::GlTestContext::Create(kWidth, kHeight, why);
    if (!context) GTEST_SKIP() << "no OpenGL context: " << why;
    auto device = engine::GLRenderDevice::Create(why);
    ASSERT_TRUE(device) << why;
    engine::Graphics::SetDevice(device.get());

    // Only this test's overlay on the screen: a canvas or dialog player an earlier test kept in
    // the persistent scene would draw too.
    engine::SceneManager::Reset();
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    ASSERT_TRUE(engine::Application::Begin(settings, why)) << why;
    ZBDialogPlayer* player = ZBDialogPlayer::Get(ZBAppContext::Current());
    ASSERT_NE(player, nullptr);
    ZBDialogLineData line;
    line.textSkin = TextSkinTypes::Description;
    line.localizedString = {"Tutorials", "WELCOME"};
    player->gameObject()->SetActive(true);
    player->ShowDialog(line, ZBEventContext::Current());
    engine::Application::RunFrame(1.0f / 30.0f);

    engine::ui::UiDrawList list;
    engine::ui::BuildScreenDrawList(list);
    device->DrawUi(list, kWidth, kHeight);
    std::vector<engine::Color32> pixels;
    ASSERT_TRUE(device->ReadPixels(kWidth, kHeight, pixels));
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * kWidth + x]; };
    // The bubble is 600 of the 1080 reference units wide: a column just inside each of its sides
    // crosses its padding and, at most, the edge of a line of text.
    auto bubbleShare = [&](int x) {
        int inBubble = 0;
        for (int y = kHeight / 2 - 25; y <= kHeight / 2 + 25; ++y) {
            const engine::Color32 c = at(x, y);
            if (std::abs(c.r - 0xFF) <= 6 && std::abs(c.g - 0xF6) <= 6 && std::abs(c.b - 0xE0) <= 6) ++inBubble;
        }
        return inBubble / 51.0;
    };
    EXPECT_GE(bubbleShare(kWidth / 2 - 72), 0.8) << "left side, centre pixel " << Describe(at(kWidth / 2 - 72, kHeight / 2));
    EXPECT_GE(bubbleShare(kWidth / 2 + 72), 0.8) << "right side, centre pixel " << Describe(at(kWidth / 2 + 72, kHeight / 2));
    const engine::Color32 outside = at(kWidth / 2 - 100, kHeight / 2);
    EXPECT_LT(outside.r + outside.g + outside.b, 3 * 0x80)
        << "the background is dimmed, not the bubble's colour: " << Describe(outside);

    engine::Application::End();
    engine::Graphics::SetDevice(nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/platform/WindowedPlay.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level_ui/ZBUIEndgame.h"
#include "level_ui/ZBUIGame.h"
#include "support/GlTestContext.h"
#include "support/LevelFixture.h"
#include "support/LevelRules.h"

namespace ui_endgame_draw_test {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

// Each test draws the interface of a loaded level into its own offscreen context.
class EndReportDraw : public zbtest::LevelFixture {
protected:
    void SetUp() override {
        zbtest::LevelFixture::SetUp();
        std::string why;
        context_ = engine::test::GlTestContext::Create(kWidth, kHeight, why);
        if (!context_) GTEST_SKIP() << "no OpenGL context: " << why;
        device_ = engine::GLRenderDevice::Create(why);
        ASSERT_TRUE(device_) << why;
        engine::Graphics::SetDevice(device_.get());
    }
    void TearDown() override {
        // The level goes before the device its meshes were drawn with.
        if (device_) {
            engine::Application::End();
            engine::Graphics::SetDevice(nullptr);
        }
        zbtest::LevelFixture::TearDown();
    }

    bool DrawScreen(std::vector<engine::Color32>& pixels) {
        engine::ui::UiDrawList list;
        engine::ui::BuildScreenDrawList(list);
        device_->DrawUi(list, kWidth, kHeight);
        return device_->ReadPixels(kWidth, kHeight, pixels);
    }
    // A picture to look at, when the variable names a file.
    static void WritePictureIfAsked(const char* variable, const std::vector<engine::Color32>& pixels) {
        const char* out = std::getenv(variable);
        if (!out) return;
        std::vector<uint8_t> rgba;
        for (int y = kHeight - 1; y >= 0; --y)
            for (int x = 0; x < kWidth; ++x) {
                const engine::Color32& c = pixels[static_cast<size_t>(y) * kWidth + x];
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        std::string error;
        EXPECT_TRUE(engine::WritePng(out, rgba, kWidth, kHeight, error)) << error;
    }

    std::unique_ptr<engine::test::GlTestContext> context_;
    std::unique_ptr<engine::GLRenderDevice> device_;
};

// Tutorial1's report after a skipped three-star victory, drawn under the offscreen driver:
// the earned stars in their full colour and star-shaped, the Continue button in its green.
TEST_F(EndReportDraw, TheEarnedStarsAndTheWayOnDraw) {
    ZBGameManager* gm = Load("scenes/Levels/Tutorial1");
    ASSERT_NE(gm, nullptr);
    RunUntilSetUp(*gm);
    ZBUIEndgame* report = gm->uiGame->uiEndgame.Get();
    ASSERT_NE(report, nullptr);
    zbtest::Rules(*gm).winStarCondition = {{ZBStarWinConditionTypes::Time, Comparisions::LessOrEqualThan},
                                           {ZBStarWinConditionTypes::PlodletDeath, Comparisions::LessOrEqualThan}};
    gm->gameStats->victory = true;
    gm->gameStats->earnedStars = 3;
    gm->simulating = false;
    gm->gameState = ZBGameState::Ended;
    for (int i = 0; i < 3; ++i) engine::Application::RunFrame(kFrame);
    report->buttSkip->OnClick();
    // Long enough for the transition screen to have faded out over the level.
    for (int i = 0; i < 30; ++i) engine::Application::RunFrame(kFrame);
    ASSERT_TRUE(report->interactable);

    std::vector<engine::Color32> pixels;
    ASSERT_TRUE(DrawScreen(pixels));
    // Rows come bottom up; these points are from the top.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(kHeight - 1 - y) * kWidth + x]; };
    for (int x : {kWidth / 2 - 52, kWidth / 2, kWidth / 2 + 52}) {
        SCOPED_TRACE(x);
        const engine::Color32 star = at(x, 142);
        EXPECT_NEAR(star.r, 250, 8);
        EXPECT_NEAR(star.g, 204, 8);
        EXPECT_NEAR(star.b, 51, 8);
    }
    // A star, not its box: the box's corner shows the screen behind it.
    const engine::Color32 corner = at(kWidth / 2 - 19, 142 - 19);
    EXPECT_FALSE(corner.r > 200 && corner.g > 160 && corner.b < 110)
        << int(corner.r) << "," << int(corner.g) << "," << int(corner.b);
    const engine::Color32 go = at(kWidth / 2 - 60, 371);
    EXPECT_NEAR(go.r, 0x4E, 6);
    EXPECT_NEAR(go.g, 0x9F, 6);
    EXPECT_NEAR(go.b, 0x3D, 6);
    WritePictureIfAsked("ZB_ENDGAME_PNG", pixels);
}

// A lost round's report says why under its title: the reason line draws in white.
TEST_F(EndReportDraw, ADefeatDrawsItsReason) {
    ZBGameManager* gm = Load("scenes/Levels/Tutorial1");
    ASSERT_NE(gm, nullptr);
    RunUntilSetUp(*gm);
    ZBUIEndgame* report = gm->uiGame->uiEndgame.Get();
    ASSERT_NE(report, nullptr);
    gm->gameStats->victory = false;
    gm->gameStats->defeatReason = std::string(kDefeatTooFewAtGoal);
    gm->simulating = false;
    gm->gameState = ZBGameState::Ended;
    for (int i = 0; i < 30; ++i) engine::Application::RunFrame(kFrame);
    ASSERT_TRUE(report->defeatReasonText->gameObject()->activeInHierarchy());

    std::vector<engine::Color32> pixels;
    ASSERT_TRUE(DrawScreen(pixels));
    // The reason's rows, from the top: 640 to 840 of the 1920 screen.
    int white = 0;
    for (int y = 160; y < 210; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const engine::Color32 c = pixels[static_cast<size_t>(kHeight - 1 - y) * kWidth + x];
            if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
        }
    EXPECT_GT(white, 40);
    WritePictureIfAsked("ZB_DEFEAT_PNG", pixels);
}

}  // namespace

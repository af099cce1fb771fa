// The game's road drawn through the OpenGL device as the window shows it: the main menu, the
// level's interface over the board and its end report, each compared with a committed picture, and their texts
// read where their rectangles are. Skipped, saying why, only when no OpenGL context can be
// made. ZB_UPDATE_PICTURES=1 writes the references and the README's pictures in docs/images/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiQuery.h"
#include "level/ZBGameManager.h"
#include "application/ZBHeadlessRun.h"
#include "level_ui/ZBUIEndgame.h"
#include "level_ui/ZBUIGame.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUiMenuController.h"
#include "support/GlTestContext.h"
#include "support/LevelFixture.h"
#include "world_map/ZBLevelInfoContainerMenu.h"
#include "world_map/ZBMap3DController.h"

namespace zbtest {
namespace game_road_draw_test {

using engine::ui::UiQuery;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// As the level pictures: a pixel differs past this much in a channel, and the picture matches
// while under kMaxDifferingShare of its pixels differ (room for another Mesa's rounding).
constexpr int kChannelThreshold = 24;
constexpr double kMaxDifferingShare = 0.01;
constexpr float kStep = 0.02f;

// A label as drawn: its text and its rectangle in the picture's pixels.
struct Label {
    std::string text;
    engine::Rect rect;
};

class GameRoadDraw : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        std::string why;
        context_ = engine::test::GlTestContext::Create(kWidth, kHeight, why);
        if (!context_) GTEST_SKIP() << "no OpenGL context: " << why;
        device_ = engine::GLRenderDevice::Create(why);
        ASSERT_TRUE(device_) << why;
        engine::Graphics::SetDevice(device_.get());
    }
    void TearDown() override {
        engine::Application::SetFrameObserver(nullptr);
        LevelFixture::TearDown();
        engine::Graphics::SetDevice(nullptr);
    }

    // The window's frame: the main camera's view when there is one, the interface over it.
    void Draw(engine::Texture2D& shot) {
        if (engine::Camera* camera = engine::Camera::main()) engine::Graphics::RenderCamera(*camera, kWidth, kHeight);
        engine::ui::UiDrawList list;
        engine::ui::BuildScreenDrawList(list);
        device_->DrawUi(list, kWidth, kHeight);
        shot.width = kWidth;
        shot.height = kHeight;
        EXPECT_TRUE(device_->ReadPixels(kWidth, kHeight, shot.pixels));
    }

    static Label LabelOf(const engine::GameObject* element) {
        const engine::Rect r = UiQuery::ScreenRectOf(element);
        const float sx = static_cast<float>(kWidth) / engine::Screen::width();
        const float sy = static_cast<float>(kHeight) / engine::Screen::height();
        return {UiQuery::TextOf(element), engine::Rect(r.x * sx, r.y * sy, r.width * sx, r.height * sy)};
    }

    // Compared with tests/fixtures/render/<name>.png; the README's copy is docs/images/<name>.png.
    static void ExpectMatchesReference(const engine::Texture2D& shot, const std::string& name) {
        const std::string reference = std::string(ZB_FIXTURES_DIR) + "/render/" + name + ".png";
        const std::string written = (std::filesystem::temp_directory_path() / (name + ".png")).string();
        std::string error;
        ASSERT_TRUE(shot.WritePng(written, error)) << error;
        if (std::getenv("ZB_UPDATE_PICTURES")) {
            ASSERT_TRUE(shot.WritePng(reference, error)) << error;
            ASSERT_TRUE(shot.WritePng(std::string(ZB_DATA_DIR) + "/../docs/images/" + name + ".png", error)) << error;
        }
        std::unique_ptr<engine::Texture2D> expected = engine::Texture2D::LoadPng(reference, error);
        ASSERT_TRUE(expected) << error << " (run with ZB_UPDATE_PICTURES=1 to write it; this run's picture is "
                              << written << ")";
        ASSERT_EQ(expected->width, shot.width);
        ASSERT_EQ(expected->height, shot.height);
        int differing = 0;
        for (size_t i = 0; i < expected->pixels.size(); ++i) {
            const engine::Color32 a = expected->pixels[i], b = shot.pixels[i];
            if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > kChannelThreshold)
                ++differing;
        }
        EXPECT_LT(differing, kMaxDifferingShare * static_cast<double>(expected->pixels.size()))
            << differing << " pixels differ from " << reference << "; this run's picture is " << written;
    }

    // Glyph pixels of the text's colour across the label's middle (none: the text was not drawn).
    static void ExpectGlyphs(const engine::Texture2D& shot, const Label& label, engine::Color32 glyph) {
        SCOPED_TRACE(label.text);
        int glyphs = 0;
        const int midY = static_cast<int>(label.rect.y + label.rect.height / 2);
        for (int y = midY - 6; y <= midY + 6; ++y)
            for (int x = static_cast<int>(label.rect.x); x < static_cast<int>(label.rect.xMax()); ++x) {
                const engine::Color32 c = shot.GetPixel(x, y);
                glyphs += std::abs(c.r - glyph.r) <= 40 && std::abs(c.g - glyph.g) <= 40 && std::abs(c.b - glyph.b) <= 40;
            }
        EXPECT_GT(glyphs, 30) << "no text drawn";
    }

    // Inside the label's rectangle: its fill at a corner, and glyph pixels of the text's colour
    // across its middle (none would mean the text was not drawn).
    static void ExpectLabelDrawn(const engine::Texture2D& shot, const Label& label, engine::Color32 fill,
                                 engine::Color32 glyph) {
        SCOPED_TRACE(label.text);
        ASSERT_GT(label.rect.width, 20.0f);
        auto near = [](engine::Color32 a, engine::Color32 b, int d) {
            return std::abs(a.r - b.r) <= d && std::abs(a.g - b.g) <= d && std::abs(a.b - b.b) <= d;
        };
        const engine::Color32 corner =
            shot.GetPixel(static_cast<int>(label.rect.x + 3), static_cast<int>(label.rect.y + 3));
        EXPECT_TRUE(near(corner, fill, 8)) << int(corner.r) << " " << int(corner.g) << " " << int(corner.b);
        int glyphs = 0;
        const int midY = static_cast<int>(label.rect.y + label.rect.height / 2);
        for (int y = midY - 8; y <= midY + 8; ++y)
            for (int x = static_cast<int>(label.rect.x); x < static_cast<int>(label.rect.xMax()); ++x)
                glyphs += near(shot.GetPixel(x, y), glyph, 60);
        EXPECT_GT(glyphs, 30) << "no text drawn";
    }

    std::unique_ptr<engine::test::GlTestContext> context_;
    std::unique_ptr<engine::GLRenderDevice> device_;
};

TEST_F(GameRoadDraw, TheMainMenuTheLevelsInterfaceAndItsEndReportMatchTheirPicturesWithTheirTexts) {
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.frameTime = kStep;
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(settings, report, error)) << error;

    // The main menu: the map's level buttons and the sub-menu tabs, each drawn where it is hit.
    engine::Texture2D menu;
    Draw(menu);
    ExpectMatchesReference(menu, "MainMenu");
    const auto* map =
        dynamic_cast<ZBMap3DController*>(ZBUiMenuController::Instance->GetSubMenuDelegate(MainMenuSubMenuTypes::Map));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->AllLevelButtons().size(), 54u);
    // A new profile: level 1's cap in the open gold and level 2's in the locked grey, each drawn
    // where a tap picks it, and their captions under them.
    const struct {
        const char* level;
        bool open;
    } buttons[] = {{"Tutorial1", true}, {"Tutorial2", false}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.level);
        const ZBMap3DLevel* button = map->GetLevelButtonById(b.level);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetCanPlayLevel(), b.open);
        const engine::Camera* view = map->dragCamera->menuCamera.Get();
        const engine::Vector3 cap = view->WorldToScreenPoint(button->transform()->position() + engine::Vector3(0, 0.8f, 0));
        const engine::Color32 c = menu.GetPixel(static_cast<int>(cap.x * kWidth / engine::Screen::width()),
                                                static_cast<int>(cap.y * kHeight / engine::Screen::height()));
        SCOPED_TRACE(std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b));
        if (b.open) {
            EXPECT_GT(c.r, 150);
            EXPECT_GT(c.r, c.b + 90);  // gold: warm, not grey
            EXPECT_GT(c.g, c.b + 50);
        } else {
            EXPECT_LT(std::abs(c.r - c.g), 24);  // grey: no hue
            EXPECT_LT(std::abs(c.g - c.b), 30);
        }
        // The open level is where the camera rests: its info panel, titled with its name, takes
        // the place of its caption.
        const ZBLevelInfoContainerMenu* panel = ZBUiMenuController::Instance->levelInfoContainer.Get();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->IsShowing() && panel->currLevel.Get() == button, b.open);
        const Label caption = LabelOf(b.open ? panel->normalTittleText->gameObject() : button->label->gameObject());
        EXPECT_LT(caption.rect.yMax(), cap.y * kHeight / engine::Screen::height());  // under the button
        ExpectGlyphs(menu, caption, {0xFF, 0xFF, 0xFF, 0xFF});
    }
    for (const char* tab : {"MapButton", "CollectionButton", "ShopButton", "StarRoadButton"})
        ExpectLabelDrawn(menu, LabelOf(UiQuery::Find(tab)), {0x2A, 0x33, 0x48, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF});
    const Label title = LabelOf(UiQuery::Find("MainMenu/SafeArea/MapPanel/Title"));
    EXPECT_EQ(title.text, "Levels");

    // Into Tutorial1 by the map's button; its interface over the board 1 s into the round, then
    // the recorded solution wins it.
    ASSERT_TRUE(ZBHeadlessRun::ChooseLevel("Tutorial1", report, error)) << error;
    engine::Texture2D hud;
    int frame = -1;
    engine::InputScript script;
    ASSERT_TRUE(script.LoadFile(std::string(ZB_DATA_DIR) + "/input/Tutorial1.txt", error)) << error;
    ZBHeadlessRun::PlaySettings play;
    play.frameTime = kStep;
    play.seconds = 60.0f;
    play.onRoundSetUp = [&frame] { frame = 0; };
    engine::Application::SetFrameObserver([&] {
        if (frame >= 0 && frame++ == 50) Draw(hud);
    });
    ZBPlayReport round;
    ASSERT_TRUE(ZBHeadlessRun::PlayRound(&script, play, "Tutorial1", round, error)) << error;
    engine::Application::SetFrameObserver(nullptr);
    ASSERT_EQ(hud.width, kWidth) << "the round ended before 1 s";
    ExpectMatchesReference(hud, "Tutorial1Hud");
    ASSERT_TRUE(round.won) << round.ToText();

    // The end report once it takes taps: its Continue button drawn where it is hit.
    ZBUIEndgame* endgame = ZBGameManager::Instance()->uiGame->uiEndgame.Get();
    ASSERT_NE(endgame, nullptr);
    for (int i = 0; i < 600 && !endgame->interactable; ++i) engine::Application::RunFrame(kStep);
    ASSERT_TRUE(endgame->interactable);
    engine::Texture2D end;
    Draw(end);
    ExpectMatchesReference(end, "Tutorial1EndReport");
    const Label go = LabelOf(endgame->buttGo->gameObject());
    EXPECT_EQ(go.text, "Continue");
    ExpectLabelDrawn(end, go, {0x4E, 0x9F, 0x3D, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF});
}

}  // namespace
}  // namespace zbtest

// A bundled level drawn through the OpenGL device as a player sees it: compared with a committed
// picture, and read for what must be on the screen (the pawns in their colour, the goal, the
// board). Skipped, saying why, only when no OpenGL context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiQuery.h"
#include "level/ZBGameManager.h"
#include "application/ZBHeadlessRun.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "level_objects/ZBPawnCounter.h"
#include "pawns/ZBSpawner.h"
#include "support/GlDrawRig.h"
#include "support/PictureMatch.h"

namespace level_draw_test {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Above a pawn's centre: its chest, which shows the pawn's own colour (the hips wear a tunic).
constexpr float kChest = 0.45f;

struct Shot {
    engine::Texture2D image;
    // The same frame with every pawn drawn in flat magenta and the goal in flat cyan, so what
    // covers a pixel can be told exactly.
    engine::Texture2D marked;
    std::vector<engine::Vector3> pawns;  // where each live pawn's chest is, in the picture's pixels
    engine::Vector3 goal;
    // The window's frame: the scene, then the interface over it.
    engine::Texture2D withUi;
    struct Slot {
        std::string label;
        engine::Rect rect;  // in the picture's pixels
    };
    std::vector<Slot> slots;
};

// A pawn just released is inside or under the spawner's block, which hides it from above.
bool InsideSpawner(const engine::Vector3& p) {
    std::vector<ZBSpawner*> spawners;
    engine::SceneManager::FindObjectsOfType(spawners);
    for (const ZBSpawner* s : spawners) {
        const engine::Vector3 d = p - s->transform()->position();
        if (std::abs(d.x) < 1.6f && std::abs(d.z) < 1.6f && d.y < 1.5f) return true;
    }
    return false;
}

class LevelDraw : public engine::test::GlDrawTest<kWidth, kHeight> {
protected:

    // Plays the level from its script and draws the main camera into a picture once the round
    // has run the given seconds.
    void Play(const std::string& level, float seconds, Shot& shot) {
        ZBHeadlessRun::PlaySettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.level = level;
        settings.inputScript = std::string(ZB_DATA_DIR) + "/input/" + level + ".txt";
        settings.seconds = seconds + 0.5f;
        int frame = -1;
        const int wanted = static_cast<int>(std::lround(seconds / settings.frameTime));
        settings.onRoundSetUp = [&frame] { frame = 0; };
        engine::Application::SetFrameObserver([&] {
            if (frame < 0 || frame++ != wanted) return;
            engine::Camera* camera = engine::Camera::main();
            if (!camera) return;
            engine::RenderTexture target(kWidth, kHeight);
            camera->targetTexture = &target;
            auto draw = [&](engine::Texture2D& into) {
                engine::Graphics::RenderCamera(*camera);
                into.width = target.contents().width;
                into.height = target.contents().height;
                into.pixels = target.contents().pixels;
            };
            draw(shot.image);
            // Flat colours for one more frame, then the art's own again.
            engine::Material magenta(engine::ShaderKind::Unlit), cyan(engine::ShaderKind::Unlit);
            magenta.SetColor(engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
            cyan.SetColor(engine::Color(0.0f, 1.0f, 1.0f, 1.0f));
            std::vector<std::pair<engine::Renderer*, engine::Material*>> swapped;
            auto mark = [&](const engine::GameObject& root, engine::Material& flat) {
                std::vector<engine::Renderer*> renderers;
                root.GetComponentsInChildren(renderers);
                for (engine::Renderer* r : renderers) {
                    swapped.emplace_back(r, r->sharedMaterial());
                    r->SetSharedMaterial(&flat);
                }
            };
            if (const ZBPawnManager* pawns = ZBPawnManager::Instance())
                for (const auto& ref : pawns->pawns)
                    if (const ZBPawn* pawn = ref.Get()) mark(*pawn->gameObject(), magenta);
            const ZBPawnCounter* goal = engine::SceneManager::FindObjectOfType<ZBPawnCounter>();
            if (goal) mark(*goal->gameObject(), cyan);
            draw(shot.marked);
            for (auto [r, m] : swapped) r->SetSharedMaterial(m);
            camera->targetTexture = nullptr;
            auto toPicture = [&](const engine::Vector3& world) {
                const engine::Vector3 p = camera->WorldToScreenPoint(world);
                return engine::Vector3(p.x * kWidth / engine::Screen::width(), p.y * kHeight / engine::Screen::height(), p.z);
            };
            if (const ZBPawnManager* pawns = ZBPawnManager::Instance())
                for (const auto& ref : pawns->pawns)
                    if (const ZBPawn* pawn = ref.Get(); pawn && pawn->gameObject()->activeInHierarchy() &&
                                                        !InsideSpawner(pawn->transform()->position()))
                        shot.pawns.push_back(toPicture(pawn->transform()->position() + engine::Vector3(0.0f, kChest, 0.0f)));
            if (goal) shot.goal = toPicture(goal->transform()->position());

            engine::Graphics::RenderCamera(*camera, kWidth, kHeight);
            engine::ui::UiDrawList list;
            engine::ui::BuildScreenDrawList(list);
            rig_.device()->DrawUi(list, kWidth, kHeight);
            shot.withUi.width = kWidth;
            shot.withUi.height = kHeight;
            ASSERT_TRUE(rig_.device()->ReadPixels(kWidth, kHeight, shot.withUi.pixels));
            const float toPictureX = static_cast<float>(kWidth) / engine::Screen::width();
            const float toPictureY = static_cast<float>(kHeight) / engine::Screen::height();
            for (const char* name : {"BomberButton", "BasicPawnsButton"}) {
                const engine::GameObject* button = engine::ui::UiQuery::Find(name);
                if (!button) continue;
                const engine::Rect r = engine::ui::UiQuery::ScreenRectOf(button);
                shot.slots.push_back({engine::ui::UiQuery::TextOf(button),
                                      engine::Rect(r.x * toPictureX, r.y * toPictureY, r.width * toPictureX,
                                                   r.height * toPictureY)});
            }
        });
        ZBPlayReport report;
        std::string error;
        EXPECT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    }

};

engine::Color At(const engine::Texture2D& image, const engine::Vector3& p) {
    const int x = std::clamp(static_cast<int>(p.x), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, image.height - 1);
    const engine::Color32 c = image.GetPixel(x, y);
    return engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
}

uint32_t Pack(const engine::Color& c) {
    return (uint32_t(c.r * 255.0f + 0.5f) << 16) | (uint32_t(c.g * 255.0f + 0.5f) << 8) | uint32_t(c.b * 255.0f + 0.5f);
}

TEST_F(LevelDraw, Tutorial1MatchesItsPictureAndShowsPawnsGoalAndBoard) {
    Shot shot;
    Play("Tutorial1", 10.0f, shot);
    ASSERT_EQ(shot.image.width, kWidth);
    ASSERT_EQ(shot.image.height, kHeight);

    zbtest::ExpectMatchesPicture(shot.image, "Tutorial1_10s");

    // Every pawn in view covers its chest's pixel in its own colour, and the goal its centre.
    ASSERT_FALSE(shot.pawns.empty()) << "no pawn on the board at 10 s";
    // Flat colours still take the vertices' own, so dark hair or fur shows a dark magenta.
    auto isMagenta = [](const engine::Color& c) { return c.r > 0.04f && c.b > 0.04f && c.g < 0.5f * std::min(c.r, c.b); };
    auto isCyan = [](const engine::Color& c) { return c.g > 0.1f && c.b > 0.1f && c.r < 0.5f * std::min(c.g, c.b); };
    int inView = 0;
    for (const engine::Vector3& p : shot.pawns) {
        if (p.z <= 0.0f || p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= kHeight) continue;
        ++inView;
        const engine::Color c = At(shot.marked, p);
        EXPECT_TRUE(isMagenta(c)) << "pawn at pixel " << p.x << ", " << p.y << " shows " << c.r << " " << c.g << " " << c.b;
        EXPECT_NE(Pack(At(shot.image, p)), Pack(c)) << "the pawn's own colour is not drawn at " << p.x << ", " << p.y;
    }
    EXPECT_GT(inView, 0);
    const engine::Color goal = At(shot.marked, shot.goal);
    EXPECT_TRUE(isCyan(goal)) << "goal at pixel " << shot.goal.x << ", " << shot.goal.y << " shows " << goal.r << " "
                              << goal.g << " " << goal.b;

    // The board fills a good part of the screen, and the sky the rest.
    const engine::Color32 sky = shot.image.GetPixel(0, kHeight - 1);
    int board = 0, samples = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4, ++samples)
            if (!(shot.image.GetPixel(x, y) == sky)) ++board;
    const double share = board / static_cast<double>(samples);
    EXPECT_GT(share, 0.1);
    EXPECT_LT(share, 0.6);
}

// What the first frames of Tutorial1's round cost the device (the board alone, then the
// spawner opening and the first pawns out), pinned with a little room: a change that adds draws
// or program binds to the frame shows here, not only in a benchmark.
TEST_F(LevelDraw, Tutorial1sFirstFramesKeepTheirDrawCallsAndProgramBinds) {
    struct Pin {
        size_t frame;
        int drawCalls, programBinds;
    };
    constexpr Pin kPins[] = {{0, 10, 3}, {12, 15, 4}, {24, 22, 7}};
    constexpr int kMargin = 2;
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = "Tutorial1";
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/Tutorial1.txt";
    settings.seconds = 1.0f;
    bool started = false;
    settings.onRoundSetUp = [&started] { started = true; };
    std::vector<engine::FrameStats> frames;
    engine::Application::SetFrameObserver([&] {
        engine::Camera* camera = engine::Camera::main();
        if (!started || !camera || frames.size() > kPins[std::size(kPins) - 1].frame) return;
        engine::Graphics::RenderCamera(*camera, kWidth, kHeight);
        frames.push_back(rig_.device()->stats());
    });
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    ASSERT_EQ(frames.size(), kPins[std::size(kPins) - 1].frame + 1);
    for (const Pin& pin : kPins) {
        EXPECT_NEAR(frames[pin.frame].drawCalls, pin.drawCalls, kMargin) << "frame " << pin.frame;
        EXPECT_NEAR(frames[pin.frame].programBinds, pin.programBinds, kMargin) << "frame " << pin.frame;
    }
}

// The window's interface over the scene: the spell bar's slots are drawn where the pointer
// finds them, each a card in its pawn's colour with its icon above and its label's white glyphs
// on a dark band along its foot; before the round chooses, every card is dimmed a little.
TEST_F(LevelDraw, TheSpellBarDrawsItsSlotsWithTheirLabelsOverTheBoard) {
    Shot shot;
    Play("Tutorial1", 1.0f, shot);
    ASSERT_EQ(shot.withUi.width, kWidth);
    ASSERT_EQ(shot.slots.size(), 2u) << "the spell bar's slots are not in the scene";
    EXPECT_EQ(shot.slots[0].label, "Bomber");
    EXPECT_EQ(shot.slots[1].label, "Basic");
    const auto whiteIn = [&](const Shot::Slot& slot, float from, float to, int* darker = nullptr) {
        int white = 0;
        for (int y = static_cast<int>(slot.rect.y + slot.rect.height * from);
             y < static_cast<int>(slot.rect.y + slot.rect.height * to); ++y)
            for (int x = static_cast<int>(slot.rect.x); x < static_cast<int>(slot.rect.xMax()); ++x) {
                const engine::Color32 c = shot.withUi.GetPixel(x, y);
                // Light grey or white: the cards are dimmed until a card is chosen.
                if (std::min({c.r, c.g, c.b}) > 130) ++white;
                else if (darker && c.r < 90) ++*darker;
            }
        return white;
    };
    const auto corner = [&](const Shot::Slot& slot) {
        return shot.withUi.GetPixel(static_cast<int>(slot.rect.x + 3), static_cast<int>(slot.rect.yMax() - 3));
    };
    for (const Shot::Slot& slot : shot.slots) {
        ASSERT_GT(slot.rect.width, 10.0f) << slot.label;
        int darker = 0;
        EXPECT_GT(whiteIn(slot, 0.04f, 0.28f, &darker), 40) << slot.label << ": no label drawn on the band";
        EXPECT_GT(darker, 0) << slot.label << ": the label covers its whole band";
        // The icon: pixels of other colours than the card's own, above the band.
        const engine::Color32 card = corner(slot);
        int icon = 0;
        for (int y = static_cast<int>(slot.rect.y + slot.rect.height * 0.4f); y < static_cast<int>(slot.rect.y + slot.rect.height * 0.9f); ++y)
            for (int x = static_cast<int>(slot.rect.x); x < static_cast<int>(slot.rect.xMax()); ++x) {
                const engine::Color32 c = shot.withUi.GetPixel(x, y);
                if (std::abs(c.r - card.r) + std::abs(c.g - card.g) + std::abs(c.b - card.b) > 90) ++icon;
            }
        EXPECT_GT(icon, 200) << slot.label << ": no icon drawn above the label";
    }
    // The bomber's card takes its spell's orange; the basic pawns' card the panel's dark blue.
    EXPECT_GT(corner(shot.slots[0]).r, corner(shot.slots[0]).b + 40);
    EXPECT_GT(corner(shot.slots[1]).b, corner(shot.slots[1]).r);
    EXPECT_LT(corner(shot.slots[1]).r, 90);
    // Outside the slots the scene shows through: the sky at the top corner is the sky.
    const engine::Color32 sky = shot.withUi.GetPixel(0, kHeight - 1);
    EXPECT_GT(sky.b, 150);
}

}  // namespace

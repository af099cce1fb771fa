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
#include "engine/render/Texture.h"
#include "level/ZBGameManager.h"
#include "level/ZBHeadlessRun.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "player/ZBPawnCounter.h"
#include "support/GlTestContext.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// A pixel differs when a channel moves by more than this; the picture matches while under
// kMaxDifferingShare of its pixels differ (llvmpipe is exact run to run; this leaves room for
// another Mesa's rounding).
constexpr int kChannelThreshold = 24;
constexpr double kMaxDifferingShare = 0.01;

struct Shot {
    engine::Texture2D image;
    std::vector<engine::Vector3> pawns;  // where each live pawn's body is, in the picture's pixels
    engine::Vector3 goal;
};

class LevelDraw : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        context_ = engine::test::GlTestContext::Create(kWidth, kHeight, why);
        if (!context_) GTEST_SKIP() << "no OpenGL context: " << why;
        device_ = engine::GLRenderDevice::Create(why);
        ASSERT_TRUE(device_) << why;
        engine::Graphics::SetDevice(device_.get());
    }
    void TearDown() override {
        engine::Application::SetFrameObserver(nullptr);
        engine::Application::End();
        engine::Graphics::SetDevice(nullptr);
    }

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
            engine::Graphics::RenderCamera(*camera);
            camera->targetTexture = nullptr;
            shot.image.width = target.contents().width;
            shot.image.height = target.contents().height;
            shot.image.pixels = target.contents().pixels;
            auto toPicture = [&](const engine::Vector3& world) {
                const engine::Vector3 p = camera->WorldToScreenPoint(world);
                return engine::Vector3(p.x * kWidth / engine::Screen::width(), p.y * kHeight / engine::Screen::height(), p.z);
            };
            if (const ZBPawnManager* pawns = ZBPawnManager::Instance())
                for (const auto& ref : pawns->pawns)
                    if (const ZBPawn* pawn = ref.Get(); pawn && pawn->gameObject()->activeInHierarchy())
                        shot.pawns.push_back(toPicture(pawn->transform()->position()));
            if (const ZBPawnCounter* goal = engine::SceneManager::FindObjectOfType<ZBPawnCounter>())
                shot.goal = toPicture(goal->transform()->position());
        });
        ZBPlayReport report;
        std::string error;
        EXPECT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    }

    std::unique_ptr<engine::test::GlTestContext> context_;
    std::unique_ptr<engine::GLRenderDevice> device_;
};

engine::Color At(const engine::Texture2D& image, const engine::Vector3& p) {
    const int x = std::clamp(static_cast<int>(p.x), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, image.height - 1);
    const engine::Color32 c = image.GetPixel(x, y);
    return engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
}

// The hue of a colour without its brightness, so a lit and a shaded side compare alike.
engine::Vector3 Chroma(const engine::Color& c) {
    const float sum = std::max(c.r + c.g + c.b, 1e-3f);
    return engine::Vector3(c.r / sum, c.g / sum, c.b / sum);
}

float ChromaDistance(const engine::Color& a, const engine::Color& b) {
    return (Chroma(a) - Chroma(b)).magnitude();
}

engine::Color MaterialColor(const char* name) {
    const engine::Material* m = engine::Resources::Load<engine::Material>(name);
    return m ? m->color() : engine::Color::white;
}

// Which of the named colours a pixel is nearest to, by hue.
std::string Nearest(const engine::Color& pixel, const std::vector<std::pair<std::string, engine::Color>>& palette) {
    std::string best;
    float bestDistance = 1e9f;
    for (const auto& [name, color] : palette)
        if (const float d = ChromaDistance(pixel, color); d < bestDistance) bestDistance = d, best = name;
    return best;
}

TEST_F(LevelDraw, Tutorial1MatchesItsPictureAndShowsPawnsGoalAndBoard) {
    Shot shot;
    Play("Tutorial1", 10.0f, shot);
    ASSERT_EQ(shot.image.width, kWidth);
    ASSERT_EQ(shot.image.height, kHeight);

    const std::string reference = std::string(ZB_FIXTURES_DIR) + "/render/Tutorial1_10s.png";
    const std::string written = (std::filesystem::temp_directory_path() / "Tutorial1_10s.png").string();
    std::string error;
    ASSERT_TRUE(shot.image.WritePng(written, error)) << error;
    if (std::getenv("ZB_UPDATE_PICTURES")) {
        ASSERT_TRUE(shot.image.WritePng(reference, error)) << error;
    }
    std::unique_ptr<engine::Texture2D> expected = engine::Texture2D::LoadPng(reference, error);
    ASSERT_TRUE(expected) << error << " (run with ZB_UPDATE_PICTURES=1 to write it; this run's picture is " << written
                          << ")";
    ASSERT_EQ(expected->width, kWidth);
    ASSERT_EQ(expected->height, kHeight);
    int differing = 0;
    for (size_t i = 0; i < expected->pixels.size(); ++i) {
        const engine::Color32 a = expected->pixels[i], b = shot.image.pixels[i];
        if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > kChannelThreshold) ++differing;
    }
    EXPECT_LT(differing, kMaxDifferingShare * static_cast<double>(expected->pixels.size()))
        << differing << " pixels differ from " << reference << "; this run's picture is " << written;

    const engine::Color background = engine::Camera::main() ? engine::Camera::main()->backgroundColor : engine::Color();
    const std::vector<std::pair<std::string, engine::Color>> palette = {
        {"pawn", MaterialColor("Materials/Pawns/Basic")},   {"grass", MaterialColor("Materials/Tiles/Grass")},
        {"dirt", MaterialColor("Materials/Tiles/Dirt")},    {"goal", MaterialColor("Materials/Goal")},
        {"background", background},
    };
    // Every pawn in view shows its own colour at its body's point.
    ASSERT_FALSE(shot.pawns.empty()) << "no pawn on the board at 10 s";
    int inView = 0;
    for (const engine::Vector3& p : shot.pawns) {
        if (p.z <= 0.0f || p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= kHeight) continue;
        ++inView;
        EXPECT_EQ(Nearest(At(shot.image, p), palette), "pawn") << "at pixel " << p.x << ", " << p.y;
    }
    EXPECT_GT(inView, 0);
    EXPECT_EQ(Nearest(At(shot.image, shot.goal), palette), "goal") << "at pixel " << shot.goal.x << ", " << shot.goal.y;

    // The board fills a good part of the screen, and the sky the rest.
    int board = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4)
            if (Nearest(At(shot.image, engine::Vector3(x, y, 0)), palette) != "background") ++board;
    const double share = board / double((kWidth / 4) * (kHeight / 4));
    EXPECT_GT(share, 0.15);
    EXPECT_LT(share, 0.95);
}

}  // namespace

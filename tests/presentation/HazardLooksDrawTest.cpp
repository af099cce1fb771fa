// The level objects' hazards drawn through the OpenGL device in their bundled levels, played from
// their scripts: each look covers its object in its own colour and goes when its object is
// hidden (skipped, saying why, only when no OpenGL context can be made); and a closed hole's lid.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "application/ZBHeadlessRun.h"
#include "board/ZBTileGroup.h"
#include "engine/render/Renderer.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBSnowBall.h"
#include "level_objects/ZBSpookInstant.h"
#include "presentation/ZBClosedGapLook.h"
#include "support/GlDrawRig.h"

namespace hazard_looks_draw_test {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Case {
    const char* level;
    float seconds;  // a moment the object is in the camera's view
    std::function<engine::GameObject*()> find;
    engine::Vector3 spot;  // where to look, from the object's position
    std::function<bool(const engine::Color32&)> looksRight;
    const char* colour;
};

template <class T>
engine::GameObject* ObjectOf() {
    T* t = engine::SceneManager::FindObjectOfType<T>();
    return t ? t->gameObject() : nullptr;
}

// The drawn object of that name (names are unique among a level's looks).
std::function<engine::GameObject*()> Named(const char* name) {
    return [name]() -> engine::GameObject* {
        std::vector<engine::Renderer*> all;
        engine::SceneManager::FindObjectsOfType(all);
        for (engine::Renderer* r : all)
            if (r->gameObject()->name == name) return r->gameObject();
        return nullptr;
    };
}

std::string Rgb(const engine::Color32& c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

class HazardLooksDraw : public engine::test::GlDrawTest<kWidth, kHeight, ::testing::TestWithParam<Case>> {
protected:

    // The main camera's picture of this frame.
    void Draw(engine::Texture2D& into) const { rig_.DrawMainCamera(into); }

};

TEST_P(HazardLooksDraw, TheLookCoversItsObjectAndHidesWithIt) {
    const Case& c = GetParam();
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = c.level;
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/" + c.level + ".txt";
    settings.seconds = c.seconds + 0.5f;
    int frame = -1;
    const int wanted = static_cast<int>(c.seconds / settings.frameTime);
    bool looked = false;
    settings.onRoundSetUp = [&frame] { frame = 0; };
    engine::Application::SetFrameObserver([&] {
        if (frame < 0 || frame++ != wanted || !engine::Camera::main()) return;
        looked = true;
        engine::GameObject* object = c.find();
        ASSERT_TRUE(object && object->activeInHierarchy()) << c.level << ": no object to look at";
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(object->transform()->position() + c.spot);
        ASSERT_GT(s.z, 0.0f);
        const int x = std::clamp(static_cast<int>(s.x * kWidth / engine::Screen::width()), 0, kWidth - 1);
        const int y = std::clamp(static_cast<int>(s.y * kHeight / engine::Screen::height()), 0, kHeight - 1);
        engine::Texture2D shown, hidden;
        Draw(shown);
        object->SetActive(false);
        Draw(hidden);
        object->SetActive(true);
        const engine::Color32 a = shown.GetPixel(x, y), b = hidden.GetPixel(x, y);
        const std::string kept =
            (std::filesystem::temp_directory_path() / (std::string(c.level) + "_look.png")).string();
        std::string error;
        shown.WritePng(kept, error);
        EXPECT_TRUE(c.looksRight(a)) << c.level << ": " << Rgb(a) << " at " << x << ", " << y << " is not " << c.colour
                                     << " (" << kept << ")";
        EXPECT_FALSE(c.looksRight(b)) << c.level << ": still " << Rgb(b) << " with the object hidden";
    });
    ZBPlayReport report;
    std::string error;
    EXPECT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    EXPECT_TRUE(looked) << c.level << ": the moment to look at never came";
}

bool Snow(const engine::Color32& c) { return c.r > 190 && c.g > 190 && c.b > 200; }
// Lit or in its shade: violet over the green board and the blue sky.
bool PaleViolet(const engine::Color32& c) { return c.b > c.g + 15 && c.r > c.g && c.b > 90; }
// The cannon's iron: dark and a little blue, where the dirt of the board's sides is warm.
bool Iron(const engine::Color32& c) { return c.r < 110 && c.g < 110 && c.b < 130 && c.b >= c.r && c.b >= c.g; }
// The fan's blades: yellow, where the board is green and the sky blue.
bool Yellow(const engine::Color32& c) { return c.r > 150 && c.g > 120 && c.b < c.g - 40; }
// The wind's pale stream over the grass: bluer than the grass alone.
bool WindOverGrass(const engine::Color32& c) { return c.g > 150 && c.b > 170; }

INSTANTIATE_TEST_SUITE_P(
    Levels, HazardLooksDraw,
    // Off the ball's centre, where a flat marker through it would not show either.
    ::testing::Values(Case{"Temperature", 10.0f, ObjectOf<ZBSnowBall>, {0.35f, 0.35f, 0.35f}, Snow, "snow white"},
                      Case{"Spooks", 3.0f, ObjectOf<ZBSpookInstant>, {}, PaleViolet, "pale violet"},
                      // The barrel's breech (the cannon faces -z): a ball just fired sits in the muzzle.
                      Case{"Cannons", 3.0f, ObjectOf<ZBCannon2>, {0.0f, 0.45f, 0.9f}, Iron, "iron grey"},
                      // A blade's middle, and the stream over the pocket's near cell, clear of the pawns.
                      Case{"FanPush", 8.0f, Named("Blades"), {0.0f, 0.0f, 0.0f}, Yellow, "blade yellow"},
                      Case{"FanPush", 8.0f, Named("WindStream"), {0.0f, 0.0f, 4.5f}, WindOverGrass, "wind over grass"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        return std::string(info.param.level) + "_" + std::to_string(info.index);
    });

// Headless: the lid over the button's hole is drawn exactly in the frames the hole is shut, open
// before the brute stands on the button.
TEST(ClosedGapLook, ShowsTheLidExactlyWhileTheHoleIsShut) {
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = "TrapButton";
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/TrapButton.txt";
    settings.seconds = 30.0f;
    int open = 0, shut = 0, wrong = 0;
    engine::Application::SetFrameObserver([&] {
        const ZBClosedGapLook* lid = engine::SceneManager::FindObjectOfType<ZBClosedGapLook>();
        const ZBTileGroup* gap = lid ? lid->gap.Get() : nullptr;
        const engine::Renderer* look = lid ? lid->look.Get() : nullptr;
        if (!gap || !look) return;
        const bool solid = gap->GapBlockSolid();
        (solid ? shut : open)++;
        if (look->enabled() != solid) ++wrong;
    });
    ZBPlayReport report;
    std::string error;
    EXPECT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    engine::Application::SetFrameObserver(nullptr);
    engine::Application::End();
    EXPECT_GT(open, 0);
    EXPECT_GT(shut, 0);
    EXPECT_EQ(wrong, 0) << "frames where the lid's look disagreed with the hole";
}

}  // namespace

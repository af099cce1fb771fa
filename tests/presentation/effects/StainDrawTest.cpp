// A squash stain drawn through the OpenGL device in a bundled level (skipped, saying why, only
// when no OpenGL context can be made): the stain's dark red lies on the tile and goes with it,
// and its splat shows one frame of its sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "board/ZBTileGroup.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "application/ZBHeadlessRun.h"
#include "presentation/effects/WorldStainsVFXManager.h"
#include "support/GlDrawRig.h"

namespace stain_draw_test {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

bool BloodRed(const engine::Color32& c) { return c.r > 60 && c.r > c.g * 2 && c.r > c.b * 2; }

class StainDraw : public engine::test::GlDrawTest<kWidth, kHeight> {
protected:
};

TEST_F(StainDraw, ASquashStainShowsOnTheBoard) {
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = "Tutorial1";
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/Tutorial1.txt";
    settings.seconds = 1.5f;
    int frame = -1;
    bool looked = false;
    settings.onRoundSetUp = [&frame] { frame = 0; };
    engine::Application::SetFrameObserver([&] {
        if (frame < 0 || frame++ != 20 || !engine::Camera::main()) return;
        looked = true;
        WorldStainsVFXManager* stains = WorldStainsVFXManager::Instance();
        ASSERT_NE(stains, nullptr) << "the level carries no stain manager";
        std::vector<ZBTileGroup*> tiles;
        engine::SceneManager::FindObjectsOfType(tiles);
        ASSERT_FALSE(tiles.empty());
        // The board's last tile, away from the spawner's first pawns.
        const engine::Vector3 top = tiles.back()->GetTileTop();
        engine::Transform* stain = stains->GetAndSetVFXOnFloor(WorldStainType::squashedFace, ZBPawnType::PawnBasic,
                                                               top + engine::Vector3::up * 0.3f,
                                                               engine::Vector3::right, true);
        ASSERT_NE(stain, nullptr) << "no ground found under the tile's top";
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(stain->position());
        const int x = std::clamp(static_cast<int>(s.x * kWidth / engine::Screen::width()), 0, kWidth - 1);
        const int y = std::clamp(static_cast<int>(s.y * kHeight / engine::Screen::height()), 0, kHeight - 1);
        engine::Texture2D shown, splatOnly, hidden;
        rig_.DrawMainCamera(shown);
        // The splat's sheet alone: its first frame is a blob on the stain's centre, where a whole
        // sheet of frames would leave the gap between its cells.
        engine::Transform* pool = stain->Find("Pool");
        ASSERT_NE(pool, nullptr);
        pool->gameObject()->SetActive(false);
        rig_.DrawMainCamera(splatOnly);
        pool->gameObject()->SetActive(true);
        stain->gameObject()->SetActive(false);
        rig_.DrawMainCamera(hidden);
        const std::string kept = (std::filesystem::temp_directory_path() / "stain_look.png").string();
        std::string error;
        shown.WritePng(kept, error);
        const engine::Color32 a = shown.GetPixel(x, y), b = hidden.GetPixel(x, y);
        EXPECT_TRUE(BloodRed(a)) << int(a.r) << " " << int(a.g) << " " << int(a.b) << " at " << x << ", " << y
                                 << " (" << kept << ")";
        EXPECT_FALSE(BloodRed(b)) << "still red with the stain hidden";
        const engine::Color32 splat = splatOnly.GetPixel(x, y);
        EXPECT_TRUE(BloodRed(splat)) << "the splat's first frame: " << int(splat.r) << " " << int(splat.g) << " "
                                     << int(splat.b);
    });
    ZBPlayReport report;
    std::string error;
    EXPECT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    EXPECT_TRUE(looked) << "the moment to look at never came";
}

}  // namespace

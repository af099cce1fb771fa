// Where the HUD's texts sit in a level's first seconds: none hides another, and the hint to
// begin hides no cell of the board.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "application/ZBHeadlessRun.h"
#include "board/ZBTileGroup.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBDialogSkinHandler.h"
#include "events/ZBDialogView.h"
#include "level_ui/ZBHudClearSpot.h"
#include "level_ui/ZBUIGameplay.h"
#include "support/LevelFixture.h"

namespace {

std::string Show(const engine::Rect& r) {
    std::ostringstream s;
    s << r.xMin() << ".." << r.xMax() << " x " << r.yMin() << ".." << r.yMax();
    return s.str();
}

const engine::ui::RectTransform* RectOf(const engine::GameObject* go) {
    return go && go->activeInHierarchy() ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// The box of the dialog line on screen: the shown skin's bubble.
bool DialogBox(engine::Rect& out) {
    const ZBDialogPlayer* player = ZBDialogPlayer::Instance();
    const ZBDialogView* view = player && player->isPlayingDialog ? player->view.Get() : nullptr;
    if (!view) return false;
    for (const auto& ref : view->textSkinsList) {
        const ZBDialogSkinHandler* skin = ref.Get();
        const engine::ui::RectTransform* bubble = skin ? skin->textBubbleRTransform.Get() : nullptr;
        if (const auto* shown = bubble ? RectOf(bubble->gameObject()) : nullptr) {
            out = shown->screenRect();
            return out.width > 0.0f;
        }
    }
    return false;
}

class HudPlacement : public zbtest::LevelFixture, public ::testing::WithParamInterface<const char*> {};

// Untouched, so the round waits for its first tap: the intro lines and the hint to begin show.
TEST_P(HudPlacement, TheIntroTheStarBarAndTheHintHideNeitherEachOtherNorTheBoard) {
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = GetParam();
    settings.seconds = 5.0f;
    std::vector<ZBTileGroup*> cells;
    std::vector<engine::Rect> cellRects;
    int introFrames = 0, hintFrames = 0;
    std::string overlap, hidden;  // the first frame of each fault
    settings.afterStep = [&] {
        const ZBUIGameplay* hud = ZBUIGameplay::Instance();
        const engine::Camera* cam = engine::Camera::main();
        if (!hud || !cam) return;
        engine::Rect intro;
        const bool hasIntro = DialogBox(intro);
        const engine::ui::Text* goals = hud->starGoalsText.Get();
        const engine::Transform* bar = goals ? goals->transform()->parent() : nullptr;
        if (const auto* starBar = bar ? RectOf(bar->gameObject()) : nullptr; starBar && hasIntro) {
            ++introFrames;
            if (overlap.empty() && intro.Overlaps(starBar->screenRect()))
                overlap = "the intro " + Show(intro) + " and the star bar " + Show(starBar->screenRect());
        }
        const engine::ui::Text* hint = hud->txtTapToBegin.Get();
        if (const auto* shown = hint ? RectOf(hint->gameObject()) : nullptr) {
            ++hintFrames;
            if (cells.empty()) engine::SceneManager::FindObjectsOfType(cells);
            ZBHudClearSpot::CellRects(*cam, cells, cellRects);
            for (const engine::Rect& cell : cellRects)
                if (hidden.empty() && cell.Overlaps(shown->screenRect()))
                    hidden = "the hint " + Show(shown->screenRect()) + " over a cell " + Show(cell);
        }
    };
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    engine::Application::End();
    EXPECT_GT(introFrames + hintFrames, 0) << "neither the intro nor the hint showed";
    EXPECT_EQ(overlap, "") << GetParam();
    EXPECT_EQ(hidden, "") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Levels, HudPlacement,
                         ::testing::Values("Tutorial1", "Tutorial3", "HintPath", "FanPush", "GuardZone", "HoldPlate",
                                           "Cannons", "SpellTiming", "Harpies", "PowderKeg"));

// The clear spot: the nearest grid spot that overlaps nothing, the next size when the first fits
// nowhere, and nothing when no size fits.
TEST(HudClearSpot, FindsTheNearestSpotClearOfTheBlocks) {
    const engine::Rect bounds(0, 0, 100, 100);
    const engine::Rect lane(40, 0, 20, 100);  // a lane up the middle
    const engine::Vector2 wide[] = {{90, 10}}, both[] = {{90, 10}, {30, 10}};
    engine::Rect out;
    EXPECT_FALSE(ZBHudClearSpot::Find({50, 50}, wide, bounds, {&lane, 1}, 5, out));
    ASSERT_TRUE(ZBHudClearSpot::Find({50, 50}, both, bounds, {&lane, 1}, 5, out));
    EXPECT_EQ(out.width, 30.0f);
    EXPECT_FALSE(out.Overlaps(lane));
    EXPECT_LE(out.xMax(), 40.0f);
    EXPECT_EQ(out.center().y, 50.0f);  // moved sideways only
    const engine::Rect top(0, 40, 100, 60);  // everything above 40 is taken
    ASSERT_TRUE(ZBHudClearSpot::Find({50, 80}, wide, bounds, {&top, 1}, 5, out));
    EXPECT_LE(out.yMax(), 40.0f);
    EXPECT_GE(out.yMax(), 35.0f);  // as near as the grid allows
    EXPECT_TRUE(ZBHudClearSpot::Find({50, 50}, wide, bounds, {}, 5, out));
    EXPECT_EQ(out, engine::Rect(5, 45, 90, 10));
}

}  // namespace

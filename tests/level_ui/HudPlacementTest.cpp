// Where the HUD's texts and the boon button sit in a level's first seconds: none hides another,
// the board's cells and objects, or the spell bar's cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "application/ZBHeadlessRun.h"
#include "board/ZBTileGroup.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBDialogSkinHandler.h"
#include "events/ZBDialogView.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBHudClearSpot.h"
#include "level_ui/ZBHudLayout.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_ui/ZBUIEnergyBar.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "menus/ZBUIButton.h"
#include "pawns/ZBPawn.h"
#include "presentation/camera/ZBCameraController.h"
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

// The screen rectangles of what the player must see: the board's cells and objects as the level
// camera shows them, and the spell bar's cards.
struct Play {
    std::vector<ZBTileGroup*> cells;
    std::vector<const engine::MeshRenderer*> meshes;
    std::vector<engine::Rect> board, cards, scratch;

    void Gather(const ZBUIGameplay& hud, const engine::Camera& cam) {
        if (cells.empty()) {
            engine::SceneManager::FindObjectsOfType(cells);
            std::vector<engine::MeshRenderer*> found;
            engine::SceneManager::FindObjectsOfType(found);
            for (const engine::MeshRenderer* m : found)
                if (!m->GetComponentInParent<ZBPawn>(true)) meshes.push_back(m);
        }
        ZBHudClearSpot::CellRects(cam, cells, board);
        ZBHudClearSpot::ObjectRects(cam, meshes, scratch);
        board.insert(board.end(), scratch.begin(), scratch.end());
        cards.clear();
        if (const ZBUISpellsCreation* bar = hud.SpellsSelector.Get())
            for (int i = 0; i < bar->transform()->childCount(); ++i)
                if (const auto* r = RectOf(bar->transform()->GetChild(i)->gameObject())) cards.push_back(r->screenRect());
    }
    // What the box hides, or "".
    std::string Hidden(const std::string& what, const engine::Rect& box) const {
        for (const engine::Rect& r : board)
            if (box.Overlaps(r)) return what + " " + Show(box) + " over the board at " + Show(r);
        for (const engine::Rect& r : cards)
            if (box.Overlaps(r)) return what + " " + Show(box) + " over a card at " + Show(r);
        return "";
    }
};

struct PlacementCase {
    const char* level;
    bool scripted;  // plays its recorded script (a tutorial's lines show as it goes), else untouched
    float seconds;
};

class HudPlacement : public zbtest::LevelFixture, public ::testing::WithParamInterface<PlacementCase> {};
class HudLayoutFinish : public zbtest::LevelFixture {};

// Untouched, a round waits for its first tap: the intro lines and the hint to begin show. A fault
// counts when it holds for a tenth of a second: a line is placed the frame after it shows.
TEST_P(HudPlacement, TheDialogTheStarBarTheHintAndTheBoonButtonHideNeitherEachOtherNorPlayNorTheCards) {
    const PlacementCase& c = GetParam();
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = c.level;
    if (c.scripted) settings.inputScript = std::string(ZB_DATA_DIR) + "/input/" + c.level + ".txt";
    settings.seconds = c.seconds;
    Play play;
    int introFrames = 0, hintFrames = 0, boonFrames = 0, held = 0;
    std::string fault, last;  // the first lasting fault, and this step's
    settings.afterStep = [&] {
        const ZBUIGameplay* hud = ZBUIGameplay::Instance();
        const engine::Camera* cam = engine::Camera::main();
        if (!hud || !cam || !fault.empty()) return;
        play.Gather(*hud, *cam);
        std::string now;
        // The pawns land round the spawner while the boons are offered, before the run.
        engine::Rect boon;
        const ZBUIBoonSelection* boons = hud->BoonSelector.Get();
        const ZBUIButton* open = boons ? boons->btnShowBoons.Get() : nullptr;
        if (const auto* shown = open ? RectOf(open->gameObject()) : nullptr) {
            ++boonFrames;
            boon = shown->screenRect();
            now = play.Hidden("the boon button", boon);
        }
        engine::Rect intro;
        const bool hasIntro = DialogBox(intro);
        if (hasIntro) {
            ++introFrames;
            if (now.empty() && boonFrames > 0 && intro.Overlaps(boon))
                now = "the dialog " + Show(intro) + " and the boon button " + Show(boon);
            if (now.empty()) now = play.Hidden("the dialog", intro);
        }
        const engine::ui::Text* goals = hud->starGoalsText.Get();
        const engine::Transform* bar = goals ? goals->transform()->parent() : nullptr;
        if (const auto* starBar = bar ? RectOf(bar->gameObject()) : nullptr; starBar && now.empty()) {
            if (hasIntro && intro.Overlaps(starBar->screenRect()))
                now = "the dialog " + Show(intro) + " and the star bar " + Show(starBar->screenRect());
            else
                now = play.Hidden("the star bar", starBar->screenRect());
        }
        const engine::ui::Text* hint = hud->txtTapToBegin.Get();
        if (const auto* shown = hint ? RectOf(hint->gameObject()) : nullptr; shown && now.empty()) {
            ++hintFrames;
            now = play.Hidden("the hint", shown->screenRect());
        }
        held = !now.empty() && now.substr(0, 12) == last.substr(0, 12) ? held + 1 : 0;
        last = now;
        if (held >= 5) fault = now;
    };
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    engine::Application::End();
    EXPECT_GT(introFrames + hintFrames, 0) << "neither a dialog nor the hint showed";
    EXPECT_EQ(fault, "") << c.level;
}

INSTANTIATE_TEST_SUITE_P(Levels, HudPlacement,
                         ::testing::Values(PlacementCase{"Tutorial1", false, 5}, PlacementCase{"Tutorial1", true, 4},
                                           PlacementCase{"Tutorial2", false, 5}, PlacementCase{"Tutorial2", true, 4},
                                           PlacementCase{"Tutorial3", true, 4}, PlacementCase{"BomberWall", false, 5},
                                           PlacementCase{"CrackedFloor", false, 5},
                                           PlacementCase{"HintPath", false, 5}, PlacementCase{"HintPath", true, 3.3f},
                                           PlacementCase{"FanPush", false, 5}, PlacementCase{"GuardZone", false, 5},
                                           PlacementCase{"HoldPlate", false, 5}, PlacementCase{"Cannons", false, 5},
                                           PlacementCase{"SpellTiming", false, 5}, PlacementCase{"Harpies", false, 5},
                                           PlacementCase{"PowderKeg", false, 5}),
                         [](const auto& info) {
                             return std::string(info.param.level) + (info.param.scripted ? "Scripted" : "Untouched");
                         });

// Once a goal is met the round plays on, and the finish button shows beside the spell bar: the
// cards under it could no longer be tapped.
TEST_F(HudLayoutFinish, TheFinishButtonLeavesTheSpellCardsFree) {
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = "Tutorial1";
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/Tutorial1.txt";
    Play play;
    int shownFrames = 0;
    std::string fault;
    settings.afterStep = [&] {
        const ZBUIGameplay* hud = ZBUIGameplay::Instance();
        const engine::Camera* cam = engine::Camera::main();
        const engine::ui::Button* finish = hud ? hud->buttonEndGame.Get() : nullptr;
        const auto* shown = finish ? RectOf(finish->gameObject()) : nullptr;
        if (!shown || !cam || !fault.empty()) return;
        ++shownFrames;
        play.Gather(*hud, *cam);
        for (const engine::Rect& card : play.cards)
            if (shown->screenRect().Overlaps(card))
                fault = "the finish button " + Show(shown->screenRect()) + " over a card at " + Show(card);
    };
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    engine::Application::End();
    EXPECT_GT(shownFrames, 0) << "the finish button never showed";
    EXPECT_FALSE(play.cards.empty());
    EXPECT_EQ(fault, "");
}

// The layout keeps each board object's box until it or the camera moves: its board, gathered
// every step of plays where the camera follows the pawns and the board's objects move, is the
// board worked out afresh, rectangle for rectangle.
class HudLayoutBoard : public zbtest::LevelFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(HudLayoutBoard, KeptBoxesAreTheBoardWorkedOutAfresh) {
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = GetParam();
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/" + GetParam() + ".txt";
    settings.seconds = 8;
    ZBHudLayout layout;
    // Held by handle: a board object may go during the play.
    std::vector<engine::Ref<ZBTileGroup>> cellRefs;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRefs;
    std::vector<ZBTileGroup*> cells;
    std::vector<const engine::MeshRenderer*> meshes;
    std::vector<engine::Rect> board, objects, before;
    int compared = 0, changed = 0;
    std::string fault;
    auto same = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    settings.afterStep = [&] {
        ZBUIGameplay* hud = ZBUIGameplay::Instance();
        const ZBGameManager* gm = hud ? hud->gameManager.Get() : nullptr;
        const ZBCameraController* rig = gm ? gm->gameCamera.Get() : nullptr;
        const engine::Camera* cam = rig ? rig->cam.Get() : nullptr;
        if (!cam || !fault.empty() || !layout.GatherBlocked(*hud)) return;
        if (compared == 0) {
            std::vector<ZBTileGroup*> allCells;
            std::vector<engine::MeshRenderer*> allMeshes;
            engine::SceneManager::FindObjectsOfType(allCells);
            engine::SceneManager::FindObjectsOfType(allMeshes);
            cellRefs.assign(allCells.begin(), allCells.end());
            for (engine::MeshRenderer* m : allMeshes)
                if (!m->GetComponentInParent<ZBPawn>(true)) meshRefs.emplace_back(m);
        }
        cells.clear();
        for (const auto& c : cellRefs)
            if (ZBTileGroup* cell = c.Get()) cells.push_back(cell);
        meshes.clear();
        for (const auto& m : meshRefs)
            if (const engine::MeshRenderer* mesh = m.Get()) meshes.push_back(mesh);
        ZBHudClearSpot::CellRects(*cam, cells, board);
        ZBHudClearSpot::ObjectRects(*cam, meshes, objects);
        board.insert(board.end(), objects.begin(), objects.end());
        const std::span<const engine::Rect> kept = layout.boardRects();
        ++compared;
        if (!std::equal(kept.begin(), kept.end(), board.begin(), board.end(), same))
            fault = "step " + std::to_string(gm->ticks) + ": " + std::to_string(kept.size()) + " kept boxes, " +
                    std::to_string(board.size()) + " afresh";
        if (!std::equal(before.begin(), before.end(), board.begin(), board.end(), same)) ++changed;
        before = board;
    };
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    engine::Application::End();
    EXPECT_GT(compared, 100);
    EXPECT_GT(changed, 10) << "the board never moved on screen";
    EXPECT_EQ(fault, "");
}

INSTANTIATE_TEST_SUITE_P(Levels, HudLayoutBoard, ::testing::Values("Tutorial1", "RollingStone"),
                         [](const auto& info) { return std::string(info.param); });

// A play that nothing shows lays the HUD out only before a frame that may bring a tap: every
// tap meets the boxes where a shown play, laid out every frame, has them.
class HudLayoutUnseen : public zbtest::LevelFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(HudLayoutUnseen, EveryTapMeetsTheBoxesOfAShownPlay) {
    auto boxesAtTaps = [&](bool presented, std::vector<std::string>& out) {
        ZBHeadlessRun::PlaySettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.level = GetParam();
        settings.inputScript = std::string(ZB_DATA_DIR) + "/input/" + GetParam() + ".txt";
        settings.presented = presented;
        // Inside the step, after the frame's pointer pass: what the tap met.
        settings.afterStep = [&] {
            const ZBUIGameplay* hud = ZBUIGameplay::Instance();
            if (!hud || engine::Input::touchCount() == 0) return;
            std::string boxes;
            auto add = [&](const char* what, const engine::GameObject* go) {
                if (const auto* r = RectOf(go)) boxes += std::string(what) + " " + Show(r->screenRect()) + "; ";
            };
            const ZBUIBoonSelection* boons = hud->BoonSelector.Get();
            const ZBUIButton* open = boons ? boons->btnShowBoons.Get() : nullptr;
            add("boons", open ? open->gameObject() : nullptr);
            add("energy", hud->energyBar ? hud->energyBar->gameObject() : nullptr);
            const engine::ui::Text* goals = hud->starGoalsText.Get();
            add("stars", goals ? goals->transform()->parent()->gameObject() : nullptr);
            add("hint", hud->txtTapToBegin ? hud->txtTapToBegin->gameObject() : nullptr);
            if (engine::Rect dialog; DialogBox(dialog)) boxes += "dialog " + Show(dialog);
            out.push_back(boxes);
        };
        ZBPlayReport report;
        std::string error;
        ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
        engine::Application::End();
    };
    std::vector<std::string> shown, unseen;
    ASSERT_NO_FATAL_FAILURE(boxesAtTaps(true, shown));
    ASSERT_NO_FATAL_FAILURE(boxesAtTaps(false, unseen));
    ASSERT_GE(shown.size(), 2u) << "no tap met the HUD";
    EXPECT_EQ(unseen, shown);
}

INSTANTIATE_TEST_SUITE_P(Levels, HudLayoutUnseen,
                         ::testing::Values("Tutorial1", "Tutorial3", "HintPath", "SpellTiming", "Temperature"),
                         [](const auto& info) { return std::string(info.param); });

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
    // Answers are kept between frames: a question asked again after others, and one that differs
    // only by a blocked rectangle's place, each get their own answer.
    for (int again = 0; again < 10; ++again) {
        ASSERT_TRUE(ZBHudClearSpot::Find({50, 50}, both, bounds, {&lane, 1}, 5, out));
        EXPECT_LE(out.xMax(), 40.0f);
        const engine::Rect laneMoved(10, 0, 20, 100);
        ASSERT_TRUE(ZBHudClearSpot::Find({50, 50}, both, bounds, {&laneMoved, 1}, 5, out));
        EXPECT_EQ(out, engine::Rect(35, 45, 30, 10));  // the narrow box, at the wanted centre
    }
}

// The search walks each row out from the centre and jumps over blocks; its answer must be the
// one a plain scan of every spot in order gives, spot for spot: boards of many blocks, centres
// inside, on the edge of and outside the bounds (the clamp repeats spots), steps that do not
// divide the sizes.
TEST(HudClearSpot, AnswersAsAScanOfEverySpot) {
    auto scan = [](const engine::Vector2& centre, std::span<const engine::Vector2> sizes, const engine::Rect& bounds,
                   std::span<const engine::Rect> blocked, float step, engine::Rect& out) {
        for (const engine::Vector2& size : sizes) {
            if (size.x > bounds.width || size.y > bounds.height) continue;
            const float loX = bounds.xMin() + size.x / 2.0f, hiX = bounds.xMax() - size.x / 2.0f;
            const float loY = bounds.yMin() + size.y / 2.0f, hiY = bounds.yMax() - size.y / 2.0f;
            const float cx = std::clamp(centre.x, loX, hiX), cy = std::clamp(centre.y, loY, hiY);
            const int nx = static_cast<int>(std::max(cx - loX, hiX - cx) / step) + 1;
            const int ny = static_cast<int>(std::max(cy - loY, hiY - cy) / step) + 1;
            bool found = false;
            float best = 0.0f;
            for (int j = -ny; j <= ny; ++j)
                for (int i = -nx; i <= nx; ++i) {
                    const float x = std::clamp(cx + static_cast<float>(i) * step, loX, hiX);
                    const float y = std::clamp(cy + static_cast<float>(j) * step, loY, hiY);
                    const float d = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
                    if (found && d >= best) continue;
                    const engine::Rect r(x - size.x / 2.0f, y - size.y / 2.0f, size.x, size.y);
                    if (std::any_of(blocked.begin(), blocked.end(), [&r](const engine::Rect& b) { return b.Overlaps(r); }))
                        continue;
                    found = true, best = d, out = r;
                }
            if (found) return true;
        }
        return false;
    };
    uint32_t seed = 12345u;
    bool whole = false;  // whole pixels: spots the same distance either side of the centre
    auto next = [&seed, &whole](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        const float v = lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        return whole ? std::round(v) : v;
    };
    const engine::Rect bounds(0, 130.5f, 1080, 1600);
    int differ = 0, found = 0;
    for (int round = 0; round < 400; ++round) {
        whole = round % 2 == 1;
        std::vector<engine::Rect> blocks;
        const int count = static_cast<int>(next(0, 60));
        for (int k = 0; k < count; ++k)
            blocks.emplace_back(next(-100, 1100), next(0, 1800), next(5, round % 3 == 0 ? 900 : 250), next(5, 300));
        // Asked three times: again on the same blocks with another box (what the search keeps of
        // the blocks serves it), then with one block moved (it must not).
        for (int ask = 0; ask < 3; ++ask) {
            if (ask == 2 && !blocks.empty()) blocks[static_cast<size_t>(round) % blocks.size()].y += next(-200, 200);
            const engine::Vector2 centre{next(-200, 1300), next(0, 2000)};
            const engine::Vector2 sizes[] = {{next(100, 1000), next(40, 400)}, {next(50, 500), next(40, 300)}};
            const float step = round % 4 == 0 ? 12.0f : next(2, 40);
            engine::Rect want, got;
            const bool wanted = scan(centre, sizes, bounds, blocks, step, want);
            const bool had = ZBHudClearSpot::Find(centre, sizes, bounds, blocks, step, got);
            found += wanted;
            if (wanted != had || (wanted && !(want == got))) {
                ++differ;
                ADD_FAILURE() << "round " << round << ", ask " << ask << ": wanted " << (wanted ? Show(want) : "none")
                              << ", got " << (had ? Show(got) : "none");
            }
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(found, 300);  // the boards leave room often enough to test the walk, not just the misses
}

}  // namespace

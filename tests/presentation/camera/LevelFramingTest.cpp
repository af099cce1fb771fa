// The view a round opens with: what the player must see before touching anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "application/ZBHeadlessRun.h"
#include "board/ZBTileGroup.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "level/ZBGameManager.h"
#include "level/ZBLevelFrameHooks.h"
#include "level/ZBWorldManager.h"
#include "level_ui/ZBUIGameplay.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTargetVolume.h"
#include "presentation/camera/ZBCameraController.h"
#include "support/LevelFixture.h"

namespace level_framing_test {

// One thing's place on the screen, with a label used in the failure messages.
struct Seen {
    std::string what;
    float x = 0.0f, y = 0.0f;
};

// What one step of the run saw, in screen units with y growing upwards. It holds plain copies, so
// the checks can read it after the application has ended.
struct Frame {
    float bandBottom = 0.0f;  // the spell bar's top
    float bandTop = 0.0f;     // the top bar's bottom edge
    std::vector<Seen> points;
};

// The parameter is a level name, so each test below runs once for every level in the list at the
// end.
class LevelFraming : public zbtest::LevelFixture, public ::testing::WithParamInterface<const char*> {};

// The spawner, the goal and the pawns, before any input, all show between
// the top bar and the spell bar: nothing the player has to read is under the HUD.
TEST_P(LevelFraming, TheSpawnerTheGoalAndThePawnsShowBetweenTheHudBars) {
    Frame frame;
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = GetParam();
    // The recorded scripts first touch the screen at 2 s: by 1.5 s the first pawns are out.
    settings.seconds = 1.5f;
    // Runs after each step and overwrites the frame, so the checks see the last step that had both
    // a camera and a HUD. The early return comes before the reset, so a step without them leaves
    // the earlier frame as it was.
    settings.afterStep = [&frame] {
        const ZBGameManager* gm = ZBGameManager::Instance();
        const ZBCameraController* rig = gm ? gm->gameCamera.Get() : nullptr;
        const engine::Camera* cam = rig ? rig->cam.Get() : nullptr;
        const ZBUIGameplay* hud = ZBUIGameplay::Instance();
        if (!cam || !hud) return;
        frame = {};
        // The hook may not be installed. bandBottom then stays 0 and the assertion after the run
        // fails, so a missing spell bar edge can't pass unnoticed.
        if (const auto band = ZBLevelFrameHooks::Installed().bottomBandTop) frame.bandBottom = band(*gm);
        const engine::GameObject* top = hud->topUiParent.Get();
        const auto* topRect = top ? top->GetComponent<engine::ui::RectTransform>() : nullptr;
        // With y growing upwards, yMin is the bar's lower edge. When the bar is absent or
        // inactive, the full screen height becomes the limit.
        frame.bandTop = topRect && top->activeInHierarchy() ? topRect->screenRect().yMin()
                                                            : static_cast<float>(engine::Screen::height());
        const auto see = [&](const std::string& what, const engine::Vector3& at) {
            const engine::Vector3 s = cam->WorldToScreenPoint(at);
            // A point behind the camera can still project to believable x and y values. Giving it
            // y = -1 puts it below any positive bandBottom, so the check fails for it.
            frame.points.push_back({what, s.x, s.z > 0.0f ? s.y : -1.0f});
        };
        if (const ZBSpawner* spawner = ZBLevelContext::Current().GetFirstSpawnerForTeam(0))
            see("spawner", spawner->transform()->position());
        if (const ZBTargetVolume* goal = ZBLevelContext::Current().GetFinalGoal())
            see("goal", goal->transform()->position());
        // Only active, living pawns of team 0 count, the same team whose first spawner is looked
        // up above. An empty reference is skipped before anything is read from it.
        if (const ZBPawnManager* pawns = ZBPawnManager::Instance())
            for (const engine::Ref<ZBPawn>& ref : pawns->pawns)
                if (const ZBPawn* p = ref.Get(); p && p->teamIdx == 0 && p->gameObject()->activeInHierarchy() &&
                                                 !p->IsDead())
                    see("a pawn", p->transform()->position());
    };
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    engine::Application::End();
    ASSERT_GT(frame.bandBottom, 0.0f);
    // The spawner and the goal add at most one point each, so three points prove that at least one
    // pawn was seen.
    ASSERT_GE(frame.points.size(), 3u) << "no pawn is out yet";
    const float width = static_cast<float>(engine::Screen::width());
    for (const Seen& p : frame.points) {
        EXPECT_GT(p.y, frame.bandBottom) << p.what << " under the spell bar at " << p.x << ", " << p.y;
        EXPECT_LT(p.y, frame.bandTop) << p.what << " under the top bar at " << p.x << ", " << p.y;
        // The bands limit only the height, so the sides need their own check. A point exactly on
        // the edge, at x = 0 or x = width, counts as off the screen.
        EXPECT_TRUE(p.x > 0.0f && p.x < width) << p.what << " off the screen's side at " << p.x << ", " << p.y;
    }
}

// A spawner's box hangs over the board and its pawns drop from it; its hut stands on the cell
// below, where they land. Hung with the box, it hid the pawns behind it and read as a crate.
TEST_P(LevelFraming, EachSpawnersHutStandsOnTheCellWhereItsPawnsLand) {
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = GetParam();
    settings.seconds = 0.1f;
    std::vector<std::string> faults;
    int huts = 0;
    settings.afterStep = [&] {
        // The hook runs on every step, but the huts are measured only on the first step that finds
        // one. Without this return, later steps would count them again and repeat the same faults.
        if (huts > 0 || !faults.empty()) return;
        std::vector<ZBSpawner*> spawners;
        engine::SceneManager::FindObjectsOfType(spawners);
        std::vector<ZBTileGroup*> cells;
        engine::SceneManager::FindObjectsOfType(cells);
        for (const ZBSpawner* spawner : spawners) {
            std::vector<engine::MeshRenderer*> meshes;
            spawner->gameObject()->GetComponentsInChildren(meshes);
            for (const engine::MeshRenderer* mesh : meshes) {
                // Climbs from the mesh through its parents until one is named SpawnerArt. Running
                // out of parents leaves null, which marks a mesh that isn't part of a hut. A hut
                // made of several meshes is counted and measured once per mesh.
                const engine::Transform* art = mesh->transform();
                while (art && art->gameObject()->name != "SpawnerArt") art = art->parent();
                if (!art) continue;  // a shrine's own look
                ++huts;
                const engine::Bounds b = mesh->bounds();
                // The highest cell top under the hut's middle (on a cell's edge, either side).
                constexpr float kHalfCell = 2.01f;
                // Starts far below any board, so a hut with no cell under it shows a huge gap and
                // is reported.
                float top = -1e9f;
                for (const ZBTileGroup* cell : cells) {
                    const engine::Vector3 t = cell->GetTileTop();
                    // The slack in 2.01 lets a hut on a shared edge match both neighbours: centred
                    // at x = 2, it is 2 away from cells at x = 0 and x = 4. Tops above the hut's
                    // highest point are left out, since it can't be standing on those.
                    if (std::abs(t.x - b.center.x) <= kHalfCell && std::abs(t.z - b.center.z) <= kHalfCell && t.y <= b.max().y)
                        top = std::max(top, t.y);
                }
                // Up to 0.5 of daylight is tolerated. Over a top at 1.0, a mesh whose bottom is at
                // 1.4 passes, while one at 1.6 is reported as floating 0.6.
                if (b.min().y > top + 0.5f)
                    faults.push_back(spawner->gameObject()->name + "'s hut floats " + std::to_string(b.min().y - top) +
                                     " over the board");
            }
        }
    };
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    engine::Application::End();
    // With no hut found the fault list would be empty too, so this keeps the test from passing
    // without having measured anything.
    EXPECT_GT(huts, 0);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// A level added here gets both tests above. No name generator is passed, so GoogleTest labels the
// runs by their index in this list, and inserting a name in the middle shifts the labels after it.
INSTANTIATE_TEST_SUITE_P(Levels, LevelFraming,
                         ::testing::Values("Tutorial1", "Tutorial2", "Tutorial3", "ShieldWall", "GorgonFreeze",
                                           "ClimbUp", "ClimbGoal", "BomberWall", "CrackedFloor", "BruteBlock",
                                           "BuilderBridge", "BruteHole", "GorgonSpook", "StrikeWall", "SpellTiming",
                                           "TrapButton", "RollingStone", "Portals", "Spooks", "GiantGhost", "Coins",
                                           "Cannons", "Sharks", "Temperature", "Pinatas", "HintPath", "SharkBridge",
                                           "Lightning", "LeapGap", "PuzzleSteps", "FanPush", "SlidingBlock", "LeverHole",
                                           "GuardZone", "HoldPlate", "FrostLever", "FenceTurn",
                                           "Harpies", "FogBridge", "PowderKeg", "LogSweep",
                                           "WindBoulder",
                                           "SpookRoam",
                                           "BarrierPlate",
                                           "BellAltar",
                                           "SeesawBell",
                                           "RamSweep",
                                           "CloudSocket",
                                           "PlankPile",
                                           "TrapDoor",
                                           "CannonPlate",
                                           "PlateAgain",
                                           "ShelfStone",
                                           "CampBridge"));

}  // namespace

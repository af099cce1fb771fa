// A plate the player must send a pawn to shows from the level's camera: no spawner's box stands
// between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/ZBHeadlessRun.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "pawns/ZBSpawner.h"
#include "support/LevelFixture.h"

namespace plate_in_view_test {

// The screen rectangle around a world box's eight corners.
engine::Rect ScreenRect(const engine::Camera& cam, const engine::Bounds& b) {
    // The bounds start inside out, so the first corner replaces all four and no special first case
    // is needed.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Each bit of i picks the low or high side of one axis: bit 0 for x, bit 1 for y, bit 2 for z.
    // For example, i = 5 is binary 101 and gives max x, min y, max z.
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 c{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                                i & 4 ? b.max().z : b.min().z};
        const engine::Vector3 s = cam.WorldToScreenPoint(c);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return engine::Rect::MinMaxRect(x0, y0, x1, y1);
}

// A null renderer counts as not drawn, as does one that is disabled or sits under an inactive
// object.
bool Drawn(const engine::Renderer* r) { return r && r->enabled() && r->gameObject()->activeInHierarchy(); }

// One level to play, paired with the object name to look for in it.
struct Case {
    const char* level;
    const char* plate;  // the object that draws the plate's top
};

class PlateInView : public zbtest::LevelFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(PlateInView, NoSpawnerBoxCoversThePlate) {
    const Case& c = GetParam();
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = c.level;
    settings.seconds = 1.5f;
    engine::Rect plate;
    std::vector<engine::Rect> boxes;
    // Both results are rebuilt on each step that has a main camera, so the checks judge the last
    // such step and boxes from earlier steps don't pile up.
    settings.afterStep = [&] {
        const engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        boxes.clear();
        plate = {};
        std::vector<engine::Renderer*> renderers;
        engine::SceneManager::FindObjectsOfType(renderers);
        // The name must match exactly. If several drawn renderers share it, the last one found
        // sets the rectangle.
        for (const engine::Renderer* r : renderers)
            if (Drawn(r) && r->gameObject()->name == c.plate) plate = ScreenRect(*cam, r->bounds());
        std::vector<ZBSpawner*> spawners;
        engine::SceneManager::FindObjectsOfType(spawners);
        // Every drawn renderer under a spawner adds its own rectangle, so each visible part is
        // held against the plate separately.
        for (const ZBSpawner* s : spawners) {
            std::vector<engine::Renderer*> looks;
            s->gameObject()->GetComponentsInChildren(looks);
            for (const engine::Renderer* r : looks)
                if (Drawn(r)) boxes.push_back(ScreenRect(*cam, r->bounds()));
        }
    };
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    engine::Application::End();
    // An unfound plate would leave the rectangle empty, and the overlap checks would then say
    // nothing about the view.
    ASSERT_GT(plate.width, 0.0f) << "no plate drawn";
    ASSERT_FALSE(boxes.empty());
    for (const engine::Rect& box : boxes)
        EXPECT_FALSE(box.Overlaps(plate)) << c.level << ": a spawner's box " << box.xMin() << ".." << box.xMax()
                                          << " x " << box.yMin() << ".." << box.yMax() << " covers the plate "
                                          << plate.xMin() << ".." << plate.xMax() << " x " << plate.yMin() << ".."
                                          << plate.yMax();
}

// The lambda names each run after its level. GoogleTest needs these names to be unique, so a
// second case for the same level would need a different name.
INSTANTIATE_TEST_SUITE_P(Levels, PlateInView,
                         ::testing::Values(Case{"GuardZone", "Plate"}, Case{"HoldPlate", "PlateUp"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.level); });

}  // namespace

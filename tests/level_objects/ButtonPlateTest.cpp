#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace {

class ButtonPlate : public LevelFixture, public ::testing::WithParamInterface<const char*> {};

// The player aims at the drawn plate: the button's trigger box must stand on it, covering its
// whole face, or a tap on the plate misses the box and lands on the board round it.
TEST_P(ButtonPlate, TheButtonsBoxStandsOnItsDrawnPlate) {
    ASSERT_NE(Load(std::string("scenes/Levels/") + GetParam()), nullptr);
    const engine::Scene& scene = engine::SceneManager::ActiveScene();
    engine::GameObject* button = scene.Find("Button");
    engine::GameObject* plate = scene.Find("Button/ButtonPlate");
    ASSERT_TRUE(button && plate);
    const engine::BoxCollider* box = button->GetComponent<engine::BoxCollider>();
    const engine::MeshRenderer* drawn = plate->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(box && drawn);
    const engine::Bounds b = box->bounds();
    const engine::Bounds p = drawn->bounds();
    // The box's floor within the plate's thickness.
    EXPECT_GE(b.min().y, p.min().y - 1e-3f);
    EXPECT_LE(b.min().y, p.max().y + 1e-3f);
    // The plate's face within the box's footprint.
    EXPECT_LE(b.min().x, p.min().x);
    EXPECT_GE(b.max().x, p.max().x);
    EXPECT_LE(b.min().z, p.min().z);
    EXPECT_GE(b.max().z, p.max().z);
}

INSTANTIATE_TEST_SUITE_P(Levels, ButtonPlate, ::testing::Values("Sharks", "TrapButton"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zbtest

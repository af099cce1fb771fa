/*
 * Loads a board scene, gives it a ZBEnviromentManager and checks the box computed around the
 * level's grounds. UpdateBoundries has to run before the grounds list, the corners or the centre
 * are read.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "level/ZBEnviromentManager.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

class ZBEnviromentManagerTest : public EngineFixture {
protected:
    ZBEnviromentManagerTest() : EngineFixture(ZB_DATA_DIR) {}
};

TEST_F(ZBEnviromentManagerTest, BoundsHoldEveryWalkableGroundAndCentreTheWorldPoint) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/Boards/Lane").ok);
    engine::GameObject* env = engine::GameObject::Create("Environment");
    auto* manager = env->AddComponent<ZBEnviromentManager>();
    engine::GameObject* centre = engine::GameObject::Create("Centre", env->transform());
    manager->refWorldPoint = centre->transform();

    manager->UpdateBoundries();
    EXPECT_EQ(manager->currentLevelGrounds.size(), ZBEnviromentManager::GetLevelGrounds().size());
    // Two empty lists would also have equal sizes, so this proves that the scene supplied grounds.
    ASSERT_FALSE(manager->currentLevelGrounds.empty());
    // Five cells of 4 units along x, each ground's collider 2 units tall.
    EXPECT_TRUE(engine::Vector3::Approximately(manager->minPosition, engine::Vector3(0, -1, 0)));
    EXPECT_TRUE(engine::Vector3::Approximately(manager->maxPosition, engine::Vector3(20, 1, 4)));
    // Midpoint of the two corners: (0+20)/2 = 10, (-1+1)/2 = 0, (0+4)/2 = 2.
    EXPECT_TRUE(engine::Vector3::Approximately(manager->worldCenter(), engine::Vector3(10, 0, 2)));
}

}  // namespace
}  // namespace zbtest

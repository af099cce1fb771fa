// The map's walkers: one runs its path to the item at its end and goes back to the pool, whose
// freed slot the next one takes; turning an island off takes back only that island's walkers.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"
#include "world_map/ZBMap3DPawnsInMap.h"

namespace zbtest {
namespace {

using engine::Vector3;

class MapWalkers : public EngineFixture {
protected:
    MapWalkers() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        system = engine::GameObject::Create("Walkers")->AddComponent<ZBMap3DPawnsInMapSystem>();
    }
    ZBMap3DPawnsInMapSystem* system = nullptr;
};

TEST_F(MapWalkers, AWalkerRunsItsPathIntoItsItemAndItsSlotIsTakenNext) {
    ZBMap3DPawnInMap* walker = system->GetParticle();
    ASSERT_NE(walker, nullptr);
    walker->speed = 2.0f;
    walker->levelStopThreshold = 0.5f;
    walker->Init({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}}, 1, PawnPointOfInterest::Level);
    EXPECT_TRUE(walker->active);
    for (int i = 0; i < 10; ++i) system->Tick(0.1f);  // two units along the first leg
    EXPECT_NEAR(walker->transform()->position().z, 2.0f, 1e-4f);
    EXPECT_TRUE(walker->gameObject()->activeSelf());
    for (int i = 0; i < 60 && walker->active; ++i) system->Tick(0.1f);
    EXPECT_FALSE(walker->active);  // into the level at the end
    EXPECT_FALSE(walker->gameObject()->activeSelf());
    EXPECT_EQ(walker->biomeIndex, -1);
    EXPECT_GT(walker->transform()->position().x, 3.0f);  // it went round the corner first
    EXPECT_EQ(system->GetParticle(), walker);
    EXPECT_EQ(system->pool.size(), 1u);
}

TEST_F(MapWalkers, TurningAnIslandOffTakesBackOnlyItsWalkers) {
    ZBMap3DPawnInMap* first = system->GetParticle();
    ZBMap3DPawnInMap* second = system->GetParticle();
    ASSERT_NE(first, second);
    first->Init({{0, 0, 0}, {0, 0, 40}}, 0, PawnPointOfInterest::Level);
    second->Init({{0, 0, 0}, {0, 0, 40}}, 1, PawnPointOfInterest::Chest);
    EXPECT_EQ(second->stopThreshold, second->chestStopThreshold);
    system->DisableBiomeParticles(1);
    EXPECT_TRUE(first->active);
    EXPECT_FALSE(second->active);
    EXPECT_EQ(system->ActiveCount(), 1);
    // An empty path leaves a walker idle, never ticked.
    ZBMap3DPawnInMap* idle = system->GetParticle();
    idle->Init({}, 0, PawnPointOfInterest::Level);
    EXPECT_FALSE(idle->active);
}

}  // namespace
}  // namespace zbtest

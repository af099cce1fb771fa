#include "player/ZBBoonsManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using ZBBoonsManagerTest = zbtest::EngineFixture;

TEST_F(ZBBoonsManagerTest, CanUseBoonByType) {
    ZBBoonsManager* boons = engine::GameObject::Create("Boons")->AddComponent<ZBBoonsManager>();
    struct Case {
        ZBBoonType type;
        bool usable;
    };
    // No inventory holds a hint boon yet; energy refills are not used in a level.
    for (const Case& c : {Case{ZBBoonType::thunderbolt, true}, Case{ZBBoonType::reinforcements, true},
                          Case{ZBBoonType::hint, false}, Case{ZBBoonType::EnergyRefill, false}})
        EXPECT_EQ(boons->CanUseBoon(c.type), c.usable) << static_cast<int>(c.type);
    // The values are saved in data.
    EXPECT_EQ(static_cast<int>(ZBBoonType::thunderbolt), 2);
    EXPECT_EQ(static_cast<int>(ZBBoonType::reinforcements), 3);
}

TEST_F(ZBBoonsManagerTest, AUsedBoonPulsesForExactlyOneTick) {
    ZBBoonsManager* boons = engine::GameObject::Create("Boons")->AddComponent<ZBBoonsManager>();
    boons->justUsedBoonFlag = true;  // the tick a boon was spent
    boons->Tick(0.02f);
    EXPECT_TRUE(boons->justUsedBoon);
    boons->Tick(0.02f);
    EXPECT_FALSE(boons->justUsedBoon);
    EXPECT_FALSE(boons->justUsedBoonFlag);
}

}  // namespace

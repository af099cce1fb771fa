#include <gtest/gtest.h>

#include <string>

#include "board/ZBBoardLevel.h"
#include "board/ZBBoardServices.h"
#include "board/ZBLevelConstructor.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "level_objects/ZBLevelContext.h"
#include "level/ZBWorldManager.h"
#include "pawns/ZBTarget.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

class ZBLevelContextTest : public EngineFixture {
protected:
    ZBLevelContextTest() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/level") {}
};

// Everything a level found, installed or cached ends with its scene: the next scene's level
// starts as a fresh value.
TEST_F(ZBLevelContextTest, TheNextSceneStartsWithAnEmptyLevel) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/Registry").ok);
    CreateDormantRoot();
    ZBWorldManager::Init(ZBLevelContext::Current(), ZBGameManager::Instance());
    ZBTilesUtils::RefreshSurfaceTiles(ZBBoardLevel::Current());
    ZBBoardLevel::Current().boardHooks.navObsTypeForEspecialPawn = [](ZBPawnType) { return 2; };
    ZBBoardLevel::Current().boardHooks.levelChanged = [](const engine::Vector3&, float) {};
    ASSERT_FALSE(ZBLevelContext::Current().spawners.empty());
    ASSERT_FALSE(ZBUtils::SceneObjects().empty());
    ASSERT_EQ(ZBBoardServices::NavObsTypeForEspecialPawn(ZBBoardLevel::Current(), ZBPawnType{}), 2);

    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/Empty").ok);
    const ZBLevelContext& level = ZBLevelContext::Current();
    EXPECT_FALSE(ZBLevelContext::Current().initialised);
    EXPECT_TRUE(level.spawners.empty());
    EXPECT_TRUE(level.goals.empty());
    EXPECT_TRUE(level.allZBTargets.empty());
    EXPECT_TRUE(level.loggedOnce.empty());
    EXPECT_EQ(ZBGameManager::Instance(), nullptr);
    EXPECT_TRUE(ZBUtils::SceneObjects().empty());
    EXPECT_TRUE(ZBBoardLevel::Current().boardSurfaceTiles.empty());
    EXPECT_FALSE(level.levelConstructor);
    EXPECT_EQ(ZBBoardServices::NavObsTypeForEspecialPawn(ZBBoardLevel::Current(), ZBPawnType{}), 0);
    EXPECT_FALSE(ZBBoardLevel::Current().boardHooks.levelChanged);
}

// A level answers from its own lists: code handed a level never reads the current one.
TEST_F(ZBLevelContextTest, ALevelIsAskedAboutItselfNotAboutTheCurrentOne) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/Registry").ok);
    ZBWorldManager::Init(ZBLevelContext::Current(), ZBGameManager::Instance());
    ZBLevelContext& current = ZBLevelContext::Current();
    ZBLevelContext other;

    ASSERT_NE(current.GetFirstSpawnerForTeam(0), nullptr);
    EXPECT_EQ(other.GetFirstSpawnerForTeam(0), nullptr);
    EXPECT_TRUE(other.GetAllSpawnersForTeam(0).empty());
    EXPECT_FALSE(current.GetAllSpawnersForTeam(0).empty());

    // A registration lands in the level it is made in.
    ZBTarget* target = engine::GameObject::Create("Target")->AddComponent<ZBTarget>();
    const size_t inCurrent = current.allZBTargets.size();
    other.RegisterNewZBTarget(target);
    EXPECT_EQ(current.allZBTargets.size(), inCurrent);
    ASSERT_EQ(other.allZBTargets.size(), 1u);
    EXPECT_EQ(other.allZBTargets.front().Get(), target);
}

// The registry fills and restarts the level it is handed: the loaded one stays as it was.
TEST_F(ZBLevelContextTest, TheRegistryWorksOnTheLevelItIsHanded) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/Registry").ok);
    ZBLevelContext& loaded = ZBLevelContext::Current();
    ZBLevelContext other;
    ZBWorldManager::Init(other, nullptr);
    ZBWorldManager::Restart(other, nullptr);
    EXPECT_TRUE(other.initialised);
    EXPECT_FALSE(other.spawners.empty());
    EXPECT_FALSE(other.goals.empty());
    EXPECT_FALSE(loaded.initialised);
    EXPECT_TRUE(loaded.spawners.empty());
    EXPECT_TRUE(loaded.goals.empty());
    // The scene's objects were handed the other level's board: they go back to the loaded one
    // before the other ends.
    ZBWorldManager::Init(loaded, nullptr);
}

// A test's own level: whatever it registers is gone when the scope ends.
TEST_F(ZBLevelContextTest, AScopedLevelEndsWithItsScope) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/Registry").ok);
    {
        const ZBLevelContext::Scope level;
        ZBWorldManager::Init(ZBLevelContext::Current(), ZBGameManager::Instance());
        ASSERT_TRUE(ZBLevelContext::Current().initialised);
    }
    EXPECT_FALSE(ZBLevelContext::Current().initialised);
    EXPECT_TRUE(ZBLevelContext::Current().spawners.empty());
}

}  // namespace
}  // namespace zbtest

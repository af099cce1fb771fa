#include <gtest/gtest.h>

#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "level_ui/ZBUIGame.h"
#include "services/ZBConnectionsManager.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace {

class LevelFrameSetup : public LevelFixture {};

// The application hands the waking root its context; the context names the root as the level being played only while its level lasts, so the watchdog never
// pauses a root whose level has ended.
TEST_F(LevelFrameSetup, TheRootIsHandedTheContextAndLetGoAsItsLevelEnds) {
    ZBGameManager* gm = Load();
    ASSERT_NE(gm, nullptr);
    RunUntilSetUp(*gm);
    ZBAppContext& app = ZBAppContext::Current();
    EXPECT_EQ(gm->app, &app);
    EXPECT_EQ(app.levelRoot.Get(), gm);
    // The interface was made from the root's template into the level's scene.
    ASSERT_NE(gm->uiGame.Get(), nullptr);
    EXPECT_EQ(gm->uiGame->gameObject()->scene(), gm->gameObject()->scene());

    // The level ends before its scene's objects go.
    ZBLevelContext::Reset();
    EXPECT_FALSE(app.levelRoot.IsAlive());
    ZBConnectionsManager::OnConnectLost(ZBAppContext::Current());
    EXPECT_FALSE(gm->paused);
    ZBConnectionsManager::OnConnectionSucced(ZBAppContext::Current());
}

}  // namespace
}  // namespace zbtest

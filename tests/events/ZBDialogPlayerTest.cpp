#include "events/ZBDialogPlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "level/ZBSceneManager.h"
#include "support/EngineFixture.h"

namespace {

class ZBDialogPlayerTest : public zbtest::EngineFixture {
protected:
    ZBDialogPlayerTest() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/events") {}
};

TEST_F(ZBDialogPlayerTest, ALineShowingAtASceneChangeLosesItsViewButKeepsWaiting) {
    engine::GameObject* go = engine::GameObject::Create("DialoguePlayer");
    engine::SceneManager::DontDestroyOnLoad(go);
    auto* player = go->AddComponent<ZBDialogPlayer>();
    ASSERT_EQ(ZBDialogPlayer::Instance(), player);
    player->lineActive = true;
    player->handVisible = true;
    player->pointerVisible = true;
    player->dialogText = "Tap the goal";

    ZBSceneManager::StartSceneTransition("scenes/Next");
    ASSERT_EQ(engine::SceneManager::ActiveScenePath(), "scenes/Next");
    ASSERT_EQ(ZBDialogPlayer::Instance(), player);
    EXPECT_FALSE(player->handVisible);
    EXPECT_FALSE(player->pointerVisible);
    EXPECT_EQ(player->dialogText, "");
    EXPECT_TRUE(player->lineActive);  // the step still waits for the line's end
    player->EndedSecuence();
    EXPECT_FALSE(player->lineActive);
}

}  // namespace

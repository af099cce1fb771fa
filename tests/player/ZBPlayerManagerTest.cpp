#include "player/ZBPlayerManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "level/ZBGameManager.h"
#include "player/ZBSimpleInputManager.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"

namespace {

// On the bundled resources: the player's markers are pooled from their templates.
class ZBPlayerManagerTest : public zbtest::EngineFixture {
protected:
    ZBPlayerManagerTest() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        gm = zbtest::CreateDormantRoot();
        gm->introTime = 3.0f;
        gm->time = 1.0f;
        input = engine::GameObject::Create("Input")->AddComponent<ZBSimpleInputManager>();
        gm->inputsManager = input;
        player = engine::GameObject::Create("Player")->AddComponent<ZBPlayerManager>();
        player->Init(gm);
    }
    // The root's frame order: input first, then the player's commands.
    void Frame() {
        engine::Input::BeginFrame();
        input->Tick(0.0f);
        player->Tick(0.0f);
    }
    void Tap() {
        engine::Input::PointerDown({10, 10});
        Frame();
        engine::Input::PointerUp({10, 10});
        Frame();
    }
    ZBGameManager* gm = nullptr;
    ZBSimpleInputManager* input = nullptr;
    ZBPlayerManager* player = nullptr;
};

// The release is a skip for the next step, which moves the round's clock to the intro's end.
TEST_F(ZBPlayerManagerTest, AReleaseDuringTheIntroEndsIt) {
    gm->gameState = ZBGameState::GameIntro;
    engine::Input::PointerDown({10, 10});
    Frame();
    EXPECT_TRUE(gm->queuedCommands.empty());  // the press alone does nothing
    engine::Input::PointerUp({10, 10});
    Frame();
    ASSERT_EQ(gm->queuedCommands.size(), 1u);
    EXPECT_EQ(gm->queuedCommands[0].ToText(), "skip");
    EXPECT_EQ(gm->time, 1.0f);
    gm->ApplyQueuedCommands();
    EXPECT_EQ(gm->time, 3.0f);
}

TEST_F(ZBPlayerManagerTest, AReleaseOutsideTheIntroOrWithBlockedInputLeavesTheClock) {
    gm->gameState = ZBGameState::Waiting;
    Tap();
    gm->ApplyQueuedCommands();
    EXPECT_EQ(gm->time, 1.0f);
    gm->gameState = ZBGameState::GameIntro;
    player->blockAllPlayerInputs = true;
    Tap();
    EXPECT_TRUE(gm->queuedCommands.empty());
    EXPECT_EQ(gm->time, 1.0f);
}

}  // namespace

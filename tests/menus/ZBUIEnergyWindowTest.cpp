#include "menus/ZBUIEnergyWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "application/ZBHeadlessRun.h"
#include "core/BoonsType.h"
#include "core/CurrencyTypes.h"
#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "core/ZBTime.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/services/LocalBackend.h"
#include "engine/services/Services.h"
#include "level/ZBGameManager.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIFx.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "menus/ZBUiMenuController.h"
#include "menus/ZBUiQuestController.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "support/LevelFixture.h"
#include "support/StoredPlayerFixture.h"
#include "support/MenuTaps.h"

namespace zbtest {
namespace {

// The game's own start on a stored player with the given energy and gems, on a pinned clock at
// the player's energy stamp: nothing refills while the test runs.
class EnergyWindowTest : public StoredPlayerFixture {
protected:
    void StorePlayer(int energy, int gems) {
        StoredPlayerFixture::StorePlayer(energy, gems, "\"boonsInInventory\": [3, 0, 0, 0], ");
    }

    // The game's start-up on the stored player, up to the opened main menu.
    static void StartUpToMenu(const std::string& script = {}, bool presented = true) {
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.presented = presented;
        settings.inputScript = script;
        ASSERT_EQ(settings.frameTime, kFrame);  // a script's times are those of `zb run`
        ZBHeadlessRun::Report report;
        std::string error;
        ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(settings, report, error)) << error;
    }

    static int Held(CurrencyTypes type) { return ZBPlayerProfile::Get()->inventory.GetCurrencyAmount(type); }

    static void TapAndSettle(engine::Vector2 at) {
        menu::Tap(at);
        for (int i = 0; i < 10; ++i) engine::Application::RunFrame(kFrame);
    }
    static void TapAndSettle(const engine::GameObject* element) { TapAndSettle(menu::CentreOf(element)); }

};

TEST_F(EnergyWindowTest, WithoutEnergyATappedLevelStaysOnTheMenuAndTheWindowSaysWhy) {
    StorePlayer(0, 2);
    ASSERT_NO_FATAL_FAILURE(StartUpToMenu());
    ZBUIEnergyWindow* window = ZBUIEnergyWindow::Instance.Get();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsShowing());
    EXPECT_EQ(window->chipText->GetText(), "0/30  +1 in 10:00");

    ASSERT_NE(menu::Map(), nullptr);
    const engine::Vector2 level = menu::PointOf("Tutorial1");
    TapAndSettle(level);
    EXPECT_FALSE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    EXPECT_EQ(ZBAppContext::Current().currSceneId, ZBSceneManager::SCENE_ID_MAINMENU);
    EXPECT_FALSE(ZBAppContext::Current().needToConsumeEnergy);
    ASSERT_TRUE(window->IsShowing());
    EXPECT_EQ(window->reasonText->GetText(),
              "Not enough energy to play: this level costs 1 and you have 0. Wait for the clock or refill now.");
    EXPECT_TRUE(window->reasonText->gameObject()->activeInHierarchy());
    EXPECT_EQ(window->valueText->GetText(), "Refill for 6 gems");

    // Two gems do not buy a refill; the window stays and says so.
    TapAndSettle(window->fillButton->gameObject());
    EXPECT_TRUE(window->IsShowing());
    EXPECT_EQ(window->reasonText->GetText(), "Not enough gems: a refill costs 6.");
    EXPECT_EQ(Held(CurrencyTypes::Energy), 0);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 2);

    // While it shows, its backdrop takes the tap meant for the map: no second refusal says why again.
    TapAndSettle(level);
    EXPECT_EQ(window->reasonText->GetText(), "Not enough gems: a refill costs 6.");

    // Closed, the map takes taps again.
    TapAndSettle(window->homeButton->gameObject());
    EXPECT_FALSE(window->IsShowing());
    TapAndSettle(level);
    EXPECT_TRUE(window->IsShowing());
    EXPECT_EQ(ZBAppContext::Current().currSceneId, ZBSceneManager::SCENE_ID_MAINMENU);
}

TEST_F(EnergyWindowTest, TheChipOpensTheWindowAndAGemRefillLetsTheLevelStartAndTakeItsCost) {
    StorePlayer(0, 10);
    ASSERT_NO_FATAL_FAILURE(StartUpToMenu());
    ZBUIEnergyWindow* window = ZBUIEnergyWindow::Instance.Get();
    ASSERT_NE(window, nullptr);
    TapAndSettle(window->openButton->gameObject());
    ASSERT_TRUE(window->IsShowing());
    EXPECT_EQ(window->reason(), "");
    EXPECT_FALSE(window->reasonText->gameObject()->activeSelf());
    EXPECT_EQ(window->countText->GetText(), "0 / 30");

    TapAndSettle(window->fillButton->gameObject());
    EXPECT_FALSE(window->IsShowing());
    EXPECT_EQ(Held(CurrencyTypes::Energy), 30);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 4);
    EXPECT_EQ(window->chipText->GetText(), "30/30  Full");

    TapAndSettle(menu::PointOf("Tutorial1"));
    ASSERT_TRUE(menu::RunUntil([] { return ZBGameManager::Instance() && ZBGameManager::Instance()->setup; }, kFrame));
    EXPECT_EQ(Held(CurrencyTypes::Energy), 29);
    EXPECT_FALSE(ZBAppContext::Current().needToConsumeEnergy);
    // A restart is the same visit: it costs nothing more.
    ZBGameManager::Instance()->Restart(false);
    ASSERT_TRUE(menu::RunUntil([] { return ZBGameManager::Instance()->startRoundInitDone; }, kFrame));
    EXPECT_EQ(Held(CurrencyTypes::Energy), 29);
}

// The chip and the Quests button belong to the map: on another tab they would cover its
// heading, and the chip gives way to the quest window drawn under it.
TEST_F(EnergyWindowTest, TheChipAndTheQuestButtonShowOnlyOnTheMapAndNotOverTheQuestWindow) {
    StorePlayer(30, 0);
    ASSERT_NO_FATAL_FAILURE(StartUpToMenu());
    ZBUiMenuController* menuController = ZBUiMenuController::Instance.Get();
    ASSERT_NE(menuController, nullptr);
    const engine::GameObject* chip = ZBUIEnergyWindow::Instance->openButton->gameObject();
    const engine::GameObject* quests = menuController->btnQuest->gameObject();
    const auto tab = [&](MainMenuSubMenuTypes type) {
        return menuController->subMenus[static_cast<size_t>(type)].button->gameObject();
    };
    EXPECT_TRUE(chip->activeInHierarchy());
    EXPECT_TRUE(quests->activeInHierarchy());
    TapAndSettle(tab(MainMenuSubMenuTypes::Shop));
    EXPECT_FALSE(chip->activeInHierarchy());
    EXPECT_FALSE(quests->activeInHierarchy());
    TapAndSettle(tab(MainMenuSubMenuTypes::Map));
    EXPECT_TRUE(chip->activeInHierarchy());
    TapAndSettle(quests);
    ASSERT_TRUE(menuController->uiQuestController->active);
    EXPECT_FALSE(chip->activeInHierarchy());
}

// `zb run --input data/input/meta/EnergyRefill.txt` on a player out of energy with 10 gems: the
// run's tap on Tutorial1 is refused, the script refills for 6 gems and taps the level again.
TEST_F(EnergyWindowTest, TheEnergyRefillScriptIsRefusedRefillsAndPlays) {
    StorePlayer(0, 10);
    ASSERT_NO_FATAL_FAILURE(StartUpToMenu(std::string(ZB_DATA_DIR) + "/input/meta/EnergyRefill.txt"));
    EXPECT_EQ(Held(CurrencyTypes::Energy), 0);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 10);

    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::ChooseLevel("Tutorial1", report, error)) << error;
    ZBUIEnergyWindow* window = ZBUIEnergyWindow::Instance.Get();
    ASSERT_TRUE(menu::RunUntil([&] { return window->IsShowing(); }, kFrame, 10));
    EXPECT_NE(window->reason().find("costs 1 and you have 0"), std::string::npos) << window->reason();

    ASSERT_TRUE(menu::RunUntil([] { return ZBGameManager::Instance() && ZBGameManager::Instance()->setup; }, kFrame));
    EXPECT_EQ(ZBAppContext::Current().currSceneId, "scenes/Levels/Tutorial1");
    EXPECT_EQ(Held(CurrencyTypes::Energy), 29);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 4);
}

// A boon refill gives way to the fill effect for three seconds, heard and seen once; a tap beside
// it meanwhile closes the window once and refills nothing more. Headless the window closes at once.
TEST_F(EnergyWindowTest, ABoonRefillShowsTheFillEffectUntilItEndsOrATapClosesItAndHeadlessNone) {
    for (const bool presented : {true, false}) {
        SCOPED_TRACE(presented ? "in a window" : "headless");
        StoredPlayerFixture::StorePlayer(0, 0, "\"boonsInInventory\": [0, 3, 0, 0], ");
        ASSERT_NO_FATAL_FAILURE(StartUpToMenu({}, presented));
        ZBUIEnergyWindow* window = ZBUIEnergyWindow::Instance.Get();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->mapEnergyFillVFX.Get(), nullptr);
        ZBUIFx* fx = window->mapEnergyFillVFX->GetComponent<ZBUIFx>();
        ASSERT_NE(fx, nullptr);
        const auto boons = [] { return ZBPlayerProfile::Get()->inventory.GetBoons(BoonsType::EnergyRefill); };
        ASSERT_EQ(boons(), 3);

        TapAndSettle(window->openButton->gameObject());
        ASSERT_TRUE(window->IsShowing());
        TapAndSettle(window->videoButton->gameObject());
        EXPECT_EQ(Held(CurrencyTypes::Energy), 30);
        EXPECT_EQ(boons(), 2);
        if (!presented) {
            EXPECT_FALSE(window->IsShowing());
            EXPECT_EQ(fx->plays, 0);
            EXPECT_TRUE(fx->sparks().empty());
            EXPECT_EQ(fx->sound->oneShotsRequested, 0);
            engine::Application::End();
            engine::Services::Reset();
            continue;
        }
        ASSERT_TRUE(window->IsPlayingFillVfx());
        EXPECT_TRUE(window->IsShowing());
        EXPECT_FALSE(window->popUpContainer->activeSelf());
        EXPECT_TRUE(fx->gameObject()->activeInHierarchy());
        EXPECT_EQ(fx->plays, 1);
        EXPECT_EQ(fx->sound->oneShotsRequested, 1);
        EXPECT_FALSE(window->lvlEnergyFillVFX->activeSelf());  // the level's is for a level

        // A tap beside it while it plays: the window closes, once.
        TapAndSettle(engine::Vector2(20.0f, 20.0f));
        EXPECT_FALSE(window->IsShowing());
        EXPECT_FALSE(window->IsPlayingFillVfx());
        EXPECT_EQ(boons(), 2);
        EXPECT_EQ(fx->plays, 1);

        // Left alone, it closes after its three seconds, the panel back for the next opening.
        ZBPlayerProfile::Get()->inventory.SetCurrency(CurrencyTypes::Energy, 0);
        TapAndSettle(window->openButton->gameObject());
        TapAndSettle(window->videoButton->gameObject());
        ASSERT_TRUE(window->IsPlayingFillVfx());
        EXPECT_EQ(fx->plays, 2);
        EXPECT_TRUE(menu::RunUntil([&] { return !window->IsShowing(); }, kFrame, 95));
        EXPECT_GT(window->fillVfxSeconds, 2.5f);
        EXPECT_EQ(boons(), 1);
        EXPECT_TRUE(window->popUpContainer->activeSelf());
        EXPECT_FALSE(fx->gameObject()->activeSelf());
        engine::Application::End();
        engine::Services::Reset();
    }
}

}  // namespace
}  // namespace zbtest

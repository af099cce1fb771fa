#include "level_ui/ZBUIEnergyBar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "application/ZBHeadlessRun.h"
#include "core/CurrencyTypes.h"
#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "core/ZBTime.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/services/LocalBackend.h"
#include "engine/services/Services.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "presentation/audio/ZBAudioController.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIEnergyWindow.h"
#include "menus/ZBUIFx.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "support/LevelFixture.h"
#include "support/StoredPlayerFixture.h"
#include "support/MenuTaps.h"

namespace zbtest {
namespace {

// Tutorial1 entered from the map by a stored player, so the visit pays its unit as a player's
// does; the clock is pinned at the player's energy stamp, so nothing refills meanwhile.
class EnergyBarTest : public StoredPlayerFixture {
protected:
    // From the game's start to Tutorial1's first round, chosen on the map. The fill's right
    // edge is recorded every frame from the level's set-up.
    void EnterTutorial1(int energy, int gems = 0) {
        StorePlayer(energy, gems);
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        ZBHeadlessRun::Report report;
        std::string error;
        ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(settings, report, error)) << error;
        menu::Tap(menu::PointOf("Tutorial1"));
        ASSERT_TRUE(menu::RunUntil([] { return ZBGameManager::Instance() && ZBGameManager::Instance()->setup; }, kFrame));
        gm = ZBGameManager::Instance();
        ZBUIGame* ui = gm->uiGame.Get();
        ASSERT_NE(ui, nullptr);
        hud = ui->uiGameplay.Get();
        ASSERT_NE(hud, nullptr);
        bar = hud->energyBar.Get();
        ASSERT_NE(bar, nullptr);
    }

    // Frames until the bar is done with any loss, each frame's fill edge kept.
    std::vector<float> SettleBar() {
        std::vector<float> fills;
        for (int i = 0; i < 120; ++i) {
            fills.push_back(bar->energyBarRectTransform->anchorMax.x);
            if (!bar->triggerRemoveEnergy && gm->gameState == ZBGameState::Waiting && i > 2) break;
            engine::Application::RunFrame(kFrame);
        }
        return fills;
    }

    static int Held(CurrencyTypes type) { return ZBPlayerProfile::Get()->inventory.GetCurrencyAmount(type); }
    static void TapAndSettle(const engine::GameObject* element) {
        menu::Tap(menu::CentreOf(element));
        for (int i = 0; i < 10; ++i) engine::Application::RunFrame(kFrame);
    }
    bool SquareShown() const { return bar->energySquare->gameObject()->activeSelf(); }

    ZBGameManager* gm = nullptr;
    ZBUIGameplay* hud = nullptr;
    ZBUIEnergyBar* bar = nullptr;
    ZBUIEnergyWindow* window = nullptr;
};

// The visit paid one unit before the HUD was made: the first round shows that unit leaving,
// from held + 1 down to held, and a restart (which costs nothing) shows the held count still.
TEST_F(EnergyBarTest, TheFirstRoundShowsTheVisitsUnitLeavingAndARestartShowsNone) {
    const struct {
        int stored;
        const char* sprite;  // the lost unit's
        const char* count;   // once it has left
    } cases[] = {
        {30, "Models/IconEnergy.png", "29/30"},  // a full bar's last unit
        {12, "", "11/30"},
        {1, "", "0/30"},  // the last unit leaves: the square shows it, the restart at 0 does not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_NO_FATAL_FAILURE(EnterTutorial1(c.stored));
        ASSERT_EQ(Held(CurrencyTypes::Energy), c.stored - 1);
        EXPECT_EQ(gm->visitEnergyCharge, 1);
        EXPECT_EQ(static_cast<int>(bar->maxEnergy), 30);
        EXPECT_EQ(bar->bars.size(), 30u);

        const std::vector<float> fills = SettleBar();
        EXPECT_FLOAT_EQ(fills.front(), c.stored / 30.0f);
        EXPECT_FLOAT_EQ(fills.back(), (c.stored - 1) / 30.0f);
        for (size_t i = 1; i < fills.size(); ++i) EXPECT_LE(fills[i], fills[i - 1]) << "frame " << i;
        EXPECT_EQ(bar->energySquare->spriteName, c.sprite);
        EXPECT_TRUE(SquareShown());
        EXPECT_EQ(bar->energyCount->GetText(), c.count);
        // The unit bursts where it left the bar, heard once.
        for (ZBUIFx* fx : {bar->explodeParticles.Get(), bar->loseEnergyParticles.Get()}) {
            ASSERT_NE(fx, nullptr);
            EXPECT_EQ(fx->plays, 1);
            EXPECT_FLOAT_EQ(fx->GetComponent<engine::ui::RectTransform>()->anchorMin.x, (c.stored - 0.5f) / 30.0f);
        }
        EXPECT_EQ(bar->explodeParticles->sound->oneShotsRequested, 1);

        gm->Restart(false);
        ASSERT_TRUE(menu::RunUntil([&] { return gm->startRoundInitDone; }, kFrame));
        const std::vector<float> again = SettleBar();
        for (const float f : again) EXPECT_FLOAT_EQ(f, (c.stored - 1) / 30.0f);
        EXPECT_FALSE(SquareShown());
        EXPECT_EQ(bar->energyCount->GetText(), c.count);
        EXPECT_EQ(Held(CurrencyTypes::Energy), c.stored - 1);
        EXPECT_EQ(bar->explodeParticles->plays, 1);  // nothing left the bar
        engine::Application::End();
        engine::Services::Reset();
    }
}

// `zb play` takes no energy: the bar shows what is held and nothing leaving.
TEST_F(EnergyBarTest, APlayThatTookNothingShowsTheHeldCountWithNoLoss) {
    gm = Load("scenes/Levels/Tutorial1");
    ASSERT_NE(gm, nullptr);
    RunUntilSetUp(*gm);
    bar = gm->uiGame->uiGameplay->energyBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(gm->visitEnergyCharge, 0);
    const ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    ASSERT_NE(profile, nullptr);
    const float held = static_cast<float>(profile->inventory.GetCurrencyAmount(CurrencyTypes::Energy)) / bar->maxEnergy;
    for (const float f : SettleBar()) EXPECT_FLOAT_EQ(f, held);
    EXPECT_FALSE(SquareShown());
    // Played on its own, not from the map: energy is no part of it, so no bar reads as empty.
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

// A tap on the bar opens the window; in a level a refill tells the bar, a boon refill without
// a boon changes nothing, and the home button leaves the level for the menu.
TEST_F(EnergyBarTest, ATapOnTheBarOpensTheWindowWhoseHomeButtonLeavesTheLevel) {
    ASSERT_NO_FATAL_FAILURE(EnterTutorial1(10, 10));
    SettleBar();
    EXPECT_EQ(gm->uiGame->energyWindow.Get(), nullptr);  // made by the first tap
    TapAndSettle(bar->gameObject());
    window = gm->uiGame->energyWindow.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsShowing());
    EXPECT_FALSE(window->openButton->gameObject()->activeInHierarchy());  // the menu's chip
    EXPECT_FALSE(window->isFromMainMenu);
    EXPECT_EQ(gm->gameState, ZBGameState::Waiting);  // the tap was the bar's, not the board's

    // A tap on the panel's own face keeps it; a tap beside it only closes it, and the round waits.
    const engine::Rect panel = engine::ui::UiQuery::ScreenRectOf(window->countText->gameObject());
    menu::Tap({panel.x + 4.0f, panel.y + panel.height * 0.5f});
    for (int i = 0; i < 10; ++i) engine::Application::RunFrame(kFrame);
    EXPECT_TRUE(window->IsShowing());
    menu::Tap({20.0f, 20.0f});
    for (int i = 0; i < 10; ++i) engine::Application::RunFrame(kFrame);
    EXPECT_FALSE(window->IsShowing());
    EXPECT_FALSE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    EXPECT_EQ(gm->gameState, ZBGameState::Waiting);
    TapAndSettle(bar->gameObject());
    ASSERT_TRUE(window->IsShowing());

    TapAndSettle(window->videoButton->gameObject());
    EXPECT_TRUE(window->IsShowing());
    EXPECT_EQ(window->reason(), "You have no energy refills.");
    EXPECT_EQ(Held(CurrencyTypes::Energy), 9);

    TapAndSettle(window->fillButton->gameObject());
    EXPECT_FALSE(window->IsShowing());
    EXPECT_EQ(Held(CurrencyTypes::Energy), 30);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 4);
    EXPECT_EQ(bar->energyCount->GetText(), "30/30");
    EXPECT_FLOAT_EQ(bar->energyBarRectTransform->anchorMax.x, 1.0f);
    EXPECT_FALSE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));

    TapAndSettle(bar->gameObject());
    ASSERT_TRUE(window->IsShowing());
    // Read as the fade starts: the menu it leads to is not this test's.
    menu::Tap(menu::CentreOf(window->homeButton->gameObject()));
    ASSERT_TRUE(menu::RunUntil([] { return ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()); }, kFrame, 5));
    EXPECT_FALSE(window->IsShowing());
    EXPECT_EQ(ZBUITransitionFadePanel::Of(ZBAppContext::Current())->sceneInTransition(), ZBSceneManager::SCENE_ID_MAINMENU);
}

}  // namespace
}  // namespace zbtest

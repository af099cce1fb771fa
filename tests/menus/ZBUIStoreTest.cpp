// The Shop tab and the chest opener as a player meets them: the real start-up and main menu on
// a save store of the test's own, taps fed as input scripts, and a restart of the game where
// the question is what the save kept.
#include "menus/ZBUIStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <tuple>
#include <vector>

#include "core/ZBSceneManager.h"
#include "core/ZBTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/AtomicFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "menus/ZBChest3DController.h"
#include "menus/ZBUIChestOpener.h"
#include "menus/ZBUIPawnStage.h"
#include "menus/ZBUIFrameRateController.h"
#include "menus/ZBUIInfoPanels.h"
#include "menus/ZBUIStoreItem.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "menus/ZBUiMenuController.h"
#include "menus/ZBUiPanel.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "menus/ZBMenuPuppet.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "presentation/pawn_look/CharacterMeshParts.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/ZBUpgradeProgress.h"
#include "profile/economy/ZBStoreData.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"
#include "support/AccountsFixture.h"
#include "support/MenuTaps.h"

namespace zbtest {
namespace {

using engine::ui::UiQuery;

class StoreRoad : public AccountsFixture {
protected:
    static constexpr int64_t kNow = 1'800'000'000'000;

    void SetUp() override {
        AccountsFixture::SetUp();
        ZBUIFrameRateController::MarkQualityCheckDone();
        ZBTime::PinClock(kNow, 0);
    }
    void TearDown() override {
        engine::FailAtomicWritesWith(0);
        for (const engine::LogEntry& e : log.Entries())
            EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;
        AccountsFixture::TearDown();
        ZBTime::UseDeviceClock();
    }

    // The game from its start-up to the opened main menu.
    void StartGame() {
        Begin(std::string(ZBSceneManager::SCENE_ID_STARTUP));
        ASSERT_TRUE(RunUntil(menu::Opened));
    }
    static ZBUiMenuController* Menu() { return ZBUiMenuController::Instance.Get(); }
    static ZBUIStore* Store() { return Menu()->shopMenu.Get(); }
    static ZBPlayerProfile* Profile() { return ZBPlayerProfile::TryGet(); }
    static int Held(CurrencyTypes type) { return Profile()->inventory.GetCurrencyAmount(type); }

    void TapAndWait(const engine::GameObject* element, const std::function<bool()>& done) {
        ASSERT_NE(element, nullptr);
        menu::Tap(menu::CentreOf(element));
        ASSERT_TRUE(RunUntil(done, 60)) << element->name;
    }
    void OpenShop() {
        ZBUiPanel* panel = Menu()->GetSubMenuPanel(MainMenuSubMenuTypes::Shop);
        TapAndWait(UiQuery::Find("MainMenu/SafeArea/BottomBar/ShopButton"), [panel] { return panel->interactable; });
    }
    // Taps until the opener has gone: the chest, each card, the summary.
    void TapThroughOpener() {
        ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
        ASSERT_NE(opener, nullptr);
        for (int tap = 0; tap < 20 && opener->isShowingChest; ++tap) {
            menu::Tap({540.0f, 960.0f});
            RunUntil([] { return false; }, 30);
        }
        EXPECT_FALSE(opener->isShowingChest);
    }
    static ZBUIStoreItem* Timed(int i) { return Store()->timedItems.at(static_cast<size_t>(i)).Get(); }
    static ZBUIStoreItem* CoinPack(int i) { return Store()->coinPacks.at(static_cast<size_t>(i)).Get(); }

    engine::LogCapture log;
};

TEST_F(StoreRoad, TheShopListsTheStoreDataSectionsInItsOrderWithTheIslandDeal) {
    StartGame();
    OpenShop();
    const ZBStoreData* data = ZBStoreData::Get();
    ZBUIStore* store = Store();
    ASSERT_EQ(store->timedItems.size(), data->timedChests.size());
    ASSERT_EQ(store->coinPacks.size(), data->coinPacks.size());
    ASSERT_EQ(store->gemPacks.size(), data->gemPacks.size());
    // The free chests come first in the data's order: above the coins, which are above the gems.
    const float timedY = menu::CentreOf(Timed(0)->gameObject()).y;
    const float coinsY = menu::CentreOf(CoinPack(0)->gameObject()).y;
    const float gemsY = menu::CentreOf(store->gemPacks[0]->gameObject()).y;
    EXPECT_GT(timedY, coinsY);
    EXPECT_GT(coinsY, gemsY);
    EXPECT_EQ(UiQuery::TextOf(CoinPack(0)->txtAmount->gameObject()), "100");
    EXPECT_EQ(UiQuery::TextOf(CoinPack(0)->txtCost->gameObject()), "10");
    // The first island is the player's, and its deal is on sale from now for two days.
    EXPECT_TRUE(store->hasTimer);
    EXPECT_TRUE(store->biomeBundle->activeInHierarchy());
    EXPECT_EQ(Profile()->biomeSaleStart, kNow);
    EXPECT_EQ(UiQuery::TextOf(store->biomeTxtCost->gameObject()), "30");
    // A new player's daily chest is ready at once; the weekly one counts down its day.
    EXPECT_TRUE(Timed(0)->isReadyToClaim);
    EXPECT_FALSE(Timed(1)->isReadyToClaim);
    EXPECT_TRUE(Timed(1)->hasTimerInProgress);
    EXPECT_TRUE(Menu()->shopNotification->activeSelf());
}

// Afford, cannot afford, and a double tap on the popup's buy button.
TEST_F(StoreRoad, ATapOnTheGemsBarOpensTheShop) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(Menu()->btnGems->gameObject(), UiQuery::Find("MainMenu/SafeArea/TopBar/GemsBar"));
    ZBUiPanel* panel = Menu()->GetSubMenuPanel(MainMenuSubMenuTypes::Shop);
    TapAndWait(Menu()->btnGems->gameObject(), [panel] { return panel->interactable; });
    EXPECT_EQ(Menu()->selectedMenuType, MainMenuSubMenuTypes::Shop);
}

// On a screen too short for the sections (a tablet's), a drag scrolls them, never past their
// ends, and buys nothing; a tap still offers the pack; the gems bar scrolls to the gem packs.
TEST_F(StoreRoad, ADragScrollsAShopLongerThanItsViewAndATapStillBuys) {
    StartGame();
    OpenShop();
    ZBUIStore* store = Store();
    EXPECT_EQ(store->MaxScroll(), 0.0f);  // the sections fit a phone's screen
    store->scrollRect->sizeDelta.y = -1000.0f;  // 700 units of view: the gem packs below it
    RunUntil([] { return false; }, 1);
    ASSERT_GT(store->MaxScroll(), 150.0f);
    const float scale = store->GetComponentInParent<engine::ui::Canvas>()->EffectiveScaleFactor();
    auto drag = [this](engine::Vector2 from, float up) {
        engine::InputScript script;
        std::string error;
        const auto at = [&](float dy) { return std::to_string(from.x) + " " + std::to_string(from.y + dy) + "\n"; };
        const std::string text = "0 press " + at(0) + "0.05 move " + at(up * 0.5f) + "0.1 move " + at(up) +
                                 "0.15 release " + at(up);
        ASSERT_TRUE(script.Parse(text, "drag", error)) << error;
        engine::Application::SetInputScript(std::move(script));
        RunUntil([] { return false; }, 10);
    };
    const float coinRow = store->itemsContainer->anchoredPosition.y;
    drag(menu::CentreOf(store->scrollRect->gameObject()), 150.0f * scale);
    EXPECT_NEAR(store->ScrollOffset(), 150.0f, 1.0f);
    EXPECT_NEAR(store->itemsContainer->anchoredPosition.y, coinRow + 150.0f, 1.0f);
    EXPECT_FALSE(store->IsPopupShown());
    drag(menu::CentreOf(store->scrollRect->gameObject()), 3000.0f * scale);
    EXPECT_FLOAT_EQ(store->ScrollOffset(), store->MaxScroll());
    drag(menu::CentreOf(store->scrollRect->gameObject()), -5000.0f * scale);
    EXPECT_FLOAT_EQ(store->ScrollOffset(), 0.0f);
    EXPECT_FALSE(store->IsPopupShown());

    TapAndWait(CoinPack(1)->button->gameObject(), [store] { return store->IsPopupShown(); });
    TapAndWait(store->popUpCloseButton->gameObject(), [store] { return !store->IsPopupShown(); });
    TapAndWait(Menu()->btnGems->gameObject(), [store] { return store->ScrollOffset() > 0.0f; });
    EXPECT_FLOAT_EQ(store->ScrollOffset(), std::min(store->gemsSectionY, store->MaxScroll()));
}

TEST_F(StoreRoad, APackIsBoughtOnceForItsPriceAndAPriceNotHeldOpensTheNotEnoughPanel) {
    StartGame();
    OpenShop();
    ZBUIStore* store = Store();
    Profile()->inventory.SetCurrency(CurrencyTypes::Coins, 300);
    Profile()->inventory.SetCurrency(CurrencyTypes::Gems, 0);
    ZBUIStoreItem* gemPack = store->gemPacks.at(0).Get();
    TapAndWait(gemPack->button->gameObject(), [store] { return store->IsPopupShown(); });
    EXPECT_EQ(UiQuery::TextOf(store->popUpActionValue->gameObject()), "120");
    const engine::Vector2 buy = menu::CentreOf(store->popUpActionButton->gameObject());
    const std::string at = std::to_string(buy.x) + " " + std::to_string(buy.y);
    engine::InputScript twice;
    std::string error;
    ASSERT_TRUE(twice.Parse("0 press " + at + "\n0.04 release " + at + "\n0.1 press " + at + "\n0.14 release " + at + "\n",
                            "double tap", error))
        << error;
    engine::Application::SetInputScript(std::move(twice));
    RunUntil([] { return false; }, 15);
    EXPECT_FALSE(store->IsPopupShown());
    EXPECT_EQ(Held(CurrencyTypes::Coins), 180);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 10);

    // 10 gems do not buy the 50-gem coin pack: nothing is taken and the player is told.
    TapAndWait(CoinPack(1)->button->gameObject(), [store] { return store->IsPopupShown(); });
    ZBUINotEnoughGems* gemsPanel = Menu()->notEnoughGemsPanel.Get();
    TapAndWait(store->popUpActionButton->gameObject(), [gemsPanel] { return gemsPanel->gameObject()->activeSelf(); });
    EXPECT_EQ(Held(CurrencyTypes::Coins), 180);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 10);
    // Its way out: the gem packs.
    ASSERT_TRUE(RunUntil([gemsPanel] { return gemsPanel->panelComp->interactable; }, 60));
    const engine::Vector2 gemsAt = menu::CentreOf(store->gemPacks[0]->gameObject());
    TapAndWait(gemsPanel->missingGemsActionButton->gameObject(),
               [gemsPanel] { return !gemsPanel->gameObject()->activeSelf(); });
    EXPECT_EQ(Menu()->selectedMenuType, MainMenuSubMenuTypes::Shop);
    // The whole store fits on the screen: the gems stay where they were.
    EXPECT_EQ(menu::CentreOf(store->gemPacks[0]->gameObject()).y, gemsAt.y);

    // 180 coins are 150 short of the 330-coin gem pack: the coins panel offers
    // the missing coins for gems at ten coins a gem, rounded down.
    TapAndWait(store->gemPacks.at(1)->button->gameObject(), [store] { return store->IsPopupShown(); });
    ZBUINotEnoughGoldPanel* goldPanel = Menu()->notEnoughGoldPanel.Get();
    TapAndWait(store->popUpActionButton->gameObject(), [goldPanel] { return goldPanel->gameObject()->activeSelf(); });
    EXPECT_EQ(UiQuery::TextOf(goldPanel->missingGoldAmountTxt->gameObject()), "150");
    EXPECT_EQ(UiQuery::TextOf(goldPanel->gemsCostAmountInButtonTxt->gameObject()), "15");
    ASSERT_TRUE(RunUntil([goldPanel] { return goldPanel->panelComp->interactable; }, 60));
    Profile()->inventory.SetCurrency(CurrencyTypes::Gems, 20);
    TapAndWait(goldPanel->missingGoldActionButton->gameObject(),
               [goldPanel] { return !goldPanel->gameObject()->activeSelf(); });
    EXPECT_EQ(Held(CurrencyTypes::Coins), 330);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 5);
}

// The opener sets its cards up from the holdings before the grant, and the grant lands before
// the first card shows: quitting mid-opening loses nothing.
TEST_F(StoreRoad, AClaimedFreeChestIsInTheProfileBeforeItsFirstCardAndItsClockRestarts) {
    StartGame();
    OpenShop();
    const int coins = Held(CurrencyTypes::Coins), gems = Held(CurrencyTypes::Gems);
    ZBUIStoreItem* daily = Timed(0);
    TapAndWait(daily->button->gameObject(), [] {
        const ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
        return opener && opener->isShowingChest;
    });
    ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
    EXPECT_EQ(opener->shownReward(), -1);
    EXPECT_EQ(Held(CurrencyTypes::Coins), coins + 80);
    EXPECT_EQ(Held(CurrencyTypes::Gems), gems + 3);
    ASSERT_EQ(opener->rewardCount(), 2);
    EXPECT_EQ(opener->summaryItems[0]->prevAmount, coins);
    EXPECT_EQ(opener->summaryItems[0]->nextAmount, coins + 80);
    EXPECT_EQ(opener->summaryItems[1]->prevAmount, gems);
    EXPECT_EQ(Profile()->dailyChestStart, kNow);
    EXPECT_TRUE(daily->hasTimerInProgress);
    // For the scripted steps: claimed for the one frame after the claim.
    EXPECT_FALSE(daily->justGotClaimed);
    engine::Application::RunFrame(kFrame);
    EXPECT_TRUE(daily->justGotClaimed);
    engine::Application::RunFrame(kFrame);
    EXPECT_FALSE(daily->justGotClaimed);

    TapThroughOpener();
    EXPECT_EQ(Held(CurrencyTypes::Coins), coins + 80);
    EXPECT_EQ(Held(CurrencyTypes::Gems), gems + 3);
    EXPECT_FALSE(daily->justGotClaimed);
    // A tap on the running chest offers to finish it with gems; its four hours are 40 gems.
    TapAndWait(daily->button->gameObject(), [] { return Store()->IsPopupShown(); });
    EXPECT_EQ(Store()->gemsToSpend, 40);
    TapAndWait(Store()->popUpCloseButton->gameObject(), [] { return !Store()->IsPopupShown(); });

    // Four hours on, the clock has run out and the chest is ready again.
    ZBTime::PinClock(kNow + 4 * 3'600'000 - 1000, 0);
    RunUntil([] { return false; }, 2);
    EXPECT_FALSE(daily->isReadyToClaim);
    EXPECT_EQ(UiQuery::TextOf(daily->txtTime->gameObject()), ZBTime::GetTimeSpanAsString(1));
    ZBTime::PinClock(kNow + 4 * 3'600'000, 0);
    RunUntil([] { return false; }, 2);
    EXPECT_TRUE(daily->isReadyToClaim);
    EXPECT_TRUE(daily->txtTimeCompleted->activeSelf());
}

// The game stops between the grant and the save: the process ends mid-opening, with the save
// refused or landed. After a restart nothing is lost and nothing doubled: the chest's rewards
// and its clock were in one save, so a save that never landed leaves the chest to claim again.
TEST_F(StoreRoad, AGameEndedMidOpeningKeepsTheChestOrItsRewardsAfterARestartNeverBoth) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "save refused" : "save lands");
        StartGame();
        OpenShop();
        ASSERT_TRUE(Flush());
        const int coins = Held(CurrencyTypes::Coins), gems = Held(CurrencyTypes::Gems);
        const int64_t dailyStart = Profile()->dailyChestStart;
        ASSERT_TRUE(Timed(0)->isReadyToClaim);
        if (refused) engine::FailAtomicWritesWith(ENOSPC);
        TapAndWait(Timed(0)->button->gameObject(), [] {
            const ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
            return opener && opener->isShowingChest;
        });
        if (!refused) {
            // The save lands while the opener still waits for its first tap.
            ASSERT_TRUE(Flush());
            EXPECT_TRUE(ZBUIChestOpener::GetInstance(false)->isShowingChest);
        }
        // The process ends there: what the writer still held goes with it.
        End();
        engine::Services::Reset();
        UseLocalStore();
        engine::FailAtomicWritesWith(0);

        StartGame();
        OpenShop();
        EXPECT_EQ(Held(CurrencyTypes::Coins), refused ? coins : coins + 80);
        EXPECT_EQ(Held(CurrencyTypes::Gems), refused ? gems : gems + 3);
        EXPECT_EQ(Timed(0)->isReadyToClaim, refused);
        EXPECT_EQ(Profile()->dailyChestStart, refused ? dailyStart : kNow);
        End();
        // The next round of the loop starts from a new player.
        std::filesystem::remove_all(StoreDir());
    }
    EXPECT_GE(log.Count(engine::LogLevel::Error, "Local save store"), 1);
    log.Clear();
}

// What the other screens ask of the one chest grant.
TEST_F(StoreRoad, GiveChestGrantsAndShowsAsAskedAndRunsItsEndActionAtOnce) {
    StartGame();
    ZBStorePurchaseDefinition* chest = ZBStorePurchaseDefinition::FromId("island0_chest");  // 50 coins, 5 gems
    ASSERT_NE(chest, nullptr);
    const struct {
        bool showButton, playAnimation, giveRewards;
    } cases[] = {{false, true, true}, {true, true, true}, {false, false, true}, {false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.showButton) + std::to_string(c.playAnimation) + std::to_string(c.giveRewards));
        const int coins = Held(CurrencyTypes::Coins);
        bool ended = false;
        ZBUIStore::GiveChest(chest, ZBChest3DModel::Wings, c.showButton, [&ended] { ended = true; }, c.playAnimation,
                             c.giveRewards);
        EXPECT_TRUE(ended);
        EXPECT_EQ(Held(CurrencyTypes::Coins), coins + (c.giveRewards ? 50 : 0));
        const ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
        EXPECT_EQ(opener && opener->isShowingChest, c.playAnimation);
        if (!c.playAnimation) continue;
        RunUntil([] { return false; }, 3);
        // The chest to tap waits for its tap before it comes in.
        EXPECT_EQ(opener->chestPanelButton->gameObject()->activeSelf(), c.showButton);
        TapThroughOpener();
        EXPECT_EQ(Held(CurrencyTypes::Coins), coins + (c.giveRewards ? 50 : 0));
    }
}

// Each chest model is a chest of its own on the opener's stage: the purchase's model wins when
// it overrides, a model without a chest shows the first. The chest drops in, waits closed, and
// the tap throws its lid open; the stage goes with the chest.
TEST_F(StoreRoad, TheOpenerShowsTheChestOfItsModelAndItsLidOpensOnTheTap) {
    StartGame();
    ZBStorePurchaseDefinition* chest = ZBStorePurchaseDefinition::FromId("island0_chest");
    ASSERT_NE(chest, nullptr);
    const struct {
        ZBChest3DModel asked;
        bool overrides;
        const char* shown;
    } cases[] = {{ZBChest3DModel::Horns, false, "Horns"},
                 {ZBChest3DModel::Wings, false, "Wings"},
                 {static_cast<ZBChest3DModel>(7), false, "Horns"},
                 {ZBChest3DModel::Horns, true, "Wings"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown + std::string(c.overrides ? " by the purchase" : ""));
        chest->override3dModel = c.overrides;
        chest->chest3dModel = ZBChest3DModel::Wings;
        ZBUIStore::GiveChest(chest, c.asked, false, nullptr, true, true);
        chest->override3dModel = false;
        ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
        ASSERT_NE(opener, nullptr);
        ASSERT_EQ(opener->chests3D.size(), 2u);
        std::vector<std::string> active;
        for (const auto& model : opener->chests3D)
            if (model->gameObject()->activeSelf()) active.push_back(model->gameObject()->name);
        EXPECT_EQ(active, std::vector<std::string>{c.shown});
        ZBChest3DController* shown = opener->SelectedChest();
        ASSERT_NE(shown, nullptr);
        const engine::GameObject* stage = opener->chestStage->StageIfMade();
        ASSERT_NE(stage, nullptr);
        EXPECT_TRUE(stage->activeSelf());

        RunUntil([] { return false; }, 4);
        EXPECT_GT(shown->transform()->localPosition().y, 0.0f);  // still dropping in
        ASSERT_TRUE(RunUntil([&] { return shown->appearProgress >= 1.0f; }, 60));
        RunUntil([] { return false; }, 10);
        EXPECT_FLOAT_EQ(shown->transform()->localPosition().y, 0.0f);
        EXPECT_FLOAT_EQ(shown->LidAngle(), 0.0f);  // it waits closed for the tap
        EXPECT_EQ(opener->shownReward(), -1);
        menu::Tap({540.0f, 960.0f});
        RunUntil([&] { return shown->openProgress > 0.0f; }, 10);
        RunUntil([] { return false; }, 2);
        EXPECT_LT(shown->LidAngle(), 0.0f);
        EXPECT_GT(shown->LidAngle(), -shown->openAngle);
        ASSERT_TRUE(RunUntil([&] { return opener->shownReward() == 0; }, 60));
        EXPECT_FLOAT_EQ(shown->LidAngle(), -shown->openAngle);
        EXPECT_FALSE(stage->activeSelf());
        TapThroughOpener();
    }
}

TEST_F(StoreRoad, ACardNewToThePlayerShowsItsPawnLiveInPlaceOfTheCard) {
    StartGame();
    ZBUpgradeData* gorgon = ZBUpgradeData::FromId("Card.Gorgon");
    ASSERT_NE(gorgon, nullptr);
    ASSERT_EQ(Profile()->GetShardAmount(gorgon), 0);
    ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(true);
    opener->PlayChestAnimation({{gorgon, 3}, {ZBCurrencyDefinition::FromId("Coins"), 10}}, 0, false, nullptr);
    auto until = [&](int card) {
        for (int tap = 0; tap < 6 && opener->shownReward() < card; ++tap) {
            menu::Tap({540.0f, 960.0f});
            RunUntil([&] { return opener->shownReward() >= card; }, 30);
        }
        ASSERT_EQ(opener->shownReward(), card);
        RunUntil([] { return false; }, 5);
    };
    until(0);
    const ZBPawnPuppet* puppet = opener->pawnPuppet.Get();
    ASSERT_NE(puppet, nullptr);
    EXPECT_TRUE(opener->newUpgradeContainer->activeSelf());
    EXPECT_FALSE(opener->itemsContainer->activeSelf());
    EXPECT_EQ(UiQuery::TextOf(opener->newUpgradeName->gameObject()), "Gorgon");
    EXPECT_EQ(puppet->GetMeshParts()->pawnMaterial.Get(),
              engine::Resources::Load<engine::Material>("Materials/Pawns/Gorgon"));
    const engine::AnimationState* clip = ZBMenuPuppet::Clips(puppet)->player()->currentState();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Models/Caveman.gltf#cheer");

    // A tap moves on to the coins, a plain card; the pawn has gone.
    until(1);
    EXPECT_EQ(opener->pawnPuppet.Get(), nullptr);
    EXPECT_FALSE(opener->newUpgradeContainer->activeSelf());
    EXPECT_TRUE(opener->itemsContainer->activeSelf());
    TapThroughOpener();
}

// data/input/meta/BuyChest.txt, as `zb run --scene scenes/Startup --input` plays it, on a player
// with 40 gems and no coins: the 30-gem island deal gives 600 coins and 40 gems, the free daily
// chest 80 coins and 3 gems; no card is given or raised.
TEST_F(StoreRoad, TheBuyChestScriptBuysTheIslandDealAndClaimsTheFreeChest) {
    StartGame();
    Profile()->inventory.SetCurrency(CurrencyTypes::Coins, 0);
    Profile()->inventory.SetCurrency(CurrencyTypes::Gems, 40);
    Profile()->Save();
    const auto cards = [this] {
        std::vector<std::tuple<std::string, int32_t, int32_t>> held;
        for (const ZBUpgradeProgress& card : Profile()->upgrades)
            held.emplace_back(card.name, card.currentLevel, card.shards);
        return held;
    };
    const auto cardsBefore = cards();
    ASSERT_TRUE(Flush());
    End();

    Begin(std::string(ZBSceneManager::SCENE_ID_STARTUP));
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.LoadFile(std::string(ZB_DATA_DIR) + "/input/meta/BuyChest.txt", error)) << error;
    engine::Application::SetInputScript(std::move(script));
    RunUntil([] { return false; }, 20 * 30);
    const ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
    ASSERT_NE(opener, nullptr);
    EXPECT_FALSE(opener->isShowingChest);
    EXPECT_EQ(Held(CurrencyTypes::Coins), 680);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 53);
    EXPECT_EQ(cards(), cardsBefore);
    EXPECT_TRUE(Timed(0)->hasTimerInProgress);
    ASSERT_TRUE(Flush());
    End();
    // And so the save holds them.
    StartGame();
    EXPECT_EQ(Held(CurrencyTypes::Coins), 680);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 53);
}

}  // namespace
}  // namespace zbtest

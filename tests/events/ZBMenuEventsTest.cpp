// What the scripted sequences wait on and point at in the real main menu: its conditions, its
// event targets and the store's free chests, on the game's own start-up.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "core/ZBEnumNames.h"
#include "core/ZBSceneManager.h"
#include "core/ZBTime.h"
#include "core/ZBAppContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiQuery.h"
#include "events/ZBActionsFlow.h"
#include "events/ZBActionsInterface.h"
#include "events/ZBActionsProfile.h"
#include "events/ZBDialogLine.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBEventSequence.h"
#include "profile/ZBEventTargetInfo.h"
#include "events/ZBEventsSystem.h"
#include "menus/ZBQuestBars.h"
#include "menus/ZBQuestReward.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUICollectionMenu.h"
#include "menus/ZBUIFrameRateController.h"
#include "menus/ZBUIPowerDetail.h"
#include "menus/ZBUIStarRoad.h"
#include "menus/ZBUIStore.h"
#include "menus/ZBUIStoreItem.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "menus/ZBUiMenuController.h"
#include "menus/ZBUiPanel.h"
#include "menus/ZBUiQuestController.h"
#include "profile/ZBConditionsGroup.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestTypes.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBStoreData.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"
#include "support/AccountsFixture.h"
#include "support/MenuTaps.h"

namespace zbtest {
namespace menu_events_test {

using T = EventTargetTypes;
using M = ZBConditionOptionsForMenuController;
using engine::ui::UiQuery;

// Starts the real game and waits for the main menu only. The map may still be opening at that
// point, so a test that needs it fully open waits for that itself.
class MenuEvents : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        ZBUIFrameRateController::MarkQualityCheckDone();
        // Set before Begin so that start-up, and anything timed such as the store's free chests,
        // sees the same moment on each run.
        ZBTime::PinClock(1'800'000'000'000, 0);
        Begin(std::string(ZBSceneManager::SCENE_ID_STARTUP));
        ASSERT_TRUE(RunUntil(menu::Opened));
    }
    void TearDown() override {
        // The game shuts down under the pinned clock; the device clock comes back last so that
        // other tests are not left with the fixed time.
        AccountsFixture::TearDown();
        ZBTime::UseDeviceClock();
    }
    // Looks the controller up on each call instead of keeping a pointer. The fixture's wait for
    // the opened menu is what lets callers use the result directly.
    static ZBUiMenuController* Menu() { return ZBUiMenuController::Instance.Get(); }
    // Selects the menu controller as the object asked and the question to put to it. Parameters
    // such as the sub menu, the card or the chest index stay at their defaults for the caller to
    // set.
    static ZBCondition MenuCondition(M kind) {
        ZBCondition c;
        c.otherConditionObjectSelected = ZBConditionOtherObjects::menuController;
        c.menuConditions = kind;
        return c;
    }
    // For kinds that need nothing but the kind. Targets that also name a card or a quest build
    // their own description in the tests.
    static engine::Transform* Target(T kind) {
        ZBEventTargetInfo info;
        info.targetType = kind;
        return ZBEventTargetInfo::GetTarget(info, ZBEventContext::Current());
    }
    void Settle(int frames = 20) {
        // Never satisfied, so exactly this many frames pass, giving screens time to open, close or
        // build their content.
        RunUntil([] { return false; }, frames);
    }
};

// The map's condition kinds read the game's own map: the level selector while the Map tab shows
// the opened map, the island the camera is on, and neither once another tab is chosen.
TEST_F(MenuEvents, TheMapsConditionKindsAnswerFromTheGamesOwnMap) {
    // The fixture stops at the opened menu, so up to 1200 more frames are allowed for the map to
    // finish opening.
    ASSERT_TRUE(RunUntil([] { return menu::Map() && menu::Map()->isFullyOpen; }, 1200));
    ZBCondition selector;
    selector.otherConditionObjectSelected = ZBConditionOtherObjects::sceneManager;
    selector.sceneManagerConditions = ZBConditionOptionsForSceneManager::isOnLevelSelector;
    ZBCondition open = MenuCondition(M::Map_IsFullyOpen);
    ZBCondition island0 = MenuCondition(M::Map_IsOnIslandActiveIndex);
    island0.islandActiveIndex = 0;
    // A copy that differs only in the index, so a true answer for 0 and a false one for 1 shows
    // that the index is really compared.
    ZBCondition island1 = island0;
    island1.islandActiveIndex = 1;
    EXPECT_TRUE(selector.Evaluate(ZBEventContext::Current()));
    EXPECT_TRUE(open.Evaluate(ZBEventContext::Current()));
    EXPECT_TRUE(island0.Evaluate(ZBEventContext::Current()));
    EXPECT_FALSE(island1.Evaluate(ZBEventContext::Current()));

    const engine::GameObject* shopButton = UiQuery::Find("MainMenu/SafeArea/BottomBar/ShopButton");
    ASSERT_NE(shopButton, nullptr);
    // Goes through a real tap on the bottom bar, so the tab changes the way it does for a player.
    menu::Tap(menu::CentreOf(shopButton));
    Settle(40);
    // The map has not been unloaded, only its tab left; the level selector condition must still
    // turn false.
    EXPECT_FALSE(selector.Evaluate(ZBEventContext::Current()));
}

TEST_F(MenuEvents, ASequenceWaitsForTheShopToOpenThenHidesItsFreeChestsAndTheTapClicks) {
    ZBActionCheckCondition wait;
    wait.condition.conditions.push_back(MenuCondition(M::IsSubMenuPanelOpen));
    // The condition is pushed first and completed in place through back(), because MenuCondition
    // leaves the sub menu unset.
    wait.condition.conditions.back().subMenuType = MainMenuSubMenuTypes::Shop;
    ZBActionUIVisibility hide;
    hide.uiToModify = ZBActionUIVisibility::UIType::MainMenu;
    hide.uiMenuToModify = ZBActionUIVisibility::UITypeMenu::ShopTimedChest;
    hide.visible = false;
    ZBEventSequence sequence;
    sequence.secuenceName = "ShopTour";
    for (ZBAction* step : std::initializer_list<ZBAction*>{&wait, &hide}) {
        // The order is read from the size before the step is added, so the two steps get 0 and 1.
        step->order = static_cast<int32_t>(sequence.actions.size());
        sequence.actions.emplace_back(step);
    }
    sequence.RebuildAnalyticsId();
    ZBEventsSystem* events = ZBEventsSystem::Of(ZBAppContext::Current());
    ASSERT_NE(events, nullptr);
    events->Start(sequence);

    ZBUIStore* store = Menu()->shopMenu.Get();
    ASSERT_NE(store, nullptr);
    ASSERT_NE(store->timedContainer.Get(), nullptr);
    // Twenty frames with the shop closed show that the wait step really holds. Without them, a
    // condition that is true from the start would go unnoticed.
    Settle();
    EXPECT_FALSE(sequence.runtimeInfo.isDone);  // the Map is what shows
    EXPECT_TRUE(store->timedContainer->activeSelf());

    ZBAudioController* click = ZBUIButton::ClickSound();
    ASSERT_NE(click, nullptr);
    // The click sound is shared and may have been used before, so only the difference caused by
    // the single tap is checked.
    const int clicks = click->oneShotsRequested;
    const engine::GameObject* shopButton = UiQuery::Find("MainMenu/SafeArea/BottomBar/ShopButton");
    ASSERT_NE(shopButton, nullptr);
    menu::Tap(menu::CentreOf(shopButton));
    // Finishing needs both steps: the condition must see the open shop, and the hide step must
    // have run after it.
    ASSERT_TRUE(RunUntil([&] { return sequence.runtimeInfo.isDone; }, 90));
    EXPECT_EQ(click->oneShotsRequested, clicks + 1);
    EXPECT_FALSE(store->timedContainer->activeSelf());
    // The header is a separate object from the container, so hiding one does not prove that the
    // other is hidden.
    EXPECT_FALSE(store->timedHeader->gameObject()->activeSelf());
}

TEST_F(MenuEvents, ASequenceOpensTheShopAndItsHandPointsAtTheFreeChest) {
    ZBActionCheckCondition wait;
    wait.condition.conditions.push_back(MenuCondition(M::IsSubMenuPanelOpen));
    wait.condition.conditions.back().subMenuType = MainMenuSubMenuTypes::Shop;
    ZBDialogLine point;
    point.line.dialogType = DialogTypes::Hand;
    point.line.localizedString = {"Tutorials", "SEND_PAWNS"};
    // No end condition is given for this line, so once the hand is up the sequence stays on it.
    point.line.targetInfo.targetType = T::Shop_DailyChest;
    ZBEventSequence sequence;
    sequence.secuenceName = "FreeChestTour";
    for (ZBAction* step : std::initializer_list<ZBAction*>{&wait, &point}) {
        step->order = static_cast<int32_t>(sequence.actions.size());
        sequence.actions.emplace_back(step);
    }
    sequence.RebuildAnalyticsId();
    ZBEventsSystem::Of(ZBAppContext::Current())->Start(sequence);
    // Opened after Start, so the first step is already waiting and the hand can appear only once
    // the shop shows.
    Menu()->OpenSubMenu(MainMenuSubMenuTypes::Shop);

    ZBDialogPlayer* dialog = nullptr;
    // The dialog player is fetched again each frame because it may not exist yet. A hand without a
    // place on screen has no point, so a playing line alone is not enough.
    ASSERT_TRUE(RunUntil([&] {
        dialog = ZBDialogPlayer::Instance();
        return dialog && dialog->isPlayingDialog && dialog->HandScreenPoint().has_value();
    }, 90));
    // Lets the layout and the hand come to rest, so that the chest's rectangle and the tip are
    // read from the same settled picture.
    Settle(2);
    const engine::Rect chest = UiQuery::ScreenRectOf(Menu()->shopMenu->timedItems[0]->gameObject());
    const engine::Vector2 tip = *dialog->HandScreenPoint();
    EXPECT_TRUE(chest.Contains(tip)) << tip.x << ", " << tip.y;
    EXPECT_FALSE(sequence.runtimeInfo.isDone);  // the line waits for the player
}

TEST_F(MenuEvents, TheMenusConditionsReadTheirScreens) {
    // Opened first so that it covers each evaluation in the test; the last line checks that no
    // condition kind fell through unhandled.
    engine::LogCapture log;
    ZBCondition mapOpen = MenuCondition(M::IsSubMenuPanelOpen);
    mapOpen.subMenuType = MainMenuSubMenuTypes::Map;
    ZBCondition questsOpen = MenuCondition(M::Map_Quest_GeneralUiOpen);
    ZBCondition rewardOpen = MenuCondition(M::Map_Quest_IsConfirmPanelOpen);
    ZBCondition claimed = MenuCondition(M::Shop_ClaimedChest);
    ZBCondition detail = MenuCondition(M::Menu_Collections_isDetailPageOpen);
    // The map tab is the starting state: its condition holds, while the quest window, the reward
    // panel and the claimed chest all answer false.
    EXPECT_TRUE(mapOpen.Evaluate(ZBEventContext::Current()));
    EXPECT_FALSE(questsOpen.Evaluate(ZBEventContext::Current()));
    EXPECT_FALSE(rewardOpen.Evaluate(ZBEventContext::Current()));
    EXPECT_FALSE(claimed.Evaluate(ZBEventContext::Current()));
    // An index with no chest behind it must answer false instead of failing.
    claimed.shop_ChestToCheckIfClaimed = 99;  // past the store's items
    EXPECT_FALSE(claimed.Evaluate(ZBEventContext::Current()));

    ZBUiQuestController* quests = Menu()->uiQuestController.Get();
    ASSERT_NE(quests, nullptr);
    quests->Activate();
    Settle();
    EXPECT_TRUE(questsOpen.Evaluate(ZBEventContext::Current()));
    // Closed again before the tab changes, so the quest window does not lie over the collection.
    quests->CloseThisWindow();
    Settle();

    // The detail page of one card, and not of another; the cards are made at the first show.
    Menu()->OpenSubMenu(MainMenuSubMenuTypes::Collection);
    Settle();
    auto* collection =
        dynamic_cast<ZBUICollectionMenu*>(Menu()->GetSubMenuDelegate(MainMenuSubMenuTypes::Collection));
    ASSERT_NE(collection, nullptr);
    // Two cards are needed: one for the open page and one that must not match it.
    ASSERT_GE(collection->skills.size(), 2u);
    ASSERT_NE(collection->powerDetail.Get(), nullptr);
    // Checks the same condition object as at the start, now that another tab has replaced the map.
    EXPECT_FALSE(mapOpen.Evaluate(ZBEventContext::Current()));
    ZBUICollectionSkill* open = collection->skills[0].Get();
    ZBUICollectionSkill* other = collection->skills[1].Get();
    detail.upgradeData = open->spellData;
    // The right card is named but its page is not up yet, so naming a card is not enough to
    // satisfy the condition.
    EXPECT_FALSE(detail.Evaluate(ZBEventContext::Current()));
    // As a tap on an owned card opens it (a new player owns none).
    collection->powerDetail->Configure(open->spellData.Get(), collection);
    // Configure comes before Show, so the page already has its card when it appears.
    collection->powerDetail->Show();
    Settle();
    EXPECT_TRUE(collection->powerDetail->gameObject()->activeInHierarchy());
    EXPECT_TRUE(detail.Evaluate(ZBEventContext::Current()));
    // The page stays open and only the card asked about changes, so the false answer must come
    // from comparing cards.
    detail.upgradeData = other->spellData;
    EXPECT_FALSE(detail.Evaluate(ZBEventContext::Current()));

    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Unhandled case:"), 0);
}

TEST_F(MenuEvents, TheStoreCollectionAndQuestTargetsFindTheirButtons) {
    ZBUIStore* store = Menu()->shopMenu.Get();
    ASSERT_NE(store, nullptr);
    // The first timed item is read directly below, so an empty store has to stop the test here.
    ASSERT_FALSE(store->timedItems.empty());
    EXPECT_EQ(Target(T::Shop_DailyChest), store->timedItems[0]->button->transform());
    EXPECT_EQ(Target(T::Map_OpenQuestUiBtn), Menu()->zbUiQuesButton->transform());

    ZBUiQuestController* quests = Menu()->uiQuestController.Get();
    ASSERT_NE(quests, nullptr);
    // The quest window is not opened in this test. Its buttons must be found anyway, because the
    // target lookup does not require the window to be showing.
    EXPECT_EQ(Target(T::QuestUi_CloseBtn), quests->closeButton->transform());
    ASSERT_NE(quests->zbQuestReward.Get(), nullptr);
    EXPECT_EQ(Target(T::QuestUi_ConfirmClaimBtn), quests->zbQuestReward->continueButton->transform());
    ASSERT_FALSE(quests->QuestBars.empty());

    // The card buttons do not exist until the collection has been shown, so this has to come
    // before the card lookup.
    Menu()->OpenSubMenu(MainMenuSubMenuTypes::Collection);
    Settle();
    auto* collection =
        dynamic_cast<ZBUICollectionMenu*>(Menu()->GetSubMenuDelegate(MainMenuSubMenuTypes::Collection));
    ASSERT_NE(collection, nullptr);
    ASSERT_FALSE(collection->skills.empty());
    // A card button is found by the upgrade it stands for, so the kind alone would not do.
    ZBEventTargetInfo card;
    card.targetType = T::Collections_SpellBtn;
    card.upgrade = collection->skills[0]->spellData;
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(card, ZBEventContext::Current()), collection->skills[0]->transform());
    // The detail page has not been shown either; its back and upgrade buttons are found as parts
    // of the collection.
    EXPECT_EQ(Target(T::Collections_DetailsUiBackBtn), collection->powerDetail->backButton->transform());
    EXPECT_EQ(Target(T::Collections_DetailsUpgradeBtn), collection->powerDetail->upgradeButton->transform());

    ZBEventTargetInfo claim;
    claim.targetType = T::QuestUI_ClaimQuestBtn;
    // The first bar's own challenge is found; a kind of challenge no bar shows is not.
    bool foundMissing = false;
    // Tries the values 0 to 63 as challenge kinds and stops at the first that has a name but no
    // bar.
    for (int kind = 0; kind < 64 && !foundMissing; ++kind) {
        claim.questType = static_cast<QuestChallenge>(kind);
        // Skips numbers that name no challenge, whose name could not be read for the message
        // below, and kinds the player does have.
        if (!ZBEnumToName(claim.questType) || quests->GetQuestBtnByQuestType(claim.questType)) continue;
        engine::LogCapture log;
        EXPECT_EQ(ZBEventTargetInfo::GetTarget(claim, ZBEventContext::Current()), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Trying to get bar for quest " +
                                                         std::string(*ZBEnumToName(claim.questType)) +
                                                         " but player doesn't have that quest"),
                  1);
        foundMissing = true;
    }
    // Without this, the loop could pass over all values and the missing case would never have been
    // tested.
    EXPECT_TRUE(foundMissing);
    // Now the opposite search: the first kind that does have a bar must resolve to the chest
    // button of that same bar. One match is enough.
    for (int kind = 0; kind < 64; ++kind) {
        claim.questType = static_cast<QuestChallenge>(kind);
        if (const ZBQuestBars* bar = quests->GetQuestBtnByQuestType(claim.questType)) {
            EXPECT_EQ(ZBEventTargetInfo::GetTarget(claim, ZBEventContext::Current()), bar->chestButton->transform());
            break;
        }
    }
}


// A tutorial waits for a screen, then points the hand at one of its buttons and waits on the
// player there: for each menu kind the fingertip lies where a tap reaches that very button.
TEST_F(MenuEvents, EachMenuTargetTakesTheHandOnceItsScreenShows) {
    // Both controllers are kept for the whole test because the table's lambdas capture these
    // pointers by reference and run later.
    ZBUIStore* store = Menu()->shopMenu.Get();
    ZBUiQuestController* quests = Menu()->uiQuestController.Get();
    ASSERT_TRUE(store && quests && quests->zbQuestReward && !quests->QuestBars.empty());
    ASSERT_FALSE(store->timedItems.empty());
    // The first rank's prize waits to be claimed, so its claim button shows.
    ZBPlayerProfile::Get()->inventory.GiveCurrency(CurrencyTypes::Stars, 50);
    // Fetched on each use. It is called once the collection has been opened, when its cards exist.
    auto collection = [] {
        return dynamic_cast<ZBUICollectionMenu*>(Menu()->GetSubMenuDelegate(MainMenuSubMenuTypes::Collection));
    };
    auto subMenu = [](MainMenuSubMenuTypes type) {
        ZBCondition c = MenuCondition(M::IsSubMenuPanelOpen);
        c.subMenuType = type;
        return c;
    };
    // The collection's cards are made at its first show.
    ZBUpgradeData* card = engine::Resources::Load<ZBUpgradeData>("Upgrades/SpellBlink");
    ASSERT_NE(card, nullptr);
    // An owned card, so its detail offers the next level.
    ZBPlayerProfile::Get()->GiveShards(card->upgradeUniqueId, 1);
    auto detailOf = [&] {
        ZBCondition c = MenuCondition(M::Menu_Collections_isDetailPageOpen);
        c.upgradeData = card;
        return c;
    };
    auto openDetail = [&] {
        Menu()->OpenSubMenu(MainMenuSubMenuTypes::Collection);
        // Lets the collection finish showing before its detail page is set up on top of it.
        Settle();
        collection()->powerDetail->Configure(card, collection());
        collection()->powerDetail->Show();
    };
    auto closeDetail = [&] {
        // The page is hidden before the tab changes, so the next case does not find it still open.
        collection()->powerDetail->Hide();
        Menu()->OpenSubMenu(MainMenuSubMenuTypes::Map);
    };
    // The quest comes from the player's own inventory, so the quest window has a bar for it.
    const QuestChallenge firstQuest = ZBPlayerProfile::Get()->questInventory->gods[0].challenges[0].questId;

    // The entries are functions, not values, because many of the screens and buttons are made or
    // shown only when the case runs.
    struct Case {
        T kind;
        // The same condition is used twice, once as it is to start the line and once inverted to
        // end it.
        std::function<ZBCondition()> screen;  // what the sequence waits for, and the line until it ends
        std::function<void()> open, close;
        std::function<engine::GameObject*()> object;
        bool completeQuestFirst = false;  // a quest's chest shows only once it can be claimed
    };
    // Returns an action that opens the given tab. The type is captured by value, since the
    // parameter is gone by the time the action runs.
    const auto openMenu = [](MainMenuSubMenuTypes type) { return [type] { Menu()->OpenSubMenu(type); }; };
    const auto backToMap = openMenu(MainMenuSubMenuTypes::Map);
    const std::vector<Case> cases = {
        {T::Shop_DailyChest, [&] { return subMenu(MainMenuSubMenuTypes::Shop); }, openMenu(MainMenuSubMenuTypes::Shop),
         backToMap, [&] { return store->timedItems[0]->button->gameObject(); }},
        {T::StarRoad_ClaimRewardBtn, [&] { return subMenu(MainMenuSubMenuTypes::StarRoad); },
         openMenu(MainMenuSubMenuTypes::StarRoad), backToMap,
         [] { return Menu()->starRoad->items[0]->button->gameObject(); }},
        {T::Collections_SpellBtn, [&] { return subMenu(MainMenuSubMenuTypes::Collection); },
         openMenu(MainMenuSubMenuTypes::Collection), backToMap,
         [&] { return collection()->GetBtnForUpgrade(card)->gameObject(); }},
        {T::Collections_DetailsUpgradeBtn, detailOf, openDetail, closeDetail,
         [&] { return collection()->powerDetail->upgradeButton->gameObject(); }},
        {T::Collections_DetailsUiBackBtn, detailOf, openDetail, closeDetail,
         [&] { return collection()->powerDetail->backButton->gameObject(); }},
        {T::QuestUI_ClaimQuestBtn, [] { return MenuCondition(M::Map_Quest_GeneralUiOpen); },
         [&] { quests->Activate(); }, [&] { quests->CloseThisWindow(); },
         [&] { return quests->GetQuestBtnByQuestType(firstQuest)->chestButton->gameObject(); }, true},
        {T::QuestUi_ConfirmClaimBtn, [] { return MenuCondition(M::Map_Quest_IsConfirmPanelOpen); },
         [&] {
             // The reward panel is switched on directly over the open quest window, without
             // claiming anything, because only its button is of interest.
             quests->Activate();
             Settle();
             quests->zbQuestReward->gameObject()->SetActive(true);
         },
         [&] {
             // Undone in reverse order: first the panel on top, then the window below it.
             quests->zbQuestReward->gameObject()->SetActive(false);
             quests->CloseThisWindow();
         },
         [&] { return quests->zbQuestReward->continueButton->gameObject(); }},
    };
    // Each case starts its sequence while the screen is closed, opens the screen, checks the hand
    // and closes the screen again. The next case relies on that last step, since its wait must
    // begin unmet.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EventTargetTypeName(c.kind)));
        // Prepared for each case but added to the steps only where the quest has to be completed
        // first.
        ZBActionCompleteQuest complete;
        complete.quest = firstQuest;
        ZBActionCheckCondition wait;
        wait.condition.conditions.push_back(c.screen());
        ZBDialogLine point;
        point.line.dialogType = DialogTypes::Hand;
        point.line.dontCatchClicks = true;
        point.line.targetInfo.targetType = c.kind;
        // Each kind reads its own field, so filling all three lets one line serve the whole table.
        point.line.targetInfo.rewardIndex = 0;
        point.line.targetInfo.upgrade = card;
        point.line.targetInfo.questType = firstQuest;
        point.line.endDialogCondition.conditions.push_back(c.screen());
        // Inverted, the condition becomes true when the screen closes, and that ends the line and
        // the sequence.
        point.line.endDialogCondition.conditions.back().inverse = true;
        ZBEventSequence sequence;
        sequence.secuenceName = std::string("Tour") + std::string(EventTargetTypeName(c.kind));
        std::vector<ZBAction*> steps = {&wait, &point};
        // Completing the quest goes in front of the wait, so the quest can already be claimed when
        // its window opens.
        if (c.completeQuestFirst) steps.insert(steps.begin(), &complete);
        for (ZBAction* step : steps) {
            step->order = static_cast<int32_t>(sequence.actions.size());
            sequence.actions.emplace_back(step);
        }
        sequence.RebuildAnalyticsId();
        ZBEventsSystem::Of(ZBAppContext::Current())->Start(sequence);
        Settle();
        // The wait is always the last step but one: index 0 of two steps, or index 1 of three when
        // the quest is completed first.
        EXPECT_EQ(sequence.runtimeInfo.actionIdx, static_cast<int32_t>(steps.size()) - 2);  // waiting for the screen

        // Opened only after the check above has shown that the sequence was held by its condition.
        c.open();
        ZBDialogPlayer* dialog = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            dialog = ZBDialogPlayer::Instance();
            return dialog && dialog->isPlayingDialog && dialog->HandScreenPoint().has_value();
        }, 90));
        // The hand is read two frames after it first appears, so that its place and the screen
        // below have settled.
        Settle(2);
        const engine::Vector2 tip = *dialog->HandScreenPoint();
        // Asks for the topmost object under the fingertip, as a tap would. A panel lying over the
        // button would be hit instead and fail the case.
        const engine::GameObject* hit = engine::ui::EventSystem::RaycastTop(tip);
        // Resolved after the screen has opened, because buttons such as the cards do not exist
        // earlier.
        const engine::GameObject* object = c.object();
        bool onObject = false;
        // The hit is often a picture or label inside the button, so the parents are climbed until
        // the button itself is met. With no hit the loop does not run and the check fails.
        for (const engine::Transform* t = hit ? hit->transform() : nullptr; t && !onObject; t = t->parent())
            onObject = t == object->transform();
        EXPECT_TRUE(onObject) << tip.x << ", " << tip.y << " hits " << (hit ? hit->name : std::string("nothing"));
        EXPECT_FALSE(sequence.runtimeInfo.isDone);

        // Closing the screen is the only thing that ends the line here, since the test makes no
        // tap.
        c.close();
        EXPECT_TRUE(RunUntil([&] { return sequence.runtimeInfo.isDone; }, 90));
        // The sequence's end must also take the dialog down, or the next case would find a line
        // already playing.
        EXPECT_FALSE(dialog->isPlayingDialog);
    }
}


// The line starts on the map tab with no wait before it. The collection has not been shown, so the
// card's button does not exist yet.
TEST_F(MenuEvents, AHandShownBeforeItsScreenMadeTheTargetSaysSoAndPointsNowhere) {
    engine::LogCapture log;
    ZBDialogLine point;
    point.line.dialogType = DialogTypes::Hand;
    point.line.dontCatchClicks = true;
    point.line.targetInfo.targetType = T::Collections_SpellBtn;
    point.line.targetInfo.upgrade = engine::Resources::Load<ZBUpgradeData>("Upgrades/SpellBlink");
    // Makes sure that a card is really named; otherwise the missing hand could be blamed on an
    // empty target.
    ASSERT_TRUE(point.line.targetInfo.upgrade.IsAssigned());
    ZBEventSequence sequence;
    sequence.secuenceName = "EarlyCard";
    point.order = 0;
    sequence.actions.emplace_back(&point);
    sequence.RebuildAnalyticsId();
    ZBEventsSystem::Of(ZBAppContext::Current())->Start(sequence);
    Settle();
    const ZBDialogPlayer* dialog = ZBDialogPlayer::Instance();
    // The line itself must still play: a target that cannot be found removes the hand's point, not
    // the dialog.
    ASSERT_TRUE(dialog && dialog->isPlayingDialog);
    EXPECT_FALSE(dialog->HandScreenPoint().has_value());
    // Twenty frames have passed by now, so the count of 1 also shows that the warning is not
    // repeated each frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "The dialog line's hand finds no Collections_SpellBtn here: its screen is not open"),
              1);
}


// A tutorial readies the weekly free chest at once, puts the daily chest's prize in it, and
// waits for the player to claim it in the shop.
TEST_F(MenuEvents, ASequenceReadiesAFreeChestWithAnotherPrizeAndWaitsForItsClaim) {
    ZBUIStore* store = Menu()->shopMenu.Get();
    // The actions name chests by index, and index 1 is the one readied, overridden and claimed
    // here.
    ASSERT_TRUE(store && store->timedItems.size() >= 2);
    ZBUIStoreItem* weekly = store->timedItems[1].Get();
    ZBUIStoreTimedChest* record = weekly->timedData.Get();
    ASSERT_NE(record, nullptr);
    // The chest must start out not ready, or the first step would have nothing to prove.
    ASSERT_FALSE(weekly->isReadyToClaim);
    // The record is shared data for the run: the next test finds it as it was.
    struct PutBack {
        ZBUIStoreTimedChest* record;
        engine::Ref<ZBStorePurchaseDefinition> chest;
        ~PutBack() { record->chest = chest; }
    } putBack{record, record->chest};
    auto* daily = engine::Resources::Load<ZBStorePurchaseDefinition>("Store/DailyChest");
    ASSERT_NE(daily, nullptr);

    // Makes the chest claimable at once instead of waiting for its timer.
    ZBActionShopForceTimerFinishedForChest ready;
    ready.chestIdx = 1;
    ZBActionOverrideShopFreeChest prize;
    prize.chestIdxToOverride = 1;
    // Replaces what the chest at index 1 gives; the record is expected to point at this very
    // definition afterwards.
    prize.chestForOverride = daily;
    ZBActionShopForceTimerFinishedForChest pastTheItems;  // changes nothing
    // There is no item at index 7. The step must pass without effect and without holding up the
    // claim step after it.
    pastTheItems.chestIdx = 7;
    ZBActionCheckCondition claimed;
    claimed.condition.conditions.push_back(MenuCondition(M::Shop_ClaimedChest));
    claimed.condition.conditions.back().shop_ChestToCheckIfClaimed = 1;
    ZBEventSequence sequence;
    sequence.secuenceName = "WeeklyGift";
    for (ZBAction* step : std::initializer_list<ZBAction*>{&ready, &prize, &pastTheItems, &claimed}) {
        step->order = static_cast<int32_t>(sequence.actions.size());
        sequence.actions.emplace_back(step);
    }
    sequence.RebuildAnalyticsId();
    ZBEventsSystem::Of(ZBAppContext::Current())->Start(sequence);
    Settle();
    EXPECT_TRUE(weekly->isReadyToClaim);
    EXPECT_EQ(record->chest.Get(), daily);
    // The steps at 0, 1 and 2 have all completed without the player, and the sequence now waits on
    // the claim at index 3.
    EXPECT_EQ(sequence.runtimeInfo.actionIdx, 3);

    const auto held = [](CurrencyTypes c) { return ZBPlayerProfile::Get()->inventory.GetCurrencyAmount(c); };
    // Both amounts are taken before the claim, so the checks below compare the gain and do not
    // depend on what a new player starts with.
    const int64_t coins = held(CurrencyTypes::Coins), gems = held(CurrencyTypes::Gems);
    Menu()->OpenSubMenu(MainMenuSubMenuTypes::Shop);
    Settle();
    // Claims by a tap on the item's own button, which is the event the last step is waiting for.
    menu::Tap(menu::CentreOf(weekly->button->gameObject()));
    EXPECT_TRUE(RunUntil([&] { return sequence.runtimeInfo.isDone; }, 90));
    // The daily chest's prize, not the weekly's 300 coins and 15 gems.
    EXPECT_EQ(held(CurrencyTypes::Coins), coins + 80);
    EXPECT_EQ(held(CurrencyTypes::Gems), gems + 3);
}

}  // namespace
}  // namespace zbtest

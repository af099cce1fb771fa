// The statue's floating panel on its own: the section each state shows with its texts and
// prices, what its buttons pay (once, and never without the means), the capped collection's
// popup, and the statue's two other popups.
#include "world_map/ZBStatueInfoContainerMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUiPanel.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBStoreData.h"
#include "profile/economy/ZBTransaction.h"
#include "profile/map/ZBMapBuildings.h"
#include "support/EngineFixture.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBMaxGoldPanel.h"
#include "world_map/ZBUISkipWithGemsConfirmationPanel.h"
#include "world_map/ZBUIStatuePanel.h"

namespace zbtest {
namespace statue_info_container_menu_test {

using engine::GameObject;
using engine::ui::UiQuery;
using Phase = ZBBuildingPhase;

// Milliseconds, as the cases below show: kNow - 30'000 is a start 30 seconds ago.
constexpr int64_t kNow = 1'800'000'000'000;
constexpr int64_t kMinute = 60'000;

// A null parent makes a root object. The RectTransform is added here because Bar fetches it
// instead of adding one, and the section tops are read from it.
GameObject* Child(const std::string& name, GameObject* parent) {
    GameObject* o = GameObject::Create(name, parent ? parent->transform() : nullptr);
    o->AddComponent<engine::ui::RectTransform>();
    return o;
}

// The label sits on a child object of its own, which Caption later reads through button->label; a
// button built without it would break Caption.
ZBUIButton* Button(const std::string& name, GameObject* parent) {
    GameObject* o = Child(name, parent);
    auto* button = o->AddComponent<ZBUIButton>();
    button->label = Child("Label", o)->AddComponent<engine::ui::Text>();
    return button;
}

engine::ui::Text* TextIn(const std::string& name, GameObject* parent) {
    return Child(name, parent)->AddComponent<engine::ui::Text>();
}

// The panels show progress by moving the bar's right anchor, so tests read anchorMax.x as a
// fraction from 0 to 1.
engine::ui::RectTransform* Bar(const std::string& name, GameObject* parent) {
    return Child(name, parent)->GetComponent<engine::ui::RectTransform>();
}

std::string Caption(const engine::Ref<ZBUIButton>& b) { return UiQuery::TextOf(b->label->gameObject()); }
std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return UiQuery::TextOf(t->gameObject()); }
// This reads the object's own flag, not its parents': a button left active inside a hidden section
// still counts as shown. Null counts as hidden.
bool Shown(const engine::GameObject* o) { return o && o->activeSelf(); }
template <class T>
bool Shown(const engine::Ref<T>& c) {
    return c && c->gameObject()->activeSelf();
}

// The bundled statue, priced as [100, 400, 900] with builds of 60 s, 1 h and 2 h, 60 gems an
// hour to skip, and 100 coins a gem; its island open, a second island under clouds.
class StatueInfoPanel : public EngineFixture {
protected:
    StatueInfoPanel() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        // The countdown texts come from the bundled strings, whatever an earlier test read.
        ZBTime::ForgetFormatTexts();
        // Waits, stored coins and prices all follow from the time since a recorded start, so the
        // clock is held still to make them exact.
        ZBTime::PinClock(kNow, 0);
        ZBTransaction::Reset();
        profile.inventory.Validate();
        // The numbers set below replace the loaded ones, so the expected texts and prices do not
        // depend on the bundled balance.
        statue = engine::Resources::Load<ScriptableStatueData>("Map/Island0Statue");
        // A fatal failure in SetUp makes gtest skip the test body, so no case runs on a null
        // statue; TearDown still runs.
        ASSERT_NE(statue, nullptr);
        // The lists are indexed by statueLevel, which starts at 0 and is shown to the player as
        // one more. Going from level 0 to 1 uses index 1: 400 coins and 3600 seconds.
        statue->costToUpgrade = {100, 400, 900};
        statue->buildingTime = {60, 3600, 7200};
        statue->storageLimit = {100, 250, 400};
        // At level 0 the statue earns 5 coins per full 2 seconds: 21 s is 10 full intervals, so 50
        // coins, half of the 100 it can store.
        statue->currencyGiveEachTime = {5, 10, 10};
        statue->timeToGiveCurrency = {2.0f, 1.0f, 1.0f};
        // Sixty an hour is one gem a minute, so a skip price in the cases can be read as minutes
        // left.
        statue->gemsToSkipPerHour = 60;
        ZBStoreData::Get()->gemValueInGold = 100.0f;
        // Record() looks up the entry this call creates, and Set writes through that pointer, so
        // it has to come first.
        profile.EnsureStatueInMapProgressExistance();
        ASSERT_NE(Record(), nullptr);

        world = GameObject::Create("World")->AddComponent<ZB3DWorldMenuController>();
        map = GameObject::Create("Map")->AddComponent<ZBMap3DController>();
        world->map3DController = map;
        // The order matters: a statue's biomeIndex picks from this list, so 0 is the open island
        // and 1 the clouded one.
        for (bool open : {true, false}) {
            ZBMap3DBiome* island = GameObject::Create(open ? "Open" : "Clouded")->AddComponent<ZBMap3DBiome>();
            island->isUnlock = open;
            map->instantiatedBiomes.emplace_back(island);
        }
        item = MakeStatue(0);

        GameObject* root = Child("StatueInfo", nullptr);
        panel = root->AddComponent<ZBStatueInfoContainerMenu>();
        panel->world = world;
        // With no delay of its own and 0 passed to Init, the panel is expected to show within the
        // Init call, without a Tick.
        panel->timeToShowPanel = 0.0f;
        GameObject* content = Child("Content", root);
        panel->container = content;
        panel->tittleText = TextIn("Title", content);
        GameObject* lock = Child("Locked", content);
        panel->lockContainer = lock;
        panel->lockDescriptionText = TextIn("Reason", lock);
        GameObject* timer = Child("Timer", content);
        panel->timerContainer = timer;
        panel->timerText = TextIn("Time", timer);
        panel->fillTimerBar = Bar("Fill", timer);
        panel->skipFirstTimeButton = Button("Skip", timer);
        GameObject* build = Child("Building", content);
        panel->buildingContainer = build;
        panel->buildingDescriptionText = TextIn("Time", build);
        panel->buildingBarRectransform = Bar("Fill", build);
        panel->skipButton = Button("Skip", build);
        panel->completeButton = Button("Complete", build);
        GameObject* built = Child("Built", content);
        panel->builtContainer = built;
        // The top inset is 80 when the section has its optional button and 100 when it does not;
        // the built and building sections get the same pair, so one check serves both.
        panel->bigTopNormalValue = panel->bigTopBuildinglValue = 80.0f;
        panel->smallTopNormalValue = panel->smallTopbuildingValue = 100.0f;
        panel->currentGoldText = TextIn("Current", built);
        panel->maxGoldText = TextIn("Max", built);
        panel->goldPerLevelText = TextIn("Yield", built);
        panel->upgradeCostText = TextIn("TopLevel", built);
        panel->barProgresionRectTransform = Bar("Store", built);
        panel->barEachCoinRectTransform = Bar("Interval", built);
        panel->upgradeButton = Button("Upgrade", built);
        panel->claimButton = Button("Collect", built);
        // The offer is recorded instead of opening a panel. Keeping the accept action lets a test
        // run it later, and more than once, as a double tap would.
        panel->openNotEnoughGold = [this](int32_t coins, int32_t gems, std::function<void()> accept) {
            offeredCoins = coins;
            offeredGems = gems;
            acceptOffer = std::move(accept);
        };
        panel->openNotEnoughGems = [this] { ++gemsPanels; };

        GameObject* popup = Child("MaxGold", nullptr);
        maxGold = popup->AddComponent<ZBMaxGoldPanel>();
        maxGold->description = TextIn("Body", popup);
        maxGold->acceptButton = Button("Accept", popup);
        // The popup starts closed, so finding it open later shows that the panel opened it.
        popup->SetActive(false);
        panel->maxGoldPanel = maxGold;
        // The panel starts hidden too, so each test has to bring it up through Init.
        root->SetActive(false);
    }
    // The pinned clock and the transaction state are reached through static calls and outlive the
    // fixture, so both are put back for the next test.
    void TearDown() override {
        ZBTransaction::Reset();
        ZBTime::UseDeviceClock();
        EngineFixture::TearDown();
    }

    // Statues made for different islands share one statueData and so one progress record; only the
    // island tells them apart.
    ZB3DMapStatue* MakeStatue(int32_t island) {
        auto* made = GameObject::Create("Statue")->AddComponent<ZB3DMapStatue>();
        made->statueData = statue;
        made->biomeIndex = island;
        return made;
    }
    // Whatever its name suggests, the tests use the returned pointer as the live record: Set
    // writes through it, and the panel then shows the new values.
    ZBStatuesInMapProgress* Record() { return profile.GetStatueInMapProgressCopy(*statue); }
    // A fresh record for the statue, set as the case needs.
    void Set(const std::function<void(ZBStatuesInMapProgress&)>& set) {
        ZBStatuesInMapProgress& e = *Record();
        // Assigning a fresh value also clears assignedStatue, so the link is restored before the
        // case sets its own fields. Nothing carries over from an earlier case.
        e = ZBStatuesInMapProgress{};
        e.assignedStatue = statue;
        set(e);
    }
    int Held(CurrencyTypes type) const { return profile.inventory.GetCurrencyAmount(type); }
    // A tap on the button, then the frame that reads it.
    void Press(const engine::Ref<ZBUIButton>& button) {
        // OnClick alone pays nothing until a Tick follows, so two Press calls are two taps read in
        // separate frames.
        button->OnClick();
        panel->Tick(0.02f);
    }
    enum class Section { Lock, Timer, Build, Built };
    // The four flags add up as 0 or 1 each, so a sum of 1 means exactly one section is active. It
    // is an EXPECT because gtest's ASSERT cannot be used in a function that returns a value. Lock
    // is what remains when the other three are hidden.
    Section Showing() const {
        EXPECT_EQ(Shown(panel->lockContainer.Get()) + Shown(panel->timerContainer.Get()) +
                      Shown(panel->buildingContainer.Get()) + Shown(panel->builtContainer.Get()),
                  1);
        if (Shown(panel->timerContainer.Get())) return Section::Timer;
        if (Shown(panel->buildingContainer.Get())) return Section::Build;
        if (Shown(panel->builtContainer.Get())) return Section::Built;
        return Section::Lock;
    }

    ZBPlayerProfile profile;
    // Declared after profile because members are built in order and this one takes a reference to
    // it; it is also destroyed first, while the profile still exists.
    ZBPlayerProfile::ScopedCurrent current{profile};
    ScriptableStatueData* statue = nullptr;
    ZB3DWorldMenuController* world = nullptr;
    ZBMap3DController* map = nullptr;
    ZB3DMapStatue* item = nullptr;
    ZBStatueInfoContainerMenu* panel = nullptr;
    ZBMaxGoldPanel* maxGold = nullptr;
    // -1 stands for no offer made, which a real offer cannot be mistaken for, since 0 gems is a
    // valid one.
    int32_t offeredCoins = -1, offeredGems = -1;
    std::function<void()> acceptOffer;
    int gemsPanels = 0;
};

// One section per state, with its title, its text, its bar and the buttons it offers.
TEST_F(StatueInfoPanel, EachStateShowsItsOwnSectionTextsAndPrices) {
    struct Case {
        const char* what;
        std::function<void(ZBStatuesInMapProgress&)> set;
        Section section;
        const char* title;
        const char* text;       // the section's main text
        const char* button;     // the skip or upgrade caption; "" when that button hides
        float fill;
    };
    // The fills are elapsed time over the whole. The unlock wait lasts 10 minutes: 30 s gone gives
    // 30 / 600 = 0.05 and 570 s gives 0.95. Builds are measured against 3600 s.
    const Case cases[] = {
        {"locked: the level that opens it", [](ZBStatuesInMapProgress&) {}, Section::Lock, "Statue locked",
         "Unlocks after level 2", "", 0.0f},
        {"its unlock wait, 9 min 30 s left: 9 whole minutes",
         [](ZBStatuesInMapProgress& e) { e.showed = true, e.startUnlockTime = kNow - 30'000; }, Section::Timer,
         "Statue locked", "Opens in 9m 30s", "Skip for 9 gems", 0.05f},
        {"its last minute of the wait is free",
         [](ZBStatuesInMapProgress& e) { e.showed = true, e.startUnlockTime = kNow - 570'000; }, Section::Timer,
         "Statue locked", "Opens in 30s", "Finish for free", 0.95f},
        {"a build with 30 s left costs the one-minute price",
         [](ZBStatuesInMapProgress& e) {
             // 3570 of 3600 seconds have passed. Rounding 30 s down to whole minutes would give 0,
             // and a build charges at least one gem here, unlike the unlock wait, whose last
             // minute is free.
             e.showed = e.unlock = e.isBuilding = true, e.statueLevel = 0, e.upgradeStatueTime = kNow - 3'570'000;
         },
         Section::Build, "Building level 2", "30s left", "Skip for 1 gems", 3570.0f / 3600.0f},
        {"a build with 59 min 59 s left costs 59 minutes",
         [](ZBStatuesInMapProgress& e) {
             // One second in, 3599 s remain, which is 59 whole minutes; the started minute is not
             // charged.
             e.showed = e.unlock = e.isBuilding = true, e.statueLevel = 0, e.upgradeStatueTime = kNow - 1'000;
         },
         Section::Build, "Building level 2", "59m 59s left", "Skip for 59 gems", 1.0f / 3600.0f},
        {"a build in its last ten seconds has nothing to buy",
         [](ZBStatuesInMapProgress& e) {
             // Five seconds remain, so the skip button hides and the section's top moves to 100.
             e.showed = e.unlock = e.isBuilding = true, e.statueLevel = 0, e.upgradeStatueTime = kNow - 3'595'000;
         },
         Section::Build, "Building level 2", "5s left", "", 3595.0f / 3600.0f},
        {"level 0 holds 50 of 100 and offers level 1 for 400",
         [](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 0, e.lastClaimTime = kNow - 21'000; },
         Section::Built, "Statue, level 1", "50", "Upgrade for 400", 0.5f},
        {"level 1 offers level 2 for 900",
         [](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 1, e.lastClaimTime = kNow; },
         Section::Built, "Statue, level 2", "0", "Upgrade for 900", 0.0f},
        {"level 2 offers none",
         [](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 2, e.lastClaimTime = kNow; },
         Section::Built, "Statue, level 3", "0", "", 0.0f},
    };
    // A section without its optional button sits lower, clear of the empty row.
    const auto top = [](const engine::Ref<engine::GameObject>& section) {
        // offsetMax.y is negative when the edge lies below its anchor; negating it gives the inset
        // as a positive number to compare with 80 and 100.
        return -section->GetComponent<engine::ui::RectTransform>()->offsetMax().y;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record must be set before Init, because the checks that follow read the panel with
        // no Tick in between.
        Set(c.set);
        panel->Init(item, 0.0f);
        // Texts of a panel that never opened mean nothing, so this stops the test at the first
        // such case.
        ASSERT_TRUE(panel->IsShowing());
        EXPECT_EQ(Showing(), c.section);
        EXPECT_EQ(TextOf(panel->tittleText), c.title);
        const bool hasButton = std::string(c.button) != "";
        if (c.section == Section::Build) {
            EXPECT_FLOAT_EQ(top(panel->buildingContainer), hasButton ? 80.0f : 100.0f);
        }
        if (c.section == Section::Built) {
            EXPECT_FLOAT_EQ(top(panel->builtContainer), hasButton ? 80.0f : 100.0f);
        }
        switch (c.section) {
        case Section::Lock: EXPECT_EQ(TextOf(panel->lockDescriptionText), c.text); break;
        case Section::Timer:
            EXPECT_EQ(TextOf(panel->timerText), c.text);
            EXPECT_EQ(Caption(panel->skipFirstTimeButton), c.button);
            EXPECT_NEAR(panel->fillTimerBar->anchorMax.x, c.fill, 1e-4f);
            break;
        case Section::Build:
            EXPECT_EQ(TextOf(panel->buildingDescriptionText), c.text);
            EXPECT_EQ(Shown(panel->skipButton), hasButton);
            if (hasButton) {
                EXPECT_EQ(Caption(panel->skipButton), c.button);
            }
            // The complete button stays hidden while any time is left, even in the last ten
            // seconds when the skip is gone too.
            EXPECT_FALSE(Shown(panel->completeButton));
            EXPECT_NEAR(panel->buildingBarRectransform->anchorMax.x, c.fill, 1e-4f);
            break;
        case Section::Built:
            EXPECT_EQ(TextOf(panel->currentGoldText), c.text);
            EXPECT_EQ(Shown(panel->upgradeButton), hasButton);
            if (hasButton) {
                EXPECT_EQ(Caption(panel->upgradeButton), c.button);
            }
            // This text is used only at the last level, in place of the missing upgrade button;
            // otherwise it must be empty.
            EXPECT_EQ(TextOf(panel->upgradeCostText), hasButton ? "" : "Highest level");
            EXPECT_NEAR(panel->barProgresionRectTransform->anchorMax.x, c.fill, 1e-4f);
            // Collect stays on offer even with 0 stored, as in the level 1 and level 2 cases.
            EXPECT_TRUE(Shown(panel->claimButton));
            break;
        }
        panel->Hide();
    }
    // The store's line: its storage and what each interval gives.
    Set([](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 0, e.lastClaimTime = kNow - 1'000; });
    panel->Init(item, 0.0f);
    EXPECT_EQ(TextOf(panel->maxGoldText), "100");
    EXPECT_EQ(TextOf(panel->goldPerLevelText), "+5 every 2s");
    // One second into a 2-second interval fills half of the coin bar, though no coin has been
    // earned yet.
    EXPECT_NEAR(panel->barEachCoinRectTransform->anchorMax.x, 0.5f, 1e-4f);
    // Looking at a new statue clears its new flag once.
    EXPECT_FALSE(Record()->isNew);
}

// A built statue whose island is under clouds opens nothing, and leaves an open panel alone.
TEST_F(StatueInfoPanel, AStatueOnALockedIslandOpensNoPanel) {
    Set([](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 0, e.lastClaimTime = kNow; });
    // It has the same data and record as item, so the clouded island is the one reason for the
    // panel to stay shut.
    ZB3DMapStatue* clouded = MakeStatue(1);
    panel->Init(clouded, 0.0f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    panel->Init(item, 0.0f);
    panel->Init(clouded, 0.0f);
    EXPECT_TRUE(panel->IsShowingFor(item));
    // A delayed show waits for its time.
    panel->Hide();
    // Two ticks of 0.3 s fall on either side of the 0.5 s delay: 0.3 is too early and 0.6 is past
    // it.
    panel->Init(item, 0.5f);
    panel->Tick(0.3f);
    EXPECT_FALSE(panel->IsShowing());
    panel->Tick(0.3f);
    EXPECT_TRUE(panel->IsShowing());
}

// 80 stored with 950 held under a 1000 maximum: 50 are given, 30 stay, and the popup says the
// purse is full. A second tap gives nothing more; a plain collection pays once for two taps.
TEST_F(StatueInfoPanel, ACappedCollectOpensTheMaxGoldPanelAndADoubleTapPaysOnce) {
    statue->storageLimit = {100, 250, 400};
    // 32 s is 16 intervals of 5 coins, 80 in all and under the 100 limit, so the purse is the only
    // cap at work.
    Set([](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 0, e.lastClaimTime = kNow - 32'000; });
    // The maximum is read from the profile, so the case always leaves room for exactly 50 coins
    // whatever the limit is.
    const int32_t max = profile.GetCurrencyMaxAmount(ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Coins));
    profile.inventory.SetCurrency(CurrencyTypes::Coins, max - 50);
    panel->Init(item, 0.0f);
    EXPECT_EQ(TextOf(panel->currentGoldText), "80");
    Press(panel->claimButton);
    EXPECT_EQ(Held(CurrencyTypes::Coins), max);
    EXPECT_EQ(Record()->currentGold, 30);
    // With the clock pinned, the text shows the 30 left over and nothing more: the 32 s already
    // paid for are not counted again.
    EXPECT_EQ(TextOf(panel->currentGoldText), "30");
    ASSERT_TRUE(maxGold->IsOpen());
    EXPECT_EQ(TextOf(maxGold->description), "Your purse is full: the rest stays in the statue.");
    maxGold->acceptButton->OnClick();
    maxGold->Tick(0.02f);
    EXPECT_FALSE(maxGold->IsOpen());
    // The purse is still full, so this collection must move nothing and must not lose the 30 that
    // wait in the statue.
    Press(panel->claimButton);
    EXPECT_EQ(Held(CurrencyTypes::Coins), max);
    EXPECT_EQ(Record()->currentGold, 30);

    // 20 s gives 10 intervals, 50 coins. The purse is emptied so the cap plays no part, and a
    // second payment would show as more than 50.
    Set([](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 0, e.lastClaimTime = kNow - 20'000; });
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 0);
    Press(panel->claimButton);
    Press(panel->claimButton);
    EXPECT_EQ(Held(CurrencyTypes::Coins), 50);
    EXPECT_EQ(ZBMapBuildings::StatueStored(profile, *statue, kNow), 0);
}

// A skip spends its gems once and ends the wait; without the gems the gems panel opens and
// nothing moves.
TEST_F(StatueInfoPanel, SkipsSpendTheirGemsOnceAndWithoutThemOpenTheGemsPanel) {
    Set([](ZBStatuesInMapProgress& e) { e.showed = true, e.startUnlockTime = kNow - 30'000; });
    // With 9 min 30 s left the skip costs 9 gems, so 8 is one short.
    profile.inventory.SetCurrency(CurrencyTypes::Gems, 8);
    panel->Init(item, 0.0f);
    Press(panel->skipFirstTimeButton);
    EXPECT_EQ(gemsPanels, 1);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 8);
    EXPECT_EQ(Showing(), Section::Timer);

    profile.inventory.SetCurrency(CurrencyTypes::Gems, 20);
    Press(panel->skipFirstTimeButton);
    Press(panel->skipFirstTimeButton);
    // 20 - 9 = 11: the second press finds the wait over and takes nothing.
    EXPECT_EQ(Held(CurrencyTypes::Gems), 11);
    EXPECT_EQ(Record()->statueLevel, 0);
    EXPECT_EQ(Showing(), Section::Built);  // the same level 0 as a wait that ran out

    // The build's skip leaves its last ten seconds, then the complete button ends it.
    Set([](ZBStatuesInMapProgress& e) {
        e.showed = e.unlock = e.isBuilding = true, e.statueLevel = 0, e.upgradeStatueTime = kNow - 3'570'000;
    });
    // The panel is already open, so a Tick is needed for it to pick up the new record and change
    // to the building section before the skip is pressed.
    panel->Tick(0.02f);
    Press(panel->skipButton);
    Press(panel->skipButton);
    // 30 s left costs 1 gem, from 11 to 10; the second press is free because the build is by then
    // in its last ten seconds.
    EXPECT_EQ(Held(CurrencyTypes::Gems), 10);
    EXPECT_TRUE(Record()->wasSkipped);
    EXPECT_FALSE(Shown(panel->skipButton));
    // Moving the pinned clock on by ten seconds runs out what the skip left, and the next Tick
    // swaps in the complete button.
    ZBTime::PinClock(kNow + 10'000, 0);
    panel->Tick(0.02f);
    ASSERT_TRUE(Shown(panel->completeButton));
    EXPECT_EQ(TextOf(panel->buildingDescriptionText), "Complete!");
    Press(panel->completeButton);
    EXPECT_EQ(Record()->statueLevel, 1);
    EXPECT_EQ(Showing(), Section::Built);
}

// With the price held the upgrade starts at once; without, the missing coins are offered for
// gems (150 coins at 100 a gem: 1 gem), and the offer's accept pays the whole price.
TEST_F(StatueInfoPanel, AnUpgradeWithoutTheCoinsOffersThemForGems) {
    Set([](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 0, e.lastClaimTime = kNow; });
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 250);
    profile.inventory.SetCurrency(CurrencyTypes::Gems, 0);
    panel->Init(item, 0.0f);
    Press(panel->upgradeButton);
    // The price is costToUpgrade[1], 400, against 250 held: 150 are missing, and 1.5 gems round
    // down to 1.
    EXPECT_EQ(offeredCoins, 150);
    EXPECT_EQ(offeredGems, 1);
    ASSERT_TRUE(acceptOffer);
    acceptOffer();  // no gem: the gems panel, nothing spent
    EXPECT_EQ(gemsPanels, 1);
    EXPECT_EQ(Held(CurrencyTypes::Coins), 250);
    EXPECT_FALSE(Record()->isBuilding);

    profile.inventory.SetCurrency(CurrencyTypes::Gems, 3);
    acceptOffer();
    acceptOffer();  // a second accept finds it building
    EXPECT_EQ(gemsPanels, 1);
    // One gem and all 250 coins are spent, once for the two accepts; a second charge would leave 1
    // gem.
    EXPECT_EQ(Held(CurrencyTypes::Gems), 2);
    EXPECT_EQ(Held(CurrencyTypes::Coins), 0);
    EXPECT_TRUE(Record()->isBuilding);
    EXPECT_EQ(Showing(), Section::Build);

    Set([](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 0, e.lastClaimTime = kNow; });
    // Exactly the price is enough, so no offer may be made.
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 400);
    panel->Tick(0.02f);
    // Cleared from the offer above, so the check below would catch a new one.
    offeredCoins = -1;
    Press(panel->upgradeButton);
    Press(panel->upgradeButton);
    EXPECT_EQ(offeredCoins, -1);
    EXPECT_EQ(Held(CurrencyTypes::Coins), 0);
    EXPECT_TRUE(Record()->isBuilding);
}

// The statue popup: level, storage and price; its build pays through the accept action, or
// offers the missing coins; Collect runs the collect action.
TEST_F(StatueInfoPanel, TheStatuePopupBuildsThroughItsActionOrOffersTheMissingCoins) {
    GameObject* root = Child("StatuePopup", nullptr);
    auto* popup = root->AddComponent<ZBUIStatuePanel>();
    popup->statueLevel = TextIn("Level", root);
    popup->maxGoldText = TextIn("Max", root);
    popup->currentGoldText = TextIn("Current", root);
    popup->priceInCoinsText = TextIn("Price", root);
    popup->barFillerRectTransform = Bar("Store", root);
    popup->buildButton = Button("Build", root);
    popup->collectButton = Button("Collect", root);
    popup->backButton = Button("Back", root);
    popup->openNotEnoughGold = [this](int32_t coins, int32_t gems, std::function<void()> accept) {
        offeredCoins = coins;
        offeredGems = gems;
        acceptOffer = std::move(accept);
    };
    int builds = 0, collects = 0;
    // BuildStatue's result is turned into a plain bool, telling the popup whether the build was
    // paid; builds counts the successes alone.
    const auto build = [&] {
        const bool paid = static_cast<bool>(ZBMapBuildings::BuildStatue(profile, *statue, kNow));
        builds += paid ? 1 : 0;
        return paid;
    };
    Set([](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 0, e.lastClaimTime = kNow - 20'000; });
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 350);
    profile.inventory.SetCurrency(CurrencyTypes::Gems, 1);
    popup->OpenPanel(build, [&] { ++collects; }, item);
    EXPECT_EQ(TextOf(popup->statueLevel), "Lv.1");
    EXPECT_EQ(TextOf(popup->maxGoldText), "100");
    EXPECT_EQ(TextOf(popup->priceInCoinsText), "400");
    EXPECT_EQ(TextOf(popup->currentGoldText), "50");
    EXPECT_NEAR(popup->barFillerRectTransform->anchorMax.x, 0.5f, 1e-4f);
    EXPECT_EQ(popup->gemsToSpend, 0);  // 50 missing at 100 a gem: floored to nothing

    // The collect action here is a bare counter, so no coins move and the 50 stored are still in
    // the statue when the build is pressed.
    popup->collectButton->OnClick();
    popup->Tick(0.02f);
    EXPECT_EQ(collects, 1);
    popup->buildButton->OnClick();
    popup->Tick(0.02f);
    // Only coins in the purse count towards the price: 400 - 350 = 50, though the statue itself
    // stores another 50.
    EXPECT_EQ(offeredCoins, 50);
    EXPECT_EQ(offeredGems, 0);
    EXPECT_FALSE(popup->IsOpen());
    ASSERT_TRUE(acceptOffer);
    // The offer adds 50 to the 350 held, the store pays out 50 more, and the build takes 400,
    // which leaves 50.
    acceptOffer();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Held(CurrencyTypes::Coins), 50);  // the 50 stored were paid out before the build
    EXPECT_EQ(Held(CurrencyTypes::Gems), 1);

    // At the last level there is nothing to build.
    Set([](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 2, e.lastClaimTime = kNow; });
    // No collect action is passed, and collect is not pressed in this part.
    popup->OpenPanel(build, nullptr, item);
    EXPECT_FALSE(Shown(popup->buildButton));
    EXPECT_EQ(TextOf(popup->statueLevel), "Lv.3");
}

// The gem confirmation spends its price once and runs its action; without the gems it opens
// the gems panel; a tutorial may hold it open.
TEST_F(StatueInfoPanel, TheGemConfirmationSpendsItsPriceOnceOrOpensTheGemsPanel) {
    GameObject* root = Child("SkipWithGems", nullptr);
    auto* popup = root->AddComponent<ZBUISkipWithGemsConfirmationPanel>();
    popup->description = TextIn("Body", root);
    popup->confirmButton = Button("Confirm", root);
    popup->backButton = Button("Back", root);
    popup->openNotEnoughGems = [this] { ++gemsPanels; };
    int runs = 0;
    profile.inventory.SetCurrency(CurrencyTypes::Gems, 20);
    popup->OpenPanel(12, [&] { ++runs; });
    EXPECT_EQ(TextOf(popup->description), "Spend 12 gems?");
    // The flag holds the popup open against the back button only: confirm still closes it below
    // with the flag set.
    popup->blockCloseByTutorial = true;
    popup->backButton->OnClick();
    popup->Tick(0.02f);
    EXPECT_TRUE(popup->IsOpen());
    popup->confirmButton->OnClick();
    // One click, two frames: the second Tick must find the click used up, or the action would run
    // and 12 gems go twice.
    popup->Tick(0.02f);
    popup->Tick(0.02f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 8);
    EXPECT_FALSE(popup->IsOpen());

    // 8 gems are left of the 20, fewer than the 12 asked, so the reopened popup must neither spend
    // nor run its action.
    popup->OpenPanel(12, [&] { ++runs; });
    popup->confirmButton->OnClick();
    popup->Tick(0.02f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(gemsPanels, 1);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 8);
}

}  // namespace
}  // namespace zbtest

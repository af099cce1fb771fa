// The chest's, barrier's and bridge's floating panels on their own: the section each state of
// the building shows with its texts, read on the device clock (the frames' time moves nothing),
// what their skips pay (once, and never without the gems), and taps on a panel that is hidden
// or still waiting to show.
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
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBTransaction.h"
#include "profile/map/ZBMapBuildings.h"
#include "support/EngineFixture.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBBarrierInfoContainerMenu.h"
#include "world_map/ZBBonusInfoContainerMenu.h"
#include "world_map/ZBChestInfoContainerMenu.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBMap3DItem.h"

namespace zbtest {
namespace map_building_info_panels_test {

using engine::GameObject;
using engine::ui::UiQuery;
using Phase = ZBBuildingPhase;

// Drives the chest, barrier and bridge info panels over a real player profile and checks what a
// player would read on them. The fixture builds a small world by hand: two islands, one building
// of each kind, and panels made of bare sections, texts, bars and buttons. The state tests write a
// building's record, pin the clock, open its panel with Init or Tick, and read whatever section is
// left visible. The clock and the transaction state are shared by the process, so the fixture sets
// them up and puts them back around each test.
constexpr int64_t kNow = 1'800'000'000'000;
// The pinned clock and the records' start times are in milliseconds, while the catalogue's waits
// are in seconds: the barrier's 600 s is 600'000 here.
constexpr int64_t kMinute = 60'000;

// Every object gets a RectTransform, which Bar depends on: it fetches that component instead of
// adding one. A null parent makes a root object, as Shell needs.
GameObject* Child(const std::string& name, GameObject* parent) {
    GameObject* o = GameObject::Create(name, parent ? parent->transform() : nullptr);
    o->AddComponent<engine::ui::RectTransform>();
    return o;
}
// The label sits on a child object because Caption reads the text through the label's own object,
// not through the button's.
ZBUIButton* Button(const std::string& name, GameObject* parent) {
    GameObject* o = Child(name, parent);
    auto* button = o->AddComponent<ZBUIButton>();
    button->label = Child("Label", o)->AddComponent<engine::ui::Text>();
    return button;
}
engine::ui::Text* TextIn(const std::string& name, GameObject* parent) {
    return Child(name, parent)->AddComponent<engine::ui::Text>();
}
engine::ui::RectTransform* Bar(const std::string& name, GameObject* parent) {
    return Child(name, parent)->GetComponent<engine::ui::RectTransform>();
}
// A null reference counts as hidden, and activeInHierarchy makes a part hidden when any of its
// parents is off. A text inside a closed section therefore reads as hidden even if it still holds
// an old string.
template <class T>
bool Shown(const engine::Ref<T>& c) {
    if constexpr (std::is_same_v<T, GameObject>)
        return c && c->activeInHierarchy();
    else
        return c && c->gameObject()->activeInHierarchy();
}
// Gives "-" for a hidden text, so one comparison in a case table checks both that a section is
// closed and, when it is open, what it says.
std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return Shown(t) ? UiQuery::TextOf(t->gameObject()) : "-"; }
std::string Caption(const engine::Ref<ZBUIButton>& b) { return Shown(b) ? UiQuery::TextOf(b->label->gameObject()) : "-"; }
// The bar is filled by moving its right anchor, so 0.5 is a half-full bar. Unlike the texts, this
// does not look at visibility; callers must know that the bar is showing.
float Fill(const engine::Ref<engine::ui::RectTransform>& bar) { return bar->anchorMax.x; }

// The bundled chest (an hour, 60 gems an hour), barrier (600 s, 4 planks, 60 gems an hour) and
// bridge (300 s, 200 coins to build), on an open island beside one under clouds.
class BuildingInfoPanels : public EngineFixture {
protected:
    BuildingInfoPanels() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        ZBTime::ForgetFormatTexts();
        // The clock is pinned before the records are made and the panels opened, so nothing in a
        // test depends on the real time.
        ZBTime::PinClock(kNow, 0);
        ZBTransaction::Reset();
        profile.inventory.Validate();
        // The catalogue's own instances: the profile's records point at them.
        chestData = ZBChestInMapDefinitionList::Get()->chestInMapDefinitions.at(0).Get();
        barrierData = ZBScriptableBarrierMapDataDefinitionList::Get()->barrierAssetList.at(0).Get();
        bridgeData = ZBScriptableBonus3DMapDataDefinitionList::Get()->bonus3DMapDefinitions.at(0).Get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // three pointers without checking them again.
        ASSERT_TRUE(chestData && barrierData && bridgeData);
        // Sixty gems an hour is one gem a minute, which keeps the expected prices easy to check:
        // 30 minutes left costs 30 gems.
        chestData->skipWithGemsCostPerHour = 60;
        chestData->isTutorialChest = false;
        // Ten minutes at 60 gems an hour gives the 10 gems that the barrier cases expect for the
        // whole wait.
        barrierData->timeToOpenInSeconds = 600;
        barrierData->gemsToSkipPerHour = 60;
        // The records must exist before a test starts: BarrierRecord and BridgeRecord dereference
        // the pointer they look up, and ChestRecord searches the list for its chest.
        profile.EnsureChestInMapProgressExistance();
        profile.EnsureBarrierInMapProgressExistance();
        profile.EnsureBonus3DInMapProgressExistance();

        world = GameObject::Create("World")->AddComponent<ZB3DWorldMenuController>();
        map = GameObject::Create("Map")->AddComponent<ZBMap3DController>();
        world->map3DController = map;
        // The order matters, because a building's biomeIndex is a position in this list: 0 is the
        // open island and 1 the clouded one.
        for (bool open : {true, false}) {
            ZBMap3DBiome* island = GameObject::Create(open ? "Open" : "Clouded")->AddComponent<ZBMap3DBiome>();
            island->isUnlock = open;
            map->instantiatedBiomes.emplace_back(island);
        }
        chest = Item<ZBMap3DChest>("Chest");
        chest->chestData = chestData;
        barrier = Item<ZBMap3DBarrier>("Barrier");
        barrier->barrierData = barrierData;
        bridge = Item<ZB3DMapBonus>("Bridge");
        bridge->bonusData = bridgeData;

        GameObject* root = Shell<ZBChestInfoContainerMenu>("ChestInfo", chestPanel);
        GameObject* content = chestPanel->container.Get();
        GameObject* lock = Child("Locked", content);
        chestPanel->lockContainer = lock;
        chestPanel->lockedText = TextIn("Reason", lock);
        GameObject* unlock = Child("Unlock", content);
        chestPanel->unlockContainer = unlock;
        chestPanel->bigTopNormalValue = 80.0f;
        chestPanel->smallTopNormalValue = 100.0f;
        GameObject* timer = Child("Timer", unlock);
        chestPanel->timerContainer = timer;
        chestPanel->timerText = TextIn("Time", timer);
        chestPanel->fillBar = Bar("Fill", timer);
        // The skip button hangs under the unlock section and not under the timer, so hiding the
        // timer does not hide it. In the claim state the panel has to hide the button itself,
        // which the "-" captions check.
        chestPanel->skipBtn = Button("Skip", unlock);
        GameObject* claim = Child("Claim", unlock);
        chestPanel->claimContainer = claim;
        chestPanel->claimButton = Button("Claim", claim);
        // Each root starts switched off, so a panel that is active later was opened by Init. The
        // clouded island test relies on this.
        root->SetActive(false);

        root = Shell<ZBBarrierInfoContainerMenu>("BarrierInfo", barrierPanel);
        content = barrierPanel->container.Get();
        lock = Child("Locked", content);
        barrierPanel->lockObject = lock;
        barrierPanel->tittleLockText = TextIn("Reason", lock);
        timer = Child("Timer", content);
        barrierPanel->timerContainer = timer;
        barrierPanel->timerText = TextIn("Time", timer);
        barrierPanel->fillBarRectTransform = Bar("Fill", timer);
        // Here the skip button is inside the timer section, so it disappears together with the
        // countdown.
        barrierPanel->skipBtn = Button("Skip", timer);
        root->SetActive(false);

        root = Shell<ZBBonusInfoContainerMenu>("BridgeInfo", bridgePanel);
        content = bridgePanel->container.Get();
        lock = Child("Locked", content);
        bridgePanel->lockContainer = lock;
        bridgePanel->lockDescriptionText = TextIn("Reason", lock);
        timer = Child("Timer", content);
        bridgePanel->timerContainer = timer;
        bridgePanel->timerText = TextIn("Time", timer);
        bridgePanel->timerBarRectransform = Bar("Fill", timer);
        GameObject* built = Child("Built", content);
        bridgePanel->builtContainer = built;
        GameObject* bolts = Child("Bolts", built);
        bridgePanel->haveOportunitiesContainer = bolts;
        bridgePanel->oportunitiesCountText = TextIn("Count", bolts);
        GameObject* none = Child("NoBolts", built);
        bridgePanel->doesntHaveOportunitiesContainer = none;
        bridgePanel->nextOportunitiesTimeText = TextIn("Next", none);
        root->SetActive(false);
    }
    // The pinned clock and the transaction state outlive the fixture; left alone, they would leak
    // into the next test in the same process.
    void TearDown() override {
        ZBTransaction::Reset();
        ZBTime::UseDeviceClock();
        EngineFixture::TearDown();
    }

    // Puts a building on island 0, the open one. A test that wants it under clouds changes
    // biomeIndex afterwards.
    template <class T>
    T* Item(const char* name) {
        auto* made = GameObject::Create(name)->AddComponent<T>();
        made->biomeIndex = 0;
        return made;
    }
    // Builds the part that all three panels share and hands the panel back through the reference
    // parameter. The root is returned still active so the caller can add its own sections and then
    // switch it off.
    template <class T>
    GameObject* Shell(const char* name, T*& panel) {
        GameObject* root = Child(name, nullptr);
        panel = root->AddComponent<T>();
        panel->world = world;
        // With no show time of its own, a panel's wait comes from the delay passed to Init.
        panel->timeToShowPanel = 0.0f;
        GameObject* content = Child("Content", root);
        panel->container = content;
        panel->tittleText = TextIn("Title", content);
        // Stands in for opening the gems panel: it only counts the requests, so a test can tell a
        // refused payment from a tap that was ignored.
        panel->openNotEnoughGems = [this] { ++gemsPanels; };
        return root;
    }
    // Finds the record by the address of its definition, so a record whose assignedChest was
    // cleared is not found. If none matches, the test is marked failed and the first record is
    // returned only because a reference has to be.
    ZBChestInMapProgress& ChestRecord() {
        for (ZBChestInMapProgress& e : profile.chestInMapProgress)
            if (e.assignedChest.Get() == chestData) return e;
        ADD_FAILURE() << "no chest record";
        return profile.chestInMapProgress.at(0);
    }
    // Tests write through this reference and expect the panel to see the change, so the pointer
    // must lead to the profile's own record, whatever the method's name suggests.
    ZBBarrierInMapProgress& BarrierRecord() { return *profile.GetBarrierInMapProgressCopy(*barrierData); }
    ZBBonus3DMapProgress& BridgeRecord() { return *profile.GetBonus3DInMapProgressCopy(*bridgeData); }
    int Gems() const { return profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems); }
    // Taps on the button, then the frame that reads them.
    static void Press(ZBMapFloatingPanel& panel, const engine::Ref<ZBUIButton>& button, int taps = 1) {
        // Several taps land before a single Tick, which is how a double tap within one frame is
        // made.
        for (int i = 0; i < taps; ++i) button->OnClick();
        panel.Tick(0.02f);
    }

    // Declared before the scope that makes it current: members are built in order and destroyed in
    // reverse, so the profile outlives that scope.
    ZBPlayerProfile profile;
    ZBPlayerProfile::ScopedCurrent current{profile};
    ZBChestInMapDefinition* chestData = nullptr;
    ScriptableBarrierData* barrierData = nullptr;
    ScriptableBonus3DMapData* bridgeData = nullptr;
    ZB3DWorldMenuController* world = nullptr;
    ZBMap3DController* map = nullptr;
    ZBMap3DChest* chest = nullptr;
    ZBMap3DBarrier* barrier = nullptr;
    ZB3DMapBonus* bridge = nullptr;
    ZBChestInfoContainerMenu* chestPanel = nullptr;
    ZBBarrierInfoContainerMenu* barrierPanel = nullptr;
    ZBBonusInfoContainerMenu* bridgePanel = nullptr;
    int gemsPanels = 0;
};

// A chest's four states; the clock read is the device's: an hour of frames moves nothing, a
// clock set back before the start shows the whole wait, never more.
TEST_F(BuildingInfoPanels, TheChestPanelFollowsItsTimelineOnTheDeviceClock) {
    // One row of the table: how to set the record, where to move the clock, and what each part
    // must then read. The fill is compared only in the ShowTimer state; other rows hold 0 there as
    // a filler.
    struct Case {
        const char* what;
        std::function<void(ZBChestInMapProgress&)> set;
        int64_t clock;  // the device clock's offset from kNow
        ZBChestInfoContainerMenu::State state;
        const char* title;
        const char* lock;   // "-" when hidden
        const char* timer;
        const char* skip;
        const char* claim;
        float fill;
    };
    // Started 30 minutes before kNow, so a clock offset of 0 is halfway through the hour. An
    // offset of 30 minutes is exactly its end, which already counts as ready. An offset of 30
    // minutes less 59 s leaves 59 s, a fill of 1 - 59/3600, about 0.984. An offset of -31 minutes
    // is one minute before the start, and the wait is held at the full hour.
    const auto counting = [](ZBChestInMapProgress& e) { e.showed = true, e.startUnlockTime = kNow - 30 * kMinute; };
    const Case cases[] = {
        {"locked: the level that opens it", [](ZBChestInMapProgress&) {}, 0, ZBChestInfoContainerMenu::State::Locked,
         "Chest", "Unlocks after level 3", "-", "-", "-", 0.0f},
        {"half its hour to go", counting, 0, ZBChestInfoContainerMenu::State::ShowTimer, "Chest", "-", "30m 0s",
         "Skip for 30 gems", "-", 0.5f},
        {"59 s left: the last minute is free", counting, 30 * kMinute - 59'000, ZBChestInfoContainerMenu::State::ShowTimer,
         "Chest", "-", "59s", "Finish for free", "-", 1.0f - 59.0f / 3600.0f},
        {"the clock set back before its start: the whole hour", counting, -31 * kMinute,
         ZBChestInfoContainerMenu::State::ShowTimer, "Chest", "-", "1h 0m", "Skip for 60 gems", "-", 0.0f},
        {"skipped", [](ZBChestInMapProgress& e) { e.showed = e.unlock = true; }, 0,
         ZBChestInfoContainerMenu::State::CanClaim, "Chest", "-", "-", "-", "Claim", 0.0f},
        {"ready by time", counting, 30 * kMinute, ZBChestInfoContainerMenu::State::CanClaim, "Chest", "-", "-", "-",
         "Claim", 0.0f},
        {"claimed, then the clock set back: still claimed",
         [](ZBChestInMapProgress& e) { e.showed = e.unlock = e.claimed = true; }, -10 * kMinute,
         ZBChestInfoContainerMenu::State::Claimed, "Claimed", "-", "-", "-", "-", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case moved the clock, so it goes back to kNow before this one opens its
        // panel.
        ZBTime::PinClock(kNow, 0);
        ZBChestInMapProgress& record = ChestRecord();
        // A default record is a locked chest. Wiping it also clears the link to the definition,
        // which must be set again or the next ChestRecord would not find it.
        record = ZBChestInMapProgress{};
        record.assignedChest = chestData;
        c.set(record);
        chestPanel->Init(chest, 0.0f);
        ASSERT_TRUE(chestPanel->IsShowing());
        // The clock moves after Init, so the expected texts can only come from Tick reading the
        // clock again.
        ZBTime::PinClock(kNow + c.clock, 0);
        chestPanel->Tick(3600.0f);  // an hour of the game's frames: the wait does not move for it
        EXPECT_EQ(chestPanel->currentState, c.state);
        EXPECT_EQ(TextOf(chestPanel->tittleText), c.title);
        EXPECT_EQ(TextOf(chestPanel->lockedText), c.lock);
        EXPECT_EQ(TextOf(chestPanel->timerText), c.timer);
        EXPECT_EQ(Caption(chestPanel->skipBtn), c.skip);
        EXPECT_EQ(Caption(chestPanel->claimButton), c.claim);
        if (c.state == ZBChestInfoContainerMenu::State::ShowTimer) {
            EXPECT_NEAR(Fill(chestPanel->fillBar), c.fill, 1e-3f);
        }
        chestPanel->Hide();
    }
}

// A barrier counts down with its gem skip (at least one gem); one that opens while its panel
// shows turns the panel to its open state, and the next frame closes it.
TEST_F(BuildingInfoPanels, TheBarrierPanelCountsDownThenClosesOnceTheBarrierIsOpen) {
    struct Case {
        const char* what;
        std::function<void(ZBBarrierInMapProgress&)> set;
        int64_t clock;
        const char* lock;
        const char* timer;
        const char* skip;
    };
    // The wait starts at kNow, so the clock offset is the time elapsed: 541'000 ms of 600 s leaves
    // 59 s. At 60 gems an hour that is 0.98 of a gem, charged as 1, whereas a chest's last minute
    // is free.
    const auto counting = [](ZBBarrierInMapProgress& e) { e.showed = true, e.startUnlockTime = kNow; };
    const Case cases[] = {
        {"locked", [](ZBBarrierInMapProgress&) {}, 0, "Unlocks after level 3", "-", "-"},
        {"its whole wait to go", counting, 0, "-", "10m 0s", "Skip for 10 gems"},
        {"59 s left still costs a gem", counting, 541'000, "-", "59s", "Skip for 1 gems"},
        {"the clock set back: the whole wait, not more", counting, -3'600'000, "-", "10m 0s", "Skip for 10 gems"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZBTime::PinClock(kNow, 0);
        ZBBarrierInMapProgress& record = BarrierRecord();
        record = ZBBarrierInMapProgress{};
        record.assignedBarrier = barrierData;
        c.set(record);
        ZBTime::PinClock(kNow + c.clock, 0);
        barrierPanel->Init(barrier, 0.0f);
        // This frame is as long as the barrier's whole wait. If frame time counted, the barrier
        // would open here and the countdown rows would fail.
        barrierPanel->Tick(600.0f);
        ASSERT_TRUE(barrierPanel->IsShowing());
        EXPECT_EQ(TextOf(barrierPanel->tittleText), "Island 0 barrier");
        // The lock object stays visible in all four rows, even while counting down. Only its text
        // goes away then, so the panel has to hide the text separately.
        EXPECT_TRUE(Shown(barrierPanel->lockObject));
        EXPECT_EQ(TextOf(barrierPanel->tittleLockText), c.lock);
        EXPECT_EQ(TextOf(barrierPanel->timerText), c.timer);
        EXPECT_EQ(Caption(barrierPanel->skipBtn), c.skip);
        barrierPanel->Hide();
    }

    // Its wait ends while the panel shows: the open state, then closed; the barrier is crossed.
    ZBTime::PinClock(kNow, 0);
    // Continues with the record left by the last row, which is still counting from kNow. The whole
    // wait is ahead when the panel opens, and the clock then jumps to exactly its end.
    barrierPanel->Init(barrier, 0.0f);
    ZBTime::PinClock(kNow + 600'000, 0);
    barrierPanel->Tick(0.02f);
    EXPECT_TRUE(barrierPanel->IsShowing());
    EXPECT_TRUE(barrierPanel->isUnlock);
    EXPECT_FALSE(Shown(barrierPanel->lockObject));
    EXPECT_FALSE(Shown(barrierPanel->timerContainer));
    // Closing takes a second frame: the first only switches the panel to its open state, with both
    // the lock and the timer hidden.
    barrierPanel->Tick(0.02f);
    EXPECT_FALSE(barrierPanel->gameObject()->activeSelf());
    // Opening must reach both places: the barrier object on the map and the saved record.
    EXPECT_TRUE(barrier->isCrossed);
    EXPECT_TRUE(BarrierRecord().isOpenToCross);
}

// A bridge: what opens it, its countdown, its build price once unlocked, a paid build's time
// in its title, and once built its bolts or the time to a free board.
TEST_F(BuildingInfoPanels, TheBridgePanelShowsEachStateOfTheBridge) {
    struct Case {
        const char* what;
        std::function<void(ZBBonus3DMapProgress&)> set;
        const char* title;
        const char* lock;
        const char* timer;
        const char* bolts;
    };
    // The clock stays at kNow for this whole table. The countdown began a minute ago out of 300 s,
    // which leaves 4m 0s. The paid build began ten minutes ago with 20 minutes left, so the
    // bundled build takes 30 minutes, and its time appears in the title while the timer section
    // stays hidden.
    const Case cases[] = {
        {"locked", [](ZBBonus3DMapProgress&) {}, "Bonus bridge", "Unlock at Level 1", "-", "-"},
        {"counting down", [](ZBBonus3DMapProgress& e) { e.showed = true, e.startUnlockTime = kNow - kMinute; },
         "Bonus bridge", "-", "4m 0s", "-"},
        {"a paid build under way",
         [](ZBBonus3DMapProgress& e) { e.showed = e.unlock = e.isBuilding = true, e.buildBridgeTime = kNow - 10 * kMinute; },
         "Building: 20m 0s left", "-", "-", "-"},
        {"built, a fresh board", [](ZBBonus3DMapProgress& e) { e.showed = e.unlock = e.alreadyBuilt = true; },
         "Bonus bridge", "-", "-", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZBBonus3DMapProgress& record = BridgeRecord();
        record = ZBBonus3DMapProgress{};
        record.assignedBonus3DInMap = bridgeData;
        c.set(record);
        // No Tick follows: with a zero delay, Init alone must choose the section and fill in its
        // texts.
        bridgePanel->Init(bridge, 0.0f);
        ASSERT_TRUE(bridgePanel->IsShowing());
        EXPECT_EQ(TextOf(bridgePanel->tittleText), c.title);
        EXPECT_EQ(TextOf(bridgePanel->lockDescriptionText), c.lock);
        EXPECT_EQ(TextOf(bridgePanel->timerText), c.timer);
        EXPECT_EQ(TextOf(bridgePanel->oportunitiesCountText), c.bolts);
        bridgePanel->Hide();
    }
}

// A skip pays its gems once however often it is tapped; without them the gems panel opens and
// nothing moves. A tap on a panel still waiting for its delay, or hidden, does nothing then or
// later.
TEST_F(BuildingInfoPanels, ASkipPaysOnceAndWithoutTheGemsOrOnAHiddenPanelNothingMoves) {
    // Lets one test body run for both panels through their common base. The phase is asked of
    // ZBMapBuildings and not read from the panel, so it shows what really changed in the profile.
    struct Case {
        const char* what;
        ZBMapFloatingPanel* panel;
        engine::Ref<ZBUIButton> skip;
        std::function<void()> start;
        std::function<Phase()> phase;
        int price;
    };
    // Both the clock and the phase lookups stay at kNow, so no building can become ready by time;
    // a change of phase can only come from a skip. The prices are 30 minutes and 10 minutes at one
    // gem a minute.
    const Case cases[] = {
        {"chest", chestPanel, chestPanel->skipBtn,
         [this] { ChestRecord().showed = true, ChestRecord().startUnlockTime = kNow - 30 * kMinute; },
         [this] { return ZBMapBuildings::ChestPhase(profile, *chestData, kNow); }, 30},
        {"barrier", barrierPanel, barrierPanel->skipBtn,
         [this] { BarrierRecord().showed = true, BarrierRecord().startUnlockTime = kNow; },
         [this] { return ZBMapBuildings::BarrierPhase(profile, *barrierData, kNow); }, 10},
    };
    // Init takes a different kind of building on each panel, so it cannot be called through the
    // base pointer.
    const auto open = [&](const Case& c, float delay) {
        if (c.panel == chestPanel)
            chestPanel->Init(chest, delay);
        else
            barrierPanel->Init(barrier, delay);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gemsPanels = 0;
        c.start();
        // One gem short, 29 for the chest and 9 for the barrier, is the closest balance that must
        // still be refused.
        profile.inventory.SetCurrency(CurrencyTypes::Gems, c.price - 1);
        open(c, 0.0f);
        Press(*c.panel, c.skip);
        EXPECT_EQ(gemsPanels, 1);
        EXPECT_EQ(Gems(), c.price - 1);
        EXPECT_EQ(c.phase(), Phase::CountingDown);

        // Tapped while hidden, and while the panel waits to show: neither acts once it shows.
        profile.inventory.SetCurrency(CurrencyTypes::Gems, 100);
        c.panel->Hide();
        c.skip->OnClick();
        c.panel->Tick(0.02f);
        open(c, 0.5f);
        c.skip->OnClick();
        // The delay is 0.5 s: 0.2 s is still waiting, and 0.6 s in total has passed it. The extra
        // frame after that gives a remembered tap its chance to act, and none may.
        c.panel->Tick(0.2f);
        c.panel->Tick(0.4f);  // shown now
        c.panel->Tick(0.02f);
        EXPECT_TRUE(c.panel->IsShowing());
        EXPECT_EQ(Gems(), 100);
        EXPECT_EQ(c.phase(), Phase::CountingDown);

        // A double tap pays once.
        Press(*c.panel, c.skip, 2);
        Press(*c.panel, c.skip);
        EXPECT_EQ(Gems(), 100 - c.price);
        EXPECT_NE(c.phase(), Phase::CountingDown);
        // Still the one request from the refused skip, so the surplus taps did not ask for gems
        // either.
        EXPECT_EQ(gemsPanels, 1);
        c.panel->Hide();
    }
}

// A building on an island still under its clouds opens no panel.
TEST_F(BuildingInfoPanels, ABuildingUnderCloudsOpensNoPanel) {
    // Index 1 is the clouded island. The delay is zero, so a panel that was going to open would
    // already be active after Init.
    chest->biomeIndex = barrier->biomeIndex = bridge->biomeIndex = 1;
    chestPanel->Init(chest, 0.0f);
    barrierPanel->Init(barrier, 0.0f);
    bridgePanel->Init(bridge, 0.0f);
    EXPECT_FALSE(chestPanel->gameObject()->activeSelf());
    EXPECT_FALSE(barrierPanel->gameObject()->activeSelf());
    EXPECT_FALSE(bridgePanel->gameObject()->activeSelf());
}

}  // namespace
}  // namespace zbtest

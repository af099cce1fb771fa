#include "menus/ZBUIUpgradeBuilding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CurrencyTypes.h"
#include "core/ZBTime.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "menus/ZBUIMapBuildings.h"
#include "profile/ZBBuildingUpgrades.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "profile/economy/ZBTransaction.h"
#include "world_map/ZBMap3DBiome.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace ui_upgrade_building_test {

constexpr int64_t kT = 1'760'000'000'000;
constexpr float kFrame = 1.0f / 30.0f;
using Clip = ZBUIUpgradeBuilding::Clip;
using Kind = ZBUpgradeButtonLook::Kind;

TEST(UpgradeButtonLook, FollowsTheUpgradesState) {
    auto status = [](int level, bool running, bool pending) {
        ZBBuildingUpgrades::Status s;
        s.exists = true;
        s.level = level;
        s.levelCount = 4;
        s.running = running;
        s.pending = pending;
        s.targetLevel = running || pending ? level + 1 : -1;
        s.nextCoins = level + 1 < 4 ? 100 : -1;
        s.nextShards = 5;
        return s;
    };
    struct Case {
        const char* what;
        ZBBuildingUpgrades::Status s;
        bool isBuilding, details, canAfford;
        Kind kind;
        bool enabled, costShown;
        int cost;
        CurrencyTypes currency;
    } cases[] = {
        {"idle, coins held", status(0, false, false), true, false, true, Kind::Upgrade, true, true, 100, CurrencyTypes::Coins},
        {"idle, coins short", status(0, false, false), true, false, false, Kind::Upgrade, false, true, 100, CurrencyTypes::Coins},
        {"details asked", status(0, false, false), true, true, true, Kind::Confirm, true, true, 100, CurrencyTypes::Coins},
        {"an item pays shards", status(0, false, false), false, false, true, Kind::Upgrade, true, true, 5, CurrencyTypes::NONE},
        {"a wait runs", status(0, true, false), true, false, false, Kind::FinishNow, true, true, 3, CurrencyTypes::Gems},
        {"a level to claim", status(0, false, true), true, true, false, Kind::Claim, true, false, 0, CurrencyTypes::Coins},
        {"the last level", status(3, false, false), true, true, true, Kind::Max, false, false, 0, CurrencyTypes::Coins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZBUpgradeButtonLook look = ZBUpgradeButtonLook::For(c.s, c.isBuilding, c.details, c.canAfford, 3);
        EXPECT_EQ(look.kind, c.kind);
        EXPECT_EQ(look.enabled, c.enabled);
        EXPECT_EQ(look.costShown, c.costShown);
        if (c.costShown) {
            EXPECT_EQ(look.cost, c.cost);
            EXPECT_EQ(look.costCurrency, c.currency);
        }
    }
}

TEST(UpgradeBuildingStat, ShowsTheNextLevelsGainOnlyWithDetails) {
    ZBUpgradableStat plain;
    plain.upgradeType = UpgradableStatType::pawn;
    plain.valuesPerLevel = {3, 5, 4, 4};
    ZBUpgradableStat percent = plain;
    percent.operation = AttributeOperation::SumPercentage;
    const std::string green = "<color=#7CDB5A>";
    struct Case {
        const ZBUpgradableStat* stat;
        int level;
        bool details;
        std::string text;
    } cases[] = {
        {&plain, -1, false, green + "+3</color>"},  // not owned yet: the first level reads as a gain
        {&plain, 0, false, "3"},
        {&plain, 0, true, "3  " + green + "+2</color>"},
        {&plain, 1, true, "5  " + green + "-1</color>"},
        {&plain, 2, true, "4"},  // the next level changes nothing
        {&plain, 3, true, "4"},  // no next level
        {&percent, 0, true, "3%  " + green + "+2%</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.details ? " with details" : ""));
        EXPECT_EQ(ZBUIBuildingStat::ValueText(*c.stat, c.level, c.details), c.text);
    }
}

// The Map tab's buildings and the Workshop's panel from their templates on the bundled data, for
// a player who won Tutorial1 and holds 300 coins and 10 gems. Buttons are pressed as a player
// would between two frames; the clock is pinned and the clips move with the frames.
class UpgradeBuildingPanel : public EngineFixture {
protected:
    UpgradeBuildingPanel() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        ZBTime::PinClock(kT, 0);
        ZBTransaction::Reset();
        profile.inventory.Validate();
        profile.inventory.SetCurrency(CurrencyTypes::Coins, 300);
        profile.inventory.SetCurrency(CurrencyTypes::Gems, 10);
        profile.GetLevelProgress("Tutorial1", true)->completed = true;
        MakeMenu();
        card = ZBUpgradeData::FromId("Building.Workshop");
        ASSERT_NE(card, nullptr);
        Frame();  // Tutorial1 is won: the Workshop appears
    }
    void TearDown() override {
        ZBTransaction::Reset();
        ZBTime::UseDeviceClock();
        EngineFixture::TearDown();
    }
    void MakeMenu() {
        buildings = ZBUIMapBuildings::Create(nullptr);
        ASSERT_NE(buildings, nullptr);
        panel = buildings->panel.Get();
        ASSERT_NE(panel, nullptr);
    }

    void Frame(float dt = kFrame) {
        buildings->Tick(dt, true);
        engine::AnimationPlayer::AdvanceAll(dt);
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) Frame();
    }
    // Presses (twice when asked: a double tap within one frame), then one frame.
    void Press(const engine::Ref<ZBUIButton>& button, int times = 1) {
        for (int i = 0; i < times; ++i) button->OnClick();
        Frame();
    }
    // Opened, and its appear clip over.
    void Open() {
        Press(buildings->upgradeStoreButton);
        ASSERT_TRUE(panel->IsShowing());
        Run(0.5f);
    }
    int Held(CurrencyTypes type) const { return profile.inventory.GetCurrencyAmount(type); }
    ZBBuildingUpgrades::Status Workshop() const { return ZBBuildingUpgrades::Read(profile, *card, ZBTime::NowMillis()); }
    static std::string Of(const engine::Ref<engine::ui::Text>& text) {
        return text && text->gameObject()->activeInHierarchy() ? text->text : std::string();
    }
    // The small caption and the cost, or the big caption alone.
    std::string Caption() const {
        const std::string small = Of(panel->btnUpgradeLabel);
        return small.empty() ? Of(panel->btnUpgradeLabelBig) : small + " | " + Of(panel->txtUpgradeItemCost);
    }

    ZBPlayerProfile profile;
    ZBPlayerProfile::ScopedCurrent current{profile};
    ZBUIMapBuildings* buildings = nullptr;
    ZBUIUpgradeBuilding* panel = nullptr;
    const ZBUpgradeData* card = nullptr;
};

TEST_F(UpgradeBuildingPanel, AnUpgradeIsBoughtOnceAndItsWaitFinishedForGemsAfterAConfirmation) {
    EXPECT_EQ(Workshop().level, 0);
    Open();
    EXPECT_EQ(panel->selectedUpgrade(), card);
    EXPECT_EQ(Caption(), "Upgrade | 100");
    EXPECT_EQ(Of(panel->txtUpgradeLevel), "Level 1 of 4");

    struct Step {
        const char* what;
        engine::Ref<ZBUIButton> ZBUIUpgradeBuilding::*button;
        int presses;
        int coins, gems, level;
        bool running, confirming;
        const char* caption;
        const char* stat;
    } steps[] = {
        {"a double tap only shows the gains", &ZBUIUpgradeBuilding::btnUpgrade, 2, 300, 10, 0, false, false,
         "Build level 2 | 100", "30  <color=#7CDB5A>+2</color>"},
        {"a double tap builds once", &ZBUIUpgradeBuilding::btnUpgrade, 2, 200, 10, 0, true, false, "Finish now | 5", "30"},
        {"finish now asks first", &ZBUIUpgradeBuilding::btnUpgrade, 1, 200, 10, 0, true, true, "Finish now | 5", "30"},
        {"not now", &ZBUIUpgradeBuilding::btnConfirmNo, 1, 200, 10, 0, true, false, "Finish now | 5", "30"},
        {"finish now again", &ZBUIUpgradeBuilding::btnUpgrade, 1, 200, 10, 0, true, true, "Finish now | 5", "30"},
        {"a double tap on finish pays once", &ZBUIUpgradeBuilding::btnConfirmYes, 2, 200, 5, 1, false, false,
         "Upgrade | 250", "32"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Press(panel->*s.button, s.presses);
        EXPECT_EQ(Held(CurrencyTypes::Coins), s.coins);
        EXPECT_EQ(Held(CurrencyTypes::Gems), s.gems);
        EXPECT_EQ(Workshop().level, s.level);
        EXPECT_EQ(Workshop().running, s.running);
        EXPECT_EQ(panel->IsConfirming(), s.confirming);
        EXPECT_EQ(Caption(), s.caption);
        EXPECT_EQ(Of(panel->upgradeStats[0]->txtValue), s.stat);
    }
    // 250 coins for level 3 with 200 held: the button is off and the need says why.
    EXPECT_FALSE(panel->btnUpgrade->interactable);
    EXPECT_EQ(Of(panel->requirements[0]->txtRequirementValue), "200 / 250");
    EXPECT_FALSE(panel->requirements[0]->met());
    Run(1.2f);  // the level's clip
    Press(panel->closePanelButton);
    EXPECT_FALSE(panel->IsShowing());
    // A press made while the panel was closed does nothing when it opens again.
    panel->btnUpgrade->OnClick();
    Open();
    EXPECT_EQ(Caption(), "Upgrade | 250");
    EXPECT_FALSE(panel->tappedUpgrBtnForMoreInfo());
}

// What the next level needs, row by row, for the building (coins and its wait) and an item (shards).
TEST_F(UpgradeBuildingPanel, TheNeedsSayWhatTheNextLevelLacks) {
    struct Case {
        const char* what;
        int folder;
        int coins, shards;
        std::vector<std::string> rows;  // "description value met"
        bool enabled;
    } cases[] = {
        {"coins held", 0, 300, 0, {"Coins 300 / 100 yes", "Build time 10:00 yes"}, true},
        {"coins short", 0, 50, 0, {"Coins 50 / 100 no", "Build time 10:00 yes"}, false},
        {"shards short", 1, 300, 2, {"Shards 2 / 5 no"}, false},
        {"shards held", 1, 300, 5, {"Shards 5 / 5 yes"}, true},
    };
    const ZBUpgradeData* swift = ZBUpgradeData::FromId("Upgrade.SwiftFeet");
    ASSERT_NE(swift, nullptr);
    profile.GiveShards(swift->upgradeUniqueId, 1);
    ZBUpgradeProgress* entry = profile.GetUpgradeProgress(swift);
    ASSERT_NE(entry, nullptr);
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile.inventory.SetCurrency(CurrencyTypes::Coins, c.coins);
        entry->shards = c.shards;
        Press(panel->upgradeItems[static_cast<size_t>(c.folder)]->uiButton);
        ASSERT_EQ(panel->selectedUpgradeIdx(), c.folder);
        std::vector<std::string> rows;
        for (const auto& r : panel->requirements)
            if (r->gameObject()->activeSelf())
                rows.push_back(Of(r->txtRequirementDescription) + " " + Of(r->txtRequirementValue) + " " +
                               (r->met() ? "yes" : "no"));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(panel->btnUpgrade->interactable, c.enabled);
    }
}

// The clips follow one another by their ends; the panel will not close while it enters or while
// a level arrives, nor under a scripted lock.
TEST_F(UpgradeBuildingPanel, TheClipsChainByTheirEndsAndHoldThePanelOpen) {
    Press(buildings->upgradeStoreButton);
    EXPECT_EQ(panel->animsState(), Clip::Appear);
    EXPECT_EQ(panel->pendingAnim(), Clip::Idle);
    Press(panel->closePanelButton);
    EXPECT_TRUE(panel->IsShowing()) << "closed while entering";
    Run(0.5f);
    EXPECT_EQ(panel->animsState(), Clip::Idle);

    Press(panel->btnUpgrade);
    EXPECT_EQ(panel->animsState(), Clip::DetailsStart);
    Run(0.5f);
    EXPECT_EQ(panel->animsState(), Clip::DetailsIdle);
    Press(panel->btnUpgrade);
    EXPECT_EQ(panel->animsState(), Clip::TimedStart);
    EXPECT_TRUE(panel->IsPlayingUpgradeAnim());
    Run(0.6f);
    EXPECT_EQ(panel->animsState(), Clip::TimedIdle);
    EXPECT_FALSE(panel->IsPlayingUpgradeAnim());

    panel->lockStoreState = true;
    Press(panel->PanelBgAllScreenCloseBtn);
    EXPECT_TRUE(panel->IsShowing()) << "closed under the lock";
    panel->lockStoreState = false;

    // The wait ends while the panel is away; opening it claims the level and plays it in.
    ASSERT_TRUE(panel->ClosePanel());
    ZBTime::PinClock(kT + 600'000, 0);
    Frame();
    ASSERT_TRUE(Workshop().pending);
    Press(buildings->upgradeStoreButton);
    EXPECT_EQ(Workshop().level, 1);
    EXPECT_EQ(panel->animsState(), Clip::TimedEnd);
    EXPECT_EQ(Of(panel->upgradeSecuenceLevelTxt), "2");
    EXPECT_EQ(panel->message(), "Level 2 is ready!");
    Press(panel->closePanelButton);
    EXPECT_TRUE(panel->IsShowing()) << "closed while the level arrives";
    Run(1.2f);
    EXPECT_EQ(panel->animsState(), Clip::Idle);
    Press(panel->closePanelButton);
    EXPECT_FALSE(panel->IsShowing());
}

// The wait's start is the profile's: a new menu (a restart) finds it running, and a clock set
// back before the start reads the whole wait and neither ends it nor makes it cheaper.
TEST_F(UpgradeBuildingPanel, AWaitSurvivesARestartAndAClockSetBack) {
    ASSERT_EQ(ZBBuildingUpgrades::StartWithCoins(*card, kT), ZBBuildingUpgrades::Refusal::None);
    ZBTime::PinClock(kT + 300'000, 0);
    Open();
    EXPECT_EQ(Caption(), "Finish now | 3");
    EXPECT_EQ(Of(panel->txtUpgradeTimer), "Building level 2: 5:00 left");
    EXPECT_EQ(panel->animsState(), Clip::TimedIdle);

    engine::DestroyImmediate(buildings->gameObject());
    ZBTime::PinClock(kT - 3'600'000, 0);
    MakeMenu();
    Frame();
    Open();
    EXPECT_TRUE(Workshop().running);
    EXPECT_EQ(Caption(), "Finish now | 5");
    EXPECT_EQ(Of(panel->txtUpgradeTimer), "Building level 2: 10:00 left");
    EXPECT_EQ(Held(CurrencyTypes::Coins), 200);

    // The wait ends while the panel shows: its caption and clip follow.
    ZBTime::PinClock(kT + 600'000, 0);
    Frame();
    EXPECT_TRUE(Workshop().pending);
    EXPECT_EQ(Caption(), "Claim level 2");
    EXPECT_EQ(panel->animsState(), Clip::Idle);
}

// A swipe moves the description only past its threshold; let go, it glides to the next page and
// its dot lights.
TEST_F(UpgradeBuildingPanel, ASwipeChangesThePageOnlyPastTheThreshold) {
    Open();
    ZBUIUpgradeBuildingItemDescription* d = panel->descriptionSlider.Get();
    ASSERT_NE(d, nullptr);
    const float start = d->rTransform->anchoredPosition.x;
    auto swipe = [&](float dx) {
        engine::ui::PointerEventData e;
        e.position = {500.0f, 700.0f};
        d->OnBeginDrag(e);
        e.position.x += dx;
        d->OnDrag(e);
        d->OnEndDrag(e);
        Run(1.5f);
    };
    swipe(-0.5f * d->dragTreshold);
    EXPECT_EQ(d->rTransform->anchoredPosition.x, start);
    EXPECT_EQ(d->currIndexOnView, 0);
    swipe(-2.0f * d->dragTreshold);
    EXPECT_EQ(d->rTransform->anchoredPosition.x, d->horizontalFinalPos);
    EXPECT_EQ(d->currIndexOnView, 1);
    EXPECT_FALSE(d->indexDotsView[0]->activeSelf());
    EXPECT_TRUE(d->indexDotsView[1]->activeSelf());
    EXPECT_NE(Of(panel->txtNextLevels).find("Level 2: 100 coins, 10:00 to build"), std::string::npos)
        << Of(panel->txtNextLevels);
    swipe(3.0f * d->dragTreshold);
    EXPECT_EQ(d->currIndexOnView, 0);
}

// The 3D map finds the buildings in the island's lists, each with its data and its place.
TEST_F(UpgradeBuildingPanel, TheIslandListsItsBuildingsWithTheirPlaces) {
    const ZBActiveIslandsScriptable* islands = ZBActiveIslandsScriptable::Get();
    ASSERT_TRUE(islands && !islands->biomes.empty());
    const ZBMap3DBiome* island = islands->biomes.front()->Template();
    ASSERT_NE(island, nullptr);
    ASSERT_EQ(island->upgradeStores.size(), 1u);
    ASSERT_EQ(island->freeGifts.size(), 1u);
    const ZBProfileUpgradesStore* workshop = island->upgradeStores.front().Get();
    const ZBFreeGiftsStore* gift = island->freeGifts.front().Get();
    ASSERT_TRUE(workshop && gift);
    EXPECT_EQ(workshop->Card(), card);
    EXPECT_EQ(workshop->Kind(), NearObjectType::UpgradeStore);
    EXPECT_EQ(gift->Kind(), NearObjectType::FreeGift);
    EXPECT_NE(workshop->worldPosition, gift->worldPosition);
    EXPECT_NE(gift->chestToGive.Get(), nullptr);
}

}  // namespace
}  // namespace zbtest

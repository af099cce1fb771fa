#include "menus/ZBUIUpgradeBuilding.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CurrencyTypes.h"
#include "core/ZBTime.h"
#include "engine/core/GameObject.h"
#include "menus/ZBUIMapBuildings.h"
#include "profile/ZBBuildingUpgrades.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "profile/economy/ZBTransaction.h"
#include "world_map/ZBMap3DBiome.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

constexpr int64_t kT = 1'760'000'000'000;

// The Map tab's buildings and the Workshop's panel from their template on the bundled data, for
// a player who won Tutorial1 and holds 300 coins and 10 gems. Buttons are pressed as a player
// would between two frames; the clock is pinned.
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
        buildings = ZBUIMapBuildings::Create(nullptr);
        ASSERT_NE(buildings, nullptr);
        panel = buildings->panel.Get();
        ASSERT_NE(panel, nullptr);
        card = ZBUpgradeData::FromId("Building.Workshop");
        ASSERT_NE(card, nullptr);
    }
    void TearDown() override {
        ZBTransaction::Reset();
        ZBTime::UseDeviceClock();
        EngineFixture::TearDown();
    }

    // Presses (twice when asked: a double tap within one frame), then one frame.
    void Press(const engine::Ref<ZBUIButton>& button, int times = 1) {
        for (int i = 0; i < times; ++i) button->OnClick();
        buildings->Tick(1.0f / 30.0f, true);
    }
    int Held(CurrencyTypes type) const { return profile.inventory.GetCurrencyAmount(type); }
    ZBBuildingUpgrades::Status Workshop() const { return ZBBuildingUpgrades::Read(profile, *card, ZBTime::NowMillis()); }
    std::string Caption(const engine::Ref<ZBUIButton>& button) const { return button->text; }

    ZBPlayerProfile profile;
    ZBPlayerProfile::ScopedCurrent current{profile};
    ZBUIMapBuildings* buildings = nullptr;
    ZBUIUpgradeBuilding* panel = nullptr;
    const ZBUpgradeData* card = nullptr;
};

TEST_F(UpgradeBuildingPanel, AnUpgradeIsBoughtOnceAndItsWaitFinishedForGemsAfterAConfirmation) {
    buildings->Tick(1.0f / 30.0f, true);  // Tutorial1 is won: the Workshop appears
    EXPECT_EQ(Workshop().level, 0);
    EXPECT_EQ(Caption(buildings->upgradeStoreButton), "Workshop  (level 1)");

    Press(buildings->upgradeStoreButton, 2);
    ASSERT_TRUE(panel->IsShowing());
    EXPECT_EQ(panel->selectedUpgrade(), card);
    EXPECT_EQ(Caption(panel->btnUpgrade), "Upgrade for 100 coins");

    struct Step {
        const char* what;
        engine::Ref<ZBUIButton> ZBUIUpgradeBuilding::*button;
        int presses;
        int coins, gems, level;
        bool running, confirming;
        const char* caption;
    } steps[] = {
        {"a double tap only shows the gains", &ZBUIUpgradeBuilding::btnUpgrade, 2, 300, 10, 0, false, false,
         "Build level 2: pay 100 coins"},
        {"a double tap builds once", &ZBUIUpgradeBuilding::btnUpgrade, 2, 200, 10, 0, true, false,
         "Finish now for 5 gems"},
        {"finish now asks first", &ZBUIUpgradeBuilding::btnUpgrade, 1, 200, 10, 0, true, true,
         "Finish now for 5 gems"},
        {"not now", &ZBUIUpgradeBuilding::btnConfirmNo, 1, 200, 10, 0, true, false, "Finish now for 5 gems"},
        {"finish now again", &ZBUIUpgradeBuilding::btnUpgrade, 1, 200, 10, 0, true, true, "Finish now for 5 gems"},
        {"a double tap on finish pays once", &ZBUIUpgradeBuilding::btnConfirmYes, 2, 200, 5, 1, false, false,
         "Upgrade for 250 coins"},
        {"the next level's gains", &ZBUIUpgradeBuilding::btnUpgrade, 1, 200, 5, 1, false, false,
         "Build level 3: pay 250 coins"},
        {"too few coins", &ZBUIUpgradeBuilding::btnUpgrade, 1, 200, 5, 1, false, false, "Build level 3: pay 250 coins"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Press(panel->*s.button, s.presses);
        EXPECT_EQ(Held(CurrencyTypes::Coins), s.coins);
        EXPECT_EQ(Held(CurrencyTypes::Gems), s.gems);
        EXPECT_EQ(Workshop().level, s.level);
        EXPECT_EQ(Workshop().running, s.running);
        EXPECT_EQ(panel->IsConfirming(), s.confirming);
        EXPECT_EQ(Caption(panel->btnUpgrade), s.caption);
    }
    EXPECT_EQ(panel->message(), "Not enough coins: this level costs 250.");
    EXPECT_EQ(buildings->freeGift->State(), ZBMapBuildingState::Building);

    Press(panel->closePanelButton);
    EXPECT_FALSE(panel->IsShowing());
    // A press made while the panel was closed does nothing when it opens again.
    panel->btnUpgrade->OnClick();
    Press(buildings->upgradeStoreButton);
    EXPECT_EQ(Caption(panel->btnUpgrade), "Upgrade for 250 coins");
}

// The wait's end makes the level pending; the building's button says so, and opening the panel
// claims it.
TEST_F(UpgradeBuildingPanel, AFinishedWaitIsClaimedWhenThePanelOpens) {
    buildings->Tick(1.0f / 30.0f, true);
    ASSERT_EQ(ZBBuildingUpgrades::StartWithCoins(*card, kT), ZBBuildingUpgrades::Refusal::None);
    buildings->Tick(1.0f / 30.0f, true);
    EXPECT_EQ(Caption(buildings->upgradeStoreButton), "Workshop lv 2 in 10:00");
    ZBTime::PinClock(kT + 600'000, 0);
    buildings->Tick(1.0f / 30.0f, true);
    EXPECT_EQ(buildings->upgradeStore->State(), ZBMapBuildingState::Claim);
    EXPECT_EQ(Caption(buildings->upgradeStoreButton), "Workshop lv 2 ready!");
    Press(buildings->upgradeStoreButton);
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_EQ(Workshop().level, 1);
    EXPECT_FALSE(Workshop().pending);
    EXPECT_EQ(panel->message(), "Level 2 is ready!");
    EXPECT_EQ(Caption(buildings->upgradeStoreButton), "Workshop  (level 2)");
}

// The 3D map finds the buildings in the island's lists, each with its data and its place.
TEST_F(UpgradeBuildingPanel, TheIslandListsItsBuildingsWithTheirPlaces) {
    const ZBActiveIslandsScriptable* islands = ZBActiveIslandsScriptable::Get();
    ASSERT_TRUE(islands && !islands->biomes.empty());
    const ZBMap3DBiome* island = islands->biomes.front()->assignedTemplate.Get();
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

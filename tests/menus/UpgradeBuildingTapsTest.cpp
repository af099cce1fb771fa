// The Workshop's panel as a player meets it: the real start-up and menu, taps at screen points.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ZBSceneManager.h"
#include "core/ZBTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "menus/ZBUIFrameRateController.h"
#include "menus/ZBUIMapBuildings.h"
#include "menus/ZBUIUpgradeBuilding.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBBuildingUpgrades.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "support/AccountsFixture.h"
#include "support/MenuTaps.h"
#include "world_map/ZBMap3DController.h"

namespace zbtest {
namespace {

// Drives the real menu with taps while capturing the log. The clock stays pinned at kNow, so a
// level that has been started is still waiting when the test reads it back.
class UpgradeBuildingTaps : public AccountsFixture {
protected:
    static constexpr int64_t kNow = 1'800'000'000'000;

    void SetUp() override {
        AccountsFixture::SetUp();
        ZBUIFrameRateController::MarkQualityCheckDone();
        ZBTime::PinClock(kNow, 0);
    }
    void TearDown() override {
        // The log is checked before the base teardown, so what that teardown logs is not judged
        // here. The device clock comes back last, which keeps the pinned time in force while the
        // fixture shuts down.
        for (const engine::LogEntry& e : log.Entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;
        AccountsFixture::TearDown();
        ZBTime::UseDeviceClock();
    }
    static ZBPlayerProfile* Profile() { return ZBPlayerProfile::TryGet(); }
    // Checks that the element can be tapped, taps its centre, then runs until done holds or the
    // limit of 60 is reached. The script is cleared afterwards so this tap does not carry over
    // into the next. A failed ASSERT leaves this helper but not the calling test, which goes on to
    // its next step.
    void TapAndWait(const engine::GameObject* element, const std::function<bool()>& done) {
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(element->activeInHierarchy()) << element->name;
        menu::Tap(menu::CentreOf(element));
        ASSERT_TRUE(RunUntil(done, 60)) << element->name;
        engine::Application::ClearInputScript();
    }

    engine::LogCapture log;
};

// A tap on the Workshop on the island opens its panel; the first tap on Upgrade shows the gains,
// the second starts the level for its coins, and X closes the panel.
TEST_F(UpgradeBuildingTaps, TheWorkshopOnTheMapOpensItsPanelAndBuildsALevel) {
    Begin(std::string(ZBSceneManager::SCENE_ID_STARTUP));
    ASSERT_TRUE(RunUntil(menu::MapOpened));
    ZBPlayerLevelProgression* won = Profile()->GetLevelProgress("Tutorial1", true);
    won->unlocked = won->completed = true;
    Profile()->inventory.SetCurrency(CurrencyTypes::Coins, 300);
    const ZBUpgradeData* card = ZBUpgradeData::FromId("Building.Workshop");
    ASSERT_NE(card, nullptr);
    // The level record and the purse were edited directly, so the Workshop's entry is awaited over
    // the following frames instead of being expected at once.
    ASSERT_TRUE(RunUntil([card] { return ZBBuildingUpgrades::Read(*Profile(), *card, kNow).exists; }, 30));

    ZBMap3DController* map = menu::Map();
    ZBMap3DItem* workshop = nullptr;
    for (ZBMap3DItem* b : map->AllBuildings())
        if (b->Kind() == NearObjectType::UpgradeStore) workshop = b;
    ASSERT_NE(workshop, nullptr);
    ZBUIUpgradeBuilding* panel = ZBUiMenuController::Instance->mapBuildings->panel.Get();
    ASSERT_NE(panel, nullptr);
    const engine::Vector3 at = map->ScreenPointOf(*workshop);
    menu::Tap({at.x, at.y});
    // Showing is not enough: the Idle clip means the opening animation is over, so the button
    // centres measured below are where the taps will land.
    ASSERT_TRUE(RunUntil([panel] { return panel->IsShowing() && panel->animsState() == ZBUIUpgradeBuilding::Clip::Idle; }, 60));
    engine::Application::ClearInputScript();
    EXPECT_EQ(panel->building(), ZBUiMenuController::Instance->mapBuildings->upgradeStore->buildingData.Get());

    const engine::GameObject* upgrade = panel->btnUpgrade->gameObject();
    // The first tap must leave the building idle. The same button is tapped again below, and that
    // second tap starts the wait.
    TapAndWait(upgrade, [panel] { return panel->tappedUpgrBtnForMoreInfo(); });
    EXPECT_FALSE(ZBBuildingUpgrades::Read(*Profile(), *card, kNow).running);
    TapAndWait(upgrade, [card] { return ZBBuildingUpgrades::Read(*Profile(), *card, kNow).running; });
    // Level 2 costs 100, so 300 - 100 leaves 200; a charge on the first tap as well would show
    // here.
    EXPECT_EQ(Profile()->inventory.GetCurrencyAmount(CurrencyTypes::Coins), 200);
    // The upgrade animation has to finish before the close button is tapped.
    ASSERT_TRUE(RunUntil([panel] { return !panel->IsPlayingUpgradeAnim(); }, 60));
    TapAndWait(panel->closePanelButton->gameObject(), [panel] { return !panel->IsShowing(); });
}

}  // namespace
}  // namespace zbtest

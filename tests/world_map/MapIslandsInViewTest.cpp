// The real map from a new profile: islands the camera cannot see are hidden and not ticked, and
// one whose show is under way stays until it ends; the sea blends between the islands'
// colours; the Workshop's look follows its state from the footprint to its new levels.
#include <gtest/gtest.h>

#include <string>

#include "core/ZBSceneManager.h"
#include "core/ZBTime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "menus/ZBUIFrameRateController.h"
#include "profile/ZBBuildingUpgrades.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "support/AccountsFixture.h"
#include "support/MenuTaps.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBProfileUpgradesStore.h"

namespace zbtest {
namespace {

class MapIslands : public AccountsFixture {
protected:
    static constexpr int64_t kNow = 1'800'000'000'000;

    void SetUp() override {
        AccountsFixture::SetUp();
        ZBUIFrameRateController::MarkQualityCheckDone();
        ZBTime::PinClock(kNow, 0);
        Begin(std::string(ZBSceneManager::SCENE_ID_STARTUP));
        ASSERT_TRUE(RunUntil(menu::MapOpened));
        map = menu::Map();
        ASSERT_GE(map->instantiatedBiomes.size(), 2u);
        rig = map->dragCamera->containerTransform.Get();
        ASSERT_NE(rig, nullptr);
    }
    void TearDown() override {
        AccountsFixture::TearDown();
        ZBTime::UseDeviceClock();
    }
    void Settle(int frames) { RunUntil([] { return false; }, frames); }
    void CameraAt(float z) {
        engine::Vector3 at = rig->position();
        at.z = z;
        rig->SetPosition(at);
        Settle(2);
    }
    ZBMap3DBiome* Island(size_t i) const { return map->instantiatedBiomes.at(i).Get(); }

    ZBMap3DController* map = nullptr;
    engine::Transform* rig = nullptr;
};

TEST_F(MapIslands, AnIslandOutOfViewIsHiddenAndStillAndComesBackAsItWasLeft) {
    ZBMap3DBiome* first = Island(0);
    ZBMap3DBiome* second = Island(1);
    CameraAt(first->transform()->position().z);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf());
    const int still = second->itemTicks;
    Settle(5);
    EXPECT_EQ(second->itemTicks, still);

    // A level of the hidden island opens: its reveal holds the island shown until it has run,
    // wherever the camera is, then the island goes again.
    ZBMap3DLevel* button = second->mainLevels3DBtns.at(0).Get();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    profile->UnlockLevel(*button->levelData);
    button->StartJustGotUnlockedRoutine();
    ASSERT_TRUE(RunUntil([button] { return !button->isUnlocking && !button->needToUnlockSecuence; }, 200));
    EXPECT_GT(second->itemTicks, still);
    EXPECT_EQ(button->currentState, levelState::available);
    Settle(2);
    EXPECT_FALSE(second->gameObject()->activeSelf());

    // Over it the island shows what it became; the first one, far behind, is hidden now.
    CameraAt(second->transform()->position().z + 8.0f);
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(button->currentState, levelState::available);
    EXPECT_TRUE(button->gameObject()->activeInHierarchy());
    EXPECT_EQ(map->onBiomeIndex, 1);
}

// Along the first island the sea keeps its colour up to the fade start, then blends towards the
// second island's, which it has at the end marker and over the second island.
TEST_F(MapIslands, TheSeaBlendsTowardsTheNextIslandsColourPastTheFadeStart) {
    const ZBMap3DBiome* first = Island(0);
    const ZBMap3DBiome* second = Island(1);
    ASSERT_NE(first->startFadePosition.Get(), nullptr);
    const engine::Color a = first->mainColor, b = second->mainColor;
    ASSERT_GT(std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.2f) << "the islands' seas look alike";
    const float fade = first->startFadePosition->position().z, end = first->finalBiomePosition->position().z;
    ASSERT_LT(fade, end);
    struct Case {
        float z;
        float t;       // the share of the second island's colour
        int32_t island;
    };
    const Case cases[] = {
        {first->transform()->position().z + 5.0f, 0.0f, 0},
        {fade - first->startFadeOffset - 1.0f, 0.0f, 0},
        {fade - 1.0f, 0.0f, 0},
        {fade + 0.25f * (end - fade), 0.25f, 0},
        {fade + 0.5f * (end - fade), 0.5f, 0},
        {second->transform()->position().z + 10.0f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("camera z " + std::to_string(c.z));
        int32_t on = -1;
        const engine::Color got = map->SeaColorAt(c.z, on);
        const engine::Color want = engine::Color::Lerp(a, b, c.t);
        EXPECT_EQ(on, c.island);
        EXPECT_NEAR(got.r, want.r, 1e-4f);
        EXPECT_NEAR(got.g, want.g, 1e-4f);
        EXPECT_NEAR(got.b, want.b, 1e-4f);
    }
    // The sea itself takes it as the camera moves.
    CameraAt(fade + 0.5f * (end - fade));
    EXPECT_NEAR(map->seaColor.g, engine::Color::Lerp(a, b, 0.5f).g, 1e-4f);
}

// The Workshop through its states: a footprint while it is not there (a tap on it says why),
// rising when its level is won, its marker while a level is built and its hop at the new level.
TEST_F(MapIslands, TheWorkshopsLookFollowsItsStateFromTheFootprintToANewLevel) {
    ZBProfileUpgradesStore* store = Island(0)->upgradeStores.at(0).Get();
    ZBStoreGraphicsControll* look = store->storeGraphicControl.Get();
    ZBUpgradeBuilding3DUIController* marker = store->timedLevelUpgradeUi.Get();
    ASSERT_TRUE(look && marker && look->footprint && look->mainGraphicParent);
    CameraAt(store->transform()->position().z);
    const auto shows = [](const engine::GameObject* o) { return o && o->activeInHierarchy(); };
    const auto expect = [&](StoreStatus status, bool graphics, bool print, bool storeTap, bool printTap) {
        SCOPED_TRACE("status " + std::to_string(static_cast<int>(status)));
        EXPECT_EQ(store->storeStatus, status);
        EXPECT_EQ(look->shownStatus, status);
        EXPECT_EQ(shows(look->mainGraphicParent.Get()), graphics);
        EXPECT_EQ(shows(look->footprint->gameObject()), print);
        EXPECT_EQ(look->storeCollider->enabled(), storeTap);
        EXPECT_EQ(look->footprintCollider->enabled(), printTap);
    };
    ASSERT_TRUE(RunUntil([look] { return !look->isAnimationPlaying; }, 60));
    expect(StoreStatus::footPrint, true, true, false, true);
    EXPECT_EQ(look->appearSequences, 0);

    ZBPlayerLevelProgression* won = ZBPlayerProfile::TryGet()->GetLevelProgress("Tutorial1", true);
    won->unlocked = won->completed = true;
    ASSERT_TRUE(RunUntil([store] { return store->storeStatus == StoreStatus::doingAppearAnim; }, 30));
    EXPECT_TRUE(look->isAnimationPlaying);
    ASSERT_TRUE(RunUntil([store] { return store->storeStatus == StoreStatus::active; }, 90));
    expect(StoreStatus::active, true, false, true, false);
    EXPECT_EQ(look->appearSequences, 1);
    EXPECT_EQ(marker->animState, ZBUpgradeBuilding3DUIController::State::Hidden);

    // A timed level: the marker's bar fills with its wait, then the building hops.
    const ZBUpgradeData* card = store->Card();
    ZBPlayerProfile::TryGet()->inventory.SetCurrency(CurrencyTypes::Coins, 10'000);
    ASSERT_EQ(ZBBuildingUpgrades::StartWithCoins(*card, kNow), ZBBuildingUpgrades::Refusal::None);
    const ZBBuildingUpgrades::Status s = ZBBuildingUpgrades::Read(*ZBPlayerProfile::TryGet(), *card, kNow);
    ASSERT_TRUE(s.running);
    ZBTime::PinClock(kNow + s.waitMillis / 2, 0);
    Settle(2);
    EXPECT_EQ(marker->animState, ZBUpgradeBuilding3DUIController::State::Timer);
    EXPECT_NEAR(marker->fill, 0.5f, 0.02f);
    EXPECT_TRUE(shows(marker->timerRoot.Get()));
    const int hops = look->levelUps;
    ZBTime::PinClock(kNow + s.waitMillis + 1000, 0);
    Settle(3);
    const ZBBuildingUpgrades::Status after = ZBBuildingUpgrades::Read(*ZBPlayerProfile::TryGet(), *card, kNow + s.waitMillis + 1000);
    if (after.pending) {
        EXPECT_EQ(marker->animState, ZBUpgradeBuilding3DUIController::State::Finished);
        ASSERT_EQ(ZBBuildingUpgrades::Claim(*card), ZBBuildingUpgrades::Refusal::None);
        Settle(2);
    }
    EXPECT_EQ(look->levelUps, hops + 1);
    EXPECT_EQ(marker->animState, ZBUpgradeBuilding3DUIController::State::Hidden);
}

}  // namespace
}  // namespace zbtest

// The buildings as map items: what a tap on each asks of the menu, their look by phase, and a
// barrier's planks over its wait.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/ZBAppContext.h"
#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/LocalNotifications.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBTransaction.h"
#include "services/GameNotificationsManager.h"
#include "support/MapBuildingsFixture.h"
#include "world_map/ZBMap3DItem.h"

namespace zbtest {
namespace map3_d_buildings_test {

constexpr int64_t kNow = MapBuildingsFixture::kNow;

TEST(BarrierPlanks, EachPlankShowsOnceItsShareOfTheWaitHasPassed) {
    const ZBMapCountdown wait{kNow, 600};
    struct Case {
        int64_t after;
        int32_t shown;
    };
    for (const Case& c : {Case{0, 0}, Case{149'999, 0}, Case{150'000, 1}, Case{300'000, 2}, Case{450'000, 3},
                          Case{599'999, 3}, Case{600'000, 4}, Case{-3'600'000, 0}}) {
        SCOPED_TRACE(c.after);
        EXPECT_EQ(ZBBarrierPlanksDue(wait, 4, kNow + c.after), c.shown);
    }
}

class MapBuildingItems : public MapBuildingsFixture {
protected:
    // An item with the looks and planks its model would hold.
    template <class T>
    T* Make(const char* name, std::initializer_list<const char*> children) {
        engine::GameObject* go = engine::GameObject::Create(name);
        for (const char* child : children) engine::GameObject::Create(child, go->transform());
        return go->AddComponent<T>();
    }
    static bool Shown(const engine::Script* item, const char* child) {
        const engine::Transform* t = item->transform()->Find(child);
        return t && t->gameObject()->activeSelf();
    }
    template <class T>
    static T* Asset(const char* name) {
        return engine::Resources::Load<T>(name);
    }
};

TEST_F(MapBuildingItems, ATapAsksForWhatTheBuildingOffersAndAStatueCollectsItself) {
    auto* statue = Make<ZB3DMapStatue>("Statue", {"Locked", "Waiting", "Ready", "Built"});
    statue->statueData = Asset<ScriptableStatueData>("Map/Statue");
    EXPECT_EQ(statue->OnTap(profile, kNow).action, ZBMapTapAction::LockNotice);
    EXPECT_TRUE(Shown(statue, "Locked"));
    EXPECT_FALSE(Shown(statue, "Built"));

    ZBStatuesInMapProgress& e = profile.statuesInMapProgress.at(0);
    e.showed = e.unlock = true;
    e.statueLevel = 0;
    e.lastClaimTime = kNow - 20'000;  // 50 of 100: past the quarter a tap collects from
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 0);
    const ZBMapTap collected = statue->OnTap(profile, kNow);
    EXPECT_EQ(collected.action, ZBMapTapAction::Collected);
    EXPECT_EQ(collected.amount, 50);
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 50);
    EXPECT_TRUE(Shown(statue, "Built"));
    EXPECT_FALSE(Shown(statue, "Locked"));
    // Nothing stored: the tap opens the panel and pays nothing.
    EXPECT_EQ(statue->OnTap(profile, kNow).action, ZBMapTapAction::ShowPanel);
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 50);

    auto* chest = Make<ZBMap3DChest>("Chest", {});
    chest->chestData = Asset<ZBChestInMapDefinition>("Map/Chest");
    ZBChestInMapProgress& c = profile.chestInMapProgress.at(0);
    c.showed = true;
    c.startUnlockTime = kNow - 3'600'000;
    EXPECT_EQ(chest->OnTap(profile, kNow).action, ZBMapTapAction::ClaimChest);
    EXPECT_TRUE(chest->pressed);

    auto* bridge = Make<ZB3DMapBonus>("Bridge", {});
    bridge->bonusData = Asset<ScriptableBonus3DMapData>("Map/Bridge");
    EXPECT_EQ(bridge->OnTap(profile, kNow).action, ZBMapTapAction::ShowPanel);
    ZBBonus3DMapProgress& b = profile.bonus3DInMapProgress.at(0);
    b.showed = b.unlock = b.alreadyBuilt = true;
    EXPECT_EQ(bridge->OnTap(profile, kNow).action, ZBMapTapAction::OpenMinigame);
    EXPECT_TRUE(bridge->haveMoreOportunities);  // a fresh board: three bolts
}

// Planks appear one a frame as their share of the wait passes, all of them once it is open, and
// a map built again shows at once the planks shown before.
TEST_F(MapBuildingItems, ABarriersPlanksFollowItsWaitAndAMapBuiltAgainShowsThem) {
    auto* barrier = Make<ZBMap3DBarrier>("Barrier", {"Plank0", "Plank1", "Plank2", "Plank3"});
    barrier->barrierData = Asset<ScriptableBarrierData>("Map/Barrier");  // 600 s
    ZBBarrierInMapProgress& e = profile.barrierInMapProgress.at(0);
    e.showed = true;
    e.startUnlockTime = kNow;
    barrier->TickBuilding(profile, kNow + 300'000);
    barrier->TickBuilding(profile, kNow + 300'000);
    EXPECT_EQ(barrier->pathQuantityToShow, 2);
    EXPECT_TRUE(Shown(barrier, "Plank1"));
    EXPECT_FALSE(Shown(barrier, "Plank2"));
    EXPECT_EQ(e.pathsShowedQuantity, 2);

    // A gem skip opens it: the rest follow one a frame, and never more than there are.
    e.isOpenToCross = true;
    for (int frame = 0; frame < 5; ++frame) barrier->TickBuilding(profile, kNow + 300'000);
    EXPECT_EQ(barrier->pathQuantityToShow, 4);
    EXPECT_EQ(e.pathsShowedQuantity, 4);
    EXPECT_TRUE(barrier->isCrossed);

    auto* again = Make<ZBMap3DBarrier>("Barrier", {"Plank0", "Plank1", "Plank2", "Plank3"});
    again->barrierData = barrier->barrierData;
    again->TickBuilding(profile, kNow);
    EXPECT_TRUE(Shown(again, "Plank3"));
}

// The running game's reminders: a chest's and a barrier's at the end of their waits, withdrawn
// once over; a statue's when its store will be full, sent again at each collection.
TEST_F(MapBuildingItems, RemindersFollowTheWaitsAndTheStatuesStore) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "zb_map_reminders";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Prefs::SetDirectory(dir.string());
    engine::LocalNotifications::Reset();
    engine::GameObject* go = engine::GameObject::Create("NotificationManager");
    go->SetActive(false);
    auto* reminders = go->AddComponent<GameNotificationsManager>();
    go->SetActive(true);
    ASSERT_TRUE(reminders->Initialized);
    ZBAppContext::Current().notifications = reminders;
    engine::LogCapture noTexts;  // the fixture has no localisation

    const auto delay = [&](int32_t id) -> int64_t {
        const int i = reminders->GetNotificationIndexByID(id);
        return i < 0 ? -1 : (*reminders->PendingNotifications)[static_cast<size_t>(i)].msOffset;
    };
    ZBChestInMapProgress& chest = profile.chestInMapProgress.at(0);
    chest.showed = true;
    chest.startUnlockTime = kNow - 600'000;  // 50 of 60 minutes left
    ZBBarrierInMapProgress& barrier = profile.barrierInMapProgress.at(0);
    barrier.showed = true;
    barrier.startUnlockTime = kNow;
    ZBMapBuildings::RefreshReminders(profile, kNow);
    EXPECT_GE(delay(ZBMapBuildings::kChestReadyReminder), 3'000'000);
    EXPECT_GE(delay(ZBMapBuildings::kBridgeBuiltReminder), 600'000);
    chest.unlock = true;
    barrier.isOpenToCross = true;
    ZBMapBuildings::RefreshReminders(profile, kNow);
    EXPECT_FALSE(reminders->FindNotification(ZBMapBuildings::kChestReadyReminder));
    EXPECT_FALSE(reminders->FindNotification(ZBMapBuildings::kBridgeBuiltReminder));

    // 5 coins every 2 s, 100 at most: empty after a collection, full in 40 s.
    auto* statue = Asset<ScriptableStatueData>("Map/Statue");
    ZBStatuesInMapProgress& e = profile.statuesInMapProgress.at(0);
    e.showed = e.unlock = true;
    e.statueLevel = 0;
    e.lastClaimTime = kNow - 30'000;
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 0);
    ASSERT_TRUE(ZBMapBuildings::CollectStatue(profile, *statue, kNow));
    EXPECT_GE(delay(ZBMapBuildings::kStatueFullReminder), 40'000);
    EXPECT_EQ(reminders->PendingNotifications->size(), 1u);

    ZBAppContext::Current().notifications.Reset();
    engine::LocalNotifications::Reset();
    engine::Prefs::SetDirectory("");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zbtest

// The map buildings' waits and payments on the profile, against a pinned device clock. A
// restart is a write of the profile document and a read into a fresh profile, as the save does.
#include "profile/map/ZBMapBuildings.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/document/ZBProfileDocument.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"
#include "profile/economy/ZBTransaction.h"

namespace zbtest {
namespace map_buildings_test {

constexpr int64_t kNow = 1'800'000'000'000;
constexpr int64_t kMinute = 60'000;

using Phase = ZBBuildingPhase;
using Refusal = ZBMapBuildings::Refusal;

TEST(MapCountdown, StaysBetweenTheWholeWaitAndNoneWhateverTheClockSays) {
    const ZBMapCountdown wait{kNow, 600};
    struct Case {
        const char* what;
        int64_t now;
        int64_t left;
        bool done;
    };
    const Case cases[] = {
        {"at the start", kNow, 600'000, false},
        {"half way", kNow + 300'000, 300'000, false},
        {"a millisecond before the end", kNow + 599'999, 1, false},
        {"at the end", kNow + 600'000, 0, true},
        {"a day after", kNow + 86'400'000, 0, true},
        {"clock set back before the start", kNow - 3'600'000, 600'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wait.MillisLeft(c.now), c.left);
        EXPECT_EQ(wait.Done(c.now), c.done);
        EXPECT_GE(wait.Fill(c.now), 0.0f);
        EXPECT_LE(wait.Fill(c.now), 1.0f);
    }
}

TEST(MapGemPrice, EachKindRoundsTheLastMinuteItsOwnWay) {
    enum Rule { Whole, OneMinute, OneGem };
    struct Case {
        Rule rule;
        int32_t perHour;
        int64_t left;
        int32_t gems;
    };
    const Case cases[] = {
        {Whole, 60, 59'000, 0},                // a chest's last minute is free
        {Whole, 60, 61'000, 1},
        {Whole, 10, 240 * kMinute, 40},        // whole numbers: a float product would say 41
        {OneMinute, 60, 30'000, 1},            // a build's last minute costs one minute
        {OneMinute, 60, 59 * kMinute + 59'000, 59},
        {OneMinute, 12, 0, 0},                 // nothing left, nothing to pay
        {OneGem, 10, 59'000, 1},               // a barrier costs at least a gem
        {OneGem, 10, 7 * kMinute, 2},
        {OneGem, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.perHour) + "/h, " + std::to_string(c.left) + " ms");
        const int32_t gems = c.rule == Whole       ? ZBMapGemPrice::WholeMinutes(c.perHour, c.left)
                             : c.rule == OneMinute ? ZBMapGemPrice::AtLeastOneMinute(c.perHour, c.left)
                                                   : ZBMapGemPrice::AtLeastOneGem(c.perHour, c.left);
        EXPECT_EQ(gems, c.gems);
    }
}

TEST(StatueYield, ProducesWholeIntervalsUpToItsStorageAndNothingOnAClockSetBack) {
    const ZBStatueYield yield{100, 5, 2.0f};
    struct Case {
        const char* what;
        int32_t kept;
        int64_t sinceClaim;
        int32_t stored;
        int64_t toFull;
    };
    const Case cases[] = {
        {"30 s: 15 intervals", 0, 30'000, 75, 10'000},
        {"a part interval counts nothing", 0, 1'999, 0, 40'000},
        {"the rest of a capped collection adds", 30, 30'000, 100, 10'000},
        {"full", 0, 500'000, 100, 0},
        {"clock set back", 0, -60'000, 0, 40'000},
        {"clock set back keeps the rest", 30, -60'000, 30, 40'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(yield.Stored(c.kept, kNow, kNow + c.sinceClaim), c.stored);
        EXPECT_EQ(yield.MillisToFull(kNow, kNow + c.sinceClaim), c.toFull);
    }
}

class MapBuildings : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::DataRoot();
        engine::Resources::SetDataRoot(std::string(ZB_FIXTURES_DIR) + "/buildings");
        engine::Resources::ClearCache();
        ZBTime::PinClock(kNow, 0);
        ZBTransaction::Reset();
        Load(profile);
    }
    void TearDown() override {
        ZBTransaction::Reset();
        ZBTime::UseDeviceClock();
        engine::Resources::ClearCache();
        engine::Resources::SetDataRoot(previousRoot_);
    }
    static void Load(ZBPlayerProfile& p) {
        p.inventory.Validate();
        p.EnsureChestInMapProgressExistance();
        p.EnsureStatueInMapProgressExistance();
        p.EnsureBonus3DInMapProgressExistance();
        p.EnsureBarrierInMapProgressExistance();
    }
    // The level the buildings' conditions name, won at that time.
    void WinLevel(int64_t at) {
        ZBPlayerLevelProgression* record = profile.GetLevelProgress("Won", true);
        record->unlocked = record->completed = true;
        record->completeLevelTime = at;
    }
    int Held(CurrencyTypes type) const { return profile.inventory.GetCurrencyAmount(type); }
    void Hold(CurrencyTypes type, int amount) { profile.inventory.SetCurrency(type, amount); }
    // What a restart reads back: the document as the save writes it.
    void Restart() {
        const std::string saved = ZBProfileDocument::WriteDocument(profile);
        ZBPlayerProfile read;
        std::string error;
        ASSERT_TRUE(ZBProfileDocument::ReadDocument(saved, "profile", read, error)) << error;
        profile = std::move(read);
        Load(profile);
    }
    const ZBStatuesInMapProgress& StatueEntry() { return profile.statuesInMapProgress.at(0); }

    template <class T>
    static T& Asset(const char* name) {
        T* asset = engine::Resources::Load<T>(name);
        EXPECT_NE(asset, nullptr) << name;
        return *asset;
    }

    ZBPlayerProfile profile;
    ZBPlayerProfile::ScopedCurrent current{profile};

private:
    std::string previousRoot_;
};

// Each building through its waits, one step of the map's clock after another, with a restart
// between every step: what the profile holds is all a building needs.
TEST_F(MapBuildings, EachBuildingWalksItsPhasesOnTheDeviceClockAcrossRestarts) {
    auto& statue = Asset<ScriptableStatueData>("Map/Statue");
    auto& chest = Asset<ZBChestInMapDefinition>("Map/Chest");
    auto& barrier = Asset<ScriptableBarrierData>("Map/Barrier");
    auto& bridge = Asset<ScriptableBonus3DMapData>("Map/Bridge");
    const auto phases = [&](int64_t now) {
        ZBMapBuildings::AdvanceStatue(profile, statue, now);
        ZBMapBuildings::AdvanceChest(profile, chest, now);
        ZBMapBuildings::AdvanceBarrier(profile, barrier, now);
        ZBMapBuildings::AdvanceBridge(profile, bridge, now);
        return std::vector<Phase>{ZBMapBuildings::StatuePhase(profile, statue, now),
                                  ZBMapBuildings::ChestPhase(profile, chest, now),
                                  ZBMapBuildings::BarrierPhase(profile, barrier, now),
                                  ZBMapBuildings::BridgePhase(profile, bridge, now)};
    };
    // Waits from the win: statue 600 s, chest 3600 s, barrier 600 s, bridge 300 s.
    struct Step {
        const char* what;
        int64_t now;
        std::vector<Phase> phases;
    };
    const Step steps[] = {
        {"before the win", kNow, {Phase::Locked, Phase::Locked, Phase::Locked, Phase::Locked}},
        {"won", kNow + 1, {Phase::CountingDown, Phase::CountingDown, Phase::CountingDown, Phase::CountingDown}},
        {"clock set back an hour", kNow - 3'600'000,
         {Phase::CountingDown, Phase::CountingDown, Phase::CountingDown, Phase::CountingDown}},
        {"300 s", kNow + 1 + 300'000, {Phase::CountingDown, Phase::CountingDown, Phase::CountingDown, Phase::Claimed}},
        {"600 s", kNow + 1 + 600'000, {Phase::Producing, Phase::CountingDown, Phase::Claimed, Phase::Claimed}},
        {"3600 s", kNow + 1 + 3'600'000, {Phase::Producing, Phase::Ready, Phase::Claimed, Phase::Claimed}},
        {"clock set back a day", kNow - 86'400'000, {Phase::Producing, Phase::Ready, Phase::Claimed, Phase::Claimed}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.now == kNow + 1) WinLevel(kNow + 1);
        EXPECT_EQ(phases(step.now), step.phases);
        Restart();
        EXPECT_EQ(phases(step.now), step.phases);
    }
    // The statue reached its level once, and produces from the end of its wait.
    EXPECT_EQ(StatueEntry().statueLevel, 0);
    EXPECT_EQ(StatueEntry().lastClaimTime, kNow + 1 + 600'000);
}

TEST_F(MapBuildings, AWaitWhoseLevelWasWonLongAgoIsOverAtItsFirstShowing) {
    auto& statue = Asset<ScriptableStatueData>("Map/Statue");
    WinLevel(kNow - 86'400'000);
    ZBMapBuildings::AdvanceStatue(profile, statue, kNow);  // shown, its wait started at the win
    EXPECT_EQ(ZBMapBuildings::StatuePhase(profile, statue, kNow), Phase::Ready);
    ZBMapBuildings::AdvanceStatue(profile, statue, kNow);
    EXPECT_EQ(StatueEntry().statueLevel, 0);
    // Production counted from the wait's end: a full store at once.
    EXPECT_EQ(ZBMapBuildings::StatueStored(profile, statue, kNow), 100);
}

TEST_F(MapBuildings, ATutorialChestWaitsForItsFreeSkip) {
    auto& chest = Asset<ZBChestInMapDefinition>("Map/TutorialChest");
    ZBMapBuildings::AdvanceChest(profile, chest, kNow);  // no condition: shown at once
    const int64_t later = kNow + 86'400'000;
    EXPECT_FALSE(ZBMapBuildings::AdvanceChest(profile, chest, later));
    EXPECT_EQ(ZBMapBuildings::ChestPhase(profile, chest, later), Phase::CountingDown);
    Hold(CurrencyTypes::Gems, 0);
    EXPECT_TRUE(ZBMapBuildings::SkipChest(profile, chest, later));
    EXPECT_EQ(ZBMapBuildings::ChestPhase(profile, chest, later), Phase::Ready);
}

// A gem skip takes its price and moves its building on in one go; a second tap, a skip with
// too few gems, or a skip of a wait that is over pays nothing.
TEST_F(MapBuildings, AGemSkipPaysOnceAndOnlyWhileItsWaitRuns) {
    auto& statue = Asset<ScriptableStatueData>("Map/Statue");
    auto& chest = Asset<ZBChestInMapDefinition>("Map/Chest");
    auto& barrier = Asset<ScriptableBarrierData>("Map/Barrier");
    WinLevel(kNow);
    const int64_t now = kNow + 10 * kMinute + 30'000;  // 10.5 min into every wait
    ZBMapBuildings::AdvanceStatue(profile, statue, now);
    ZBMapBuildings::AdvanceChest(profile, chest, now);
    ZBMapBuildings::AdvanceBarrier(profile, barrier, kNow);

    struct Case {
        const char* what;
        std::function<ZBMapBuildings::Outcome()> skip;
        int32_t price;
    };
    // 60 gems an hour: a gem a minute. The chest has 49.5 min left, the barrier 10 (read at
    // its start), the statue is past its wait.
    const Case cases[] = {
        {"chest", [&] { return ZBMapBuildings::SkipChest(profile, chest, now); }, 49},
        {"barrier", [&] { return ZBMapBuildings::SkipBarrier(profile, barrier, kNow); }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(CurrencyTypes::Gems, c.price - 1);
        const ZBMapBuildings::Outcome poor = c.skip();
        EXPECT_EQ(poor.refused, Refusal::NotEnough);
        EXPECT_EQ(Held(CurrencyTypes::Gems), c.price - 1);
        Hold(CurrencyTypes::Gems, 100);
        const ZBMapBuildings::Outcome paid = c.skip();
        EXPECT_TRUE(paid);
        EXPECT_EQ(paid.paid, c.price);
        EXPECT_EQ(c.skip().refused, Refusal::AlreadyDone);  // the double tap
        EXPECT_EQ(Held(CurrencyTypes::Gems), 100 - c.price);
    }
    EXPECT_EQ(ZBMapBuildings::ChestPhase(profile, chest, now), Phase::Ready);
    EXPECT_EQ(ZBMapBuildings::BarrierPhase(profile, barrier, kNow), Phase::Claimed);
    EXPECT_EQ(ZBMapBuildings::SkipStatueUnlock(profile, statue, now).refused, Refusal::AlreadyDone);
}

TEST_F(MapBuildings, AStatueUnlockSkipGivesLevelZeroAsWaitingDoes) {
    auto& statue = Asset<ScriptableStatueData>("Map/Statue");
    WinLevel(kNow);
    ZBMapBuildings::AdvanceStatue(profile, statue, kNow);
    Hold(CurrencyTypes::Gems, 20);
    const ZBMapBuildings::Outcome out = ZBMapBuildings::SkipStatueUnlock(profile, statue, kNow + 30'000);
    ASSERT_TRUE(out);
    EXPECT_EQ(out.paid, 9);  // 9.5 min left: nine whole minutes at a gem a minute
    EXPECT_EQ(StatueEntry().statueLevel, 0);
    EXPECT_TRUE(StatueEntry().unlock);
    EXPECT_EQ(ZBMapBuildings::StatuePhase(profile, statue, kNow + 30'000), Phase::Producing);
}

// Collections: what is stored, up to the currency's maximum; the rest stays in the statue and
// survives a restart; a clock set back after a collection produces nothing until it catches up.
TEST_F(MapBuildings, ACollectionGivesUpToTheMaximumKeepsTheRestAndNeverPaysTwice) {
    auto& statue = Asset<ScriptableStatueData>("Map/Statue");
    ZBStatuesInMapProgress& e = profile.statuesInMapProgress.at(0);
    e.showed = e.unlock = true;
    e.statueLevel = 0;  // 5 coins every 2 s, 100 at most
    e.lastClaimTime = kNow;
    const int64_t t = kNow + 32'000;  // 16 intervals: 80 coins

    Hold(CurrencyTypes::Coins, 950);  // 1000 at most
    const ZBMapBuildings::Outcome capped = ZBMapBuildings::CollectStatue(profile, statue, t);
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped.given, 50);
    EXPECT_EQ(capped.kept, 30);
    EXPECT_EQ(Held(CurrencyTypes::Coins), 1000);
    EXPECT_EQ(ZBTransaction::contextType(), ZBTransaction::kCollectStatue);
    EXPECT_EQ(ZBTransaction::contextId(), "collect_gold_from_statue");
    // Full purse: nothing given, nothing lost.
    EXPECT_EQ(ZBMapBuildings::CollectStatue(profile, statue, t).refused, Refusal::AtMaximum);
    Restart();
    EXPECT_EQ(ZBMapBuildings::StatueStored(profile, statue, t), 30);

    Hold(CurrencyTypes::Coins, 0);
    EXPECT_EQ(ZBMapBuildings::CollectStatue(profile, statue, t).given, 30);
    EXPECT_EQ(ZBMapBuildings::CollectStatue(profile, statue, t).refused, Refusal::AlreadyDone);  // double tap
    // The clock goes back a minute and forward again: only what was produced since pays.
    EXPECT_EQ(ZBMapBuildings::CollectStatue(profile, statue, t - kMinute).refused, Refusal::AlreadyDone);
    EXPECT_EQ(ZBMapBuildings::CollectStatue(profile, statue, t + 4'000).given, 10);
    EXPECT_EQ(Held(CurrencyTypes::Coins), 40);
}

// An upgrade pays out what the statue holds, takes its coins and stops production until the
// build's end; its gem skip leaves the skip's own ten seconds.
TEST_F(MapBuildings, AnUpgradeCollectsFirstBuildsOnTheClockAndItsSkipLeavesTenSeconds) {
    auto& statue = Asset<ScriptableStatueData>("Map/Statue");
    ZBStatuesInMapProgress& e = profile.statuesInMapProgress.at(0);
    e.showed = e.unlock = true;
    e.statueLevel = 0;
    e.lastClaimTime = kNow - 20'000;  // 50 stored
    Hold(CurrencyTypes::Coins, 399);
    EXPECT_EQ(ZBMapBuildings::BuildStatue(profile, statue, kNow).refused, Refusal::NotEnough);
    EXPECT_EQ(Held(CurrencyTypes::Coins), 399);
    Hold(CurrencyTypes::Coins, 400);
    ASSERT_TRUE(ZBMapBuildings::BuildStatue(profile, statue, kNow));
    EXPECT_EQ(Held(CurrencyTypes::Coins), 50);  // 400 + 50 collected - 400
    EXPECT_EQ(ZBMapBuildings::BuildStatue(profile, statue, kNow).refused, Refusal::AlreadyDone);
    EXPECT_EQ(ZBMapBuildings::StatuePhase(profile, statue, kNow + 1'800'000), Phase::Building);
    EXPECT_EQ(ZBMapBuildings::StatueStored(profile, statue, kNow + 1'800'000), 0);

    // 30 min left of the hour: 30 gems; then ten seconds are left and a second skip has nothing to buy.
    Hold(CurrencyTypes::Gems, 30);
    const ZBMapBuildings::Outcome skip = ZBMapBuildings::SkipStatueBuild(profile, statue, kNow + 1'800'000);
    ASSERT_TRUE(skip);
    EXPECT_EQ(skip.paid, 30);
    EXPECT_EQ(ZBMapBuildings::StatueBuild(profile, statue).MillisLeft(kNow + 1'800'000), 10'000);
    EXPECT_EQ(ZBMapBuildings::SkipStatueBuild(profile, statue, kNow + 1'800'000).refused, Refusal::AlreadyDone);
    Restart();
    EXPECT_EQ(ZBMapBuildings::StatueBuild(profile, statue).MillisLeft(kNow + 1'800'000), 10'000);
    EXPECT_TRUE(ZBMapBuildings::AdvanceStatue(profile, statue, kNow + 1'810'000));
    EXPECT_EQ(StatueEntry().statueLevel, 1);
    EXPECT_FALSE(ZBMapBuildings::AdvanceStatue(profile, statue, kNow + 1'810'000));
    EXPECT_EQ(ZBMapBuildings::StatueUpgradeCost(profile, statue), 900);
    // Level 1 makes 10 a second from the build's end.
    EXPECT_EQ(ZBMapBuildings::StatueStored(profile, statue, kNow + 1'815'000), 50);
}

TEST_F(MapBuildings, OneBridgeBuildsAtATimeAndItsGemFinishCostsAtLeastAMinute) {
    auto& bridge = Asset<ScriptableBonus3DMapData>("Map/Bridge");
    auto& other = Asset<ScriptableBonus3DMapData>("Map/OtherBridge");
    for (ZBBonus3DMapProgress& e : profile.bonus3DInMapProgress) e.showed = e.unlock = true;
    Hold(CurrencyTypes::Coins, 1000);
    ASSERT_TRUE(ZBMapBuildings::BuildBridge(profile, bridge, kNow));
    EXPECT_EQ(ZBMapBuildings::BuildBridge(profile, other, kNow).refused, Refusal::OtherBuilding);
    EXPECT_EQ(ZBMapBuildings::BuildBridge(profile, bridge, kNow).refused, Refusal::NotReady);
    EXPECT_EQ(Held(CurrencyTypes::Coins), 800);
    // 30 s left of 1800 at 120 an hour: the one-minute price, 2 gems.
    EXPECT_EQ(ZBMapBuildings::BridgeFinishPrice(profile, bridge, kNow + 1'770'000), 2);
    Hold(CurrencyTypes::Gems, 2);
    ASSERT_TRUE(ZBMapBuildings::FinishBridgeWithGems(profile, bridge, kNow + 1'770'000));
    EXPECT_EQ(ZBMapBuildings::BridgePhase(profile, bridge, kNow), Phase::Claimed);
    EXPECT_TRUE(ZBMapBuildings::BuildBridge(profile, other, kNow));
}

// Missing coins are bought with gems in the build's own transaction: 150 short at 100 a gem
// is 1 gem; a shortfall under a gem's worth is covered for nothing.
TEST_F(MapBuildings, MissingCoinsAreBoughtWithGemsRoundedDown) {
    struct Case {
        int coins;
        int gems;
        int32_t paid;
        int32_t given;
    };
    for (const Case& c : {Case{350, 5, 1, 150}, Case{450, 0, 0, 50}}) {
        Hold(CurrencyTypes::Coins, c.coins);
        Hold(CurrencyTypes::Gems, c.gems);
        const ZBMapBuildings::Outcome out = ZBMapBuildings::PayCoinsWithGems(profile, 500, 100.0f, "statue");
        ASSERT_TRUE(out);
        EXPECT_EQ(out.paid, c.paid);
        EXPECT_EQ(out.given, c.given);
        EXPECT_EQ(Held(CurrencyTypes::Coins), 500);
        EXPECT_EQ(ZBTransaction::contextId(), "build_statue_with_gems");
    }
    Hold(CurrencyTypes::Coins, 0);
    Hold(CurrencyTypes::Gems, 4);
    EXPECT_EQ(ZBMapBuildings::PayCoinsWithGems(profile, 500, 100.0f, "statue").refused, Refusal::NotEnough);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 4);
}

// The claim's flag and its chest are granted in one call: the document saved after it holds
// both, the one before neither, so a save that never lands leaves the chest to claim again.
TEST_F(MapBuildings, AChestClaimAndItsGrantAreInOneSaveAndADoubleTapGrantsOnce) {
    auto& chest = Asset<ZBChestInMapDefinition>("Map/Chest");
    ZBChestInMapProgress& e = profile.chestInMapProgress.at(0);
    e.showed = true;
    e.startUnlockTime = kNow - 3'600'000;
    int grants = 0;
    const auto grant = [&](const ZBStorePurchaseDefinition& store) {
        EXPECT_EQ(store.id, "map_chest");
        ++grants;
        profile.inventory.SetCurrency(CurrencyTypes::Gems, Held(CurrencyTypes::Gems) + 5);
    };
    EXPECT_EQ(ZBMapBuildings::ClaimChest(profile, chest, kNow - 1'800'000, grant).refused, Refusal::NotReady);
    const std::string before = ZBProfileDocument::WriteDocument(profile);
    ASSERT_TRUE(ZBMapBuildings::ClaimChest(profile, chest, kNow, grant));
    const std::string after = ZBProfileDocument::WriteDocument(profile);
    EXPECT_EQ(ZBMapBuildings::ClaimChest(profile, chest, kNow, grant).refused, Refusal::AlreadyDone);
    EXPECT_EQ(grants, 1);

    for (const std::string* saved : {&before, &after}) {
        ZBPlayerProfile read;
        std::string error;
        ASSERT_TRUE(ZBProfileDocument::ReadDocument(*saved, "profile", read, error)) << error;
        Load(read);
        const bool claimed = ZBMapBuildings::ChestPhase(read, chest, kNow) == Phase::Claimed;
        EXPECT_EQ(claimed, saved == &after);
        EXPECT_EQ(read.inventory.GetCurrencyAmount(CurrencyTypes::Gems), claimed ? 5 : 0);
    }
}

}  // namespace
}  // namespace zbtest

/*
 * Checks card upgrades in a profile: cost tables, shards, level-ups with and without a wait,
 * claims, stat lookups and the repair of damaged entries. CommitStartUpgrade either raises the
 * level at once or stores a start time and a target level in the card's entry.
 * ZBUpgradesTimersController builds its timers from those entries and ends a wait on a tick, after
 * which some cards still need a claim. TryStartUpgrade adds the checks and the payment in shards.
 * The pinned clock makes the waits exact to the millisecond.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ZBStatsId.h"
#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "pawns/ZBPawn.h"
#include "profile/ZBPresetStats.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/ZBSpells.h"
#include "profile/economy/ZBTransaction.h"
#include "profile/economy/ZBUpgradesTimersController.h"
#include "support/EngineFixture.h"

namespace player_profile_upgrades_test {

constexpr int64_t kStart = 1'750'000'000'000;  // Unix ms
constexpr int64_t kHour = 3'600'000;

// Gives each test an empty profile at kStart and three cards: one that levels up at once, one
// whose last level has a wait, and one whose finished wait must be claimed.
class Upgrades : public zbtest::EngineFixture {
protected:
    Upgrades() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/upgrades") {}

    void SetUp() override {
        // The base class has to set up the resources first, as the cards are looked up in them.
        EngineFixture::SetUp();
        At(kStart);
        instant = ZBUpgradeData::FromId("Card.Instant");
        timed = ZBUpgradeData::FromId("Card.Timed");
        pending = ZBUpgradeData::FromId("Card.Pending");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // three pointers without checking them.
        ASSERT_TRUE(instant && timed && pending);
    }
    void TearDown() override {
        ZBTime::UseDeviceClock();
        // The pawns' source may still refer to this fixture's profile, which is about to be
        // destroyed. Clearing it here also covers a test that stopped early.
        ZBPlayerProfile::InstallPawnUpgradesSource(nullptr);
        EngineFixture::TearDown();
    }

    static void At(int64_t unixMillis) { ZBTime::PinClock(unixMillis, 0); }
    // Dereferences without a check, so the card must already have an entry, for instance from
    // GiveShards.
    ZBUpgradeProgress& Entry(const ZBUpgradeData* card) { return *profile.GetUpgradeProgress(card); }

    ZBPlayerProfile profile;
    ZBUpgradeData* instant = nullptr;
    ZBUpgradeData* timed = nullptr;
    ZBUpgradeData* pending = nullptr;
};

TEST_F(Upgrades, CostsAndWaitsReadTheirTablesAndAnswerZeroPastThem) {
    struct Case {
        int level;
        int shards;
        int coins;
        float wait;
        int errors;
    };
    // Tables: shards 2,4,8; coins 10,20,30; waits 0,0,7200.
    const Case cases[] = {
        {-1, 2, 10, 0.0f, 1},  // a negative level reads as 0 for costs; no wait entry for it
        {0, 2, 10, 0.0f, 0},
        {2, 8, 30, 7200.0f, 0},
        {3, 0, 0, 0.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        engine::LogCapture log;
        EXPECT_EQ(timed->GetUpgradeShardCost(c.level), c.shards);
        EXPECT_EQ(timed->GetUpgradeGoldCost(c.level), c.coins);
        EXPECT_FLOAT_EQ(timed->GetUpgradeTimeForLevel(c.level), c.wait);
        // Each table read outside its range logs one error. Level 3 is past all three tables and
        // gives 3, while level -1 fails only for the wait.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
    }
    // The highest level is the last index of the tables, so three entries give 2.
    EXPECT_EQ(timed->GetMaxLevel(), 2);

    ZBUpgradeData bare;
    engine::LogCapture log;
    EXPECT_EQ(bare.GetUpgradeShardCost(5), 0);
    EXPECT_EQ(bare.GetUpgradeGoldCost(5), 0);
    EXPECT_FLOAT_EQ(bare.GetUpgradeTimeForLevel(5), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);  // no table is no error
}

TEST_F(Upgrades, EditingGivesEveryStatOneValuePerLevelAndTheIdOnce) {
    ZBUpgradeData card;
    card.upgradeName = "Swift Boots";
    card.autoGenerateIdFromName = true;
    card.upgradeCostsCoins = {1, 2, 3, 4};
    card.upgradableStats.resize(2);
    card.upgradableStats[1].valuesPerLevel = {1, 2, 3, 4, 5, 6};
    // The number of coin costs decides the length: four costs grow the empty stat to four values
    // and cut the six values down to the first four.
    card.OnEdited();
    EXPECT_EQ(card.upgradableStats[0].valuesPerLevel.size(), 4u);
    EXPECT_EQ(card.upgradableStats[1].valuesPerLevel, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_FALSE(card.upgradeUniqueId.empty());
    // The flag turns itself off once the id is made, so editing the card again does not ask for
    // another one.
    EXPECT_FALSE(card.autoGenerateIdFromName);
}

TEST_F(Upgrades, ShardsMakeTheEntryAddUpAndAreSpentOnlyWhenHeld) {
    engine::LogCapture log;
    profile.GiveShards("Card.Instant", 3);
    ASSERT_EQ(profile.upgrades.size(), 1u);
    // The first shards create the entry, which starts at level 0.
    EXPECT_EQ(Entry(instant).currentLevel, 0);
    profile.GiveShards("Card.Instant", 2);
    EXPECT_EQ(profile.upgrades.size(), 1u);
    EXPECT_EQ(profile.GetShardAmount(instant), 5);
    EXPECT_EQ(profile.GetShardAmount("Card.Instant"), 5);
    EXPECT_EQ(profile.GetShardAmount(timed), 0);

    // An unknown id is logged and leaves the list as it was, so no entry without a card comes into
    // being.
    profile.GiveShards("Card.Missing", 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Looking for upgrade on list:Card.Missing"), 1);
    EXPECT_EQ(profile.upgrades.size(), 1u);

    EXPECT_TRUE(profile.CheckIfHasShards(instant, 5));
    EXPECT_FALSE(profile.CheckIfHasShards(instant, 6));
    // Holding no entry is not the same as holding 0 shards: the answer is false even when 0 are
    // asked for.
    EXPECT_FALSE(profile.CheckIfHasShards(timed, 0));  // no entry
    // A refused payment takes nothing. Of the 5 shards all are still there when 4 are spent below,
    // which leaves 1.
    EXPECT_FALSE(profile.SpendShards("Card.Instant", 6));
    EXPECT_FALSE(profile.SpendShards("Card.Timed", 0));
    EXPECT_TRUE(profile.SpendShards("Card.Instant", 4));
    EXPECT_EQ(profile.GetShardAmount(instant), 1);
}

TEST_F(Upgrades, ALevelWithoutWaitAppliesAtOnceAndTheLastLevelIsTheLimit) {
    profile.GiveShards("Card.Instant", 100);
    EXPECT_TRUE(profile.CanStartUpgrade(instant));
    EXPECT_TRUE(profile.CommitStartUpgrade(instant, 1));
    EXPECT_TRUE(profile.CommitStartUpgrade(instant, 2));
    EXPECT_EQ(Entry(instant).currentLevel, 2);
    EXPECT_FALSE(profile.CanStartUpgrade(instant));  // three levels: 0, 1, 2

    engine::LogCapture log;
    // A target past the last level is refused and logged, and the entry keeps its level 2.
    EXPECT_FALSE(profile.CommitStartUpgrade(instant, 3));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "above level limit:\ttried 3 but limit is 2"), 1);
    EXPECT_FALSE(profile.CommitStartUpgrade(timed, 1));  // no entry
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Didn't find\tupgrade\tto level up"), 1);
    EXPECT_EQ(Entry(instant).currentLevel, 2);

    profile.GiveShards("Card.Timed", 1);  // below the cost of 2
    EXPECT_FALSE(profile.CanStartUpgrade(timed));
}

// A timed level, step by step on the injected clock: the wait is counted from the saved start
// time, also across a menu rebuilt from the save, and ends on the first tick that finds it due.
TEST_F(Upgrades, ATimedLevelWaitsOnTheDeviceClockAndEndsOnTheTickThatFindsItDue) {
    profile.GiveShards("Card.Timed", 100);
    ASSERT_TRUE(profile.CommitStartUpgrade(timed, 1));  // wait 0: at once
    // The reference stays usable through the whole test because no other card gets an entry.
    ZBUpgradeProgress& entry = Entry(timed);
    EXPECT_EQ(entry.currentLevel, 1);
    EXPECT_FALSE(entry.IsCurrentlyUpgrading());

    ZBUpgradesTimersController menu;
    menu.Init(&profile);
    menu.OnEnable();  // the main menu is up: new waits get a timer
    ASSERT_TRUE(profile.CommitStartUpgrade(timed, 2));
    EXPECT_EQ(entry.currentLevel, 1);
    EXPECT_EQ(entry.upgradeStartTime, kStart);
    EXPECT_EQ(entry.targetLevelAfterTimer, 2);
    // The wait for level 2 is 7200 s, which is two hours in milliseconds. Until it ends, only the
    // target says 2 and the level stays 1.
    EXPECT_EQ(entry.GetUpgradeRemainingTime().count(), 2 * kHour);
    ASSERT_NE(menu.TryGetTimerForUpgrade(timed), nullptr);

    {
        engine::LogCapture log;
        // A second start must not restart the running wait; it is refused with a warning.
        EXPECT_FALSE(profile.CommitStartUpgrade(timed, 2));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "already an upgrade in progress"), 1);
    }
    // From here on new waits would get no timer, but the one already made keeps running on Tick.
    menu.OnDisable();

    struct Step {
        int64_t at;
        bool rebuildMenu;  // the game was closed and the menu starts again
        int level;
        bool waiting;
    };
    // One millisecond before the two hours the card still waits, and exactly at two hours it is
    // done. The tick at three hours finds nothing left to do, so the level is not raised twice.
    const Step steps[] = {
        {kStart + kHour, false, 1, true},
        {kStart + 2 * kHour - 1, true, 1, true},
        {kStart + 2 * kHour, false, 2, false},
        {kStart + 3 * kHour, false, 2, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at - kStart);
        At(s.at);
        // Init builds the timer again from the start time in the entry. A timer counted from the
        // rebuild would still be far from due at the next step.
        if (s.rebuildMenu) menu.Init(&profile);
        menu.Tick();
        EXPECT_EQ(entry.currentLevel, s.level);
        EXPECT_EQ(entry.IsCurrentlyUpgrading(), s.waiting);
        EXPECT_EQ(menu.TryGetTimerForUpgrade(timed) != nullptr, s.waiting);
    }
    EXPECT_EQ(entry.targetLevelAfterTimer, -1);
    EXPECT_FALSE(entry.hasPendingUpgrade);

    engine::LogCapture log;
    // Asking for the remaining time without a running wait is a caller's mistake: it gives 0 and
    // logs an error.
    EXPECT_EQ(entry.GetUpgradeRemainingTime().count(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "elapsed time of inactive upgrade"), 1);
}

TEST_F(Upgrades, AFinishedWaitOfAPendingCardWaitsForTheClaim) {
    profile.GiveShards("Card.Pending", 100);
    ZBUpgradesTimersController menu;
    menu.Init(&profile);
    ASSERT_TRUE(profile.CommitStartUpgrade(pending, 1));
    // The menu was never enabled, so the wait just started has no timer yet. This second Init
    // picks it up from the entry.
    menu.Init(&profile);  // the menu is rebuilt from the save
    ZBUpgradeProgress& entry = Entry(pending);

    At(kStart + 600'000);
    menu.Tick();
    // The end of the wait leaves the level alone. The target is kept at 1, since the claim needs
    // it to know which level to apply.
    EXPECT_EQ(entry.currentLevel, 0);
    EXPECT_TRUE(entry.hasPendingUpgrade);
    EXPECT_EQ(entry.targetLevelAfterTimer, 1);
    EXPECT_FALSE(entry.IsCurrentlyUpgrading());

    // The claim applies the stored target and then clears it together with the pending flag, so a
    // second claim has nothing to work on and is refused.
    EXPECT_TRUE(profile.TryToClaimPendingUpgrade(pending));
    EXPECT_EQ(entry.currentLevel, 1);
    EXPECT_EQ(entry.targetLevelAfterTimer, -1);
    EXPECT_FALSE(entry.hasPendingUpgrade);

    engine::LogCapture log;
    EXPECT_FALSE(profile.TryToClaimPendingUpgrade(pending));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Trying to claim pending upgrade for :Card.Pending"), 1);
}

TEST_F(Upgrades, ASkipEndsTheWaitNowAndCanForceAPendingCardsLevel) {
    profile.GiveShards("Card.Pending", 100);
    profile.GiveShards("Card.Timed", 100);
    ZBUpgradesTimersController menu;
    menu.Init(&profile);
    menu.OnEnable();
    ASSERT_TRUE(profile.CommitStartUpgrade(pending, 1));
    ASSERT_TRUE(profile.CommitStartUpgrade(timed, 1));
    // Level 1 of this card has no wait and applied at once, so this is its only running wait. Two
    // timers now exist, one for each card.
    ASSERT_TRUE(profile.CommitStartUpgrade(timed, 2));
    menu.OnDisable();

    menu.ForceToEndTimedUpgrade(pending, false);
    EXPECT_TRUE(Entry(pending).hasPendingUpgrade);  // the card's own behaviour decides
    EXPECT_EQ(Entry(pending).currentLevel, 0);
    EXPECT_EQ(menu.TryGetTimerForUpgrade(pending), nullptr);
    // Ending one card's wait must leave the timer of the other alone.
    EXPECT_NE(menu.TryGetTimerForUpgrade(timed), nullptr);

    ASSERT_TRUE(profile.TryToClaimPendingUpgrade(pending));
    ASSERT_TRUE(profile.CommitStartUpgrade(pending, 2));
    // The menu is disabled, so the new wait gets no timer by itself and has to be added by hand.
    menu.AddNewTimer(Entry(pending));
    // With true the level is applied directly, so the card goes from 1 to 2 without a claim.
    menu.ForceToEndTimedUpgrade(pending, true);
    EXPECT_EQ(Entry(pending).currentLevel, 2);
    EXPECT_FALSE(Entry(pending).hasPendingUpgrade);

    engine::LogCapture log;
    menu.ForceToEndTimedUpgrade(pending, true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "but there wasn´t any timed progress"), 1);

    // A wait the controller never heard of (started while no menu was up) is not ended here.
    ZBUpgradesTimersController other;
    other.Init(&profile);
    // Init has just found the running wait in the profile. Both lists are emptied to leave a
    // controller that does not know about it.
    other.timedUpgradesDataInProgress.clear();
    other.timersPerUpgrades.clear();
    other.ForceToEndTimedUpgrade(timed, true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "was not found on the timed upgrades progress list"), 1);
    // The profile's entry is left as it is, so the wait goes on and a controller that knows it can
    // still end it.
    EXPECT_TRUE(Entry(timed).IsCurrentlyUpgrading());
}

TEST_F(Upgrades, StatLookupsMatchTheStatsKindAndOwner) {
    const ZBStatsId* speed = engine::Resources::Load<ZBStatsId>("StatsId/Speed");
    const ZBStatsId* coinsMax = engine::Resources::Load<ZBStatsId>("StatsId/CoinsMax");
    const ZBPresetStats* preset = engine::Resources::Load<ZBPresetStats>("Preset");
    ZBPresetStats otherPreset;
    ASSERT_TRUE(speed && coinsMax && preset);

    engine::LogCapture log;
    // Without an entry for a card that has this stat the answer is -1 and a warning, which a
    // caller must not take for a real value.
    EXPECT_FLOAT_EQ(profile.GetUpgradableValueForStatId(speed), -1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Trying to get a value for the param: PAWN_SPEED_LEVEL"), 1);
    EXPECT_FALSE(profile.HasUpgradesForGivenPawn(preset));

    // The order matters: entries are kept in the order they were made, so Card.Timed is the first
    // one with a speed stat and supplies the single value below.
    profile.GiveShards("Card.Timed", 1);
    profile.GiveShards("Card.Instant", 1);
    profile.GiveShards("Card.Coins", 1);
    Entry(timed).currentLevel = 2;
    EXPECT_FLOAT_EQ(profile.GetUpgradableValueForStatId(speed), 30.0f);  // the first entry's card
    EXPECT_TRUE(profile.HasUpgradesForGivenPawn(preset));
    EXPECT_FALSE(profile.HasUpgradesForGivenPawn(&otherPreset));

    std::vector<const ZBUpgradeData*> found;
    EXPECT_TRUE(profile.GetUpgradablesForPawnStatId(speed, preset, found));
    EXPECT_EQ(found, (std::vector<const ZBUpgradeData*>{timed, instant}));
    EXPECT_FALSE(profile.GetUpgradablesForPawnStatId(speed, &otherPreset, found));
    // A lookup that finds nothing empties the list, so the two cards from the call before do not
    // remain in it.
    EXPECT_TRUE(found.empty());

    // Only the unit type of the shrine is used. Type 6 matches Card.Instant alone and type 5
    // matches no owned card.
    ZBSpecialUnitsShrine shrine;
    shrine.unitType = static_cast<ZBPawnType>(6);
    EXPECT_TRUE(profile.GetSpellUpgradableParamValueForStatId(shrine.unitType, speed, found));
    EXPECT_EQ(found, (std::vector<const ZBUpgradeData*>{instant}));
    shrine.unitType = static_cast<ZBPawnType>(5);
    EXPECT_FALSE(profile.GetSpellUpgradableParamValueForStatId(shrine.unitType, speed, found));

    const std::array<const ZBUpgradeData*, 10>* cards = nullptr;
    // The result is the number of cards found, while cards is pointed at an array of ten places.
    // Only that many places from the front are meant to be read.
    EXPECT_EQ(profile.GetUpgradesForCurrencyIfExist(CurrencyTypes::Coins, coinsMax, cards), 1);
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ((*cards)[0], ZBUpgradeData::FromId("Card.Coins"));
    EXPECT_EQ(profile.GetUpgradesForCurrencyIfExist(CurrencyTypes::Gems, coinsMax, cards), 0);

    // The pawns read the same entries, at the entry's level; a card without entry is not owned.
    ZBPlayerProfile::InstallPawnUpgradesSource(&profile);
    ASSERT_NE(ZBPawn::upgradesSource, nullptr);
    EXPECT_TRUE(ZBPawn::upgradesSource->HasUpgradesForGivenPawn(preset));
    EXPECT_EQ(ZBPawn::upgradesSource->GetUpgradeLevel(timed), 2);
    // A level of -1 tells a card without an entry from an owned one that is still at level 0.
    EXPECT_EQ(ZBPawn::upgradesSource->GetUpgradeLevel(pending), -1);
    ZBPlayerProfile::InstallPawnUpgradesSource(nullptr);
    EXPECT_EQ(ZBPawn::upgradesSource, nullptr);
}

}  // namespace

namespace player_profile_upgrades_test {

// The level-up with shards. Each case starts from a fresh profile holding one card entry.
TEST_F(Upgrades, ALevelUpChecksItsPreconditionsBeforeItTakesAnyShards) {
    struct Case {
        const char* what;
        const char* card;
        int level;
        int shards;
        bool waiting;  // a wait of this card already runs
        bool started;
        int shardsAfter;
        int levelAfter;
    };
    // The first level of Card.Instant costs 2, so 5 shards become 3. Card.Timed costs 4 at level
    // 1, and the level stays 1 because a wait begins. In the refused rows shards and level are
    // unchanged.
    const Case cases[] = {
        {"applies at once", "Card.Instant", 0, 5, false, true, 3, 1},
        {"too few shards", "Card.Instant", 0, 1, false, false, 1, 0},
        {"at the last level", "Card.Instant", 2, 100, false, false, 100, 2},
        {"starts a wait", "Card.Timed", 1, 4, false, true, 0, 1},
        {"a wait already runs", "Card.Timed", 1, 100, true, false, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZBPlayerProfile player;
        // Transaction state is shared by the whole process. Without the reset, attempted() could
        // still report the case before.
        ZBTransaction::Reset();
        ZBUpgradeProgress& entry = player.upgrades.emplace_back();
        entry.upgradeData = ZBUpgradeData::FromId(c.card);
        entry.currentLevel = c.level;
        entry.shards = c.shards;
        if (c.waiting) {
            // Started one second before the pinned time, so the two-hour wait is still running.
            entry.upgradeStartTime = kStart - 1000;
            entry.targetLevelAfterTimer = c.level + 1;
        }
        engine::LogCapture log;
        EXPECT_EQ(player.TryStartUpgrade(entry.upgradeData.Get()), c.started);
        EXPECT_EQ(entry.shards, c.shardsAfter);
        EXPECT_EQ(entry.currentLevel, c.levelAfter);
        if (c.started) {
            EXPECT_EQ(ZBTransaction::contextType(), "upgrade_card");
            // The id names the level being reached, not the current one: Card.Instant at level 0
            // gives "upgrade_Card.Instant_1".
            EXPECT_EQ(ZBTransaction::contextId(), "upgrade_" + std::string(c.card) + "_" + std::to_string(c.level + 1));
        } else {
            // A refusal comes before any transaction is tried, so there are no shards to give
            // back.
            EXPECT_FALSE(ZBTransaction::attempted());
        }
        if (c.waiting) {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning, "already an upgrade in progress"), 1);
        }
    }
    ZBTransaction::Reset();
}

TEST_F(Upgrades, ShardsOfASpellsCardGiveTheSpellAndItsStatsBelongToThatSpellOnly) {
    const ZBSpells* bomber = engine::Resources::Load<ZBSpells>("Spells/Bomber");
    const ZBSpells* bridger = engine::Resources::Load<ZBSpells>("Spells/Bridger");
    const ZBSpells* leap = engine::Resources::Load<ZBSpells>("Spells/Leap");
    const ZBStatsId* speed = engine::Resources::Load<ZBStatsId>("StatsId/Speed");
    ASSERT_TRUE(bomber && bridger && leap && speed);
    const ZBUpgradeData* bombCard = ZBUpgradeData::FromId("Card.Bomb");
    EXPECT_EQ(ZBUpgradeDatasList::Get()->GetSpellUpgrades(),
              (std::vector<ZBUpgradeData*>{ZBUpgradeData::FromId("Card.Bomb")}));

    EXPECT_FALSE(profile.inventory.CheckIfHasSpell(bomber));
    profile.GiveShards("Card.Bomb", 3);
    // Receiving shards is what makes the spell owned; no separate GiveSpell call is needed for a
    // spell that has a card.
    EXPECT_TRUE(profile.inventory.CheckIfHasSpell(bomber));
    profile.GiveShards("Card.Bomb", 3);  // owned already: given once
    EXPECT_EQ(profile.inventory.GetOwnedSpells().size(), 1u);

    EXPECT_TRUE(profile.HasUpdateForGivenSpell(bomber));
    // The bridger spell has no card of its own, so the entry of Card.Bomb must not answer for it.
    EXPECT_FALSE(profile.HasUpdateForGivenSpell(bridger));
    EXPECT_EQ(profile.GetUpgradesForGivenSpell(bomber).size(), 1u);
    std::vector<const ZBUpgradeData*> found;
    EXPECT_TRUE(profile.GetSpellUpgradableParamValueForStatId(bomber, speed, found));
    EXPECT_EQ(found, (std::vector<const ZBUpgradeData*>{bombCard}));
    EXPECT_FALSE(profile.GetSpellUpgradableParamValueForStatId(bridger, speed, found));

    // Shards won through a transaction (a chest, a quest) bring the spell the same way.
    ZBPlayerProfile other;
    {
        // The transaction pays the current player, so the other profile is put in that place for
        // this block only.
        ZBPlayerProfile::ScopedCurrent current(other);
        ZBTransaction::Init(ZBTransaction::kCollectChest, "chest");
        ZBTransaction::GiveItem("Card.Bomb", 2);
        ASSERT_TRUE(ZBTransaction::Commit());
    }
    ZBTransaction::Reset();
    EXPECT_EQ(other.GetShardAmount(bombCard), 2);
    EXPECT_TRUE(other.inventory.CheckIfHasSpell(bomber));

    profile.inventory.GiveSpell(leap);
    profile.inventory.GiveSpell(bridger);
    Entry(bombCard).currentLevel = 2;
    // The spells come out in name order, not in the order they were given. The level of a card is
    // added with two digits, and a spell without a card stands alone.
    EXPECT_EQ(profile.GetLoadoutIdentifier(), "Bomb-02_Bridge_Leap");
    // The second list holds the uses of each spell in the first. Bridger has 0 and is left out.
    // Here the level follows an underscore and a hyphen parts the spells, the reverse of the
    // loadout's form.
    EXPECT_EQ(profile.GetUseCardsIdentifier({leap, bomber, bridger}, {1, 3, 0}), "Bomb_02-Leap");
    // A level below 0 is written as 00, so the identifier never shows a negative number.
    Entry(bombCard).currentLevel = -1;
    EXPECT_EQ(profile.GetLoadoutIdentifier(), "Bomb-00_Bridge_Leap");
}

// The cards the game ships load without a fault, each with one value per level.
TEST(UpgradeDatasList, TheBundledCardsLoadWithUniqueIdsAndFullTables) {
    engine::Resources::SetDataRoot(ZB_DATA_DIR);
    // Cards cached under another data root would otherwise be returned in place of the bundled
    // ones.
    engine::Resources::ClearCache();
    engine::LogCapture log;
    const ZBUpgradeDatasList* list = ZBUpgradeDatasList::Get();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->Count(), 0);
    std::vector<std::string> ids;
    for (int i = 0; i < list->Count(); ++i) {
        const ZBUpgradeData* card = list->Item(i);
        ASSERT_NE(card, nullptr) << i;
        // The id is added only after the count, so 0 means that no earlier card has used it.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), card->upgradeUniqueId), 0) << card->upgradeUniqueId;
        ids.push_back(card->upgradeUniqueId);
        EXPECT_EQ(card->upgradeCostsShards.size(), card->upgradeCostsCoins.size()) << card->upgradeUniqueId;
        for (const ZBUpgradableStat& stat : card->upgradableStats) {
            EXPECT_EQ(stat.valuesPerLevel.size(), card->upgradeCostsCoins.size()) << card->upgradeUniqueId;
            EXPECT_TRUE(stat.connectedStat) << card->upgradeUniqueId;
        }
    }
    // One past the last index gives null. It does so quietly, as the error count below is still 0.
    EXPECT_EQ(list->Item(list->Count()), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Keeps the bundled cards from being found in the cache by a test that runs later.
    engine::Resources::ClearCache();
}

}  // namespace

namespace player_profile_upgrades_test {

// A saved entry out of its card's range, as a damaged or hand-edited save may hold it.
TEST_F(Upgrades, ValidationBringsSavedLevelsAndWaitsBackIntoTheCardsTable) {
    struct Case {
        const char* what;
        int level;
        int target;
        int64_t start;
        int shards;
        int levelAfter;
        int targetAfter;
        int64_t startAfter;
        int shardsAfter;
        int errors;
    };
    // A level past the table falls to the last one, so 7 becomes 2. A target of 3 or a negative
    // start cancels the whole wait: the target goes to -1 and the start to 0, and the level stays
    // 1. Negative shards become 0. Each damaged row logs one error.
    const Case cases[] = {
        {"in range", 1, 2, kStart, 3, 1, 2, kStart, 3, 0},
        {"level past the table", 7, -1, 0, 0, 2, -1, 0, 0, 1},
        {"target past the table", 1, 3, kStart, 0, 1, -1, 0, 0, 1},
        {"negative start", 1, 2, -5, 0, 1, -1, 0, 0, 1},
        {"negative shards", 0, -1, 0, -4, 0, -1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZBPlayerProfile player;
        player.upgrades.resize(2);
        // Without a card there is no table to measure 99 against. Validate removes such entries,
        // while ValidateUpgrades alone leaves them.
        player.upgrades[1].currentLevel = 99;  // no card: left as saved
        ZBUpgradeProgress& entry = player.upgrades[0];
        entry.upgradeData = timed;
        entry.currentLevel = c.level;
        entry.targetLevelAfterTimer = c.target;
        entry.upgradeStartTime = c.start;
        entry.shards = c.shards;

        engine::LogCapture log;
        player.ValidateUpgrades();
        EXPECT_EQ(entry.currentLevel, c.levelAfter);
        EXPECT_EQ(entry.targetLevelAfterTimer, c.targetAfter);
        EXPECT_EQ(entry.upgradeStartTime, c.startAfter);
        EXPECT_EQ(entry.shards, c.shardsAfter);
        // The message names the index and the card, so an error about the second entry would not
        // be counted here.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "upgrades[0] (Card.Timed)"), c.errors);
        EXPECT_EQ(player.upgrades[1].currentLevel, 99);
    }
}

}  // namespace

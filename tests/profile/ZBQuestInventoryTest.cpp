/*
 * Checks how quest challenges gather progress: reports about rounds, currencies, spells and map
 * events go into ZBQuestInventory, which passes them to the gods' challenges to count against
 * their goals. Two plain tests set up a single challenge or the daily clock by hand. The
 * QuestFixture tests first offer kinds to a god, then send reports and read back amounts,
 * completion flags and the god's completed count, with goals, levels and spells coming from the
 * fixture's definitions. The data root, asset cache and clock outlive a single test, so a test
 * that changes one has to put it back.
 */
#include "profile/ZBQuestInventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "core/ZBPawnType.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBQuestScriptable.h"
#include "profile/map/ZBMapBuildingProgress.h"

namespace quest_inventory_test {

using QC = QuestChallenge;

TEST(QuestTypes, EveryMemberNameReadsBackAndTheSharedValueAcceptsBothNames) {
    // This table is checked from name to value only. Two of its rows share one value, and turning
    // that value back into a name can give just one of them, so the reverse check would fail on
    // the other row. The two god tables below hold one name per value and can be checked the other
    // way round.
    for (const auto& row : kQuestChallengeNames) EXPECT_EQ(ZBEnumFromName<QuestChallenge>(row.name), row.value);
    for (const auto& row : kZeusChallengesNames) EXPECT_EQ(ZBEnumToName(row.value), row.name);
    for (const auto& row : kHadesChallengesNames) EXPECT_EQ(ZBEnumToName(row.value), row.name);
    EXPECT_EQ(kQuestChallengeNames.size(), 42u);  // 41 values, one of them with two names

    // Both names read in as the same value, but only HitXPawnsWithACannonball comes back out, even
    // when the code used the other name.
    EXPECT_EQ(ZBEnumToName(QC::HitAllYourPawnsWithASingleCannonball), "HitXPawnsWithACannonball");
    EXPECT_EQ(ZBEnumFromName<QuestChallenge>("HitAllYourPawnsWithASingleCannonball"), QC::HitXPawnsWithACannonball);
    EXPECT_EQ(ZBEnumToName(QC::CompleteTutorial), "CompleteTutorial");
    EXPECT_EQ(ZBEnumFromName<QuestGod>("Hades"), QuestGod::Hades);

    // A miss is reported as no result instead of falling back to some value: 41 has no row in the
    // table, a lower-case first letter makes a different name, and the empty name belongs to no
    // god.
    EXPECT_FALSE(ZBEnumToName(static_cast<QuestChallenge>(41)));
    EXPECT_FALSE(ZBEnumFromName<QuestChallenge>("collectXCoins"));
    EXPECT_FALSE(ZBEnumFromName<QuestGod>(""));
}

// The rule of one challenge, without definitions: goal, level and spell set by hand.
TEST(ZBQuestInventoryChallenge, AReportCountsOnlyWhereItsLevelAndSpellMatch) {
    // An empty level or spell means different things on the two sides. In the report it leaves
    // nothing to compare, so the progress counts even for a challenge tied to level A. In the
    // challenge it means untied, and a report that does name a level or spell is then refused with
    // amount 0.
    struct Case {
        const char* what;
        QuestChallenge kind;
        float goal;
        const char* level;  // the challenge's
        const char* spell;
        int32_t progress;
        const char* reportLevel;
        const char* reportSpell;
        int32_t amount;
        bool completed;
    };
    // Threshold kinds judge one report by itself: 4800 against a goal of 5000 is dropped, while
    // 5000 is added whole and completes the challenge. A plain kind keeps the 4800 and stays open
    // for the rest. The level check comes on top, so 2999 at the right level still fails a goal of
    // 3000.
    const Case cases[] = {
        {"untied report, untied challenge", QC::CollectXCoins, 100, "", "", 60, "", "", 60, false},
        {"untied report, tied challenge", QC::Get3StarsAtXLevel, 1, "A", "", 1, "", "", 1, true},
        {"same level", QC::Get3StarsAtXLevel, 1, "A", "", 1, "A", "", 1, true},
        {"other level", QC::Get3StarsAtXLevel, 1, "A", "", 1, "B", "", 0, false},
        {"level given, challenge has none", QC::WinXLevelWihtoutSpells, 1, "", "", 1, "A", "", 0, false},
        {"same spell", QC::CastXSpellYTimes, 2, "", "Bomber", 1, "", "Bomber", 1, false},
        {"other spell", QC::CastXSpellYTimes, 2, "", "Bomber", 1, "", "Leap", 0, false},
        {"spell given, challenge has none", QC::CastXSpellYTimes, 2, "", "", 1, "", "Leap", 0, false},
        {"threshold below the goal", QC::GetXScoreOrHigher, 5000, "", "", 4800, "", "", 0, false},
        {"threshold at the goal", QC::GetXScoreOrHigher, 5000, "", "", 5000, "", "", 5000, true},
        {"threshold with level", QC::GetXScoreOrHigherAtLevel, 3000, "A", "", 2999, "A", "", 0, false},
        {"combo threshold", QC::GetPerfectInXLevelsInARow, 3, "", "", 2, "", "", 0, false},
        {"plain kind adds below the goal", QC::GetXScore, 5000, "", "", 4800, "", "", 4800, false},
    };
    for (const Case& c : cases) {
        ZBQuestInventoryChallenge challenge;
        challenge.questId = c.kind;
        challenge.goal = c.goal;
        challenge.level = c.level;
        challenge.spell = c.spell;
        challenge.AddProgress(c.progress, c.reportLevel, c.reportSpell);
        EXPECT_EQ(challenge.amount, c.amount) << c.what;
        EXPECT_EQ(challenge.completed, c.completed) << c.what;
    }
}

// The daily period runs on the injected clock.
TEST(ZBQuestInventory, TheDailyPeriodRestartsAfterFullDaysOnly) {
    // Times are in milliseconds, so a full day is 24 * 3600000 = 86400000. The period ends exactly
    // at that mark; one millisecond earlier nothing changes.
    constexpr int64_t kHour = 3600000;
    constexpr int64_t kStart = 1'700'000'000'000;
    struct Step {
        int64_t now;
        int64_t dailyStart;  // after CheckDailyReset
        bool selected;
    };
    // The steps run on one inventory and build on each other, so their order matters. The step at
    // 30 h keeps its selection because the period restarted at 24 h and only 6 h have passed
    // since.
    const Step steps[] = {
        {kStart + 23 * kHour, kStart, true},
        {kStart + 24 * kHour - 1, kStart, true},
        {kStart + 24 * kHour, kStart + 24 * kHour, false},
        {kStart + 30 * kHour, kStart + 24 * kHour, true},
        {kStart + 24 * 10 * kHour, kStart + 24 * 10 * kHour, false},  // days away restart at now
    };
    ZBQuestInventory quests;
    quests.lastDailyQuestStart = kStart;
    for (const Step& s : steps) {
        // Set again before the check in each step, so that a false afterwards can only come from
        // CheckDailyReset and not from an earlier step.
        quests.dailyQuestsSelected = true;
        ZBTime::PinClock(s.now, 60);
        quests.CheckDailyReset();
        EXPECT_EQ(quests.lastDailyQuestStart, s.dailyStart) << (s.now - kStart) / kHour << " h";
        EXPECT_EQ(quests.dailyQuestsSelected, s.selected) << (s.now - kStart) / kHour << " h";
    }
    // The pinned clock would otherwise stay in force for later tests in the same process.
    ZBTime::UseDeviceClock();
}

// Definitions from tests/fixtures/profile/resources/ScriptableQuest: every Zeus kind used
// below has one; Hades has only CollectXCoins and a WinXLevelWihtoutYSpell tied to Leap.
class QuestFixture : public testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::DataRoot();
        // The root is switched before the cache is cleared, so assets loaded from the previous
        // root are dropped and the next Get reads the fixture's files.
        engine::Resources::SetDataRoot(std::string(ZB_FIXTURES_DIR) + "/profile");
        engine::Resources::ClearCache();
        // The fixture's tied challenges name the level "Bare", so rounds at levelA match them and
        // rounds at levelB do not. Both levels are plain objects that are recognised by their
        // levelId.
        levelA.levelId = "Bare";
        levelB.levelId = "Other";
        // The fixture's level list holds Levels/Bare, a level without a scene on purpose (the
        // level data's own test): its one warning is expected here, where the list loads.
        const engine::LogCapture log;
        ASSERT_NE(ScriptableActiveLevels::Get(), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Level Data has no level reference: Levels/Bare"), 1);
        // Exactly one warning or error in total means that nothing else in the fixture's level
        // list complained while loading.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1);
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::Resources::SetDataRoot(previousRoot_);
    }

    // Offers these kinds to a god, as the quest screen does.
    ZBQuestInventoryGod& Offer(QuestGod god, std::vector<QuestChallenge> kinds) {
        std::vector<ZBQuestInventoryChallenge> added;
        for (QuestChallenge kind : kinds) {
            added.emplace_back();
            added.back().questId = kind;
        }
        // GetGod adds the god when it has no entry yet, so the order of the Offer calls sets the
        // order of the gods in the inventory. Only the kind is set on the added challenges; goal,
        // level and spell are filled in later from the definitions.
        ZBQuestInventoryGod& entry = quests.GetGod(god);
        entry.AddChallenges(added);
        return entry;
    }
    // The pointer is dereferenced unchecked, so the kind must have been offered to Zeus
    // beforehand.
    const ZBQuestInventoryChallenge& Zeus(QuestChallenge kind) {
        return *quests.GetGod(QuestGod::Zeus).GetChallenge(kind);
    }

    // A won (or lost) round of team 0 alone.
    static ZBGameStats Round(bool victory, int stars, int32_t score, int32_t bonus) {
        ZBGameStats stats;
        stats.teamStats.emplace_back();
        stats.teamStats[0].teamTotalScore = score;
        stats.teamStats[0].teamScoreBonus = bonus;
        stats.victory = victory;
        stats.earnedStars = stars;
        return stats;
    }

    ZBQuestInventory quests;
    ScriptableLevelData levelA;
    ScriptableLevelData levelB;

private:
    std::string previousRoot_;
};

TEST_F(QuestFixture, InitTakesGoalsFromTheDefinitionsAndGivesTheLoginOncePerProcess) {
    Offer(QuestGod::Zeus, {QC::CollectXCoins, QC::Get3StarsAtXLevel, QC::CastXSpellYTimes, QC::Login});
    quests.completeTutorialQuest = true;
    // Init fills in the challenges that are already offered, so the offer has to come first. The
    // login is the only one of the four that completes here, which is why the god's count is 1.
    quests.Init();

    const ZBQuestInventoryChallenge& coins = Zeus(QC::CollectXCoins);
    EXPECT_TRUE(coins.IsGoalUpdated());
    EXPECT_FLOAT_EQ(coins.goal, 100.0f);
    EXPECT_EQ(coins.bigChestProgress, 2);
    EXPECT_FALSE(coins.showsInAfterAction);
    EXPECT_EQ(Zeus(QC::Get3StarsAtXLevel).level, "Bare");
    EXPECT_EQ(Zeus(QC::CastXSpellYTimes).spell, "Bomber");
    EXPECT_TRUE(Zeus(QC::Login).completed);
    EXPECT_EQ(quests.GetGod(QuestGod::Zeus).completedQuestAmount, 1);

    // A second Init must not count the login again.
    quests.Init();
    EXPECT_EQ(Zeus(QC::Login).amount, 1);
}

TEST_F(QuestFixture, TransactionsCountCoinsStarsShardsBoonsAndGemsFromTheMapOnly) {
    Offer(QuestGod::Zeus, {QC::CollectXCoins, QC::CollectXGemsFromMap, QC::GetXStars, QC::GetXShards, QC::UseXBoons});
    Offer(QuestGod::Hades, {QC::CollectXCoins});

    // Coins count from the shop as well as from chests. 60 + 40 reaches Zeus' goal of 100, and the
    // next 60 still raises the amount to 160 but must not raise the god's completed count a second
    // time. The same reports reach Hades' own coin challenge too.
    quests.RegisterCurrencyIncrement(CurrencyTypes::Coins, 60, "shop_currency_pack");
    EXPECT_FALSE(Zeus(QC::CollectXCoins).completed);
    quests.RegisterCurrencyIncrement(CurrencyTypes::Coins, 40, "collect_chest");
    EXPECT_TRUE(Zeus(QC::CollectXCoins).completed);
    quests.RegisterCurrencyIncrement(CurrencyTypes::Coins, 60, "collect_chest");
    EXPECT_EQ(Zeus(QC::CollectXCoins).amount, 160);  // counts on after completion
    EXPECT_EQ(quests.GetGod(QuestGod::Zeus).completedQuestAmount, 1);
    EXPECT_EQ(quests.GetGod(QuestGod::Hades).GetChallenge(QC::CollectXCoins)->amount, 160);

    // For gems the source decides: the statue's 5 and the round start's 2 make 7, while the 50
    // from the shop pack are left out.
    quests.RegisterCurrencyIncrement(CurrencyTypes::Gems, 5, "collect_statue");
    quests.RegisterCurrencyIncrement(CurrencyTypes::Gems, 50, "shop_currency_pack");
    quests.RegisterCurrencyIncrement(CurrencyTypes::Gems, 2, "start_round");
    EXPECT_EQ(Zeus(QC::CollectXGemsFromMap).amount, 7);

    quests.RegisterCurrencyIncrement(CurrencyTypes::Stars, 3, "level_complete");
    // Spending takes nothing back from a challenge: the amount follows what was earned, not the
    // balance.
    quests.RegisterCurrencyDecrement(CurrencyTypes::Stars, 3, "star_road");
    EXPECT_EQ(Zeus(QC::GetXStars).amount, 3);

    quests.RegisterShardIncrement("card", 4, "collect_chest");
    quests.RegisterShardDecrement("card", 4, "upgrade");
    // Boons work the other way round from shards: receiving 5 counts nothing, using 1 counts 1.
    quests.RegisterBoonIncrement(BoonsType::hint, 5, "collect_chest");
    quests.RegisterBoonDecrement(BoonsType::hint, 1, "use_boon");
    EXPECT_TRUE(Zeus(QC::GetXShards).completed);
    EXPECT_EQ(Zeus(QC::UseXBoons).amount, 1);
}

TEST_F(QuestFixture, LevelEndScenarios) {
    Offer(QuestGod::Zeus, {QC::SaveXFollowers, QC::GetXBombersToTheGoal, QC::Get3StarsAtXLevel, QC::GetPerfectAtXLevel,
                           QC::GetPerfectInXLevelsInARow, QC::GetXScore, QC::GetXScoreOrHigher,
                           QC::GetXScoreOrHigherAtLevel, QC::GetXStars, QC::WinXLevelWihtoutSpells});
    struct Step {
        bool victory;
        int stars;
        int32_t score;
        int32_t bonus;
        const ScriptableLevelData* level;
        // After the round:
        int32_t combo;
        int32_t inARow;
        int32_t orHigher;
        int32_t threeStars;
        int32_t stars_;
    };
    // A perfect round is a win with a score bonus, whatever its stars: the second round has 2
    // stars and still raises the combo to 2, while the last one has no bonus and sets it back to
    // 0. The combo is reported to a threshold challenge, so 1 and 2 add nothing and 3 adds 3, and
    // that amount stays when the combo breaks.
    const Step rounds[] = {
        {true, 3, 4800, 100, &levelA, 1, 0, 0, 1, 3},
        {true, 2, 5200, 100, &levelB, 2, 0, 5200, 1, 5},   // level B: no 3-star count at A
        {false, 0, 9000, 100, &levelA, 2, 0, 5200, 1, 5},  // a loss leaves the combo and scores alone
        {true, 3, 100, 50, &levelA, 3, 3, 5200, 2, 8},
        {true, 1, 100, 0, &levelA, 0, 3, 5200, 2, 9},
    };
    int i = 0;
    for (const Step& r : rounds) {
        quests.RegisterLevelCompletion(Round(r.victory, r.stars, r.score, r.bonus).Completion(), r.level);
        EXPECT_EQ(quests.levelPerfectCombo, r.combo) << "round " << i;
        EXPECT_EQ(Zeus(QC::GetPerfectInXLevelsInARow).amount, r.inARow) << "round " << i;
        EXPECT_EQ(Zeus(QC::GetXScoreOrHigher).amount, r.orHigher) << "round " << i;
        EXPECT_EQ(Zeus(QC::Get3StarsAtXLevel).amount, r.threeStars) << "round " << i;
        EXPECT_EQ(Zeus(QC::GetXStars).amount, r.stars_) << "round " << i;
        ++i;
    }
    EXPECT_TRUE(Zeus(QC::GetPerfectInXLevelsInARow).completed);
    EXPECT_TRUE(Zeus(QC::GetXScoreOrHigher).completed);
    // The total score of the four wins, 10200. The 9000 of the lost round is missing, and the
    // bonus is not added on top of the total.
    EXPECT_EQ(Zeus(QC::GetXScore).amount, 4800 + 5200 + 100 + 100);
    EXPECT_TRUE(Zeus(QC::GetXScore).completed);
    EXPECT_EQ(Zeus(QC::GetPerfectAtXLevel).amount, 2);           // the perfect wins at A
    EXPECT_EQ(Zeus(QC::GetXScoreOrHigherAtLevel).amount, 4800);  // the one at A above 3000
    // No spell is cast in this test, so the three wins at level A count; the win at level B does
    // not.
    EXPECT_EQ(Zeus(QC::WinXLevelWihtoutSpells).amount, 3);
}

TEST_F(QuestFixture, PawnsAtGoalAreSummedOverTeamsAndBombersCountWhenTheirTypeIsThere) {
    Offer(QuestGod::Zeus, {QC::SaveXFollowers, QC::GetXBombersToTheGoal});
    ZBGameStats stats = Round(false, 0, 0, 0);
    stats.teamStats.emplace_back(ZBFaction::Hostile);
    // The lists are indexed by pawn type, with bombers at index 7. Followers are the sum of all
    // entries of both teams, 4 + 7 = 11, and bombers are 1 + 1 = 2. The round is a loss, so pawns
    // at the goal count without a victory.
    stats.teamStats[0].pawnsAtGoalPerType = {3, 0, 0, 0, 0, 0, 0, 1};
    stats.teamStats[1].pawnsAtGoalPerType = {2, 0, 0, 0, 0, 0, 0, 1, 4};
    quests.RegisterLevelCompletion(stats.Completion(), &levelA);
    EXPECT_EQ(Zeus(QC::SaveXFollowers).amount, 11);
    EXPECT_TRUE(Zeus(QC::SaveXFollowers).completed);
    EXPECT_EQ(Zeus(QC::GetXBombersToTheGoal).amount, 2);

    // A list may be shorter than the bomber index, or empty. Such a team adds no bombers, so their
    // amount stays at 2, while followers grow by 5 to 16.
    stats.teamStats[0].pawnsAtGoalPerType = {5};
    stats.teamStats[1].pawnsAtGoalPerType.clear();
    quests.RegisterLevelCompletion(stats.Completion(), &levelA);
    EXPECT_EQ(Zeus(QC::SaveXFollowers).amount, 16);
    EXPECT_EQ(Zeus(QC::GetXBombersToTheGoal).amount, 2);
}

TEST_F(QuestFixture, AWinWithoutASpellCountsForEachChallengeWhoseSpellWasNotCast) {
    Offer(QuestGod::Zeus, {QC::WinXLevelWihtoutYSpell, QC::WinXLevelWihtoutSpells, QC::CastXSpellYTimes});
    Offer(QuestGod::Hades, {QC::WinXLevelWihtoutYSpell});  // tied to Leap

    // The casts are gathered until the next round start, so it has to be registered before the
    // round's first cast; otherwise the spells of the previous round would still count against
    // this win.
    quests.RegisterRoundStart();
    quests.RegisterSpellCast("Bomber");
    EXPECT_EQ(quests.spellsCasted, std::vector<std::string>{"Bomber"});
    quests.RegisterLevelCompletion(Round(true, 1, 0, 0).Completion(), &levelA);
    EXPECT_EQ(Zeus(QC::WinXLevelWihtoutYSpell).amount, 0);  // Bomber was cast
    EXPECT_EQ(quests.GetGod(QuestGod::Hades).GetChallenge(QC::WinXLevelWihtoutYSpell)->amount, 1);
    EXPECT_TRUE(quests.GetGod(QuestGod::Hades).GetChallenge(QC::WinXLevelWihtoutYSpell)->completed);
    EXPECT_EQ(quests.GetGod(QuestGod::Hades).completedQuestAmount, 0);  // this path leaves the count
    EXPECT_EQ(Zeus(QC::WinXLevelWihtoutSpells).amount, 0);
    EXPECT_EQ(Zeus(QC::CastXSpellYTimes).amount, 1);

    quests.RegisterRoundStart();
    EXPECT_TRUE(quests.spellsCasted.empty());
    quests.RegisterLevelCompletion(Round(true, 1, 0, 0).Completion(), &levelB);  // not the challenges' level
    EXPECT_EQ(Zeus(QC::WinXLevelWihtoutYSpell).amount, 0);
    quests.RegisterLevelCompletion(Round(true, 1, 0, 0).Completion(), &levelA);
    EXPECT_TRUE(Zeus(QC::WinXLevelWihtoutYSpell).completed);
    EXPECT_EQ(Zeus(QC::WinXLevelWihtoutSpells).amount, 1);
}

TEST_F(QuestFixture, GameplayAndMapHooks) {
    Offer(QuestGod::Zeus, {QC::BlockXCannonballs, QC::BlockXWithShield, QC::UpgradeXSpells, QC::UpgradeXStatues});

    // The return value tells whether this report completed a challenge. The pendulum counts only
    // as a shield block, a cannonball for both kinds, so the three calls give 3 shield blocks and
    // 2 cannonballs, and the last one finishes both at once.
    EXPECT_FALSE(quests.AddBlockedWithShield(ZBHazzardType::Pendulum, 1));
    EXPECT_FALSE(quests.AddBlockedWithShield(ZBHazzardType::Cannonball, 1));
    EXPECT_TRUE(quests.AddBlockedWithShield(ZBHazzardType::Cannonball, 1));  // both complete here
    EXPECT_EQ(Zeus(QC::BlockXCannonballs).amount, 2);
    EXPECT_EQ(Zeus(QC::BlockXWithShield).amount, 3);
    EXPECT_EQ(quests.GetGod(QuestGod::Zeus).completedQuestAmount, 2);

    quests.RegisterUpgrade(nullptr);
    EXPECT_EQ(Zeus(QC::UpgradeXSpells).amount, 0);
    quests.RegisterUpgrade(reinterpret_cast<const ZBSpells*>(&quests));  // any spell: only its presence is read
    EXPECT_EQ(Zeus(QC::UpgradeXSpells).amount, 1);

    ZBStatuesInMapProgress statue;
    statue.statueLevel = 0;
    // A statue reported at level 0 is no upgrade and adds nothing; level 1 does.
    quests.RegisterStatueBuilt(statue);
    EXPECT_EQ(Zeus(QC::UpgradeXStatues).amount, 0);
    statue.statueLevel = 1;
    quests.RegisterStatueBuilt(statue);
    EXPECT_TRUE(Zeus(QC::UpgradeXStatues).completed);
}

TEST_F(QuestFixture, AKindWithoutDefinitionGetsNoGoalAndCountsNothing) {
    Offer(QuestGod::Hades, {QC::UseXBoons});
    // The capture starts after the offer, so the single error comes from AddProgress, which looks
    // for the missing definition, logs it and leaves the challenge without goal or progress.
    engine::LogCapture log;
    EXPECT_FALSE(quests.AddProgress(QC::UseXBoons, 5));
    const ZBQuestInventoryChallenge& boons = *quests.GetGod(QuestGod::Hades).GetChallenge(QC::UseXBoons);
    EXPECT_EQ(boons.amount, 0);
    EXPECT_FALSE(boons.completed);
    EXPECT_FALSE(boons.IsGoalUpdated());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Challenge UseXBoons data not found for Hades"), 1);
}

TEST_F(QuestFixture, ClaimQueriesReadTheFirstGodHoldingTheKind) {
    EXPECT_FALSE(quests.HasReadyToClaimChallenges());
    EXPECT_FALSE(quests.CheckQuestReadyToClaim(QC::CollectXCoins));
    // Hades is offered first on purpose, which makes it the first god holding the kind and so the
    // one the queries by kind read.
    Offer(QuestGod::Hades, {QC::CollectXCoins});
    Offer(QuestGod::Zeus, {QC::CollectXCoins});
    ASSERT_EQ(quests.gods.size(), 2u);

    quests.AddProgress(QC::CollectXCoins, 50);  // Hades' goal is 50, Zeus' 100
    EXPECT_TRUE(quests.HasReadyToClaimChallenges());
    EXPECT_TRUE(quests.CheckQuestReadyToClaim(QC::CollectXCoins));
    EXPECT_FALSE(quests.CheckQuestRewardWasClaimed(QC::CollectXCoins));

    // Zeus stands at 50 of 100, so once Hades' challenge is claimed nothing is left to claim.
    quests.GetGod(QuestGod::Hades).GetChallenge(QC::CollectXCoins)->claimed = true;
    EXPECT_FALSE(quests.HasReadyToClaimChallenges());
    EXPECT_TRUE(quests.CheckQuestRewardWasClaimed(QC::CollectXCoins));

    ZBQuestInventoryGod& hades = quests.GetGod(QuestGod::Hades);
    hades.claimedQuestAmount = 1;
    // Clearing empties the list and resets the claimed count, but keeps the completed count and
    // the god's own entry. With Hades' list empty, the next query by kind moves on to Zeus.
    hades.ClearChallenges();
    EXPECT_TRUE(hades.challenges.empty());
    EXPECT_EQ(hades.claimedQuestAmount, 0);
    EXPECT_EQ(hades.completedQuestAmount, 1);
    EXPECT_FALSE(quests.CheckQuestRewardWasClaimed(QC::CollectXCoins));  // Zeus' is not claimed
    EXPECT_EQ(quests.gods.size(), 2u);
}

TEST_F(QuestFixture, RewardMultipliersClampToTheLastEntry) {
    const ZBQuestScriptable* definitions = ZBQuestScriptable::Get();
    ASSERT_NE(definitions, nullptr);
    EXPECT_EQ(definitions->questMaxDuration, 86400000);
    EXPECT_FLOAT_EQ(definitions->GetRewardMultiplier(0), 1.0f);
    EXPECT_FLOAT_EQ(definitions->GetRewardMultiplier(1), 1.5f);
    // Index 7 lies past the end of the list and gets its last entry.
    EXPECT_FLOAT_EQ(definitions->GetRewardMultiplier(7), 2.0f);

    QuestRewardScriptable reward;
    // The two types differ when their list is empty: a single reward multiplies by 0, the whole
    // set of definitions by 1.
    EXPECT_FLOAT_EQ(reward.GetRewardMultiplier(0), 0.0f);
    reward.rewardMultipliersPerLevel = {0.5f, 3.0f};
    EXPECT_FLOAT_EQ(reward.GetRewardMultiplier(9), 3.0f);
    ZBQuestScriptable empty;
    EXPECT_FLOAT_EQ(empty.GetRewardMultiplier(3), 1.0f);
}

// The bundled definitions: both gods, and a description naming its level.
TEST(ZBQuestScriptable, TheBundledQuestsDescribeThemselves) {
    const std::string previousRoot = engine::Resources::DataRoot();
    engine::Resources::SetDataRoot(ZB_DATA_DIR);
    // Without this, definitions cached from another root could be returned instead of the bundled
    // ones.
    engine::Resources::ClearCache();
    const ZBQuestScriptable* definitions = ZBQuestScriptable::Get();
    ASSERT_NE(definitions, nullptr);
    ASSERT_NE(definitions->GetData(QuestGod::Zeus), nullptr);
    const QuestGodData* hades = definitions->GetData(QuestGod::Hades);
    ASSERT_NE(hades, nullptr);
    const QuestData* stars = hades->GetQuest(QC::Get3StarsAtXLevel);
    ASSERT_NE(stars, nullptr);
    // The texts are compared whole, so a change to the bundled wording or level name has to be
    // made here as well.
    EXPECT_EQ(stars->GetDescription(), "Get 3 stars at Send the pawns to the goal");
    const QuestData* fall = hades->GetQuest(QC::LetXPawnsFallToTheWater);
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->GetDescription(), "Let 5 pawns fall into the water");
    engine::Resources::ClearCache();
    engine::Resources::SetDataRoot(previousRoot);
}

}  // namespace

#include "profile/ZBQuestBoard.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "profile/HoldingsFixture.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBQuestScriptable.h"
#include "profile/ZBGameAccountsManager.h"
#include "services/analytics/ZBAnalytics.h"

namespace quest_board_test {

using QC = QuestChallenge;
constexpr int64_t kHour = 3'600'000;

// A god of our own on the holdings data: each definition a kind, a 5-gem reward unless told.
class QuestBoardTest : public zbtest::HoldingsTest {
protected:
    void SetUp() override {
        HoldingsTest::SetUp();
        gems5.typeOfReward = ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Gems);
        gems5.amount = 5;
        gems5.gemsToDuplicateReward = 10;
        godData.questsToBigChestReward = 2;
        godData.rewardBigChest = &gems5;
        profile.inventory.SetCurrency(CurrencyTypes::Gems, 0);
        quests = &profile.questInventory.emplace();
        quests->lastDailyQuestStart = kStartMillis;
        god = &quests->GetGod(QuestGod::Zeus);
        god->challenges.reserve(8);  // the tests hold references into it
    }

    QuestData& Define(QuestChallenge kind) {
        auto& challenge = kinds_.emplace_back(std::make_unique<ZBQuestChallengeScriptable>());
        challenge->challenge = kind;
        QuestData& data = godData.questData.emplace_back();
        data.challengeData = challenge.get();
        data.rewardData = {&gems5};
        data.ammount = 3;
        return data;
    }
    // Draws answered in order; an exhausted list draws the first entry.
    ZBQuestBoard::OfferContext Context(std::vector<int32_t> draws = {}) {
        ZBQuestBoard::OfferContext context;
        auto queue = std::make_shared<std::deque<int32_t>>(draws.begin(), draws.end());
        context.draw = [queue](int32_t) {
            if (queue->empty()) return 0;
            const int32_t at = queue->front();
            queue->pop_front();
            return at;
        };
        return context;
    }
    std::vector<QuestChallenge> Held() const {
        std::vector<QuestChallenge> kinds;
        for (const ZBQuestInventoryChallenge& c : god->challenges) kinds.push_back(c.questId);
        return kinds;
    }
    ZBQuestInventoryChallenge& Completed(QuestChallenge kind) {
        ZBQuestInventoryChallenge& c = god->challenges.emplace_back();
        c.questId = kind;
        c.goal = 3;
        c.amount = 3;
        c.completed = true;
        c.reward = 0;
        return c;
    }
    int Gems() const { return profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems); }

    QuestRewardScriptable gems5;
    QuestGodData godData;
    ZBQuestInventory* quests = nullptr;
    ZBQuestInventoryGod* god = nullptr;

private:
    std::vector<std::unique_ptr<ZBQuestChallengeScriptable>> kinds_;
};

TEST_F(QuestBoardTest, TheChoiceFillsTheFreeSlotsFromWhatIsOffered) {
    Define(QC::CollectXCoins);
    Define(QC::SaveXFollowers);
    const int64_t now = kStartMillis + kHour;
    EXPECT_EQ(ZBQuestBoard::ChooseChallenges(*quests, *god, godData, Context({1, 0}), now), 2);
    EXPECT_EQ(Held(), (std::vector{QC::SaveXFollowers, QC::CollectXCoins}));
    EXPECT_EQ(quests->lastQuestStart, now);
    EXPECT_TRUE(quests->dailyQuestsSelected);

    // Every slot claimed this period: nothing drawn and the period's start stays.
    god->ClearChallenges();
    god->claimedQuestAmount = 3;
    EXPECT_EQ(ZBQuestBoard::ChooseChallenges(*quests, *god, godData, Context(), now + kHour), 0);
    EXPECT_TRUE(god->challenges.empty());
    EXPECT_EQ(quests->lastQuestStart, now);
}

TEST_F(QuestBoardTest, WhatADefinitionAsksDecidesWhetherItIsOffered) {
    profile.inventory.spellIds = std::vector<int32_t>{4};
    Define(QC::GetXScore).spellsRequired = {-1, 4};     // needs a spell held
    Define(QC::GetXStars).spellsRequired = {-1, 4, 7};  // and one not held
    Define(QC::GetXShards).biomeRequired = 2;           // another island
    Define(QC::UseXBoons).daily = true;                 // daily, already chosen today
    Define(QC::CompleteTutorial);                       // done
    Define(QC::Login).mandatory = true;
    Define(QC::Login);  // a second Login: already held
    quests->dailyQuestsSelected = true;
    quests->completeTutorialQuest = true;
    god->claimedQuestAmount = 2;

    ZBQuestBoard::OfferContext context = Context();
    context.ownedSpells = {4};
    context.islandIndex = 0;
    ZBQuestBoard::ChooseChallenges(*quests, *god, godData, context, kStartMillis);
    // The mandatory one is held before any draw, though one slot is left; then GetXScore alone
    // is a candidate, and the slot is taken by Login.
    EXPECT_EQ(Held(), (std::vector{QC::Login}));

    god->ClearChallenges();
    god->claimedQuestAmount = 0;
    ZBQuestBoard::ChooseChallenges(*quests, *god, godData, context, kStartMillis);
    EXPECT_EQ(Held(), (std::vector{QC::Login, QC::GetXScore}));

    // A mandatory definition is held even with every slot claimed.
    god->ClearChallenges();
    god->claimedQuestAmount = 3;
    ZBQuestBoard::ChooseChallenges(*quests, *god, godData, context, kStartMillis);
    EXPECT_EQ(Held(), (std::vector{QC::Login}));
}

TEST_F(QuestBoardTest, ClashingChallengesAreNeverChosenTogetherAndAClashCostsItsAttempt) {
    Define(QC::GetXScore).incopatibleChallenges = {QC::GetXStars};
    Define(QC::GetXStars).incopatibleChallenges = {QC::GetXScore};
    // Two attempts: GetXScore, then GetXStars, which clashes and stays in the pool.
    ZBQuestBoard::ChooseChallenges(*quests, *god, godData, Context({0, 0}), kStartMillis);
    EXPECT_EQ(Held(), (std::vector{QC::GetXScore}));
}

TEST_F(QuestBoardTest, RewardsAreDrawnOnceAndAStaleIndexFallsBackToTheFirst) {
    Define(QC::GetXScore).rewardData = {&gems5, &gems5, &gems5};
    Define(QC::GetXStars);
    god->challenges.resize(2);
    god->challenges[0].questId = QC::GetXScore;
    god->challenges[1].questId = QC::GetXStars;
    god->challenges[1].reward = 5;
    EXPECT_TRUE(ZBQuestBoard::DrawRewards(*god, godData, [](int32_t count) { return count - 1; }));
    EXPECT_EQ(god->challenges[0].reward, 2);
    EXPECT_EQ(god->challenges[1].reward, 0);
    EXPECT_FALSE(ZBQuestBoard::DrawRewards(*god, godData, [](int32_t) { return 1; }));
    EXPECT_EQ(god->challenges[0].reward, 2);
}

TEST_F(QuestBoardTest, AClaimPaysOnceSinglyOrDoubledAndFillsTheBigChest) {
    ZBQuestInventoryChallenge& single = Completed(QC::GetXScore);
    ZBQuestInventoryChallenge& doubled = Completed(QC::GetXStars);
    doubled.bigChestProgress = 2;
    EXPECT_EQ(ZBQuestBoard::RewardAmount(gems5, 1.5f, 1), 7);

    EXPECT_TRUE(ZBQuestBoard::ClaimChallenge(*god, single, gems5, 1.5f, 1));
    EXPECT_EQ(Gems(), 7);
    EXPECT_EQ(ZBTransaction::contextType(), "quest_complete");
    EXPECT_EQ(ZBTransaction::contextId(), "claim_Gems_reward");
    EXPECT_TRUE(ZBQuestBoard::ClaimChallenge(*god, doubled, gems5, 1.5f, 2));
    EXPECT_EQ(Gems(), 7 + 15);
    EXPECT_EQ(ZBTransaction::contextId(), "claim_Gems_duplicated_reward");
    EXPECT_TRUE(single.claimed && doubled.claimed);
    EXPECT_EQ(god->claimedQuestAmount, 2);
    EXPECT_EQ(god->bigClaimedQuestAmount, 3);

    // A second tap, and a quest not yet done, pay nothing.
    EXPECT_FALSE(ZBQuestBoard::ClaimChallenge(*god, single, gems5, 1.5f, 1));
    ZBQuestInventoryChallenge& open = god->challenges.emplace_back();
    open.questId = QC::UseXBoons;
    EXPECT_FALSE(ZBQuestBoard::ClaimChallenge(*god, open, gems5, 1.0f, 1));
    EXPECT_EQ(Gems(), 22);
    EXPECT_EQ(god->claimedQuestAmount, 2);

    // The big chest: full at 2, paid once, and empty after.
    EXPECT_TRUE(ZBQuestBoard::ClaimBigChest(*god, godData, 1.0f));
    EXPECT_EQ(Gems(), 27);
    EXPECT_EQ(god->bigClaimedQuestAmount, 0);
    EXPECT_FALSE(ZBQuestBoard::ClaimBigChest(*god, godData, 1.0f));
    EXPECT_EQ(Gems(), 27);
}

// Whenever the profile is written during a claim, it holds the pay and the mark together, and
// a profile read back from it never pays the quest again.
TEST_F(QuestBoardTest, NoSavedProfileHoldsAClaimsPayWithoutItsMarkAndARestartCannotPayAgain) {
    ZBQuestInventoryChallenge& challenge = Completed(QC::GetXScore);
    // The commit reports what it gave once the holdings have changed: a save at that moment
    // is the worst a crash can leave.
    std::string savedMidClaim;
    const auto listener = ZBAnalytics::AddListener(
        [&](const ZBAnalytics::Event&) { savedMidClaim = ZBGameAccountsManager::ProfileToJson(profile); });
    ASSERT_TRUE(ZBQuestBoard::ClaimChallenge(*god, challenge, gems5, 1.0f, 1));
    ZBAnalytics::RemoveListener(listener);
    ASSERT_FALSE(savedMidClaim.empty());

    ZBPlayerProfile restarted;
    std::string error;
    ASSERT_TRUE(ZBGameAccountsManager::ProfileFromJson(savedMidClaim, restarted, error)) << error;
    ASSERT_TRUE(restarted.questInventory);
    ZBQuestInventoryGod& again = restarted.questInventory->GetGod(QuestGod::Zeus);
    EXPECT_EQ(restarted.inventory.GetCurrencyAmount(CurrencyTypes::Gems), 5);
    ASSERT_EQ(again.challenges.size(), 1u);
    EXPECT_TRUE(again.challenges[0].claimed);
    EXPECT_EQ(again.claimedQuestAmount, 1);

    ZBPlayerProfile::ScopedCurrent nowCurrent{restarted};
    EXPECT_FALSE(ZBQuestBoard::ClaimChallenge(again, again.challenges[0], gems5, 1.0f, 2));
    EXPECT_EQ(restarted.inventory.GetCurrencyAmount(CurrencyTypes::Gems), 5);
}

// A chest reward pays the lines rolled for it and the quest's stars instead of its own amount,
// in the one transaction that marks it: the profile saved at that commit, read back after a
// kill, holds all of it once and refuses the claim again.
TEST_F(QuestBoardTest, AChestRewardPaysItsLinesAndStarsWithItsMarkOnceAcrossARestart) {
    ZBStorePurchaseDefinition chest;
    chest.purchaseName = "Quest chest";
    QuestRewardScriptable chestReward;
    chestReward.storePurchaseDefinition = &chest;
    chestReward.amount = 1;
    godData.rewardBigChest = &chestReward;
    ZBQuestBoard::ChestPay pay;
    pay.lines = {{ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Coins), 30},
                 {ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Gems), 4}};
    pay.stars = 3;
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 0);
    profile.inventory.SetCurrency(CurrencyTypes::Stars, 0);

    // A quest's own chest, then the big chest its claim filled.
    ZBQuestInventoryChallenge& challenge = Completed(QC::GetXScore);
    challenge.bigChestProgress = 2;
    ASSERT_TRUE(ZBQuestBoard::ClaimChallenge(*god, challenge, chestReward, 1.0f, 1, &pay));
    EXPECT_EQ(Gems(), 4);
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 30);
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Stars), 3);
    EXPECT_EQ(ZBTransaction::contextId(), "claim_NONE_reward");
    ASSERT_TRUE(ZBQuestBoard::BigChestReady(*god, godData));

    // The commit's last report comes once every line is given and before the save it schedules:
    // a kill there leaves this profile to the next start.
    std::string savedMidClaim;
    const auto listener = ZBAnalytics::AddListener(
        [&](const ZBAnalytics::Event&) { savedMidClaim = ZBGameAccountsManager::ProfileToJson(profile); });
    ASSERT_TRUE(ZBQuestBoard::ClaimBigChest(*god, godData, 1.0f, &pay));
    ZBAnalytics::RemoveListener(listener);
    EXPECT_EQ(Gems(), 8);

    ZBPlayerProfile restarted;
    std::string error;
    ASSERT_TRUE(ZBGameAccountsManager::ProfileFromJson(savedMidClaim, restarted, error)) << error;
    ASSERT_TRUE(restarted.questInventory);
    ZBQuestInventoryGod& again = restarted.questInventory->GetGod(QuestGod::Zeus);
    EXPECT_EQ(restarted.inventory.GetCurrencyAmount(CurrencyTypes::Gems), 8);
    EXPECT_EQ(restarted.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 60);
    EXPECT_EQ(restarted.inventory.GetCurrencyAmount(CurrencyTypes::Stars), 6);
    EXPECT_EQ(again.bigClaimedQuestAmount, 0);
    ASSERT_EQ(again.challenges.size(), 1u);
    EXPECT_TRUE(again.challenges[0].claimed);

    ZBPlayerProfile::ScopedCurrent nowCurrent{restarted};
    EXPECT_FALSE(ZBQuestBoard::ClaimBigChest(again, godData, 1.0f, &pay));
    EXPECT_FALSE(ZBQuestBoard::ClaimChallenge(again, again.challenges[0], chestReward, 1.0f, 1, &pay));
    EXPECT_EQ(restarted.inventory.GetCurrencyAmount(CurrencyTypes::Gems), 8);
}

TEST_F(QuestBoardTest, ThePeriodEndsOnTimeAndAClockSetBackNeverRenewsOrPaysAgain) {
    ZBQuestScriptable data;
    data.questMaxDuration = 24 * kHour;
    const int64_t start = kStartMillis;
    quests->lastQuestStart = start;
    EXPECT_EQ(ZBQuestBoard::RemainingMillis(*quests, data, start + 24 * kHour - 1), 1);
    EXPECT_EQ(ZBQuestBoard::RemainingMillis(*quests, data, start + 24 * kHour), 0);

    // Back before the start: a whole period from now, with the claimed quest still claimed.
    ZBQuestInventoryChallenge& challenge = Completed(QC::GetXScore);
    ASSERT_TRUE(ZBQuestBoard::ClaimChallenge(*god, challenge, gems5, 1.0f, 1));
    const int64_t back = start - 5 * kHour;
    EXPECT_EQ(ZBQuestBoard::RemainingMillis(*quests, data, back), 24 * kHour);
    EXPECT_EQ(quests->lastQuestStart, back);
    EXPECT_TRUE(god->challenges[0].claimed);
    EXPECT_FALSE(ZBQuestBoard::ClaimChallenge(*god, god->challenges[0], gems5, 1.0f, 1));
    EXPECT_EQ(Gems(), 5);

    // The daily choice is not made again either.
    quests->dailyQuestsSelected = true;
    ZBTime::PinClock(quests->lastDailyQuestStart - kHour, 0);
    quests->CheckDailyReset();
    EXPECT_TRUE(quests->dailyQuestsSelected);
    ZBTime::PinClock(quests->lastDailyQuestStart + 24 * kHour, 0);
    quests->CheckDailyReset();
    EXPECT_FALSE(quests->dailyQuestsSelected);

    ZBQuestBoard::ClearQuests(*quests, *god, start + 24 * kHour);
    EXPECT_TRUE(god->challenges.empty());
    EXPECT_EQ(god->claimedQuestAmount, 0);
    EXPECT_EQ(quests->lastQuestStart, start + 24 * kHour);
}

TEST_F(QuestBoardTest, APaidRenewalTakesItsGemsOrChangesNothing) {
    Completed(QC::GetXScore);
    god->claimedQuestAmount = 1;
    quests->lastQuestStart = 1;
    profile.inventory.SetCurrency(CurrencyTypes::Gems, 14);
    EXPECT_FALSE(ZBQuestBoard::PayRefresh(*quests, *god, 15, kStartMillis));
    EXPECT_EQ(Gems(), 14);
    EXPECT_EQ(god->challenges.size(), 1u);
    EXPECT_EQ(god->claimedQuestAmount, 1);
    EXPECT_EQ(quests->lastQuestStart, 1);

    profile.inventory.SetCurrency(CurrencyTypes::Gems, 15);
    EXPECT_TRUE(ZBQuestBoard::PayRefresh(*quests, *god, 15, kStartMillis));
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(god->challenges.empty());
    EXPECT_EQ(god->claimedQuestAmount, 0);
    EXPECT_EQ(quests->lastQuestStart, kStartMillis);
}

}  // namespace

// The storm-cloud boards of the bonus bridges: dealing, the day's refresh, bolts and gem
// offers, and what a restart reads back of them.
#include "profile/catalogue/ScriptableStormCloudsMinigame.h"

#include <gtest/gtest.h>

#include <set>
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
namespace storm_cloud_board_test {

constexpr int64_t kNow = 1'800'000'000'000;
constexpr int64_t kDay = 86'400'000;
using Minigame = ScriptableStormCloudsMinigame;

class StormCloudBoard : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::DataRoot();
        engine::Resources::SetDataRoot(std::string(ZB_FIXTURES_DIR) + "/buildings");
        engine::Resources::ClearCache();
        ZBTime::PinClock(kNow, 0);
        ZBTransaction::Reset();
        profile.inventory.Validate();
        minigame = Minigame::Get();
        ASSERT_NE(minigame, nullptr);
    }
    void TearDown() override {
        ZBTransaction::Reset();
        ZBTime::UseDeviceClock();
        engine::Resources::ClearCache();
        engine::Resources::SetDataRoot(previousRoot_);
    }
    StormCloudRewardsOptions& Board(const char* bridge = "bridge", int64_t now = kNow) {
        return minigame->GetPlayerProgressDataByBonusMap(profile, bridge, now);
    }
    int Held(CurrencyTypes type) const { return profile.inventory.GetCurrencyAmount(type); }
    // Reveals every hidden cloud, buying bolts as needed.
    int chests = 0;  // granted through the store's chest grant
    void RevealAll(StormCloudRewardsOptions& board) {
        for (int i = 0; i < Minigame::MAX_CLOUDS; ++i) {
            if (board.rewardOptions[static_cast<size_t>(i)].claimed) continue;
            if (board.playerRemainingThunders == 0) {
                profile.inventory.SetCurrency(CurrencyTypes::Gems, Held(CurrencyTypes::Gems) + 10);
                EXPECT_EQ(minigame->BuyWithGems(profile, board), Minigame::Refusal::None);
            }
            EXPECT_TRUE(minigame->RevealCloud(profile, board, i, Grant()));
        }
    }
    Minigame::ChestGrant Grant() {
        return [this](const ZBStorePurchaseDefinition&) { ++chests; };
    }

    ZBPlayerProfile profile;
    ZBPlayerProfile::ScopedCurrent current{profile};
    Minigame* minigame = nullptr;

private:
    std::string previousRoot_;
};

TEST_F(StormCloudBoard, ADealHidesEachRewardOnceWithThreeBoltsAndADayToItsRefresh) {
    engine::LogCapture log;
    for (int deal = 0; deal < 20; ++deal) {
        StormCloudRewardsOptions board;
        minigame->RefreshPoolRewards(board, kNow);
        ASSERT_EQ(board.rewardOptions.size(), 9u);
        std::set<int32_t> rewards;
        for (const RewardOption& cloud : board.rewardOptions) {
            EXPECT_FALSE(cloud.claimed);
            rewards.insert(cloud.rewardIdxOnCloudScriptable);
        }
        EXPECT_EQ(rewards, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(board.playerRemainingThunders, 3);
        EXPECT_EQ(board.nextRewardsRewindTimeInMillis, kNow + kDay);
    }
    // A bridge's first ask deals its board, once.
    StormCloudRewardsOptions& first = Board();
    first.playerRemainingThunders = 1;
    EXPECT_EQ(Board().playerRemainingThunders, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Creating new rewards for bonus map [bridge] rewards"), 1);
}

// A spent board waits for its refresh; a broken one is dealt again at once; one with clouds
// still hidden keeps them past its refresh until the window deals it.
TEST_F(StormCloudBoard, ABoardIsDealtAgainWhenSpentAndPastItsRefreshOrWhenItHoldsARewardTwice) {
    struct Case {
        const char* what;
        bool allRevealed;
        bool duplicate;
        int64_t at;
        bool dealt;
    };
    const Case cases[] = {
        {"spent, a minute before its refresh", true, false, kNow + kDay - 60'000, false},
        {"spent, past its refresh", true, false, kNow + kDay + 60'000, true},
        {"clouds hidden, past its refresh", false, false, kNow + kDay + 60'000, false},
        {"a reward under two clouds", false, true, kNow, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StormCloudRewardsOptions board;
        minigame->RefreshPoolRewards(board, kNow);
        if (c.allRevealed)
            for (RewardOption& cloud : board.rewardOptions) cloud.claimed = true;
        if (c.duplicate) board.rewardOptions[1].rewardIdxOnCloudScriptable = board.rewardOptions[0].rewardIdxOnCloudScriptable;
        EXPECT_EQ(minigame->VerifyPlayerPoolOfRewards(board, c.at), c.dealt);
        if (c.dealt) {
            EXPECT_FALSE(Minigame::RevealedAllClouds(board));
            EXPECT_EQ(board.nextRewardsRewindTimeInMillis, c.at + kDay);
        }
    }
}

// Three reveals spend the bolts, each paying its reward once; the offer is three bolts for
// refreshThundersPrice, then a new board for refreshCloudsPrice once every cloud is revealed.
TEST_F(StormCloudBoard, RevealsSpendBoltsAndTheGemOffersBuyBoltsThenANewBoard) {
    StormCloudRewardsOptions& board = Board();
    // The first cloud gives coins in [5, 10), whichever cloud it lies under.
    int coinsCloud = 0;
    while (board.rewardOptions[static_cast<size_t>(coinsCloud)].rewardIdxOnCloudScriptable != 0) ++coinsCloud;
    const Minigame::Reveal reveal = minigame->RevealCloud(profile, board, coinsCloud, Grant());
    ASSERT_TRUE(reveal);
    EXPECT_GE(reveal.amount, 5);
    EXPECT_LT(reveal.amount, 10);
    EXPECT_EQ(Held(CurrencyTypes::Coins), reveal.amount);
    EXPECT_EQ(ZBTransaction::contextType(), ZBTransaction::kStormCloudReward);
    EXPECT_EQ(minigame->RevealCloud(profile, board, coinsCloud, nullptr).refused, Minigame::Refusal::AlreadyRevealed);
    EXPECT_EQ(Held(CurrencyTypes::Coins), reveal.amount);

    const int other[] = {(coinsCloud + 1) % 9, (coinsCloud + 2) % 9, (coinsCloud + 3) % 9};
    EXPECT_TRUE(minigame->RevealCloud(profile, board, other[0], Grant()));
    EXPECT_TRUE(minigame->RevealCloud(profile, board, other[1], Grant()));
    EXPECT_EQ(board.playerRemainingThunders, 0);
    EXPECT_EQ(minigame->RevealCloud(profile, board, other[2], nullptr).refused, Minigame::Refusal::NoBolts);

    EXPECT_EQ(minigame->GemOfferPrice(board), 10);
    profile.inventory.SetCurrency(CurrencyTypes::Gems, 9);
    const int gemsBefore = 9;
    EXPECT_EQ(minigame->BuyWithGems(profile, board), Minigame::Refusal::NotEnoughGems);
    EXPECT_EQ(board.playerRemainingThunders, 0);
    EXPECT_EQ(Held(CurrencyTypes::Gems), gemsBefore);
    profile.inventory.SetCurrency(CurrencyTypes::Gems, 10);
    EXPECT_EQ(minigame->BuyWithGems(profile, board), Minigame::Refusal::None);
    EXPECT_EQ(board.playerRemainingThunders, 3);
    // With bolts in hand there is nothing to buy: a second tap pays nothing.
    EXPECT_EQ(minigame->BuyWithGems(profile, board), Minigame::Refusal::NoCloud);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 0);

    // The rest of the board, the chest among it, granted once.
    RevealAll(board);
    EXPECT_EQ(chests, 1);
    EXPECT_TRUE(Minigame::RevealedAllClouds(board));
    EXPECT_EQ(minigame->GemOfferPrice(board), 25);
    profile.inventory.SetCurrency(CurrencyTypes::Gems, 25);
    EXPECT_EQ(minigame->BuyWithGems(profile, board), Minigame::Refusal::None);
    // Its refresh is now: the next look deals it.
    EXPECT_TRUE(minigame->VerifyPlayerPoolOfRewards(board, kNow));
    EXPECT_EQ(board.playerRemainingThunders, 3);
}

TEST_F(StormCloudBoard, TwoBridgesHaveTwoBoardsAndARestartKeepsBothWithWhatTheyPaid) {
    Board("bridge");
    Board("other_bridge");
    ASSERT_TRUE(minigame->RevealCloud(profile, Board("bridge"), 0, nullptr));
    EXPECT_EQ(Board("other_bridge").playerRemainingThunders, 3);
    const int coins = Held(CurrencyTypes::Coins), gems = Held(CurrencyTypes::Gems);

    const std::string saved = ZBProfileDocument::WriteDocument(profile);
    ZBPlayerProfile read;
    std::string error;
    ASSERT_TRUE(ZBProfileDocument::ReadDocument(saved, "profile", read, error)) << error;
    const StormCloudRewardsOptions& again = minigame->GetPlayerProgressDataByBonusMap(read, "bridge", kNow);
    EXPECT_EQ(again.playerRemainingThunders, 2);
    EXPECT_TRUE(again.rewardOptions[0].claimed);
    EXPECT_EQ(minigame->GetPlayerProgressDataByBonusMap(read, "other_bridge", kNow).playerRemainingThunders, 3);
    EXPECT_EQ(read.inventory.GetCurrencyAmount(CurrencyTypes::Coins), coins);
    EXPECT_EQ(read.inventory.GetCurrencyAmount(CurrencyTypes::Gems), gems);
}

// The bridge asks its minigame whether it waits: never on the player's first visit, then
// until the board's refresh.
TEST_F(StormCloudBoard, TheBridgesCountdownRunsOnlyAfterTheFirstVisitUntilTheRefresh) {
    const auto* bridge = engine::Resources::Load<ScriptableBonus3DMapData>("Map/Bridge");
    ASSERT_NE(bridge, nullptr);
    EXPECT_FALSE(bridge->GetMinigameCountdown(profile, kNow).running);
    EXPECT_EQ(profile.stormCloudPlayerMinigames.stormCloudBonusMapProgresses.size(), 1u);  // dealt by the ask
    profile.stormCloudPlayerMinigames.firstInteraction = false;
    engine::LogCapture noTimeTexts;  // the fixture has no localisation: both texts read alike
    const ScriptableBonus3DMapData::MinigameCountdown running = bridge->GetMinigameCountdown(profile, kNow);
    EXPECT_TRUE(running.running);
    EXPECT_EQ(running.text, ZBTime::GetTimeSpanAsString(int32_t{86'400}));
    EXPECT_FALSE(bridge->GetMinigameCountdown(profile, kNow + kDay + 1).running);
}

}  // namespace
}  // namespace zbtest

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <nlohmann/json.hpp>

#include "core/CurrencyTypes.h"
#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpellLevelUp.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBTransaction.h"
#include "services/analytics/ZBAnalytics.h"
#include "support/AccountsFixture.h"
#include "support/StoredCard.h"

namespace zbtest {
namespace {

class SpellLevelUpSave : public AccountsFixture {
protected:
    void TearDown() override {
        engine::FailAtomicWritesWith(0);
        ZBTransaction::Reset();
        AccountsFixture::TearDown();
    }
    using Held = StoredCard;
    // The Leap card and the purse as the store holds them.
    Held Stored() { return StoredCard::Of(StoredValue("profile"), "Card.Leap"); }
    static Held InMemory(const ZBPlayerProfile& p, const ZBUpgradeData* card) {
        return {p.GetUpgradeProgress(card)->currentLevel, p.GetShardAmount(card),
                p.inventory.GetCurrencyAmount(CurrencyTypes::Coins),
                p.inventory.GetCurrencyAmount(CurrencyTypes::Gems)};
    }
    engine::LogCapture log;
};

// The level-up, its shards and its bought coins live in one document: a write the store
// refuses leaves the store as it was, and the next write lands the level-up once.
TEST_F(SpellLevelUpSave, ARefusedWriteLosesNothingAndTheRetryDoublesNothing) {
    ZBAnalytics::DisableForTests();
    Begin();
    ASSERT_TRUE(LogIn());
    ZBPlayerProfile& profile = *ZBPlayerProfile::Get();
    const ZBUpgradeData* leap = ZBUpgradeData::FromId("Card.Leap");
    ASSERT_NE(leap, nullptr);
    profile.GetUpgradeProgress(leap)->shards = 6;             // the level costs 2
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 40);  // and 100 coins held
    profile.inventory.SetCurrency(CurrencyTypes::Gems, 10);
    accounts->SaveToServer();
    ASSERT_TRUE(Flush());
    const Held before{0, 6, 40, 10};
    ASSERT_EQ(Stored(), before);

    engine::FailAtomicWritesWith(ENOSPC);
    ASSERT_EQ(ZBSpellLevelUp::LevelUp(profile, *leap, true, 10.0f), ZBSpellLevelUpResult::LeveledUp);
    const Held after{1, 4, 100, 4};
    EXPECT_EQ(InMemory(profile, leap), after);
    const bool refused = RunUntil([] { return !ZBGameAccountsManager::LastSaveFailure().empty(); });
    engine::FailAtomicWritesWith(0);
    ASSERT_TRUE(refused);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(InMemory(profile, leap), after);

    ASSERT_TRUE(Flush());
    EXPECT_TRUE(ZBGameAccountsManager::LastSaveFailure().empty());
    End();
    EXPECT_EQ(Stored(), after);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "Local save store"), 1);
}

}  // namespace
}  // namespace zbtest

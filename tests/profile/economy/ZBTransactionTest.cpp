/*
 * Runs give and take transactions against a test profile and checks holdings, economy events,
 * saves and log messages. The order is Init with a context, then any number of queued gives and
 * takes, then Commit, which applies the whole queue or none of it. The transaction is static state
 * shared by all callers, so an Init made while another transaction is open sets that one aside
 * until the new one is committed. The fixture listens to analytics and records each economy event
 * in sent, which lets a test compare what was reported with what the profile then holds.
 */
#include "profile/economy/ZBTransaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/serialize/Json.h"
#include "profile/ZBBoon.h"
#include "profile/ZBSpells.h"
#include "profile/HoldingsFixture.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBQuestInventory.h"
#include "services/analytics/ZBAnalytics.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// One economy event as sent: type, item name, item type, quantity, new balance.
struct Sent {
    std::string type;
    std::string itemName;
    std::string itemType;
    float quantity = 0;
    int newBalance = 0;
    // Lets whole lists of events be compared at once, order included.
    bool operator==(const Sent&) const = default;
};

// GoogleTest uses this to print events when a comparison fails. It has to be in the same namespace
// as Sent to be found.
std::ostream& operator<<(std::ostream& out, const Sent& s) {
    return out << s.type << " " << s.itemName << " " << s.itemType << " " << s.quantity << " -> " << s.newBalance;
}

class TransactionTest : public zbtest::HoldingsTest {
protected:
    void SetUp() override {
        HoldingsTest::SetUp();
        // The listener captures this fixture and writes to its sent list, so it must not outlive
        // the test; the returned handle is kept for removing it.
        listener_ = ZBAnalytics::AddListener([this](const ZBAnalytics::Event& e) {
            // A failed ASSERT leaves just this lambda, so an event with another name fails the
            // test without being recorded as an economy event.
            ASSERT_EQ(e.name, ZBAnalytics::kEconomyEvent);
            // Transactions in these tests that send events must therefore be opened with exactly
            // "ctx" and "ctx_id".
            EXPECT_EQ(e.params["context"], "ctx");
            EXPECT_EQ(e.params["context_id"], "ctx_id");
            sent.push_back({e.params["type"], e.params["item_name"], e.params["item_type"], e.params["quantity"],
                            e.params["new_balance"]});
        });
    }
    void TearDown() override {
        // Removed before the base fixture tears down, the reverse of the order in SetUp, so no
        // event from the teardown reaches the list.
        ZBAnalytics::RemoveListener(listener_);
        HoldingsTest::TearDown();
    }

    int Held(CurrencyTypes type) const { return profile.inventory.GetCurrencyAmount(type); }
    // Returns 0 both for a card without an entry and for an entry without shards. Where the
    // difference matters, the scenarios look at profile.upgrades itself.
    int Shards(const char* id) const {
        for (const ZBUpgradeProgress& entry : profile.upgrades)
            if (entry.upgradeData && entry.upgradeData->upgradeUniqueId == id) return entry.shards;
        return 0;
    }

    std::vector<Sent> sent;

private:
    int listener_ = 0;
};

// Scenarios on one player: holdings before, what is queued, then the result, the holdings after
// and the economy events sent.
TEST_F(TransactionTest, ScenariosAreAllOrNothing) {
    struct Holdings {
        int coins = 0, gems = 0, purseShards = -1, bolts = 0;  // purseShards -1: no card entry
    };
    // The queue function runs between Init and Commit. The committed flag is what both Commit and
    // success must report, and events are listed in the order they are sent.
    struct Case {
        const char* what;
        Holdings before;
        std::function<void()> queue;
        bool committed;
        Holdings after;
        std::vector<Sent> events;
    };
    using T = ZBTransaction;
    const Case cases[] = {
        {"a take not covered refuses the gives too",
         {0, 40, -1, 0},
         [] {
             // The give could be applied on its own, but 40 gems do not cover the 50 taken, so the
             // coins stay at 0 too.
             T::GiveCurrency(CurrencyTypes::Coins, 100);
             T::TakeCurrency(CurrencyTypes::Gems, 50);
         },
         false,
         {0, 40, -1, 0},
         {}},
        {"two takes of one kind are added up before anything is taken",
         {40, 0, -1, 0},
         [] {
             // Each take alone is covered by the 40 coins; together they need 60. Checking them
             // one at a time would let the first through and break the all-or-nothing rule.
             T::TakeCurrency(CurrencyTypes::Coins, 30);
             T::TakeCurrency(CurrencyTypes::Coins, 30);
         },
         false,
         {40, 0, -1, 0},
         {}},
        {"covered together, both are taken",
         {60, 0, -1, 0},
         [] {
             // Each take sends its own event with the balance at that moment: 60 falls to 30, then
             // to 0.
             T::TakeCurrency(CurrencyTypes::Coins, 30);
             T::TakeCurrency(CurrencyTypes::Coins, 30);
         },
         true,
         {0, 0, -1, 0},
         {{"SINK", "Coins", "currency", 30, 30}, {"SINK", "Coins", "currency", 30, 0}}},
        {"a clamped give reports what it gave",
         {990, 0, -1, 0},
         [] { T::GiveCurrency(CurrencyTypes::Coins, 50); },
         true,
         {1000, 0, -1, 0},
         {{"SOURCE", "Coins", "currency", 10, 1000}}},
        {"takes go before gives, whatever the queue order",
         {0, 30, -1, 0},
         [] {
             // Queued give first, yet the take's event comes first, and its balance shows that it
             // was applied first.
             T::GiveCurrency(CurrencyTypes::Coins, 100);
             T::TakeCurrency(CurrencyTypes::Gems, 30);
         },
         true,
         {100, 0, -1, 0},
         {{"SINK", "Gems", "currency", 30, 0}, {"SOURCE", "Coins", "currency", 100, 100}}},
        {"shards not held refuse the commit",
         {0, 0, 3, 0},
         [] { T::TakeItem("coin_purse", 4); },
         false,
         {0, 0, 3, 0},
         {}},
        {"shards given to a card without entry make one",
         {0, 0, -1, 0},
         [] { T::GiveItem("coin_purse", 5); },
         true,
         {0, 0, 5, 0},
         {{"SOURCE", "coin_purse", "shards", 5, 5}}},
        {"every kind at once",
         {10, 0, 6, 2},
         [] {
             // Takes are sent before gives, and within each group currencies come before shards
             // and shards before boons, whatever the order of the queue. The purse goes from 6 to
             // 0 and then to 1, the thunderbolts from 2 to 0 and then to 1.
             T::GiveBoon(BoonsType::thunderbolt, 1);
             T::TakeBoon(BoonsType::thunderbolt, 2);
             T::TakeItem("coin_purse", 6);
             T::GiveItem("coin_purse", 1);
             T::TakeCurrency(CurrencyTypes::Coins, 10);
         },
         true,
         {0, 0, 1, 1},
         {{"SINK", "Coins", "currency", 10, 0},
          {"SINK", "coin_purse", "shards", 6, 0},
          {"SINK", "thunderbolt", "boons", 2, 0},
          {"SOURCE", "coin_purse", "shards", 1, 1},
          {"SOURCE", "thunderbolt", "boons", 1, 1}}},
        {"a boon short refuses the commit",
         {0, 0, -1, 1},
         [] { T::TakeBoon(BoonsType::thunderbolt, 2); },
         false,
         {0, 0, -1, 1},
         {}},
        {"nothing queued succeeds and sends nothing", {5, 5, -1, 0}, [] {}, true, {5, 5, -1, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scenarios share one profile, so card entries left by an earlier one must go before
        // the holdings are set.
        profile.upgrades.clear();
        profile.inventory.SetCurrency(CurrencyTypes::Coins, c.before.coins);
        profile.inventory.SetCurrency(CurrencyTypes::Gems, c.before.gems);
        profile.inventory.SetBoons(BoonsType::thunderbolt, c.before.bolts);
        // Zero would still make an entry, one with no shards; only a negative count means the
        // player has no entry for the card.
        if (c.before.purseShards >= 0) OwnCard("coin_purse", 0, c.before.purseShards);
        // Zeroed so that a positive value after the commit shows that a save was asked for.
        profile.uploadTimeout = 0.0f;
        // Cleared after the holdings are set and just before the transaction, so only its own
        // events are compared.
        sent.clear();

        ZBTransaction::Init("ctx", "ctx_id");
        c.queue();
        EXPECT_EQ(ZBTransaction::Commit(), c.committed);
        EXPECT_EQ(ZBTransaction::success(), c.committed);
        EXPECT_EQ(Held(CurrencyTypes::Coins), c.after.coins);
        EXPECT_EQ(Held(CurrencyTypes::Gems), c.after.gems);
        EXPECT_EQ(profile.inventory.GetBoons(BoonsType::thunderbolt), c.after.bolts);
        if (c.after.purseShards < 0) {
            EXPECT_TRUE(profile.upgrades.empty());
        } else {
            EXPECT_EQ(Shards("coin_purse"), c.after.purseShards);
        }
        EXPECT_EQ(sent, c.events);
        EXPECT_EQ(profile.uploadTimeout > 0.0f, c.committed);  // a save only when applied
    }
}

TEST_F(TransactionTest, ACommitNeedsAnOpenTransactionAndHappensOnce) {
    // The capture has to exist before the first Commit, whose error it is meant to count.
    LogCapture log;
    EXPECT_FALSE(ZBTransaction::Commit());
    EXPECT_EQ(log.Count(LogLevel::Error, "Transaction not inited"), 1);

    ZBTransaction::Init("ctx", "ctx_id");
    ZBTransaction::GiveCurrency(CurrencyTypes::Gems, 5);
    EXPECT_TRUE(ZBTransaction::Commit());
    EXPECT_TRUE(log.Contains("[ZB] Comitting transaction: ctx ctx_id"));
    // The second Commit is refused and applies nothing: the gems stay at 5 and there is still one
    // event.
    EXPECT_FALSE(ZBTransaction::Commit());
    EXPECT_EQ(log.Count(LogLevel::Error, "Transaction already attempted"), 1);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 5);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(ZBTransaction::giveCurrencies().size(), 1u);  // kept until the next Init
}

TEST_F(TransactionTest, ANestedTransactionLeavesTheOuterOneToBeCommitted) {
    profile.inventory.SetCurrency(CurrencyTypes::Gems, 10);
    ZBTransaction::Init("ctx", "ctx_id");
    ZBTransaction::TakeCurrency(CurrencyTypes::Gems, 10);
    ZBTransaction::GiveCurrency(CurrencyTypes::Coins, 300);

    {
        // The capture lives only for this block, so it counts the warning of the inner Init alone.
        LogCapture log;
        ZBTransaction::Init("ctx", "ctx_id");  // e.g. a reward paid while the purchase is being put together
        EXPECT_EQ(log.Count(LogLevel::Warning, "waits for this one's commit"), 1);
    }
    EXPECT_EQ(ZBTransaction::openOuterCount(), 1);
    // The inner transaction starts with empty queues of its own; the outer take of 10 gems is not
    // in it.
    EXPECT_TRUE(ZBTransaction::takeCurrencies().empty());
    ZBTransaction::GiveCurrency(CurrencyTypes::Coins, 5);
    // Commits the inner transaction only: 5 coins are given, while the outer 300 are still
    // waiting.
    EXPECT_TRUE(ZBTransaction::Commit());
    EXPECT_EQ(Held(CurrencyTypes::Coins), 5);

    // The outer one is current again, its queues whole.
    EXPECT_EQ(ZBTransaction::openOuterCount(), 0);
    EXPECT_FALSE(ZBTransaction::attempted());
    EXPECT_EQ(ZBTransaction::takeCurrencies().size(), 1u);
    EXPECT_TRUE(ZBTransaction::Commit());
    // 5 from the inner transaction plus 300 from the outer one.
    EXPECT_EQ(Held(CurrencyTypes::Coins), 305);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 0);
}

TEST_F(TransactionTest, GiveInventoryQueuesByTheKindOfAsset) {
    ZBTransaction::Init("ctx", "ctx_id");
    // Started after Init, so the capture holds only what the queueing calls below log.
    LogCapture log;
    ZBTransaction::GiveInventory(ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Gems), 3);
    ZBTransaction::GiveInventory(ZBBoon::GetById("hint"), 2);
    ZBTransaction::GiveInventory(ZBUpgradeData::FromId("bomber_card"), 1);
    // A null asset is logged as a warning and skipped; an asset of a kind that cannot be given,
    // such as the list passed below, is logged as an error. Neither enters a queue, and the commit
    // of the three valid gives still succeeds.
    ZBTransaction::GiveInventory(nullptr, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Trying to give item NULL"), 1);
    ZBTransaction::GiveInventory(ZBUpgradeDatasList::Get(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Invalid item to give"), 1);
    ASSERT_EQ(ZBTransaction::giveCurrencies().size(), 1u);
    EXPECT_EQ(ZBTransaction::giveCurrencies()[0].id, CurrencyTypes::Gems);
    ASSERT_EQ(ZBTransaction::giveBoons().size(), 1u);
    EXPECT_EQ(ZBTransaction::giveBoons()[0].id, BoonsType::hint);
    ASSERT_EQ(ZBTransaction::giveItems().size(), 1u);
    EXPECT_EQ(ZBTransaction::giveItems()[0].id, "bomber_card");
    EXPECT_TRUE(ZBTransaction::Commit());
    EXPECT_EQ(Held(CurrencyTypes::Gems), 3);
    EXPECT_EQ(profile.inventory.GetBoons(BoonsType::hint), 2);
    EXPECT_EQ(Shards("bomber_card"), 1);
    // Giving shards of a card also puts the card's attached spell into the inventory.
    EXPECT_TRUE(profile.inventory.CheckIfHasSpell(ZBUpgradeData::FromId("bomber_card")->attachedSpell.Get()));
}

TEST_F(TransactionTest, QuestsCountWhatWasGivenAfterTheClamp) {
    ZBQuestInventoryChallenge coins;
    coins.questId = QuestChallenge::CollectXCoins;
    coins.goal = 1000;
    coins.goalUpdated = true;  // as if read from its definition
    profile.questInventory.emplace().gods.emplace_back().challenges = {coins};
    // The challenge was copied into the profile, so progress must be read from that copy; the
    // local variable would stay unchanged.
    const ZBQuestInventoryChallenge& counted = profile.questInventory->gods[0].challenges[0];
    // With a maximum of 1000, only 10 of the 50 coins given below fit.
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 990);
    profile.inventory.SetCurrency(CurrencyTypes::Gems, 0);

    ZBTransaction::Init("ctx", "ctx_id");
    ZBTransaction::GiveCurrency(CurrencyTypes::Coins, 50);
    // No gems are held, so this take refuses the commit together with its coins, and the quest
    // must count nothing.
    ZBTransaction::TakeCurrency(CurrencyTypes::Gems, 1);
    EXPECT_FALSE(ZBTransaction::Commit());
    EXPECT_EQ(counted.amount, 0);

    ZBTransaction::Init("ctx", "ctx_id");
    ZBTransaction::GiveCurrency(CurrencyTypes::Coins, 50);
    EXPECT_TRUE(ZBTransaction::Commit());
    // The quest advances by the 10 coins actually added, not by the 50 queued.
    EXPECT_EQ(counted.amount, 10);
}

}  // namespace

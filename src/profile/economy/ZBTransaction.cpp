/*
 * Keeps one process-wide transaction that gives and takes are added to, and on commit applies the
 * whole queue to the current profile or nothing at all. The queueing calls only record; holdings,
 * quest counts and economy events change inside Apply, which runs after the summed takes were
 * found covered. An Init over an uncommitted transaction moves that one onto a stack, and the
 * commit of the inner one, applied or refused, takes it off again. The state is static and has no
 * lock, so calls must come in the order Init, queue, Commit, from one thread.
 */
#include "profile/economy/ZBTransaction.h"

#include <map>
#include <string>
#include <utility>

#include "core/ZBDebug.h"
#include "profile/ZBBoon.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestInventory.h"
#include "profile/ZBUpgradeData.h"
#include "services/analytics/ZBAnalytics.h"

namespace {

// The queues hold what was asked for, not what was applied. `attempted` turns true with the first
// Commit whatever its result, `success` only when the changes went through.
struct OpenTransaction {
    std::string contextType;
    std::string contextId;
    bool attempted = false;
    bool success = false;
    std::vector<ZBTransactionItem> giveItems, takeItems;
    std::vector<ZBTransactionCurrency> giveCurrencies, takeCurrencies;
    std::vector<ZBTransactionBoon> giveBoons, takeBoons;
};

// `inited` turns true with the first Init and stays so until Reset, which lets Commit tell "never
// opened" from "already committed".
struct Facility {
    bool inited = false;
    OpenTransaction current;
    std::vector<OpenTransaction> outer;  // innermost last
};

// Built on first use, so a call does not depend on the order in which the program's static objects
// are set up.
Facility& State() {
    static Facility facility;
    return facility;
}

const ZBDebug& Log() {
    static const ZBDebug channel = ZBDebug::New("ZBTransaction");
    return channel;
}

// The name sent with economy events. A value that matches no enumerator leaves the switch and is
// reported as its number.
std::string BoonName(BoonsType type) {
    switch (type) {
        case BoonsType::hint:
            return "hint";
        case BoonsType::EnergyRefill:
            return "EnergyRefill";
        case BoonsType::thunderbolt:
            return "thunderbolt";
        case BoonsType::reinforcements:
            return "reinforcements";
        case BoonsType::COUNT:
            return "COUNT";
    }
    return std::to_string(static_cast<int32_t>(type));
}

// Sums in 64 bits, because 32-bit amounts can exceed their own range when added: two takes of
// 2,000,000,000 make 4,000,000,000. An id seen for the first time starts at 0.
template <class Key, class Entry>
std::map<Key, int64_t> SumPerId(const std::vector<Entry>& takes) {
    std::map<Key, int64_t> sums;
    for (const Entry& take : takes) sums[take.id] += take.amount;
    return sums;
}

// Every take, with the other takes of its kind and id added up: two takes of 30 against 40
// held are not covered, though each alone would be.
bool TakesAreCovered(const OpenTransaction& t, ZBPlayerProfile& profile) {
    // Gives of the same transaction do not count as cover: with 40 held, a take of 50 is refused
    // even if 100 of that currency are queued to be given.
    for (const auto& [type, sum] : SumPerId<CurrencyTypes>(t.takeCurrencies))
        if (profile.inventory.GetCurrencyAmount(type) < sum) return false;
    for (const auto& [id, sum] : SumPerId<std::string>(t.takeItems))
        if (profile.GetShardAmount(id) < sum) return false;
    for (const auto& [type, sum] : SumPerId<BoonsType>(t.takeBoons))
        if (profile.inventory.GetBoons(type) < sum) return false;
    return true;
}

// Expects takes that TakesAreCovered has accepted. Takes go before gives, so they free room below
// a currency's maximum: at 100 of 100, taking 30 and then giving 30 ends at 100, while the other
// order would lose the give to the clamp. The balance in each event is the one right after that
// entry, not the final one.
void Apply(const OpenTransaction& t, ZBPlayerProfile& profile) {
    ZBPlayerInventory& inventory = profile.inventory;
    // Made by the load sequence; a profile without it counts no quest progress.
    ZBQuestInventory* quests = profile.questInventory ? &*profile.questInventory : nullptr;
    const std::string& context = t.contextType;
    const std::string& contextId = t.contextId;
    for (const ZBTransactionCurrency& take : t.takeCurrencies) {
        // Quest progress counts a take only when the spend itself succeeded.
        if (inventory.SpendIfHasCurrency(take.id, take.amount) && quests)
            quests->RegisterCurrencyDecrement(take.id, take.amount, context);
        ZBAnalytics::EconomyTransactionsSpend(context, contextId, ToString(take.id), "currency", take.amount,
                                              inventory.GetCurrencyAmount(take.id));
    }
    for (const ZBTransactionItem& take : t.takeItems) {
        if (profile.SpendShards(take.id, take.amount) && quests)
            quests->RegisterShardDecrement(take.id, take.amount, context);
        ZBAnalytics::EconomyTransactionsSpend(context, contextId, take.id, "shards", take.amount,
                                              profile.GetShardAmount(take.id));
    }
    for (const ZBTransactionBoon& take : t.takeBoons) {
        if (inventory.SpendIfHasBoons(take.id, take.amount) && quests)
            quests->RegisterBoonDecrement(take.id, take.amount, context);
        ZBAnalytics::EconomyTransactionsSpend(context, contextId, BoonName(take.id), "boons", take.amount,
                                              inventory.GetBoons(take.id));
    }
    for (const ZBTransactionCurrency& give : t.giveCurrencies) {
        // The clamp to the maximum may let less through; what was given is what is counted and reported.
        const int32_t given = inventory.GiveCurrency(give.id, give.amount);
        if (quests) quests->RegisterCurrencyIncrement(give.id, given, context);
        ZBAnalytics::EconomyTransactionReceive(context, contextId, ToString(give.id), "currency", given,
                                               inventory.GetCurrencyAmount(give.id));
    }
    for (const ZBTransactionItem& give : t.giveItems) {
        profile.GiveShards(give.id, give.amount);
        // Shards and boons are counted at the queued amount; the clamped amount that currencies
        // use has no counterpart here.
        if (quests) quests->RegisterShardIncrement(give.id, give.amount, context);
        ZBAnalytics::EconomyTransactionReceive(context, contextId, give.id, "shards", give.amount,
                                               profile.GetShardAmount(give.id));
    }
    for (const ZBTransactionBoon& give : t.giveBoons) {
        inventory.GiveBoons(give.id, give.amount);
        if (quests) quests->RegisterBoonIncrement(give.id, give.amount, context);
        ZBAnalytics::EconomyTransactionReceive(context, contextId, BoonName(give.id), "boons", give.amount,
                                               inventory.GetBoons(give.id));
    }
}

// A committed nested transaction hands the facility back to the one it interrupted.
void ResumeOuter() {
    Facility& state = State();
    // With nothing waiting, the finished transaction stays current, so its context, queues and
    // result can still be read until the next Init.
    if (state.outer.empty()) return;
    state.current = std::move(state.outer.back());
    state.outer.pop_back();
}

}  // namespace

void ZBTransaction::Init(std::string_view contextType, std::string_view contextId) {
    Facility& state = State();
    // Only an uncommitted transaction is put aside; a finished one is simply replaced. The message
    // is built before the move, which empties the context it quotes.
    if (state.inited && !state.current.attempted) {
        Log().Warn("Opening transaction " + std::string(contextType) + " inside the uncommitted " +
                   state.current.contextType + "; that one waits for this one's commit");
        state.outer.push_back(std::move(state.current));
    }
    // A fresh object, since a moved-from or finished one may still hold queues and flags.
    state.current = OpenTransaction{};
    state.current.contextType = std::string(contextType);
    state.current.contextId = std::string(contextId);
    state.inited = true;
}

// This and the other queueing calls append to whichever transaction is current, with no check that
// one is open. Entries added before the first Init, or after an outermost commit, are dropped by
// the next Init.
void ZBTransaction::GiveItem(std::string_view itemId, int32_t inAmount) {
    State().current.giveItems.push_back({std::string(itemId), inAmount});
}
void ZBTransaction::GiveCurrency(CurrencyTypes itemId, int32_t inAmount) {
    State().current.giveCurrencies.push_back({itemId, inAmount});
}
void ZBTransaction::GiveBoon(BoonsType itemId, int32_t inAmount) {
    State().current.giveBoons.push_back({itemId, inAmount});
}
void ZBTransaction::TakeItem(std::string_view itemId, int32_t inAmount) {
    State().current.takeItems.push_back({std::string(itemId), inAmount});
}
void ZBTransaction::TakeCurrency(CurrencyTypes itemId, int32_t inAmount) {
    State().current.takeCurrencies.push_back({itemId, inAmount});
}
void ZBTransaction::TakeBoon(BoonsType itemId, int32_t inAmount) {
    State().current.takeBoons.push_back({itemId, inAmount});
}

// Translates an asset into the id its queue uses: the card's unique id, the currency's type or the
// boon's type.
void ZBTransaction::GiveInventory(const engine::DataAsset* item, int32_t amount) {
    if (!item) {
        Log().Warn("Trying to give item NULL");
    } else if (const auto* card = dynamic_cast<const ZBUpgradeData*>(item)) {
        GiveItem(card->upgradeUniqueId, amount);
    } else if (const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(item)) {
        GiveCurrency(currency->currencyType, amount);
    } else if (const auto* boon = dynamic_cast<const ZBBoon*>(item)) {
        GiveBoon(boon->type, amount);
    } else {
        Log().Error("Invalid item to give");
    }
}

// One attempt per Init: a refused commit is finished too, so trying again needs a new Init and a
// new queue.
bool ZBTransaction::Commit() {
    Facility& state = State();
    if (!state.inited) {
        Log().Error("Transaction not inited");
        return false;
    }
    OpenTransaction& t = state.current;
    if (t.attempted) {
        Log().Error("Transaction already attempted");
        return false;
    }
    Log().Log("[ZB] Comitting transaction: " + t.contextType + " " + t.contextId);
    t.attempted = true;
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    // Without a current profile the commit is refused like an uncovered take.
    t.success = profile && TakesAreCovered(t, *profile);
    if (t.success) {
        Apply(t, *profile);
        Log().Log("[ZB] Comitted transaction, scheduling save...:");
        profile->Save();
    }
    // Copied out first, because ResumeOuter may overwrite the object `t` refers to with the outer
    // transaction.
    const bool applied = t.success;
    ResumeOuter();
    return applied;
}

const std::string& ZBTransaction::contextType() { return State().current.contextType; }
const std::string& ZBTransaction::contextId() { return State().current.contextId; }
bool ZBTransaction::inited() { return State().inited; }
bool ZBTransaction::attempted() { return State().current.attempted; }
// After a nested commit this describes the resumed outer transaction, so a nested caller must use
// Commit's return value instead.
bool ZBTransaction::success() { return State().current.success; }
int ZBTransaction::openOuterCount() { return static_cast<int>(State().outer.size()); }
const std::vector<ZBTransactionItem>& ZBTransaction::giveItems() { return State().current.giveItems; }
const std::vector<ZBTransactionItem>& ZBTransaction::takeItems() { return State().current.takeItems; }
const std::vector<ZBTransactionCurrency>& ZBTransaction::giveCurrencies() { return State().current.giveCurrencies; }
const std::vector<ZBTransactionCurrency>& ZBTransaction::takeCurrencies() { return State().current.takeCurrencies; }
const std::vector<ZBTransactionBoon>& ZBTransaction::giveBoons() { return State().current.giveBoons; }
const std::vector<ZBTransactionBoon>& ZBTransaction::takeBoons() { return State().current.takeBoons; }

// Also drops the transactions that were waiting on the stack.
void ZBTransaction::Reset() { State() = Facility{}; }

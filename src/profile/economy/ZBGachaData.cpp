/*
 * Turns the chest tables into rewards. RollChest draws an amount for each reward line, adds an
 * item directly or hands a pool to RollPool, then merges equal ids. RollPool makes weighted draws
 * until the amount is used up, with the contexts from ZBGachaDataEval answering the names in
 * filters and modifiers. Everything random comes from the one stream passed in, so the order of
 * the draws is part of the result, and reordering them changes what a seed gives.
 */
#include "profile/economy/ZBGachaData.h"

#include <algorithm>
#include <limits>

#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/serialize/Register.h"
#include "profile/economy/SimpleExpressionEngine.h"
#include "profile/economy/ZBGachaDataEval.h"

ZB_REGISTER_ASSET(ZBGachaData);

namespace {

// The weighted walk can miss only by rounding or a draw of exactly 1; a few retries settle it.
constexpr int kMaxChoiceAttempts = 16;

std::string Where(const ZBGachaPool& pool, size_t entry) {
    return "pool " + pool.id + ", entry " + std::to_string(entry) + " (" + pool.items[entry].id + ")";
}

// Counts from tables and modifiers can be anything an int32 holds; sums stop at its ends.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    // Added in 64 bits, where two int32 values cannot overflow: 2147483647 plus 1 is cut back to
    // 2147483647.
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

ZBGachaData* ZBGachaData::Get() {
    static engine::Ref<ZBGachaData> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

// Linear search; with a duplicate id the first entry wins. The pointer goes into the items vector,
// so it must not be kept across a change to that vector.
const ZBGachaItem* ZBGachaData::FindItem(std::string_view id) const {
    for (const ZBGachaItem& item : items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

const ZBGachaPool* ZBGachaData::FindPool(std::string_view id) const {
    for (const ZBGachaPool& pool : pools) {
        if (pool.id == id) return &pool;
    }
    return nullptr;
}

engine::Result<std::vector<GachaRewardCount>> ZBGachaData::RollChest(std::string_view chestId, int32_t accountLevel,
                                                                     engine::RandomStream& random) const {
    const auto chest =
        std::find_if(chests.begin(), chests.end(), [&](const ZBGachaChest& c) { return c.id == chestId; });
    if (chest == chests.end()) {
        engine::Log::Warning("Chest '" + std::string(chestId) + "' is not in the chest tables");
        return std::vector<GachaRewardCount>{};
    }

    std::vector<GachaRewardCount> rewards;
    for (const ZBGachaChestReward& reward : chest->rewards) {
        // Both ends included; the upper end is held below int32's top so that +1 cannot wrap.
        const int32_t top = std::min(reward.amountMax, std::numeric_limits<int32_t>::max() - 1);
        // Drawn before the id is looked up, so a line with an unknown id still draws from the
        // stream. Amounts 2 to 5 become Range(2, 6).
        const int32_t amount = random.Range(reward.amountMin, top + 1);
        // An id found in both tables counts as an item. One found in neither adds nothing here;
        // ValidateTables is what reports it.
        if (FindItem(reward.rewardId)) {
            rewards.push_back({reward.rewardId, amount});
        } else if (const ZBGachaPool* pool = FindPool(reward.rewardId)) {
            engine::Result<void> rolled = RollPool(*pool, amount, reward.maxUniqueItems, accountLevel, random, rewards);
            if (!rolled) return engine::Fail("chest " + chest->id + ": " + rolled.error());
        }
    }

    // Each id once, at the place of its first occurrence.
    std::vector<GachaRewardCount> merged;
    // A 2, B 1, A 3 becomes A 5, B 1.
    for (const GachaRewardCount& entry : rewards) {
        auto same =
            std::find_if(merged.begin(), merged.end(), [&](const GachaRewardCount& m) { return m.id == entry.id; });
        if (same != merged.end()) {
            same->count = SaturatingAdd(same->count, entry.count);
        } else {
            merged.push_back(entry);
        }
    }
    return merged;
}

engine::Result<void> ZBGachaData::RollPool(const ZBGachaPool& pool, int32_t amount, int32_t maxUniqueItems,
                                           int32_t accountLevel, engine::RandomStream& random,
                                           std::vector<GachaRewardCount>& outRewards) const {
    // Each pass of the loop below lowers amount by at least 1, so this limit also bounds the
    // number of passes. An amount of 0 or less makes no draw and succeeds.
    if (amount > kMaxPoolAmount) {
        return engine::Fail("pool " + pool.id + ": amount " + std::to_string(amount) + " is more than " +
                            std::to_string(kMaxPoolAmount));
    }

    ZBGachaDataFilterEval filterEval(accountLevel);
    // Shares the roll's stream, so a modifier that calls random shifts the draws after it.
    ZBGachaDataModifierEval modifierEval(random);
    std::vector<GachaRewardCount> drawn;  // in order of first draw
    std::vector<size_t> drawnEntries;     // the pool entry of each id in `drawn`
    std::vector<size_t> candidates;
    int32_t uniqueLeft = maxUniqueItems;

    while (amount > 0) {
        // The limit itself is tested first because uniqueLeft keeps counting down, below 0, when
        // there is none.
        const bool newAllowed = maxUniqueItems <= 0 || uniqueLeft != 0;
        // One past the last index stands for nothing chosen yet.
        size_t chosen = pool.items.size();
        for (int attempt = 0; attempt < kMaxChoiceAttempts && chosen == pool.items.size(); ++attempt) {
            candidates.clear();
            if (!newAllowed) {
                // Once the limit is reached only entries already drawn compete, and their filters,
                // level and drain are not looked at again.
                candidates = drawnEntries;
            } else {
                for (size_t i = 0; i < pool.items.size(); ++i) {
                    const ZBGachaPoolItem& entry = pool.items[i];
                    bool passes = true;
                    for (const std::string& filter : entry.filters) {
                        if (filter.empty()) continue;
                        // An expression that cannot be evaluated fails the whole roll rather than
                        // just leaving the entry out.
                        const engine::Result<double> value = SimpleExpressionEngine::Evaluate(filter, filterEval);
                        if (!value) return engine::Fail(Where(pool, i) + ": filter '" + filter + "': " + value.error());
                        // NaN is no pass either.
                        if (!(*value >= 1.0)) {
                            passes = false;
                            break;
                        }
                    }
                    // An id missing from the items table has no level to check, so this test lets
                    // it through.
                    const ZBGachaItem* item = FindItem(entry.id);
                    if (item && item->lootLevel > 0 && accountLevel < item->lootLevel) passes = false;
                    // An entry that would use more than is left is out for this draw: with 2 left,
                    // a drain of 3 is skipped.
                    if (entry.drain > amount) passes = false;
                    if (passes) candidates.push_back(i);
                }
            }

            float total = 0.0f;
            for (size_t i : candidates) total += pool.items[i].weight;
            // Leaves chosen unset, which the check after the attempts turns into a failure. The
            // negated test also catches a NaN sum.
            if (candidates.empty() || !(total > 0.0f)) break;
            // The walk subtracts weights until pick falls below 0. Weights 1 and 3 with a draw of
            // 0.5 start at 2, go to 1, then to -2, so the second wins. The strict comparison keeps
            // a leading entry of weight 0 from being picked by a draw of 0.
            float pick = total * random.Value();
            for (size_t i : candidates) {
                pick -= pool.items[i].weight;
                if (pick < 0.0f) {
                    chosen = i;
                    break;
                }
            }
        }
        // Redrawing until something is chosen would never end: a table with nothing to draw fails.
        if (chosen == pool.items.size()) {
            return engine::Fail("pool " + pool.id + ": no entry can be drawn with " + std::to_string(amount) +
                                " left at account level " + std::to_string(accountLevel));
        }

        const ZBGachaPoolItem& entry = pool.items[chosen];
        int32_t count = 1;
        if (!entry.modifier.empty()) {
            const engine::Result<double> value = SimpleExpressionEngine::Evaluate(entry.modifier, modifierEval);
            if (!value)
                return engine::Fail(Where(pool, chosen) + ": modifier '" + entry.modifier + "': " + value.error());
            // A value of 2.9 becomes 2. A result of 0 or less is kept, and the draw still uses up
            // amount and, for a new id, one unique place.
            count = ZBGachaDataModifierEval::ToCount(*value);
        }

        // Matched by id, not by entry, so two entries with one id share a total and one unique
        // place.
        auto same =
            std::find_if(drawn.begin(), drawn.end(), [&](const GachaRewardCount& d) { return d.id == entry.id; });
        if (same == drawn.end()) {
            drawn.push_back({entry.id, count});
            drawnEntries.push_back(chosen);
            --uniqueLeft;
        } else {
            same->count = SaturatingAdd(same->count, count);
        }
        // A drain of 0 or less still costs 1, or the loop might not end. With 10 to spend, no
        // unique limit and only entries of drain 3, three draws leave 1, nothing fits, and the
        // roll fails.
        amount -= std::max(entry.drain, 1);
    }

    // Written only after the last draw, so the failure returns above leave outRewards untouched.
    outRewards.insert(outRewards.end(), drawn.begin(), drawn.end());
    return {};
}

void ZBGachaData::ValidateTables() {
    // Assigned rather than appended, so a second call does not pile up the same messages.
    errors = csvErrors;
    for (const ZBGachaPool& pool : pools) {
        for (const ZBGachaPoolItem& entry : pool.items) {
            if (entry.id != "*" && !FindItem(entry.id)) {
                errors.push_back("pool " + pool.id + " refers to item " + entry.id +
                                 " but it is not in the items list");
            }
        }
    }
    for (const ZBGachaChest& chest : chests) {
        for (const ZBGachaChestReward& reward : chest.rewards) {
            if (!FindPool(reward.rewardId) && !FindItem(reward.rewardId)) {
                const std::string message = "chest " + chest.id + " refers to item " + reward.rewardId +
                                            " but it is not in items or pools list";
                errors.push_back(message);
                // Chest errors are logged as well as collected; the pool errors above are only
                // collected.
                engine::Log::Error(message);
            }
        }
    }
}

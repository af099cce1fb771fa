/*
 * Works out the state of the world map's chests, statues, barriers and bridges from their saved
 * entries and a given time, and carries out what waiting or paying does to them. The phase
 * functions only read: they combine an entry's flags with a countdown made from its start time and
 * the definition's length. The Advance functions write the steps that time brings, one per call,
 * while the skip, build and collect functions check the phase, commit a ZBTransaction and only
 * then change the entry through the profile's setters. Times are Unix milliseconds, lengths in the
 * definitions are seconds.
 */
#include "profile/map/ZBMapBuildings.h"

#include <algorithm>
#include <cmath>

#include "core/ZBAppContext.h"
#include "engine/loc/LocalizedString.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestInventory.h"
#include "profile/ZBSpellLevelUp.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"
#include "profile/economy/ZBTransaction.h"
#include "services/GameNotificationsManager.h"

using Outcome = ZBMapBuildings::Outcome;
using Refusal = ZBMapBuildings::Refusal;

namespace {
// The running game's reminders, or none (tests and tools run without).
GameNotificationsManager* Reminders();
}  // namespace

// ---- Countdowns and prices ----

int64_t ZBMapCountdown::MillisLeft(int64_t now) const {
    // Widened before multiplying: as 32-bit numbers, more than 2,147,483 seconds, about 24.8 days,
    // would overflow. A negative length counts as 0.
    const int64_t length = int64_t{std::max(lengthSeconds, 0)} * 1000;
    // The upper bound matters when the start lies in the future, as after the device clock was set
    // back: a wait of 60 s never shows more than 60,000 ms left.
    return std::clamp(FinishMillis() - now, int64_t{0}, length);
}

// The finished share of the wait, 0 at its start and 1 at its end: with 15,000 ms left of 60 s it
// is 0.75. A wait without length is full, which also avoids dividing by zero.
float ZBMapCountdown::Fill(int64_t now) const {
    if (lengthSeconds <= 0) return 1.0f;
    return 1.0f - static_cast<float>(MillisLeft(now)) / (static_cast<float>(lengthSeconds) * 1000.0f);
}

namespace {

// ceil(perHour / 60 x minutes) in whole numbers: a float product would round 240 minutes at
// ten an hour up to 41.
int32_t PriceOfMinutes(int32_t gemsPerHour, int64_t minutes) {
    if (gemsPerHour <= 0 || minutes <= 0) return 0;
    // Adding 59 before the division rounds up: at ten an hour, 240 minutes give 2459 / 60 = 40
    // gems and 241 minutes give 2469 / 60 = 41.
    return static_cast<int32_t>((int64_t{gemsPerHour} * minutes + 59) / 60);
}

}  // namespace

// Seconds beyond the last whole minute are not charged, so the final 59,999 ms cost nothing. At 60
// an hour, 90 s left cost 1 gem.
int32_t ZBMapGemPrice::WholeMinutes(int32_t gemsPerHour, int64_t millisLeft) {
    return PriceOfMinutes(gemsPerHour, millisLeft / 60000);
}

// Like WholeMinutes, but a started last minute is charged as a full one: at 120 an hour, 30 s left
// cost 2 gems. Only a finished wait, or a rate of 0, is free.
int32_t ZBMapGemPrice::AtLeastOneMinute(int32_t gemsPerHour, int64_t millisLeft) {
    if (millisLeft <= 0) return 0;
    return PriceOfMinutes(gemsPerHour, std::max<int64_t>(1, millisLeft / 60000));
}

// The floor is on the gems, not on the minutes: at 120 an hour, 30 s left cost 1 gem where
// AtLeastOneMinute asks 2. While any time is left the price is at least 1, even at a rate of 0.
int32_t ZBMapGemPrice::AtLeastOneGem(int32_t gemsPerHour, int64_t millisLeft) {
    if (millisLeft <= 0) return 0;
    return std::max(1, PriceOfMinutes(gemsPerHour, millisLeft / 60000));
}

// How many planks a barrier shows by now, in proportion to the elapsed time. Rounded down: of 5
// planks over 60 s, 30 s in gives 150,000 / 60,000 = 2, and the fifth appears only when the wait
// is done.
int32_t ZBBarrierPlanksDue(const ZBMapCountdown& wait, int32_t planks, int64_t now) {
    if (planks <= 0) return 0;
    if (wait.Done(now)) return planks;
    const int64_t length = int64_t{wait.lengthSeconds} * 1000;
    const int64_t elapsed = length - wait.MillisLeft(now);
    return static_cast<int32_t>(std::min<int64_t>(planks, elapsed * planks / length));
}

// ---- Statue production ----

ZBStatueYield ZBStatueYield::AtLevel(const ScriptableStatueData& statue, int32_t level) {
    ZBStatueYield y;
    // Below 0 the statue has no level yet, and the default yield is returned.
    if (level < 0) return y;
    // The definition's lists may be shorter than the level. A missing storage or amount reads as
    // 0, so the statue yields nothing, and a missing interval as one second.
    const auto at = [level](const auto& values, auto fallback) {
        return static_cast<size_t>(level) < values.size() ? values[static_cast<size_t>(level)] : fallback;
    };
    y.storage = at(statue.storageLimit, 0);
    y.perInterval = at(statue.currencyGiveEachTime, 0);
    y.intervalSeconds = at(statue.timeToGiveCurrency, 1.0f);
    // Written as a negated comparison so that NaN is replaced too, not just zero and negative
    // values.
    if (!(y.intervalSeconds > 0.0f)) y.intervalSeconds = 1.0f;
    return y;
}

namespace {
// At least 1 ms, because the callers divide by it: 0.0004 s would otherwise be cut to 0.
int64_t IntervalMillis(float seconds) { return std::max<int64_t>(1, static_cast<int64_t>(seconds * 1000.0f)); }
}  // namespace

// What was kept at the last collection plus the whole intervals since, capped by the storage. With
// 20 kept and 10 per 60 s, 150 s make 20 + 2 x 10 = 40, or 30 if the storage is 30. A last claim
// in the future counts as no time passed. The cap is applied in 64 bits, before the result is
// narrowed.
int32_t ZBStatueYield::Stored(int32_t kept, int64_t lastClaimMillis, int64_t now) const {
    const int64_t intervals = std::max<int64_t>(0, now - lastClaimMillis) / IntervalMillis(intervalSeconds);
    const int64_t total = int64_t{std::max(kept, 0)} + intervals * std::max(perInterval, 0);
    return static_cast<int32_t>(std::min<int64_t>(total, std::max(storage, 0)));
}

// Progress within the running interval, from 0 up to but not including 1 in whole milliseconds:
// 150 s after the claim, an interval of 60 s is 30 s in, so 0.5.
float ZBStatueYield::IntervalFill(int64_t lastClaimMillis, int64_t now) const {
    const int64_t interval = IntervalMillis(intervalSeconds);
    const int64_t into = std::max<int64_t>(0, now - lastClaimMillis) % interval;
    return static_cast<float>(into) / static_cast<float>(interval);
}

// The time the rest of the storage takes, in whole intervals: storage 100, 10 per 60 s and 150 s
// passed leave 100 - 20 = 80 units, so 8 intervals or 480,000 ms. Kept gold is not part of the
// sum. A statue that produces nothing gives 0, which SendStatueFullReminder takes as nothing to
// announce.
int64_t ZBStatueYield::MillisToFull(int64_t lastClaimMillis, int64_t now) const {
    if (perInterval <= 0) return 0;
    const int64_t interval = IntervalMillis(intervalSeconds);
    const int64_t elapsed = std::max<int64_t>(0, now - lastClaimMillis);
    const int64_t unitsLeft = std::max<int64_t>(0, storage - int64_t{perInterval} * (elapsed / interval));
    return unitsLeft / perInterval * interval;
}

// ---- Reading the entries ----

namespace {

// The definitions' condition readers are not const; they only read the game's state.
template <class T>
T& Mut(const T& definition) {
    // For condition checks alone: changing an object that was defined const through this reference
    // is undefined behaviour.
    return const_cast<T&>(definition);
}

// Entries are matched by the definition's address, not by its id. Null means the profile has no
// entry for it. The pointer leads into the profile's vector and is valid only until that vector is
// changed.
const ZBChestInMapProgress* ChestEntry(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest) {
    for (const ZBChestInMapProgress& e : profile.chestInMapProgress)
        if (e.assignedChest.Get() == &chest) return &e;
    return nullptr;
}

// The one search behind the statue, barrier and bridge lookups; `of` names the entry's reference
// member, which is called differently in each entry type.
template <class Entry, class Definition>
Entry* EntryOf(std::vector<Entry>& entries, const Definition& definition, Definition* (*of)(const Entry&)) {
    for (Entry& e : entries)
        if (of(e) == &definition) return &e;
    return nullptr;
}

ZBStatuesInMapProgress* StatueEntry(ZBPlayerProfile& p, const ScriptableStatueData& s) {
    // The template arguments are spelled out because a lambda does not convert to a function
    // pointer during deduction.
    return EntryOf<ZBStatuesInMapProgress, ScriptableStatueData>(
        p.statuesInMapProgress, s, [](const ZBStatuesInMapProgress& e) { return e.assignedStatue.Get(); });
}
ZBBarrierInMapProgress* BarrierEntry(ZBPlayerProfile& p, const ScriptableBarrierData& b) {
    return EntryOf<ZBBarrierInMapProgress, ScriptableBarrierData>(
        p.barrierInMapProgress, b, [](const ZBBarrierInMapProgress& e) { return e.assignedBarrier.Get(); });
}
ZBBonus3DMapProgress* BridgeEntry(ZBPlayerProfile& p, const ScriptableBonus3DMapData& b) {
    return EntryOf<ZBBonus3DMapProgress, ScriptableBonus3DMapData>(
        p.bonus3DInMapProgress, b, [](const ZBBonus3DMapProgress& e) { return e.assignedBonus3DInMap.Get(); });
}

// The moment an item's wait begins: when the level its condition names was won, so a wait
// whose level was won long ago is over at its first showing. No level named: now.
int64_t StartOfWait(ZBPlayerProfile& profile, const ZBConditionsGroup& group, int64_t now) {
    const ScriptableActiveLevels* levels = ScriptableActiveLevels::Get();
    // The first condition that names a level with a record in the profile decides, and later ones
    // are not read. If that level was won at 1,000,000 and now is 5,000,000, the wait starts at
    // 1,000,000, so one of 3600 s ended at 4,600,000.
    for (const ZBCondition& c : group.conditions) {
        const ScriptableLevelData* level = nullptr;
        // A directly linked level goes before an index into the active levels. Index 0 counts as
        // no level named.
        if (c.connectedLevel && c.connectedLevel->idx >= 0)
            level = c.connectedLevel.Get();
        else if (c.activeLevelIdx > 0 && levels && static_cast<size_t>(c.activeLevelIdx) < levels->levels.size())
            level = levels->levels[static_cast<size_t>(c.activeLevelIdx)].Get();
        // A level that cannot be resolved, or has no record, leaves the decision to the next
        // condition.
        if (!level) continue;
        const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level->levelId, false);
        if (!record) continue;
        // Winning in the second pool has its own stamp; the first win would start such a wait too
        // early.
        const int64_t won = c.levelCondition == ZBConditionOptionsForLevels::completeInSecondPool
                                ? record->completeLevelInSecondPoolTime
                                : record->completeLevelTime;
        // A stamp from a clock that ran ahead must not start a wait in the future.
        return won > 0 ? std::min(won, now) : now;
    }
    return now;
}

bool CanOpenBridge(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge) {
    // A bridge's empty condition never holds.
    return Mut(bridge.conditionToOpen).Evaluate(ZBEventContext::ForProfile(profile));
}

}  // namespace

// A missing entry gives a start of 0, which looks like a wait that ended long ago. Code that must
// tell the two apart has to look for the entry first, as ChestPhase does.
ZBMapCountdown ZBMapBuildings::ChestUnlock(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest) {
    const ZBChestInMapProgress* e = ChestEntry(profile, chest);
    return {e ? e->startUnlockTime : 0, chest.timeToOpenInSeconds};
}

ZBMapCountdown ZBMapBuildings::StatueUnlock(ZBPlayerProfile& profile, const ScriptableStatueData& statue) {
    const ZBStatuesInMapProgress* e = StatueEntry(profile, statue);
    return {e ? e->startUnlockTime : 0, statue.timeToOpenInSeconds};
}

// The wait of the level being built, which is one above the saved level: -1 reads buildingTime[0],
// 1 reads buildingTime[2]. After a paid skip the short skip length replaces it. A level past the
// end of the list has length 0.
ZBMapCountdown ZBMapBuildings::StatueBuild(ZBPlayerProfile& profile, const ScriptableStatueData& statue) {
    const ZBStatuesInMapProgress* e = StatueEntry(profile, statue);
    if (!e) return {};
    const size_t next = static_cast<size_t>(std::max(e->statueLevel + 1, 0));
    const int32_t length = e->wasSkipped ? statue.skipBuildingTime
                           : next < statue.buildingTime.size() ? statue.buildingTime[next]
                                                               : 0;
    return {e->upgradeStatueTime, length};
}

ZBMapCountdown ZBMapBuildings::BarrierUnlock(ZBPlayerProfile& profile, const ScriptableBarrierData& barrier) {
    const ZBBarrierInMapProgress* e = BarrierEntry(profile, barrier);
    return {e ? e->startUnlockTime : 0, barrier.timeToOpenInSeconds};
}

ZBMapCountdown ZBMapBuildings::BridgeUnlock(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge) {
    const ZBBonus3DMapProgress* e = BridgeEntry(profile, bridge);
    return {e ? e->startUnlockTime : 0, bridge.timeToOpenInSeconds};
}

// The same name means two things here: in the entry buildBridgeTime is the moment the build
// started, in the definition it is the build's length in seconds.
ZBMapCountdown ZBMapBuildings::BridgeBuild(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge) {
    const ZBBonus3DMapProgress* e = BridgeEntry(profile, bridge);
    return {e ? e->buildBridgeTime : 0, bridge.buildBridgeTime};
}

// The order of the checks carries the meaning. Claimed comes before unlock because a claimed chest
// keeps its unlock flag, and an unshown chest is Locked before its countdown is asked, since its
// start time is still 0 and would read as over.
ZBBuildingPhase ZBMapBuildings::ChestPhase(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest,
                                           int64_t now) {
    const ZBChestInMapProgress* e = ChestEntry(profile, chest);
    if (!e) return ZBBuildingPhase::Locked;
    if (e->claimed) return ZBBuildingPhase::Claimed;
    if (e->unlock) return ZBBuildingPhase::Ready;
    if (!e->showed) return ZBBuildingPhase::Locked;
    // A tutorial chest waits for its skip.
    if (!chest.isTutorialChest && ChestUnlock(profile, chest).Done(now)) return ZBBuildingPhase::Ready;
    return ZBBuildingPhase::CountingDown;
}

// Building is tested before the level because a statue being upgraded keeps its old level until
// the build ends; otherwise it would count as Producing meanwhile.
ZBBuildingPhase ZBMapBuildings::StatuePhase(ZBPlayerProfile& profile, const ScriptableStatueData& statue,
                                            int64_t now) {
    const ZBStatuesInMapProgress* e = StatueEntry(profile, statue);
    if (!e) return ZBBuildingPhase::Locked;
    if (e->isBuilding) return ZBBuildingPhase::Building;
    if (e->statueLevel >= 0) return ZBBuildingPhase::Producing;
    if (e->unlock) return ZBBuildingPhase::Ready;
    if (!e->showed) return ZBBuildingPhase::Locked;
    return StatueUnlock(profile, statue).Done(now) ? ZBBuildingPhase::Ready : ZBBuildingPhase::CountingDown;
}

// Claimed here means open to cross. A barrier has no unlock flag, so Ready comes from the clock
// alone and lasts until AdvanceBarrier opens it.
ZBBuildingPhase ZBMapBuildings::BarrierPhase(ZBPlayerProfile& profile, const ScriptableBarrierData& barrier,
                                             int64_t now) {
    const ZBBarrierInMapProgress* e = BarrierEntry(profile, barrier);
    if (!e) return ZBBuildingPhase::Locked;
    if (e->isOpenToCross) return ZBBuildingPhase::Claimed;
    if (!e->showed) return ZBBuildingPhase::Locked;
    return BarrierUnlock(profile, barrier).Done(now) ? ZBBuildingPhase::Ready : ZBBuildingPhase::CountingDown;
}

// Ready means that the unlock wait is over or was marked so, and the build has not begun;
// BuildBridge accepts no other phase.
ZBBuildingPhase ZBMapBuildings::BridgePhase(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge,
                                            int64_t now) {
    const ZBBonus3DMapProgress* e = BridgeEntry(profile, bridge);
    if (!e) return ZBBuildingPhase::Locked;
    if (e->alreadyBuilt) return ZBBuildingPhase::Claimed;
    if (e->isBuilding) return ZBBuildingPhase::Building;
    if (e->unlock) return ZBBuildingPhase::Ready;
    if (!e->showed) return ZBBuildingPhase::Locked;
    return BridgeUnlock(profile, bridge).Done(now) ? ZBBuildingPhase::Ready : ZBBuildingPhase::CountingDown;
}

int32_t ZBMapBuildings::StatueStored(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now) {
    const ZBStatuesInMapProgress* e = StatueEntry(profile, statue);
    // A statue that is being built, or has no level, holds nothing to collect.
    if (!e || e->isBuilding || e->statueLevel < 0) return 0;
    return ZBStatueYield::AtLevel(statue, e->statueLevel).Stored(e->currentGold, e->lastClaimTime, now);
}

int32_t ZBMapBuildings::ChestSkipPrice(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest, int64_t now) {
    // The tutorial chest's skip is free, and the skip is also what ends its wait, because its
    // clock never makes it Ready.
    if (chest.isTutorialChest) return 0;
    return ZBMapGemPrice::WholeMinutes(chest.skipWithGemsCostPerHour, ChestUnlock(profile, chest).MillisLeft(now));
}

int32_t ZBMapBuildings::StatueUnlockSkipPrice(ZBPlayerProfile& profile, const ScriptableStatueData& statue,
                                              int64_t now) {
    return ZBMapGemPrice::WholeMinutes(statue.gemsToSkipPerHour, StatueUnlock(profile, statue).MillisLeft(now));
}

int32_t ZBMapBuildings::StatueBuildSkipPrice(ZBPlayerProfile& profile, const ScriptableStatueData& statue,
                                             int64_t now) {
    const ZBStatuesInMapProgress* e = StatueEntry(profile, statue);
    // The first level of a tutorial statue is free to finish; its later levels are charged like
    // any other.
    if (!e || (statue.statueTutorial && e->statueLevel < 0)) return 0;
    return ZBMapGemPrice::AtLeastOneMinute(statue.gemsToSkipPerHour, StatueBuild(profile, statue).MillisLeft(now));
}

// Priced with a floor of one gem, so a barrier's skip is never free while its wait runs.
int32_t ZBMapBuildings::BarrierSkipPrice(ZBPlayerProfile& profile, const ScriptableBarrierData& barrier,
                                         int64_t now) {
    return ZBMapGemPrice::AtLeastOneGem(barrier.gemsToSkipPerHour, BarrierUnlock(profile, barrier).MillisLeft(now));
}

int32_t ZBMapBuildings::BridgeFinishPrice(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge,
                                          int64_t now) {
    return ZBMapGemPrice::AtLeastOneMinute(bridge.gemsToSkipPerHour, BridgeBuild(profile, bridge).MillisLeft(now));
}

// The price of the next level in coins. -1 means there is nothing to buy, either for lack of an
// entry or because the list has ended: with three costs, a statue at level 2 looks for index 3 and
// gets -1. A price of 0 is valid, so callers must test for below 0.
int32_t ZBMapBuildings::StatueUpgradeCost(ZBPlayerProfile& profile, const ScriptableStatueData& statue) {
    const ZBStatuesInMapProgress* e = StatueEntry(profile, statue);
    if (!e) return -1;
    const size_t next = static_cast<size_t>(std::max(e->statueLevel + 1, 0));
    return next < statue.costToUpgrade.size() ? statue.costToUpgrade[next] : -1;
}

// ---- What waiting does ----

namespace {

// A statue reaching a level: its production counts from the moment the wait ended, so a
// statue finished while the game was closed has produced since.
void FinishStatueLevel(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t endedAt) {
    profile.SetStatueFinishBuilding(statue);
    // Production is dated from `endedAt`, not from the current time: at 10 gold per 60 s, a build
    // that ended ten minutes ago already has 100 gold, if the storage holds that much.
    profile.SetStatueClaimGold(statue, endedAt);
    ZBStatuesInMapProgress* e = StatueEntry(profile, statue);
    // Looked up after the setters have run, so the quests are handed the entry as it now stands.
    if (e && profile.questInventory) profile.questInventory->RegisterStatueBuilt(*e);
    ZBMapBuildings::SendStatueFullReminder(profile, statue, ZBTime::NowMillis());
}

}  // namespace

// Takes at most one step and returns true when it changed the entry. A chest whose wait is already
// over is therefore shown by one call and unlocked by the next. Claiming is not a step of time;
// that is ClaimChest's part.
bool ZBMapBuildings::AdvanceChest(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest, int64_t now) {
    const ZBChestInMapProgress* e = ChestEntry(profile, chest);
    if (!e || e->claimed) return false;
    if (!e->showed) {
        if (!Mut(chest).EvaluateCanOpenChest(profile)) return false;
        profile.SetChestWasShowed(chest);
        profile.SetChestStartUnlockTime(chest, StartOfWait(profile, chest.conditionToOpen, now));
        return true;
    }
    // Writes down what the clock has decided. From then on the chest stays Ready through its flag,
    // even if the device clock is set back.
    if (!e->unlock && ChestPhase(profile, chest, now) == ZBBuildingPhase::Ready) {
        profile.SetChestWasUnlock(chest);
        return true;
    }
    return false;
}

// One step per call: show the statue, end a running build, or grant the first level when the
// unlock wait is over. A statue that already produces has nothing to advance.
bool ZBMapBuildings::AdvanceStatue(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now) {
    ZBStatuesInMapProgress* e = StatueEntry(profile, statue);
    if (!e) return false;
    // A statue with a level or a running build is past its showing, whatever the `showed` flag
    // says.
    if (!e->showed && e->statueLevel < 0 && !e->isBuilding) {
        if (!Mut(statue).EvaluateCanOpen(profile)) return false;
        profile.SetStatueWasShowed(statue);
        profile.SetStatueStartUnlockTime(statue, StartOfWait(profile, statue.conditionToOpen, now));
        return true;
    }
    if (e->isBuilding) {
        const ZBMapCountdown build = StatueBuild(profile, statue);
        if (!build.Done(now)) return false;
        // The build's own end is passed on, so time spent with the game closed counts as
        // production; `min` keeps that moment from lying in the future.
        FinishStatueLevel(profile, statue, std::min(build.FinishMillis(), now));
        return true;
    }
    // The end of the unlock wait brings the first level at once, without a build or a price.
    if (e->statueLevel < 0) {
        const ZBMapCountdown unlock = StatueUnlock(profile, statue);
        if (!e->unlock && !unlock.Done(now)) return false;
        if (!e->unlock) profile.SetStatueWasUnlock(statue);
        // If the unlock flag was set while the wait still ran, the computed end lies ahead and is
        // cut to now. Otherwise the real end is used: a wait that ended at 4,600,000 and is
        // noticed at 5,000,000 produces from 4,600,000.
        FinishStatueLevel(profile, statue, std::min(std::max(unlock.FinishMillis(), e->startUnlockTime), now));
        return true;
    }
    return false;
}

// Shows the barrier once its condition holds, then opens it for crossing when the wait is over.
// Both steps need separate calls.
bool ZBMapBuildings::AdvanceBarrier(ZBPlayerProfile& profile, const ScriptableBarrierData& barrier, int64_t now) {
    const ZBBarrierInMapProgress* e = BarrierEntry(profile, barrier);
    if (!e || e->isOpenToCross) return false;
    if (!e->showed) {
        if (!Mut(barrier).EvaluateCanOpen(profile)) return false;
        profile.SetBarrierWasShowed(barrier);
        profile.SetBarrierStartUnlockTime(barrier, StartOfWait(profile, barrier.conditionToOpen, now));
        return true;
    }
    if (!BarrierUnlock(profile, barrier).Done(now)) return false;
    profile.SetBarrierIsOpenToCross(barrier);
    return true;
}

bool ZBMapBuildings::AdvanceBridge(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge, int64_t now) {
    const ZBBonus3DMapProgress* e = BridgeEntry(profile, bridge);
    if (!e || e->alreadyBuilt) return false;
    if (!e->showed) {
        if (!CanOpenBridge(profile, bridge)) return false;
        profile.SetBonus3DWasShowed(bridge);
        profile.SetBonus3DStartUnlockTime(bridge, StartOfWait(profile, bridge.conditionToOpen, now));
        return true;
    }
    // The end of the unlock wait builds the bridge at once; a paid build ends by its own wait.
    const bool done = e->isBuilding ? BridgeBuild(profile, bridge).Done(now)
                                    : e->unlock || BridgeUnlock(profile, bridge).Done(now);
    if (!done) return false;
    // A bridge that is finished straight from its unlock wait has not had this flag set yet.
    if (!e->unlock) profile.SetBonus3DWasUnlock(bridge);
    profile.SetBonus3DFinishBuildBridge(bridge);
    return true;
}

// ---- Payments ----

Outcome ZBMapBuildings::SpendGems(int32_t price, const std::string& contextId) {
    Outcome out;
    // A free step counts as paid: no transaction is opened and the caller goes on with `paid`
    // unchanged.
    if (price <= 0) return out;
    ZBTransaction::Init(ZBTransaction::kUpgradeCard, contextId);
    ZBTransaction::TakeCurrency(CurrencyTypes::Gems, price);
    // Commit itself compares the price with the gems held, so no check is needed beforehand, and a
    // refusal leaves the holdings as they were.
    if (!ZBTransaction::Commit()) {
        out.refused = Refusal::NotEnough;
        return out;
    }
    out.paid = price;
    return out;
}

// Buys the rest of the wait, nothing more: the chest becomes Ready and ClaimChest still has to
// grant it. Phase and price are taken at the same `now`, so they cannot disagree about the time
// left.
Outcome ZBMapBuildings::SkipChest(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest, int64_t now) {
    if (!ChestEntry(profile, chest)) return {Refusal::NoEntry};
    if (ChestPhase(profile, chest, now) != ZBBuildingPhase::CountingDown) return {Refusal::AlreadyDone};
    Outcome out = SpendGems(ChestSkipPrice(profile, chest, now), "skip_" + chest.Id + "_with_gems");
    if (out) profile.SetChestWasUnlock(chest);
    return out;
}

Outcome ZBMapBuildings::SkipStatueUnlock(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now) {
    if (!StatueEntry(profile, statue)) return {Refusal::NoEntry};
    if (StatuePhase(profile, statue, now) != ZBBuildingPhase::CountingDown) return {Refusal::AlreadyDone};
    Outcome out = SpendGems(StatueUnlockSkipPrice(profile, statue, now), "skip_" + statue.statueId + "_with_gems");
    if (!out) return out;
    profile.SetStatueWasUnlock(statue);
    // The purchase also brings the first level, as the end of the wait would have, and production
    // starts now rather than at the planned end.
    FinishStatueLevel(profile, statue, now);
    return out;
}

// A paid skip does not end the build; it replaces what is left with the short skip length, which
// AdvanceStatue then sees through.
Outcome ZBMapBuildings::SkipStatueBuild(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now) {
    const ZBStatuesInMapProgress* e = StatueEntry(profile, statue);
    if (!e) return {Refusal::NoEntry};
    if (!e->isBuilding) return {Refusal::NotReady};
    // With a skip length of 5 s, a build that has 4 s left is refused: the purchase would make it
    // longer.
    const int64_t left = StatueBuild(profile, statue).MillisLeft(now);
    // Once skipped, or within the skip's own length, there is nothing to buy.
    if (e->wasSkipped || left <= int64_t{statue.skipBuildingTime} * 1000) return {Refusal::AlreadyDone};
    Outcome out = SpendGems(StatueBuildSkipPrice(profile, statue, now), "skip_" + statue.statueId + "_with_gems");
    if (!out) return out;
    // The build's clock restarts at `now` and is marked as skipped, which makes StatueBuild
    // measure the skip length from this moment.
    profile.SetStatueBuildingTime(statue, now, true);
    // No production while building: it starts again at the build's end.
    profile.SetStatueClaimGold(statue, now + int64_t{statue.skipBuildingTime} * 1000);
    return out;
}

Outcome ZBMapBuildings::SkipBarrier(ZBPlayerProfile& profile, const ScriptableBarrierData& barrier, int64_t now) {
    if (!BarrierEntry(profile, barrier)) return {Refusal::NoEntry};
    if (BarrierPhase(profile, barrier, now) != ZBBuildingPhase::CountingDown) return {Refusal::AlreadyDone};
    Outcome out = SpendGems(BarrierSkipPrice(profile, barrier, now), "skip_" + barrier.barrierId + "_with_gems");
    // Opens the barrier directly, without the extra step AdvanceBarrier would take.
    if (out) profile.SetBarrierIsOpenToCross(barrier);
    return out;
}

// Moves as much of the stored currency as fits below the player's maximum and leaves the rest in
// the statue.
Outcome ZBMapBuildings::CollectStatue(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now) {
    const ZBStatuesInMapProgress* e = StatueEntry(profile, statue);
    if (!e) return {Refusal::NoEntry};
    if (e->isBuilding || e->statueLevel < 0) return {Refusal::NotReady};
    const int32_t total = StatueStored(profile, statue, now);
    if (total <= 0) return {Refusal::AlreadyDone};
    const int32_t held = profile.inventory.GetCurrencyAmount(statue.currencyToUpdate);
    const int32_t max = profile.GetCurrencyMaxAmount(ZBCurrencyDefinition::FromCurrencyType(statue.currencyToUpdate));
    // Zero when the player already holds the maximum or more.
    const int32_t room = std::max(0, max - held);
    Outcome out;
    // With 80 stored, 950 held and a maximum of 1000, 50 are given and 30 are kept.
    out.given = std::min(total, room);
    out.kept = total - out.given;
    // Returns before anything is written, so the statue's clock runs on and its stored amount is
    // not lost.
    if (out.given <= 0) {
        out.refused = Refusal::AtMaximum;
        out.kept = total;
        return out;
    }
    ZBTransaction::Init(ZBTransaction::kCollectStatue, "collect_gold_from_" + statue.statueId);
    ZBTransaction::GiveCurrency(statue.currencyToUpdate, out.given);
    if (!ZBTransaction::Commit()) return {Refusal::NotEnough};
    // The grant, the kept rest and the new start of production go in one save.
    profile.SetStatueRemainingGold(statue, out.kept);
    // The clock must restart together with the kept amount: Stored adds the intervals since the
    // last claim to what was kept, and would otherwise count the same intervals twice. The
    // reminder comes after it because it reads the new claim time.
    profile.SetStatueClaimGold(statue, now);
    SendStatueFullReminder(profile, statue, now);
    return out;
}

// Pays coins for the next level and starts its build. A statue that is producing is upgraded, one
// that is merely unlocked gets its first level.
Outcome ZBMapBuildings::BuildStatue(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now) {
    const ZBStatuesInMapProgress* e = StatueEntry(profile, statue);
    if (!e) return {Refusal::NoEntry};
    if (e->isBuilding) return {Refusal::AlreadyDone};
    const ZBBuildingPhase phase = StatuePhase(profile, statue, now);
    if (phase != ZBBuildingPhase::Producing && phase != ZBBuildingPhase::Ready) return {Refusal::NotReady};
    const int32_t cost = StatueUpgradeCost(profile, statue);
    if (cost < 0) return {Refusal::AlreadyDone};
    // Checked before the collection below, so a player who cannot pay is refused with the statue's
    // contents and clock untouched.
    if (profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins) < cost) return {Refusal::NotEnough};
    // What it holds is paid out before the build stops production.
    if (phase == ZBBuildingPhase::Producing) CollectStatue(profile, statue, now);
    ZBTransaction::Init(ZBTransaction::kUpgradeCard, "build_" + statue.statueId);
    ZBTransaction::TakeCurrency(CurrencyTypes::Coins, cost);
    if (!ZBTransaction::Commit()) return {Refusal::NotEnough};
    // `false` marks an ordinary build, which runs for the full building time of its level.
    profile.SetStatueBuildingTime(statue, now, false);
    // No production while building: nothing to fill.
    if (GameNotificationsManager* m = Reminders(); m && m->FindNotification(kStatueFullReminder))
        m->CancelNotification(kStatueFullReminder);
    // Read after the start time was written, because the countdown is made from the entry.
    const ZBMapCountdown build = StatueBuild(profile, statue);
    // The claim time is set ahead to the build's end. Until then the elapsed time counts as 0, so
    // no production builds up.
    profile.SetStatueClaimGold(statue, build.FinishMillis());
    Outcome out;
    out.paid = cost;
    return out;
}

// Starts the bridge's build for coins; its end comes from AdvanceBridge or FinishBridgeWithGems.
Outcome ZBMapBuildings::BuildBridge(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge, int64_t now) {
    if (!BridgeEntry(profile, bridge)) return {Refusal::NoEntry};
    if (BridgePhase(profile, bridge, now) != ZBBuildingPhase::Ready) return {Refusal::NotReady};
    // One bridge is built at a time. This is asked before the transaction opens, so a refusal
    // costs nothing.
    if (profile.GetIsBuildingOtherBridgeBonus3DBuild(bridge)) return {Refusal::OtherBuilding};
    ZBTransaction::Init(ZBTransaction::kUpgradeCard, "build_" + bridge.bonusInMapId);
    ZBTransaction::TakeCurrency(CurrencyTypes::Coins, bridge.costToBuild);
    if (!ZBTransaction::Commit()) return {Refusal::NotEnough};
    profile.SetBonus3DBuildBridgeTime(bridge, now);
    Outcome out;
    out.paid = bridge.costToBuild;
    return out;
}

// Buys the rest of a build that has already been paid for in coins. In the unlock wait, before any
// build, it is refused as NotReady.
Outcome ZBMapBuildings::FinishBridgeWithGems(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge,
                                             int64_t now) {
    if (!BridgeEntry(profile, bridge)) return {Refusal::NoEntry};
    if (BridgePhase(profile, bridge, now) != ZBBuildingPhase::Building) return {Refusal::NotReady};
    Outcome out = SpendGems(BridgeFinishPrice(profile, bridge, now), "skip_" + bridge.bonusInMapId + "_with_gems");
    if (out) profile.SetBonus3DFinishBuildBridge(bridge);
    return out;
}

// Buys exactly the coins a price is short of: at a cost of 500 with 320 held, 180. The price
// itself is not paid here; the caller still has to take the coins.
Outcome ZBMapBuildings::PayCoinsWithGems(ZBPlayerProfile& profile, int32_t coinCost, float gemValueInGold,
                                         const std::string& buildId) {
    const int32_t missing = coinCost - profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins);
    Outcome out;
    // Enough coins are held, so no gems are taken and the result is a success.
    if (missing <= 0) return out;
    const int32_t gems = ZBSpellLevelUp::GemsForMissingCoins(missing, gemValueInGold);
    if (profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems) < gems) return {Refusal::NotEnough};
    ZBTransaction::Init(ZBTransaction::kUpgradeCard, "build_" + buildId + "_with_gems");
    // Both sides go in one transaction, so gems cannot be taken without the coins being given.
    ZBTransaction::TakeCurrency(CurrencyTypes::Gems, gems);
    ZBTransaction::GiveCurrency(CurrencyTypes::Coins, missing);
    if (!ZBTransaction::Commit()) return {Refusal::NotEnough};
    out.paid = gems;
    out.given = missing;
    return out;
}

// Marks a Ready chest as claimed, hands its contents to the callback, counts it for the quests and
// saves.
Outcome ZBMapBuildings::ClaimChest(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest, int64_t now,
                                   const ChestGrant& grantChest) {
    if (!ChestEntry(profile, chest)) return {Refusal::NoEntry};
    const ZBBuildingPhase phase = ChestPhase(profile, chest, now);
    if (phase == ZBBuildingPhase::Claimed) return {Refusal::AlreadyDone};
    if (phase != ZBBuildingPhase::Ready) return {Refusal::NotReady};
    // The chest can be Ready by its clock alone, before AdvanceChest has run, so the flag is
    // written here as well.
    profile.SetChestWasUnlock(chest);
    // Set before the grant, so a second claim made while the grant runs finds the chest Claimed
    // and is refused.
    profile.SetChestInMapClaimed(chest, true);
    if (grantChest && chest.chestReference) grantChest(*chest.chestReference);
    if (profile.questInventory) profile.questInventory->AddProgress(QuestChallenge::OpenXChestsOnMap, 1);
    profile.Save();
    return {};
}

// ---- Reminders ----

namespace {

// Null until the manager has been initialised, so callers skip reminders when there is none and
// when it is not ready yet.
GameNotificationsManager* Reminders() {
    GameNotificationsManager* m = ZBAppContext::Current().notifications.Get();
    return m && m->Initialized ? m : nullptr;
}

std::string Text(const char* entry) { return engine::loc::LocalizedString{"Map", entry}.GetLocalizedString(); }

}  // namespace

// Keeps one reminder for chests and one for barriers in step with the entries. For each kind, the
// first running wait in the profile's order sets the delay: with 30 minutes left on the first
// chest and 10 on the second, the reminder comes after 30.
void ZBMapBuildings::RefreshReminders(ZBPlayerProfile& profile, int64_t now) {
    GameNotificationsManager* m = Reminders();
    if (!m) return;
    bool chestRunning = false, chestOver = false;
    int64_t chestLeft = 0;
    for (const ZBChestInMapProgress& e : profile.chestInMapProgress) {
        const ZBChestInMapDefinition* chest = e.assignedChest.Get();
        if (!chest) continue;
        const ZBBuildingPhase phase = ChestPhase(profile, *chest, now);
        // A tutorial chest waits for its skip: nothing to remind of.
        if (phase == ZBBuildingPhase::CountingDown && !chest->isTutorialChest && !chestRunning) {
            chestRunning = true;
            chestLeft = ChestUnlock(profile, *chest).MillisLeft(now);
        }
        // Remembered across all chests: the reminder may be cancelled only when one is ready and
        // none is still counting.
        chestOver = chestOver || phase == ZBBuildingPhase::Ready;
    }
    // A reminder that already exists is left alone, so repeated calls neither send it twice nor
    // move it.
    if (chestRunning && !m->FindNotification(kChestReadyReminder))
        m->SendNotification(Text("CHEST_READY_TITLE"), Text("CHEST_READY_BODY"), std::nullopt, false,
                            "free_Chest_Channel", "icon_chest_small", "icon_chest", kChestReadyReminder, -1, chestLeft);
    else if (!chestRunning && chestOver && m->FindNotification(kChestReadyReminder))
        m->CancelNotification(kChestReadyReminder);

    bool barrierRunning = false, barrierOpen = false;
    int64_t barrierLeft = 0;
    for (const ZBBarrierInMapProgress& e : profile.barrierInMapProgress) {
        const ScriptableBarrierData* barrier = e.assignedBarrier.Get();
        if (!barrier) continue;
        const ZBBuildingPhase phase = BarrierPhase(profile, *barrier, now);
        if (phase == ZBBuildingPhase::CountingDown && !barrierRunning) {
            barrierRunning = true;
            barrierLeft = BarrierUnlock(profile, *barrier).MillisLeft(now);
        }
        // For barriers the cancelling waits for Claimed, so one that is over but not yet opened
        // keeps its reminder.
        barrierOpen = barrierOpen || phase == ZBBuildingPhase::Claimed;
    }
    if (barrierRunning && !m->FindNotification(kBridgeBuiltReminder))
        m->SendNotification(Text("BRIDGE_BUILT_TITLE"), Text("BRIDGE_BUILT_BODY"), std::nullopt, false,
                            "building_Channel", "icon_bridge_complete_build_small", "icon_bridge_complete_build",
                            kBridgeBuiltReminder, -1, barrierLeft);
    else if (!barrierRunning && barrierOpen && m->FindNotification(kBridgeBuiltReminder))
        m->CancelNotification(kBridgeBuiltReminder);
}

// Replaces the statue reminder with one for this statue. All statues share one id, so the latest
// call decides which of them is announced.
void ZBMapBuildings::SendStatueFullReminder(ZBPlayerProfile& profile, const ScriptableStatueData& statue,
                                            int64_t now) {
    GameNotificationsManager* m = Reminders();
    const ZBStatuesInMapProgress* e = StatueEntry(profile, statue);
    if (!m || !e) return;
    // -1 when no reminder existed; otherwise the new one takes over the old one's index.
    int index = -1;
    if (m->FindNotification(kStatueFullReminder)) {
        index = m->GetNotificationIndexByID(kStatueFullReminder);
        m->CancelNotification(kStatueFullReminder);
    }
    // Tested after the cancelling, so a statue that does not produce is left without an outdated
    // reminder.
    if (e->isBuilding || e->statueLevel < 0) return;
    const int64_t delay = ZBStatueYield::AtLevel(statue, e->statueLevel).MillisToFull(e->lastClaimTime, now);
    // The storage is already full, or nothing is produced, so there is no later moment to
    // announce.
    if (delay <= 0) return;
    m->SendNotification(Text("STATUE_FULL_TITLE"), Text("STATUE_FULL_BODY"), std::nullopt, false, "building_Channel",
                        "icon_statue_complete_build_small", "icon_statue_complete_build", kStatueFullReminder, index,
                        delay);
}

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/CurrencyTypes.h"
#include "profile/ProfileFwd.h"

class ZBStorePurchaseDefinition;
struct ZBStatuesInMapProgress;

// The world map's buildings on the device clock. Every wait is a saved start in Unix ms and a
// length; nothing advances by frame time, so a wait goes on while the game is closed and reads
// the same after a restart.

// A wait read against the clock. A clock set before the start reads as the whole wait still to
// go, and a clock past the end as none: the left time stays in [0, length].
struct ZBMapCountdown {
    int64_t startMillis = 0;
    int32_t lengthSeconds = 0;

    int64_t FinishMillis() const { return startMillis + int64_t{lengthSeconds} * 1000; }
    int64_t MillisLeft(int64_t now) const;
    // Whole seconds, truncated.
    int64_t SecondsLeft(int64_t now) const { return MillisLeft(now) / 1000; }
    bool Done(int64_t now) const { return MillisLeft(now) == 0; }
    // 0 at the start, 1 at the end.
    float Fill(int64_t now) const;
};

// What the player meets on a building: each kind uses the phases it has.
enum class ZBBuildingPhase : int32_t {
    Locked = 0,      // its open condition does not hold yet
    CountingDown,    // shown, its unlock wait runs
    Ready,           // the wait is over (by time or gems): to claim, to build, or open
    Building,        // a statue's level or a bridge under construction
    Producing,       // a built statue
    Claimed,         // a chest taken, a barrier open, a bridge built
};

// Gem prices of waiting: ceil(gems per hour / 60 x minutes). The kinds differ in how they round
// the last minute.
namespace ZBMapGemPrice {
// Whole minutes left, no floor: the last minute is free (chests, a statue's unlock).
int32_t WholeMinutes(int32_t gemsPerHour, int64_t millisLeft);
// Under a minute counts as one (statue and bridge builds).
int32_t AtLeastOneMinute(int32_t gemsPerHour, int64_t millisLeft);
// Whole minutes, but never below one gem (barriers).
int32_t AtLeastOneGem(int32_t gemsPerHour, int64_t millisLeft);
}  // namespace ZBMapGemPrice

// How many of a barrier's planks its wait has revealed: plank k (from 0) shows once k + 1
// n-ths of the wait have passed, the last at its end.
int32_t ZBBarrierPlanksDue(const ZBMapCountdown& wait, int32_t planks, int64_t now);

// A built statue's production at one level.
struct ZBStatueYield {
    int32_t storage = 0;       // most it holds
    int32_t perInterval = 0;   // given each interval
    float intervalSeconds = 1.0f;

    static ZBStatueYield AtLevel(const ScriptableStatueData& statue, int32_t level);
    // What the statue holds: the overflow kept from a capped collection plus every whole
    // interval since the last collection, up to the storage. A clock set back produces nothing.
    int32_t Stored(int32_t kept, int64_t lastClaimMillis, int64_t now) const;
    // Fill of the running interval, 0..1.
    float IntervalFill(int64_t lastClaimMillis, int64_t now) const;
    // Milliseconds until the storage is full; 0 when it is full already.
    int64_t MillisToFull(int64_t lastClaimMillis, int64_t now) const;
};

// The profile side of the buildings: phases read from the saved entries, and every payment or
// collection as one transaction whose state change lands in the same save. Each action checks
// its own precondition, so a second tap, or a panel drawn from before a reload, pays nothing.
class ZBMapBuildings {
public:
    enum class Refusal { None, NoEntry, NotReady, AlreadyDone, NotEnough, AtMaximum, OtherBuilding };

    struct Outcome {
        Refusal refused = Refusal::None;
        int32_t paid = 0;     // gems or coins taken
        int32_t given = 0;    // currency given
        int32_t kept = 0;     // a statue's overflow left in it
        explicit operator bool() const { return refused == Refusal::None; }
    };

    // ---- Phases, read only ----
    static ZBBuildingPhase ChestPhase(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest, int64_t now);
    static ZBBuildingPhase StatuePhase(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);
    static ZBBuildingPhase BarrierPhase(ZBPlayerProfile& profile, const ScriptableBarrierData& barrier, int64_t now);
    static ZBBuildingPhase BridgePhase(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge, int64_t now);

    static ZBMapCountdown ChestUnlock(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest);
    static ZBMapCountdown StatueUnlock(ZBPlayerProfile& profile, const ScriptableStatueData& statue);
    // The running build: after a gem skip its length is the statue's skipBuildingTime.
    static ZBMapCountdown StatueBuild(ZBPlayerProfile& profile, const ScriptableStatueData& statue);
    static ZBMapCountdown BarrierUnlock(ZBPlayerProfile& profile, const ScriptableBarrierData& barrier);
    static ZBMapCountdown BridgeUnlock(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge);
    static ZBMapCountdown BridgeBuild(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge);
    // What a producing statue holds now (0 for any other phase).
    static int32_t StatueStored(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);

    // Gem prices as the panels quote them.
    static int32_t ChestSkipPrice(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest, int64_t now);
    static int32_t StatueUnlockSkipPrice(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);
    static int32_t StatueBuildSkipPrice(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);
    static int32_t BarrierSkipPrice(ZBPlayerProfile& profile, const ScriptableBarrierData& barrier, int64_t now);
    static int32_t BridgeFinishPrice(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge, int64_t now);
    // Next level's coin price of a statue, or -1 past its last level.
    static int32_t StatueUpgradeCost(ZBPlayerProfile& profile, const ScriptableStatueData& statue);

    // ---- Clock-driven steps: what waiting alone does, called by the map every frame ----
    // Each writes the end of a wait that is over into the profile (with a save), once.
    // True when it changed something.
    static bool AdvanceChest(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest, int64_t now);
    static bool AdvanceStatue(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);
    static bool AdvanceBarrier(ZBPlayerProfile& profile, const ScriptableBarrierData& barrier, int64_t now);
    static bool AdvanceBridge(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge, int64_t now);

    // ---- Payments and collections ----
    static Outcome SkipChest(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest, int64_t now);
    static Outcome SkipStatueUnlock(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);
    // Leaves skipBuildingTime seconds of the build, as a skip does.
    static Outcome SkipStatueBuild(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);
    static Outcome SkipBarrier(ZBPlayerProfile& profile, const ScriptableBarrierData& barrier, int64_t now);
    // Pays the statue's next level in coins (its stored currency is collected first) and
    // starts its build.
    static Outcome BuildStatue(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);
    // Gives what the statue holds, up to the currency's maximum; the rest stays in it.
    static Outcome CollectStatue(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);
    // Pays the bridge in coins and starts its construction; one bridge builds at a time.
    static Outcome BuildBridge(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge, int64_t now);
    // Finishes the bridge under construction with gems.
    static Outcome FinishBridgeWithGems(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge,
                                        int64_t now);
    // The coin price of a build, with the missing coins bought for gems inside the same
    // transaction (floor of missing / the store's gold per gem).
    static Outcome PayCoinsWithGems(ZBPlayerProfile& profile, int32_t coinCost, float gemValueInGold,
                                    const std::string& buildId);

    // Claims a ready chest: marks it claimed and grants its store chest through grantChest, in
    // this one call, so one save holds both.
    using ChestGrant = std::function<void(const ZBStorePurchaseDefinition& chest)>;
    static Outcome ClaimChest(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest, int64_t now,
                              const ChestGrant& grantChest);

    // ---- Reminders (local notifications of the running game; none without its manager) ----
    static constexpr int32_t kStatueFullReminder = 2;
    static constexpr int32_t kChestReadyReminder = 8;
    static constexpr int32_t kBridgeBuiltReminder = 11;
    // A chest's and a barrier's wait: scheduled at its end while it runs, withdrawn once over.
    static void RefreshReminders(ZBPlayerProfile& profile, int64_t now);
    // When the statue's store will be full, sent again from what it holds now.
    static void SendStatueFullReminder(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);

private:
    static Outcome SpendGems(int32_t price, const std::string& contextId);
};

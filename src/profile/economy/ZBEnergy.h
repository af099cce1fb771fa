#pragma once

#include <cstdint>
#include <string_view>

#include "profile/ProfileFwd.h"
#include "profile/economy/RealLifeTimeManager.h"

// The player's energy: a level chosen on the map costs some, the device clock gives one unit
// back each refill period up to the maximum, and the energy window sells a full refill. Every
// change is one transaction on the current profile, so a refused save loses or doubles nothing.
class ZBEnergy {
public:
    // One unit per period (the Energy definition's refillTime when set, in seconds).
    static constexpr int64_t kDefaultRefillMillis = RealLifeTimeManager::energyRewardMillis;
    static constexpr std::string_view kStartRoundContext = "start_round";
    static constexpr std::string_view kRefillByTimeId = "refill_energy_by_time";
    static constexpr std::string_view kRefillByGemsId = "refill_energy";
    static constexpr std::string_view kRefillByBoonId = "refill_energy_by_video";

    static int32_t Held(const ZBPlayerProfile& profile);
    static int32_t Max(ZBPlayerProfile& profile);
    static int64_t RefillMillis(ZBPlayerProfile& profile);

    // Gives what the clock has earned since the profile's last energy stamp and moves the stamp
    // on by whole periods. A profile whose clock never ran starts full. While full, or while a
    // scripted event locks the timer, the stamp follows now. A clock set back before the stamp
    // gives nothing and leaves the stamp, so setting it forward again gives nothing either.
    // Returns the units given.
    static int32_t RefillByTime(int64_t nowMillis);
    // Milliseconds until the clock gives the next unit; 0 when full.
    static int64_t MillisToNext(int64_t nowMillis);

    // Without a player, or in an economy that has no energy, there is nothing to pay: true.
    static bool CanPay(int32_t cost);
    // Takes the cost of a level's visit; false, with nothing taken, when it is not covered.
    static bool TakeForLevelStart(int32_t cost, std::string_view levelId, int64_t nowMillis);

    // The gem price of a full refill: the maximum over the energy one gem buys, rounded down,
    // at least 1.
    static int32_t RefillGemCost(int32_t maxEnergy, float gemValueInEnergy);

    enum class Refusal { None, Full, NotEnoughGems, NoBoon, NoProfile };
    // Fills energy to the maximum for gems, or for one energy-refill boon. A full bar is not
    // sold again.
    static Refusal BuyRefillWithGems(int32_t gemCost, int64_t nowMillis);
    static Refusal RefillWithBoon(int64_t nowMillis);
};

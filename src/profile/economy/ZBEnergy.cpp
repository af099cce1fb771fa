/*
 * Keeps the player's energy on a clock: RefillByTime turns elapsed time into units, and
 * TakeForLevelStart, BuyRefillWithGems and RefillWithBoon call it first so that they decide on an
 * up-to-date amount. The state they share is the stamp inventory.lastEnergyMillis, on the same
 * millisecond clock as nowMillis. Energy moves through ZBTransaction in the order Init, then takes
 * and gives, then Commit. The gem and boon refills also restart the clock.
 */
#include "profile/economy/ZBEnergy.h"

#include <algorithm>
#include <cmath>

#include "core/BoonsType.h"
#include "core/CurrencyTypes.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/RealLifeTimeManager.h"
#include "profile/economy/ZBTransaction.h"

namespace {

// Applies one transaction with the stamp it would leave; a refused commit puts the stamp back.
bool CommitWithStamp(ZBPlayerProfile& profile, int64_t stamp) {
    // A reference, so the new stamp is already in the profile when Commit runs and goes with the
    // energy it belongs to.
    int64_t& saved = profile.inventory.lastEnergyMillis;
    const int64_t before = saved;
    saved = stamp;
    if (ZBTransaction::Commit()) return true;
    saved = before;
    return false;
}

}  // namespace

int32_t ZBEnergy::Held(const ZBPlayerProfile& profile) {
    return profile.inventory.GetCurrencyAmount(CurrencyTypes::Energy);
}

// 0 means there is no energy definition, which CanPay and TakeForLevelStart treat as nothing to
// pay.
int32_t ZBEnergy::Max(ZBPlayerProfile& profile) {
    const ZBItem item = profile.inventory.GetCurrency(CurrencyTypes::Energy);
    return item.itemDefinition ? profile.GetCurrencyMaxAmount(item.itemDefinition.Get()) : 0;
}

int64_t ZBEnergy::RefillMillis(ZBPlayerProfile& profile) {
    const ZBItem item = profile.inventory.GetCurrency(CurrencyTypes::Energy);
    const float seconds = item.itemDefinition ? profile.GetCurrencyRefillTime(item.itemDefinition.Get()) : 0.0f;
    // A time under one second, zero or NaN falls back to the default, so a set time never gives
    // RefillByTime a divisor under 1000. 1.5 seconds becomes 1500.
    return seconds >= 1.0f ? static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1000.0))
                           : kDefaultRefillMillis;
}

int32_t ZBEnergy::RefillByTime(int64_t nowMillis) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return 0;
    int64_t& stamp = profile->inventory.lastEnergyMillis;
    const int32_t max = Max(*profile);
    const int32_t held = Held(*profile);
    if (held >= max || RealLifeTimeManager::IsCurrencyLock(CurrencyTypes::Energy)) {
        // Never back: a clock set back and forward again must not count the same time twice.
        stamp = std::max(stamp, nowMillis);
        return 0;
    }
    int32_t give = 0;
    // Stays at now when this refill fills the bar; only a bar that is still short keeps the
    // remainder of a period.
    int64_t next = nowMillis;
    if (stamp <= 0) {
        give = max - held;  // a player from before energy ran on the clock
    } else {
        if (nowMillis <= stamp) return 0;
        const int64_t period = RefillMillis(*profile);
        // Only whole periods pay. With a period of 300000 and 700000 gone, periods is 2 and the
        // stamp moves on by 600000, so the 100000 left over counts towards the third unit.
        const int64_t periods = (nowMillis - stamp) / period;
        if (periods == 0) return 0;
        // Cut to the free room while still 64 bits wide, since a long absence could give more
        // periods than int32 holds.
        give = static_cast<int32_t>(std::min<int64_t>(periods, max - held));
        if (held + give < max) next = stamp + periods * period;
    }
    ZBTransaction::Init(ZBTransaction::kRefillEnergy, kRefillByTimeId);
    ZBTransaction::GiveCurrency(CurrencyTypes::Energy, give);
    return CommitWithStamp(*profile, next) ? give : 0;
}

int64_t ZBEnergy::MillisToNext(int64_t nowMillis) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    // A stamp of 0 or less means the clock has not run yet, so there is no moment to count from.
    if (!profile || Held(*profile) >= Max(*profile) || profile->inventory.lastEnergyMillis <= 0) return 0;
    // An overdue unit shows as 0 until RefillByTime gives it. With the clock set back, the wait
    // can be longer than one period.
    return std::max<int64_t>(0, profile->inventory.lastEnergyMillis + RefillMillis(*profile) - nowMillis);
}

bool ZBEnergy::CanPay(int32_t cost) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    // No player, or an economy without energy (a developer's data): nothing to pay with.
    if (cost <= 0 || !profile || Max(*profile) <= 0) return true;
    return Held(*profile) >= cost;
}

bool ZBEnergy::TakeForLevelStart(int32_t cost, std::string_view levelId, int64_t nowMillis) {
    // First, so that a bar that was full starts its clock from now.
    RefillByTime(nowMillis);
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (cost <= 0 || !profile || Max(*profile) <= 0) return true;
    // Units given by the refill above stay given even when the level is refused.
    if (!CanPay(cost)) return false;
    ZBTransaction::Init(kStartRoundContext, levelId);
    ZBTransaction::TakeCurrency(CurrencyTypes::Energy, cost);
    // Commits without touching the stamp, so time already earned towards the next unit survives
    // the payment.
    return ZBTransaction::Commit();
}

int32_t ZBEnergy::RefillGemCost(int32_t maxEnergy, float gemValueInEnergy) {
    // Written as a negation so that NaN is caught along with 0 and negative values; the price is
    // then one gem per unit.
    if (!(gemValueInEnergy > 0.0f)) return std::max(1, maxEnergy);
    // 100 energy at 30 per gem is 3.33, so 3 gems; 10 at 30 floors to 0 and the clamp below makes
    // it 1.
    const auto gems = static_cast<int64_t>(std::floor(static_cast<double>(maxEnergy) / gemValueInEnergy));
    return static_cast<int32_t>(std::clamp<int64_t>(gems, 1, INT32_MAX));
}

ZBEnergy::Refusal ZBEnergy::BuyRefillWithGems(int32_t gemCost, int64_t nowMillis) {
    RefillByTime(nowMillis);
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return Refusal::NoProfile;
    // Measured after the timed refill, so only what is still missing is given, while gemCost is
    // charged as passed in.
    const int32_t missing = Max(*profile) - Held(*profile);
    if (missing <= 0) return Refusal::Full;
    if (profile->inventory.GetCurrencyAmount(CurrencyTypes::Gems) < gemCost) return Refusal::NotEnoughGems;
    ZBTransaction::Init(ZBTransaction::kRefillEnergy, kRefillByGemsId);
    ZBTransaction::TakeCurrency(CurrencyTypes::Gems, gemCost);
    ZBTransaction::GiveCurrency(CurrencyTypes::Energy, missing);
    // The stamp becomes now because the bar is full from this moment. A refused commit also
    // answers NotEnoughGems.
    return CommitWithStamp(*profile, nowMillis) ? Refusal::None : Refusal::NotEnoughGems;
}

ZBEnergy::Refusal ZBEnergy::RefillWithBoon(int64_t nowMillis) {
    RefillByTime(nowMillis);
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return Refusal::NoProfile;
    const int32_t missing = Max(*profile) - Held(*profile);
    if (missing <= 0) return Refusal::Full;
    if (profile->inventory.GetBoons(BoonsType::EnergyRefill) < 1) return Refusal::NoBoon;
    ZBTransaction::Init(ZBTransaction::kRefillEnergy, kRefillByBoonId);
    ZBTransaction::TakeBoon(BoonsType::EnergyRefill, 1);
    ZBTransaction::GiveCurrency(CurrencyTypes::Energy, missing);
    // Restarts the clock as the gem refill does; a refused commit answers NoBoon.
    return CommitWithStamp(*profile, nowMillis) ? Refusal::None : Refusal::NoBoon;
}

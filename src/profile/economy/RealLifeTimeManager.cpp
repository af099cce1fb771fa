/*
 * Keeps one shared array of currency locks, created unlocked on first use by either the setter or
 * the getter, and measures elapsed time from the current clock.
 */
#include "profile/economy/RealLifeTimeManager.h"

#include <string>

#include "engine/core/Log.h"

namespace {

bool InRange(CurrencyTypes type) {
    const auto slot = static_cast<int32_t>(type);
    if (slot >= 0 && slot < RealLifeTimeManager::kCurrencyLockSlots) return true;
    engine::Log::Error("RealLifeTimeManager: no currency lock for kind " + std::to_string(slot));
    return false;
}

}  // namespace

// Also clears locks already set when called again.
void RealLifeTimeManager::InitializeCurrencyLocks() { currencyTimersLock.emplace().fill(false); }

void RealLifeTimeManager::SetCurrencyLock(CurrencyTypes type, bool lockState) {
    if (!currencyTimersLock) InitializeCurrencyLocks();
    if (InRange(type)) (*currencyTimersLock)[static_cast<size_t>(type)] = lockState;
}

bool RealLifeTimeManager::IsCurrencyLock(CurrencyTypes type) {
    if (!currencyTimersLock) InitializeCurrencyLocks();
    // The range test must come first, as it guards the index.
    return InRange(type) && (*currencyTimersLock)[static_cast<size_t>(type)];
}

// Dividing as double keeps the fraction: 1500 ms gives 1.5. A later previousTime gives a negative
// result.
float RealLifeTimeManager::GetRealTimeSince(ZBDateTimeOffset previousTime) {
    return static_cast<float>(static_cast<double>(ZBTime::Now().unixMillis - previousTime.unixMillis) / 1000.0);
}

#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/ZBTime.h"
#include "core/CurrencyTypes.h"

// The process-wide real-time facility: energy constants, the per-currency locks scripted
// events set (not saved), and a measure of seconds since a time. The energy clock itself is
// ZBEnergy, which refills one unit per energyRewardMillis unless the Energy lock is set.
class RealLifeTimeManager {
public:
    static constexpr int32_t energyRewardSeconds = 600;
    static constexpr int32_t energyRewardMillis = 600000;
    static constexpr int kCurrencyLockSlots = static_cast<int>(CurrencyTypes::COUNT);

    static inline bool sendedMaxEnergyNotification = false;

    static void InitializeCurrencyLocks();
    // A kind outside 0..8 is logged and ignored (reads as unlocked).
    static void SetCurrencyLock(CurrencyTypes type, bool lockState);
    static bool IsCurrencyLock(CurrencyTypes type);
    // Nothing runs on it yet; the scripted-event system calls it every frame.
    static void TickPlayerTimers() {}
    static float GetRealTimeSince(ZBDateTimeOffset previousTime);

private:
    static inline std::optional<std::array<bool, kCurrencyLockSlots>> currencyTimersLock;
};

/*
 * Checks that a wait is measured from a stored start instant against the device clock, and that
 * currency locks are held per kind. The fixture pins the clock to a fixed millisecond, so elapsed
 * and remaining time come out as exact numbers. A test that needs time to pass pins the clock
 * again and reads the same timers. The lock test runs without the fixture and starts by resetting
 * the shared locks.
 */
#include "profile/economy/RealLifeTimerClient.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/ZBTime.h"
#include "engine/core/Log.h"
#include "profile/economy/RealLifeTimeManager.h"

namespace real_life_timer_test {

constexpr int64_t kNow = 1'800'000'000'000;  // Unix ms, well past 32 bits

class RealLifeTimer : public ::testing::Test {
protected:
    void SetUp() override { ZBTime::PinClock(kNow, 60); }
    // The clock is shared by the whole process, so a pin left in place would carry over into later
    // tests.
    void TearDown() override { ZBTime::UseDeviceClock(); }
};

TEST_F(RealLifeTimer, MeasuresElapsedAndLeftFromTheStoredStart) {
    struct Case {
        const char* what;
        int64_t startedMsAgo;
        float limit;
        float elapsedSeconds;
        int64_t leftMs;
    };
    // Time left is the limit minus the elapsed time and is not clamped: "overdue" gives 60,000 -
    // 90,000 = -30,000 ms. A start 5 s ahead gives 1,000 + 5,000 = 6,000 ms, more than the limit
    // itself.
    const Case cases[] = {
        {"running", 10'000, 60.0f, 10.0f, 50'000},
        {"overdue", 90'000, 60.0f, 90.0f, -30'000},
        {"just started", 0, 3600.0f, 0.0f, 3'600'000},
        // 40 days: more milliseconds than a 32-bit count holds.
        {"long wait", 0, 40.0f * 86400.0f, 0.0f, int64_t{40} * 86'400'000},
        {"started in the future", -5'000, 1.0f, -5.0f, 6'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RealLifeTimerClient timer;
        // The start was saved under another offset: only the instant counts.
        timer.SetTimer({kNow - c.startedMsAgo, -300}, c.limit);
        EXPECT_FLOAT_EQ(timer.GetTimePassedInSeconds(), c.elapsedSeconds);
        EXPECT_EQ(timer.GetTimeLeft().count(), c.leftMs);
    }
}

TEST_F(RealLifeTimer, MovingTheDeviceClockForwardShortensEveryWaitAlike) {
    RealLifeTimerClient a, b;
    a.SetTimer({kNow, 0}, 600.0f);
    b.SetTimer({kNow - 100'000, 0}, 3600.0f);
    const int64_t aLeft = a.GetTimeLeft().count();
    const int64_t bLeft = b.GetTimeLeft().count();

    // Two hours are 7,200,000 ms, so both waits go negative: a from 600,000 to -6,600,000 and b
    // from 3,500,000 to -3,700,000.
    ZBTime::PinClock(kNow + int64_t{2} * 3'600'000, 60);
    EXPECT_EQ(a.GetTimeLeft().count(), aLeft - 7'200'000);
    EXPECT_EQ(b.GetTimeLeft().count(), bLeft - 7'200'000);
    EXPECT_EQ(a.timePassed.count(), 7'200'000);  // refreshed by the read
}

TEST_F(RealLifeTimer, SecondsSinceATime) {
    EXPECT_FLOAT_EQ(RealLifeTimeManager::GetRealTimeSince({kNow - 1500, 0}), 1.5f);
    EXPECT_FLOAT_EQ(RealLifeTimeManager::GetRealTimeSince({kNow + 2000, 120}), -2.0f);
}

TEST(RealLifeTimeManager, CurrencyLocksStartOpenAndHoldPerKind) {
    RealLifeTimeManager::InitializeCurrencyLocks();
    for (int kind = 0; kind < RealLifeTimeManager::kCurrencyLockSlots; ++kind)
        EXPECT_FALSE(RealLifeTimeManager::IsCurrencyLock(static_cast<CurrencyTypes>(kind))) << kind;

    RealLifeTimeManager::SetCurrencyLock(CurrencyTypes::Energy, true);
    EXPECT_TRUE(RealLifeTimeManager::IsCurrencyLock(CurrencyTypes::Favor));  // the same kind
    EXPECT_FALSE(RealLifeTimeManager::IsCurrencyLock(CurrencyTypes::Coins));
    RealLifeTimeManager::SetCurrencyLock(CurrencyTypes::Energy, false);
    EXPECT_FALSE(RealLifeTimeManager::IsCurrencyLock(CurrencyTypes::Energy));

    engine::LogCapture log;
    RealLifeTimeManager::SetCurrencyLock(CurrencyTypes::COUNT, true);
    EXPECT_FALSE(RealLifeTimeManager::IsCurrencyLock(CurrencyTypes::COUNT));
    // The refused set and the read after it make up the two errors, and the refused kind reads as
    // unlocked.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no currency lock for kind 9"), 2);
}

}  // namespace

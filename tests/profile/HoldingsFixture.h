#pragma once
// A player of our own on the holdings fixture data: Coins (max 1000, the "coin_purse" card adds
// 500 a level), Gems (500), Energy (30), Stars; four boon kinds; the spells Bomber and Bridger.
// The profile is current for the test's length, and the clock is pinned.
#include <gtest/gtest.h>

#include <string>

#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBTransaction.h"

namespace zbtest {

class HoldingsTest : public ::testing::Test {
protected:
    static constexpr int64_t kStartMillis = 1'700'000'000'000;

    void SetUp() override {
        previousRoot_ = engine::Resources::DataRoot();
        engine::Resources::SetDataRoot(std::string(ZB_FIXTURES_DIR) + "/holdings");
        engine::Resources::ClearCache();
        ZBTime::PinClock(kStartMillis, 0);
        ZBTransaction::Reset();
        profile.inventory.Validate();
    }
    void TearDown() override {
        ZBTransaction::Reset();
        ZBTime::UseDeviceClock();
        engine::Resources::ClearCache();
        engine::Resources::SetDataRoot(previousRoot_);
    }

    // The card's entry at that level (below 0: held but not owned for the stat lookups).
    ZBUpgradeProgress& OwnCard(const char* id, int level, int shards = 0) {
        ZBUpgradeProgress& entry = profile.upgrades.emplace_back();
        entry.upgradeData = ZBUpgradeData::FromId(id);
        entry.name = id;
        entry.currentLevel = level;
        entry.shards = shards;
        return entry;
    }

    ZBPlayerProfile profile;
    ZBPlayerProfile::ScopedCurrent current{profile};

private:
    std::string previousRoot_;
};

}  // namespace zbtest

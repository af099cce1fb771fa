#pragma once

#include <cstdint>
#include <string>

#include "core/ZBTime.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBTransaction.h"
#include "support/EngineFixture.h"

namespace zbtest {

// The buildings' fixture data (tests/fixtures/buildings) and a player holding every building
// list, as the current profile, on a clock pinned at kNow.
class MapBuildingsFixture : public EngineFixture {
public:
    static constexpr int64_t kNow = 1'800'000'000'000;

protected:
    MapBuildingsFixture() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/buildings") {}
    void SetUp() override {
        EngineFixture::SetUp();
        ZBTime::PinClock(kNow, 0);
        ZBTransaction::Reset();
        profile.inventory.Validate();
        profile.EnsureChestInMapProgressExistance();
        profile.EnsureStatueInMapProgressExistance();
        profile.EnsureBonus3DInMapProgressExistance();
        profile.EnsureBarrierInMapProgressExistance();
    }
    void TearDown() override {
        ZBTransaction::Reset();
        ZBTime::UseDeviceClock();
        EngineFixture::TearDown();
    }

    ZBPlayerProfile profile;
    ZBPlayerProfile::ScopedCurrent current{profile};
};

}  // namespace zbtest

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/ZBTime.h"
#include "engine/services/LocalBackend.h"
#include "engine/services/Services.h"
#include "profile/ZBGameAccountsManager.h"
#include "support/LevelFixture.h"

namespace zbtest {

// A level fixture whose game starts on a player stored in a local backend of its own, on a
// clock pinned at the player's energy stamp, so nothing refills while the test runs.
class StoredPlayerFixture : public LevelFixture {
protected:
    static constexpr int64_t kNow = 1'700'000'000'000;

    void SetUp() override {
        LevelFixture::SetUp();
        ZBTime::PinClock(kNow, 0);
        store_ = (std::filesystem::path(testing::TempDir()) /
                  ("zb_stored_player_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name())))
                     .string();
        std::filesystem::remove_all(store_);
    }
    void TearDown() override {
        LevelFixture::TearDown();
        engine::Services::Reset();
        ZBTime::UseDeviceClock();
        std::filesystem::remove_all(store_);
    }

    // The player holds this energy and these gems; inventoryExtra adds fields to its inventory
    // ("\"boonsInInventory\": [3, 0, 0, 0], " for instance).
    void StorePlayer(int energy, int gems, const std::string& inventoryExtra = {}) {
        std::filesystem::remove_all(store_);
        {
            engine::LocalBackend earlier(store_);
            earlier.LoginWithAndroidDeviceID({ZBGameAccountsManager::DeviceId(), "test", true}, {});
            const std::string profile = "{\"inventory\": {" + inventoryExtra +
                                        "\"currencies\": [{\"type\": \"Energy\", \"amount\": " + std::to_string(energy) +
                                        "}, {\"type\": \"Gems\", \"amount\": " + std::to_string(gems) +
                                        "}], \"lastEnergyMillis\": " + std::to_string(kNow) + "}}";
            earlier.UpdateUserData({{{"profile", profile}}}, {});
            earlier.Poll();
        }
        engine::BackendSettings backend;
        backend.storeDir = store_;
        engine::Services::Configure(backend);
    }

    std::string store_;
};

}  // namespace zbtest

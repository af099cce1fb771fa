/*
 * Checks logins and per-player data of Backend, whose calls are all static and share one state.
 * The fixture therefore resets that state before and after each test, so no player or value leaks
 * into the next one. Each test takes a player id from Login and passes it to the calls that read
 * and write data.
 */
#include "engine/services/Backend.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using Status = Backend::Status;

class BackendTest : public ::testing::Test {
protected:
    void SetUp() override { Backend::Reset(); }
    void TearDown() override { Backend::Reset(); }
};

TEST_F(BackendTest, ADeviceKeepsItsPlayerAndEachPlayerItsData) {
    const Backend::LoginResult first = Backend::Login("device-a");
    ASSERT_EQ(first.status, Status::Ok);
    EXPECT_EQ(Backend::Login("device-a").playerId, first.playerId);
    const Backend::LoginResult other = Backend::Login("device-b");
    ASSERT_EQ(other.status, Status::Ok);
    EXPECT_NE(other.playerId, first.playerId);
    EXPECT_EQ(Backend::Login("").status, Status::InvalidArgument);

    std::string value = "untouched";
    EXPECT_EQ(Backend::GetUserData(first.playerId, "profile", value), Status::Missing);
    // A read that finds nothing must leave the caller's string as it was.
    EXPECT_EQ(value, "untouched");
    EXPECT_EQ(Backend::SetUserData(first.playerId, "profile", "{}"), Status::Ok);
    EXPECT_EQ(Backend::GetUserData(first.playerId, "profile", value), Status::Ok);
    EXPECT_EQ(value, "{}");
    EXPECT_EQ(Backend::GetUserData(other.playerId, "profile", value), Status::Missing);
    EXPECT_EQ(Backend::SetUserData("nobody", "profile", "{}"), Status::UnknownPlayer);
}

TEST_F(BackendTest, OfflineEveryCallFailsAndNothingChanges) {
    const std::string player = Backend::Login("device-a").playerId;
    ASSERT_EQ(Backend::SetUserData(player, "profile", "old"), Status::Ok);

    Backend::SetOffline(true);
    EXPECT_EQ(Backend::Login("device-a").status, Status::Offline);
    // A failed login must not hand out an id, even for a device that has logged in before.
    EXPECT_TRUE(Backend::Login("device-a").playerId.empty());
    EXPECT_EQ(Backend::SetUserData(player, "profile", "new"), Status::Offline);
    std::string value;
    EXPECT_EQ(Backend::GetUserData(player, "profile", value), Status::Offline);

    Backend::SetOffline(false);
    EXPECT_EQ(Backend::GetUserData(player, "profile", value), Status::Ok);
    // The write refused while offline was neither applied nor held back for later.
    EXPECT_EQ(value, "old");
}

}  // namespace
}  // namespace engine

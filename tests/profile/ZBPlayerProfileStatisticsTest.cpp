/*
 * Follows the statistics text from the profile into the device copy and, when the save is forced,
 * into the stored profile document.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "services/analytics/ZBAnalytics.h"
#include "support/AccountsFixture.h"

namespace {

using ProfileStatistics = zbtest::AccountsFixture;

TEST_F(ProfileStatistics, AForcedStatisticsSaveUploadsTheLoadedProfileAtOnce) {
    Begin();
    ASSERT_TRUE(LogIn());
    // Sends what the login itself scheduled, so the zero countdown checked below speaks for the
    // unforced write alone.
    ASSERT_TRUE(Flush());
    // The profile's own keeping: without the analytics wrapper, which writes its statistics
    // over the copy before each upload.
    ZBAnalytics::ResetForTests();
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    ASSERT_NE(profile, nullptr);

    profile->SetStatisticValueContainer(R"({"levelsPlayed":1})", false);
    EXPECT_EQ(profile->uploadTimeout, 0.0f);  // kept, nothing scheduled
    EXPECT_EQ(engine::Prefs::GetString(ZBPlayerProfile::ANALITYCS_KEY), R"({"levelsPlayed":1})");

    profile->SetStatisticValueContainer(R"({"levelsPlayed":2})", true);
    ASSERT_TRUE(Flush());
    // The stored document is parsed, since the profile in memory would hold the new text even if
    // nothing had been uploaded.
    ZBPlayerProfile stored;
    std::string error;
    ASSERT_TRUE(ZBGameAccountsManager::ProfileFromJson(StoredValue("profile"), stored, error)) << error;
    EXPECT_EQ(stored.jsonStatisticValueContainerAnalitycs, R"({"levelsPlayed":2})");
}

}  // namespace

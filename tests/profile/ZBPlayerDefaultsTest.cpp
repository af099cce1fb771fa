#include "profile/ZBPlayerDefaults.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "profile/HoldingsFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using zbtest::HoldingsTest;

TEST_F(HoldingsTest, TheDefaultsAssetHoldsTheNewPlayerAndTheSpellsEveryPlayerOwns) {
    const ZBPlayerDefaults* defaults = ZBPlayerDefaults::Get();
    ASSERT_NE(defaults, nullptr);
    EXPECT_TRUE(defaults->skipLogin);
    EXPECT_EQ(defaults->defaultPlayer.currentAccountLevel, 2);

    profile.inventory.spellIds = std::vector<int32_t>{0};
    LogCapture log;
    ZBPlayerDefaults::ApplyDefaultsToProfile(profile);
    EXPECT_EQ(*profile.inventory.spellIds, (std::vector<int32_t>{0, 1}));  // an owned one only logs
    EXPECT_EQ(log.Count(LogLevel::Info, "Trying to give spell Bomber but player already has it"), 1);
    ZBPlayerDefaults::ApplyDefaultsToProfile(profile);
    EXPECT_EQ(profile.inventory.spellIds->size(), 2u);
}

TEST_F(HoldingsTest, ADefaultPlayerThatCannotBeReadIsNamedAndANewRecordStandsIn) {
    for (const char* document : {"BrokenPlayer", "NoSuchPlayer"}) {
        SCOPED_TRACE(document);
        ZBPlayerDefaults defaults;
        defaults.defaultPlayerDocument = document;
        LogCapture log;
        defaults.OnLoaded();
        EXPECT_EQ(log.Count(LogLevel::Error, document), 1);
        EXPECT_EQ(defaults.defaultPlayer.currentAccountLevel, ZBPlayerProfile{}.currentAccountLevel);
    }
}

}  // namespace

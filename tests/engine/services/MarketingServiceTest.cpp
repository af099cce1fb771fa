/*
 * Checks that marketing settings are read from environment variables and that the static service
 * records events only between start and reset. Both work on state shared by the whole process, so
 * each test clears up what it sets.
 */
#include "engine/services/MarketingService.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::MarketingService;
using engine::MarketingSettings;

TEST(MarketingSettings, ComeFromTheEnvironmentWithTheBuildKindOverridable) {
    setenv("ZB_MARKETING_APP_ID", "app", 1);
    setenv("ZB_MARKETING_PRODUCTION_KEY", "prod", 1);
    setenv("ZB_MARKETING_DEVELOPMENT_KEY", "dev", 1);
    const struct {
        const char* development;
        bool expected;
    } cases[] = {{"1", true}, {"0", false}, {"yes", true}};
    // Of the three values tried only "0" switches the development build off; "yes" counts as on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.development);
        setenv("ZB_MARKETING_DEVELOPMENT", c.development, 1);
        const MarketingSettings s = MarketingSettings::FromEnvironment();
        EXPECT_EQ(s.appId, "app");
        EXPECT_EQ(s.productionKey, "prod");
        EXPECT_EQ(s.developmentKey, "dev");
        EXPECT_EQ(s.developmentBuild, c.expected);
    }
    // The environment outlives the test, so the variables are removed, and the last check needs
    // them gone to see an empty app id.
    for (const char* name : {"ZB_MARKETING_APP_ID", "ZB_MARKETING_PRODUCTION_KEY", "ZB_MARKETING_DEVELOPMENT_KEY",
                             "ZB_MARKETING_DEVELOPMENT"})
        unsetenv(name);
    EXPECT_TRUE(MarketingSettings::FromEnvironment().appId.empty());
}

TEST(MarketingService, TracksOnlyOnceStartedAndResetForgetsEverything) {
    MarketingService::Reset();
    // Tracked before the start, this event is dropped and not queued: after Start only "late" is
    // listed.
    MarketingService::Track("early", 1.0);
    EXPECT_FALSE(MarketingService::HasStarted());
    MarketingService::Start("player");
    MarketingService::Track("late", 2.0, "info", {{"k", "v"}});
    ASSERT_EQ(MarketingService::Tracked().size(), 1u);
    EXPECT_EQ(MarketingService::Tracked()[0].name, "late");
    EXPECT_EQ(MarketingService::Tracked()[0].parameters[0].second, "v");
    int heard = 0;
    MarketingService::InboxChanged().AddListener([&] { ++heard; });
    MarketingService::Reset();
    // The listener was added before the reset, so a count of zero shows that Reset dropped it too.
    MarketingService::InboxChanged().Invoke();
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(MarketingService::HasStarted());
    EXPECT_TRUE(MarketingService::Tracked().empty());
}

}  // namespace

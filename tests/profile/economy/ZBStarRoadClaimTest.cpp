/*
 * Checks which prizes of a star road surround a given star count, and what claiming a prize does
 * to a profile. The span test needs just a list of prizes. The claim tests run on a profile made
 * current for their duration: they give it stars, claim a prize by its index, then read the
 * holdings, the claimed mark and the account level, from the live profile or from a copy written
 * and read back. The transaction, the clock and the resource cache live outside the fixture, so it
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CurrencyTypes.h"
#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/document/ZBProfileDocument.h"
#include "profile/economy/ZBStarRoadClaim.h"
#include "profile/economy/ZBTransaction.h"

namespace zbtest {
namespace {

// Only the star requirement is set; rewards and level keep their defaults until a test fills them
// in.
std::vector<ZBStarRoadPrize> Road(const std::vector<int>& requirements) {
    std::vector<ZBStarRoadPrize> prizes(requirements.size());
    for (size_t i = 0; i < requirements.size(); ++i) prizes[i].starRequirement = requirements[i];
    return prizes;
}

TEST(StarRoadSpan, TheRanksAroundTheStarsAreTheLastReachedAndTheFirstNot) {
    const std::vector<ZBStarRoadPrize> road = Road({3, 6, 12});
    struct Case {
        int stars, prev, next, starsToPrev, starsToNext;
    };
    // Both star values are totals as written on the road, not distances: 11 stars lie between 6
    // and 12, not 5 past and 1 short. Reaching a requirement exactly counts as reached. Before the
    // first prize the previous index is -1 with 0 stars; past the last the next index is -1 and
    // its stars repeat the last requirement, 12.
    for (const Case& c : std::vector<Case>{{0, -1, 0, 0, 3},
                                           {2, -1, 0, 0, 3},
                                           {3, 0, 1, 3, 6},
                                           {11, 1, 2, 6, 12},
                                           {12, 2, -1, 12, 12},
                                           {500, 2, -1, 12, 12}}) {
        const ZBStarRoadSpan span = ZBStarRoadClaim::SpanFor(road, c.stars);
        EXPECT_EQ(span.prevIndex, c.prev) << c.stars << " stars";
        EXPECT_EQ(span.nextIndex, c.next) << c.stars << " stars";
        EXPECT_EQ(span.starsToPrevLevel, c.starsToPrev) << c.stars << " stars";
        EXPECT_EQ(span.starsToNextLevel, c.starsToNext) << c.stars << " stars";
    }
    EXPECT_EQ(ZBStarRoadClaim::SpanFor({}, 4).nextIndex, -1);
}

// The bundled chest tables name the coins and gems; the profile is current for the test.
class StarRoadClaimTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is set and the cache emptied before the profile is prepared, so no asset cached
        // by an earlier test is used.
        engine::Resources::SetDataRoot(ZB_DATA_DIR);
        engine::Resources::ClearCache();
        ZBTime::PinClock(1'700'000'000'000, 0);
        ZBTransaction::Reset();
        profile.inventory.Validate();
        profile.EnsureAccountLevelDataExistance();
        road = Road({3, 6, 12});
        road[0].rewards = {{"gems", ZBStarRoadPrizeType::Item, {}, 20}};
        // Only this prize carries a level, so claiming it raises the account to 2, while the one
        // before it pays gems and leaves the level alone.
        road[1].level = 2;
        road[1].rewards = {{"coins", ZBStarRoadPrizeType::Item, {}, 100}, {"gems", ZBStarRoadPrizeType::Item, {}, 5}};
    }
    void TearDown() override {
        ZBTransaction::Reset();
        ZBTime::UseDeviceClock();
        engine::Resources::ClearCache();
    }
    // GiveCurrency adds to what is held, so the difference from the present total is given, not
    // the target itself.
    void SetStars(int stars) { profile.inventory.GiveCurrency(CurrencyTypes::Stars, stars - profile.GetTotalStars()); }
    int Held(CurrencyTypes type) const { return profile.inventory.GetCurrencyAmount(type); }
    // The star count is read from the profile at each claim, so SetStars has to come first.
    ZBStarRoadClaim::Outcome Claim(int index) {
        return ZBStarRoadClaim::Claim(road, index, profile.GetTotalStars(), nullptr);
    }

    ZBPlayerProfile profile;
    // Declared after profile because it is built from it; members are destroyed in reverse order,
    // so it goes while the profile still exists.
    ZBPlayerProfile::ScopedCurrent current{profile};
    std::vector<ZBStarRoadPrize> road;
};

TEST_F(StarRoadClaimTest, ARankPaysOnceAndRaisesTheAccountLevelInTheSameSave) {
    SetStars(7);
    EXPECT_EQ(profile.currentAccountLevel, 1);
    // Seven stars reach the prizes at 3 and 6, and the lowest unclaimed index is reported.
    EXPECT_EQ(ZBStarRoadClaim::FirstClaimable(profile, road, 7), 0);

    // Prizes need not be claimed in order: this takes index 1 while index 0 is still open.
    const ZBStarRoadClaim::Outcome rank = Claim(1);
    ASSERT_EQ(rank.refused, ZBStarRoadClaim::Refusal::None);
    EXPECT_TRUE(rank.rankRaised);
    EXPECT_EQ(rank.items.size(), 2u);
    // What a save would write at once, before any reveal has played.
    ZBPlayerProfile saved;
    std::string error;
    ASSERT_TRUE(ZBProfileDocument::ReadDocument(ZBProfileDocument::WriteDocument(profile), "profile", saved, error))
        << error;
    EXPECT_TRUE(saved.starRoad.IsPrizeClaimed(1));
    EXPECT_EQ(saved.currentAccountLevel, 2);
    EXPECT_EQ(saved.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 100);
    EXPECT_EQ(saved.inventory.GetCurrencyAmount(CurrencyTypes::Gems), 5);

    // A second tap on the same row, before the screen has redrawn.
    EXPECT_EQ(Claim(1).refused, ZBStarRoadClaim::Refusal::AlreadyClaimed);
    EXPECT_EQ(Held(CurrencyTypes::Coins), 100);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 5);
    EXPECT_EQ(profile.currentAccountLevel, 2);
    // The earlier plain prize is still there to claim, and raises no level.
    EXPECT_EQ(ZBStarRoadClaim::FirstClaimable(profile, road, 7), 0);
    EXPECT_FALSE(Claim(0).rankRaised);
    // 5 gems from the first claim plus 20 from this one.
    EXPECT_EQ(Held(CurrencyTypes::Gems), 25);
    EXPECT_EQ(profile.currentAccountLevel, 2);
    // The remaining prize needs 12 stars, so with 7 there is nothing left to claim.
    EXPECT_EQ(ZBStarRoadClaim::FirstClaimable(profile, road, 7), -1);
}

TEST_F(StarRoadClaimTest, APrizeNotReachedOrOffTheRoadChangesNothing) {
    SetStars(5);
    EXPECT_EQ(Claim(1).refused, ZBStarRoadClaim::Refusal::NotReached);
    // Indexes on either side of the road are refused as no prize, not as not reached.
    EXPECT_EQ(Claim(7).refused, ZBStarRoadClaim::Refusal::NoPrize);
    EXPECT_EQ(Claim(-1).refused, ZBStarRoadClaim::Refusal::NoPrize);
    EXPECT_EQ(Held(CurrencyTypes::Coins), 0);
    EXPECT_FALSE(profile.starRoad.IsPrizeClaimed(1));
    EXPECT_EQ(profile.currentAccountLevel, 1);
    // A refusal does not even create the optional record of claims.
    EXPECT_FALSE(profile.starRoad.claimed.has_value());
}

}  // namespace
}  // namespace zbtest

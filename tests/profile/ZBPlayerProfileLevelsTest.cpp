/*
 * Follows a player through a small list of levels: winning, earning stars, unlocking what comes
 * next and querying progress. CompleteNormalLevel updates the level's record, pays the rise in
 * stars into the Stars currency and then tries to unlock the following level. Records are created
 * on demand and looked up by id or list index, so a level may have none yet. The clock, the data
 * root and hasPendingLevelSecuence are shared by the process, so the fixture sets them before each
 * test and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"

namespace player_profile_levels_test {

constexpr int64_t kStart = 1'760'000'000'000;  // Unix ms

// Five listed levels: L0, L1, L2 (opens once L1 has 3 stars), Hid (hidden), Last.
class Levels : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::DataRoot();
        engine::Resources::SetDataRoot(std::string(ZB_FIXTURES_DIR) + "/levels");
        engine::Resources::ClearCache();
        ZBTime::PinClock(kStart, 0);
        ZBPlayerProfile::hasPendingLevelSecuence = false;
        // Fills in the listed currencies; without a Stars entry the wins would have nowhere to be
        // paid.
        profile.inventory.Validate();
    }
    void TearDown() override {
        ZBTime::UseDeviceClock();
        ZBPlayerProfile::hasPendingLevelSecuence = false;
        engine::Resources::ClearCache();
        engine::Resources::SetDataRoot(previousRoot_);
    }

    // Dereferences the lookup directly, so the id must be one of the listed levels.
    static const ScriptableLevelData& Level(const char* id) { return *ScriptableActiveLevels::Get()->GetLevelData(id); }
    // Passing false asks for an existing record without creating one, so the result can be null.
    ZBPlayerLevelProgression* Record(const char* id) { return profile.GetLevelProgress(id, false); }
    int Stars() const { return profile.inventory.GetCurrencyAmount(CurrencyTypes::Stars); }

    ZBPlayerProfile profile;
    ZBPlayerProfile::ScopedCurrent current{profile};

private:
    std::string previousRoot_;
};

// Wins in order on the injected clock: only a rise of a level's best stars is paid, and a hidden
// level pays none.
TEST_F(Levels, WinsPayTheRiseOfTheBestStarsInStars) {
    struct Win {
        const char* level;
        int stars;
        int64_t at;
        int bestAfter;
        // Stars gained by the latest win that raised the best: going from 2 to 3 on L0 gives 1.
        // The hidden level sets it to 0 even though its own best rises to 3.
        int pending;
        int starsHeld;
    };
    const Win wins[] = {
        {"L0", 2, kStart, 2, 2, 2},
        {"L0", 3, kStart + 60'000, 3, 1, 3},
        {"L0", 1, kStart + 120'000, 3, 1, 3},  // no rise: pending left as it was
        {"Hid", 3, kStart + 180'000, 3, 0, 3},
        {"L1", 1, kStart + 240'000, 1, 1, 4},
    };
    for (const Win& w : wins) {
        SCOPED_TRACE(std::string(w.level) + " " + std::to_string(w.stars));
        ZBTime::PinClock(w.at, 0);
        profile.CompleteNormalLevel(Level(w.level), w.stars, false, 0.5f);
        EXPECT_EQ(Record(w.level)->stars, w.bestAfter);
        EXPECT_EQ(profile.pendingNormalStars, w.pending);
        EXPECT_EQ(Stars(), w.starsHeld);
        EXPECT_EQ(profile.GetTotalStars(), w.starsHeld);
    }
    // The better win a minute later raised the stars but left this time alone.
    EXPECT_EQ(Record("L0")->completeLevelTime, kStart);  // the first win only
    EXPECT_GT(profile.uploadTimeout, 0.0f);              // the Stars were saved
}

TEST_F(Levels, AWinUnlocksTheNextLevelOnlyWhenItsConditionHolds) {
    profile.RefreshLevelsProgress();
    EXPECT_TRUE(Record("L0")->unlocked);  // no conditions: open at once
    EXPECT_TRUE(ZBPlayerProfile::hasPendingLevelSecuence);
    // Lowered by hand so that the next check sees what the following call does, not what an
    // earlier unlock left behind.
    ZBPlayerProfile::hasPendingLevelSecuence = false;

    profile.CompleteNormalLevel(Level("L0"), 3, false, 1.0f);
    EXPECT_TRUE(Record("L1")->unlocked);

    ZBPlayerProfile::hasPendingLevelSecuence = false;
    // L2 asks for 3 stars on L1. With 2 it stays locked and the pending flag stays down; the
    // replay with 3 opens it.
    profile.CompleteNormalLevel(Level("L1"), 2, false, 1.0f);
    ASSERT_NE(Record("L2"), nullptr);  // made by the attempt
    EXPECT_FALSE(Record("L2")->unlocked);
    EXPECT_FALSE(ZBPlayerProfile::hasPendingLevelSecuence);

    profile.CompleteNormalLevel(Level("L1"), 3, false, 1.0f);
    EXPECT_TRUE(Record("L2")->unlocked);
    EXPECT_TRUE(ZBPlayerProfile::hasPendingLevelSecuence);

    // An unlocked level is not evaluated again by a win before it.
    Record("L1")->stars = 0;
    // L1 now has 1 star, below the 3 that L2 needs, yet the win leaves L2 open.
    profile.CompleteNormalLevel(Level("L1"), 1, false, 1.0f);
    EXPECT_TRUE(Record("L2")->unlocked);
    // Asked directly, a condition that no longer holds locks it again.
    profile.UnlockLevel(Level("L2"));
    EXPECT_FALSE(Record("L2")->unlocked);

    const size_t records = profile.levelsProgress.size();
    // The last listed level has no successor, so the win must add one record and not try to make
    // another.
    profile.CompleteNormalLevel(Level("Last"), 3, false, 1.0f);
    EXPECT_EQ(profile.levelsProgress.size(), records + 1);  // Last's own record, nothing past it
}

TEST_F(Levels, QueriesGoByTheActiveListAndIgnoreLevelsItNoLongerHolds) {
    EXPECT_EQ(profile.GetLastUnlockedLevelIdx(), -1);
    EXPECT_EQ(profile.GetLastUnlockedLevelId(), "");
    EXPECT_EQ(profile.GetLastCompletedLevelIdx(), -1);
    EXPECT_EQ(profile.GetLevelProgress(5), nullptr);
    EXPECT_EQ(profile.GetLevelProgress(-1), nullptr);
    // Asking by a valid index creates the record, here for Hid at index 3, while 5 and -1 lie
    // outside the list and give null.
    ASSERT_NE(profile.GetLevelProgress(3), nullptr);
    EXPECT_EQ(profile.levelsProgress.back().name, "Hid");

    profile.GetLevelProgress("Last", true)->unlocked = true;
    profile.GetLevelProgress("L1", true)->unlocked = true;
    profile.GetLevelProgress("L1", true)->completed = true;
    // Added after the others and fully completed, so it would win the queries below if they did
    // not skip ids absent from the list.
    ZBPlayerLevelProgression* gone = profile.GetLevelProgress("Removed", true);
    gone->unlocked = gone->completed = true;

    EXPECT_EQ(profile.GetLastUnlockedLevelIdx(), 4);
    // Records stand in the order Hid, Last, L1, so L1 is the latest although Last has the higher
    // index, 4.
    EXPECT_EQ(profile.GetLastUnlockedLevelId(), "L1");  // the latest unlocked, not the highest
    EXPECT_EQ(profile.GetLastCompletedLevelIdx(), 1);

    profile.UnlockMenuLevel(Level("L0"));
    EXPECT_TRUE(Record("L0")->unlockedInMenu);

    profile.UnlockAllLevels();
    for (const char* id : {"L0", "L1", "L2", "Hid", "Last"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Record(id)->unlocked && Record(id)->completed && Record(id)->unlockedInMenu);
    }
    profile.ResetLevels();
    // Resetting drops the other records, Removed included; L0 remains open because it has no
    // conditions.
    ASSERT_EQ(profile.levelsProgress.size(), 1u);
    EXPECT_EQ(profile.levelsProgress[0].name, "L0");
    EXPECT_TRUE(profile.levelsProgress[0].unlocked);
}

TEST(LevelProgression, SpecialStarsGrowOnDemand) {
    ZBPlayerLevelProgression record;
    // Reading index 2 of an empty array widens it to 3 entries and answers false; a later read
    // within that size leaves the length unchanged.
    EXPECT_FALSE(record.GetSpecialStar(2));
    EXPECT_EQ(record.specialStars.size(), 3u);
    record.specialStars[1] = true;
    EXPECT_TRUE(record.GetSpecialStar(1));
    EXPECT_EQ(record.specialStars.size(), 3u);
}

}  // namespace

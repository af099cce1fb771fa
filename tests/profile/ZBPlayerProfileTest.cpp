/*
 * Checks how a profile finds and creates its level records, how wins change them, and how they
 * pass through the JSON save. GetLevelProgress hands out pointers into levelsProgress and adds a
 * record only when asked to. A win keeps the better of the old and new results and leaves the
 * newly gained stars in pendingNormalStars, which lives on the profile and is not saved. The
 * document tests go through ProfileToJson and ProfileFromJson of the accounts manager.
 */
#include "profile/ZBPlayerProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/serialize/Json.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBGameAccountsManager.h"

namespace {

TEST(ZBPlayerProfile, GetLevelProgressFindsCreatesOrGivesNone) {
    ZBPlayerProfile profile;
    EXPECT_EQ(profile.GetLevelProgress("Lvl1", false), nullptr);
    EXPECT_TRUE(profile.levelsProgress.empty());

    ZBPlayerLevelProgression* created = profile.GetLevelProgress("Lvl1", true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->name, "Lvl1");
    EXPECT_EQ(created->attempts, 0);
    created->attempts = 3;
    profile.GetLevelProgress("Lvl2", true);

    // Looked up again instead of using the first pointer, since adding Lvl2 may have moved the
    // records.
    ZBPlayerLevelProgression* found = profile.GetLevelProgress("Lvl1", false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->attempts, 3);
    EXPECT_EQ(profile.GetLevelProgress("Lvl1", true), found);  // no second record
    EXPECT_EQ(profile.levelsProgress.size(), 2u);

    engine::LogCapture log;
    // An empty name is refused even when creation is allowed: it gives null and one error, and no
    // nameless record is added.
    EXPECT_EQ(profile.GetLevelProgress("", true), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(profile.levelsProgress.size(), 2u);
}

TEST(ZBPlayerProfile, CompletingALevelKeepsTheBestResultsAndTheFirstWinsTime) {
    engine::Resources::SetDataRoot(ZB_DATA_DIR);  // the bundled currencies, whatever ran before
    engine::Resources::ClearCache();
    ZBPlayerProfile profile;
    profile.inventory.Validate();
    ZBPlayerProfile::ScopedCurrent current{profile};  // the win pays its stars to the player
    ScriptableLevelData level;
    level.levelId = "Lvl1";

    profile.CompleteNormalLevel(level, 2, false, 0.5f);
    // The pointer can be used for the whole test, because the later wins update this same record
    // and add no other.
    ZBPlayerLevelProgression* record = profile.GetLevelProgress("Lvl1", false);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->completed);
    EXPECT_FALSE(record->completedInSecondPool);
    EXPECT_EQ(record->stars, 2);
    EXPECT_EQ(profile.pendingNormalStars, 2);
    // Remembered so that the two later wins can be shown not to change it.
    const int64_t firstWin = record->completeLevelTime;
    EXPECT_GT(firstWin, 0);

    profile.CompleteNormalLevel(level, 3, true, std::nanf(""));
    EXPECT_EQ(record->stars, 3);
    // Only the gain is pending: 3 stars now against the 2 stored gives 1, not 3.
    EXPECT_EQ(profile.pendingNormalStars, 1);
    EXPECT_FLOAT_EQ(record->efficiency, 0.5f);  // not a number keeps the stored value
    EXPECT_TRUE(record->completedInSecondPool);

    // Worse than the stored result in both stars and efficiency, so the 3 stars and the 0.5 stay.
    profile.CompleteNormalLevel(level, 1, false, 0.25f);
    EXPECT_EQ(record->stars, 3);               // never lowered
    EXPECT_EQ(profile.pendingNormalStars, 1);  // left as it was
    EXPECT_FLOAT_EQ(record->efficiency, 0.5f);
    EXPECT_EQ(record->completeLevelTime, firstWin);
}

TEST(ZBPlayerProfileDocument, ALevelRecordIsSavedUnderItsOwnKeysWithoutTheRunTimeStars) {
    ZBPlayerProfile profile;
    ZBPlayerLevelProgression* record = profile.GetLevelProgress("Lvl1", true);
    ASSERT_NE(record, nullptr);
    record->completed = true;
    record->stars = 2;
    // Set to a value other than 0, so that its absence from the document and the 0 after reading
    // back mean something.
    profile.pendingNormalStars = 2;
    record->unlocked = record->unlockedInMenu = true;
    // The lists get distinct contents because empty ones would pass the comparison even if they
    // were never written.
    record->targetIdsGems = {4, 9};
    record->specialStars = {false, true};
    record->amountHintsActives = 2;

    const engine::Json doc = engine::Json::parse(ZBGameAccountsManager::ProfileToJson(profile));
    std::vector<std::string> keys;
    const engine::Json& saved = doc["levelsProgress"][0];
    for (auto it = saved.begin(); it != saved.end(); ++it) keys.push_back(it.key());
    // The keys are compared as a list, so their order and number count as well as their spelling.
    // A field added to the saved record has to be added here in its place.
    const std::vector<std::string> expected = {
        "name", "unlocked", "completed", "completedInSecondPool", "perfect", "efficiency", "stars", "gems", "maxGems",
        "targetIdsGems", "completeLevelTime", "completeLevelInSecondPoolTime", "cumulativeTimeSpendedOnLevel",
        "specialStars", "cumulativePawnsAtGoal", "attempts", "unlockedInMenu", "amountHintsActives"};
    EXPECT_EQ(keys, expected);
    EXPECT_FALSE(doc.contains("pendingNormalStars"));

    ZBPlayerProfile reread;
    std::string error;
    ASSERT_TRUE(ZBGameAccountsManager::ProfileFromJson(doc.dump(), reread, error)) << error;
    EXPECT_EQ(reread.pendingNormalStars, 0);
    ASSERT_EQ(reread.levelsProgress.size(), 1u);
    const ZBPlayerLevelProgression& back = reread.levelsProgress[0];
    EXPECT_EQ(back.name, "Lvl1");
    EXPECT_EQ(back.stars, 2);
    EXPECT_TRUE(back.unlocked);
    EXPECT_TRUE(back.unlockedInMenu);
    EXPECT_EQ(back.targetIdsGems, (std::vector<int32_t>{4, 9}));
    EXPECT_EQ(back.specialStars, (std::vector<bool>{false, true}));
    EXPECT_EQ(back.amountHintsActives, 2);
}

TEST(ZBPlayerProfileDocument, AnOlderSaveReadsItsRenamedKeysIntoTodaysFields) {
    // Lvl3 has only the old key, so levelId becomes its name, and its pendingNormalStars is
    // ignored. The second record has both keys, where name decides and Stale is dropped.
    const char* old = R"({"levelsProgress": [{"levelId": "Lvl3", "stars": 2, "pendingNormalStars": 2},
                                             {"name": "Lvl4", "levelId": "Stale"}]})";
    ZBPlayerProfile read;
    std::string error;
    ASSERT_TRUE(ZBGameAccountsManager::ProfileFromJson(old, read, error)) << error;
    ASSERT_NE(read.GetLevelProgress("Lvl3", false), nullptr);
    EXPECT_EQ(read.GetLevelProgress("Lvl3", false)->stars, 2);
    EXPECT_EQ(read.pendingNormalStars, 0);
    EXPECT_NE(read.GetLevelProgress("Lvl4", false), nullptr);  // today's key wins over the old one
    EXPECT_EQ(read.GetLevelProgress("Stale", false), nullptr);
    // Writing uses only today's keys, so one load and save is enough to bring an old document up
    // to date.
    EXPECT_EQ(ZBGameAccountsManager::ProfileToJson(read).find("levelId"), std::string::npos);
}

}  // namespace

/*
 * Takes saved player profiles through login and validation and checks what is migrated, repaired
 * or wiped. The first tests fill a profile in memory and call OnLoginSucced or Validate on it
 * directly. The fixture tests store a document, log in through the accounts manager and read back
 * what was uploaded. In a version 1 save, a level that is completed but not unlocked in the menu
 * makes the progress start afresh, and the old document has to be stored under a second key before
 * it is replaced.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "support/AccountsFixture.h"

namespace zbtest {
namespace {

using engine::LogLevel;

ZBPlayerLevelProgression Level(const char* name, bool completed, bool unlockedInMenu) {
    ZBPlayerLevelProgression level;
    level.name = name;
    level.completed = completed;
    level.unlockedInMenu = unlockedInMenu;
    return level;
}

TEST(ZBPlayerProfileLoad, OldLayoutsMoveUpToTheCurrentOneAndTheRestIsRepaired) {
    struct Case {
        const char* name;
        int32_t saveVersion;
        bool hardReset;
        int32_t accountLevel;
        int32_t buildVersion;
        bool migratedFrom0;
        bool hardResetAfter;
        int32_t accountLevelAfter;
    };
    // Both old versions end with hardReset set although their progress stays, while a version 2
    // save keeps the flag it came with. An account level below 1 becomes 1, so 0 and -1 both end
    // as 1 and 3 or 5 stay.
    const Case cases[] = {
        {"no version yet", 0, false, 3, 0, true, true, 3},
        {"version 1, every won level shown", 1, false, 0, 0, false, true, 1},
        {"current version keeps its flag", 2, false, -1, 0, false, false, 1},
        {"current version keeps a set flag", 2, true, 5, 0, false, true, 5},
        {"a newer build's number stays", 2, false, 1, 999999, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZBPlayerProfile profile;
        profile.saveVersion = c.saveVersion;
        profile.hardReset = c.hardReset;
        profile.currentAccountLevel = c.accountLevel;
        profile.buildVersion = c.buildVersion;
        profile.timePlayed = 75.0f;
        // Lvl2 is hidden in the menu but was never won, so the version 1 row has no reason to wipe
        // the progress.
        profile.levelsProgress = {Level("Lvl1", true, true), Level("Lvl2", false, false)};
        engine::LogCapture log;
        profile.OnLoginSucced();
        EXPECT_EQ(log.Count(LogLevel::Info, "Found old data, migrating from 0 to 1"), c.migratedFrom0 ? 1 : 0);
        EXPECT_EQ(profile.saveVersion, ZBPlayerProfile::kCurrentSaveVersion);
        EXPECT_EQ(profile.hardReset, c.hardResetAfter);
        EXPECT_EQ(profile.currentAccountLevel, c.accountLevelAfter);
        ASSERT_NE(profile.GetLevelProgress("Lvl1", false), nullptr);  // progress kept
        EXPECT_TRUE(profile.GetLevelProgress("Lvl1", false)->completed);
        EXPECT_NE(profile.GetLevelProgress("Lvl2", false), nullptr);
        // Only a lower bound: the number may be raised at login, but a saved 999999 must not be
        // lowered.
        EXPECT_GE(profile.buildVersion, c.buildVersion);
        EXPECT_TRUE(profile.questInventory.has_value());
        EXPECT_TRUE(profile.lastPlayStart.has_value());
        // timeFromLastLevelUp was left unset, so it is filled from the 75 seconds of timePlayed.
        EXPECT_FLOAT_EQ(profile.timeFromLastLevelUp, 75.0f);
    }
}

TEST(ZBPlayerProfileLoad, UpgradeEntriesWithoutTheirCardAreRemoved) {
    ZBPlayerProfile profile;
    profile.saveVersion = 2;
    // Neither entry has a card, and giving the first one a name does not save it. Each removal
    // logs its own error, hence 2.
    profile.upgrades.resize(2);
    profile.upgrades[0].name = "gone";
    engine::LogCapture log;
    profile.Validate();
    EXPECT_TRUE(profile.upgrades.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "Removing invalid upgrade"), 2);
}

class ZBPlayerProfileReset : public AccountsFixture {
protected:
    static int CompletedLevels(const ZBPlayerProfile& profile) {
        int n = 0;
        for (const ZBPlayerLevelProgression& level : profile.levelsProgress) n += level.completed;
        return n;
    }
};

// Lvl2 is won but not unlocked in the menu, which is what triggers the reset. Two levels count as
// completed here, so a count of 0 later proves the wipe.
constexpr const char* kVersion1 =
    R"({"levelsProgress":[{"name":"Lvl1","completed":true,"unlockedInMenu":true},)"
    R"({"name":"Lvl2","completed":true,"unlockedInMenu":false}],"currentAccountLevel":4,"saveVersion":1})";

TEST_F(ZBPlayerProfileReset, AVersion1SaveWithALevelNeverShownStartsAfreshAndKeepsTheOldDocument) {
    Store("profile", kVersion1);
    engine::LogCapture log;
    Begin();
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(Flush());
    const ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    EXPECT_EQ(CompletedLevels(*profile), 0);
    EXPECT_TRUE(profile->hardReset);
    EXPECT_EQ(profile->saveVersion, ZBPlayerProfile::kCurrentSaveVersion);
    EXPECT_EQ(StoredValue("profileBeforeReset"), kVersion1);
    // The uploaded document is parsed again, because the profile in memory could be reset without
    // the stored one having changed.
    ZBPlayerProfile stored;
    std::string error;
    ASSERT_TRUE(ZBGameAccountsManager::ProfileFromJson(StoredValue("profile"), stored, error)) << error;
    EXPECT_EQ(CompletedLevels(stored), 0);
    EXPECT_EQ(stored.saveVersion, ZBPlayerProfile::kCurrentSaveVersion);
}

TEST_F(ZBPlayerProfileReset, WhenTheOldDocumentCannotBeKeptItIsNotReplaced) {
    FakeBackend fake;
    fake.SetValueForDevice(ZBGameAccountsManager::DeviceId(), "profile", kVersion1);
    // The first user data write is answered with an error. That write is the one that keeps the
    // old document.
    fake.Script({FakeBackend::FaultKind::Error, 1000, "UpdateUserData"});
    UseFake(fake);
    engine::LogCapture log;
    Begin();
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(RunUntil([] { return engine::Services::Writer().Refused("profileBeforeReset"); }));
    ZBPlayerProfile::Get()->Save();
    // A condition that is never true lets the loop run to its limit, so an upload caused by the
    // Save above would show. The request count stays at 1, the refused write itself.
    RunUntil([] { return false; }, 60);
    EXPECT_EQ(fake.Requests("UpdateUserData"), 1);
    EXPECT_EQ(fake.Value(accounts->playerId(), "profile"), kVersion1);
    EXPECT_EQ(log.Count(LogLevel::Error, "keeping the old one as \"profileBeforeReset\" was refused"), 1);
}

}  // namespace
}  // namespace zbtest

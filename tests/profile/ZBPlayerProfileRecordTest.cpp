/*
 * Checks what a profile records about itself: the upload countdown, play time, account level data,
 * star road claims and the statistics text, and the debug block that edits its currencies. Time is
 * handed in, as frame times for the countdown and as a pinned clock for play time, so nothing
 * waits for real seconds. Save only starts the countdown, and TickUploadCountdown tells the caller
 * on which tick the upload is due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZBTime.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugGui.h"
#include "engine/prefs/Prefs.h"
#include "profile/HoldingsFixture.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBPlayerStarRoadProgress.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using zbtest::HoldingsTest;

TEST(ZBPlayerProfileSave, ABurstOfSavesUploadsOnceASecondAfterTheFirst) {
    // Each step: whether Save is called, then the frame time ticked; the upload is due on the
    // step marked. A countdown already running is not put off by later saves.
    struct Step {
        bool save;
        float tick;
        bool due;
    };
    // From 1 s the first three ticks leave 0.6, 0.2 and then less than 0, so the third is due. Had
    // the later saves restarted the countdown, 0.6 would still be left there. In the last pair
    // 0.99 leaves 0.01, which the tick of 0.02 uses up.
    const std::vector<Step> steps = {
        {true, 0.4f, false},  {true, 0.4f, false},  {true, 0.4f, true},  // due 1 s after the first save
        {false, 0.4f, false}, {false, 5.0f, false},                      // nothing more without a save
        {true, 0.99f, false}, {false, 0.02f, true},
    };
    ZBPlayerProfile profile;
    ZBPlayerProfile::ScopedCurrent current(profile);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        if (steps[i].save) profile.Save();
        EXPECT_EQ(profile.TickUploadCountdown(steps[i].tick), steps[i].due);
    }
    // Zero means that nothing is scheduled, so the countdown must return to exactly 0 and not stay
    // below it.
    EXPECT_EQ(profile.uploadTimeout, 0.0f);

    LogCapture log;
    profile.Save();
    EXPECT_EQ(log.Count(LogLevel::Info, "Scheduling save game"), 1);
    EXPECT_EQ(profile.uploadTimeout, ZBPlayerProfile::kUploadDelay);
}

TEST(ZBPlayerProfileRecord, PlayTimeCountsOnlyTheSpansBetweenStartOrResumeAndTheNextUpload) {
    // Each step: seconds since the start, then what happens.
    enum class Op { Start, Update, Pause, Resume };
    struct Step {
        int64_t atSeconds;
        Op op;
        float timePlayedAfter;
    };
    // The 30 s before the pause at 90 are not counted, as no update came between. From the resume
    // at 690 to 720 another 30 s are added, making 90. The step back to 700 adds nothing but
    // becomes the new starting point, so 760 adds 60 and gives 150.
    const std::vector<Step> steps = {
        {0, Op::Start, 0},      {60, Op::Update, 60},  {90, Op::Pause, 60},
        {690, Op::Resume, 60},                                                 // ten minutes paused add nothing
        {720, Op::Update, 90},  {720, Op::Update, 90}, {700, Op::Update, 90},  // a clock set back adds nothing
        {760, Op::Update, 150},
    };
    ZBPlayerProfile profile;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.atSeconds);
        ZBTime::PinClock(1'700'000'000'000 + step.atSeconds * 1000, 60);
        switch (step.op) {
            case Op::Start:
                profile.StartPlayTimer();
                break;
            case Op::Update:
                profile.UpdatePlayTime();
                break;
            case Op::Pause:
                profile.OnApplicationPause(true);
                break;
            case Op::Resume:
                profile.OnApplicationPause(false);
                break;
        }
        EXPECT_FLOAT_EQ(profile.timePlayed, step.timePlayedAfter);
    }
    // There is no fixture to restore the clock. The checks above are EXPECTs, which do not leave
    // the function, so this line is reached even when one fails.
    ZBTime::UseDeviceClock();
}

TEST(ZBPlayerProfileRecord, AccountLevelDataIsMadeToExist) {
    struct Case {
        int level;
        float sinceLevelUp;
        float played;
        int levelAfter;
        float sinceLevelUpAfter;
    };
    // A level below 1 becomes 1. A time since the last level-up of 0 counts as unknown and takes
    // the whole time played, 3600 or 50, while 12 and 7 are kept.
    const Case cases[] = {
        {0, 0, 3600, 1, 3600},
        {-1, 12, 3600, 1, 12},
        {4, 0, 50, 4, 50},
        {2, 7, 50, 2, 7},
    };
    for (const Case& c : cases) {
        ZBPlayerProfile profile;
        profile.currentAccountLevel = c.level;
        profile.timeFromLastLevelUp = c.sinceLevelUp;
        profile.timePlayed = c.played;
        profile.EnsureAccountLevelDataExistance();
        EXPECT_EQ(profile.currentAccountLevel, c.levelAfter);
        EXPECT_EQ(profile.timeFromLastLevelUp, c.sinceLevelUpAfter);
    }
}

TEST(ZBPlayerStarRoadProgress, ClaimsGrowTheArrayAndUnclaimedIndicesReadFalse) {
    ZBPlayerStarRoadProgress road;
    EXPECT_FALSE(road.IsPrizeClaimed(0));
    // Claiming index 4 of an empty road grows it to five places, with the four before it
    // unclaimed. Claiming index 1 afterwards fits and leaves the size at 5.
    road.SetPrizeClaimed(4);
    EXPECT_EQ(*road.claimed, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_TRUE(road.IsPrizeClaimed(4));
    // Reading past the end is an ordinary unclaimed prize and logs nothing. Only a negative index
    // is reported as an error.
    EXPECT_FALSE(road.IsPrizeClaimed(7));
    road.SetPrizeClaimed(1);
    EXPECT_EQ(road.claimed->size(), 5u);
    EXPECT_TRUE(road.IsPrizeClaimed(1));

    LogCapture log;
    EXPECT_FALSE(road.IsPrizeClaimed(-1));
    EXPECT_EQ(log.Count(LogLevel::Error, "Invalid prize index"), 1);
}

TEST(ZBPlayerProfileRecord, TheStatisticsPreferANonEmptyDeviceCopy) {
    // A directory of its own keeps the test away from other preferences, and DeleteAll removes
    // what an earlier run may have left there.
    engine::Prefs::SetDirectory(::testing::TempDir() + "zb_holdings_prefs");
    engine::Prefs::DeleteAll();
    ZBPlayerProfile profile;
    profile.jsonStatisticValueContainerAnalitycs = R"({"own":1})";
    EXPECT_EQ(profile.GetStatisticValueContainer(), R"({"own":1})");

    engine::Prefs::SetString(ZBPlayerProfile::ANALITYCS_KEY, R"({"device":2})");
    EXPECT_EQ(profile.GetStatisticValueContainer(), R"({"device":2})");
    // Reading has a side effect: the device copy is also put into the profile's field, which is
    // the one that is saved with the document.
    EXPECT_EQ(profile.jsonStatisticValueContainerAnalitycs, R"({"device":2})");

    // With false only the device copy is written and no upload is scheduled.
    profile.SetStatisticValueContainer(R"({"new":3})", false);
    EXPECT_EQ(engine::Prefs::GetString(ZBPlayerProfile::ANALITYCS_KEY), R"({"new":3})");
    EXPECT_EQ(profile.uploadTimeout, 0.0f);
    {
        ZBPlayerProfile::ScopedCurrent current(profile);
        profile.SetStatisticValueContainer(R"({"new":4})", true);  // not held by the accounts manager: at its next tick
        // A normal Save would still have nearly a second to go, so being due after 0.0001 s shows
        // that the forced save skips the delay.
        EXPECT_TRUE(profile.TickUploadCountdown(0.0001f));
    }
    // The preferences are deleted while the test's directory is still set; after the next line the
    // call would act on another one.
    engine::Prefs::DeleteAll();
    engine::Prefs::SetDirectory("");
}

TEST_F(HoldingsTest, TheDebugBlockShowsTheCurrenciesAndUpgradesAndItsButtonsDoNotSave) {
    OwnCard("coin_purse", 1).name = "Purse";
    engine::DebugGui::Reset();
    // A press takes effect when the block is next drawn, so each Press below needs a draw before
    // the amount is checked.
    auto draw = [this] {
        engine::DebugGui::BeginFrame();
        profile.GUIDebug();
    };
    draw();
    EXPECT_TRUE(engine::DebugGui::HasItem(engine::DebugGui::Kind::Label, "Currencies"));
    EXPECT_TRUE(engine::DebugGui::HasItem(engine::DebugGui::Kind::Label, "Coins"));
    EXPECT_TRUE(engine::DebugGui::HasItem(engine::DebugGui::Kind::Label, "Upgrades Progress"));
    EXPECT_TRUE(engine::DebugGui::HasItem(engine::DebugGui::Kind::Label, "Purse Lv 1"));

    // The first row is Coins, the first currency of the list.
    engine::DebugGui::Press("+100");
    draw();
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 100);
    engine::DebugGui::Press("0");
    draw();
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 0);
    // The buttons changed the amounts twice, yet no upload was scheduled.
    EXPECT_EQ(profile.uploadTimeout, 0.0f);
    engine::DebugGui::Reset();
}

}  // namespace

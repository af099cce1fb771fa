/*
 * Checks how StatisticMap creates, shares and stores its records. A getter finds a key or creates
 * its record and hands out a pointer to the statistic, and writes through that pointer land in the
 * container that ToJson saves. The tests hold such pointers while the map grows, is moved or has
 * its stored values cleared. They also fix what happens with a wrong type, an unknown type and a
 * key that occurs twice.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/statistics/StatisticMap.h"

namespace statistic_map_test {

using namespace Tollivar::Statistics;

TEST(StatisticMap, ReadingAMissingStatisticCreatesAnUnsetRecordThatIsSaved) {
    StatisticMap map;
    EXPECT_FALSE(map.GetBool("is_first_play")->Value());
    EXPECT_EQ(map.GetLong("num_sessions")->Value(), 0);
    EXPECT_EQ(map.GetDouble("play_time")->Value(), 0.0);
    EXPECT_FALSE(map.GetString("session_id")->Value().has_value());
    auto* date = static_cast<StatisticDate*>(map.Get("first_play", StatisticType::Date));
    EXPECT_EQ(date->Value(), StatisticDateTime{});
    EXPECT_FALSE(map.GetLong("num_sessions")->IsSet());

    // num_sessions was asked for twice but counts once: a second request finds the first record.
    EXPECT_EQ(map.Count(), 5u);
    EXPECT_EQ(map.ToJson(), R"({"Bools":[{"K":"is_first_play","S":0,"V":0}],"Dates":[{"K":"first_play","S":0,"V":0}],)"
                            R"("Doubles":[{"K":"play_time","S":0,"V":0}],"Longs":[{"K":"num_sessions","S":0,"V":0}],)"
                            R"("Strings":[{"K":"session_id","S":0,"V":null}]})");
}

TEST(StatisticMap, SettingTheValueMarksItSetEvenWithTheDefaultAndClearingKeepsTheValue) {
    StatisticMap map;
    StatisticLong* sessions = map.GetLong("num_sessions");
    int valueCalls = 0;
    int flagCalls = 0;
    // Counts only calls that carry 0, so the later SetValue(3) leaves valueCalls alone.
    sessions->reactiveValue = [&](const int64_t& v) { valueCalls += v == 0 ? 1 : 0; };
    sessions->reactiveIsSet = [&](bool) { ++flagCalls; };
    sessions->SetValue(0);
    EXPECT_TRUE(sessions->IsSet());
    EXPECT_EQ(sessions->Stored().S, 1);
    EXPECT_EQ(valueCalls, 1);
    EXPECT_EQ(flagCalls, 1);

    sessions->SetValue(3);
    sessions->SetIsSet(false);
    EXPECT_FALSE(sessions->IsSet());
    EXPECT_EQ(sessions->Value(), 3);
    // From 1 to 3: SetValue(3) reports the flag although it was set already, and SetIsSet(false)
    // reports it again.
    EXPECT_EQ(flagCalls, 3);

    // MarkAsSet writes the flag alone.
    sessions->MarkAsSet(true);
    EXPECT_TRUE(sessions->GetIsSet());
    EXPECT_EQ(flagCalls, 3);
}

TEST(StatisticMap, AKeyKeepsTheTypeItWasMadeWith) {
    StatisticMap map;
    map.GetLong("level")->SetValue(7);
    // A typed getter on a key of another type gives null and neither converts nor replaces the
    // record, so callers must check the result if a key's type is in doubt.
    EXPECT_EQ(map.GetBool("level"), nullptr);
    EXPECT_EQ(map.GetString("level"), nullptr);
    // Get answers the stored statistic whatever type is asked.
    EXPECT_EQ(map.Get("level", StatisticType::String)->Type(), StatisticType::Long);
    EXPECT_EQ(map.Container().Strings.size(), 0u);
    EXPECT_EQ(map.GetLong("level")->Value(), 7);
}

TEST(StatisticMap, AnUnknownTypeIsLoggedAndGivesNull) {
    engine::LogCapture log;
    StatisticMap map;
    // 9 is cast in from outside the enumeration. The call must fail before a record is made, which
    // the count of 0 below confirms.
    EXPECT_EQ(map.Get("odd", static_cast<StatisticType>(9)), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"odd\": statisticType 9 is out of range"), 1);
    EXPECT_EQ(map.Count(), 0u);
}

TEST(StatisticMap, WritesGoStraightIntoTheSavedContainer) {
    StatisticMap map;
    StatisticString* id = map.GetString("session_id");
    map.GetBool("is_first_play")->SetValue(true);
    // Later records must not move the earlier ones.
    for (int i = 0; i < 200; ++i) map.GetString("s" + std::to_string(i));
    // The pointer was taken before 200 more strings were added, so this write reaches the first
    // record only if growth leaves records where they are.
    id->SetValue("abc");
    EXPECT_EQ(map.Container().Strings.front().V, "abc");
    EXPECT_EQ(map.Container().Bools.front().V, 1);

    // Moving the map must carry the records along without relocating them: the old pointer now
    // writes into the new map.
    StatisticMap moved = std::move(map);
    id->SetValue("def");
    EXPECT_EQ(moved.GetString("session_id")->Value(), "def");
}

TEST(StatisticMap, TheLastRecordOfADuplicatedKeyWinsAndBothAreKept) {
    StatisticValueContainer container;
    container.Longs.push_back({{"n", 1, 1}});
    container.Longs.push_back({{"n", 1, 2}});
    container.Strings.push_back({{"n", 1, "text"}});
    // Keys are shared by all lists. The walk meets n as Longs[0], Longs[1] and Strings[0], and the
    // last one met takes the key, so n is a text here.
    StatisticMap map(std::move(container));
    // Strings come after Longs in the walk.
    EXPECT_EQ(map.GetLong("n"), nullptr);
    EXPECT_EQ(map.GetString("n")->Value(), "text");
    EXPECT_EQ(map.Container().Longs.size(), 2u);

    StatisticValueContainer longs;
    longs.Longs.push_back({{"n", 1, 1}});
    longs.Longs.push_back({{"n", 1, 2}});
    StatisticMap second(std::move(longs));
    // Only the second record answers to the key: Longs[1] goes from 2 to 5 while Longs[0] keeps
    // its 1 and is still saved.
    second.GetLong("n")->SetValue(5);
    EXPECT_EQ(second.Container().Longs[0].V, 1);
    EXPECT_EQ(second.Container().Longs[1].V, 5);
}

TEST(StatisticMap, ClearingTheStoredValuesSavesNothingWhileHandedOutStatisticsKeepWorking) {
    StatisticMap map;
    StatisticLong* sessions = map.GetLong("num_sessions");
    sessions->SetValue(3);
    map.GetString("player_id")->SetValue("P");

    // Empties what is saved but not the lookup by key, so pointers handed out earlier stay usable.
    map.ClearStoredValues();

    EXPECT_EQ(map.ToJson(), R"({"Bools":[],"Dates":[],"Doubles":[],"Longs":[],"Strings":[]})");
    // Still reachable by key and writable, but no longer part of the save.
    EXPECT_EQ(map.GetLong("num_sessions"), sessions);
    sessions->SetValue(4);
    EXPECT_EQ(sessions->Value(), 4);
    EXPECT_TRUE(map.Container().Longs.empty());
    // A key first asked for after the clear is saved as usual.
    map.GetBool("is_first_play")->SetValue(true);
    EXPECT_EQ(map.Container().Bools.size(), 1u);
}

}  // namespace statistic_map_test

/*
 * Pins down the JSON form of the statistics map: exact output text, tolerant reading and lossless
 * round trips. Statistics are made through the getters of a StatisticMap, filled with SetValue and
 * written with ToJson; the text goes back through FromJson, or through ReadStatisticsJson and
 * WriteStatisticsJson where the read result itself is checked. An entry holds K for the key, S for
 * the set flag and V for the value. A bad entry costs only itself or its list, while a text that
 * is no JSON object fails the whole read. The last test covers the seconds conversion behind the
 * dates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "services/statistics/StatisticJson.h"
#include "services/statistics/StatisticMap.h"

namespace statistic_json_test {

using namespace Tollivar::Statistics;

namespace {

// All five lists are written even when they hold nothing. The tests compare whole texts, so a
// changed list order or added whitespace fails them.
constexpr const char* kEmpty = R"({"Bools":[],"Dates":[],"Doubles":[],"Longs":[],"Strings":[]})";

}  // namespace

TEST(StatisticJson, WritesTheListsAndMembersInTheirOrder) {
    StatisticMap map;
    map.GetBool("is_first_play")->SetValue(false);
    map.GetLong("num_sessions")->SetValue(3);
    // Asking is enough to create the record: with no SetValue it is saved with S 0 and V null.
    map.GetString("session_id");
    EXPECT_EQ(map.ToJson(),
              R"({"Bools":[{"K":"is_first_play","S":1,"V":0}],"Dates":[],"Doubles":[],)"
              R"("Longs":[{"K":"num_sessions","S":1,"V":3}],"Strings":[{"K":"session_id","S":0,"V":null}]})");
    EXPECT_EQ(StatisticMap().ToJson(), kEmpty);
}

TEST(StatisticJson, WritesDoublesShortestAndTextsEscaped) {
    struct Case {
        double value;
        const char* written;
    };
    // A whole number loses its fraction, so 3.0 becomes 3. JSON has no spelling for NaN or
    // infinity: NaN turns into null, and infinity into the largest finite double.
    const Case cases[] = {
        {0.1, "0.1"},
        {3.0, "3"},
        {-1.5e-7, "-1.5e-07"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "1.7976931348623157e+308"},
    };
    for (const Case& c : cases) {
        // A fresh map for each value keeps Doubles at one entry, which the expected text relies
        // on.
        StatisticMap map;
        map.GetDouble("d")->SetValue(c.value);
        EXPECT_EQ(map.ToJson(), std::string(R"({"Bools":[],"Dates":[],"Doubles":[{"K":"d","S":1,"V":)") + c.written +
                                    R"(}],"Longs":[],"Strings":[]})")
            << c.value;
    }
    StatisticMap map;
    // The bytes C3 A9 are é in UTF-8 and must come out unescaped, while quote, backslash and
    // newline get a backslash form, in keys as in values. The expected text is a raw string, so
    // its backslashes are real characters of the output.
    map.GetString("q\"k")->SetValue("a\"b\\c\n\xC3\xA9");
    EXPECT_EQ(map.ToJson(), R"({"Bools":[],"Dates":[],"Doubles":[],"Longs":[],)"
                            R"("Strings":[{"K":"q\"k","S":1,"V":"a\"b\\c\né"}]})");
}

// Each text is read, then written again; a bad entry is logged naming its key and left out.
TEST(StatisticJson, ReadsWhatTheWriterWritesAndLeavesOutBadEntries) {
    struct Case {
        const char* name;
        const char* text;
        const char* rewritten;
        const char* error;  // empty when nothing is logged
    };
    // The numbers sit right at the limits: 9223372036854775808 is 2^63, one more than a signed
    // 64-bit integer holds, and 4294967296 is 2^32. For a long it is the value that counts, not
    // the spelling: 3.0 is read as 3, but 2.5 is refused. In a binary date, -1 has all bits set
    // and so both kind bits at once.
    const Case cases[] = {
        {"missing lists are empty", R"({"Longs":[{"K":"n","S":1,"V":3}]})",
         R"({"Bools":[],"Dates":[],"Doubles":[],"Longs":[{"K":"n","S":1,"V":3}],"Strings":[]})", ""},
        {"empty object", "{}", kEmpty, ""},
        {"null list", R"({"Bools":null})", kEmpty, ""},
        {"integral doubles and a null double", R"({"Doubles":[{"K":"a","S":1,"V":2},{"K":"b","S":1,"V":null}]})",
         R"({"Bools":[],"Dates":[],"Doubles":[{"K":"a","S":1,"V":2},{"K":"b","S":1,"V":null}],"Longs":[],"Strings":[]})",
         ""},
        {"integral float for a long", R"({"Longs":[{"K":"n","S":1,"V":3.0}]})",
         R"({"Bools":[],"Dates":[],"Doubles":[],"Longs":[{"K":"n","S":1,"V":3}],"Strings":[]})", ""},
        {"missing members take defaults", R"({"Strings":[{"K":"s"}]})",
         R"({"Bools":[],"Dates":[],"Doubles":[],"Longs":[],"Strings":[{"K":"s","S":0,"V":null}]})", ""},
        {"unknown members are ignored", R"({"Bools":[{"K":"b","S":1,"V":1,"X":[1]}],"Extra":5})",
         R"({"Bools":[{"K":"b","S":1,"V":1}],"Dates":[],"Doubles":[],"Longs":[],"Strings":[]})", ""},
        {"texts that look like dates stay texts", R"({"Strings":[{"K":"t","S":1,"V":"2024-03-01T10:00:00Z"}]})",
         R"({"Bools":[],"Dates":[],"Doubles":[],"Longs":[],"Strings":[{"K":"t","S":1,"V":"2024-03-01T10:00:00Z"}]})",
         ""},
        {"text for a long", R"({"Longs":[{"K":"num_sessions","S":1,"V":"3"}, {"K":"ok","S":1,"V":4}]})",
         R"({"Bools":[],"Dates":[],"Doubles":[],"Longs":[{"K":"ok","S":1,"V":4}],"Strings":[]})",
         "stats.json: Longs[0] \"num_sessions\": V: expected a 64-bit integer; the entry is left out"},
        {"fraction for a long", R"({"Longs":[{"K":"n","S":1,"V":2.5}]})", kEmpty,
         "Longs[0] \"n\": V: expected a 64-bit integer"},
        {"long past 64 bits", R"({"Longs":[{"K":"n","S":1,"V":9223372036854775808}]})", kEmpty,
         "Longs[0] \"n\": V: expected a 64-bit integer"},
        {"bool past 32 bits", R"({"Bools":[{"K":"b","S":1,"V":4294967296}]})", kEmpty,
         "Bools[0] \"b\": V: expected a 32-bit integer"},
        {"number for a text", R"({"Strings":[{"K":"id","S":1,"V":12}]})", kEmpty,
         "Strings[0] \"id\": V: expected a text or null"},
        {"text for a double", R"({"Doubles":[{"K":"d","S":1,"V":"x"}]})", kEmpty,
         "Doubles[0] \"d\": V: expected a number"},
        {"wrong set flag", R"({"Bools":[{"K":"b","S":true,"V":1}]})", kEmpty,
         "Bools[0] \"b\": S: expected a 32-bit integer"},
        {"missing key", R"({"Longs":[{"S":1,"V":1}]})", kEmpty, "Longs[0]: K: expected the statistic's key"},
        {"entry not an object", R"({"Longs":[7]})", kEmpty, "Longs[0]: expected an object"},
        {"list not an array", R"({"Dates":{"K":"d"}})", kEmpty, "stats.json: Dates: expected an array"},
        {"date with both kind bits", R"({"Dates":[{"K":"first","S":1,"V":-1}]})", kEmpty,
         "Dates[0] \"first\": V: -1 is no binary date"},
        {"date past the calendar", R"({"Dates":[{"K":"first","S":1,"V":3155378976000000000}]})", kEmpty,
         "Dates[0] \"first\": V: 3155378976000000000 is no binary date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture has to exist before the read, since the read does the logging. One per case
        // keeps the counts apart.
        engine::LogCapture log;
        // The read succeeds even when entries are bad; those show up only in the log and as gaps
        // in the rewritten text.
        auto read = ReadStatisticsJson(c.text, "stats.json");
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(WriteStatisticsJson(*read), c.rewritten);
        if (*c.error == '\0') {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        } else {
            // The first count proves there was one error in total, the second that it was the
            // expected one. The expected text need only be part of the message, so most cases
            // leave out the source name in front.
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
            EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1)
                << (log.Entries().empty() ? std::string() : log.Entries().front().message);
        }
    }
}

TEST(StatisticJson, ATextThatIsNoStatisticObjectFailsAndTheMapStartsEmpty) {
    // In turn: nothing at all, a text cut off in a list, an array, a bare number, and an object
    // made invalid by the word NaN, which the writer never produces for a double.
    for (const char* text : {"", "{\"Bools\":[", "[]", "12", "{\"Bools\":[{\"K\":\"b\",\"V\":NaN}]}"}) {
        SCOPED_TRACE(text);
        auto read = ReadStatisticsJson(text, "profile Analitycs");
        ASSERT_FALSE(read.ok());
        // rfind with position 0 can match only at the start, so this is a test for the prefix: 0
        // when the error begins with the source name, npos otherwise.
        EXPECT_EQ(read.error().rfind("profile Analitycs: ", 0), 0u) << read.error();

        engine::LogCapture log;
        // FromJson has no error to return. The same failure becomes one log line and a usable
        // empty map.
        StatisticMap map = StatisticMap::FromJson(text, "profile Analitycs");
        EXPECT_EQ(map.Count(), 0u);
        EXPECT_EQ(map.ToJson(), kEmpty);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "the statistics start empty"), 1);
    }
}

TEST(StatisticJson, ASavedMapReadsBackTheSame) {
    StatisticMap map;
    map.GetBool("is_first_play")->SetValue(true);
    // This is the double that 0.1 + 0.2 gives, one step above 0.3. It takes 17 digits to write, so
    // a writer that rounds would bring back 0.3 and fail the exact comparison below.
    map.GetDouble("ratio")->SetValue(0.30000000000000004);
    map.GetLong("big")->SetValue(std::numeric_limits<int64_t>::min());
    // An empty text and no text are different values: this one is saved as "" and the next, never
    // set, as null. Both must survive the trip.
    map.GetString("id")->SetValue("");
    map.GetString("none");
    // Get returns the common base type. The cast holds because the key is new and so takes the
    // type asked for.
    static_cast<StatisticDate*>(map.Get("first_play", StatisticType::Date))
        ->SetValue(StatisticDateTime::FromUnixSeconds(1700604800));
    const std::string saved = map.ToJson();

    StatisticMap back = StatisticMap::FromJson(saved, "saved");
    // Compared before the getters below run, because a getter would create a record the read had
    // lost.
    EXPECT_EQ(back.ToJson(), saved);
    EXPECT_EQ(back.GetDouble("ratio")->Value(), 0.30000000000000004);
    EXPECT_EQ(back.GetLong("big")->Value(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(back.GetString("id")->Value(), std::optional<std::string>(""));
    EXPECT_FALSE(back.GetString("none")->Value().has_value());
    EXPECT_FALSE(back.GetString("none")->IsSet());
}

TEST(StatisticJson, ADateKeepsItsInstantAndKindAndIsSavedInBinaryForm) {
    struct Case {
        StatisticDateTime date;
        int64_t binary;
    };
    // The low 62 bits hold the ticks and the top two the kind: bit 62 for Utc, bit 63 for Local,
    // neither for Unspecified. Second 0 is tick 621355968000000000, and each second adds
    // 10,000,000, so 1700604800 gives 638362016000000000. Bit 63 is the sign bit, so that value is
    // built unsigned and then cast, and a local date is saved as a negative number.
    const Case cases[] = {
        {StatisticDateTime::FromUnixSeconds(0), 621355968000000000 | (int64_t{1} << 62)},
        {StatisticDateTime::FromUnixSeconds(1700604800, DateTimeKind::Local),
         static_cast<int64_t>(uint64_t{638362016000000000} | (uint64_t{1} << 63))},
        {StatisticDateTime::FromUnixSeconds(4102444800, DateTimeKind::Unspecified), 662380416000000000},
        {StatisticDateTime{StatisticDateTime::kMaxTicks, DateTimeKind::Utc},
         StatisticDateTime::kMaxTicks | (int64_t{1} << 62)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binary);
        StatisticMap map;
        auto* date = static_cast<StatisticDate*>(map.Get("d", StatisticType::Date));
        date->SetValue(c.date);
        const std::string saved = map.ToJson();
        // The closing brace in the searched text makes sure the number ends there and isn't just
        // the start of a longer one.
        EXPECT_NE(saved.find("\"V\":" + std::to_string(c.binary) + "}"), std::string::npos) << saved;

        StatisticMap back = StatisticMap::FromJson(saved, "saved");
        auto* read = static_cast<StatisticDate*>(back.Get("d", StatisticType::Date));
        EXPECT_EQ(read->Value(), c.date);
        EXPECT_TRUE(read->IsSet());
    }
}

TEST(StatisticDateTime, UnixSecondsAreSixtyFourBitBothSidesOfTheEpoch) {
    // 2147483648 is 2^31, the first second a signed 32-bit count can't hold, and 253402300799 is
    // the last second of the year 9999.
    for (int64_t seconds :
         {int64_t{0}, int64_t{-1}, int64_t{-86400 * 365}, int64_t{2147483648}, int64_t{253402300799}}) {
        EXPECT_EQ(StatisticDateTime::FromUnixSeconds(seconds).ToUnixSeconds(), seconds);
    }
    // A date half a second before the epoch lies in second -1.
    EXPECT_EQ((StatisticDateTime{StatisticDateTime::kUnixEpochTicks - 5'000'000}).ToUnixSeconds(), -1);
}

}  // namespace statistic_json_test

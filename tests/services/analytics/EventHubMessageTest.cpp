#include "services/analytics/EventHubMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace QxAnalytics {
namespace {

std::string Json(const FieldValue& value) {
    std::string out;
    EventHubMessage::AppendValue(out, value);
    return out;
}

TEST(EventHubMessage, WritesEachKindOfValue) {
    struct Case {
        FieldValue value;
        const char* json;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {FieldValue(), "null"},
        {int32_t{-5}, "-5"},
        {int64_t{9'007'199'254'740'993}, "9007199254740993"},
        {true, "true"},
        {false, "false"},
        // Floats: the shortest digits that read back as the same float, always with a point.
        {2.0f, "2.0"},
        {30.0f, "30.0"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216.0"},
        {100000.0f, "100000.0"},
        {-0.0f, "-0.0"},
        {1.5e-8f, "1.5e-08"},
        {1e21f, "1.0e+21"},
        {nan, "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
        // Doubles likewise, at double precision.
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {5.5, "5.5"},
        {-3.0, "-3.0"},
        {123456789012.0, "123456789012.0"},
        {inf, "null"},
        {std::nan(""), "null"},
        // Text: the usual escapes, other controls as \u00XX, UTF-8 as is.
        {std::string("plain"), "\"plain\""},
        {std::string("say \"hi\"\\"), "\"say \\\"hi\\\"\\\\\""},
        {std::string("a\nb\tc\rd\be\ff"), "\"a\\nb\\tc\\rd\\be\\ff\""},
        {std::string("\x01\x1f\x7f"), "\"\\u0001\\u001f\x7f\""},
        {std::string("/caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xae"), "\"/caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xae\""},
        // Bytes that are not UTF-8 would spoil the whole batch: each becomes U+FFFD.
        {std::string("a\xff"
                     "b"),
         "\"a\xef\xbf\xbd"
         "b\""},
        {std::string("\xe6\x97"), "\"\xef\xbf\xbd\xef\xbf\xbd\""},
        {std::string("\xc0\xaf"), "\"\xef\xbf\xbd\xef\xbf\xbd\""},
        {std::string("\xed\xa0\x80"), "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
    };
    for (const Case& c : cases) EXPECT_EQ(Json(c.value), c.json) << c.json;
}

TEST(EventHubMessage, FloatsReadBackToTheSameValue) {
    // Every written float parses back to itself at float precision.
    const float values[] = {0.1f, 0.2f, 3.14159265f, 1e-7f, 9.999999e20f, 1.17549435e-38f, 3.4028235e38f, 7e-45f};
    for (const float value : values) {
        const std::string text = Json(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        EXPECT_NE(text.find('.'), std::string::npos) << text;
    }
}

TEST(EventHubMessage, MergesSoTheSdkWinsAndTheFirstPlaceStays) {
    const FieldMap event{{"shared", std::string("event")}, {"level", int32_t{3}}};
    const FieldMap game{{"coins", int32_t{10}}, {"shared", std::string("game")}};
    const FieldMap sdk{{"session_id", std::string("s")}, {"shared", std::string("sdk")}};
    EXPECT_EQ(EventHubMessage::PayloadJson(EventHubMessage::MergeFields(event, game, sdk)),
              R"({"shared":"sdk","level":3,"coins":10,"session_id":"s"})");
    // No fields of its own and no game fields: the SDK's alone.
    EXPECT_EQ(EventHubMessage::PayloadJson(EventHubMessage::MergeFields(std::nullopt, std::nullopt, sdk)),
              R"({"session_id":"s","shared":"sdk"})");
    EXPECT_EQ(EventHubMessage::PayloadJson({}), "{}");
}

TEST(EventHubMessage, EmbedsThePayloadInTheMessageAndTheMessageInTheRecord) {
    const FieldMap fields{{"name", std::string("a \"b\"")}, {"n", int32_t{1}}};
    EXPECT_EQ(
        EventHubMessage::Record("level_up", fields),
        R"({"Body":"{\"event_type\":\"level_up\",\"payload\":\"{\\\"name\\\":\\\"a \\\\\\\"b\\\\\\\"\\\",\\\"n\\\":1}\"}"})");

    // Reading it back twice gives the fields again.
    const nlohmann::json record = nlohmann::json::parse(EventHubMessage::Record("level_up", fields));
    const nlohmann::json message = nlohmann::json::parse(record.at("Body").get<std::string>());
    EXPECT_EQ(message.at("event_type"), "level_up");
    EXPECT_EQ(nlohmann::json::parse(message.at("payload").get<std::string>()),
              nlohmann::json::parse(R"({"name":"a \"b\"","n":1})"));
}

TEST(EventHubMessage, JoinsRecordsIntoAnArrayWhoseSizeIsKnownAhead) {
    const std::vector<std::string> records = {R"({"Body":"1"})", R"({"Body":"22"})", R"({"Body":"333"})"};
    const std::string body = EventHubMessage::BatchBody(records);
    EXPECT_EQ(body, R"([{"Body":"1"},{"Body":"22"},{"Body":"333"}])");
    EXPECT_EQ(EventHubMessage::BatchBodySize(3, 12 + 13 + 14), body.size());
    EXPECT_EQ(EventHubMessage::BatchBody({}), "[]");
    EXPECT_EQ(EventHubMessage::BatchBodySize(0, 0), 2u);
}

// A session of four events, with the fields the game and the SDK give them, against the
// committed batch body.
TEST(EventHubMessage, SessionBatchMatchesTheGoldenBody) {
    const auto sdk = [](const char* eventId, const char* time) {
        return FieldMap{{"device_event_id", std::string(eventId)},
                        {"event_time", std::string(time)},
                        {"session_id", std::string("5f0c2a7e-93d4-4c1b-8e6f-2b7a9d0c1e34")},
                        {"session_length_seconds", int64_t{62}},
                        {"num_sessions", int32_t{3}},
                        {"time_zone_offset", 5.5},
                        {"device_language", std::string("fr-CA")},
                        {"is_first_play", false},
                        {"advertising_id", FieldValue()}};
    };
    const FieldMap game{{"player_id", std::string("6A1F0C33D2B9E870")},
                        {"account_level", int32_t{4}},
                        {"gems", int32_t{120}},
                        {"coins", int32_t{3400}},
                        {"play_time", 1834.25f}};
    std::vector<std::string> records;
    const auto add = [&](const char* type, FieldMap fields, const char* eventId, const char* time) {
        records.push_back(
            EventHubMessage::Record(type, EventHubMessage::MergeFields(fields, game, sdk(eventId, time))));
    };
    add("mission_start",
        {{"mission_id", std::string("W1_L07")}, {"mission_type", std::string("normal")}, {"attempt", int32_t{2}}},
        "0d7c6e1a-4f2b-4a8e-9c3d-71b5e2f4a690", "2026-12-19T10:00:01.250Z");
    add("mission_end",
        {{"mission_id", std::string("W1_L07")},
         {"result", std::string("win")},
         {"stars", int32_t{3}},
         {"duration_seconds", 48.5f},
         {"pawns_saved", int32_t{11}},
         {"note", std::string("\"close\" one\n")}},
        "a93e1f70-2c5d-4b6a-8e17-3f0d9c4b2a85", "2026-12-19T10:00:49.750Z");
    add("economy_transactions",
        {{"type", std::string("SOURCE")},
         {"context", std::string("mission_reward")},
         {"item_name", std::string("coins")},
         {"amount", int32_t{150}},
         {"new_balance", int32_t{3550}},
         {"gems", int32_t{125}}},
        "3b8d0f2e-71a6-4c9e-b5d4-0e6f1a2c3d47", "2026-12-19T10:00:50.000Z");
    add("level_up", {{"new_level", int32_t{5}}, {"xp", 2.0f}}, "e4c21b9a-58f3-4d07-a6e2-9b1c0d3f5e68",
        "2026-12-19T10:00:51.125Z");
    const std::string body = EventHubMessage::BatchBody(records);

    const std::string path = std::string(ZB_FIXTURES_DIR) + "/analytics/session_batch.json";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    std::stringstream golden;
    golden << file.rdbuf();
    EXPECT_EQ(body, golden.str()) << "written:\n" << body;
}

}  // namespace
}  // namespace QxAnalytics

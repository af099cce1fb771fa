/*
 * Writes a small struct to JSON and reads another from JSON through the same Fields method, so one
 * list of fields serves both directions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/JsonFieldWriter.h"

namespace {

struct Tuning {
    float speed = 1.5f;
    int32_t count = 3;
    std::string label = "a";
    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, speed);
        ZB_FIELD(v, count);
        // The key is given by hand here, so label is stored as "name" and not under its own name.
        v.Field("name", label);
    }
};

// ZB_FIELD keys a field by the member's name, in declaration order, for writing and reading alike.
TEST(FieldMacro, KeysTheFieldByTheMemberName) {
    Tuning t;
    engine::Json out = engine::Json::object();
    engine::JsonFieldWriter writer(out, [](engine::Object*) { return engine::Json(); });
    t.Fields(writer);
    EXPECT_EQ(out.dump(), R"({"speed":1.5,"count":3,"name":"a"})");

    Tuning read;
    std::vector<std::string> errors;
    // Each value differs from the struct's default, so a field the reader missed would show.
    const engine::Json data = engine::Json::parse(R"({"speed": 4, "count": 9, "name": "b"})");
    engine::JsonFieldReader reader(data, "t.json", "", errors);
    read.Fields(reader);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(read.speed, 4.0f);
    EXPECT_EQ(read.count, 9);
    EXPECT_EQ(read.label, "b");
}

}  // namespace

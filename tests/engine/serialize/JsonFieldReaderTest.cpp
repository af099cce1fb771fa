#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"

namespace {

struct Gait {
    float speed = 1.0f;
    int32_t steps = 2;
    std::string style = "walk";
    bool limp = false;
    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, speed);
        ZB_FIELD(v, steps);
        ZB_FIELD(v, style);
        ZB_FIELD(v, limp);
    }
};

// The reader tries the member after the last one it entered first: whatever order the data
// lists its members in, and whichever it leaves out, each field gets its own value.
TEST(JsonFieldReader, FindsEveryFieldInAnyMemberOrder) {
    struct Case {
        const char* json;
        float speed;
        int32_t steps;
        const char* style;
        bool limp;
    };
    const Case cases[] = {
        {R"({"speed": 3, "steps": 4, "style": "run", "limp": true})", 3.0f, 4, "run", true},
        {R"({"limp": true, "style": "run", "steps": 4, "speed": 3})", 3.0f, 4, "run", true},
        {R"({"steps": 4, "speed": 3, "limp": true})", 3.0f, 4, "walk", true},
        {R"({"style": "hop"})", 1.0f, 2, "hop", false},
        {R"({"other": 1, "speed": 5, "extra": 2, "limp": true})", 5.0f, 2, "walk", true},
        {R"({})", 1.0f, 2, "walk", false},
    };
    for (const Case& c : cases) {
        const engine::Json data = engine::Json::parse(c.json);
        std::vector<std::string> errors;
        engine::JsonFieldReader reader(data, "gait.json", "", errors);
        Gait g;
        g.Fields(reader);
        EXPECT_TRUE(errors.empty()) << c.json;
        EXPECT_EQ(g.speed, c.speed) << c.json;
        EXPECT_EQ(g.steps, c.steps) << c.json;
        EXPECT_EQ(g.style, c.style) << c.json;
        EXPECT_EQ(g.limp, c.limp) << c.json;
    }
}

// The members no field asked for are the ones a reader of a component reports as unknown.
TEST(JsonFieldReader, MarksTheMembersItsFieldsAskedFor) {
    const engine::Json data = engine::Json::parse(R"({"style": "run", "sped": 3, "limp": true, "steps": 1})");
    std::vector<std::string> errors;
    engine::JsonFieldReader reader(data, "gait.json", "", errors);
    Gait g;
    g.Fields(reader);
    EXPECT_TRUE(reader.EnteredMember(0));
    EXPECT_FALSE(reader.EnteredMember(1));
    EXPECT_TRUE(reader.EnteredMember(2));
    EXPECT_TRUE(reader.EnteredMember(3));
    EXPECT_FALSE(reader.EnteredMember(4));
    EXPECT_EQ(g.speed, 1.0f);
}

}  // namespace

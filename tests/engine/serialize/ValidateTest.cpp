/*
 * Reads JSON into test components and an asset whose Validate refuses bad values, then checks the
 * error texts and the values left behind. Components come through ObjectTreeReader, either new or
 * laid over a template, and the asset through Resources::Load. In both, Fields fills the object
 * first, and Validate then reports through the context and asks it to put earlier values back. The
 * last test covers Result, the type that carries a value or an error out of a JSON read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/SceneLoader.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/Validation.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::Json;

// A level 0 to 10 and marks that must not be negative; a refused value goes back to what it
// was before the read.
class TestGauge : public engine::Component {
    ZB_TYPE(TestGauge, engine::Component)
public:
    int level = 1;
    std::vector<int> marks;
    // Counts the calls of Validate on this object. It is left out of Fields, so no JSON can set
    // it.
    int validations = 0;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("level", level);
        v.Field("marks", marks);
    }
    void Validate(engine::ValidationContext& ctx) override {
        ++validations;
        if (level < 0 || level > 10) {
            ctx.Reject("level", "must be 0 to 10, got " + std::to_string(level));
            ctx.Restore("level", level);
        }
        for (size_t i = 0; i < marks.size(); ++i) {
            if (marks[i] >= 0) continue;
            const std::string field = "marks[" + std::to_string(i) + "]";
            ctx.Reject(field, "must not be negative");
            // Restore gives false when the field had no value before the read. With marks [3] in
            // the template and [-1, -4] read over it, entry 0 goes back to 3, while entry 1 was
            // added by the read and falls back to 0.
            if (!ctx.Restore(field, marks[i])) marks[i] = 0;
        }
    }
};
ZB_REGISTER_COMPONENT(TestGauge);

// Checks that need both fields read: the lowest may not pass the highest.
class TestGaugeLimits : public engine::DataAsset {
    ZB_TYPE(TestGaugeLimits, engine::DataAsset)
public:
    int lowest = 0;
    int highest = 10;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("lowest", lowest);
        v.Field("highest", highest);
    }
    void Validate(engine::ValidationContext& ctx) override {
        if (lowest > highest) {
            ctx.Reject("lowest", "must not be above highest (" + std::to_string(highest) + ")");
            // Both ends go back, since either may be the one the read changed. If only highest
            // were read, as -1, putting lowest back to 0 would leave the pair still crossed.
            ctx.Restore("lowest", lowest);
            ctx.Restore("highest", highest);
        }
    }
};
ZB_REGISTER_ASSET(TestGaugeLimits);

// One row of the table: the JSON of an object, and the errors, field values and number of Validate
// calls expected once it has been read.
struct ValidateCase {
    const char* name;
    const char* object;
    std::vector<std::string> errors;  // after "level.scene.json: objects[1]"
    int level;
    std::vector<int> marks;
    int validations;  // one per read: an instance's copy of the template is read, then its overrides
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name when a case fails,
// instead of the bytes of the struct.
void PrintTo(const ValidateCase& c, std::ostream* os) { *os << c.name; }

// GetParam may be called only in the TEST_P body. The TEST_F below shares this fixture but has no
// parameter.
class ValidateAfterRead : public EngineFixture, public ::testing::WithParamInterface<ValidateCase> {};

// The reader calls Validate once per component, after all its fields; a refused value goes
// back to the class default for a new component and to the template's value in an instance.
TEST_P(ValidateAfterRead, RefusedValuesNameTheFieldAndGoBackToTheValueBeforeTheRead) {
    const ValidateCase& c = GetParam();
    std::vector<std::string> errors;
    engine::ObjectTreeReader reader("level.scene.json", errors);
    auto go = reader.ReadObject(Json::parse(c.object), "objects[1]");
    reader.Finish();
    ASSERT_TRUE(go);
    std::vector<std::string> expected;
    // Rows leave out the common prefix, so ".components[0].level: ..." is compared as
    // "level.scene.json: objects[1].components[0].level: ...".
    for (const std::string& e : c.errors) expected.push_back("level.scene.json: objects[1]" + e);
    EXPECT_EQ(errors, expected);
    const auto* gauge = go->GetComponent<TestGauge>();
    // Stops here if the component is absent, as the lines below go through the pointer.
    ASSERT_TRUE(gauge);
    EXPECT_EQ(gauge->validations, c.validations);
    EXPECT_EQ(gauge->level, c.level);
    EXPECT_EQ(gauge->marks, c.marks);
}

// The two template rows rely on the Validate/Gauge fixture giving level 7 and marks [3], so a
// change there changes what they expect. The row names become part of the test names and must
// therefore be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Data, ValidateAfterRead,
    ::testing::Values(
        ValidateCase{"Accepted", R"({"name": "G", "components": [{"type": "TestGauge", "level": 4, "marks": [1]}]})",
                     {}, 4, {1}, 1},
        ValidateCase{"NewComponentTakesTheDefault",
                     R"({"name": "G", "components": [{"type": "TestGauge", "level": 12}]})",
                     {".components[0].level: must be 0 to 10, got 12"}, 1, {}, 1},
        ValidateCase{"InstanceKeepsTheTemplateValue",
                     R"({"template": "Validate/Gauge", "components": [{"type": "TestGauge", "level": -2}]})",
                     {".components[0].level: must be 0 to 10, got -2"}, 7, {3}, 2},
        ValidateCase{"AListEntryTheReadAddedHasNothingToGoBackTo",
                     R"({"template": "Validate/Gauge", "components": [{"type": "TestGauge", "marks": [-1, -4]}]})",
                     {".components[0].marks[0]: must not be negative", ".components[0].marks[1]: must not be negative"},
                     7, {3, 0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A field of each kind, all put back when the read sets `refuse`.
class TestDial : public engine::Component {
    ZB_TYPE(TestDial, engine::Component)
public:
    // A plain struct with its own Fields, so a list entry is read member by member and each member
    // has a path of its own, such as stops[0].wait.
    struct Stop {
        float wait = 0.0f;
        std::string name;
        void Fields(engine::FieldVisitor& v) {
            v.Field("wait", wait);
            v.Field("name", name);
        }
    };
    bool refuse = false;
    float speed = 1.0f;
    engine::Vector3 offset;
    engine::Color tint = engine::Color::white;
    std::string label = "dial";
    engine::AnimationCurve curve;
    std::vector<Stop> stops;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("refuse", refuse);
        v.Field("speed", speed);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("label", label);
        v.Field("curve", curve);
        v.Field("stops", stops);
    }
    void Validate(engine::ValidationContext& ctx) override {
        // The template's own read leaves refuse false and returns here, so its values stand and
        // become what the overrides go back to.
        if (!refuse) return;
        ctx.Reject("refuse", "puts every field back");
        ctx.Restore("speed", speed);
        ctx.Restore("offset", offset);
        ctx.Restore("tint", tint);
        ctx.Restore("label", label);
        ctx.Restore("curve", curve);
        // Without an entry, stops[0] would be out of range.
        if (!stops.empty()) {
            ctx.Restore("stops[0].wait", stops[0].wait);
            ctx.Restore("stops[0].name", stops[0].name);
        }
    }
};
ZB_REGISTER_COMPONENT(TestDial);

// An instance's component goes back to the template's values, whatever their kind.
TEST_F(ValidateAfterRead, AnInstancePutsBackTheTemplatesValueOfEachKind) {
    std::vector<std::string> errors;
    engine::ObjectTreeReader reader("level.scene.json", errors);
    // Each override differs from the template's value, so a field that was not put back shows up
    // in the checks below.
    auto go = reader.ReadObject(Json::parse(R"({"template": "Validate/Dial", "components": [{"type": "TestDial",
        "refuse": true, "speed": 9, "offset": [9, 9, 9], "tint": "#FF0000", "label": "read", "curve": [[5, 5]],
        "stops": [{"wait": 5, "name": "read"}]}]})"),
                                "objects[1]");
    reader.Finish();
    ASSERT_TRUE(go);
    EXPECT_EQ(errors, std::vector<std::string>({"level.scene.json: objects[1].components[0].refuse: puts every field back"}));
    const auto* dial = go->GetComponent<TestDial>();
    ASSERT_TRUE(dial);
    EXPECT_EQ(dial->speed, 2.5f);
    EXPECT_EQ(dial->offset, engine::Vector3(1, 2, 3));
    EXPECT_EQ(dial->tint, engine::Color(0.5f, 0.25f, 0.125f, 1.0f));
    EXPECT_EQ(dial->label, "template");
    // The curve that was read has one key and the template's has two, so this shows that the whole
    // key list came back. It also guards the index used below.
    ASSERT_EQ(dial->curve.keys().size(), 2u);
    EXPECT_EQ(dial->curve.keys()[1].time, 2.0f);
    EXPECT_EQ(dial->curve.keys()[1].outTangent, 0.25f);
    ASSERT_EQ(dial->stops.size(), 1u);
    EXPECT_EQ(dial->stops[0].wait, 0.75f);
    EXPECT_EQ(dial->stops[0].name, "first");
}

class ValidateAsset : public EngineFixture {};

TEST_F(ValidateAsset, AfterAllItsFieldsAreRead) {
    const engine::LogCapture log;
    const auto* limits = engine::Resources::Load<TestGaugeLimits>("Validate/Limits");
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->lowest, 0);
    EXPECT_EQ(limits->highest, 10);
    const std::vector<std::string>& errors = engine::Resources::AssetErrors("Validate/Limits");
    ASSERT_EQ(errors.size(), 1u);
    // The text quotes the highest that was read, 2, although the asset now holds 10, because
    // Validate builds the message before it restores the fields.
    EXPECT_NE(errors[0].find("Validate/Limits.asset.json: lowest: must not be above highest (2)"), std::string::npos)
        << errors[0];
}

// One type for whatever can fail: a value, or a message that names the file.
TEST(ResultOfARead, AFailureNamesTheFileAndAValueComesWhole) {
    const std::string missing = testing::TempDir() + "/zb_no_such_file.json";
    engine::Result<Json> none = engine::ReadJsonFile(missing);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), missing + ": cannot open file");

    // The list is closed by a brace, so the text cannot be parsed. Only a message of some kind is
    // required, which leaves the parser's wording free.
    engine::Result<Json> bad = engine::ParseJson("{\"a\": [1, 2}");
    ASSERT_FALSE(bad);
    EXPECT_FALSE(bad.error().empty());

    const std::string path = std::string(ZB_FIXTURES_DIR) + "/engine/resources/Validate/Limits.asset.json";
    engine::Result<Json> read = engine::ReadJsonFile(path);
    ASSERT_TRUE(read) << read.error();
    // The file itself holds 5. Loading the same file as an asset ends at 0, since a plain JSON
    // read runs no Validate.
    EXPECT_EQ((*read)["lowest"], 5);
    EXPECT_TRUE(read.error().empty());

    // With no value to carry, a default Result<void> counts as success, and Fail turns a message
    // into a failure.
    engine::Result<void> done;
    EXPECT_TRUE(done);
    engine::Result<void> failed = engine::Fail("x.json: broken");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "x.json: broken");
}

}  // namespace
}  // namespace zbtest

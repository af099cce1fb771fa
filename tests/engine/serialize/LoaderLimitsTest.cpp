/*
 * Checks how the loader refuses input that is too deep, too large or out of range, and how its
 * errors name the place. The first group parses bare text, the second writes scene and template
 * files into a temporary data folder and loads them, and the third hands single components
 * straight to the tree reader. Bad text stops the whole load, while a bad field only adds an error
 * and keeps its default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/SceneLoader.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::Json;

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// An object nested `levels` deep: {"name": "N", "children": [{... {"name": "leaf"}}]}.
std::string NestedObject(int levels) {
    // The leaf counts as one level, so 3 gives N, N, leaf. Each wrapper adds two levels of JSON
    // nesting, its object and its children list, so JSON depth grows twice as fast as object
    // depth.
    return Repeat("{\"name\": \"N\", \"children\": [", levels - 1) + "{\"name\": \"leaf\"}" + Repeat("]}", levels - 1);
}

struct TextCase {
    const char* name;
    std::string text;
    std::string error;  // empty: parses
};

// GoogleTest finds this by argument-dependent lookup and shows a case by its name instead of
// dumping the struct's bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class JsonText : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonText, ParsesOrSaysWhatAndWhere) {
    const TextCase& c = GetParam();
    const engine::Result<Json> parsed = engine::ParseJson(c.text);
    if (c.error.empty()) {
        EXPECT_TRUE(parsed) << parsed.error();
    } else {
        EXPECT_FALSE(parsed);
        // Only the start is compared, so a row may leave out the column or the JSON library's own
        // wording.
        EXPECT_EQ(parsed.error().substr(0, c.error.size()), c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, JsonText,
    ::testing::Values(
        TextCase{"HugeNumberNamesItsField", R"({"a": {"b": [1, 1e400]}})", "a.b[1]: number 1e400 out of range at line 1"},
        TextCase{"HugeNegativeNumber", "{\"objects\": [{\"position\": [0,\n -1e999, 0]}]}",
                 "objects[0].position[1]: number -1e999 out of range at line 2, column 2"},
        TextCase{"LargestDoubleIsFine", R"({"x": 1.7e308})", ""},
        TextCase{"DeepBrackets", Repeat("[", 100000) + Repeat("]", 100000), "nested deeper than 256 levels at line 1"},
        TextCase{"AtTheLimit", Repeat("[", engine::kMaxJsonDepth) + Repeat("]", engine::kMaxJsonDepth), ""},
        TextCase{"BracketsInStringsDoNotCount", "{\"s\": \"" + Repeat("[{", 300) + "\\\"\"}", ""},
        TextCase{"SyntaxErrorIsCaught", R"({"a": })", "[json.exception.parse_error"}),
    [](const auto& info) { return std::string(info.param.name); });

// Loads scenes and templates written into a fresh data folder.
class LoaderLimits : public EngineFixture {
protected:
    // Root is static because it is called here before the base class, and so this object, has been
    // built.
    LoaderLimits() : EngineFixture(Root()) {}

    // The process id keeps test runs going on at the same time out of each other's folder, and the
    // path stays the same for every call within a run.
    static std::string Root() {
        return (std::filesystem::temp_directory_path() / ("zb_loader_limits_" + std::to_string(::getpid()))).string();
    }
    // The folders are made before the base sets up and removed only after it has torn down, so the
    // data root exists for as long as the base uses it. Write also relies on them, since ofstream
    // creates no directories.
    void SetUp() override {
        std::filesystem::create_directories(Root() + "/scenes");
        std::filesystem::create_directories(Root() + "/resources");
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::filesystem::remove_all(Root());
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it.
    static void Write(const std::string& relative, const std::string& text) { std::ofstream(Root() + "/" + relative) << text; }

    // Takes the inside of the objects list, so a test can pass one object or several parted by
    // commas. Each call overwrites the same scene file.
    engine::SceneManager::LoadResult LoadObjects(const std::string& objects) {
        Write("scenes/Test.scene.json", "{\"objects\": [" + objects + "]}");
        return engine::SceneManager::LoadScene("scenes/Test");
    }
    static std::string File() { return Root() + "/scenes/Test.scene.json"; }
};

TEST_F(LoaderLimits, ObjectsNestedTooDeepAreRefusedWithTheirPath) {
    engine::LogCapture log;
    auto result = LoadObjects(NestedObject(engine::ObjectTreeReader::kMaxObjectDepth));
    // The streamed message is evaluated only if the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();

    // One object too many, but only 2 + 64 * 2 + 1 = 131 levels of JSON, so the object limit
    // answers and not the limit of 256 on the text.
    result = LoadObjects(NestedObject(engine::ObjectTreeReader::kMaxObjectDepth + 1));
    ASSERT_EQ(result.errors.size(), 1u);
    const std::string& e = result.errors.front();
    EXPECT_EQ(e.rfind(File() + ": objects[0].children[0].children[0]", 0), 0u) << e;
    EXPECT_NE(e.find(": objects nested deeper than 64 levels"), std::string::npos) << e;
}

TEST_F(LoaderLimits, AFileTooDeepOrWithAHugeNumberLoadsNothing) {
    engine::LogCapture log;
    // The root object and its list, 199 wrappers and the leaf make 2 + 199 * 2 + 1 = 401 levels of
    // JSON, so the text is refused before any object is read.
    auto result = LoadObjects(NestedObject(200));
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors.front().rfind(File() + ": invalid JSON: nested deeper than 256 levels", 0), 0u);

    result = LoadObjects(R"({"name": "A", "position": [0, 1e400, 0]})");
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors.front().rfind(File() + ": invalid JSON: objects[0].position[1]: number 1e400 out of range", 0),
              0u)
        << result.errors.front();
}

TEST_F(LoaderLimits, ATemplatesErrorsReachTheSceneOnce) {
    engine::LogCapture log;
    Write("resources/Bad.template.json", R"({"name": "Bad", "scale": [1, 1, 0]})");
    // Two uses of one template, so an error reported per use would appear twice.
    auto result = LoadObjects(R"({"template": "Bad"}, {"template": "Bad"})");
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors.front(), Root() + "/resources/Bad.template.json: scale: no component of a scale may be 0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // logged when the template loaded, not again
    EXPECT_EQ(engine::Resources::LoadErrors(), result.errors);
}

// One row: a component entry, and the error its bad value gives (the default is kept).
struct RejectCase {
    const char* name;
    const char* component;
    std::string error;
};

void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class EngineFieldRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(EngineFieldRejects, NameTheFieldAndKeepTheDefault) {
    const RejectCase& c = GetParam();
    std::vector<std::string> errors;
    // No file is opened: the name given here and the "objects[2]" below only form the start of
    // each error.
    engine::ObjectTreeReader reader("level.scene.json", errors);
    auto go = reader.ReadObject(Json::parse(std::string(R"({"name": "A", "components": [)") + c.component + "]}"),
                                "objects[2]");
    reader.Finish();
    ASSERT_TRUE(go);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "level.scene.json: objects[2]" + c.error);
    // A row holds a single component, so the checks for the other types find null and are skipped.
    if (auto* camera = go->GetComponent<engine::Camera>()) {
        EXPECT_EQ(camera->fieldOfView, 60.0f);
    }
    if (auto* box = go->GetComponent<engine::BoxCollider>()) {
        EXPECT_EQ(box->size, engine::Vector3::one);
    }
}

// Both ends of the field of view are refused, so 0 and 180 each have a row. 1e300 fits a double
// and passes the JSON parser, but not a float, so the field refuses it.
INSTANTIATE_TEST_SUITE_P(
    Data, EngineFieldRejects,
    ::testing::Values(
        RejectCase{"FieldOfViewZero", R"({"type": "Camera", "fieldOfView": 0})",
                   ".components[0].fieldOfView: must be between 0 and 180 degrees, got 0"},
        RejectCase{"FieldOfView180", R"({"type": "Camera", "fieldOfView": 180})",
                   ".components[0].fieldOfView: must be between 0 and 180 degrees, got 180"},
        RejectCase{"NegativeBoxSize", R"({"type": "BoxCollider", "size": [1, -2, 1]})",
                   ".components[0].size: must not be negative"},
        RejectCase{"NegativeRadius", R"({"type": "SphereCollider", "radius": -0.5})",
                   ".components[0].radius: must not be negative, got -0.5"},
        RejectCase{"NegativeCapsuleHeight", R"({"type": "CapsuleCollider", "height": -1})",
                   ".components[0].height: must not be negative, got -1"},
        RejectCase{"FloatBeyondRange", R"({"type": "Camera", "fieldOfView": 1e300})",
                   ".components[0].fieldOfView: number out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zbtest

/*
 * Runs the zb program on deliberately broken copies of the bundled data and checks that it stops
 * with the expected exit status and a first error line naming the file and field. Each table row
 * pairs an edit with its expected outcome; the parameterized test makes a private copy, applies
 * the edit, runs zb on that copy and compares the result. The edits work either on raw text or on
 * the parsed scene, with small tree walks to find the entry to change. The closing tests cover the
 * opposite case: play, bake and navlinks runs on sound data, whose output must stay free of
 * errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/serialize/Json.h"
#include "support/ZbProcess.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// A copy of the bundled data for one test, in which the test breaks one file.
class DataCopy {
public:
    // Must be built inside a running test, because current_test_info() is null outside one. The
    // folder is named after the suite and the test, which keeps the copies of different tests
    // apart.
    DataCopy() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        // Parameterized tests have slashes in both names, such as Zb/MalformedLevel, which would
        // otherwise turn the one folder into nested ones.
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = fs::path(testing::TempDir()) / ("zb_malformed_" + name);
        // A run that was killed never reached the destructor, so its folder may still be there;
        // without this, copying over the existing files would throw.
        fs::remove_all(root_);
        fs::copy(ZbDataDir(), root_, fs::copy_options::recursive);
    }
    ~DataCopy() {
        // The error_code overload reports a failed removal without throwing, since an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // The object owns its folder: a second one with the same root would delete the data while the
    // first still used it.
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    std::string Root() const { return root_.string(); }
    // Returns the whole file, or an empty string when it cannot be opened. The path is relative to
    // the copy's root.
    std::string Read(const std::string& relative) const {
        std::ifstream in(root_ / relative);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // text is on disk before zb is started.
    void Write(const std::string& relative, const std::string& text) const { std::ofstream(root_ / relative) << text; }
    // Reads the same relative path from the bundled data instead of the copy, to compare a file
    // with its original.
    static std::string ReadBundled(const std::string& relative) {
        std::ifstream in(fs::path(ZbDataDir()) / relative);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path root_;
};

// Relative to the data root, so it serves for reading, for writing and as the start of the
// expected messages.
constexpr const char* kLevelFile = "scenes/Levels/Tutorial1.scene.json";

// Replaces the first occurrence, which the row's fixture must contain.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    // ASSERT_NE needs a function that returns void and leaves only this one: the caller carries on
    // with the text unchanged, in a test already marked as failed.
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Edits the level's scene as JSON.
std::function<void(const DataCopy&)> EditLevel(std::function<void(Json&)> edit) {
    // The edit is captured by value because the returned function is called later, when the row's
    // test runs, long after this call has ended.
    return [edit](const DataCopy& data) {
        Json scene = Json::parse(data.Read(kLevelFile));
        edit(scene);
        data.Write(kLevelFile, scene.dump(1));
    };
}

// Replaces text in one file of the data.
std::function<void(const DataCopy&)> EditText(std::string file, std::string from, std::string to) {
    // Working on raw text allows values that a parsed number could not carry, such as 1e400. The
    // three strings are captured by value, as the function outlives this call.
    return [file, from, to](const DataCopy& data) {
        std::string text = data.Read(file);
        Replace(text, from, to);
        data.Write(file, text);
    };
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Wraps a leaf object in the given number of parents. Nested(1) gives {"name": "N", "children":
// [{"name": "leaf"}]}. Each level adds two levels of JSON nesting, an object and an array, so a
// limit on JSON depth and a limit on object depth are reached at different counts.
std::string Nested(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "{\"name\": \"N\", \"children\": [";
        close += "]}";
    }
    return open + "{\"name\": \"leaf\"}" + close;
}

// Removes the neighbors field from each tile controller at any depth. The field is erased before
// the loop over the node's items begins, so the loop never walks a container that is being
// changed.
void StripBake(Json& node) {
    if (node.is_object()) {
        if (node.value("type", std::string()) == "ZBTileNeighborsController") node.erase("neighbors");
        for (auto& item : node.items()) StripBake(item.value());
    } else if (node.is_array()) {
        for (Json& item : node) StripBake(item);
    }
}

// Relies on the board being the second root object of the level. It returns a reference into the
// scene, so assigning through it edits the scene itself.
Json& Cells(Json& scene) { return scene["objects"][1]["children"]; }
Json& RoundSpawner(Json& scene) {
    // The spawner's entry: the only component with initialPawns.
    Json* found = nullptr;
    // A std::function, because a lambda held by auto cannot name itself to recurse. The walk is
    // depth first, and once found is set the remaining calls return at once, so the first match
    // wins.
    std::function<void(Json&)> walk = [&](Json& node) {
        if (found) return;
        if (node.is_object()) {
            if (node.contains("initialPawns")) found = &node;
            for (auto& item : node.items()) walk(item.value());
        } else if (node.is_array()) {
            for (Json& item : node) walk(item);
        }
    };
    walk(scene);
    EXPECT_NE(found, nullptr);
    return *found;
}

// The pawn manager's entry: the only component with teams.
Json& PawnManager(Json& scene) {
    // The same depth-first search as in RoundSpawner, with the teams key as the mark. The result
    // points into the scene and is valid as long as that part of the tree is not rebuilt.
    Json* found = nullptr;
    std::function<void(Json&)> walk = [&](Json& node) {
        if (found) return;
        if (node.is_object()) {
            if (node.contains("teams")) found = &node;
            for (auto& item : node.items()) walk(item.value());
        } else if (node.is_array()) {
            for (Json& item : node) walk(item);
        }
    };
    walk(scene);
    EXPECT_NE(found, nullptr);
    return *found;
}

// Takes out every object that holds a spawner.
void RemoveSpawners(Json& node) {
    // Looks at the object's own components and not at those of its children, so a parent that
    // merely contains a spawner object is kept.
    auto holdsSpawner = [](const Json& o) {
        if (!o.is_object() || !o.contains("components")) return false;
        for (const Json& c : o["components"])
            if (c.value("type", std::string()) == "ZBSpawner") return true;
        return false;
    };
    if (node.is_object()) {
        for (const char* list : {"objects", "children"})
            if (node.contains(list)) {
                // The list is filtered into a new array, which avoids erasing while iterating. An
                // object taken out goes with its whole subtree.
                Json kept = Json::array();
                for (Json& o : node[list])
                    if (!holdsSpawner(o)) kept.push_back(o);
                node[list] = kept;
            }
        // Descends after the lists were replaced, so the walk covers the kept objects and reaches
        // spawners nested deeper in them.
        for (auto& item : node.items()) RemoveSpawners(item.value());
    } else if (node.is_array()) {
        for (Json& item : node) RemoveSpawners(item);
    }
}

// One row: how the data is broken, the exit status, and the message that names the file and
// the field (the text after "<data root>/", as it appears in the first error line).
struct MalformedCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Called once with the test's own copy, before zb is started.
    std::function<void(const DataCopy&)> breakData;
    int exitCode;
    std::string message;
};

// googletest finds this by the argument's type and shows the row's name in failures; otherwise it
// would print the struct's raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedLevel : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedLevel, FailsWithTheFileAndFieldNeverACrashOrHang) {
    const MalformedCase& c = GetParam();
    // Declared first so that the folder outlives the run and the checks; it is removed when the
    // test ends, also when an ASSERT leaves early.
    const DataCopy data;
    c.breakData(data);
    // Every row's data is broken on purpose: what the play logs of it is expected.
    const engine::LogCapture log;
    const ZbResult r = RunZb({"play", "Tutorial1", "--data", data.Root(), "--seconds", "2"}, 120.0);
    ASSERT_FALSE(r.timedOut) << "hung";
    // Shells report a process killed by a signal as 128 plus the signal's number, 139 for a
    // segmentation fault. Checking this apart from the exact status makes a crash readable as one.
    EXPECT_LT(r.exitCode, 128) << "crashed: " << r.err.substr(0, 2000);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.substr(0, 2000);
    // The path starts with the copy's root, so a message about the bundled data would not match.
    // The comparison is a search, so a row may give just the start of a message, as
    // BillionSpawnerCount does by leaving out the value.
    const std::string expected = data.Root() + "/" + c.message;
    EXPECT_NE(r.FirstErrorLine().find(expected), std::string::npos) << "wanted: " << expected << "\n" << r.err.substr(0, 2000);
}

const std::string kLevel = std::string(kLevelFile) + ": ";

// The expected places come in two forms: paths of JSON keys and indexes, such as
// objects[2].children[1], and paths of object names, such as Board/Cell0.
// ObjectsNestedPastTheLimit stays under the JSON limit: 64 parents give 128 levels, the leaf one
// and the enclosing object and list two, 131 in all against 256. Its leaf lies 64 children below
// objects[0], past the limit of 64 objects.
INSTANTIATE_TEST_SUITE_P(
    Zb, MalformedLevel,
    ::testing::Values(
        MalformedCase{"NumberBeyondADouble",
                      EditText(kLevelFile, "\"maxPlodletsAvailableOnGround\": 4", "\"maxPlodletsAvailableOnGround\": 1e400"),
                      1,
                      kLevel + "invalid JSON: objects[1].children[0].components[1].maxPlodletsAvailableOnGround: number 1e400 out of range"},
        MalformedCase{"NegativeNumberBeyondADouble", EditText(kLevelFile, "\"fieldOfView\": 60", "\"fieldOfView\": -1e999"), 1,
                      kLevel + "invalid JSON: objects[2].children[1].children[0].components[0].fieldOfView: number -1e999 out of range"},
        MalformedCase{"NumberBeyondADoubleInATemplate",
                      EditText("resources/Board/Cell.template.json", "\"maxPlodletsAvailableOnGround\": 1",
                               "\"maxPlodletsAvailableOnGround\": 1e400"),
                      1,
                      "resources/Board/Cell.template.json: invalid JSON: components[1].maxPlodletsAvailableOnGround: number "
                      "1e400 out of range"},
        MalformedCase{"NumberBeyondADoubleInAnAsset",
                      EditText("resources/Levels/Tutorial1.asset.json", "\"maxDeadPlodlets\": 3", "\"maxDeadPlodlets\": 1e400"),
                      1, "resources/Levels/Tutorial1.asset.json: invalid JSON: maxDeadPlodlets: number 1e400 out of range"},
        MalformedCase{"ObjectsNestedThousandsDeep", EditText(kLevelFile, "\"objects\": [", "\"objects\": [" + Nested(20000) + ","),
                      1, kLevel + "invalid JSON: nested deeper than 256 levels"},
        MalformedCase{"BracketsNestedATenthOfAMillionDeep",
                      [](const DataCopy& data) {
                          // The brackets are balanced, so the text is well formed and its depth is
                          // what gets it refused.
                          data.Write(kLevelFile, "{\"objects\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
                      },
                      1, kLevel + "invalid JSON: nested deeper than 256 levels"},
        MalformedCase{"ObjectsNestedPastTheLimit", EditText(kLevelFile, "\"objects\": [", "\"objects\": [" + Nested(64) + ","),
                      1, kLevel + "objects[0]" + Repeat(".children[0]", 64) + ": objects nested deeper than 64 levels"},
        MalformedCase{"HugeSpawnerCount",
                      EditLevel([](Json& s) { RoundSpawner(s)["initialPawns"][0]["count"] = 100000; }), 1,
                      kLevel + "objects[2].children[3].children[0].components[0].initialPawns[0].count: must be 0 to 1000, got 100000"},
        MalformedCase{"BillionSpawnerCount",
                      EditLevel([](Json& s) { RoundSpawner(s)["initialPawns"][0]["count"] = 1000000000; }), 1,
                      kLevel + "objects[2].children[3].children[0].components[0].initialPawns[0].count: must be 0 to 1000"},
        MalformedCase{"NegativeSpawnerCount",
                      EditLevel([](Json& s) { RoundSpawner(s)["initialPawns"][1]["count"] = -1; }), 1,
                      kLevel + "objects[2].children[3].children[0].components[0].initialPawns[1].count: must be 0 to 1000, got -1"},
        MalformedCase{"NegativeSpawnArea",
                      EditLevel([](Json& s) { RoundSpawner(s)["boundsSize"] = Json::array({4, 1, -4}); }), 1,
                      kLevel + "objects[2].children[3].children[0].components[0].boundsSize: must not be negative"},
        MalformedCase{"UnbakedBoard", EditLevel(StripBake), 1,
                      kLevel + "Board/Cell0/Tile_t00: ZBTileNeighborsController.neighbors: the board is not baked"},
        MalformedCase{"DuplicateCell",
                      EditLevel([](Json& s) {
                          // A copy by value, so pushing it into the same array is sound even if
                          // the array moves its elements. It keeps the position of the first cell,
                          // which makes it the duplicate, and its new name shows which of the two
                          // the message blames.
                          Json copy = Cells(s)[0];
                          copy["name"] = "Again";
                          copy.erase("overrides");
                          Cells(s).push_back(copy);
                      }),
                      1, kLevel + "Board/Again: position: a second cell at the place of Board/Cell0"},
        MalformedCase{"OffGridCell", EditLevel([](Json& s) { Cells(s)[3]["position"][2] = 7; }), 1,
                      kLevel + "Board/Cell3: position: the cell is off the grid"},
        MalformedCase{"RotatedCell", EditLevel([](Json& s) { Cells(s)[2]["rotation"] = Json::array({0, 90, 0}); }), 1,
                      kLevel + "Board/Cell2: rotation: a cell is never turned"},
        MalformedCase{"ZeroScale", EditLevel([](Json& s) { Cells(s)[1]["scale"] = Json::array({1, 0, 1}); }), 1,
                      kLevel + "objects[1].children[1].scale: no component of a scale may be 0"},
        MalformedCase{"CameraRangeUpsideDown",
                      EditText("resources/Camera/LevelCamera.asset.json", "\"nearFocusPoint\": 15", "\"nearFocusPoint\": 60"),
                      1, "resources/Camera/LevelCamera.asset.json: nearFocusPoint: must not be above farFocusPoint"},
        MalformedCase{"NegativePanLimit",
                      EditText(kLevelFile, "\"horizontalOffset\": 2.8", "\"horizontalOffset\": 2.8, \"minXDrag\": -5"), 1,
                      kLevel + "objects[2].children[1].components[0].minXDrag: must not be negative"},
        MalformedCase{"FieldOfViewZero", EditText(kLevelFile, "\"fieldOfView\": 60", "\"fieldOfView\": 0"), 1,
                      kLevel + "objects[2].children[1].children[0].components[0].fieldOfView: must be between 0 and 180 degrees, got 0"},
        MalformedCase{"FieldOfView180", EditText(kLevelFile, "\"fieldOfView\": 60", "\"fieldOfView\": 180"), 1,
                      kLevel + "objects[2].children[1].children[0].components[0].fieldOfView: must be between 0 and 180 degrees, got 180"},
        // Levels that cannot be played as a round would play out their time and report a loss.
        MalformedCase{"NoSpawner", EditLevel(RemoveSpawners), 1,
                      kLevel + "Level/Managers/GameManager: ZBSpawner: a level needs a spawner of the player's team 0"},
        MalformedCase{"NoTeam", EditLevel([](Json& s) { PawnManager(s)["teams"] = Json::array(); }), 1,
                      kLevel + "Level/Managers/PawnManager: ZBPawnManager.teams: a level needs a team"},
        MalformedCase{"SpawnerOfNoTeam", EditLevel([](Json& s) { RoundSpawner(s)["teamIdx"] = 2; }), 1,
                      kLevel + "Level/Spawners/Spawner: ZBSpawner.teamIdx: no team 2 (the pawn manager has 1)"},
        MalformedCase{"NegativeMaxPawns", EditLevel([](Json& s) { PawnManager(s)["teams"][0]["maxPawns"] = -1; }), 1,
                      kLevel + "Level/Managers/PawnManager: ZBPawnManager.teams[0].maxPawns: must not be negative, got -1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts occurrences that do not overlap, since the search resumes behind each match: "aa" is
// found twice in "aaaa". The part must not be empty, or the search would never advance.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Conditions that hold every step or every round are told once.
TEST(MalformedLevelLog, ABundledLevelWarnsOnceOfItsMissingPuzzle) {
    // Two seconds of play cover many steps, so a warning repeated at each step would push the
    // count above 1.
    const ZbResult r = RunZb({"play", "Tutorial1", "--seconds", "2"}, 120.0);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(Count(r.err, "No puzzle solution was provided"), 1) << r.err;
    EXPECT_EQ(Count(r.err, "[error]"), 0) << r.err;
}

// Works on a copy because baking writes the scene file, and the bundled data must stay as it is.
TEST(MalformedLevelLog, ABakeThatSucceedsPrintsNoErrors) {
    const DataCopy data;
    const ZbResult r = RunZb({"bake", "scenes/Levels/Tutorial1", "--data", data.Root()}, 120.0);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "baked scenes/Levels/Tutorial1\n");
    // And the baked file is the bundled one: its bake was up to date.
    EXPECT_EQ(Json::parse(data.Read(kLevelFile)), Json::parse(DataCopy::ReadBundled(kLevelFile)));
}

// The scene loads outside play: its level root must not reach for a running game's managers.
TEST(MalformedLevelLog, ANavLinksRunThatSucceedsPrintsNoErrors) {
    const DataCopy data;
    const ZbResult r = RunZb({"navlinks", "scenes/Levels/Test", "--data", data.Root()}, 120.0);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "wrote 0 links into scenes/Levels/Test\n");
    // Neither count can be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(Count(r.err, "[error]") + Count(r.err, "[warning]"), 0) << r.err;
}

}  // namespace
}  // namespace zbtest

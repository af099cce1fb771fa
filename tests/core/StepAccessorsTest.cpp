#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

// Code inside the fixed step gets its level handed down (the step value, the registry's Init,
// the pawn's manager) and reads nothing through a global accessor (docs/FLOORS.md, "Global
// accessors"). This reads the step's folders and names every accessor read they still make.
namespace step_accessors_test {

namespace fs = std::filesystem;

// The step's floors, whole, and the files of lower and higher floors that run inside the step.
const char* const kStepFolders[] = {"board", "pawns", "ai", "level_objects"};
const char* const kStepFiles[] = {
    "core/ZBTransformsPool.cpp", "core/ZBGeneralPoolManager.cpp", "level/ZBGameManagerPath.cpp",
    "level/ZBStuckPawns.cpp",    "level/ZBLevelLookups.cpp",
};

// The reads that stay, as (file under src/, accessor, times it is read there, why). The list
// only shrinks: a read that goes must leave it (or lower its count), and a new one is handed
// down instead of listed.
struct Allowed {
    const char* file;
    const char* accessor;
    int times;
    const char* why;
};
const Allowed kAllowed[] = {
    {"core/ZBGeneralPoolManager.cpp", "ZBLevelCore::Current()", 2,
     "the pool manager registers in its level (Awake) and leaves it"},
    {"pawns/ZBPawnManager.cpp", "ZBLevelContext::Current()", 1, "the pawn manager joins its level in its Awake"},
    {"pawns/ZBTarget.cpp", "ZBLevelContext::Current()", 1, "a target registers in its level in its Awake"},
    {"pawns/ZBPawnManager.h", "ZBLevelContext::Current()", 1, "ZBPawnManager::Instance(), for the frame side"},
    {"ai/ZBBTTask_GetNavPath.cpp", "ZBBoardLevel::Current()", 1,
     "a tile path probed for a pawn no manager holds, outside any step"},
};

struct Read {
    std::string file;  // under src/
    int line = 0;
    std::string accessor;
};

// `X::Instance()`, `X::Current()`, `X::Active()`, `X::Get()` and `X::TryGet()` read as values;
// one followed by `{` is the accessor's definition. Line comments are left out.
void ReadFile(const fs::path& src, const fs::path& path, std::vector<Read>& out) {
    static const std::regex kAccessor(R"re(\b[A-Z][A-Za-z0-9_]*::(Instance|Current|Active|Get|TryGet)\(\)(\s*\{)?)re");
    std::ifstream in(path);
    std::string text;
    const std::string file = path.lexically_relative(src).generic_string();
    for (int line = 1; std::getline(in, text); ++line) {
        if (const size_t comment = text.find("//"); comment != std::string::npos) text.resize(comment);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kAccessor); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            if (m[2].matched) continue;
            std::string accessor = m.str();
            out.push_back({file, line, accessor});
        }
    }
}

std::vector<Read> StepReads(const fs::path& src) {
    std::vector<fs::path> paths;
    for (const char* folder : kStepFolders)
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src / folder))
            if (entry.is_regular_file()) paths.push_back(entry.path());
    for (const char* file : kStepFiles) paths.push_back(src / file);
    std::sort(paths.begin(), paths.end());
    std::vector<Read> reads;
    for (const fs::path& path : paths) ReadFile(src, path, reads);
    return reads;
}

TEST(StepAccessors, TheStepReadsNoGlobalAccessorButTheListedOnes) {
    const fs::path src = fs::path(ZB_SOURCE_DIR) / "src";
    for (const char* file : kStepFiles) ASSERT_TRUE(fs::exists(src / file)) << "no such step file: " << file;

    using Key = std::pair<std::string, std::string>;
    std::map<Key, int> allowed;
    for (const Allowed& a : kAllowed) {
        EXPECT_TRUE(allowed.emplace(Key{a.file, a.accessor}, a.times).second)
            << "listed twice: " << a.file << " " << a.accessor;
    }
    std::map<Key, int> found;
    for (const Read& r : StepReads(src)) {
        const Key key{r.file, r.accessor};
        const int n = ++found[key];
        const auto it = allowed.find(key);
        if (it == allowed.end() || n > it->second)
            ADD_FAILURE() << r.file << ":" << r.line << " reads " << r.accessor
                          << " inside the step: hand the level (or what it needs) down instead";
    }
    for (const auto& [key, times] : allowed) {
        const int n = found.count(key) ? found[key] : 0;
        EXPECT_FALSE(n < times) << "read " << n << " times, not " << times << ": lower or remove it in kAllowed: "
                                << key.first << " " << key.second;
    }
    int total = 0;
    for (const Allowed& a : kAllowed) total += a.times;
    std::printf("[ accessors] %d listed reads inside the step\n", total);
}

// The reader itself: an accessor's definition is no read, a call on its result is, and a
// commented one is neither.
TEST(StepAccessors, TellsReadsFromDefinitionsAndComments) {
    const fs::path dir = fs::temp_directory_path() / ("zb_step_accessors_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir / "pawns");
    {
        std::ofstream out(dir / "pawns" / "Fixture.cpp");
        out << "Foo& Foo::Current() { return *slot; }\n"
               "static Bar* Instance() { return Foo::Current().bar; }\n"
               "// Foo::Current() in a comment\n"
               "int x = Baz::Get()->y + Qux::Instance()->z;  // Foo::Active()\n";
    }
    std::vector<Read> reads;
    ReadFile(dir, dir / "pawns" / "Fixture.cpp", reads);
    fs::remove_all(dir);
    std::vector<std::tuple<int, std::string>> got;
    for (const Read& r : reads) got.emplace_back(r.line, r.accessor);
    const std::vector<std::tuple<int, std::string>> want = {
        {2, "Foo::Current()"}, {4, "Baz::Get()"}, {4, "Qux::Instance()"}};
    EXPECT_EQ(got, want);
}

}  // namespace

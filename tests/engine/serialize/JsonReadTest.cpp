#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFilter.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// Equal values of equal kinds all the way down: the library's own == takes 1 for 1.0 and 1u.
::testing::AssertionResult Same(const Json& a, const Json& b, const std::string& path = "") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << path << ": " << a.type_name() << " against " << b.type_name();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << path << ": " << a.size() << " keys";
        auto ia = a.begin();
        auto ib = b.begin();
        for (; ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return ::testing::AssertionFailure() << path << ": key " << ia.key();
            if (auto r = Same(ia.value(), ib.value(), path + "." + ia.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << path << ": " << a.size() << " items";
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = Same(a[i], b[i], path + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float() ? std::signbit(a.get<double>()) != std::signbit(b.get<double>()) || !(a == b) : !(a == b))
        return ::testing::AssertionFailure() << path << ": " << a.dump() << " against " << b.dump();
    return ::testing::AssertionSuccess();
}

// What the library makes of the text, or its words when it refuses it.
::testing::AssertionResult ReadsAsTheLibrary(const std::string& text) {
    const engine::Result<Json> ours = engine::ParseJson(text);
    try {
        const Json theirs = Json::parse(text);
        if (!ours) return ::testing::AssertionFailure() << "refused: " << ours.error();
        return Same(*ours, theirs);
    } catch (const Json::exception& e) {
        if (ours) return ::testing::AssertionFailure() << "took what the library refuses: " << e.what();
        if (ours.error() != e.what()) return ::testing::AssertionFailure() << ours.error() << " against " << e.what();
        return ::testing::AssertionSuccess();
    }
}

TEST(JsonRead, EveryBundledFileReadsAsTheLibraryReadsIt) {
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ZB_DATA_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".json" && ext != ".gltf")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ++files;
        EXPECT_TRUE(ReadsAsTheLibrary(text.str())) << entry.path();
    }
    EXPECT_GT(files, 500);
}

TEST(JsonRead, TextsAtTheEdgesReadOrFailAsTheLibrary) {
    const char* const texts[] = {
        // Kinds of number: unsigned, negative, zeros, the ends of each range, past them, rounding.
        R"([0, -0, 1, -1, 18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"([0.0, -0.0, 0.1, 1E5, 1e+2, 2.5e-3, 1.7976931348623157e308, 4.9e-324, 1e-400, 123456789012345678901234567890])",
        // Repeated keys keep their first place and their last value; order is kept.
        R"({"b": 1, "a": 2, "b": 3, "c": {"x": [], "x": {}}})",
        // Escapes, unicode escapes with and without pairs, raw UTF-8 of each length.
        R"(["\"\\\/\b\f\n\r\t", "\u00e9\ud83d\ude00\u0000", "é€😀", ""])",
        "  {\"a\" :\t[ true ,false, null ]\r\n}  ",
        // Arrays within arrays and objects, each its own length.
        R"([[1, [2, 3]], [], [[[]]], {"a": [[4], 5, [6, [7, 8, 9]]]}, [{"b": [10]}, 11]])",
        // Long strings, with an escape, raw UTF-8, a control or a stray byte well inside them.
        R"(["0123456789abcdefghij\"klmnopqrstuvwxyz0123456789\\", "0123456789abcdefghijé€😀klmnopqrstuvwxyz"])",
        "[\"0123456789abcdefghij\nklmnop\"]", "[\"0123456789abcdefghij\x80klmnop\"]",
        // Refused: each is an error the library words.
        "", "   ", "{} x", "[1,]", "{\"a\" 1}", "{\"a\": 1,}", "01", "1.", ".5", "-", "1e", "tru", "nul",
        "[\"a\nb\"]", "\"\\x\"", "\"\\ud800\"", "\"open", "[1, 2", "{\"a\": }",
        "\"\xC0\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", "\"\x80\"",
        // A byte order mark before the value is skipped.
        "\xEF\xBB\xBF{\"a\": 1}",
    };
    for (const char* text : texts) EXPECT_TRUE(ReadsAsTheLibrary(text)) << text;
}

// The value with every member named "drop" taken out, at any depth.
Json WithoutDrop(Json v) {
    if (v.is_object()) {
        v.erase("drop");
        for (auto& [key, member] : v.items()) member = WithoutDrop(member);
    } else if (v.is_array()) {
        for (Json& item : v) item = WithoutDrop(item);
    }
    return v;
}

TEST(JsonRead, AFilteredReadLeavesMembersOutYetTakesOrRefusesTheTextAsAWholeRead) {
    const engine::JsonMemberFilter keep = [](std::span<const std::string_view> keys) { return keys.back() != "drop"; };
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const std::string texts[] = {
        R"({"a": {"drop": [1, {"x": "y"}], "b": 2}, "drop": {"c": [true, null, -1.5e3, "s\n"]}, "d": [{"drop": 0, "e": 1}]})",
        R"({"drop": 1, "drop": 2, "a": 3})",
        // Broken only inside a member left out: refused, in the whole read's words.
        R"({"a": 1, "drop": [1, 2})", R"({"drop": "\x"})", R"({"drop": 01})", R"({"drop": "a)" "\n" R"(b"})",
        R"({"drop": 1e400})", R"({"drop": {"x" 1}})", "{\"drop\": " + deep + "}", "{\"drop\": \"\xC0\x80\"}",
        // What the quick reader leaves to the library comes back whole.
        R"({"drop": "\u00e9", "a": 1})",
    };
    for (const std::string& text : texts) {
        const engine::Result<Json> whole = engine::ParseJson(text);
        const engine::Result<Json> some = engine::ParseJson(text, keep);
        ASSERT_EQ(static_cast<bool>(whole), static_cast<bool>(some)) << text;
        if (!whole) {
            EXPECT_EQ(whole.error(), some.error()) << text;
            continue;
        }
        EXPECT_TRUE(Same(WithoutDrop(*some), WithoutDrop(*whole))) << text;
        if (text.find("\\u") == std::string::npos) {
            EXPECT_TRUE(Same(*some, WithoutDrop(*whole))) << text;
        }
    }
}

// Small files are read, large ones mapped: either way the bytes and the parse are the file's, up
// to a file that ends exactly on a page, where a read past the end would fault.
TEST(JsonRead, AFileIsReadWhereItLiesWhateverItsSize) {
    const std::string dir = testing::TempDir() + "/zb_file_text";
    fs::create_directories(dir);
    for (const size_t size : {size_t{2}, size_t{64 * 1024 - 1}, size_t{64 * 1024}, size_t{17 * 4096}, size_t{300001}}) {
        // An array of one string padded to the size: ["xxxx...x"].
        const std::string text = size < 4 ? "[]" : "[\"" + std::string(size - 4, 'x') + "\"]";
        ASSERT_EQ(text.size(), size);
        const std::string path = dir + "/f" + std::to_string(size) + ".json";
        std::ofstream(path, std::ios::binary) << text;
        engine::FileText file;
        ASSERT_TRUE(file.Open(path)) << size;
        EXPECT_EQ(file.view(), text) << size;
        engine::Result<Json> read = engine::ReadJsonFile(path);
        ASSERT_TRUE(read) << size << ": " << read.error();
        EXPECT_TRUE(Same(*read, Json::parse(text))) << size;
    }
    engine::FileText missing;
    engine::Result<void> opened = missing.Open(dir + "/none.json");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error(), dir + "/none.json: cannot open file");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zbtest

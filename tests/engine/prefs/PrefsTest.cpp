/*
 * Tests the stored preferences against real files: values are set in memory, written by Save, and
 * read back by Reload, which shows what truly reached the disk. Prefs is one static store shared
 * by the whole process, so the fixture points it at a new temporary folder for each test and away
 * again afterwards. Later tests put damaged files or obstacles in that folder and check the log,
 * the files left behind and the values that survive.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so texts compare exactly. A missing file reads as an
// empty string, not as an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed when the
// statement ends, before a Reload can read the file.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> FileNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so the names are sorted to compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets its own folder, so a leftover file can never leak between tests.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zb-prefs-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern holds the real folder name only after this
        // call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "prefs.json";
        Prefs::SetDirectory(dir_.string());
    }
    void TearDown() override {
        // Prefs leaves the folder before it is deleted. The error_code overload keeps a failed
        // removal from throwing out of TearDown.
        Prefs::SetDirectory("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefsTest, RoundTripKeepsEachKindThroughAReload) {
    Prefs::SetInt("volume", 7);
    Prefs::SetFloat("whole", 2.0f);  // must come back as a float, not an int
    Prefs::SetFloat("fraction", 0.1f);
    Prefs::SetString("name", "Zoë \"the\" tester\n");
    Prefs::SetString("../../outside", "keys never become paths");
    ASSERT_TRUE(Prefs::Save());

    EXPECT_EQ(FileNames(dir_), std::vector<std::string>{"prefs.json"});  // no temp file left behind

    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("volume"), 7);
    EXPECT_EQ(Prefs::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Prefs::GetFloat("fraction"), 0.1f);
    EXPECT_EQ(Prefs::GetString("name"), "Zoë \"the\" tester\n");
    EXPECT_EQ(Prefs::GetString("../../outside"), "keys never become paths");

    // A Get of another kind, or of a missing key, gives the caller's default.
    EXPECT_EQ(Prefs::GetInt("name", -1), -1);
    // Kinds are not converted in either direction: the float 2.0 is no int, and the int 7 below is
    // no float.
    EXPECT_EQ(Prefs::GetInt("whole", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("volume", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("volume", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("missing", 42), 42);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllPersist) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetString("c", "3");
    EXPECT_TRUE(Prefs::HasKey("a"));

    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));

    // With no values left, Save must still write, or the reload would bring "b" and "c" back.
    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
}

TEST_F(PrefsTest, SaveWritesOnlyWhenSomethingChanged) {
    // Reading a missing key gives the default without storing it, so the Save after it has nothing
    // to write, succeeds and creates no file.
    EXPECT_EQ(Prefs::GetInt("volume"), 0);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(fs::exists(file_));

    Prefs::SetInt("volume", 5);
    ASSERT_TRUE(Prefs::Save());
    // With the file gone, a needless write would show itself by creating it again.
    fs::remove(file_);

    // Setting the value it already has is not a change.
    Prefs::SetInt("volume", 5);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(fs::exists(file_));
}

// ZB_PREFS_DIR wins and is used as it stands; XDG_DATA_HOME and then HOME get a subfolder added. A
// relative XDG path is passed over, not resolved against the current folder.
TEST_F(PrefsTest, EnvironmentPicksTheFolder) {
    struct Case {
        std::optional<std::string> prefsDir, xdg, home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/tmp/zb-a", "/data", "/home/u", "/tmp/zb-a"},
        {std::nullopt, "/data", "/home/u", "/data/zb"},
        {std::nullopt, "relative", "/home/u", "/home/u/.local/share/zb"},  // XDG paths must be absolute
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/zb"},
    };
    const char* names[] = {"ZB_PREFS_DIR", "XDG_DATA_HOME", "HOME"};
    // The old values are copied into strings because a later setenv may invalidate what getenv
    // returned. A variable that was unset stays nullopt, and apply unsets it again.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* value = std::getenv(names[i])) saved[i] = value;
    }
    const auto apply = [&](const std::optional<std::string>* values) {
        for (int i = 0; i < 3; ++i) {
            if (values[i]) setenv(names[i], values[i]->c_str(), 1);
            else unsetenv(names[i]);
        }
    };

    Prefs::SetDirectory("");
    for (const Case& c : cases) {
        const std::optional<std::string> values[] = {c.prefsDir, c.xdg, c.home};
        apply(values);
        Prefs::Reload();
        // EXPECT rather than ASSERT: a mismatch must not leave the body before the real
        // environment is put back.
        EXPECT_EQ(Prefs::Directory(), c.expected);
    }
    apply(saved);
}

// A scratch folder (a play's, removed at exit) skips only the flushes: the same file, the same
// rename, the same failures.
TEST_F(PrefsTest, FailedWriteLeavesTheOldFileIntact) {
    for (const Prefs::Durability durability : {Prefs::Durability::Lasting, Prefs::Durability::Scratch}) {
        SCOPED_TRACE(durability == Prefs::Durability::Scratch ? "scratch" : "lasting");
        // The second round would otherwise start from the first round's file, which holds volume
        // 9.
        fs::remove(file_);
        Prefs::SetDirectory(dir_.string(), durability);
        Prefs::SetInt("volume", 3);
        ASSERT_TRUE(Prefs::Save());
        EXPECT_EQ(FileNames(dir_), std::vector<std::string>{"prefs.json"});
        const std::string before = ReadText(file_);

        // A directory where the temporary file goes makes the write fail even for root.
        fs::create_directory(dir_ / "prefs.json.tmp");
        Prefs::SetInt("volume", 9);
        LogCapture log;
        EXPECT_FALSE(Prefs::Save());
        EXPECT_EQ(log.Count(LogLevel::Error, file_.string()), 1);
        EXPECT_EQ(ReadText(file_), before);

        // Unsaved values survive the failure and go out on the next good save.
        fs::remove(dir_ / "prefs.json.tmp");
        // Nothing is set between the two saves, so this one writes only if the failed save left
        // the change marked as unsaved.
        ASSERT_TRUE(Prefs::Save());
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("volume"), 9);
    }
}

TEST_F(PrefsTest, UncreatableFolderIsReported) {
    WriteText(dir_ / "plain-file", "x");
    const fs::path bad = dir_ / "plain-file" / "zb";  // parent is a file: fails for root too
    LogCapture log;
    Prefs::SetDirectory(bad.string());
    Prefs::SetInt("volume", 1);
    // The count belongs to the whole process, so the test compares against its value before the
    // save instead of expecting 1.
    const int failures = Prefs::SaveFailures();
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot save " + (bad / "prefs.json").string()), 1);
    EXPECT_EQ(ReadText(dir_ / "plain-file"), "x");
    // Kept for the run's exit status until a save lands.
    EXPECT_EQ(Prefs::SaveFailures(), failures + 1);
    const std::string why = (bad / "prefs.json").string() + ": cannot create the folder " + bad.string() + ": ";
    // Only the start is compared, as the rest of the message is the reason for the failure.
    EXPECT_EQ(Prefs::LastSaveFailure().substr(0, why.size()), why);
    fs::remove(dir_ / "plain-file");
    // The same folder can be made now that no file is in the way; Save creates both missing
    // levels, "plain-file" and "zb".
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::LastSaveFailure(), "");
}

TEST_F(PrefsTest, EachUnreadableFileIsKeptUnderANameOfItsOwn) {
    // The first two are cut short; the third is valid JSON but not an object. All three count as
    // unreadable, and a later one must not overwrite an earlier copy.
    const char* damaged[] = {"{\"first\": ", "{\"second\": ", "[3]"};
    LogCapture log;
    for (const char* text : damaged) {
        WriteText(file_, text);
        Prefs::Reload();
        Prefs::SetInt("volume", 1);
        ASSERT_TRUE(Prefs::Save());
    }
    EXPECT_EQ(ReadText(dir_ / "prefs.json.corrupt"), damaged[0]);
    EXPECT_EQ(ReadText(dir_ / "prefs.json.corrupt1"), damaged[1]);
    EXPECT_EQ(ReadText(dir_ / "prefs.json.corrupt2"), damaged[2]);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "was kept as"), 3);
}

// The quit's save replaces a truncated file even when nothing was set, so it is not reported
// again at every start.
TEST_F(PrefsTest, ATruncatedFileIsReplacedByTheNextSaveWithNothingChanged) {
    WriteText(file_, "{\"AUDIO_MUSIC_MUTE\": 1, \"QUALI");
    LogCapture log;
    Prefs::Reload();
    EXPECT_EQ(log.Count(LogLevel::Error, "not valid JSON"), 1);
    EXPECT_EQ(Prefs::GetInt("AUDIO_MUSIC_MUTE", 0), 0);  // the defaults
    // An exception to writing only on change: a file that failed to load is enough reason to
    // write.
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(ReadText(dir_ / "prefs.json.corrupt"), "{\"AUDIO_MUSIC_MUTE\": 1, \"QUALI");
    log.Clear();
    Prefs::Reload();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(PrefsTest, BrokenFileIsReportedAndMovedAsideOnSave) {
    struct Case {
        const char* text;
        const char* reason;  // part of the logged error
        bool keepsSoundEntry;
    };
    // Damage to the whole file loses every value, while a bad entry loses only itself. 1e400 is
    // too large even for a double, so parsing fails; 1e300 parses but does not fit a float, so
    // "gain" is dropped and volume stays 3. A bool is none of the stored kinds.
    const Case cases[] = {
        {"{\"volume\": 3", "not valid JSON", false},
        {"{\"volume\": 1e400}", "not valid JSON", false},
        {"{\"volume\": 3, \"gain\": 1e300}", "\"gain\"", true},
        {"[1, 2]", "expected an object", false},
        {"{\"flag\": true, \"volume\": 3}", "\"flag\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Frees the plain name; with an earlier copy still there, this one would go to a numbered
        // name.
        fs::remove(dir_ / "prefs.json.corrupt");
        WriteText(file_, c.text);

        LogCapture log;
        Prefs::Reload();
        EXPECT_EQ(log.Count(LogLevel::Error, file_.string()), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, c.reason), 1);
        EXPECT_EQ(Prefs::GetInt("volume", -1), c.keepsSoundEntry ? 3 : -1);

        Prefs::SetString("name", "new");
        ASSERT_TRUE(Prefs::Save());
        // The copy holds the full original text, even where some entries could be read.
        EXPECT_EQ(ReadText(dir_ / "prefs.json.corrupt"), c.text);

        log.Clear();
        Prefs::Reload();
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(Prefs::GetString("name"), "new");
    }
}

}  // namespace
}  // namespace engine

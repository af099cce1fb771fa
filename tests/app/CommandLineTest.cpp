#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "support/DataCopy.h"
#include "support/ScopedEnv.h"
#include "support/ZbProcess.h"

namespace zbtest {
namespace {

// One row: the arguments, the exit status, how the first line of standard error begins
// (empty: nothing is printed there; none: not checked, but no line of it is zb's message)
// and a text standard output must hold. "@name" in any of them stands for a file or folder
// made for the row (Made, below). Leading NAME=VALUE arguments set the environment, as in a
// shell. The log's lines are not zb's message: the line checked is zb's first.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::optional<std::string> errorStart;
    std::string outHolds;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// What the rows' "@name"s stand for, made once and removed when the tests end.
struct MadeFiles {
    std::map<std::string, std::string> paths;
    ~MadeFiles() {
        for (const auto& [name, path] : paths)
            if (name != "data") std::filesystem::remove_all(path);
    }
};

// The scripts and broken data folders the rows name.
std::string Made(const std::string& name) {
    static MadeFiles files;
    std::map<std::string, std::string>& made = files.paths;
    if (auto it = made.find(name); it != made.end()) return it->second;
    static const std::map<std::string, std::string> scripts = {
        {"nan-time", "0.5 press 10 10\nnan release 10 10\n0.2 press 10 10\n"},
        {"inf-time", "inf press 10 10\n"},
        {"inf-point", "0.5 press inf 10\n"},
        {"nan-point", "0.5 press 10 nan\n"},
        {"binary", std::string("\x7f" "ELF\x02\x01\x01\x00\x00\x00\x00\n", 12)},
        {"unknown-button", "1.0 press banana\n"},
        {"end-game", "1.0 press end-game\n"},
    };
    // Each breaks a copy of the bundled data in one way.
    struct Break {
        std::string file;
        std::string what;
        std::string with;
    };
    static const std::map<std::string, Break> breaks = {
        {"missing-cell", {"resources/Board/Cell.template.json", "", ""}},
        {"no-resources", {"resources", "", ""}},
        {"dangling-id", {"scenes/Levels/Tutorial1.scene.json", "\"tile-1\"", "\"tile-nope\""}},
        {"wrong-type", {"scenes/Levels/Tutorial1.scene.json", "\"groundId\": 0", "\"groundId\": \"zero\""}},
        {"template-cycle",
         {"resources/Board/Cell.template.json", "\"children\": [", "\"children\": [{\"template\": \"Board/Cell\"},"}},
    };
    std::string path;
    if (auto s = scripts.find(name); s != scripts.end()) {
        path = WriteTempFile("zb_cli_" + name + ".txt", s->second);
    } else if (auto b = breaks.find(name); b != breaks.end()) {
        path = CopyDataFolder(ZbDataDir(), "zb_cli_" + name);
        const std::string file = path + "/" + b->second.file;
        if (b->second.what.empty()) std::filesystem::remove_all(file);
        else EXPECT_TRUE(EditFile(file, b->second.what, b->second.with)) << name;
    } else if (name == "folder") {
        path = WriteTempFile("zb_cli_folder", "");
        std::filesystem::remove(path);
        std::filesystem::create_directories(path);
    } else if (name == "data") {
        path = ZbDataDir();
    } else {
        ADD_FAILURE() << "no fixture " << name;
    }
    return made[name] = path;
}

// "@@" is a plain '@' (a screenshot's FILE@SECONDS).
std::string Resolve(std::string text) {
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
        if (at + 1 < text.size() && text[at + 1] == '@') {
            text.erase(at, 1);
            ++at;
            continue;
        }
        size_t end = at + 1;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
        const std::string path = Made(text.substr(at + 1, end - at - 1));
        text.replace(at, end - at, path);
        at += path.size();
    }
    return text;
}

bool IsEnvAssignment(const std::string& arg) {
    const size_t eq = arg.find('=');
    if (eq == 0 || eq == std::string::npos) return false;
    for (size_t i = 0; i < eq; ++i)
        if (!std::isupper(static_cast<unsigned char>(arg[i])) && arg[i] != '_') return false;
    return true;
}

// zb's own first line; the log's lines, some of several lines, may come before it.
std::string FirstMessageLine(const std::string& err) {
    const size_t at = err.starts_with("zb: ") ? 0 : err.find("\nzb: ");
    if (at == std::string::npos) return "";
    const size_t start = at == 0 ? 0 : at + 1;
    return err.substr(start, err.find('\n', start) - start);
}

class CommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLine, ExitsWithItsStatusAndMessage) {
    const CommandCase& c = GetParam();
    std::vector<std::string> args;
    // ScopedEnv keeps the name's pointer: a deque never moves what it holds.
    std::deque<std::string> envNames;
    std::vector<std::unique_ptr<ScopedEnv>> env;
    for (const std::string& a : c.args) {
        if (args.empty() && IsEnvAssignment(a)) {
            envNames.push_back(a.substr(0, a.find('=')));
            env.push_back(std::make_unique<ScopedEnv>(envNames.back().c_str(), Resolve(a.substr(a.find('=') + 1))));
        } else {
            args.push_back(Resolve(a));
        }
    }
    // A failing row's errors are expected (its first line is checked below); a passing row logs none.
    std::optional<engine::LogCapture> expected;
    if (c.exitCode != 0) expected.emplace();
    const ZbResult r = RunZb(args);
    ASSERT_FALSE(r.timedOut) << "hung";
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.errorStart) {
        const std::string start = Resolve(*c.errorStart);
        EXPECT_EQ(FirstMessageLine(r.err).substr(0, start.size()), start) << r.err;
        if (start.empty()) {
            EXPECT_EQ(r.err, "");
        }
    } else {
        EXPECT_EQ(r.err.find("zb: "), std::string::npos) << r.err;
    }
    EXPECT_NE(r.out.find(Resolve(c.outHolds)), std::string::npos) << r.out;
}

const std::string kT1 = "Tutorial1";

INSTANTIATE_TEST_SUITE_P(
    Zb, CommandLine,
    ::testing::Values(
        CommandCase{"NoArgumentsPrintsUsage", {}, 0, "", "usage: zb run"},
        CommandCase{"HelpPrintsUsage", {"--help"}, 0, "", "usage: zb play"},
        CommandCase{"ShortHelpPrintsUsage", {"-h"}, 0, "", "usage: zb play"},
        CommandCase{"PlayHelp", {"play", "--help"}, 0, "", "usage: zb play"},
        CommandCase{"RunHelp", {"run", "-h"}, 0, "", "usage: zb run"},
        CommandCase{"BakeHelp", {"bake", "--help"}, 0, "", "usage: zb bake"},
        CommandCase{"NavLinksNeedsAScene", {"navlinks", "--clean"}, 2, "zb: navlinks needs a scene", ""},
        CommandCase{"NavLinksUnknownOption", {"navlinks", "scenes/Levels/Test", "--all"}, 2,
                    "zb: bad argument '--all'", ""},
        CommandCase{"UnknownCommand", {"jump"}, 2, "zb: unknown command 'jump'", ""},
        CommandCase{"UnknownLevel", {"play", "NoSuchLevel", "--data", "@data"}, 1, "zb: ", ""},
        // Names the file system refuses are a level that cannot be loaded, never a throw.
        CommandCase{"LevelNameTooLongForAFile", {"play", std::string(245, 'a')}, 1,
                    "zb: cannot load the level '" + std::string(245, 'a') + "': no scene file ", ""},
        CommandCase{"DataFolderNameTooLong", {"play", kT1, "--data", "/tmp/" + std::string(256, 'd')}, 1,
                    "zb: cannot load the level 'Tutorial1': no scene file /tmp/" + std::string(256, 'd'), ""},
        // Preferences it cannot write fail the run, naming the folder, after it played on.
        CommandCase{"RunWithPrefsItCannotSave", {"ZB_PREFS_DIR=/dev/null/x", "run", "--seconds", "0.2"}, 1,
                    "zb: the preferences could not be saved: /dev/null/x/prefs.json: cannot create the folder "
                    "/dev/null/x",
                    "level: scenes/Levels/Tutorial1 set up"},
        CommandCase{"RunDataFolderNameTooLong", {"run", "--data", "/tmp/" + std::string(256, 'd')}, 1,
                    "zb: /tmp/" + std::string(256, 'd') + "/scenes/Startup.scene.json: cannot open file", ""},
        // Control bytes in names are quoted escaped, as a script's bytes are.
        CommandCase{"LevelNameWithControlBytes", {"play", "a\nb\x1b[31m"}, 1,
                    "zb: cannot load the level 'a\\x0ab\\x1b[31m': no scene file ", ""},
        CommandCase{"OptionWithControlBytes", {"play", kT1, "--sl\x1bow"}, 2, "zb: bad argument '--sl\\x1bow'", ""},
        // A recording is a person's play in the window, from nothing scripted.
        CommandCase{"RecordNeedsTheWindow", {"play", kT1, "--record", "/tmp/zb_record_refused.txt"}, 2,
                    "zb: bad argument '--record': takes a single level played in the --window", ""},
        CommandCase{"RecordTakesNoScript",
                    {"play", kT1, "--window", "--record", "/tmp/zb_record_refused.txt", "--input",
                     "/tmp/zb_no_script.txt"},
                    2, "zb: bad argument '--record': takes a single level played in the --window", ""},
        CommandCase{"UnknownCommandWithANewline", {"ju\nmp"}, 2, "zb: unknown command 'ju\\x0amp'", ""},
        CommandCase{"ScriptPathWithANewline", {"play", kT1, "--input", "@folder/a\nb.txt"}, 2,
                    "zb: @folder/a\\x0ab.txt: cannot open", ""},
        CommandCase{"ScreenshotPathWithANewline", {"play", kT1, "--window", "--screenshot", "@folder/a\nb.png"}, 2,
                    "zb: bad argument '--screenshot @folder/a\\x0ab.png': expected FILE@@SECONDS, got "
                    "'@folder/a\\x0ab.png'",
                    ""},
        CommandCase{"PlayNeedsALevel", {"play", "--seconds", "1"}, 2, "zb: play needs a level", ""},
        CommandCase{"UnknownOption", {"play", kT1, "--slow"}, 2, "zb: bad argument '--slow'", ""},
        CommandCase{"FastNeedsAWindow", {"play", kT1, "--fast"}, 2, "zb: bad argument '--fast': needs --window", ""},
        CommandCase{"ScreenshotNeedsAWindow", {"play", kT1, "--screenshot", "@folder/a.png@@1"}, 2,
                    "zb: bad argument '--screenshot': needs --window", ""},
        CommandCase{"ScreenshotWithoutTime", {"play", kT1, "--window", "--screenshot", "@folder/a.png"}, 2,
                    "zb: bad argument '--screenshot @folder/a.png': expected FILE@@SECONDS", ""},
        CommandCase{"ScreenshotNegativeTime", {"play", kT1, "--window", "--screenshot", "@folder/a.png@@-1"}, 2,
                    "zb: bad argument '--screenshot @folder/a.png@@-1': expected a time in seconds >= 0", ""},
        CommandCase{"ScreenshotTimeNotANumber", {"play", kT1, "--window", "--screenshot", "@folder/a.png@@soon"}, 2,
                    "zb: bad argument '--screenshot @folder/a.png@@soon': expected a time", ""},
        CommandCase{"ScreenshotNoFile", {"play", kT1, "--window", "--screenshot", "@@2"}, 2,
                    "zb: bad argument '--screenshot @@2': no file before", ""},
        CommandCase{"ScreenshotInAMissingFolder", {"play", kT1, "--window", "--screenshot", "@folder/no/a.png@@1"}, 2,
                    "zb: bad argument '--screenshot @folder/no/a.png@@1': @folder/no/a.png: cannot write", ""},
        CommandCase{"ScreenshotOnAFolder", {"play", kT1, "--window", "--screenshot", "@folder@@1"}, 2,
                    "zb: bad argument '--screenshot @folder@@1': @folder: is a folder", ""},
        CommandCase{"ScreenshotMissingValue", {"play", kT1, "--window", "--screenshot"}, 2,
                    "zb: bad argument '--screenshot'", ""},
        CommandCase{"ScreenshotForOneLevel",
                    {"play", kT1, "Tutorial2", "--window", "--screenshot", "@folder/a.png@@1"}, 2,
                    "zb: bad argument '--screenshot': takes a single level", ""},
        CommandCase{"ABadSecondScriptIsABadArgument",
                    {"play", kT1, kT1, "--input", "@data/input/Tutorial1.txt", "--input", "@nan-time"}, 2,
                    "zb: @nan-time:2: expected a time in seconds, got 'nan'", ""},
        CommandCase{"OneScriptForTwoLevels", {"play", kT1, "Tutorial2", "--input", "@data/input/Tutorial1.txt"}, 2,
                    "zb: play needs one --input for each level (2 levels, 1 scripts)", ""},
        // --seconds: decimals, in (0, 3600], and exactly that many seconds of steps.
        CommandCase{"PlaySecondsAreExact", {"play", kT1, "--seconds", "0.5"}, 0, std::nullopt, "steps: 25\n"},
        CommandCase{"RunTakesDecimalSeconds", {"run", "--seconds", "0.5"}, 0, std::nullopt, "after 0.5 s: state "},
        CommandCase{"RunSecondsAreExact", {"run", "--seconds", "0.5"}, 0, std::nullopt, ", 25 steps,"},
        // With no --level the run plays the first level of the map, through its button.
        CommandCase{"RunDefaultsToTheFirstLevel", {"run", "--seconds", "0.2"}, 0, std::nullopt,
                    "level: scenes/Levels/Tutorial1 set up"},
        CommandCase{"SecondsNotANumber", {"play", kT1, "--seconds", "nan"}, 2, "zb: bad argument '--seconds'", ""},
        CommandCase{"SecondsZero", {"run", "--seconds", "0"}, 2, "zb: bad argument '--seconds'", ""},
        CommandCase{"SecondsTooMany", {"play", kT1, "--seconds", "3601"}, 2, "zb: bad argument '--seconds'", ""},
        // --frame-time: in [0.001, 1]; frames of several steps run at most three each.
        CommandCase{"FrameTime", {"play", kT1, "--frame-time", "0.04", "--seconds", "1"}, 0, std::nullopt,
                    "steps: 50\n"},
        CommandCase{"FrameTimeCapsTheSteps", {"play", kT1, "--frame-time", "0.1", "--seconds", "1.2"}, 0,
                    std::nullopt, "round time: 1.20 s\nsteps: 60\n"},
        CommandCase{"FrameTimeZero", {"play", kT1, "--frame-time", "0"}, 2, "zb: bad argument '--frame-time'", ""},
        CommandCase{"FrameTimeTooShort", {"play", kT1, "--frame-time", "0.0001"}, 2, "zb: bad argument '--frame-time'",
                    ""},
        CommandCase{"FrameTimeTooLong", {"play", kT1, "--frame-time", "2"}, 2, "zb: bad argument '--frame-time'", ""},
        CommandCase{"FrameTimeMissing", {"play", kT1, "--frame-time"}, 2, "zb: bad argument '--frame-time'", ""},
        CommandCase{"EndWhenWon", {"play", kT1, "--input", "@data/input/Tutorial1.txt", "--end-when-won"}, 0,
                    std::nullopt, "result: won\nreason: goal reached\n"},
        // Scripts: bad ones stop the play with exit 2 and the line.
        CommandCase{"NanTime", {"play", kT1, "--input", "@nan-time"}, 2,
                    "zb: @nan-time:2: expected a time in seconds, got 'nan'", ""},
        CommandCase{"InfTime", {"play", kT1, "--input", "@inf-time"}, 2,
                    "zb: @inf-time:1: expected a time in seconds, got 'inf'", ""},
        CommandCase{"InfPoint", {"play", kT1, "--input", "@inf-point"}, 2, "zb: @inf-point:1: expected 'press <x> <y>'",
                    ""},
        CommandCase{"NanPoint", {"play", kT1, "--input", "@nan-point"}, 2, "zb: @nan-point:1: expected 'press <x> <y>'",
                    ""},
        CommandCase{"BinaryScript", {"play", kT1, "--input", "@binary"}, 2,
                    "zb: @binary:1: expected a time in seconds, got '\\x7fELF\\x02\\x01\\x01\\x00\\x00\\x00\\x00'", ""},
        CommandCase{"FolderAsScript", {"play", kT1, "--input", "@folder"}, 2, "zb: @folder: is a folder, not a script",
                    ""},
        CommandCase{"MissingScript", {"play", kT1, "--input", "@folder/none.txt"}, 2,
                    "zb: @folder/none.txt: cannot open", ""},
        // A script is read as a stream up to its cap: a read that fails or a device that never
        // ends is a bad script, never an empty one or a play killed for memory.
        CommandCase{"ScriptThatCannotBeRead", {"play", kT1, "--input", "/proc/self/mem"}, 2,
                    "zb: /proc/self/mem: cannot read the script (Input/output error)", ""},
        CommandCase{"ScriptThatNeverEnds", {"play", kT1, "--input", "/dev/zero"}, 2,
                    "zb: /dev/zero: the script is longer than 4 MiB", ""},
        CommandCase{"RunScriptThatNeverEnds", {"run", "--input", "/dev/zero"}, 2,
                    "zb: /dev/zero: the script is longer than 4 MiB", ""},
        CommandCase{"UnknownButton", {"play", kT1, "--input", "@unknown-button"}, 2,
                    "zb: @unknown-button:1: unknown button 'banana' (buttons: end-game, quit)", ""},
        CommandCase{"EndGameButtonForPlayOnly", {"run", "--input", "@end-game"}, 2,
                    "zb: @end-game:1: expected 'press <x> <y>'", ""},
        CommandCase{"EndGamePressBeforeTheGoal", {"play", kT1, "--input", "@end-game", "--seconds", "2"}, 0,
                    std::nullopt, "reason: time limit\n"},
        // Levels that load with errors fail with the first error's file and field.
        CommandCase{"MissingCellTemplate", {"play", kT1, "--data", "@missing-cell"}, 1,
                    "zb: cannot load the level 'Tutorial1': @missing-cell/scenes/Levels/Tutorial1.scene.json: "
                    "objects[1].children[0].template: no template 'Board/Cell'",
                    ""},
        CommandCase{"MissingResources", {"play", kT1, "--data", "@no-resources"}, 1,
                    "zb: cannot load the level 'Tutorial1': no resources folder @no-resources/resources", ""},
        CommandCase{"DanglingId", {"play", kT1, "--data", "@dangling-id"}, 1,
                    "zb: cannot load the level 'Tutorial1': @dangling-id/scenes/Levels/Tutorial1.scene.json: "
                    "objects[1].children[0].overrides[0].components[0].neighbors.neighbornTiles[1]: no object with id "
                    "'tile-nope'",
                    ""},
        CommandCase{"WrongType", {"play", kT1, "--data", "@wrong-type"}, 1,
                    "zb: cannot load the level 'Tutorial1': @wrong-type/scenes/Levels/Tutorial1.scene.json: "
                    "objects[1].children[0].components[0].groundId: expected an integer",
                    ""},
        CommandCase{"TemplateCycle", {"play", kT1, "--data", "@template-cycle"}, 1,
                    "zb: cannot load the level 'Tutorial1': @template-cycle/resources/Board/Cell.template.json: "
                    "template 'Board/Cell' contains itself",
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A killed play cannot remove its scratch preferences; the next play removes those whose
// process is gone, and leaves a running play's alone.
// Nothing of a level may outlast it: each level of a run of several plays as in a process of
// its own, the first level again after another one included.
TEST(PlaySeveralLevels, EachPlaysAsInAFreshProcess) {
    const std::string input = ZbDataDir() + "/input/";
    const std::vector<std::string> levels = {"Tutorial1", "Tutorial2", "Tutorial1"};
    std::vector<std::string> args = {"play"};
    for (const std::string& level : levels) args.push_back(level);
    for (const std::string& level : levels) args.insert(args.end(), {"--input", input + level + ".txt"});
    const ZbResult together = RunZb(args);
    ASSERT_EQ(together.exitCode, 0) << together.err;
    std::string expected;
    for (const std::string& level : levels) {
        const ZbResult alone = RunZb({"play", level, "--input", input + level + ".txt"});
        ASSERT_EQ(alone.exitCode, 0) << alone.err;
        ASSERT_NE(alone.out.find("run hash: "), std::string::npos) << alone.out;
        expected += (expected.empty() ? "" : "\n") + alone.out;
    }
    EXPECT_EQ(together.out, expected);
}

TEST(CommandLineScratch, APlayRemovesTheFoldersOfGonePlays) {
    const std::filesystem::path temp = WriteTempFile("zb_cli_tmp", "");
    std::filesystem::remove(temp);
    std::filesystem::create_directories(temp);
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const std::filesystem::path gone = temp / ("zb_play_prefs_" + std::to_string(child));
    const std::filesystem::path running = temp / ("zb_play_prefs_" + std::to_string(getpid()));
    for (const auto& dir : {gone, running}) {
        std::filesystem::create_directories(dir / "prefs");
        std::filesystem::last_write_time(dir, old);
    }
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    setenv("TMPDIR", temp.c_str(), 1);
    const ZbResult r = RunZb({"play", "Tutorial1", "--seconds", "0.1"});
    if (saved) setenv("TMPDIR", savedValue.c_str(), 1);
    else unsetenv("TMPDIR");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_TRUE(std::filesystem::exists(running));
    // And the play's own is gone too.
    int left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp)) left += entry.path() != running;
    EXPECT_EQ(left, 0);
    std::filesystem::remove_all(temp);
}

// scripts/run.sh's standard output is the report alone: the set-up and the build write to
// stderr. Seen with stand-ins for the set-up, cmake and zb in a copy of the tree. With
// --window the level is a person's to play: no recorded solution goes with it. With a display
// and no arguments the whole game opens in a window.
TEST(RunScript, PrintsTheReportAlone) {
    const std::filesystem::path root = WriteTempFile("zb_run_sh", "");
    std::filesystem::remove(root);
    for (const char* dir : {"scripts", "bin", "build"}) std::filesystem::create_directories(root / dir);
    const std::filesystem::path script = std::filesystem::path(ZbDataDir()) / ".." / "scripts" / "run.sh";
    std::filesystem::copy_file(script, root / "scripts" / "run.sh");
    const std::pair<const char*, const char*> standIns[] = {
        {"scripts/setup.sh", "#!/bin/sh\necho 'setup: nothing to install'\n"},
        {"bin/cmake", "#!/bin/sh\necho '[1/1] Linking CXX executable zb'\n"},
        {"build/zb", "#!/bin/sh\necho \"report of: $*\"\n"},
    };
    for (const auto& [file, text] : standIns) {
        const std::string path = (root / file).string();
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
        chmod(path.c_str(), 0755);
    }
    const std::string r = root.string();
    const std::string headless = "report of: play Tutorial1 --data " + r + "/data --input " + r +
                                 "/data/input/Tutorial1.txt\n";
    // With a display and nothing asked, the whole game in a window.
    const struct {
        std::string display, args, expected;
    } cases[] = {
        {"", "", headless},
        {"", " --window", "report of: play Tutorial1 --data " + r + "/data --window\n"},
        {"DISPLAY=:99", "", "report of: run --window --data " + r + "/data\n"},
        {"WAYLAND_DISPLAY=wayland-0", "", "report of: run --window --data " + r + "/data\n"},
        {"DISPLAY=:99", " --headless", headless},
    };
    for (const auto& [display, args, expected] : cases) {
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + display + " PATH='" +
                                    (root / "bin").string() + "':\"$PATH\" bash '" +
                                    (root / "scripts" / "run.sh").string() + "'" + args + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
        EXPECT_EQ(pclose(pipe), 0) << display << args;
        EXPECT_EQ(out, expected) << display << args;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace zbtest

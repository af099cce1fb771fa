#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "support/DataCopy.h"
#include "support/ZbProcess.h"

namespace zbtest {
namespace {

// `zb play --window` under SDL's offscreen driver: a real OpenGL context, no display.
class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        static const std::string reason = [] {
            const ZbResult r = RunZb({"play", "Tutorial1", "--window", "--fast", "--seconds", "0.1"});
            return r.exitCode == 1 && r.err.find("cannot ") != std::string::npos ? r.FirstErrorLine() : std::string();
        }();
        if (!reason.empty()) GTEST_SKIP() << "no OpenGL window here: " << reason;
    }

    static std::string Script(const std::string& level) { return ZbDataDir() + "/input/" + level + ".txt"; }
};

// The script on the virtual clock plays exactly as headless: the same report, run hash included.
class WindowPlayLevel : public WindowPlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowPlayLevel, AScriptedRoundReportsAsHeadless) {
    const char* level = GetParam();
    const ZbResult headless = RunZb({"play", level, "--input", Script(level)});
    const ZbResult windowed = RunZb({"play", level, "--input", Script(level), "--window", "--fast"});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_EQ(windowed.exitCode, 0) << windowed.err;
    EXPECT_NE(headless.out.find("run hash: "), std::string::npos);
    EXPECT_EQ(windowed.out, headless.out);
}

INSTANTIATE_TEST_SUITE_P(Tutorials, WindowPlayLevel, ::testing::Values("Tutorial1", "Tutorial2", "Tutorial3"));

// Width and height from a PNG's header; 0 when it is none.
void PngSize(const std::string& path, uint32_t& width, uint32_t& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    width = height = 0;
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return;
    auto be = [&](int at) { return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3]; };
    width = be(16);
    height = be(20);
}

TEST_F(WindowPlay, ScreenshotsTheGameViewAtItsTimes) {
    const std::filesystem::path dir = WriteTempFile("zb_window_shots", "");
    std::filesystem::remove(dir);
    std::filesystem::create_directories(dir);
    const std::string early = (dir / "early.png").string(), late = (dir / "late.png").string();
    // Cut short after the last shot: under the sanitizers a whole round in a window is slow.
    const ZbResult r = RunZb({"play", "Tutorial1", "--input", Script("Tutorial1"), "--window", "--fast", "--seconds",
                              "10.5", "--screenshot", early + "@0", "--screenshot", late + "@10"});
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const std::string& shot : {early, late}) {
        uint32_t width = 0, height = 0;
        PngSize(shot, width, height);
        EXPECT_EQ(width, 540u) << shot;
        EXPECT_EQ(height, 960u) << shot;
    }

    // A time the round never reaches is no screenshot, and says so, after the report.
    const std::string never = (dir / "never.png").string();
    const ZbResult past = RunZb({"play", "Tutorial1", "--input", Script("Tutorial1"), "--window", "--fast",
                                 "--seconds", "1", "--screenshot", never + "@2"});
    EXPECT_FALSE(past.timedOut);
    EXPECT_EQ(past.exitCode, 1) << past.err;
    EXPECT_NE(past.out.find("run hash: "), std::string::npos);
    EXPECT_NE(past.err.find("zb: --screenshot " + never + "@2: the round ended at "), std::string::npos)
        << past.err;
    EXPECT_FALSE(std::filesystem::exists(never));

    // A shot the disk cuts short fails the play and leaves no part of a file: the child gets a
    // file size limit far below a frame's PNG, its signal ignored so the write reports it.
    const std::string cut = (dir / "cut.png").string();
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    limit.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const ZbResult full = RunZb({"play", "Tutorial1", "--input", Script("Tutorial1"), "--window", "--fast",
                                 "--seconds", "1", "--screenshot", cut + "@0.5"});
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_EQ(full.exitCode, 1) << full.err;
    EXPECT_NE(full.out.find("run hash: "), std::string::npos);
    EXPECT_NE(full.err.find("zb: --screenshot " + cut + ": cannot write the image"), std::string::npos) << full.err;
    EXPECT_FALSE(std::filesystem::exists(cut));
    std::filesystem::remove_all(dir);
}

// The whole game in a window on the virtual clock: a script taps the first level's button on the
// map, and the screenshots (times from the start) catch the main menu and then the level.
TEST_F(WindowPlay, TheWholeGameRunsFromTheStartUpIntoALevelByATap) {
    const std::filesystem::path dir = WriteTempFile("zb_window_run", "");
    std::filesystem::remove(dir);
    std::filesystem::create_directories(dir);
    const std::string tap = WriteTempFile("zb_window_run_tap.txt", "1.00 press 540 960\n1.06 release 540 960\n");
    const std::string menu = (dir / "menu.png").string(), level = (dir / "level.png").string();
    const ZbResult r = RunZb({"run", "--window", "--fast", "--input", tap, "--screenshot", menu + "@0.9",
                              "--screenshot", level + "@4"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const std::string& shot : {menu, level}) {
        uint32_t width = 0, height = 0;
        PngSize(shot, width, height);
        EXPECT_EQ(width, 540u) << shot;
        EXPECT_EQ(height, 960u) << shot;
    }
    EXPECT_NE(r.err.find("Scene loaded: scenes/Levels/Tutorial1"), std::string::npos) << r.err;

    const ZbResult headless = RunZb({"run", "--screenshot", menu + "@1"});
    EXPECT_EQ(headless.exitCode, 2);
    EXPECT_NE(headless.err.find("needs --window"), std::string::npos) << headless.err;
    std::filesystem::remove_all(dir);
}

TEST(WindowPlayDriver, NoVideoDriverIsAFailureNamingIt) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const ZbResult r = RunZb({"play", "Tutorial1", "--window", "--fast", "--seconds", "0.1"});
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.FirstErrorLine().rfind("zb: cannot open a window: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("no-such-driver"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace zbtest

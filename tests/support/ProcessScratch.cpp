// Every test process keeps its scratch files in a folder of its own (gtest's TempDir() reads
// TEST_TMPDIR), so processes running tests at the same time, from ctest -j, another build
// or another checkout, never share a file. The game's embedded save store and preferences
// live there too, and no test process ever reaches a real backend or the user's saved game.
// Every test starts with an empty save store and no backend call in flight, so no test sees
// what an earlier one saved, whatever order they run in. Each test also starts on the
// headless portrait screen, since some tests size the screen to suit their own layout.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/services/Services.h"

namespace {

class ProcessScratch {
public:
    ProcessScratch() {
        std::error_code ec;
        const char* base = std::getenv("TMPDIR");
        const std::filesystem::path root = base && *base ? std::filesystem::path(base) : "/tmp";
        dir_ = root / ("zb_tests_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_, ec);
        if (!std::filesystem::create_directories(dir_, ec)) return;
        ::setenv("TEST_TMPDIR", (dir_.string() + "/").c_str(), 1);
        ::setenv("ZB_SAVE_DIR", (dir_ / "save").c_str(), 1);
        ::setenv("ZB_PREFS_DIR", (dir_ / "prefs").c_str(), 1);
        // ctest runs a test per core; a software GL context starting a thread per core in each
        // drawing test (and each windowed zb it starts) would oversubscribe the machine many times.
        ::setenv("LP_NUM_THREADS", "2", 0);
        // One device for the whole process (an installation draws a random id of its own), so a
        // test can name the account a login makes; tests of the random id unset it.
        ::setenv("ZB_DEVICE_ID", "test-device", 1);
        ::unsetenv("ZB_BACKEND_TITLE_ID");
        ::unsetenv("ZB_BACKEND_URL");
        // Analytics stay offline and spool here, whatever event hub the shell names.
        ::setenv("ZB_ANALYTICS_SPOOL", (dir_ / "analytics" / "spool.jsonl").c_str(), 1);
        std::vector<std::string> hubVariables;
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view text(*entry);
            if (text.starts_with("ZB_EVENT_HUB_")) hubVariables.emplace_back(text.substr(0, text.find('=')));
        }
        for (const std::string& name : hubVariables) ::unsetenv(name.c_str());
    }
    const std::filesystem::path& dir() const { return dir_; }
    ~ProcessScratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ProcessScratch(const ProcessScratch&) = delete;
    ProcessScratch& operator=(const ProcessScratch&) = delete;

private:
    std::filesystem::path dir_;
};

const ProcessScratch scratch;

class FreshSaveStore : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        // A save the last test left in flight would land in this test's empty store.
        engine::Services::Reset();
        std::error_code ec;
        std::filesystem::remove_all(scratch.dir() / "save", ec);
        engine::Screen::SetResolution(kScreenWidth, kScreenHeight);
    }
    static constexpr int kScreenWidth = 1080;
    static constexpr int kScreenHeight = 1920;
};

// gtest owns the listener once appended.
[[maybe_unused]] const bool freshSaveStore =
    (::testing::UnitTest::GetInstance()->listeners().Append(new FreshSaveStore), true);

}  // namespace

// A test fails when the code under it logs a warning or an error the test did not expect. The
// test's own engine::LogCapture is how it says it expects them: what the capture takes never
// reaches the sink installed here. Every test binary links this file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace undeclared_log_test {

constexpr size_t kNamedAtMost = 20;

const char* LevelName(engine::LogLevel level) {
    return level == engine::LogLevel::Error ? "error" : level == engine::LogLevel::Warning ? "warning" : "info";
}

class UndeclaredLogListener : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        engine::Log::ForgetFirstTimes();  // what an earlier test had said once is said again
        undeclared_.clear();
        previous_ = engine::Log::SetSink([this](const engine::LogEntry& e) {
            engine::Log::Print(e);  // in its place among what the test prints
            if (e.level != engine::LogLevel::Info) undeclared_.push_back(e);
        });
        installed_ = true;
    }

    // Runs before the result printer's (listeners hear a test's end last added first), so the
    // test is printed as failed.
    void OnTestEnd(const testing::TestInfo&) override {
        if (!installed_) return;
        installed_ = false;
        engine::Log::SetSink(std::move(previous_));
        if (undeclared_.empty()) return;
        std::string text = std::to_string(undeclared_.size()) +
                           " warning(s) or error(s) logged that the test did not take in an engine::LogCapture:";
        for (size_t i = 0; i < undeclared_.size() && i < kNamedAtMost; ++i) {
            const engine::LogEntry& e = undeclared_[i];
            text += std::string("\n  [") + LevelName(e.level) + "] " + e.message;
            if (!e.context.empty()) text += " (" + e.context + ")";
        }
        if (undeclared_.size() > kNamedAtMost) text += "\n  ...";
        undeclared_.clear();
        ADD_FAILURE() << text;
    }

private:
    engine::Log::Sink previous_;
    std::vector<engine::LogEntry> undeclared_;
    bool installed_ = false;
};

// Added once the flags are read, after the result printer (--gtest_brief puts in its own when
// the flags are read, at the end of the list), so that this listener hears a test's end first.
class AddListener : public testing::Environment {
public:
    void SetUp() override {
        if (added_) return;  // each --gtest_repeat sets the environment up again
        added_ = true;
        testing::UnitTest::GetInstance()->listeners().Append(new UndeclaredLogListener);  // the list owns it
    }

private:
    bool added_ = false;
};

const testing::Environment* const kAdded = testing::AddGlobalTestEnvironment(new AddListener);

}  // namespace

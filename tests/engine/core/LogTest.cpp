#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A capture takes what is logged while it lives and passes none of it on: that is how a test
// declares the warnings and errors it expects, so they do not reach the sink beneath (the test
// binaries' own, which fails a test on any it sees).
TEST(LogCapture, TakesWhatIsLoggedWhileItLivesAndPassesNoneOfItOn) {
    std::vector<std::string> beneath;
    const Log::Sink previous = Log::SetSink([&](const LogEntry& e) { beneath.push_back(e.message); });
    Log::Info("before");
    {
        LogCapture outer;
        {
            LogCapture inner;
            Log::Error("inner");
            EXPECT_EQ(inner.Count(LogLevel::Error, "inner"), 1);
        }
        Log::Warning("outer");
        EXPECT_EQ(outer.Entries().size(), 1u);
        EXPECT_EQ(outer.Count(LogLevel::Warning, "outer"), 1);
    }
    Log::Info("after");
    Log::SetSink(previous);
    EXPECT_EQ(beneath, (std::vector<std::string>{"before", "after"}));
}

}  // namespace
}  // namespace engine

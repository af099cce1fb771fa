#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/ZbProcess.h"

namespace zbtest {
namespace {

// One row: the arguments, the exit status and how the first line of standard error begins
// (empty: nothing is printed there).
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string errorStart;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLine, ExitsWithItsStatusAndMessage) {
    const CommandCase& c = GetParam();
    const ZbResult r = RunZb(c.args);
    ASSERT_FALSE(r.timedOut) << "hung";
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.FirstErrorLine().substr(0, c.errorStart.size()), c.errorStart) << r.err;
    if (c.errorStart.empty()) {
        EXPECT_EQ(r.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zb, CommandLine,
    ::testing::Values(CommandCase{"NoArgumentsPrintsUsage", {}, 0, ""},
                      CommandCase{"UnknownLevel", {"play", "NoSuchLevel", "--data", ZbDataDir()}, 1, "zb: "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zbtest

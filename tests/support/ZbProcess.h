#pragma once
// Runs the built zb executable as a player's shell would, so a test sees its real exit status
// and output, crashes and hangs included.
#include <string>
#include <vector>

namespace zbtest {

struct ZbResult {
    int exitCode = -1;     // the process's status; 128 + N when signal N ended it
    bool timedOut = false;  // killed after the time limit
    std::string out;
    std::string err;

    std::string FirstErrorLine() const;
};

// args exclude the program name. The child's standard input is /dev/null.
ZbResult RunZb(const std::vector<std::string>& args, double timeoutSeconds = 240.0);

// The data folder the tests' zb reads by default.
std::string ZbDataDir();

}  // namespace zbtest

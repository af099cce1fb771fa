#pragma once
// Records failed assertions instead of aborting while it lives, so a test sees them and the
// release fallback after each one runs too.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assert.h"

namespace zbtest {

class AssertRecorder {
public:
    AssertRecorder() : previous_(engine::SetAssertHandler(&Record)) { State() = {}; }
    ~AssertRecorder() { engine::SetAssertHandler(previous_); }
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    const std::vector<std::string>& Failures() const { return State().failures; }
    int LastLine() const { return State().line; }
    void Clear() { State() = {}; }

private:
    struct Recorded {
        std::vector<std::string> failures;
        int line = 0;
    };
    static Recorded& State() {
        static Recorded recorded;
        return recorded;
    }
    static void Record(std::string_view message, const char*, int line) {
        State().failures.emplace_back(message);
        State().line = line;
    }
    engine::AssertHandler previous_;
};

}  // namespace zbtest

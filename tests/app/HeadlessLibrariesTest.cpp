#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScopedEnv.h"
#include "support/ZbProcess.h"

namespace zbtest {
namespace {

// The shared libraries a zb process mapped, loaded at start or opened later, as the dynamic
// loader reports them on standard error.
std::set<std::string> LibrariesOf(const std::vector<std::string>& args, ZbResult& result) {
    const ScopedEnv trace("LD_DEBUG", "files");
    result = RunZb(args);
    std::set<std::string> names;
    static const std::regex kFile(R"(file=(\S+) \[)");
    std::istringstream lines(result.err);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, kFile)) names.insert(m[1].str().substr(m[1].str().rfind('/') + 1));
    }
    return names;
}

// A headless run starts fast and runs where no display or sound device is: the window, OpenGL,
// sound and desktop-bus libraries stay unmapped, and so do libcurl, which a run that sends
// nothing never opens, and libcrypto, which one that signs and ciphers nothing never opens. The
// count holds the rest to what the engine links (physics, navigation, images, models): measured
// 11 for both, after 12 with libcrypto linked in, 41 with libcurl and its TLS, name and
// compression libraries, and 90 with the window's too.
TEST(HeadlessLibraries, AHeadlessRunMapsNoWindowGlSoundOrNetworkLibrary) {
    const std::vector<std::vector<std::string>> runs = {
        {"--help"},
        {"play", "Tutorial1", "--input", ZbDataDir() + "/input/Tutorial1.txt", "--seconds", "2"},
    };
    static const std::regex kNotHeadless(
        R"(^lib(SDL|GL|EGL|OpenGL|epoxy|openal|asound|pulse|X|xcb|wayland|drm|gbm|dbus|decor|xkbcommon|sndio|zb_window|curl|nghttp|ssh|gnutls|ssl\.|crypto\.))");
    for (const std::vector<std::string>& args : runs) {
        ZbResult result;
        const std::set<std::string> names = LibrariesOf(args, result);
        ASSERT_FALSE(result.timedOut) << args[0];
        EXPECT_EQ(result.exitCode, 0) << args[0] << ": " << result.FirstErrorLine();
        ASSERT_GT(names.size(), 5u) << "no loader trace from " << args[0];
        for (const std::string& name : names) EXPECT_FALSE(std::regex_search(name, kNotHeadless)) << args[0] << ": " << name;
        EXPECT_LE(names.size(), 15u) << args[0];
    }
}

}  // namespace
}  // namespace zbtest

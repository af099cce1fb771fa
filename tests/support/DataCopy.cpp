/*
 * Builds throwaway folders and files in the test temp directory, with the process id in front of
 * each name, and patches files in place; a failed copy shows up as a gtest failure.
 */
#include "support/DataCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace zbtest {
namespace {

std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::path(testing::TempDir()) / (std::to_string(::getpid()) + "_" + name);
}

}  // namespace

std::string CopyDataFolder(const std::string& from, const std::string& name) {
    const std::filesystem::path to = TempPath(name);
    std::error_code ec;
    // Without overwrite options, the copy below would fail on a file left by an earlier call with
    // the same name.
    std::filesystem::remove_all(to, ec);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, ec);
    EXPECT_FALSE(ec) << ec.message();
    return to.string();
}

bool EditFile(const std::string& path, const std::string& what, const std::string& with) {
    std::stringstream buffer;
    {
        // The inner block closes the reader before the same path is opened for truncation.
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        buffer << in.rdbuf();
    }
    std::string text = buffer.str();
    const size_t at = text.find(what);
    if (at == std::string::npos) return false;
    text.replace(at, what.size(), with);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return true;
}

std::string WriteTempFile(const std::string& name, const std::string& text) {
    const std::string path = TempPath(name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

}  // namespace zbtest

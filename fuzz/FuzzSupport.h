#pragma once

// What every fuzz target shares: a scratch folder of its own process and the bytes as a file for
// readers that take a path. Each target is a function of the bytes, registered by name, so the
// game's tests can replay the regression cases through the very same code; in the fuzz build
// (ZB_FUZZ_MAIN) it is also libFuzzer's entry point, with a quiet log (a reader's errors on
// broken input are expected).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace zbfuzz {

// Made once, removed at exit; unique to the process, so parallel jobs never share files.
inline const std::string& Scratch() {
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zb-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        static const std::string removeAtExit = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removeAtExit, ec);
        });
        return pattern;
    }();
    return dir;
}

inline void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A data root in the scratch folder whose resources/ are the bundled ones (linked one entry at a
// time), plus a folder of its own, resources/Fuzz/, for the file under test: a scene or template
// read from the fuzzer may name any real template or asset.
inline const std::string& DataRootWithBundledResources() {
    static const std::string root = [] {
        namespace fs = std::filesystem;
        const std::string r = Scratch() + "/data";
        fs::create_directories(r + "/resources/Fuzz");
        fs::create_directories(r + "/scenes");
        for (const auto& entry : fs::directory_iterator(std::string(ZB_DATA_DIR) + "/resources"))
            fs::create_symlink(entry.path(), r + "/resources/" + entry.path().filename().string());
        return r;
    }();
    return root;
}

using Target = int (*)(const uint8_t* data, size_t size);

inline std::map<std::string, Target, std::less<>>& Targets() {
    static std::map<std::string, Target, std::less<>> targets;
    return targets;
}

inline bool RegisterTarget(const char* name, Target target) {
    Targets()[name] = target;
    return true;
}

}  // namespace zbfuzz

#ifdef ZB_FUZZ_MAIN
#define ZB_FUZZ_ENTRY(name)                                                                      \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                         \
        engine::Log::SetQuiet(true);                                                             \
        return 0;                                                                                \
    }                                                                                            \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return zbfuzz::name##Target(data, size); }
#else
#define ZB_FUZZ_ENTRY(name)
#endif

// ZB_FUZZ_TARGET(png) { ...reads data, size... }
#define ZB_FUZZ_TARGET(name)                                                               \
    namespace zbfuzz {                                                                     \
    int name##Target(const uint8_t* data, size_t size);                                    \
    [[maybe_unused]] static const bool name##Registered = RegisterTarget(#name, &name##Target);             \
    }                                                                                      \
    ZB_FUZZ_ENTRY(name)                                                                    \
    int zbfuzz::name##Target(const uint8_t* data, size_t size)

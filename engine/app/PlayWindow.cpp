/*
 * Checks a screenshot request given as text, and opens a play window through a shared library
 * loaded at run time. Open gets the library's entry function from LoadModule, calls it, and takes
 * ownership of the raw pointer it returns. The entry function is kept after the first success, so
 * later windows go straight to it. Failures come back as false or null with the reason in error.
 */
#include "engine/app/PlayWindow.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Printable.h"

namespace engine {

bool ScreenshotRequest::Parse(std::string_view text, ScreenshotRequest& out, std::string& error) {
    const size_t at = text.rfind('@');
    if (at == std::string_view::npos) {
        error = "expected FILE@SECONDS, got '" + Printable(text) + "'";
        return false;
    }
    const std::string path(text.substr(0, at)), seconds(text.substr(at + 1));
    if (path.empty()) {
        error = "no file before '@' in '" + Printable(text) + "'";
        return false;
    }
    char* end = nullptr;
    const double value = seconds.empty() ? -1.0 : std::strtod(seconds.c_str(), &end);
    // strtod must have read to the end, which refuses "2s"; it also accepts "inf" and "nan", which
    // isfinite refuses.
    if (seconds.empty() || !end || *end != '\0' || !std::isfinite(value) || value < 0.0) {
        error = "expected a time in seconds >= 0 after '@', got '" + Printable(seconds) + "'";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path file(path);
    if (std::filesystem::is_directory(file, ec)) {
        error = Printable(path) + ": is a folder, not a file";
        return false;
    }
    // A bare file name has no parent path, so the working folder is checked instead.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ec) || ::access(folder.c_str(), W_OK) != 0) {
        error = Printable(path) + ": cannot write in the folder " + Printable(folder.string());
        return false;
    }
    out.path = path;
    out.seconds = value;
    return true;
}

namespace {

// The module sits beside the executable that loads it. Never unloaded: the drivers it brings
// keep blocks from their own globals (engine/platform/KeepLoaded.h).
OpenPlayWindowFn LoadModule(std::string& error) {
    // Set only by success: after a failure it is still null and the next call tries again.
    static OpenPlayWindowFn entry = nullptr;
    if (entry) return entry;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path path = (ec ? std::filesystem::path(".") : exe.parent_path()) / kPlayWindowModule;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        error = "the window module could not be loaded: " + std::string(why ? why : path.string());
        return nullptr;
    }
    entry = reinterpret_cast<OpenPlayWindowFn>(dlsym(module, kPlayWindowEntry));
    if (!entry) error = path.string() + ": no " + kPlayWindowEntry;
    return entry;
}

}  // namespace

std::unique_ptr<PlayWindow> PlayWindow::Open(const WindowedPlaySettings& settings, std::string& error) {
    const OpenPlayWindowFn open = LoadModule(error);
    return std::unique_ptr<PlayWindow>(open ? open(settings, error) : nullptr);
}

}  // namespace engine

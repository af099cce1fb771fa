/*
 * Reads the backend's settings from environment variables and derives from them the call
 * addresses, the save folder and the retry delays. Nothing is checked or created here, and an
 * unset variable reads the same as an empty one.
 */
#include "engine/services/BackendSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace engine {
namespace {

// getenv gives null for an unset name, and building a std::string from null is undefined, hence
// the test.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

double BackoffPolicy::Delay(int failures, double unit) const {
    // The clamp treats 0 failures like 1 and keeps the power of two bounded. With base 1 and cap
    // 60, 4 failures give 8 s and 7 give 64, cut to 60; a unit of 0.5 then scales 8 s to 6 s.
    const int doublings = std::clamp(failures - 1, 0, 30);
    const double delay = std::min(capSeconds, baseSeconds * std::ldexp(1.0, doublings));
    return delay * (0.5 + 0.5 * std::clamp(unit, 0.0, 1.0));
}

BackendSettings BackendSettings::FromEnvironment() {
    BackendSettings settings;
    settings.titleId = Env("ZB_BACKEND_TITLE_ID");
    settings.baseUrl = Env("ZB_BACKEND_URL");
    settings.caFile = Env("ZB_BACKEND_CA_FILE");
    settings.storeDir = Env("ZB_SAVE_DIR");
    settings.jitterSeed = std::random_device{}();
    return settings;
}

std::string BackendSettings::Url(std::string_view call) const {
    // baseUrl wins over the title id. Its trailing slashes are cut, so the path joined below does
    // not start with a double slash.
    std::string base = baseUrl.empty() ? "https://" + titleId + ".playfabapi.com" : baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/Client/" + std::string(call);
}

std::string BackendSettings::ResolvedStoreDir() const {
    namespace fs = std::filesystem;
    if (!storeDir.empty()) return storeDir;
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return (fs::path(xdg) / "zb" / "save").string();
    if (std::string home = Env("HOME"); !home.empty()) return (fs::path(home) / ".local/share/zb/save").string();
    // Last resort with neither variable usable: a folder relative to the working directory.
    return "zb-save";
}

}  // namespace engine

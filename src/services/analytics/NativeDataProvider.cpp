/*
 * Answers questions about the device by sending method names to a platform plug-in and turning
 * failures into a fixed text. The constructor opens the plug-in once, through a factory that tests
 * can replace, and sends it "init" before anything else. The Linux plug-in reports failure by
 * throwing; CallPluginMethod catches that, logs it and returns kInvalid. The language code comes
 * from LanguageUtils and does not need the plug-in.
 */
#include "services/analytics/NativeDataProvider.h"

#include <sys/utsname.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "services/analytics/ApplicationDataProvider.h"
#include "services/analytics/LanguageUtils.h"
#include "services/logger/PWLogger.h"

namespace QxAnalytics {

namespace {

using PWTools::Logger::PWLogger;

// "wifi" when a wireless interface is up, "ethernet" for any other that is up, else "none".
std::string ConnectionType() {
    namespace fs = std::filesystem;
    std::error_code error;
    bool wired = false;
    // With the error code passed in, a directory that cannot be opened gives an empty range
    // instead of a throw, and the answer is "none".
    for (const fs::directory_entry& entry : fs::directory_iterator("/sys/class/net", error)) {
        if (entry.path().filename() == "lo") continue;
        std::ifstream state(entry.path() / "operstate");
        std::string operstate;
        // An interface whose state cannot be read counts as not up.
        if (!(state >> operstate) || operstate != "up") continue;
        // Wireless wins at once, while a wired interface is just remembered, since a wireless one
        // may still follow: eth0 up and then wlan0 up gives "wifi".
        if (fs::exists(entry.path() / "wireless", error)) return "wifi";
        wired = true;
    }
    return wired ? "ethernet" : "none";
}

class LinuxPlatformPlugin final : public INativePlatformPlugin {
public:
    std::optional<std::string> Call(std::string_view methodName) override {
        if (methodName == "init") return std::nullopt;
        if (methodName == "getClientOsVersion") {
            utsname names{};
            if (uname(&names) != 0) throw std::runtime_error("uname failed");
            return std::string(names.sysname) + " " + names.release;
        }
        if (methodName == "getCountryCode") {
            std::string country = LanguageUtils::CountryFromLocale(LanguageUtils::DeviceLocale());
            if (country.empty()) throw std::runtime_error("the locale names no country");
            return country;
        }
        if (methodName == "getDataConnectionType") return ConnectionType();
        if (methodName == "getDevClientVersion") return std::string(ApplicationInfo::kClientVersion);
        if (methodName == "getPkgSrc") return std::string("linux");
        // No advertising id on a desktop.
        if (methodName == "getGoogleAdId") return std::string();
        // A misspelt or new method name ends here, so each name a caller sends needs its own
        // branch above.
        throw std::runtime_error("no such method");
    }
};

}  // namespace

NativeDataProvider::NativeDataProvider() : NativeDataProvider(&NativeDataProvider::OpenDevicePlugin) {}

NativeDataProvider::NativeDataProvider(const PluginFactory& openPlugin)
    : logger(PWLogger::GetLogger("QxAnalytics.PlatformData.NativeDataProvider")) {
    // An empty factory, a null plug-in and a throwing factory all end the same way: logged, with
    // no plug-in held. The object can still be used, and its plug-in calls then return kInvalid.
    try {
        plugin = openPlugin ? openPlugin() : nullptr;
        if (!plugin) throw std::runtime_error("the platform plug-in is missing");
    } catch (...) {
        logger->Exception(std::current_exception());
        plugin.reset();
        return;
    }
    // Kept apart from the opening: a failed "init" is logged but the plug-in stays, so later calls
    // still reach it.
    try {
        plugin->Call("init");
    } catch (...) {
        logger->Exception(std::current_exception());
    }
}

NativeDataProvider::~NativeDataProvider() = default;

namespace {

// A function-local static is built on first use, so the factory can be set without regard to the
// initialisation order of other files.
NativeDataProvider::PluginFactory& DevicePluginForTests() {
    static NativeDataProvider::PluginFactory factory;
    return factory;
}

}  // namespace

void NativeDataProvider::SetDevicePluginForTests(PluginFactory factory) { DevicePluginForTests() = std::move(factory); }

std::unique_ptr<INativePlatformPlugin> NativeDataProvider::OpenDevicePlugin() {
    // An empty factory selects the Linux plug-in. A test has to set its own before the provider is
    // constructed, since the plug-in is opened there.
    if (DevicePluginForTests()) return DevicePluginForTests()();
    return std::make_unique<LinuxPlatformPlugin>();
}

std::optional<std::string> NativeDataProvider::GetLangCode() { return LanguageUtils::GetLanguageCode(); }

// A null country leaves the hyphen in place: "fr" with none gives "fr-".
std::optional<std::string> NativeDataProvider::GetLocaleCode() {
    return LanguageUtils::GetLanguageCode() + "-" + GetCountryCode().value_or("");
}

// Later plug-in calls take the same path as after a failed opening.
void NativeDataProvider::Dispose() { plugin.reset(); }

// A null from the plug-in is passed on as null; kInvalid stands for a failure alone. The missing
// plug-in is thrown inside the try so that it is logged with the method name like any other
// failure.
std::optional<std::string> NativeDataProvider::CallPluginMethod(std::string_view methodName) {
    try {
        if (!plugin) throw std::runtime_error("no platform plug-in");
        return plugin->Call(methodName);
    } catch (const std::exception& failure) {
        logger->Error("Failed to call method '{0}': {1}", methodName, failure.what());
    } catch (...) {
        logger->Error("Failed to call method '{0}': {1}", methodName, "unknown failure");
    }
    return std::string(kInvalid);
}

}  // namespace QxAnalytics

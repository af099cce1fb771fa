#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/analytics/IPlatformDataProvider.h"

namespace PWTools::Logger {
class PWLogger;
}

namespace QxAnalytics {

// The native side of the platform data: named methods without arguments that answer text.
// "init" is called once when it is opened. A failing call throws.
class INativePlatformPlugin {
public:
    virtual ~INativePlatformPlugin() = default;
    virtual std::optional<std::string> Call(std::string_view methodName) = 0;
};

// Asks the native plug-in for the device's data. A plug-in that cannot be opened, or a call
// that fails, is logged and answers "Invalid"; the language comes from LanguageUtils and needs
// no plug-in.
class NativeDataProvider : public IPlatformDataProvider {
public:
    // Opens the plug-in; a factory that throws or gives null leaves the provider without one.
    using PluginFactory = std::function<std::unique_ptr<INativePlatformPlugin>()>;
    static constexpr std::string_view kInvalid = "Invalid";

    NativeDataProvider();  // this machine's plug-in
    explicit NativeDataProvider(const PluginFactory& openPlugin);
    ~NativeDataProvider() override;

    // The plug-in answering for this Linux machine.
    static std::unique_ptr<INativePlatformPlugin> OpenDevicePlugin();
    // Tests that pin what is sent answer for the device; an empty factory goes back to this
    // machine's plug-in.
    static void SetDevicePluginForTests(PluginFactory factory);

    std::optional<std::string> GetClientOsVersion() override { return CallPluginMethod("getClientOsVersion"); }
    std::optional<std::string> GetCountryCode() override { return CallPluginMethod("getCountryCode"); }
    std::optional<std::string> GetDataConnectionType() override { return CallPluginMethod("getDataConnectionType"); }
    std::optional<std::string> GetDevClientVersion() override { return CallPluginMethod("getDevClientVersion"); }
    std::optional<std::string> GetPkgSrc() override { return CallPluginMethod("getPkgSrc"); }
    std::optional<std::string> GetLangCode() override;
    // The language code, "-" and the country code: "fr-Invalid" when the plug-in fails.
    std::optional<std::string> GetLocaleCode() override;
    std::optional<std::string> GetAdvertisingIdentifier() override { return CallPluginMethod("getGoogleAdId"); }
    std::optional<std::string> GetPlatformString() override { return std::string("linux"); }
    void Dispose() override;

    std::optional<std::string> CallPluginMethod(std::string_view methodName);

private:
    std::shared_ptr<PWTools::Logger::PWLogger> logger;
    std::unique_ptr<INativePlatformPlugin> plugin;
};

}  // namespace QxAnalytics

#pragma once

#include <optional>
#include <string>

namespace QxAnalytics {

// What the analytics know of the device and its platform. A null text means the platform
// had no answer this time.
class IPlatformDataProvider {
public:
    virtual ~IPlatformDataProvider() = default;
    virtual std::optional<std::string> GetClientOsVersion() = 0;
    virtual std::optional<std::string> GetCountryCode() = 0;
    virtual std::optional<std::string> GetDataConnectionType() = 0;
    virtual std::optional<std::string> GetDevClientVersion() = 0;
    virtual std::optional<std::string> GetPkgSrc() = 0;
    virtual std::optional<std::string> GetLangCode() = 0;
    virtual std::optional<std::string> GetLocaleCode() = 0;
    virtual std::optional<std::string> GetAdvertisingIdentifier() = 0;
    virtual std::optional<std::string> GetPlatformString() = 0;
    // Releases the native handle; nothing is asked afterwards.
    virtual void Dispose() = 0;
};

}  // namespace QxAnalytics

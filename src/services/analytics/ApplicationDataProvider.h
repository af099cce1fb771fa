#pragma once

#include <string>
#include <string_view>

namespace QxAnalytics {

// The library's own version, sent as "sdk_version" and kept as the first one.
inline constexpr std::string_view kSdkVersion = "qx-analytics-0.7.0";

// What the analytics know of the application itself.
class IApplicationDataProvider {
public:
    virtual ~IApplicationDataProvider() = default;
    virtual std::string GetBundleId() = 0;
    virtual std::string GetClientVersion() = 0;
    virtual std::string GetDeviceType() = 0;  // the device model
    virtual std::string GetSdkVersion() = 0;
};

// The application's identity on this machine. ZB_DEVICE_MODEL overrides the model, as it
// does for the login.
struct ApplicationInfo {
    static constexpr std::string_view kBundleId = "com.zb.game";
    static constexpr std::string_view kClientVersion = "1.0.0";

    static std::string DeviceModel();
};

// Reads the three texts once, at construction.
class DefaultApplicationDataProvider : public IApplicationDataProvider {
public:
    DefaultApplicationDataProvider();
    DefaultApplicationDataProvider(std::string bundleId, std::string clientVersion, std::string deviceType);

    std::string GetBundleId() override { return bundleId; }
    std::string GetClientVersion() override { return clientVersion; }
    std::string GetDeviceType() override { return deviceType; }
    std::string GetSdkVersion() override { return std::string(kSdkVersion); }

private:
    std::string clientVersion;
    std::string bundleId;
    std::string deviceType;
};

}  // namespace QxAnalytics

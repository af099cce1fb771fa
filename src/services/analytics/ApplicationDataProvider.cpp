/*
 * Finds the device model and fills the default provider with the application's identity. The
 * default constructor passes the built-in id and version and the detected model on to the other
 * one, which takes any three texts.
 */
#include "services/analytics/ApplicationDataProvider.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace QxAnalytics {

std::string ApplicationInfo::DeviceModel() {
    // An empty variable counts as unset.
    if (const char* fromEnv = std::getenv("ZB_DEVICE_MODEL"); fromEnv && *fromEnv) return fromEnv;
    utsname names{};
    if (uname(&names) != 0) return "Linux";
    // System and machine name, such as "Linux x86_64".
    return std::string(names.sysname) + " " + names.machine;
}

DefaultApplicationDataProvider::DefaultApplicationDataProvider()
    : DefaultApplicationDataProvider(std::string(ApplicationInfo::kBundleId),
                                     std::string(ApplicationInfo::kClientVersion), ApplicationInfo::DeviceModel()) {}

DefaultApplicationDataProvider::DefaultApplicationDataProvider(std::string bundleId, std::string clientVersion,
                                                               std::string deviceType)
    : clientVersion(std::move(clientVersion)), bundleId(std::move(bundleId)), deviceType(std::move(deviceType)) {}

}  // namespace QxAnalytics

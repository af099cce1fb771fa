#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/analytics/IPlatformDataProvider.h"

namespace PWTools::Logger {
class PWLogger;
}

namespace QxAnalytics {

// Caches the native provider's answers for the run. Every answer is kept, "Invalid"
// included; a failure here gives a fallback text ("Invalid_CountryCode"...) that is not kept,
// so the next call asks again.
class PlatformDataProvider : public IPlatformDataProvider {
public:
    PlatformDataProvider();  // over this machine's NativeDataProvider
    explicit PlatformDataProvider(std::unique_ptr<IPlatformDataProvider> dataProvider);
    ~PlatformDataProvider() override;

    std::optional<std::string> GetClientOsVersion() override;
    std::optional<std::string> GetCountryCode() override;
    std::optional<std::string> GetDataConnectionType() override;
    std::optional<std::string> GetDevClientVersion() override;
    std::optional<std::string> GetPkgSrc() override;
    std::optional<std::string> GetLangCode() override;
    std::optional<std::string> GetLocaleCode() override;
    std::optional<std::string> GetAdvertisingIdentifier() override;
    std::optional<std::string> GetPlatformString() override;

    void ClearCachedStrings();
    void Dispose() override;

private:
    using Ask = std::optional<std::string> (IPlatformDataProvider::*)();
    std::optional<std::string> Cached(std::optional<std::string>& cache, Ask ask, std::string_view fallback);

    std::optional<std::string> clientOsVersion;
    std::optional<std::string> countryCode;
    std::optional<std::string> dataConnectionType;
    std::optional<std::string> devClientVersion;
    std::optional<std::string> pkgSrc;
    std::optional<std::string> langCode;
    std::optional<std::string> localeCode;
    std::optional<std::string> advertisingIdentifier;
    std::optional<std::string> platformString;
    std::shared_ptr<PWTools::Logger::PWLogger> logger;
    std::unique_ptr<IPlatformDataProvider> dataProvider;
};

}  // namespace QxAnalytics

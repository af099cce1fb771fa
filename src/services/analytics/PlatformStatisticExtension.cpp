/*
 * Copies the platform provider's answers into ten named text statistics. The constructor looks the
 * statistics up once, keeps references to them and fills them through WriteFromProvider; Reset
 * runs the same method, so both paths overwrite whatever the statistics held before.
 */
#include "services/analytics/PlatformStatisticExtension.h"

namespace QxAnalytics {

// The statistics member must be initialised before the references, since they are obtained from
// it. Members are initialised in the order the class declares them, so that order has to be kept
// in the header.
PlatformStatisticExtension::PlatformStatisticExtension(Tollivar::Statistics::StatisticMap& statisticMap,
                                                       IPlatformDataProvider& platformDataProvider)
    : provider(platformDataProvider),
      statistics(statisticMap, "PlatformStatisticExtension"),
      googleAdId(statistics.String("google_ad_id")),
      clientOsType(statistics.String("client_os_type")),
      clientOsVersion(statistics.String("client_os_version")),
      countryCode(statistics.String("country_code")),
      dataConnectionType(statistics.String("data_connection_type")),
      devClientVersion(statistics.String("dev_client_version")),
      langCode(statistics.String("lang_code")),
      localeCode(statistics.String("locale_code")),
      platform(statistics.String("platform")),
      pkgSrc(statistics.String("pkg_src")) {
    WriteFromProvider();
}

void PlatformStatisticExtension::WriteFromProvider() {
    googleAdId.SetValue(provider.GetAdvertisingIdentifier());
    // The platform text goes out under two keys, client_os_type here and platform below.
    clientOsType.SetValue(provider.GetPlatformString());
    clientOsVersion.SetValue(provider.GetClientOsVersion());
    countryCode.SetValue(provider.GetCountryCode());
    dataConnectionType.SetValue(provider.GetDataConnectionType());
    devClientVersion.SetValue(provider.GetDevClientVersion());
    langCode.SetValue(provider.GetLangCode());
    localeCode.SetValue(provider.GetLocaleCode());
    platform.SetValue(provider.GetPlatformString());
    pkgSrc.SetValue(provider.GetPkgSrc());
}

}  // namespace QxAnalytics

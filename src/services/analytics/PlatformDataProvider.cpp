/*
 * Answers platform questions from cached text, going to a wrapped provider the first time. Each
 * getter hands Cached its own cache field, the matching interface method and a fallback text;
 * Cached does the lookup, the call and the failure handling, so exceptions from the wrapped
 * provider stop there. ClearCachedStrings makes the getters ask again, while Dispose lets go of
 * the wrapped provider but leaves the cached texts in place.
 */
#include "services/analytics/PlatformDataProvider.h"

#include <stdexcept>

#include "services/analytics/NativeDataProvider.h"
#include "services/logger/PWLogger.h"

namespace QxAnalytics {

using PWTools::Logger::PWLogger;

PlatformDataProvider::PlatformDataProvider() : PlatformDataProvider(std::make_unique<NativeDataProvider>()) {}

PlatformDataProvider::PlatformDataProvider(std::unique_ptr<IPlatformDataProvider> dataProvider)
    : logger(PWLogger::GetLogger("QxAnalytics.PlatformData.PlatformDataProvider")),
      dataProvider(std::move(dataProvider)) {}

PlatformDataProvider::~PlatformDataProvider() = default;

// The cache is taken by reference, so storing the answer here fills the getter's own field. An
// empty optional from the provider is passed on but leaves the cache unset, so the next call asks
// again.
std::optional<std::string> PlatformDataProvider::Cached(std::optional<std::string>& cache, Ask ask,
                                                        std::string_view fallback) {
    if (cache) return cache;
    try {
        // After Dispose, a value cached earlier is still returned above; one that was not yet
        // cached ends here and comes back as its fallback.
        if (!dataProvider) throw std::logic_error("the platform data provider was disposed");
        // The assignment happens after the call returns, so a call that throws leaves the cache
        // unset.
        cache = ((*dataProvider).*ask)();
        return cache;
    } catch (...) {
        logger->Exception(std::current_exception());
        return std::string(fallback);
    }
}

std::optional<std::string> PlatformDataProvider::GetClientOsVersion() {
    return Cached(clientOsVersion, &IPlatformDataProvider::GetClientOsVersion, "Invalid_ClientOsVersion");
}
std::optional<std::string> PlatformDataProvider::GetCountryCode() {
    return Cached(countryCode, &IPlatformDataProvider::GetCountryCode, "Invalid_CountryCode");
}
std::optional<std::string> PlatformDataProvider::GetDataConnectionType() {
    return Cached(dataConnectionType, &IPlatformDataProvider::GetDataConnectionType, "Invalid_DataConnectionType");
}
std::optional<std::string> PlatformDataProvider::GetDevClientVersion() {
    return Cached(devClientVersion, &IPlatformDataProvider::GetDevClientVersion, "Invalid_DevClientVersion");
}
std::optional<std::string> PlatformDataProvider::GetPkgSrc() {
    return Cached(pkgSrc, &IPlatformDataProvider::GetPkgSrc, "Invalid_PkgSrc");
}
std::optional<std::string> PlatformDataProvider::GetLangCode() {
    return Cached(langCode, &IPlatformDataProvider::GetLangCode, "Invalid_LangCode");
}
// The locale shares the language's fallback text.
std::optional<std::string> PlatformDataProvider::GetLocaleCode() {
    return Cached(localeCode, &IPlatformDataProvider::GetLocaleCode, "Invalid_LangCode");
}
std::optional<std::string> PlatformDataProvider::GetAdvertisingIdentifier() {
    return Cached(advertisingIdentifier, &IPlatformDataProvider::GetAdvertisingIdentifier,
                  "Invalid_AdvertisingIdentifier");
}
std::optional<std::string> PlatformDataProvider::GetPlatformString() {
    return Cached(platformString, &IPlatformDataProvider::GetPlatformString, "Invalid_PlatformString");
}

void PlatformDataProvider::ClearCachedStrings() {
    // Holds pointers so that reset reaches the fields themselves. A new cached field must be added
    // to this list, or it would keep its old answer.
    for (std::optional<std::string>* cache : {&clientOsVersion, &countryCode, &dataConnectionType, &devClientVersion,
                                              &pkgSrc, &langCode, &localeCode, &advertisingIdentifier, &platformString})
        cache->reset();
}

void PlatformDataProvider::Dispose() {
    // The null check lets Dispose be called twice.
    if (dataProvider) dataProvider->Dispose();
    dataProvider.reset();
}

}  // namespace QxAnalytics

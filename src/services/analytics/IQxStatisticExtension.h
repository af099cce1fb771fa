#pragma once

#include "services/analytics/QxAnalyticsModel.h"
#include "services/statistics/Statistic.h"

namespace QxAnalytics {

// An owner of a group of the library's statistics: gives them their first values at
// construction, takes them over from the older store, and resets them.
class IQxStatisticExtension {
public:
    virtual ~IQxStatisticExtension() = default;
    virtual void LoadFromLegacyData(const QxAnalyticsModel& model) = 0;
    virtual void Reset() = 0;
    // Ends broker subscriptions and releases handles; the extension is not used afterwards.
    virtual void Dispose() = 0;
};

// An extension that also follows the frame and the application's pause.
class IAppLifecycleQxStatisticExtension : public IQxStatisticExtension,
                                          public Tollivar::Statistics::ServiceExtensions::IUpdatable,
                                          public Tollivar::Statistics::ServiceExtensions::IPausable {};

}  // namespace QxAnalytics

#pragma once

#include "services/statistics/StatisticValue.h"

namespace QxAnalytics {

using DateTime = Tollivar::Statistics::StatisticDateTime;
using Tollivar::Statistics::DateTimeKind;

// The library's clock. Injected everywhere it is read, so that tests can run a session on a
// clock of their own.
class IQxAnalyticTimeProvider {
public:
    virtual ~IQxAnalyticTimeProvider() = default;
    virtual DateTime Now() = 0;     // the device's local date and time (kind Local)
    virtual DateTime UtcNow() = 0;  // kind Utc
};

// The device clock.
class DefaultQxAnalyticTimeProvider : public IQxAnalyticTimeProvider {
public:
    DateTime Now() override;
    DateTime UtcNow() override;
};

}  // namespace QxAnalytics

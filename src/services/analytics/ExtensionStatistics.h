#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/statistics/Statistic.h"
#include "services/statistics/StatisticMap.h"

namespace QxAnalytics {

// The statistics of one extension, fetched from the map once by key and type. A key that
// the map already holds with another type (a damaged save) is logged and served by a
// statistic kept apart for the run, so the extension works and the saved entry is left alone.
class ExtensionStatistics {
public:
    ExtensionStatistics(Tollivar::Statistics::StatisticMap& map, std::string_view owner);
    ~ExtensionStatistics();
    ExtensionStatistics(const ExtensionStatistics&) = delete;
    ExtensionStatistics& operator=(const ExtensionStatistics&) = delete;

    Tollivar::Statistics::StatisticBool& Bool(std::string_view key);
    Tollivar::Statistics::StatisticDouble& Double(std::string_view key);
    Tollivar::Statistics::StatisticLong& Long(std::string_view key);
    Tollivar::Statistics::StatisticString& String(std::string_view key);

private:
    struct Apart {
        virtual ~Apart() = default;
    };
    template <class S, class Record>
    S& Fetch(S* fromMap, std::string_view key);

    Tollivar::Statistics::StatisticMap& map_;
    std::string owner_;
    std::vector<std::unique_ptr<Apart>> apart_;
};

}  // namespace QxAnalytics

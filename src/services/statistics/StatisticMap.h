#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/statistics/Statistic.h"
#include "services/statistics/StatisticValue.h"

namespace Tollivar::Statistics {

// Named statistics of five types over one container that is saved whole. A statistic is made
// on first request and never removed; the map and the container share its record.
class StatisticMap {
public:
    StatisticMap();
    // Wraps every record of the lists, Bools to Strings, each in list order; a later record of a
    // key replaces the earlier one here while both stay in the container.
    explicit StatisticMap(StatisticValueContainer container);

    StatisticMap(StatisticMap&&) = default;
    StatisticMap& operator=(StatisticMap&&) = default;
    StatisticMap(const StatisticMap&) = delete;
    StatisticMap& operator=(const StatisticMap&) = delete;

    // The key's statistic whatever its type, or a new unset one of the type. A type outside the
    // enumeration is logged and gives null.
    IStatistic* Get(std::string_view key, StatisticType statisticType);
    // Null when the key already holds another type.
    StatisticBool* GetBool(std::string_view key);
    StatisticDouble* GetDouble(std::string_view key);
    StatisticLong* GetLong(std::string_view key);
    StatisticString* GetString(std::string_view key);

    const StatisticValueContainer& Container() const { return *container_; }
    // Empties the five stored lists. Statistics already handed out keep their values and stay
    // reachable by key, but are no longer part of what is saved (the analytics reset).
    void ClearStoredValues();
    size_t Count() const { return statMap_.size(); }

    // The saved form; the dates' V are refreshed first.
    std::string ToJson();
    // A text that cannot be read is logged under `what` and gives an empty map; a bad entry is
    // logged with its key and left out.
    static StatisticMap FromJson(std::string_view text, std::string_view what);

private:
    void Wrap(ValueBool& record);
    void Wrap(ValueDate& record);
    void Wrap(ValueDouble& record);
    void Wrap(ValueLong& record);
    void Wrap(ValueString& record);

    // Behind a pointer so that moving the map leaves the statistics' records where they are.
    std::unique_ptr<StatisticValueContainer> container_;
    // Containers emptied by ClearStoredValues, kept alive for the statistics that refer to them.
    std::vector<std::unique_ptr<StatisticValueContainer>> retired_;
    // Ordered, so that any walk over it (the inspector) is stable.
    std::map<std::string, std::unique_ptr<IStatistic>, std::less<>> statMap_;
};

}  // namespace Tollivar::Statistics

/*
 * Each typed getter asks the map for its own kind of statistic and hands the resulting pointer to
 * one shared template, which returns the map's object or builds a detached one. Callers get a
 * plain reference either way.
 */
#include "services/analytics/ExtensionStatistics.h"

#include "engine/core/Log.h"

namespace QxAnalytics {

using namespace Tollivar::Statistics;

ExtensionStatistics::ExtensionStatistics(StatisticMap& map, std::string_view owner) : map_(map), owner_(owner) {}

ExtensionStatistics::~ExtensionStatistics() = default;

template <class S, class Record>
S& ExtensionStatistics::Fetch(S* fromMap, std::string_view key) {
    if (fromMap) return *fromMap;
    // The record comes before the statistic because the statistic is constructed on it; members
    // are built in this order.
    struct Held final : Apart {
        Record record;
        S statistic{record};
    };
    engine::Log::Warning("analytics statistics: \"" + std::string(key) + "\" is saved with another type than " +
                         owner_ + " keeps; its value is kept apart for this run and not saved");
    auto held = std::make_unique<Held>();
    held->record.K = std::string(key);
    // Taken before the move below. The object stays where it is on the heap, so the reference
    // survives any growth of apart_.
    S& statistic = held->statistic;
    apart_.push_back(std::move(held));
    return statistic;
}

StatisticBool& ExtensionStatistics::Bool(std::string_view key) {
    return Fetch<StatisticBool, ValueBool>(map_.GetBool(key), key);
}
StatisticDouble& ExtensionStatistics::Double(std::string_view key) {
    return Fetch<StatisticDouble, ValueDouble>(map_.GetDouble(key), key);
}
StatisticLong& ExtensionStatistics::Long(std::string_view key) {
    return Fetch<StatisticLong, ValueLong>(map_.GetLong(key), key);
}
StatisticString& ExtensionStatistics::String(std::string_view key) {
    return Fetch<StatisticString, ValueString>(map_.GetString(key), key);
}

}  // namespace QxAnalytics
